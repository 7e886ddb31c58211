#include "core/settingspaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where the settings go when the executable's directory cannot take them.
class TestSettingsPaths : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void userDirFollowsXdgConfigHome_data();
    void userDirFollowsXdgConfigHome();
    void writableExecutableDirKeepsTheSettings();
    void otherwiseTheUserDir();
    void writePathMakesTheUserDir();
    void layoutDecidesTheDirs_data();
    void layoutDecidesTheDirs();
    void readPathPrefersTheUsersCopy_data();
    void readPathPrefersTheUsersCopy();

private:
    // Read when the test object is constructed, before a test function has changed the
    // environment, so these are the values the program was started with.
    QByteArray m_savedXdg = qgetenv("XDG_CONFIG_HOME");
    QByteArray m_savedHome = qgetenv("HOME");
};

// QtTest calls this after each test function and each data row, also when a QCOMPARE has returned
// early. Without it, a later test would resolve paths into a temporary directory that is already
// deleted.
void TestSettingsPaths::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_savedXdg);
    qputenv("HOME", m_savedHome);
    SettingsPaths::setSettingsDirOverride(QString());
}

void TestSettingsPaths::userDirFollowsXdgConfigHome_data()
{
    QTest::addColumn<bool>("xdgSet");
    QTest::addColumn<QString>("xdg");      // an absolute one below the temporary directory
    QTest::addColumn<QString>("expected"); // below the temporary directory
    QTest::newRow("XDG_CONFIG_HOME set") << true << "/xdg"
                                         << "/xdg/vellix";
    QTest::newRow("XDG_CONFIG_HOME unset: ~/.config") << false << ""
                                                      << "/home/.config/vellix";
    QTest::newRow("XDG_CONFIG_HOME empty: ~/.config") << true << ""
                                                      << "/home/.config/vellix";
    // Not one below whatever the current directory is.
    QTest::newRow("XDG_CONFIG_HOME relative: ~/.config") << true << "xdg"
                                                         << "/home/.config/vellix";
}

void TestSettingsPaths::userDirFollowsXdgConfigHome()
{
    QFETCH(bool, xdgSet);
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    qputenv("HOME", QFile::encodeName(dir.path() + QStringLiteral("/home")));
    if (!xdgSet)
        qunsetenv("XDG_CONFIG_HOME");
    else if (xdg.startsWith(QLatin1Char('/')))
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + xdg));
    else
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg));
    QCOMPARE(SettingsPaths::userDir(), dir.path() + expected);
}

void TestSettingsPaths::writableExecutableDirKeepsTheSettings()
{
    QTemporaryDir exeDir;
    // A second directory, so that an answer taken from the user's configuration could not be
    // mistaken for the executable's own directory.
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg.path()));
    QCOMPARE(SettingsPaths::settingsDirFor(exeDir.path()), exeDir.path());
}

// A directory that is not there cannot be written, even by root.
void TestSettingsPaths::otherwiseTheUserDir()
{
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg.path()));
    QCOMPARE(SettingsPaths::settingsDirFor(xdg.path() + QStringLiteral("/no/such/bin")),
             xdg.path() + QStringLiteral("/vellix"));
}

void TestSettingsPaths::writePathMakesTheUserDir()
{
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg.path()));
    // The directory /none does not exist, so settingsDirFor() gives the user directory, and that
    // becomes the override. writePath() takes only a file name, so the override has to be set
    // before it is called.
    SettingsPaths::setSettingsDirOverride(
        SettingsPaths::settingsDirFor(xdg.path() + QStringLiteral("/none")));
    QCOMPARE(SettingsPaths::settingsDirOverride(), xdg.path() + QStringLiteral("/vellix"));
    const QString path = SettingsPaths::writePath(QStringLiteral("VELLIX.INI"));
    QCOMPARE(path, xdg.path() + QStringLiteral("/vellix/VELLIX.INI"));
    // The test itself creates only the temporary directory, so a vellix directory found here was
    // made by the calls above.
    QVERIFY(QFileInfo(xdg.path() + QStringLiteral("/vellix")).isDir());
}

// A tree of directories and files below the temporary directory; a name
// ending in "/" is a directory.
static void makeTree(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString path = root + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            // QVERIFY returns only from makeTree(), not from the test that called it. Callers
            // therefore have to check QTest::currentTestFailed() before they go on.
            QVERIFY(QDir().mkpath(path));
        } else {
            // QFile::open() does not create missing directories, so the parent comes first: for
            // "user/CHARS.INI" that is <root>/user.
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            // Opening for writing is enough to create the file. It stays empty and is closed when
            // file goes out of scope.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

// Where a copy keeps its settings and finds its shipped files, by the layout
// around its executable. Paths are relative to the temporary directory; "~"
// stands for the user's configuration directory. An installed copy never
// writes into its bin/, even when it may (as root may write /usr/bin).
void TestSettingsPaths::layoutDecidesTheDirs_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("shipped");
    QTest::newRow("build tree") << QStringList{"build/bin/"} << "build/bin"
                                << "build/bin"
                                << "build/bin";
    QTest::newRow("installed under a prefix") << QStringList{"usr/bin/", "usr/share/vellix/"} << "usr/bin"
                                              << "~"
                                              << "usr/share/vellix";
    // The paths are compared as strings, so "opt/v/./bin/" must lead to the plain
    // "opt/v/share/vellix", without a "." or ".." left in it.
    QTest::newRow("installed, path not clean")
        << QStringList{"opt/v/bin/", "opt/v/share/vellix/"} << "opt/v/./bin/"
        << "~"
        << "opt/v/share/vellix";
    QTest::newRow("share without vellix") << QStringList{"usr/bin/", "usr/share/other/"} << "usr/bin"
                                          << "usr/bin"
                                          << "usr/bin";
    // There is no "/" at the end, so makeTree() makes a file of that name. Only a directory
    // share/vellix marks an installed copy.
    QTest::newRow("share/vellix is a file") << QStringList{"usr/bin/", "usr/share/vellix"} << "usr/bin"
                                            << "usr/bin"
                                            << "usr/bin";
    // The two answers differ here: settings move to the user directory because the executable's
    // directory cannot be written, while the shipped directory is still the executable's own,
    // though it does not exist.
    QTest::newRow("executable dir missing") << QStringList{} << "gone/bin"
                                            << "~"
                                            << "gone/bin";
}

void TestSettingsPaths::layoutDecidesTheDirs()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, exeDir);
    QFETCH(QString, settings);
    QFETCH(QString, shipped);
    QTemporaryDir root;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + QStringLiteral("/xdg")));
    makeTree(root.path(), tree);
    if (QTest::currentTestFailed())
        return;
    // Turns a table entry into an absolute path: "~" gives <root>/xdg/vellix, matching the
    // XDG_CONFIG_HOME set above, and "usr/bin" gives <root>/usr/bin.
    const auto resolve = [&root](const QString &path) {
        return path == QLatin1String("~") ? root.path() + QStringLiteral("/xdg/vellix")
                                          : root.path() + QLatin1Char('/') + path;
    };
    const QString exe = resolve(exeDir);

    QCOMPARE(SettingsPaths::settingsDirFor(exe), resolve(settings));
    QCOMPARE(SettingsPaths::shippedDirFor(exe), resolve(shipped));
    // The expected answer is derived from the relative table entry: "usr/share/vellix" means
    // installed, "usr/bin" does not. Using the resolved path instead would let the temporary
    // directory's own name affect the result.
    QCOMPARE(SettingsPaths::isInstalled(exe), shipped.contains(QLatin1String("share")));
}

// The user's own file wins; the shipped one is read when the user has none;
// with neither, the user's path is given, so that a missing file reads as empty.
void TestSettingsPaths::readPathPrefersTheUsersCopy_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user's and shipped")
        << QStringList{"user/CHARS.INI", "shipped/CHARS.INI"} << "user/CHARS.INI";
    QTest::newRow("shipped only") << QStringList{"shipped/CHARS.INI"} << "shipped/CHARS.INI";
    QTest::newRow("user's only") << QStringList{"user/CHARS.INI"} << "user/CHARS.INI";
    QTest::newRow("neither") << QStringList{"user/", "shipped/"} << "user/CHARS.INI";
    // The choice is made for each file: a shipped directory that exists but lacks CHARS.INI does
    // not count. The user directory is missing in this row, and its path is still the answer.
    QTest::newRow("another file shipped") << QStringList{"shipped/KEYS.DEF"} << "user/CHARS.INI";
}

void TestSettingsPaths::readPathPrefersTheUsersCopy()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, expected);
    QTemporaryDir root;
    makeTree(root.path(), tree);
    if (QTest::currentTestFailed())
        return;
    // Both directories are passed in, so this test needs neither the environment nor the override.
    QCOMPARE(SettingsPaths::readPathFor(QStringLiteral("CHARS.INI"), root.path() + QStringLiteral("/user"),
                                        root.path() + QStringLiteral("/shipped")),
             root.path() + QLatin1Char('/') + expected);
}

// These tests need no GUI, so a QCoreApplication is enough. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsPaths)
#include "tst_settingspaths.moc"
