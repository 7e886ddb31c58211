// What the markup dialogs share: the base of relative links, the Find button,
// the red label of a required field.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
struct APPDATA;
struct RINGFILE;

// The status text of a dialog closed with a required field left empty.
inline const QString kRequiredMissing = QStringLiteral(" Required field missing.");

// What links are made relative to: the current document's file name, or the
// start directory for an untitled document.
QString linkBase(const APPDATA &app, const RINGFILE *doc);

// The Find button: the file dialog opened in the base's directory with the
// given patterns; the chosen file as a link relative to the base, or an empty
// string when the user cancelled.
QString findFileLink(APPDATA &app, const RINGFILE *doc, QWidget *owner, const QString &pattern);

// Draws the label of a required field in red.
void markRequired(QLabel *label);

// Puts text taken from the document into a field; a text longer than the
// field's limit raises the limit, so that OK cannot cut what it replaces.
void offerText(QLineEdit *field, const QString &text);

// The text of a multi-line field exactly as it stands (toPlainText would turn
// no-break spaces into blanks and line separators into line breaks).
QString plainTextOf(const QPlainTextEdit *field);
