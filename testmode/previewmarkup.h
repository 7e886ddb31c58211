// The copy of a page that the live preview shows: each start tag marked with the place in the
// text where it begins, so that an element in the page leads back to its source, and the
// elements' extents in the text, so that the caret leads to its element in the page.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The attribute each start tag of the copy carries: the character offset of its "<".
constexpr char kSourceOffsetAttribute[] = "data-vellix-at";

// One element of the text, in characters (code points) from the start of the text.
struct SourceElement {
    int start = 0; // its start tag's "<"
    int end = 0;   // just after its end tag, or where another tag closed it
    int parent = -1;
    qsizetype byte = 0; // its start tag's "<" in bytes of the text, as the edits of the text count
};

struct PreviewMarkup {
    QByteArray text;                     // the page, each start tag marked
    std::vector<SourceElement> elements; // in the order of their start tags
};

// Marks every start tag of text (UTF-8) with kSourceOffsetAttribute right after its name.
// Nothing else changes: comments, the contents of script, style, title and the like, and
// anything that is no tag stay as they are. Elements close as an HTML parser closes them for
// the usual omissions (a p before a block, li before li, table cells and rows, void elements).
PreviewMarkup markSourceOffsets(QByteArrayView text);

// The innermost element whose extent holds position (a caret before a start tag's "<" is in
// that element); -1 when none does.
int elementAt(const std::vector<SourceElement> &elements, int position);
