/*
 * Lets macros move through the ring of open files, list it and look files up by title. Each
 * function turns the call's arguments into a request to the ring and packs the answer into a
 * MacroResult; ringFunctions pairs the functions with the names macros call.
 */
#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

MacroResult left(Ring &ring, const MacroCall &)
{
    ringLeft(ring);
    return MacroResult::number(0);
}

MacroResult right(Ring &ring, const MacroCall &)
{
    ringRight(ring);
    return MacroResult::number(0);
}

MacroResult switchTo(Ring &ring, const MacroCall &call)
{
    return MacroResult::number(switchToTitle(ring, call.text(0)));
}

// stem.1 … stem.n and stem.0; with the option F only the first copy of each
// named file counts.
MacroResult ringFiles(Ring &ring, const MacroCall &call)
{
    const QByteArray stem = call.arguments.value(0);
    // The letter counts in either case and anywhere in the argument; an omitted option lists every
    // file.
    const bool firstCopiesOnly = call.arguments.value(1).toUpper().contains('F');
    MacroResult result = MacroResult::number(0);
    int count = 0;
    for (const RINGFILE *doc = ring.first(); doc; doc = doc->next) {
        if (firstCopiesOnly && doc->number != 0)
            continue;
        // Counting up only here keeps the numbers free of gaps: with F, files numbered 0, 1, 0
        // give stem.1, stem.2 and stem.0 = 2.
        result.variables.append({stem + '.' + QByteArray::number(++count), titleWithoutPrefix(doc).toUtf8()});
    }
    result.variables.append({stem + ".0", QByteArray::number(count)});
    return result;
}

MacroResult currentFile(Ring &ring, const MacroCall &)
{
    return MacroResult::text(titleWithoutPrefix(ring.current()));
}

MacroResult queryFilename(Ring &ring, const MacroCall &call)
{
    const RINGFILE *doc = findByTitle(ring, call.text(0));
    // An unknown title gives empty text, not an error.
    return MacroResult::text(doc ? doc->fileName : QString());
}

} // namespace

std::vector<MacroFunction> ringFunctions()
{
    return {
        {"hmRingLeft", 0, 0, true, left},           {"hmRingRight", 0, 0, true, right},
        {"hmSwitchTo", 1, 1, false, switchTo},      {"hmRingFiles", 1, 2, false, ringFiles},
        {"hmCurrentFile", 0, 0, true, currentFile}, {"hmQueryFilename", 1, 1, false, queryFilename},
    };
}
