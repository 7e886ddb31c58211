// The main window's instance record: everything that outlives one command.
#pragma once

#include "app/optionsblock.h"
#include "app/windowpos.h"
#include "common/accel.h"

#include <QString>

#include <memory>
#include <vector>

class EditControl;
class MainWindow;
class Menu;
class Profile;
class Prompts;
class QLabel;
class QWidget;
struct CHARTABLES;
struct RINGFILE;

struct APPDATA {
    MainWindow *client = nullptr; // the main window: frame, client and title bar in one
    Menu *hwndMenu = nullptr;
    QLabel *hwndStatus = nullptr;
    QLabel *hwndPosition = nullptr;
    QWidget *hwndViewer = nullptr;
    QWidget *hwndSpecialChars = nullptr;
    QWidget *hwndOutput = nullptr;
    Prompts *prompts = nullptr;
    std::unique_ptr<Profile> hini;
    std::vector<ACCEL> haccel; // the hotkey table in force

    QString viewTempPath;
    QString lastViewedFile;
    QString startDir; // the directory the editor started in, with a trailing "/"
    QString dropFileName;

    int fontIndex = 2;
    int loadGraphics = 1;
    int lastCursorPos = -1;
    int lastLineCount = 0;
    QString linkStatusText;

    int ringSerial = 0;
    RINGFILE *current = nullptr;
    RINGFILE *ringFirst = nullptr;
    RINGFILE *ringLast = nullptr;
    std::unique_ptr<CHARTABLES> chars; // null when CHARS.INI could not be read

    int testMode = 0;
    int untitledSerial = 0;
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
