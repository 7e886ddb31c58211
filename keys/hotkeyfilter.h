// Sees every key meant for the main window before the focused control does and
// turns the ones in the hotkey table into commands, which the control never gets.
#pragma once

#include "common/accel.h"

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

class HotkeyFilter : public QObject {
    Q_OBJECT

public:
    HotkeyFilter(QWidget *window, const std::vector<ACCEL> *table, std::function<void(int)> command,
                 QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static const QWidget *knownWidget(const QObject *watched);

    QWidget *m_window;
    const std::vector<ACCEL> *m_table;
    std::function<void(int)> m_command;
};
