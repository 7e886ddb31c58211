/*
 * Puts one bell byte on standard error, unbuffered, ignoring a failed write.
 */
#include "accelgen/beep.h"

#include <unistd.h>

void terminalBeep()
{
    if (isatty(STDERR_FILENO) == 1) {
        const char bell = '\a';
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, &bell, 1);
    }
}
