// Go to line: a bare cursor at the start of a line the user picks.
#pragma once

class EditControl;
class Prompts;
class QWidget;

// The line (from 0) for a requested line number (from 1), kept within the text.
int goToLineIndex(int requested, int lineCount);

void goToLine(QWidget *owner, EditControl *edit, Prompts &prompts);
