// The system's default printer; none installed or none chosen as the default means no printer.
#pragma once

#include "print/printersource.h"

class SystemPrinterSource : public PrinterSource {
public:
    [[nodiscard]] std::unique_ptr<QPrinter> printer() const override;
};
