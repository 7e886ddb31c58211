// The reader's display settings put on a page of the engine: its fonts, whether it loads
// images, and whether links are underlined. Test mode's viewer and the live preview share them.
#pragma once

#include "testmode/displaysettings.h"

class QWebEnginePage;

// Takes effect for the documents the page loads afterwards.
void applyDisplaySettings(QWebEnginePage *page, const DisplaySettings &settings);
