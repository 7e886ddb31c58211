#include "app/appdata.h"

#include "app/profile.h"

APPDATA::APPDATA() = default;
APPDATA::~APPDATA() = default;
