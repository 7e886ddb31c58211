// The main window's instance record: the settings and services every layer
// shares. State that one subsystem changes lives with it instead: the
// documents in the Ring (ring/), test mode's copy and viewer in TestMode
// (testmode/), the page viewers' factories in the ViewerLibrary (testmode/), the character tables in
// SpecialChars (markup/), the process table and output window in ProcessLauncher (procs/); the main window
// owns those and hands each to the layers above it.
#pragma once

#include "common/accel.h"
#include "core/optionsblock.h"
#include "core/previewlayout.h"
#include "core/windowpos.h"

#include <QString>

#include <memory>
#include <vector>

class Menu;
class Profile;
class Prompts;
class QWidget;
class Shell;

struct APPDATA {
    Shell *shell = nullptr;    // the main window's services to the layers below it
    QWidget *client = nullptr; // the main window, as the owner of dialogs
    Menu *hwndMenu = nullptr;
    Prompts *prompts = nullptr;
    std::unique_ptr<Profile> hini;
    std::vector<ACCEL> haccel; // the hotkey table in force

    QString startDir; // the directory the editor started in, with a trailing "/"
    QString dropFileName;

    int fontIndex = 2;
    int loadGraphics = 1;
    QString linkStatusText;

    // The page engine test mode and the live preview show pages with, as the product
    // information names it; empty when none was handed over.
    QString viewerName;
    quint16 viewerVersionWord = 0; // major in the high byte, minor in the low byte

    int testMode = 0;
    // The live preview beside the text (LIVEPREVIEW), and how the two share the area.
    int livePreview = 0;
    PreviewLayout previewLayout;
    OPTIONS options = defaultOptions();
    QString fontString;
    int statusTicks = 0;
    SWP swpRingList{};
    SWP swpOutput{};

    APPDATA();
    ~APPDATA();
    APPDATA(const APPDATA &) = delete;
    APPDATA &operator=(const APPDATA &) = delete;
};
