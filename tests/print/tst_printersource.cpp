/*
 * Checks the two sources that hand out a QPrinter: one for the system's default printer, one that
 * prints to a PDF file at a given path. The caller owns each printer through a unique_ptr, and the
 * tests use it after the source is gone or beside a second one.
 */
#include "print/pdfprintersource.h"
#include "print/systemprintersource.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestPrinterSource : public QObject {
    Q_OBJECT

private slots:
    void systemSourceGivesTheDefaultPrinterOrNone();
    void pdfSourceWritesTheFileItNames_data();
    void pdfSourceWritesTheFileItNames();
    void pdfSourceGivesAFreshPrinterEachTime();
};

// Without a default printer there is nothing to print on; with one, it is the one.
void TestPrinterSource::systemSourceGivesTheDefaultPrinterOrNone()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    const std::unique_ptr<QPrinter> printer = SystemPrinterSource().printer();
    // Holds on machines with and without a default printer: null is expected exactly when Qt
    // reports none.
    QCOMPARE(printer == nullptr, info.isNull());
    if (printer) {
        QCOMPARE(printer->printerName(), info.printerName());
        QCOMPARE(printer->outputFormat(), QPrinter::NativeFormat);
    }
}

void TestPrinterSource::pdfSourceWritesTheFileItNames_data()
{
    QTest::addColumn<int>("resolution");

    QTest::newRow("screen resolution") << 96;
    QTest::newRow("print resolution") << 300;
}

void TestPrinterSource::pdfSourceWritesTheFileItNames()
{
    QFETCH(int, resolution);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.pdf"));

    // The source is a temporary that dies at the end of this statement, so the printer must not
    // depend on it later.
    const std::unique_ptr<QPrinter> printer = PdfPrinterSource(path, resolution).printer();
    QVERIFY(printer);
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer->outputFileName(), path);
    QCOMPARE(printer->resolution(), resolution);
    // Making the printer must not create the file, so what is read below comes from the painting.
    QVERIFY(!QFile::exists(path));

    // Declared after the printer and so destroyed before it, even when a failed check returns
    // early.
    QPainter painter;
    QVERIFY(painter.begin(printer.get()));
    painter.drawText(QPointF(10, 10), QStringLiteral("printed"));
    // Ending the painter finishes the document; the closing marker checked below is not there
    // before that.
    QVERIFY(painter.end());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Trimmed because a line end may follow the marker.
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
}

// A print owns its printer to the end: two prints never share one.
void TestPrinterSource::pdfSourceGivesAFreshPrinterEachTime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const PdfPrinterSource source(dir.filePath(QStringLiteral("out.pdf")));
    const std::unique_ptr<QPrinter> first = source.printer();
    const std::unique_ptr<QPrinter> second = source.printer();
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    // Separate printers, yet both aimed at the same path. Nothing is painted, so they don't
    // overwrite each other here.
    QCOMPARE(second->outputFileName(), first->outputFileName());
}

QTEST_MAIN(TestPrinterSource)
#include "tst_printersource.moc"
