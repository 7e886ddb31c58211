// Files dragged onto an edit control's text, and the mouse chord (both
// buttons at once) over it. A drag of local files is taken only while
// something listens for them: one file, which the filter accepts, as a copy
// or a link (never a move, which would let the program it came from delete
// it); several files, or a file the filter refuses, are refused, never
// dropped as text.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

class FileDrops : public QObject {
    Q_OBJECT

public:
    // viewport: the widget the text is drawn in; listening: whether anyone
    // takes dropped files now.
    FileDrops(QWidget *viewport, std::function<bool()> listening, QObject *parent = nullptr);

    // Which single files a drag may drop; without a filter, any.
    void setFilter(std::function<bool(const QString &path)> accepts) { m_accepts = std::move(accepts); }

signals:
    void chord();
    // keys: Ctrl and Shift as they were held; at: in the viewport.
    void dropped(const QString &path, Qt::KeyboardModifiers keys, QPoint at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isFileDrag(const QMimeData *data) const;
    QString droppableFile(const QMimeData *data) const;

    QWidget *m_viewport;
    std::function<bool()> m_listening;
    std::function<bool(const QString &)> m_accepts;
};
