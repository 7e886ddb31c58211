/*
 * Holds the tables that drive the notebook's pages, and the functions that turn a changed control
 * into a stored option. The tables are built once, on first use, and then shared read-only by the
 * pages and the notebook. Each entry pairs a control's object name with a field of the options
 * block, so a renamed control in a form must be renamed here too.
 */
#include "options/optionspagelayout.h"

#include "core/fontstring.h"

#include "ui_dragdroppage.h"
#include "ui_extensionspage.h"
#include "ui_miscpage.h"
#include "ui_procsplaceholderpage.h"
#include "ui_tagspage.h"
#include "ui_webexpage.h"

#include <QLabel>
#include <QPalette>

namespace {

// The form object holds only pointers to the widgets. The widgets belong to page and stay when the
// form object goes, which is why they are looked up by name later.
template <typename Form> void setupForm(QWidget *page)
{
    Form form;
    form.setupUi(page);
}

// Runs after every change on the page, so the sample follows both spin buttons at once. Size 2 and
// name 1, for example, ask for the font "14.Tms Rmn".
void showSample(QWidget *page, const OPTIONS &options)
{
    auto *sample = page->findChild<QLabel *>(QStringLiteral("sampleText"));
    if (!sample)
        return;
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    sample->setPalette(palette);
    sample->setFont(
        fontFromFontString(viewerSampleFontString(options.viewerFontSize, options.viewerFontName)));
}

// The position in the vector is the tab's position, and kProcsPage must stay the index of the
// process page, because the notebook compares against it.
std::vector<OptionsPageLayout> makeLayouts()
{
    using O = OPTIONS;
    std::vector<OptionsPageLayout> layouts(6);

    layouts[0].tabText = QStringLiteral("Tags");
    layouts[0].setupForm = setupForm<Ui::TagsPage>;
    // Radio buttons that share a field form one choice: tagsLowercase at 0 checks the first
    // button, at 1 the second.
    layouts[0].buttons = {{"tagsUppercase", &O::tagsLowercase, 0},
                          {"tagsLowercase", &O::tagsLowercase, 1},
                          {"absoluteFontSizes", &O::relativeFontSizes, 0},
                          {"relativeFontSizes", &O::relativeFontSizes, 1}};

    layouts[1].tabText = QStringLiteral("Misc");
    layouts[1].setupForm = setupForm<Ui::MiscPage>;
    layouts[1].buttons = {{"highlightRequired", &O::highlightRequired, kCheckBox},
                          {"requireRequired", &O::requireRequired, kCheckBox},
                          {"followNoLinks", &O::followLinks, 0},
                          {"followLastLink", &O::followLinks, 1},
                          {"followAllLinks", &O::followLinks, 2},
                          {"savePosOnClose", &O::savePosOnClose, kCheckBox},
                          {"saveOptionsOnClose", &O::saveOptionsOnClose, kCheckBox}};

    layouts[2].tabText = QStringLiteral("WebEx");
    layouts[2].setupForm = setupForm<Ui::WebExPage>;
    layouts[2].buttons = {{"underlineLinks", &O::underlineLinks, kCheckBox}};
    // The order of the texts is what gets stored: "Courier" is saved as 2. Reordering them would
    // change the meaning of saved options, and viewerSampleFontString relies on the same order.
    layouts[2].choices = {
        {"fontName", &O::viewerFontName, {"Helvetica", "Times Roman", "Courier"}},
        {"fontSize", &O::viewerFontSize, {"Small", "Normal", "Large", "Extra Large"}},
    };
    layouts[2].refresh = showSample;

    // A literal "&": the tab text has no mnemonic.
    layouts[3].tabText = QStringLiteral("Drag && Drop");
    layouts[3].setupForm = setupForm<Ui::DragDropPage>;
    layouts[3].buttons = {{"moveNoAction", &O::dropMove, 0},       {"moveIntoRing", &O::dropMove, 1},
                          {"moveInsertText", &O::dropMove, 2},     {"moveCreateLink", &O::dropMove, 3},
                          {"copyNoAction", &O::dropCopy, 0},       {"copyIntoRing", &O::dropCopy, 1},
                          {"copyInsertText", &O::dropCopy, 2},     {"copyCreateLink", &O::dropCopy, 3},
                          {"shadowNoAction", &O::dropShadow, 0},   {"shadowIntoRing", &O::dropShadow, 1},
                          {"shadowInsertText", &O::dropShadow, 2}, {"shadowCreateLink", &O::dropShadow, 3}};

    layouts[kProcsPage].tabText = QStringLiteral("Ext. Procs");
    layouts[kProcsPage].setupForm = setupForm<Ui::ProcsPlaceholderPage>;
    layouts[kProcsPage].buttons = {{"clearOutput", &O::clearOutput, kCheckBox},
                                   {"openOutput", &O::openOutput, kCheckBox}};

    layouts[5].tabText = QStringLiteral("Extensions");
    layouts[5].setupForm = setupForm<Ui::ExtensionsPage>;
    // Functions return the fields because char arrays of different sizes have different types,
    // which one member pointer type could not cover. The size counts bytes with the terminating
    // null, while the last number counts characters: 15 letters of two UTF-8 bytes each take 30
    // bytes, so the page checks both limits.
    layouts[5].texts = {
        {"htmlExtension", [](O &o) -> char * { return o.htmlExt; }, int(sizeof(O::htmlExt)), 15},
        {"asciiExtension", [](O &o) -> char * { return o.asciiExt; }, int(sizeof(O::asciiExt)), 15},
        {"htmlFilespec", [](O &o) -> char * { return o.htmlFilespec; }, int(sizeof(O::htmlFilespec)), 63},
        {"asciiFilespec", [](O &o) -> char * { return o.asciiFilespec; }, int(sizeof(O::asciiFilespec)), 63},
        {"procFilespec", [](O &o) -> char * { return o.procFilespec; }, int(sizeof(O::procFilespec)), 63},
        {"graphicFilespec", [](O &o) -> char * { return o.graphicFilespec; }, int(sizeof(O::graphicFilespec)),
         63},
    };

    // Runs after all pages are set up and counts from 1: index 4 of six pages gives "Page 5 of 6".
    for (std::size_t page = 0; page < layouts.size(); ++page)
        layouts[page].statusText = QStringLiteral("Page %1 of %2").arg(page + 1).arg(layouts.size());
    return layouts;
}

} // namespace

const std::vector<OptionsPageLayout> &optionsPageLayouts()
{
    // Lives until the program ends, so pages and their signal handlers can keep references to its
    // entries.
    static const std::vector<OptionsPageLayout> layouts = makeLayouts();
    return layouts;
}

void storeButton(OPTIONS &options, const OptionButton &button, bool checked)
{
    // Changing a radio choice toggles two buttons, the old one off and the new one on. The one
    // going off stores nothing, so the order of the two signals does not matter: going from
    // followNoLinks to followAllLinks leaves 2 either way.
    if (button.value == kCheckBox)
        options.*button.field = checked ? 1 : 0;
    else if (checked)
        options.*button.field = button.value;
}

void storeText(OPTIONS &options, const OptionText &text, const QString &value)
{
    setOptionText(text.field(options), text.fieldSize, value);
}

QString viewerSampleFontString(int viewerFontSize, int viewerFontName)
{
    static const int points[] = {8, 10, 14, 18};
    static const char *const faces[] = {"Helv", "Tms Rmn", "Courier"};
    // Options may hold a number outside the tables. A size out of range falls back to index 1 and
    // a name to index 0, so size 7 with name -1 gives "10.Helv".
    const int size = viewerFontSize >= 0 && viewerFontSize < 4 ? viewerFontSize : 1;
    const int face = viewerFontName >= 0 && viewerFontName < 3 ? viewerFontName : 0;
    return QStringLiteral("%1.%2").arg(points[size]).arg(QLatin1String(faces[face]));
}
