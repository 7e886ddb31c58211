// Whether this test runs as root. Some cases need root (a device node, a
// mounted tmpfs); others need a user whom file permissions stop, since root
// reads and writes past them. A test that asks includes this header, and so
// carries the ctest label "privileges": .ci/run runs those a second time as
// an unprivileged user, so that each case runs in one of the two.
#pragma once

#include <unistd.h>

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}
