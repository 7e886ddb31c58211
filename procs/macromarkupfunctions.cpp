#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "editor/editcontrol.h"
#include "markup/chartables.h"
#include "markup/conversions.h"
#include "markup/specialchars.h"
#include "markup/taginsertion.h"
#include "procs/macrocontext.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

const CHARTABLES *characterTables()
{
    const SpecialChars *chars = macroContext().specialChars;
    return chars ? chars->tables() : nullptr;
}

// The conversions report 1 when they ran on a selection; macros get 0 for done.
MacroResult conversionResult(int ranOnSelection)
{
    return MacroResult::number(ranOnSelection ? 0 : 1);
}

// The texts go in exactly as passed: the tag case option is not applied.
MacroResult wrapAround(Ring &ring, const MacroCall &call)
{
    wrapSelection(call.text(0), call.text(1), currentEdit(ring), TagsUnchanged);
    return MacroResult::number(0);
}

MacroResult convertSlashes(Ring &ring, const MacroCall &)
{
    return conversionResult(convertSlashesInSelection(currentEdit(ring)));
}

MacroResult charsToTags(Ring &ring, const MacroCall &)
{
    return conversionResult(charsToTagsInSelection(currentEdit(ring), characterTables()));
}

// Upper case unless the case is given as 0.
MacroResult tagsCase(Ring &ring, const MacroCall &call)
{
    const bool upper = call.isEmpty(0) || call.number(0) != 0;
    return conversionResult(tagCaseInSelection(currentEdit(ring), upper));
}

MacroResult removeTags(Ring &ring, const MacroCall &)
{
    return conversionResult(removeTagsInSelection(currentEdit(ring)));
}

} // namespace

std::vector<MacroFunction> markupFunctions()
{
    return {
        {"hmWrapAround", 2, 2, true, wrapAround},   {"hmConvertSlashes", 0, 0, true, convertSlashes},
        {"hmCharsToTags", 0, 0, true, charsToTags}, {"hmTagsCase", 0, 1, true, tagsCase},
        {"hmRemoveTags", 0, 0, true, removeTags},
    };
}
