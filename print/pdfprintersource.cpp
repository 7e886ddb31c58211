/*
 * Builds a new PDF-writing printer on each call from the stored path and resolution; the caller
 * owns it.
 */
#include "print/pdfprintersource.h"

#include <QPrinter>

PdfPrinterSource::PdfPrinterSource(const QString &filePath, int resolution)
    : m_filePath(filePath), m_resolution(resolution)
{
}

std::unique_ptr<QPrinter> PdfPrinterSource::printer() const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    // Set explicitly, so the output does not depend on the file name ending in ".pdf".
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(m_filePath);
    printer->setResolution(m_resolution);
    return printer;
}
