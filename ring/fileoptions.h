// How the file operations treat a file that is there already, their failures
// and the document they open, so that a call says which it means.
#pragma once

// An existing file: replaced at once, or only after the user says Yes.
enum class Overwrite { Silently, AfterAsking };
// A failure: only the result code, or a message box as well.
enum class Errors { Quiet, Shown };
// A newly opened document: behind the current one, or made current.
enum class NewDocument { Behind, Current };
