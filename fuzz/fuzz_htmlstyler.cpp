// libFuzzer target: the colours of a large document's screen against the
// HTML lexer's for the same text. The input is read as a page of HTML; each
// byte must get the lexer's style, script bodies aside, which stay plain.
#include "editor/htmlstyler.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The input read as a page of well-formed pieces, the kind the styler is for:
// words, blanks and line breaks, entities and stray ampersands, start and end
// tags with attributes and values of every quoting, self-closed tags,
// comments, declarations and scripts. A stray ampersand is never followed
// by "<!": the lexer itself stops the program there.
QByteArray htmlOf(const unsigned char *data, std::size_t size)
{
    static const char *const kNames[] = {"p", "a", "table", "td", "blorp", "br", "img", "Div"};
    static const char *const kAttributes[] = {"href", "class", "width", "frobnicate", "title", "src"};
    static const char *const kValues[] = {"\"x.html\"", "'t'", "10", "big", "\"a b\"", "90%", "''"};
    // clang-format off
    static const char *const kText[] = {
        "word", " ", "\n", "\t", "&amp;", "&#169;", "& ", "&c ", "&c<b>", "caf\xC3\xA9",
        "<!-- note <b> -->", "<!DOCTYPE html>", "<!doctype html>", "<!DOCTYPE html PUBLIC \"-//W3C\">",
        "<script>var a = 1 < 2;</script>", "1", "=", "'", "\"", " < ", "<", ">"};
    // clang-format on
    QByteArray text;
    std::size_t i = 0;
    auto next = [&]() -> unsigned { return i < size ? data[i++] : 0; };
    while (i < size) {
        const unsigned kind = next() % 4;
        if (kind == 0) {
            text += kText[next() % std::size(kText)];
            continue;
        }
        const bool closing = kind == 1;
        text += closing ? "</" : "<";
        text += kNames[next() % std::size(kNames)];
        for (unsigned attributes = closing ? 0 : next() % 3; attributes > 0; --attributes) {
            text += next() % 4 == 0 ? "\n  " : " ";
            text += kAttributes[next() % std::size(kAttributes)];
            if (next() % 3 != 0) {
                text += "=";
                text += kValues[next() % std::size(kValues)];
            }
        }
        text += !closing && kind == 3 ? " />" : ">";
    }
    return text;
}

struct Oracle {
    Oracle()
    {
        static int argc = 1;
        static char name[] = "fuzz_htmlstyler";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
        sci = std::make_unique<QsciScintilla>();
        sci->setUtf8(true);
        sci->setLexer(&lexer);
        styler = std::make_unique<HtmlStyler>(lexer.keywords(1));
    }
    std::unique_ptr<QApplication> application;
    QsciLexerHTML lexer;
    std::unique_ptr<QsciScintilla> sci;
    std::unique_ptr<HtmlStyler> styler;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    static Oracle oracle;
    const QByteArray text = htmlOf(data, std::min<std::size_t>(size, 200));
    // Shown before Scintilla colours it: its lexer's own assertions stop the program.
    static const bool show = qEnvironmentVariableIsSet("VELLIX_FUZZ_SHOW");
    if (show)
        std::fprintf(stderr, "text: %s\n", text.toPercentEncoding().constData());
    QsciScintilla &sci = *oracle.sci;
    sci.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    sci.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()),
                      text.constData());
    sci.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QByteArray styles(text.size(), '\0');
    oracle.styler->style(text.constData(), text.size(), styles.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        int expected =
            int(sci.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
        if (expected >= HtmlStyler::ScriptDefault - 1 && expected <= HtmlStyler::ScriptDefault + 11)
            expected = HtmlStyler::ScriptDefault;
        if (styles[i] != expected) {
            std::fprintf(stderr, "byte %lld of \"%s\": style %d, the lexer's %d\n", static_cast<long long>(i),
                         text.toPercentEncoding().constData(), int(styles[i]), expected);
            for (qsizetype j = 0; j < text.size(); ++j)
                std::fprintf(
                    stderr, "%c%d/%d ", text[j] == '\n' ? '|' : text[j], int(styles[j]),
                    int(sci.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(j))));
            std::fprintf(stderr, "\n");
            std::abort();
        }
    }
    return 0;
}
