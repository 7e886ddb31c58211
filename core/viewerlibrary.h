// The page viewer that test mode shows pages in, as the program's entry hands it over. Left
// empty, as in the tests of the window, test mode finds no viewer and no page engine starts.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class Viewer;

struct ViewerLibrary {
    // A new viewer, a child of parent; null when none can be made.
    std::function<Viewer *(QWidget *parent)> createViewer;
    QString name;            // as the product information names it
    quint16 versionWord = 0; // major in the high byte, minor in the low byte
    // Readies the window that will hold viewers, before it is first shown.
    std::function<void(QWidget *window)> prepareWindow;
};
