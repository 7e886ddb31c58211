// The page viewer that test mode and the live preview show pages in, as the program's entry
// hands it over. Left empty, as in the tests of the window, neither finds a viewer and no page
// engine starts.
#pragma once

#include <QString>

#include <functional>

class PreviewView;
class QWidget;
class Viewer;

struct ViewerLibrary {
    // A new viewer, a child of parent; null when none can be made.
    std::function<Viewer *(QWidget *parent)> createViewer;
    QString name;            // as the product information names it
    quint16 versionWord = 0; // major in the high byte, minor in the low byte
    // Readies the window that will hold viewers, before it is first shown.
    std::function<void(QWidget *window)> prepareWindow;
    // The live preview's page beside the text, a child of parent; null when none can be made.
    std::function<PreviewView *(QWidget *parent)> createPreview;
};
