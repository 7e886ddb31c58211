/*
 * Defaults both members here, where Profile is complete, as its unique_ptr requires.
 */
#include "core/appdata.h"

#include "core/profile.h"

APPDATA::APPDATA() = default;
APPDATA::~APPDATA() = default;
