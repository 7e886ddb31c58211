// A main window on a page in a temporary directory, and macros run on it as
// the user runs them: the macro is the process on ExtProc 1, started from
// the menu. "%DIR%" in a macro or an expected text stands for the directory.
// The test program registers the functions first (registerMacroFunctions).
#pragma once

#include "core/commandids.h"
#include "core/menu.h"
#include "procs/outputwindow.h"
#include "procs/processlauncher.h"
#include "procs/processtable.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "support/editorfixture.h"
#include "support/procentries.h"

#include <QtTest>

struct MacroEditor : EditorFixture {
    // The page the editor starts on: a.html in the directory; b.html lies beside it.
    explicit MacroEditor(const QByteArray &pageText = "alpha")
    {
        writeFile(QStringLiteral("b.html"), "beta");
        start({writeFile(QStringLiteral("a.html"), pageText)});
    }

    [[nodiscard]] QString expand(QString text) const
    {
        return text.replace(QStringLiteral("%DIR%"), files.path());
    }

    // Runs the clauses as a macro and returns what the output window then holds.
    QString run(const QByteArray &clauses)
    {
        const QString macro = writeFile(QStringLiteral("test.hm"),
                                        "/* test */\n" + expand(QString::fromUtf8(clauses)).toUtf8());
        runFile(macro);
        return output();
    }

    void runFile(const QString &macro, const QString &parameters = QString())
    {
        window->launcher()->processTable() =
            ProcessTable({procEntry(QStringLiteral("test"), macro, parameters, 1)});
        QVERIFY(trigger(CmdFileExtProc1));
    }

    [[nodiscard]] QString output() const
    {
        const OutputWindow *output = window->launcher()->outputWindow();
        return output ? output->text() : QString();
    }

    // The ring from its first document: ">" marks the current one, "*" a changed one.
    [[nodiscard]] QString ringText() const
    {
        QStringList titles;
        const Ring &ring = window->ring();
        for (const RINGFILE *doc = ring.first(); doc; doc = doc->next) {
            QString title = titleWithoutPrefix(doc).replace(files.path(), QStringLiteral("%DIR%"));
            titles << (doc == ring.current() ? QStringLiteral(">") : QString()) + title +
                          (isModified(doc) ? QStringLiteral("*") : QString());
        }
        return titles.join(QStringLiteral(" | "));
    }

    [[nodiscard]] QByteArray fileText(const QString &name) const { return readFile(filePath(name)); }
};
