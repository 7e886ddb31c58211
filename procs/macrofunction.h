// One function that macros call to drive the editor: its name, how many
// arguments it takes and the work it does on the editor's thread. The work
// sees plain data; the interpreter's types stay in the entry point that calls
// it (macrofunctions.cpp).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class Ring;

// The arguments of one call, as UTF-8; an argument left out is empty.
struct MacroCall {
    QList<QByteArray> arguments;

    [[nodiscard]] QString text(int index) const;
    // Leading blanks and a sign are allowed and reading stops at the first
    // character that is not a digit; no digits (or no argument) reads as 0.
    [[nodiscard]] long number(int index) const;
    // The number kept within the range of a position or a count.
    [[nodiscard]] int integer(int index) const;
    [[nodiscard]] bool isEmpty(int index) const
    {
        return index >= arguments.size() || arguments[index].isEmpty();
    }
};

struct MacroResult {
    // What the interpreter gets: the call's work was done, or the call was
    // refused (the macro then stops with REXX error 40).
    enum Status { Done = 0, Refused = 40 };
    Status status = Done;
    QByteArray value;
    // REXX variables to set in the macro, name and value, in this order.
    QList<std::pair<QByteArray, QByteArray>> variables;

    static MacroResult number(long value);
    static MacroResult text(const QString &value);
    static MacroResult refused();
};

using MacroHandler = MacroResult (*)(Ring &ring, const MacroCall &call);

struct MacroFunction {
    const char *name;
    int minArguments;
    int maxArguments;
    // Works on the current document: refused when none is left.
    bool needsDocument;
    MacroHandler handler;
};

// Reads a number as the macro functions do.
long macroNumber(QByteArrayView text);
