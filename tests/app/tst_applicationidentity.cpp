#include "app/applicationidentity.h"
#include "app/versionreport.h"
#include "support/editorfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The icon and names the desktop shows for the editor, and what --version reports.
class TestApplicationIdentity : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void builtInIconWithoutATheme();
    void themeIconWins();
    void windowCarriesTheIcon();
    void identityForTheDesktop();
    void versionReportNamesTheDirs();

private:
    const QStringList m_themePaths = QIcon::themeSearchPaths();
    const QString m_themeName = QIcon::themeName();
};

void TestApplicationIdentity::cleanup()
{
    QIcon::setThemeSearchPaths(m_themePaths);
    QIcon::setThemeName(m_themeName);
    QApplication::setWindowIcon(QIcon());
}

// A build tree or a portable copy has no theme entry: the compiled-in copy
// stands in, in every size the theme would have.
void TestApplicationIdentity::builtInIconWithoutATheme()
{
    QTemporaryDir noTheme;
    QIcon::setThemeSearchPaths({noTheme.path()});
    const QIcon icon = applicationIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.name().isEmpty());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(256, 256)));
    QVERIFY(!icon.pixmap(48, 48).isNull());
}

// An installed copy takes the icon from the theme, where a desktop may put its
// own drawing of it.
void TestApplicationIdentity::themeIconWins()
{
    QTemporaryDir themes;
    const QString theme = themes.path() + QStringLiteral("/hicolor");
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/48x48/apps")));
    QVERIFY(QFile::copy(QStringLiteral(VELLIX_SOURCE_DIR "/desktop/icons/hicolor/48x48/apps/vellix.png"),
                        theme + QStringLiteral("/48x48/apps/vellix.png")));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Threshold\n");
    index.close();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    const QIcon icon = applicationIcon();
    QCOMPARE(icon.name(), QStringLiteral("vellix"));
    QVERIFY(!icon.pixmap(48, 48).isNull());
}

// The window sets its own icon: it does not rely on the application's.
void TestApplicationIdentity::windowCarriesTheIcon()
{
    QVERIFY(QApplication::windowIcon().isNull());
    EditorFixture editor;
    QVERIFY(!editor.window->windowIcon().isNull());
}

void TestApplicationIdentity::identityForTheDesktop()
{
    setApplicationIdentity();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("vellix"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vellix"));
    QVERIFY(!QApplication::applicationVersion().isEmpty());
    QVERIFY(!QApplication::windowIcon().isNull());
}

// The test programs run from the build tree, a portable copy: the shipped
// files lie beside them.
void TestApplicationIdentity::versionReportNamesTheDirs()
{
    QTemporaryDir settings;
    SettingsPaths::setSettingsDirOverride(settings.path());
    const QStringList lines = versionReport().split(QLatin1Char('\n'));
    SettingsPaths::setSettingsDirOverride(QString());
    QVERIFY(lines.value(0).startsWith(QLatin1String("Vellix ")));
    QVERIFY(lines.contains(QStringLiteral("Settings: ") + settings.path()));
    QVERIFY(lines.contains(QStringLiteral("Shipped files: ") +
                           QFileInfo(QStringLiteral(VELLIX_BIN_DIR)).canonicalFilePath()));
}

QTEST_MAIN(TestApplicationIdentity)
#include "tst_applicationidentity.moc"
