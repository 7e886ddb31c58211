/*
 * Defines the virtual destructor, so deleting through a PrinterSource pointer also destroys the
 * derived part.
 */
#include "print/printersource.h"

PrinterSource::~PrinterSource() = default;
