// The recovery journal against SIGKILL at random moments: a real editor in a
// child process types at random moments (bursts and pauses, as a person
// does), logging each key as it goes, and is killed with SIGKILL at a random
// moment; the next start recovers its document. Fifty rounds (or as many as
// the first argument says), half on an untitled document, half on a file.
// Counts the characters typed more than a second before the kill that the
// recovered text lacks (the goal: none), and checks that what was recovered
// is exactly what was typed, in order. Exit status 1 when anything was lost.
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "ring/startrecovery.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

const QByteArray kFilePage = "<html>\n<body>\n<p>A page on disk.</p>\n</body>\n</html>\n";

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child: types letters at the end of its document, a key every 20 to
// 150 ms with a pause of up to two seconds now and then, each key logged
// (time and letter) before it is sent, until it is killed.
int runChild(const QStringList &arguments)
{
    const QString &dir = arguments.at(2);
    const QString &file = arguments.at(3);
    SettingsPaths::setSettingsDirOverride(dir + QStringLiteral("/settings"));
    MainWindow window(file.isEmpty() ? QStringList() : QStringList{file});
    QFile log(dir + QStringLiteral("/typed"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    window.show();
    EditControl *edit = window.ring().current()->hwndEdit;
    edit->editorWidget()->setFocus();
    edit->setSelection(edit->textLength(), edit->textLength());
    QTimer typist;
    typist.setSingleShot(true);
    int count = 0;
    QObject::connect(&typist, &QTimer::timeout, &window, [&] {
        const char letter = char('a' + count++ % 26);
        log.write(QByteArray::number(nowMs()) + ' ' + letter + '\n');
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : edit->editorWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier,
                        QString(QLatin1Char(letter)));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), Qt::NoModifier,
                          QString(QLatin1Char(letter)));
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
        QRandomGenerator *random = QRandomGenerator::global();
        typist.start(random->bounded(20) == 0 ? random->bounded(300, 2000) : random->bounded(20, 150));
    });
    typist.start(300);
    return runProgram(window);
}

struct Round {
    int typedBeforeKill = 0; // more than a second before it
    int typed = 0;
    int recovered = 0;
    bool exact = true;
};

Round runRound(const QString &dir, bool onFile)
{
    Round round;
    QDir(dir).mkpath(QStringLiteral("settings"));
    const QString file = onFile ? dir + QStringLiteral("/page.htm") : QString();
    if (onFile) {
        QFile page(file);
        if (page.open(QIODevice::WriteOnly))
            page.write(kFilePage);
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), dir + QStringLiteral("/state"));
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir, file});
    child.waitForStarted(-1);
    QThread::msleep(QRandomGenerator::global()->bounded(1500, 6000));
    const qint64 killedAt = nowMs();
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(-1);

    QByteArray typed;
    QFile log(dir + QStringLiteral("/typed"));
    if (log.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.size() < 3)
                continue;
            typed += line.back();
            if (line.left(line.size() - 2).toLongLong() < killedAt - 1000)
                ++round.typedBeforeKill;
        }
    }
    round.typed = int(typed.size());

    qputenv("XDG_STATE_HOME", QFile::encodeName(dir + QStringLiteral("/state")));
    SettingsPaths::setSettingsDirOverride(dir + QStringLiteral("/settings"));
    ScriptedPrompts prompts;
    prompts.answerDialog([](QDialog *dialog) {
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("recoveryList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            auto *chooser = qobject_cast<QComboBox *>(list->itemWidget(list->topLevelItem(i), 4));
            chooser->setCurrentIndex(chooser->findData(int(RecoveryChoice::Recover)));
        }
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return dialog->result();
    });
    MainWindow window(QStringList(), &prompts);
    const QByteArray base = onFile ? kFilePage : QByteArray();
    QByteArray text;
    for (RINGFILE *doc = window.ring().first(); doc; doc = doc->next) {
        if (doc->fileName == file && doc->hwndEdit->isChanged())
            text = doc->hwndEdit->text();
    }
    if (text.isEmpty())
        text = base;
    round.exact = text.startsWith(base) && typed.startsWith(text.mid(base.size()));
    round.recovered = int(text.size() - base.size());
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("--child"))
        return runChild(arguments);
    const int rounds = arguments.size() > 1 ? arguments.at(1).toInt() : 50;
    int lost = 0;
    int inexact = 0;
    int typedBefore = 0;
    for (int i = 0; i < rounds; ++i) {
        QTemporaryDir dir;
        const Round round = runRound(dir.path(), i % 2 == 1);
        const int missing = std::max(0, round.typedBeforeKill - round.recovered);
        lost += missing;
        typedBefore += round.typedBeforeKill;
        inexact += round.exact ? 0 : 1;
        std::printf(
            "round %2d (%s): typed %3d, %3d of them over a second before the kill, recovered %3d%s%s\n",
            i + 1, i % 2 == 1 ? "file    " : "untitled", round.typed, round.typedBeforeKill, round.recovered,
            missing > 0 ? ", LOST SOME" : "", round.exact ? "" : ", NOT WHAT WAS TYPED");
        std::fflush(stdout);
    }
    std::printf("%d rounds: %d characters typed over a second before the kill, %d of them lost (goal: 0); "
                "%d rounds recovered something else than was typed (goal: 0)\n",
                rounds, typedBefore, lost, inexact);
    return lost == 0 && inexact == 0 ? 0 : 1;
}
