// The output window: a window of its own, owned by the main window, that
// collects what external processes and macros write. The user can move, size,
// scroll and copy from it but not type into it; closing it (or Esc) only hides
// it, so later output still collects in it. It keeps the last
// OutputLog::kKeptBytes of the output.
#pragma once

#include "core/windowpos.h"
#include "editor/editwidget.h"
#include "editor/outputlog.h"
#include "procs/lineendfolder.h"

#include <QByteArray>
#include <QTimer>
#include <QWidget>

class QPushButton;

class OutputWindow : public QWidget {
    Q_OBJECT

public:
    // Created hidden; its first size is also its minimum size.
    explicit OutputWindow(QWidget *owner);

    // Adds bytes (UTF-8) at the very end, whatever the user selected or
    // scrolled to. LF, CR LF and a lone CR are each one line break. A view
    // that showed the end follows the new text. Once the text is longer than
    // OutputLog::kKeptBytes, its start goes; during a run, only once it is
    // longer by OutputLog::kTrimStep.
    void appendOutput(const QByteArray &bytes);
    // The same, shown at once even during a run.
    void appendOutputNow(const QByteArray &bytes);
    void clearOutput();
    // The text, also what is not shown yet; its lines.
    [[nodiscard]] QString text() const;
    [[nodiscard]] int lineCount() const;

    // During a run Stop is enabled and appended text is shown in batches, a
    // few times a second, so that a flood of output costs little painting.
    void setRunActive(bool active);
    [[nodiscard]] bool isRunActive() const { return m_runActive; }

    // Shown without taking the focus (a run that opens the window).
    void showWithoutActivating();
    // Shown, raised and given the focus (the Output Window command).
    void showAndActivate();

    // Position and size as the profile keeps them; a record with no width
    // leaves the window where it is.
    [[nodiscard]] SWP position() const;
    void setPosition(const SWP &swp);

    [[nodiscard]] QsciScintilla *textControl() const { return m_text; }
    [[nodiscard]] QPushButton *stopButton() const { return m_stop; }

signals:
    void stopRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void flush();
    [[nodiscard]] bool showsEnd() const;

    EditWidget *m_text;
    QPushButton *m_stop;
    OutputLog m_log;
    LineEndFolder m_folder;
    QByteArray m_batch;
    QTimer m_flushTimer;
    bool m_runActive = false;
};
