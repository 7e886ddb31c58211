// Hands out the printer that a print goes to, so that tests can put a file in its place.
#pragma once

#include <memory>

class QPrinter;

class PrinterSource {
public:
    virtual ~PrinterSource();

    // A new printer ready to print on; null when there is none to print on.
    [[nodiscard]] virtual std::unique_ptr<QPrinter> printer() const = 0;
};
