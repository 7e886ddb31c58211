#include "print/systemprintersource.h"

#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<QPrinter> SystemPrinterSource::printer() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    // The page is rasterised before it reaches the printer: use the device's own resolution.
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}
