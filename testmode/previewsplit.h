// The document area while the live preview shows: the documents first, the page second, side by
// side or one above the other, each keeping its share of the area as the window's size changes.
// The handle's context menu turns the split; dragging the handle changes the shares.
#pragma once

#include "core/previewlayout.h"

#include <QPointer>
#include <QSplitter>

class QMenu;

class PreviewSplit : public QSplitter {
    Q_OBJECT

public:
    explicit PreviewSplit(QWidget *documents, QWidget *parent = nullptr);

    // Takes the page's widget into the second place; deleting the widget frees it again. A page
    // turned off may still be on its way out (deleted later): the new one goes before it.
    void setPreview(QWidget *preview);
    [[nodiscard]] QWidget *preview() const;
    void setPreviewShown(bool shown);

    void applyLayout(const PreviewLayout &layout);
    [[nodiscard]] PreviewLayout previewLayout() const { return m_layout; }

signals:
    // The reader moved the handle or turned the split.
    void layoutChanged(const PreviewLayout &layout);

protected:
    QSplitterHandle *createHandle() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyShare();
    void noteMoved();
    void showHandleMenu(const QPoint &globalPos);
    void turn(bool stacked);

    PreviewLayout m_layout;
    QPointer<QWidget> m_preview;
    QMenu *m_handleMenu = nullptr;
    bool m_applying = false;
};
