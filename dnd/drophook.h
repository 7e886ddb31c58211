// Makes a document's edit control take files dragged onto it: one file at a
// time, of the listed kinds, each drop running the action its kind is set to.
#pragma once

class EditControl;
class Ring;

void installDropHook(Ring &ring, EditControl *edit);
