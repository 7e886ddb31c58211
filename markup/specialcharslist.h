// What the Special Characters dialog lists, and what a listed line inserts.
#pragma once

#include <QString>
#include <QStringList>

struct CHARTABLES;

// The views, numbered as their radio buttons.
enum SpecialCharsView { ViewForeign = 500, ViewSymbols = 501, ViewBoth = 502 };

// The list of a view: each block is a heading, a separator, the table lines and
// a separator again; Both puts an empty line between the two blocks. Null
// tables list the headings and separators only.
QStringList specialCharsLines(const CHARTABLES *tables, int view);

// The entity a line inserts: the text from its 22nd character on when the
// line is longer than 21 characters and that character is "&"; else a null
// string. Characters are counted, not bytes or UTF-16 units.
QString entityOfLine(const QString &line);
