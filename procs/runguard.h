// While a process or macro runs, the editor takes no commands: keys, mouse
// clicks, drops and attempts to close its windows are held off, yet it keeps
// painting. Esc asks to stop the run. Windows opened during the run (a
// message box a macro brings up) and the allowed windows (the output window,
// with its Stop button) take input as usual.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

class RunGuard : public QObject {
    Q_OBJECT

public:
    explicit RunGuard(const QList<QWidget *> &allowedWindows, QObject *parent = nullptr);
    ~RunGuard() override;

signals:
    // Esc was pressed in one of the editor's windows or an allowed one.
    void stopRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Access { Free, Allowed, Held };
    Access accessOf(QObject *watched) const;

    QSet<QWidget *> m_held;
    QList<QPointer<QWidget>> m_allowed;
};
