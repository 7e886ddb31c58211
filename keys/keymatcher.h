// Turning key presses into commands with the hotkey table's rules.
#pragma once

#include "common/accel.h"

#include <QString>
#include <Qt>

#include <vector>

class QKeyEvent;

struct KeyStroke {
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint32 nativeScanCode = 0;
    quint32 nativeVirtualKey = 0; // the X11 keysym
};

KeyStroke keyStrokeFromEvent(const QKeyEvent *event);
// The character a CHAR record compares with; 0 when the key types none.
int characterOfKey(const KeyStroke &stroke);
// The virtual-key code of the key; 0 when it has none.
int virtualKeyOfKey(int qtKey);
int virtualKeyOfKey(const KeyStroke &stroke);
// The command of the first record that answers to the key; 0 when none does.
int matchHotkey(const std::vector<ACCEL> &table, const KeyStroke &stroke);
