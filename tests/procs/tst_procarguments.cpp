/*
 * Tests three steps that lie between a typed command and a started process: cutting a parameter
 * text into arguments, telling a macro from a program by its file name, and matching typed texts
 * against a process table. Most tests are pairs of slots: the one ending in _data fills a table,
 * and QtTest then calls its partner once for each row, where QFETCH reads the columns by name. The
 * functions under test are called directly with plain values, and the tests share no state, so
 * they can run alone. No window or event loop is involved, so the main macro creates no
 * application object.
 */
#include "procs/procarguments.h"

#include <QtTest>

class TestProcArguments : public QObject {
    Q_OBJECT

private slots:
    // The part before _data has to match the test's name exactly, because QtTest finds the rows by
    // that name and QFETCH fails without them.
    void splitsAtBlanks_data();
    void splitsAtBlanks();
    void atMostSixtyTwoWords();
    void fileNameWord_data();
    void fileNameWord();
    void kind_data();
    void kind();
    void runRequest_data();
    void runRequest();
    void requestEntryHasNoNameOrShortcut();
};

void TestProcArguments::splitsAtBlanks_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QStringList>("words");

    // A text without words gives an empty list, not a list holding one empty string, which the
    // process would receive as an argument.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("blanks only") << "   " << QStringList();
    QTest::newRow("one word") << "-q" << QStringList({"-q"});
    QTest::newRow("single blanks") << "-q -o out.htm" << QStringList({"-q", "-o", "out.htm"});
    QTest::newRow("runs of blanks are one separator")
        << "  -q    -o  out.htm   " << QStringList({"-q", "-o", "out.htm"});
    QTest::newRow("a tab is no separator") << "a\tb c" << QStringList({"a\tb", "c"});
    // Quotes do not group words, so a typed path with blanks falls apart at each blank.
    QTest::newRow("quotes are kept as they are") << "\"a b\" c" << QStringList({"\"a", "b\"", "c"});
}

void TestProcArguments::splitsAtBlanks()
{
    QFETCH(QString, params);
    QFETCH(QStringList, words);

    QCOMPARE(splitParamWords(params), words);
}

void TestProcArguments::atMostSixtyTwoWords()
{
    // The numbers 1 to 70 are joined with two blanks each. Words 63 to 70 are dropped without an
    // error. If the empty pieces between two blanks were counted, only 31 numbers would fit into
    // the 62.
    QStringList many;
    for (int i = 1; i <= 70; ++i)
        many << QString::number(i);
    const QStringList words = splitParamWords(many.join(QLatin1String("  ")));
    QCOMPARE(words.size(), 62);
    QCOMPARE(words.constFirst(), QStringLiteral("1"));
    QCOMPARE(words.constLast(), QStringLiteral("62"));
}

void TestProcArguments::fileNameWord_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QStringList>("arguments");

    // The path has two blanks of its own and still comes out as one argument, so %fn has to be
    // replaced after the text is split, not before.
    const QString withBlanks = QStringLiteral("/home/ann/web pages/A B.htm");
    QTest::newRow("path with blanks is one argument")
        << "-q %FN -o out.htm" << withBlanks << QStringList({"-q", withBlanks, "-o", "out.htm"});
    QTest::newRow("any letter case") << "%fn %Fn %fN"
                                     << "/a.htm" << QStringList({"/a.htm", "/a.htm", "/a.htm"});
    // The empty argument keeps its place. Leaving it out would move -y from third to second
    // position.
    QTest::newRow("untitled: an empty argument") << "-x %fn -y"
                                                 << "" << QStringList({"-x", "", "-y"});
    QTest::newRow("only as a whole word") << "%fn.bak x%fn %fnx"
                                          << "/a.htm" << QStringList({"%fn.bak", "x%fn", "%fnx"});
    QTest::newRow("no %fn: the file is not passed") << "-v"
                                                    << "/a.htm" << QStringList({"-v"});
    // An inserted path is not searched for %fn. A second pass would turn /x/%fn into /x//x/%fn.
    QTest::newRow("a path holding %fn is not expanded again")
        << "%fn %fn"
        << "/x/%fn" << QStringList({"/x/%fn", "/x/%fn"});
}

void TestProcArguments::fileNameWord()
{
    QFETCH(QString, params);
    QFETCH(QString, currentFile);
    QFETCH(QStringList, arguments);

    QCOMPARE(buildArguments(params, currentFile), arguments);
}

void TestProcArguments::kind_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("macro");

    QTest::newRow(".hm") << "fix.hm" << true;
    QTest::newRow(".Hm") << "/macros/fix.Hm" << true;
    QTest::newRow(".HM") << "FIX.HM" << true;
    QTest::newRow(".cmd") << "tidy.cmd" << true;
    QTest::newRow(".CMD") << "TIDY.CMD" << true;
    QTest::newRow(".hmx is a program") << "fix.hmx" << false;
    // What follows the last period decides, and here that is nothing, so the earlier .hm has no
    // effect.
    QTest::newRow(".hm. is a program") << "fix.hm." << false;
    QTest::newRow("no extension") << "tidy" << false;
    QTest::newRow(".exe") << "TIDY.EXE" << false;
    // The search for the period must stay within the last part of the path.
    QTest::newRow("the period of a directory does not count") << "/opt/x.hm/run" << false;
    QTest::newRow("a file named .hm") << ".hm" << true;
    QTest::newRow("empty") << "" << false;
}

void TestProcArguments::kind()
{
    QFETCH(QString, fileName);
    QFETCH(bool, macro);

    // The kind is reduced to a bool, so a false row accepts whatever kind is not a macro.
    QCOMPARE(procKind(fileName) == ProcKind::Macro, macro);
}

void TestProcArguments::runRequest_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedParams");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("params");

    // A matching entry supplies the file, and its own parameters come first, then one blank, then
    // the typed ones. %fn is still unreplaced at this stage.
    QTest::newRow("a name in other case takes the entry") << "TIDY"
                                                          << "-q"
                                                          << "/usr/bin/tidy"
                                                          << "-m %fn -q";
    // The blank is added even with nothing after it. It does no harm later, since splitting
    // ignores blanks at the end.
    QTest::newRow("entry without typed parameters keeps the blank") << "tidy"
                                                                    << ""
                                                                    << "/usr/bin/tidy"
                                                                    << "-m %fn ";
    // Twice and TWICE both match when letter case is ignored, so the order in which they were
    // added to the table decides.
    QTest::newRow("the first of two equal names") << "twice"
                                                  << ""
                                                  << "first.hm"
                                                  << "1 ";
    QTest::newRow("an entry with no parameters") << "Bare"
                                                 << "x"
                                                 << "bare.sh"
                                                 << " x";
    // Without a match both typed texts pass through unchanged, including the two blanks.
    QTest::newRow("no such name: the text is the file") << "/bin/echo"
                                                        << "hello  there"
                                                        << "/bin/echo"
                                                        << "hello  there";
    QTest::newRow("a part of a name is a file name") << "Tid"
                                                     << ""
                                                     << "Tid"
                                                     << "";
    QTest::newRow("the file name is cut to 127")
        << QString(130, QLatin1Char('f')) << "" << QString(127, QLatin1Char('f')) << "";
    // The entry's 30 characters and the blank leave 127 - 31 = 96 places, so the last 4 of the 100
    // typed characters are lost.
    QTest::newRow("typed parameters fill up to 127")
        << "long" << QString(100, QLatin1Char('p')) << "long.sh"
        << QString(30, QLatin1Char('s')) + " " + QString(96, QLatin1Char('p'));
}

void TestProcArguments::runRequest()
{
    QFETCH(QString, typedName);
    QFETCH(QString, typedParams);
    QFETCH(QString, fileName);
    QFETCH(QString, params);

    ProcessTable table;
    // Builds each entry through the setters, which cut and encode the texts as for a stored entry.
    auto add = [&table](const QString &name, const QString &file, const QString &parameters) {
        PROCENTRY entry = newProcEntry();
        setProcName(entry, name);
        setProcFileName(entry, file);
        setProcParams(entry, parameters);
        table.add(entry);
    };
    add(QStringLiteral("Tidy"), QStringLiteral("/usr/bin/tidy"), QStringLiteral("-m %fn"));
    add(QStringLiteral("Twice"), QStringLiteral("first.hm"), QStringLiteral("1"));
    // This has to be added after Twice, or the row about two equal names would expect the wrong
    // file.
    add(QStringLiteral("TWICE"), QStringLiteral("second.hm"), QStringLiteral("2"));
    add(QStringLiteral("Bare"), QStringLiteral("bare.sh"), QString());
    add(QStringLiteral("Long"), QStringLiteral("long.sh"), QString(30, QLatin1Char('s')));

    const RUNREQUEST request = runProcessRequest(table, typedName, typedParams);
    QCOMPARE(request.fileName, fileName);
    QCOMPARE(request.params, params);
}

// An entry made from a request stays anonymous: its name is empty and its shortcut is 0, but cb
// still holds the full record size of 328.
void TestProcArguments::requestEntryHasNoNameOrShortcut()
{
    const PROCENTRY entry = requestEntry({QStringLiteral("/bin/echo"), QStringLiteral("a b")});
    QCOMPARE(procFileName(entry), QStringLiteral("/bin/echo"));
    QCOMPARE(procParams(entry), QStringLiteral("a b"));
    QCOMPARE(procName(entry), QString());
    QCOMPARE(entry.shortcut, 0);
    QCOMPARE(entry.cb, quint16(328));
}

QTEST_APPLESS_MAIN(TestProcArguments)
#include "tst_procarguments.moc"
