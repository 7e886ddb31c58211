/*
 * Keeps a doubly linked chain intact as nodes are created behind another one or destroyed.
 */
#include "dialogs/subdir.h"

subdir::subdir(const QString &name, subdir *prev) : prev(prev), name(name)
{
    if (prev) {
        next = prev->next;
        prev->next = this;
    }
    if (next)
        next->prev = this;
}

subdir::~subdir()
{
    if (prev)
        prev->next = next;
    if (next)
        next->prev = prev;
}
