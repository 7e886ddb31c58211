// A printer that writes a PDF file instead of paper.
#pragma once

#include "print/printersource.h"

#include <QString>

class PdfPrinterSource : public PrinterSource {
public:
    explicit PdfPrinterSource(const QString &filePath, int resolution = 150);

    [[nodiscard]] std::unique_ptr<QPrinter> printer() const override;

private:
    QString m_filePath;
    int m_resolution;
};
