// Change All through the search command on an edit control holding up to
// 10 MB with one match per 100 bytes (100 000 matches at 10 MB), against a
// plain single pass that finds and appends over the same bytes; as plain
// text, in any case, and as a regular expression. Three sizes show that the
// time grows with the text and not faster.
#include "editor/editcontrol.h"
#include "markup/replaceall.h"
#include "markup/searchcommand.h"
#include "markup/searchstate.h"
#include "support/scriptedprompts.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Gives both the baseline time and the expected text. The search resumes behind each match in the
// input, so replaced text is not searched again. The string to find must not be empty: it would
// match at pos forever without moving on.
std::string plainPass(const std::string &text, const std::string &find, const std::string &replace)
{
    std::string out;
    // One sixteenth extra is enough for this input: each 100-byte line grows by 3 bytes, so 10 MB
    // needs 10.3 MB and 10.625 MB are reserved.
    out.reserve(text.size() + text.size() / 16);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t match = text.find(find, pos);
        if (match == std::string::npos) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        out.append(text, pos, match - pos);
        out += replace;
        pos = match + find.size();
    }
}

// Best time of Change All over input, or a negative value when the result is wrong.
double timeChangeAll(EditControl &edit, const std::string &input, const std::string &expected,
                     bool caseSensitive, bool regex = false)
{
    ScriptedPrompts prompts;
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        // The run before left the control with replaced text and an undo record. Each run
        // therefore starts again from the original text with the caret at the start, outside the
        // timed part.
        edit.setText(QByteArray(input.data(), qsizetype(input.size())));
        edit.resetUndo();
        edit.setSelection(0, 0);
        // A new state for each run, so that nothing a search leaves in it reaches the next one.
        SearchState state;
        state.findText = QStringLiteral("foo");
        state.replaceText = QStringLiteral("barbaz");
        state.options = SearchReplaceMode | SearchChangeAll | SearchEntireScope | SearchGlobal |
                        (caseSensitive ? quint32(SearchCaseSensitive) : 0u) |
                        (regex ? quint32(SearchRegularExpression) : 0u);
        const auto start = Clock::now();
        const int result = searchCommand(nullptr, &edit, FindNextMode, state, prompts);
        best = std::min(best, millisecondsSince(start));
        // Fetching and comparing the text comes after the clock has been read and does not count.
        const QByteArray text = edit.text();
        // A complete Change All is expected to end with SearchNotFound and without asking
        // anything; a prompt fails the run even if the text is right.
        if (result != SearchNotFound || !prompts.asked().isEmpty() ||
            std::string(text.constData(), std::size_t(text.size())) != expected)
            return -1;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is made, which picks its platform then; a value from the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The 28 characters replace 28 dots, so the line stays at 96, and "foo" with the line end
    // makes 100 bytes with one match.
    const std::string line = std::string(96, '.').replace(10, 28, "The quick brown dog jumps on") + "foo\n";
    EditControl edit;
    std::printf("%8s %9s %10s %14s %12s %14s %12s %8s %8s\n", "MB", "matches", "plain ms", "text build ms",
                "Change All", "any case ms", "pattern ms", "ratio", "pattern");
    double lastRatio = 0;
    // At 100 bytes a line these are 2.5, 5 and 10 MB.
    for (const long lines : {25'000L, 50'000L, 100'000L}) {
        std::string input;
        input.reserve(line.size() * lines);
        for (long i = 0; i < lines; ++i)
            input += line;
        const QByteArray bytes(input.data(), qsizetype(input.size()));

        double baseline = 1e300;
        double building = 1e300;
        std::string expected;
        for (int run = 0; run < kRuns; ++run) {
            auto start = Clock::now();
            // The timed baseline also supplies the text that the three Change All variants are
            // compared with.
            expected = plainPass(input, "foo", "barbaz");
            baseline = std::min(baseline, millisecondsSince(start));
            start = Clock::now();
            const ReplaceAllResult built = replaceAll(bytes, "foo", "barbaz", true);
            building = std::min(building, millisecondsSince(start));
            if (built.count != lines)
                return 1;
        }
        // One expected text serves all three modes, because the input holds "foo" only in lower
        // case and the pattern has no special characters.
        const double exact = timeChangeAll(edit, input, expected, true);
        const double anyCase = timeChangeAll(edit, input, expected, false);
        const double pattern = timeChangeAll(edit, input, expected, true, true);
        if (exact < 0 || anyCase < 0 || pattern < 0) {
            std::fprintf(stderr, "Change All and the plain pass disagree\n");
            return 1;
        }
        // Overwritten for each size, so after the loop it holds the ratio for the largest, which
        // the last line prints.
        lastRatio = exact / baseline;
        std::printf("%8.1f %9ld %10.2f %14.2f %12.2f %14.2f %12.2f %8.1f %8.1f\n", input.size() / 1e6, lines,
                    baseline, building, exact, anyCase, pattern, lastRatio, pattern / baseline);
    }
    std::printf("best of %d runs; ratio = Change All (case-sensitive) / plain pass, pattern: the same as a "
                "regular expression / plain pass\n",
                kRuns);
    std::printf("ratio at 10 MB: %.1f\n", lastRatio);
    return 0;
}
