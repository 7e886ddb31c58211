// The Edit menu's conversions of the selected text: backslashes to slashes,
// characters to entities, tag case and tag removal. Each is a plain function
// over UTF-8 text that reports whether it changed anything, plus the frame
// that applies it to the selection of an edit control.
#pragma once

#include <QByteArray>

#include <functional>

class EditControl;
struct CHARTABLES;

bool convertSlashes(QByteArray &text);
// Null tables convert nothing.
bool convertCharsToTags(QByteArray &text, const CHARTABLES *tables);

// Runs conversion on a copy of the selection. Returns 0 when nothing is
// selected, else 1. Only a reported change touches the document: the selection
// is then replaced in one undo step with the cursor after the new text.
int convertSelection(EditControl *edit, const std::function<bool(QByteArray &)> &conversion);

int convertSlashesInSelection(EditControl *edit);
int charsToTagsInSelection(EditControl *edit, const CHARTABLES *tables);
int tagCaseInSelection(EditControl *edit, bool upper);
int removeTagsInSelection(EditControl *edit);
