// What a page of the options notebook is: its tab, its form, and which option
// each of its controls sets. Plain data, so that tests read the same tables.
#pragma once

#include "core/optionsblock.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// A button and the option it sets: a check box stores 1 when checked and 0
// when not; a radio button stores its value once it is checked.
struct OptionButton {
    const char *control;
    qint32 OPTIONS::*field;
    int value; // a radio button's; kCheckBox for a check box
};
constexpr int kCheckBox = -1;

// A spin button over texts: the option is the index of the text shown.
struct OptionChoice {
    const char *control;
    qint32 OPTIONS::*field;
    QStringList texts;
};

// An entry field whose whole text is copied into a text field of the block
// on every change.
struct OptionText {
    const char *control;
    char *(*field)(OPTIONS &options);
    int fieldSize;
    int limit; // the characters that can be typed
};

struct OptionsPageLayout {
    QString tabText;
    QString statusText;
    void (*setupForm)(QWidget *page);
    std::vector<OptionButton> buttons;
    std::vector<OptionChoice> choices;
    std::vector<OptionText> texts;
    // Shows what the options say beyond the controls (the WebEx sample): run
    // once the controls are filled and after every change.
    void (*refresh)(QWidget *page, const OPTIONS &options) = nullptr;
};

// The notebook's six pages in their order. Page 5 here is the stand-in shown
// when the window gives no process page: its two output check boxes and an
// empty list.
const std::vector<OptionsPageLayout> &optionsPageLayouts();
constexpr int kProcsPage = 4;

// What a change of a control stores.
void storeButton(OPTIONS &options, const OptionButton &button, bool checked);
void storeText(OPTIONS &options, const OptionText &text, const QString &value);

// The font of the WebEx page's sample, "%i.%s": the point size by the viewer
// size choice (8, 10, 14, 18), the face by the name choice ("Helv",
// "Tms Rmn", "Courier").
QString viewerSampleFontString(int viewerFontSize, int viewerFontName);
