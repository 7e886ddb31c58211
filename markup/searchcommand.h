// Find, Replace and Find Next on one document, with the saved search state.
#pragma once

class EditControl;
class Prompts;
class QString;
class QWidget;
class TextPattern;
struct SearchState;

enum SearchMode { FindMode = 0, ReplaceMode = 1, FindNextMode = 2 };
// SearchBadPattern: the regular expression does not compile; nothing was searched.
enum SearchResult { SearchCancelled = 0, SearchNotFound = 1, SearchFound = 2, SearchBadPattern = 3 };

// Asks for the search in a dialog (Find Next only when nothing has been
// searched for yet), then searches and replaces as the options say. For
// SearchBadPattern, problem receives the status text that says why.
int searchCommand(QWidget *owner, EditControl *edit, int mode, SearchState &state, Prompts &prompts,
                  QString *problem = nullptr);

// The status text for a regular expression that does not compile: its error and where.
QString patternProblem(const TextPattern &pattern);
