/*
 * The members' unique_ptr deleters need Profile and CHARTABLES complete here.
 */
#include "app/appdata.h"

#include "app/profile.h"
#include "markup/chartables.h"

APPDATA::APPDATA() = default;
APPDATA::~APPDATA() = default;
