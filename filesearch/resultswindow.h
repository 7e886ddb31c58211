// The results window of Find and Replace in Files: a window of its own that
// lists what the search found as it comes, while the editor goes on taking
// keys. Enter or a double click on a line opens its file at the match; Stop
// (or Esc) ends a search under way; in Replace in Files, Replace writes the
// changes listed and Cancel drops them.
#pragma once

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class ResultsModel;

class ResultsWindow : public QWidget {
    Q_OBJECT

public:
    ResultsWindow(ResultsModel *model, QWidget *owner);

    [[nodiscard]] QListView *list() const { return m_list; }
    [[nodiscard]] QLabel *summary() const { return m_summary; }
    [[nodiscard]] QPushButton *stopButton() const { return m_stop; }
    [[nodiscard]] QPushButton *replaceButton() const { return m_replace; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

    // Replacing: titled Replace in Files, and a replacement offered.
    void setReplacing(bool replacing);
    // Replace shown, and Cancel for Close: closing drops the replacement.
    void offerReplace(bool offered);
    void setRunning(bool running);
    void setSummary(const QString &text);
    // Shown without taking the keyboard from the editor.
    void showWithoutActivating();

signals:
    void openRequested(int row);
    void stopRequested();
    void replaceRequested();
    // Closed by the user: Close or Cancel, Esc while nothing runs, the title bar.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_summary;
    QListView *m_list;
    QPushButton *m_stop;
    QPushButton *m_replace;
    QPushButton *m_close;
    bool m_running = false;
};
