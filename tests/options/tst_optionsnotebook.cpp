#include "core/commandids.h"
#include "core/fontstring.h"
#include "core/menu.h"
#include "options/optionsnotebook.h"
#include "options/optionspagelayout.h"
#include "options/textspinbox.h"
#include "support/editorfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <cstddef>
#include <cstring>

class TestOptionsNotebook : public QObject {
    Q_OBJECT

private slots:
    void pagesInOrder_data();
    void pagesInOrder();
    void everyTabShowsWhole();
    void groupBoxes_data();
    void groupBoxes();
    void buttonsSetTheirFields_data();
    void buttonsSetTheirFields();
    void controlsShowTheCurrentValues();
    void spinButtonsAndTheSample_data();
    void spinButtonsAndTheSample();
    void sampleFontStrings_data();
    void sampleFontStrings();
    void extensionFields_data();
    void extensionFields();
    void textLongerThanTheFieldCannotBeTyped();
    void stubProcsPage();
    void procsPageFromTheHook();
    void closeHookRunsOnOkAndEsc_data();
    void closeHookRunsOnOkAndEsc();
    void menuItemOpensTheNotebook();
    void tabGoesThroughThePageBeforeOk_data();
    void tabGoesThroughThePageBeforeOk();
    void tagCaseTakesEffectAtOnce();
    void changesSurviveEsc();
    void extensionsTakeEffectAtOnce();
};

namespace {

// Turns to the page before handing it out, since the controls of a tab that is not current are
// hidden. Callers look controls up below the page it returns.
QWidget *page(OptionsNotebook &notebook, int index)
{
    notebook.notebook()->setCurrentIndex(index);
    return notebook.notebook()->widget(index);
}

// Reads a text field by offset and size, so that a data row can name any such field of the block
// with two numbers.
QString textField(const OPTIONS &options, int offset, int size)
{
    return optionText(reinterpret_cast<const char *>(&options) + offset, size);
}

} // namespace

void TestOptionsNotebook::pagesInOrder_data()
{
    // The index counts from 0 while the status text counts from 1, so index 3 goes with "Page 4 of
    // 6".
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("status");
    QTest::newRow("1") << 0 << "Tags"
                       << "Page 1 of 6";
    QTest::newRow("2") << 1 << "Misc"
                       << "Page 2 of 6";
    QTest::newRow("3") << 2 << "WebEx"
                       << "Page 3 of 6";
    QTest::newRow("4") << 3 << "Drag & Drop"
                       << "Page 4 of 6";
    QTest::newRow("5") << 4 << "Ext. Procs"
                       << "Page 5 of 6";
    QTest::newRow("6") << 5 << "Extensions"
                       << "Page 6 of 6";
}

void TestOptionsNotebook::pagesInOrder()
{
    QFETCH(int, index);
    QFETCH(QString, tab);
    QFETCH(QString, status);
    OPTIONS options = defaultOptions();
    // The notebook works on this very block, not on a copy, which is why the tests can read
    // changes from the local variable. The block is declared first so that it outlives the dialog.
    // Empty hooks give the stub for the Ext. Procs page.
    OptionsNotebook notebook(options, {});
    QCOMPARE(notebook.windowTitle(), QStringLiteral("Other Options"));
    QTabWidget *tabs = notebook.notebook();
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabPosition(), QTabWidget::East);
    // The tab shows the text as it stands: no mnemonic is made of the "&".
    QCOMPARE(tabs->tabText(index).replace(QStringLiteral("&&"), QStringLiteral("&")), tab);
    // The page has to be current before the status text is read, because that text follows the tab
    // in front.
    tabs->setCurrentIndex(index);
    QCOMPARE(notebook.statusText(), status);
    QVERIFY(!control<QPushButton>(&notebook, "helpButton")->isEnabled());
    QCOMPARE(control<QPushButton>(&notebook, "okButton")->text(), QStringLiteral("O&K"));
}

// All six tabs fit beside the pages: none is cut off or scrolled out of view.
void TestOptionsNotebook::everyTabShowsWhole()
{
    OPTIONS options = defaultOptions();
    OptionsNotebook notebook(options, {});
    notebook.show();
    // The positions of the tabs are final only once the window has been shown and laid out, so the
    // test waits for that before it measures.
    QVERIFY(QTest::qWaitForWindowExposed(&notebook));
    QTabBar *bar = notebook.notebook()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i)));
        // With the tabs on the right side the text runs along the height of a tab, so the height
        // is what has to hold the full width of the text.
        QVERIFY(tab.height() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
    }
}

void TestOptionsNotebook::groupBoxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("Tags") << 0 << QStringList{"&Case", "&Font size"};
    QTest::newRow("Misc") << 1 << QStringList{"&Dialogs", "&Test Mode", "&Other"};
    QTest::newRow("WebEx") << 2 << QStringList{"&Anchors", "&Font"};
    QTest::newRow("Drag & Drop") << 3
                                 << QStringList{"&Move (Regular Drop)", "&Copy (Ctrl+Drop)",
                                                "&Shadow (Ctrl+Shift+Drop)"};
    // An empty list is an expectation too: this page has fields but no group box. The Ext. Procs
    // page has no row here; stubProcsPage looks at its two groups.
    QTest::newRow("Extensions") << 5 << QStringList{};
}

void TestOptionsNotebook::groupBoxes()
{
    QFETCH(int, index);
    QFETCH(QStringList, titles);
    OPTIONS options = defaultOptions();
    OptionsNotebook notebook(options, {});
    QStringList shown;
    // findChildren gives the boxes in the order in which they were added to their parent, so the
    // comparison covers the order of the titles as well as their wording.
    for (const QGroupBox *box : page(notebook, index)->findChildren<QGroupBox *>())
        shown << box->title();
    QCOMPARE(shown, titles);
}

void TestOptionsNotebook::buttonsSetTheirFields_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset"); // of the field in the options block
    // The value in a default block, checked before the click. A changed default therefore fails
    // here and not in a puzzling way after it.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    const int tagsLowercase = offsetof(OPTIONS, tagsLowercase);
    const int relativeFontSizes = offsetof(OPTIONS, relativeFontSizes);
    const int highlightRequired = offsetof(OPTIONS, highlightRequired);
    const int requireRequired = offsetof(OPTIONS, requireRequired);
    const int followLinks = offsetof(OPTIONS, followLinks);
    const int savePos = offsetof(OPTIONS, savePosOnClose);
    const int saveOptions = offsetof(OPTIONS, saveOptionsOnClose);
    const int underlineLinks = offsetof(OPTIONS, underlineLinks);
    const int dropMove = offsetof(OPTIONS, dropMove);
    const int dropCopy = offsetof(OPTIONS, dropCopy);
    const int dropShadow = offsetof(OPTIONS, dropShadow);
    const int clearOutput = offsetof(OPTIONS, clearOutput);
    const int openOutput = offsetof(OPTIONS, openOutput);
    QTest::newRow("Tags tagsLowercase") << 0 << "tagsLowercase"
                                        << "Tags in &lowercase" << tagsLowercase << 0 << 1;
    QTest::newRow("Tags relativeFontSizes") << 0 << "relativeFontSizes"
                                            << "&Relative font sizes" << relativeFontSizes << 0 << 1;
    QTest::newRow("Misc highlightRequired") << 1 << "highlightRequired"
                                            << "&Highlight required fields" << highlightRequired << 0 << 1;
    QTest::newRow("Misc requireRequired")
        << 1 << "requireRequired"
        << "&Require required fields in dialog boxes" << requireRequired << 0 << 1;
    // This row and the next write the same field, followLinks: 1 for the last file only and 2 for
    // all files, starting from 0.
    QTest::newRow("Misc followLastLink")
        << 1 << "followLastLink"
        << "Load only &LAST file into ring when following links" << followLinks << 0 << 1;
    QTest::newRow("Misc followAllLinks")
        << 1 << "followAllLinks"
        << "Load &ALL files into ring when following links" << followLinks << 0 << 2;
    QTest::newRow("Misc savePosOnClose") << 1 << "savePosOnClose"
                                         << "Save &window size/position on close" << savePos << 1 << 0;
    QTest::newRow("Misc saveOptionsOnClose") << 1 << "saveOptionsOnClose"
                                             << "&Save options on close" << saveOptions << 1 << 0;
    QTest::newRow("WebEx underlineLinks") << 2 << "underlineLinks"
                                          << "&Underline links" << underlineLinks << 1 << 0;
    // The position in this array is the number stored in the field, and names below uses the same
    // order. The two arrays must be changed together.
    const char *actions[] = {"No Action", "Insert into ring; IMG", "Insert text into editor",
                             "Create link to file"};
    // One default for each kind of drop, in the order of fields and kinds: 1 for a move, 2 for a
    // copy and 3 for a shadow.
    const int defaults[] = {1, 2, 3};
    const int fields[] = {dropMove, dropCopy, dropShadow};
    const char *kinds[] = {"move", "copy", "shadow"};
    const char *names[] = {"NoAction", "IntoRing", "InsertText", "CreateLink"};
    for (int kind = 0; kind < 3; ++kind) {
        for (int action = 0; action < 4; ++action) {
            // The button of the default action is checked already, so a click on it would show
            // nothing. Leaving it out makes three rows for each kind, nine in all.
            if (action == defaults[kind])
                continue;
            const QString name = QLatin1String(kinds[kind]) + QLatin1String(names[action]);
            // With kind 0 and action 2 this gives the row for moveInsertText on page 3, which
            // takes dropMove from 1 to 2.
            QTest::newRow(qPrintable(QStringLiteral("Drag & Drop ") + name))
                << 3 << name << actions[action] << fields[kind] << defaults[kind] << action;
        }
    }
    QTest::newRow("Ext. Procs clearOutput")
        << 4 << "clearOutput"
        << "&Clear output window between processes" << clearOutput << 1 << 0;
    QTest::newRow("Ext. Procs openOutput")
        << 4 << "openOutput"
        << "&Open output window when starting external process" << openOutput << 0 << 1;
}

// A click changes the block at once: no OK is needed.
void TestOptionsNotebook::buttonsSetTheirFields()
{
    QFETCH(int, index);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, before);
    QFETCH(int, after);
    OPTIONS options = defaultOptions();
    // Reads the field afresh at each call, as the block is captured by reference. Copying the
    // bytes avoids reading an int through a pointer of another type.
    const auto field = [&] {
        qint32 value;
        std::memcpy(&value, reinterpret_cast<const char *>(&options) + offset, sizeof value);
        return int(value);
    };
    OptionsNotebook notebook(options, {});
    // The leading :: is needed because the fetched variable is also called control and hides the
    // helper function of that name.
    auto *button = ::control<QAbstractButton>(page(notebook, index), control);
    QCOMPARE(button->text(), text);
    QCOMPARE(field(), before);
    button->click();
    QCOMPARE(field(), after);
    // A second click: a check box goes back, a radio button stays checked.
    button->click();
    QCOMPARE(field(), qobject_cast<QCheckBox *>(button) ? before : after);
}

void TestOptionsNotebook::controlsShowTheCurrentValues()
{
    OPTIONS options = defaultOptions();
    options.tagsLowercase = 1;
    options.followLinks = 2;
    options.highlightRequired = 1;
    options.dropCopy = 0;
    options.viewerFontName = 2;
    setOptionText(options.htmlExt, sizeof options.htmlExt, QStringLiteral("html"));
    // The copy is taken before the notebook exists, so that a page which writes to the block while
    // it is being filled shows up in the last comparison.
    const OPTIONS before = options;
    OptionsNotebook notebook(options, {});
    QVERIFY(control<QAbstractButton>(page(notebook, 0), "tagsLowercase")->isChecked());
    // relativeFontSizes was left at its default of 0, and this is the button for that value: a
    // field at 0 still has to show one of its two choices.
    QVERIFY(control<QAbstractButton>(page(notebook, 0), "absoluteFontSizes")->isChecked());
    QVERIFY(control<QAbstractButton>(page(notebook, 1), "followAllLinks")->isChecked());
    QVERIFY(control<QAbstractButton>(page(notebook, 1), "highlightRequired")->isChecked());
    QVERIFY(!control<QAbstractButton>(page(notebook, 1), "requireRequired")->isChecked());
    // dropMove and dropShadow keep their defaults of 1 and 3, and only dropCopy was set to 0. The
    // three groups must each show their own field.
    QVERIFY(control<QAbstractButton>(page(notebook, 3), "moveIntoRing")->isChecked());
    QVERIFY(control<QAbstractButton>(page(notebook, 3), "copyNoAction")->isChecked());
    QVERIFY(control<QAbstractButton>(page(notebook, 3), "shadowCreateLink")->isChecked());
    // Index 2 is the third name, Courier. The size was not touched, and its default index of 1
    // shows as Normal.
    QCOMPARE(control<TextSpinBox>(page(notebook, 2), "fontName")->text(), QStringLiteral("Courier"));
    QCOMPARE(control<TextSpinBox>(page(notebook, 2), "fontSize")->text(), QStringLiteral("Normal"));
    QCOMPARE(control<QLineEdit>(page(notebook, 5), "htmlExtension")->text(), QStringLiteral("html"));
    // Filling the pages stores nothing.
    QCOMPARE(optionsToBytes(options), optionsToBytes(before));
}

void TestOptionsNotebook::spinButtonsAndTheSample_data()
{
    QTest::addColumn<QString>("control");
    // Presses of the Up key, or of the Down key when negative, counted from the defaults: name 0
    // and size 1.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("viewerFontName");
    QTest::addColumn<int>("viewerFontSize");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("styleHint");
    // Two steps up from size 1 reach index 3, which is 18 points. The four indexes stand for 8,
    // 10, 14 and 18 points.
    QTest::newRow("Extra Large") << "fontSize" << 2 << "Extra Large" << 0 << 3 << 18 << int(QFont::SansSerif);
    QTest::newRow("Small") << "fontSize" << -1 << "Small" << 0 << 0 << 8 << int(QFont::SansSerif);
    QTest::newRow("Large") << "fontSize" << 1 << "Large" << 0 << 2 << 14 << int(QFont::SansSerif);
    QTest::newRow("Times Roman") << "fontName" << 1 << "Times Roman" << 1 << 1 << 10 << int(QFont::Serif);
    QTest::newRow("Courier") << "fontName" << 2 << "Courier" << 2 << 1 << 10 << int(QFont::Monospace);
    // Five steps from the first of three names stop at the last one, index 2, and do not start
    // over.
    QTest::newRow("past the last name")
        << "fontName" << 5 << "Courier" << 2 << 1 << 10 << int(QFont::Monospace);
}

// Stepping a spin button stores its index and shows the sample in that face
// and size at once.
void TestOptionsNotebook::spinButtonsAndTheSample()
{
    QFETCH(QString, control);
    QFETCH(int, steps);
    QFETCH(QString, text);
    QFETCH(int, viewerFontName);
    QFETCH(int, viewerFontSize);
    QFETCH(int, points);
    QFETCH(int, styleHint);
    OPTIONS options = defaultOptions();
    OptionsNotebook notebook(options, {});
    QWidget *webEx = page(notebook, 2);
    auto *spin = ::control<TextSpinBox>(webEx, control);
    // Goes through the key handling one step at a time, as a user would, instead of setting the
    // value, so that the stored index and the sample are updated by each step.
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(spin->text(), text);
    QCOMPARE(options.viewerFontName, viewerFontName);
    QCOMPARE(options.viewerFontSize, viewerFontSize);
    auto *sample = ::control<QLabel>(webEx, "sampleText");
    QCOMPARE(sample->text(), QStringLiteral("Sample Text"));
    QCOMPARE(sample->font().pointSize(), points);
    // The style hint is what the sample asked for. It is the same on every system, whichever fonts
    // are installed there.
    QCOMPARE(int(sample->font().styleHint()), styleHint);
}

void TestOptionsNotebook::sampleFontStrings_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("name");
    QTest::addColumn<QString>("fontString");
    // The string is the point size, a dot and the face. Index 1 for the size and 0 for the name
    // give "10.Helv".
    QTest::newRow("defaults") << 1 << 0 << "10.Helv";
    QTest::newRow("Small Helvetica") << 0 << 0 << "8.Helv";
    QTest::newRow("Large Times Roman") << 2 << 1 << "14.Tms Rmn";
    QTest::newRow("Extra Large Courier") << 3 << 2 << "18.Courier";
    // An index outside the four sizes falls back to 10 points, the normal size, while the name is
    // still honoured.
    QTest::newRow("a size no choice has") << 9 << 1 << "10.Tms Rmn";
}

void TestOptionsNotebook::sampleFontStrings()
{
    QFETCH(int, size);
    QFETCH(int, name);
    QFETCH(QString, fontString);
    QCOMPARE(viewerSampleFontString(size, name), fontString);
}

void TestOptionsNotebook::extensionFields_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    // The longest text the field takes. For the HTML filespec it is 63, where changesSurviveEsc
    // reads a field of 64 bytes, which leaves one for the closing zero.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before");
    QTest::newRow("htmlExtension") << "htmlExtension"
                                   << "Default &HTML Extension" << int(offsetof(OPTIONS, htmlExt))
                                   << int(sizeof(OPTIONS::htmlExt)) << 15 << "HTM";
    QTest::newRow("asciiExtension") << "asciiExtension"
                                    << "Default &ASCII Extension" << int(offsetof(OPTIONS, asciiExt))
                                    << int(sizeof(OPTIONS::asciiExt)) << 15 << "TXT";
    QTest::newRow("htmlFilespec") << "htmlFilespec"
                                  << "HTML Dialog &Filespec" << int(offsetof(OPTIONS, htmlFilespec))
                                  << int(sizeof(OPTIONS::htmlFilespec)) << 63 << "*.HTM?";
    QTest::newRow("asciiFilespec") << "asciiFilespec"
                                   << "ASCII &Dialog Filespec" << int(offsetof(OPTIONS, asciiFilespec))
                                   << int(sizeof(OPTIONS::asciiFilespec)) << 63 << "*.TXT";
    QTest::newRow("procFilespec") << "procFilespec"
                                  << "\"Find\" Ext&Proc Filespec" << int(offsetof(OPTIONS, procFilespec))
                                  << int(sizeof(OPTIONS::procFilespec)) << 63 << "*.EXE;*.CMD;*.HM";
    QTest::newRow("graphicFilespec") << "graphicFilespec"
                                     << "\"Find\" &Graphic Filespec"
                                     << int(offsetof(OPTIONS, graphicFilespec))
                                     << int(sizeof(OPTIONS::graphicFilespec)) << 63 << "*.GIF;*.JPG";
}

// Every change of a field is copied whole at once; emptying it empties the option.
void TestOptionsNotebook::extensionFields()
{
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(QString, before);
    OPTIONS options = defaultOptions();
    OptionsNotebook notebook(options, {});
    QWidget *extensions = page(notebook, 5);
    auto *field = ::control<QLineEdit>(extensions, control);
    QCOMPARE(::control<QLabel>(extensions, control + QStringLiteral("Label"))->text(), label);
    QCOMPARE(field->text(), before);
    QCOMPARE(field->maxLength(), limit);
    field->setFocus();
    // Puts the cursor behind the text without selecting it. With the text selected, the next key
    // would replace it and not add to it.
    field->end(false);
    QTest::keyClick(field, Qt::Key_X);
    QCOMPARE(textField(options, offset, size), before + QStringLiteral("x"));
    field->selectAll();
    // Emptying is a change like any other: the option becomes empty and does not fall back to its
    // default.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(textField(options, offset, size), QString());
    // Five characters too many are typed. Both the field and the option must stop at the limit,
    // with the first ones kept and the surplus dropped.
    QTest::keyClicks(field, QString(limit + 5, QLatin1Char('a')));
    QCOMPARE(field->text(), QString(limit, QLatin1Char('a')));
    QCOMPARE(textField(options, offset, size), QString(limit, QLatin1Char('a')));
}

// A character of two UTF-8 bytes counts twice against the field's room.
void TestOptionsNotebook::textLongerThanTheFieldCannotBeTyped()
{
    OPTIONS options = defaultOptions();
    OptionsNotebook notebook(options, {});
    auto *field = control<QLineEdit>(page(notebook, 5), "htmlExtension");
    field->clear();
    for (int i = 0; i < 10; ++i) {
        // The event is made by hand because it has to carry the accented letter as its text. It is
        // delivered before sendEvent returns, so a local event is enough.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
        QCoreApplication::sendEvent(field, &press);
    }
    // Seven letters take 14 of the 15 bytes. An eighth would need 16, so it and the two after it
    // are refused, although the field's limit of 15 characters is far off.
    QCOMPARE(field->text(), QString(7, QChar(0xE9)));
    QCOMPARE(optionText(options.htmlExt, sizeof options.htmlExt), QString(7, QChar(0xE9)));
}

void TestOptionsNotebook::stubProcsPage()
{
    OPTIONS options = defaultOptions();
    OptionsNotebook notebook(options, {});
    QWidget *procs = page(notebook, 4);
    // Without a hook the page has an empty list and its three buttons are greyed. The check boxes
    // of its output group work all the same, as the Ext. Procs rows of buttonsSetTheirFields show.
    QCOMPARE(control<QListWidget>(procs, "processList")->count(), 0);
    for (const char *name : {"editButton", "newButton", "deleteButton"})
        QVERIFY(!control<QPushButton>(procs, name)->isEnabled());
    QCOMPARE(control<QGroupBox>(procs, "outputWindowGroup")->title(), QStringLiteral("Output &Window"));
    QCOMPARE(control<QGroupBox>(procs, "processesGroup")->title(), QStringLiteral("&Processes"));
}

void TestOptionsNotebook::procsPageFromTheHook()
{
    OPTIONS options = defaultOptions();
    NotebookHooks hooks;
    QWidget *made = nullptr;
    // The hook gets the parent for the new page and returns the page. Giving the widget that
    // parent leaves its deletion to Qt; the test only keeps the pointer to compare it.
    hooks.procsPage = [&made](QWidget *parent) {
        made = new QWidget(parent);
        return made;
    };
    OptionsNotebook notebook(options, hooks);
    // The hook has run by the time the constructor returns, so the page is there from the start.
    QVERIFY(made);
    // The page takes the place of the stub at index 4. It is not added behind the others: the tab
    // keeps its name and there are still six.
    QCOMPARE(notebook.notebook()->widget(4), made);
    QCOMPARE(notebook.notebook()->tabText(4), QStringLiteral("Ext. Procs"));
    QCOMPARE(notebook.notebook()->count(), 6);
}

void TestOptionsNotebook::closeHookRunsOnOkAndEsc_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void TestOptionsNotebook::closeHookRunsOnOkAndEsc()
{
    QFETCH(bool, escape);
    EditorFixture f;
    NotebookHooks hooks;
    int written = 0;
    // Counts the calls, so that a hook which runs twice is caught as well as one which does not
    // run.
    hooks.onClose = [&written] { ++written; };
    int result = -1;
    int writtenWhileOpen = -1;
    // The callback stands in for the user and has to be set before the dialog is run. Its return
    // value is passed back as the result of the dialog.
    f.prompts.answerDialog([&](QDialog *dialog) {
        QEventLoop loop;
        connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        // Opening does not block, unlike exec, so the count can be read while the dialog is up and
        // the button can be pressed from here.
        dialog->open();
        writtenWhileOpen = written;
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            control<QPushButton>(dialog, "okButton")->click();
        // The click or key may have closed the dialog already. Its finished signal would then be
        // over, and a loop started now would wait for it without end.
        if (dialog->isVisible())
            loop.exec();
        result = dialog->result();
        return result;
    });
    runOptionsNotebook(f.app(), hooks);
    // Nothing is written while the dialog is open; the one call comes after it has closed, with
    // Esc just as with OK.
    QCOMPARE(writtenWhileOpen, 0);
    QCOMPARE(written, 1);
    QCOMPARE(result, escape ? int(QDialog::Rejected) : int(QDialog::Accepted));
}

void TestOptionsNotebook::menuItemOpensTheNotebook()
{
    EditorFixture f;
    QVERIFY(f.app().hwndMenu->isEnabled(CmdOptionsOther));
    QString title;
    // The callback leaves the controls alone and only notes the title. Should no dialog appear,
    // the title stays empty and the comparison fails.
    f.prompts.answerDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        return int(QDialog::Accepted);
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    QCOMPARE(title, QStringLiteral("Other Options"));
}

void TestOptionsNotebook::tabGoesThroughThePageBeforeOk_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QStringLiteral("page %1").arg(i + 1))) << i;
}

// From the tabs, Tab goes into the page shown, and from there on to OK at the
// foot of the notebook; Shift+Tab from OK goes back into the page.
void TestOptionsNotebook::tabGoesThroughThePageBeforeOk()
{
    QFETCH(int, index);
    EditorFixture f;
    QString afterTabs;
    QString beforeOk;
    f.prompts.answerDialog([&](QDialog *dialog) {
        auto *notebook = static_cast<OptionsNotebook *>(dialog);
        QWidget *shown = page(*notebook, index);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            return int(QDialog::Rejected);
        const auto where = [shown] {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return QStringLiteral("nowhere");
            return shown->isAncestorOf(focus) ? QStringLiteral("page") : focus->objectName();
        };
        notebook->notebook()->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        afterTabs = where();
        control<QPushButton>(dialog, "okButton")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        beforeOk = where();
        return int(QDialog::Accepted);
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    QCOMPARE(afterTabs, QStringLiteral("page"));
    QCOMPARE(beforeOk, QStringLiteral("page"));
}

// "Tags in lowercase" and the next heading has lower-case tags, with no save.
void TestOptionsNotebook::tagCaseTakesEffectAtOnce()
{
    EditorFixture f;
    f.prompts.answerDialog([](QDialog *dialog) {
        // The cast is not checked at run time. It holds because the command triggered below opens
        // an OptionsNotebook; a callback like this must not be used with a command that opens
        // another dialog.
        auto *notebook = static_cast<OptionsNotebook *>(dialog);
        control<QAbstractButton>(page(*notebook, 0), "tagsLowercase")->click();
        control<QPushButton>(dialog, "okButton")->click();
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    f.edit()->setText("Title");
    // Selects all five letters of "Title", so the heading command wraps them and does not put an
    // empty pair at the cursor.
    f.edit()->setSelection(0, 5);
    QVERIFY(f.trigger(CmdPageHeading1));
    QCOMPARE(f.edit()->text(), QByteArray("<h1>Title</h1>"));
}

void TestOptionsNotebook::changesSurviveEsc()
{
    EditorFixture f;
    f.prompts.answerDialog([](QDialog *dialog) {
        auto *notebook = static_cast<OptionsNotebook *>(dialog);
        control<QAbstractButton>(page(*notebook, 3), "shadowNoAction")->click();
        auto *field = control<QLineEdit>(page(*notebook, 5), "htmlFilespec");
        // Setting the text from code does not send textEdited, so this also shows that the page
        // stores changes that were not typed.
        field->setText(QStringLiteral("*.html"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    // Esc does not bring back the old values. The change went into the block when the button was
    // clicked, and dropShadow is 0 instead of its default 3.
    QCOMPARE(f.app().options.dropShadow, 0);
    QCOMPARE(optionText(f.app().options.htmlFilespec, 64), QStringLiteral("*.html"));

    // Opening it again shows the values now in force.
    bool shown = false;
    f.prompts.answerDialog([&shown](QDialog *dialog) {
        auto *notebook = static_cast<OptionsNotebook *>(dialog);
        // Both values are read from a newly opened dialog, and shown starts as false, so the test
        // also fails when the second callback is not run.
        shown = control<QAbstractButton>(page(*notebook, 3), "shadowNoAction")->isChecked() &&
                control<QLineEdit>(page(*notebook, 5), "htmlFilespec")->text() == QLatin1String("*.html");
        return int(QDialog::Rejected);
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    QVERIFY(shown);
}

// The default extension and the filespec typed on the Extensions page are
// what the next Save asks with, with no save of the options between.
void TestOptionsNotebook::extensionsTakeEffectAtOnce()
{
    EditorFixture f;
    f.prompts.answerDialog([](QDialog *dialog) {
        auto *notebook = static_cast<OptionsNotebook *>(dialog);
        QWidget *extensions = page(*notebook, 5);
        control<QLineEdit>(extensions, "htmlExtension")->setText(QStringLiteral("html"));
        // Two patterns in one field, parted by a semicolon. The file dialog must receive them as a
        // list of two.
        control<QLineEdit>(extensions, "htmlFilespec")->setText(QStringLiteral("*.html;*.htm"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    f.edit()->insert(QStringLiteral("<P>x</P>"));
    // The name is chosen without an extension, so that the one typed on the page has to be added
    // by the save.
    const QString chosen = f.filePath(QStringLiteral("index"));
    // The answer is laid ready before the command is given, because the file dialog is asked for
    // while trigger runs.
    f.prompts.answerFile(chosen);
    QVERIFY(f.trigger(CmdFileSave));
    // The brackets around the list keep its comma from being read as the start of another argument
    // of the macro.
    QCOMPARE(f.prompts.lastFilePatterns, (QStringList{"*.html", "*.htm"}));
    // Reading index.html back proves two things at once: the new extension was appended, and the
    // text was written under that name.
    QCOMPARE(EditorFixture::readFile(chosen + QStringLiteral(".html")), QByteArray("<P>x</P>"));
}

// Starts a full QApplication, which the widgets need. As the class with Q_OBJECT is defined in
// this .cpp, its moc file has to be included after it.
QTEST_MAIN(TestOptionsNotebook)
#include "tst_optionsnotebook.moc"
