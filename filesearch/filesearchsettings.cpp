/*
 * Builds the process-wide settings on first use; callers share one object.
 */
#include "filesearch/filesearchsettings.h"

FileSearchSettings &FileSearchSettings::shared()
{
    static FileSearchSettings settings;
    return settings;
}
