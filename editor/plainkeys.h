// The keys QScintilla answers by itself.
#pragma once

class QsciScintilla;

// Only plain editing keeps QScintilla's bindings: the hotkey table decides
// what every other key does.
void keepOnlyPlainEditingKeys(QsciScintilla *sci);
