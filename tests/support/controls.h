// A control of a dialog or a page by its object name, for the tests that
// fill in and read dialogs.
#pragma once

#include <QString>
#include <QWidget>

// The control; a missing one ends the test program, as a form without it is no
// form the test knows.
template <typename T> T *control(const QWidget *parent, const QString &name)
{
    T *widget = parent->findChild<T *>(name);
    if (!widget)
        qFatal("%s has no control %s", qPrintable(parent->objectName()), qPrintable(name));
    return widget;
}
