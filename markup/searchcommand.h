// Find, Replace and Find Next on one document, with the saved search state.
#pragma once

class EditControl;
class Prompts;
class QWidget;
struct SearchState;

enum SearchMode { FindMode = 0, ReplaceMode = 1, FindNextMode = 2 };
enum SearchResult { SearchCancelled = 0, SearchNotFound = 1, SearchFound = 2 };

// Asks for the search in a dialog (Find Next only when nothing has been
// searched for yet), then searches and replaces as the options say.
int searchCommand(QWidget *owner, EditControl *edit, int mode, SearchState &state, Prompts &prompts);
