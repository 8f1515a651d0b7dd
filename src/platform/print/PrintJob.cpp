/*
 * Runs one print job from begin() to end() or abort(). begin() picks the page and opens the
 * painter on a PDF, either at the output path or, for a system printer, in a temporary folder. The
 * caller then draws through painter() or surface(), with newPage() between sheets. end() closes
 * the painter first, since the document is complete only then, and for a system printer hands the
 * file to CUPS with the options from cupsJobOptions(). The started flag marks the span in which
 * end() and abort() have work to do.
 */
#include "platform/print/PrintJob.h"

#include "platform/print/DrawSurface.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace platform::print {

// What lives while a job runs; begin() makes either the writer or the printer. The painter is
// declared after both, so it is destroyed before the device it paints on.
struct PrintJob::State {
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPrinter> printer;
    // A system printer's job is drawn into a PDF document here first.
    std::unique_ptr<QTemporaryDir> spool;
    std::unique_ptr<PainterSurface> surface;
    QPainter painter;
    bool started = false;
    // Null until begin() makes a device and again after end() or abort(), so callers check it.
    QPagedPaintDevice* device() const {
        if (printer)
            return printer.get();
        return writer.get();
    }
};

QStringList printers() { return PrinterCatalog::current().printers(); }

QList<QPair<QByteArray, QByteArray>> cupsJobOptions(const QString& printerName, const JobOptions& options,
                                                   double pageWidthInches, double pageHeightInches) {
    QList<QPair<QByteArray, QByteArray>> out;
    auto add = [&out](const char* name, const QByteArray& value) { out.append(qMakePair(QByteArray(name), value)); };
    // A known paper code wins over the measured size. Without one, 4.125 by 9.5 inches becomes
    // Custom.4.125x9.5in; with neither, no media option is sent.
    const QPageSize size = pageSizeForCode(options.paperCode);
    if (size.isValid())
        add("media", size.key().toUtf8());
    else if (pageWidthInches > 0 && pageHeightInches > 0)
        add("media", QStringLiteral("Custom.%1x%2in")
                                 .arg(QString::number(pageWidthInches, 'g', 6), QString::number(pageHeightInches, 'g', 6))
                                 .toUtf8());
    // These are IPP's values: 3 is portrait, 4 is landscape.
    add("orientation-requested", options.landscape ? "4" : "3");
    if (!options.bin.isEmpty()) {
        add("InputSlot", options.bin.toUtf8());
        // The bin's name has gone out above even if the catalog does not list it; the IPP keyword
        // follows only when the catalog knows one.
        if (const PaperBin* bin = PrinterCatalog::current().capabilities(printerName).bin(options.bin))
            if (!bin->keyword.isEmpty())
                add("media-source", bin->keyword.toUtf8());
    }
    if (const int quality = ippPrintQuality(options.quality))
        add("print-quality", QByteArray::number(quality));
    add("print-color-mode", options.color ? "color" : "monochrome");
    return out;
}

PrintJob::PrintJob(const QString& printerName, const QString& documentName, const QString& folder)
    : s_(std::make_unique<State>()), printerName_(printerName) {
    // Each of these characters becomes an underscore, so a slash in the name cannot lead into
    // another folder: A/B gives A_B.pdf.
    QString name = documentName;
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    outputPath_ = QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// A job dropped without end() has its painter closed while the device still exists. Nothing goes
// to a queue, as only end() sends the document.
PrintJob::~PrintJob() {
    if (s_->started && s_->painter.isActive())
        s_->painter.end();
}

void PrintJob::setPageSizeInches(double width, double height) {
    pageWidthInches_ = width;
    pageHeightInches_ = height;
}

void PrintJob::setOptions(const JobOptions& options) { options_ = options; }

bool PrintJob::available(const QString& printerName, QString& error) {
    if (printerName.isEmpty()) {
        error = QStringLiteral("no printer selected");
        return false;
    }
    // A printer that is gone: Qt would quietly print to a PDF file instead.
    if (PrinterCatalog::current().contains(printerName))
        return true;
    error = QStringLiteral("unable to select specified printer");
    return false;
}

double PrintJob::dotsPerInch() const { return s_->device() ? s_->device()->logicalDpiY() : 72; }

bool PrintJob::begin(QString& error) {
    if (printerName_.isEmpty()) {
        error = QStringLiteral("no printer selected");
        return false;
    }
    // The page is chosen in this order: a known paper code, the size the job set, Letter.
    const QPageSize coded = pageSizeForCode(options_.paperCode);
    const bool ownPage = pageWidthInches_ > 0 && pageHeightInches_ > 0;
    const QPageSize pageSize = coded.isValid() ? coded
                               : ownPage       ? QPageSize(QSizeF(pageWidthInches_, pageHeightInches_), QPageSize::Inch)
                                               : QPageSize(QPageSize::Letter);
    // Margins are set to zero below only for a page that was asked for; the Letter fallback keeps
    // the device's own.
    const bool exactPage = ownPage || coded.isValid();
    const QPageLayout::Orientation orientation = options_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Drawing units follow from this. At 72 a Letter page without margins is 612 units wide; a job
    // that set its own size gets 300 units to the inch, even when a paper code decides the page.
    const int resolution = ownPage ? 300 : 72;
    if (printerName_.compare(kPdfPrinter, Qt::CaseInsensitive) != 0) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName_);
        if (info.isNull() || !PrinterCatalog::current().contains(printerName_)) {
            error = QStringLiteral("unable to select specified printer");
            return false;
        }
        s_->spool = std::make_unique<QTemporaryDir>();
        s_->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // With a PDF format and a file name QPrinter writes a document instead of going to the
        // queue, so end() can send it with the job's options.
        s_->printer->setOutputFormat(QPrinter::PdfFormat);
        s_->printer->setOutputFileName(s_->spool->filePath(QStringLiteral("job.pdf")));
        s_->printer->setDocName(QFileInfo(outputPath_).completeBaseName());
        // The resolution and page settings have to be in place before the painter begins on the
        // printer.
        s_->printer->setResolution(resolution);
        s_->printer->setFullPage(true);
        s_->printer->setPageSize(pageSize);
        s_->printer->setPageOrientation(orientation);
        if (exactPage)
            s_->printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // QTemporaryDir reports a failed creation only through isValid(); it is tested first, so
        // the painter is not opened without a folder.
        if (!s_->spool->isValid() || !s_->painter.begin(s_->printer.get())) {
            error = QStringLiteral("unable to start printing on ") + printerName_;
            return false;
        }
        s_->started = true;
        return true;
    }
    QDir().mkpath(QFileInfo(outputPath_).absolutePath());
    // An old file of the same name could otherwise pass the checks in end() although this job
    // wrote nothing.
    QFile::remove(outputPath_);
    s_->writer = std::make_unique<QPdfWriter>(outputPath_);
    s_->writer->setPageSize(pageSize);
    s_->writer->setPageOrientation(orientation);
    if (exactPage)
        s_->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    s_->writer->setResolution(resolution);
    if (!s_->painter.begin(s_->writer.get())) {
        error = QStringLiteral("unable to start printing on ") + printerName_;
        return false;
    }
    s_->started = true;
    return true;
}

QPainter& PrintJob::painter() { return s_->painter; }

DrawSurface& PrintJob::surface() {
    // Made once and kept for all pages, with the resolution and page size of that moment. The
    // first call has to follow begin(): without a device the surface would be fixed at 72 dots per
    // inch and an empty page.
    if (!s_->surface) {
        const double dpi = dotsPerInch();
        s_->surface = std::make_unique<PainterSurface>(s_->painter, dpi, QSizeF(pageWidth() / dpi, pageHeight() / dpi));
    }
    return *s_->surface;
}

double PrintJob::pageWidth() const { return s_->device() ? s_->device()->width() : 0; }
double PrintJob::pageHeight() const { return s_->device() ? s_->device()->height() : 0; }

bool PrintJob::newPage() { return s_->device() && s_->device()->newPage(); }

void PrintJob::abort() {
    if (!s_->started)
        return;
    if (s_->printer)
        s_->printer->abort();
    // The painter has to end before the device under it is freed below.
    if (s_->painter.isActive())
        s_->painter.end();
    s_->started = false;
    s_->surface.reset();
    s_->writer.reset();
    s_->printer.reset();
    s_->spool.reset();
    QFile::remove(outputPath_);
}

bool PrintJob::end(QString& error) {
    if (!s_->started) {
        error = QStringLiteral("the print job was not started");
        return false;
    }
    // Ending the painter writes the rest of the PDF, so it comes before the devices are freed and
    // the file is checked.
    const bool ended = s_->painter.end();
    s_->started = false;
    s_->surface.reset();
    s_->writer.reset();
    if (s_->printer) {
        // The document goes to the queue with the job's options.
        const QString document = s_->printer->outputFileName();
        // The path and title are copied out before the printer object goes.
        const QString title = s_->printer->docName();
        s_->printer.reset();
        const bool refused = failNextEnd;
        // Cleared as it is used, so one setting fails one job.
        failNextEnd = false;
        if (refused || !ended || !QFileInfo(document).exists() || QFileInfo(document).size() == 0) {
            error = QStringLiteral("the printer did not accept the job");
            s_->spool.reset();
            return false;
        }
        const auto pairs = cupsJobOptions(printerName_, options_, pageWidthInches_, pageHeightInches_);
        cups_option_t* options = nullptr;
        int count = 0;
        // cupsAddOption() may move the array and returns the new count, so both are carried from
        // one call to the next.
        for (const auto& [name, value] : pairs)
            count = cupsAddOption(name.constData(), value.constData(), count, &options);
        // A name such as Office/draft holds a queue and an instance; the job is sent to the queue,
        // Office.
        const QByteArray queue = printerName_.section(QLatin1Char('/'), 0, 0).toUtf8();
        const int job = cupsPrintFile(queue.constData(), QFile::encodeName(document).constData(), title.toUtf8().constData(),
                                      count, options);
        cupsFreeOptions(count, options);
        // The folder can go now: cupsPrintFile() has sent the file's contents by the time it
        // returns.
        s_->spool.reset();
        // CUPS numbers its jobs from 1; 0 means the job was not taken.
        if (job == 0) {
            error = QStringLiteral("the printer did not accept the job: ") + QString::fromUtf8(cupsLastErrorString());
            return false;
        }
        return true;
    }
    if (failNextEnd) {
        failNextEnd = false;
        QFile::remove(outputPath_);
        error = QStringLiteral("the printer did not accept the job");
        return false;
    }
    if (!ended || !QFileInfo(outputPath_).exists() || QFileInfo(outputPath_).size() == 0) {
        error = QStringLiteral("the printer did not accept the job");
        return false;
    }
    return true;
}

} // namespace platform::print
