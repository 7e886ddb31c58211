#include "markup/conversions.h"

#include "editor/editcontrol.h"
#include "markup/charstotags.h"
#include "markup/chartables.h"
#include "markup/removetags.h"
#include "markup/taginsertion.h"

bool convertSlashes(QByteArray &text)
{
    // A backslash byte never occurs inside a multi-byte UTF-8 sequence, so replacing single bytes
    // cannot damage other characters.
    if (!text.contains('\\'))
        return false;
    text.replace('\\', '/');
    return true;
}

bool convertCharsToTags(QByteArray &text, const CHARTABLES *tables)
{
    // The lookup is built anew on each call, so it reflects the lines as they are now.
    return CharsToTagsTable(tables ? &tables->charsToTags : nullptr).convert(text);
}

int convertSelection(EditControl *edit, const std::function<bool(QByteArray &)> &conversion)
{
    const int from = edit->selection(EditControl::MinSel);
    const int to = edit->selection(EditControl::MaxSel);
    if (from == to)
        return 0;
    QByteArray text = edit->textRange(from, to - from);
    if (conversion(text)) {
        edit->disableRefresh();
        edit->beginUndoGroup();
        edit->insertAsIs(text);
        edit->endUndoGroup();
        edit->enableRefresh();
    }
    return 1;
}

int convertSlashesInSelection(EditControl *edit)
{
    return convertSelection(edit, convertSlashes);
}

int charsToTagsInSelection(EditControl *edit, const CHARTABLES *tables)
{
    return convertSelection(edit, [tables](QByteArray &text) { return convertCharsToTags(text, tables); });
}

int tagCaseInSelection(EditControl *edit, bool upper)
{
    return convertSelection(edit, [upper](QByteArray &text) { return convertTagCase(text, upper); });
}

int removeTagsInSelection(EditControl *edit)
{
    return convertSelection(edit, [](QByteArray &text) { return removeTags(text); });
}
