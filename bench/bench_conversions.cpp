// Remove Tags and Convert Characters to Tags on a 10 MB selection, against a
// plain single pass over the same bytes (find and append into a new string)
// measured in the same run: the conversion alone, and the whole command path
// on an edit control (word-wrapped, as documents start, and unwrapped). The
// edit control's own cost of replacing a 10 MB selection is measured apart, as
// the floor of any command that does so.
#include "bench/plaintagremoval.h"
#include "editor/editcontrol.h"
#include "markup/chartables.h"
#include "markup/conversions.h"
#include "markup/removetags.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string repeated(const std::string &unit, long times)
{
    std::string text;
    text.reserve(unit.size() * times);
    for (long i = 0; i < times; ++i)
        text += unit;
    return text;
}

// Every two-byte character starting with 0xC3 through a 64-entry table.
std::string plainCharsToTags(const std::string &text, const std::string (&entities)[64])
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t found = text.find('\xc3', pos);
        if (found == std::string::npos || found + 1 >= text.size()) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        out.append(text, pos, found - pos);
        out += entities[static_cast<unsigned char>(text[found + 1]) & 0x3F];
        pos = found + 2;
    }
}

struct Result {
    double baseline = 1e300;
    double conversion = 1e300;
    double replacement = 1e300;
    double command = 1e300;
    double commandUnwrapped = 1e300;
    bool same = true;
};

void selectAll(EditControl &edit, const QByteArray &text)
{
    edit.setText(text);
    edit.resetUndo();
    edit.setSelection(0, edit.textLength());
}

Result measure(EditControl &edit, const std::string &input, const std::function<std::string()> &plain,
               const std::function<bool(QByteArray &)> &conversion,
               const std::function<int(EditControl &)> &runOnControl)
{
    constexpr int kRuns = 5;
    Result result;
    const QByteArray bytes(input.data(), qsizetype(input.size()));
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        const std::string expected = plain();
        result.baseline = std::min(result.baseline, millisecondsSince(start));

        QByteArray copy(bytes.constData(), bytes.size());
        start = Clock::now();
        conversion(copy);
        result.conversion = std::min(result.conversion, millisecondsSince(start));
        result.same = result.same && copy.toStdString() == expected;

        selectAll(edit, bytes);
        start = Clock::now();
        edit.beginUndoGroup();
        edit.insertUtf8(copy);
        edit.endUndoGroup();
        result.replacement = std::min(result.replacement, millisecondsSince(start));

        for (const bool wrapped : {true, false}) {
            edit.setWordWrap(wrapped);
            selectAll(edit, bytes);
            start = Clock::now();
            runOnControl(edit);
            double &best = wrapped ? result.command : result.commandUnwrapped;
            best = std::min(best, millisecondsSince(start));
            result.same = result.same && edit.text().toStdString() == expected;
        }
        edit.setWordWrap(true);
    }
    return result;
}

void report(const char *name, const Result &r)
{
    std::printf("%s\n", name);
    std::printf("  plain pass (find and append):      %8.2f ms\n", r.baseline);
    std::printf("  conversion of the selected text:   %8.2f ms  ratio %5.2f\n", r.conversion,
                r.conversion / r.baseline);
    std::printf("  edit control replacing 10 MB:      %8.2f ms  ratio %5.2f\n", r.replacement,
                r.replacement / r.baseline);
    std::printf("  whole command on the edit control: %8.2f ms  ratio %5.2f\n", r.command,
                r.command / r.baseline);
    std::printf("  command beyond the replacement:    %8.2f ms  ratio %5.2f\n", r.command - r.replacement,
                (r.command - r.replacement) / r.baseline);
    std::printf("  whole command, word wrap off:      %8.2f ms  ratio %5.2f\n", r.commandUnwrapped,
                r.commandUnwrapped / r.baseline);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    EditControl edit;

    // 20 bytes holding two tags, half a million times: 10 MB, a million tags.
    const std::string tagged = repeated("See <B>this</B> now\n", 500'000);
    const Result removal = measure(
        edit, tagged, [&] { return plainTagRemoval(tagged); },
        [](QByteArray &text) { return removeTags(text); },
        [](EditControl &e) { return removeTagsInSelection(&e); });

    // 20 bytes holding two accented letters: 10 MB, a million characters to convert,
    // with a table line for every letter from U+00C0 to U+00FF.
    CHARTABLES tables;
    std::string entities[64];
    for (int i = 0; i < 64; ++i) {
        entities[i] = "&#" + std::to_string(0xC0 + i) + ";";
        tables.charsToTags.add(QString(QChar(0xC0 + i)) + QLatin1Char(' ') +
                               QString::fromStdString(entities[i]));
    }
    const std::string accented = repeated("Caf\xc3\xa9 na\xc3\xafve texts.\n", 500'000);
    const Result conversion = measure(
        edit, accented, [&] { return plainCharsToTags(accented, entities); },
        [&](QByteArray &text) { return convertCharsToTags(text, &tables); },
        [&](EditControl &e) { return charsToTagsInSelection(&e, &tables); });

    if (!removal.same || !conversion.same) {
        std::fprintf(stderr, "a command and its plain pass disagree\n");
        return 1;
    }
    std::printf("10 MB selections, best of 5 runs; ratios to the plain pass\n");
    report("Remove Tags (1,000,000 tags)", removal);
    report("Convert Characters to Tags (1,000,000 characters)", conversion);
    return 0;
}
