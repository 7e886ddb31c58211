// Giving an edit control the editor font that APPDATA names.
#pragma once

class EditControl;
struct APPDATA;

void applyEditorFont(const APPDATA &app, EditControl *edit);
