// The beep of an unknown command: the platform's DosBeep (100 Hz, 100 ms)
// becomes the terminal bell on standard error, and only when standard error
// is a terminal; otherwise nothing is sounded or written.
#pragma once

void terminalBeep();
