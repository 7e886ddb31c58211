// Settings the page engine reads once, when the application object is made.
#pragma once

// Call before the QApplication exists. Turns Chromium's sandbox off when running as root,
// where it cannot start, shares OpenGL contexts as the engine wants, and registers the scheme
// the live preview serves its pages by.
void prepareViewerEnvironment();
