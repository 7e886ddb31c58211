// How the commands of this layer find the document they act on: the ring,
// above this layer, knows which document is current.
#pragma once

#include <functional>

class EditControl;

// The current document's edit control; null only after the last document closed.
using CurrentEdit = std::function<EditControl *()>;
