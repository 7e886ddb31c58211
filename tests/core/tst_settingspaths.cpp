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

private:
    QByteArray m_savedXdg = qgetenv("XDG_CONFIG_HOME");
    QByteArray m_savedHome = qgetenv("HOME");
};

void TestSettingsPaths::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_savedXdg);
    qputenv("HOME", m_savedHome);
    SettingsPaths::setSettingsDirOverride(QString());
}

void TestSettingsPaths::userDirFollowsXdgConfigHome_data()
{
    QTest::addColumn<bool>("xdgSet");
    QTest::addColumn<QString>("expected"); // below the temporary directory
    QTest::newRow("XDG_CONFIG_HOME set") << true << "/xdg/vellix";
    QTest::newRow("XDG_CONFIG_HOME unset: ~/.config") << false << "/home/.config/vellix";
}

void TestSettingsPaths::userDirFollowsXdgConfigHome()
{
    QFETCH(bool, xdgSet);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    qputenv("HOME", QFile::encodeName(dir.path() + QStringLiteral("/home")));
    if (xdgSet)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/xdg")));
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(SettingsPaths::userDir(), dir.path() + expected);
}

void TestSettingsPaths::writableExecutableDirKeepsTheSettings()
{
    QTemporaryDir exeDir;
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
    SettingsPaths::setSettingsDirOverride(
        SettingsPaths::settingsDirFor(xdg.path() + QStringLiteral("/none")));
    const QString path = SettingsPaths::writePath(QStringLiteral("VELLIX.INI"));
    QCOMPARE(path, xdg.path() + QStringLiteral("/vellix/VELLIX.INI"));
    QVERIFY(QFileInfo(xdg.path() + QStringLiteral("/vellix")).isDir());
}

QTEST_GUILESS_MAIN(TestSettingsPaths)
#include "tst_settingspaths.moc"
