// The main window's instance record: everything that outlives one command.
#pragma once

#include "common/accel.h"
#include "core/optionsblock.h"
#include "core/previewlayout.h"
#include "core/recordptr.h"
#include "core/viewerlibrary.h"
#include "core/windowpos.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FileWatch;
class Journals;
class Menu;
class OutputWindow;
class ProcessTable;
class Profile;
class Prompts;
class QLabel;
class QWidget;
class Shell;
class SpecialCharsDialog;
class Viewer;
struct CHARTABLES;
struct RINGFILE;

struct APPDATA {
    Shell *shell = nullptr;    // the main window's services to the layers below it
    QWidget *client = nullptr; // the main window, as the owner of dialogs
    Menu *hwndMenu = nullptr;
    QLabel *hwndStatus = nullptr;
    QLabel *hwndPosition = nullptr;
    Viewer *hwndViewer = nullptr;
    SpecialCharsDialog *hwndSpecialChars = nullptr;
    OutputWindow *hwndOutput = nullptr;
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
    // The recovery journals of the documents' unsaved edits; null while they
    // are off. Before the documents, which go first.
    RecordPtr<Journals> journals;
    // Watches the documents' files for changes made by other programs.
    RecordPtr<FileWatch> fileWatch;
    // The documents, in ring order; the ring's routines keep the links and
    // anchors below in step with it.
    std::vector<RecordPtr<RINGFILE>> documents;
    RINGFILE *current = nullptr;
    RINGFILE *ringFirst = nullptr;
    RINGFILE *ringLast = nullptr;
    RecordPtr<CHARTABLES> chars; // null when CHARS.INI could not be read

    // Runs before another document becomes current, and before Exit closes the
    // documents: test mode leaves itself here. Empty: nothing to do.
    std::function<void()> beforeDocumentSwitch;
    ViewerLibrary viewerLibrary;

    int testMode = 0;
    // The live preview beside the text (LIVEPREVIEW), and how the two share the area.
    int livePreview = 0;
    PreviewLayout previewLayout;
    int untitledSerial = 0;
    OPTIONS options = defaultOptions();
    QString fontString;
    int statusTicks = 0;
    SWP swpRingList{};
    SWP swpOutput{};

    // The external processes, in table order; null until PROCS.INI is read.
    RecordPtr<ProcessTable> procs;

    APPDATA();
    ~APPDATA();
    APPDATA(const APPDATA &) = delete;
    APPDATA &operator=(const APPDATA &) = delete;
};
