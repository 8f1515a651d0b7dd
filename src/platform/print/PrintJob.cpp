#include "platform/print/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#ifdef VARNOKE_HAVE_PRINT_SUPPORT
#include <QPrinter>
#include <QPrinterInfo>
#endif

namespace platform::print {

struct PrintJob::State {
    std::unique_ptr<QPdfWriter> writer;
#ifdef VARNOKE_HAVE_PRINT_SUPPORT
    std::unique_ptr<QPrinter> printer;
#endif
    QPainter painter;
    bool started = false;
    QPagedPaintDevice* device() const {
#ifdef VARNOKE_HAVE_PRINT_SUPPORT
        if (printer)
            return printer.get();
#endif
        return writer.get();
    }
};

QStringList printers() {
    QStringList names{kPdfPrinter};
#ifdef VARNOKE_HAVE_PRINT_SUPPORT
    names << QPrinterInfo::availablePrinterNames();
#endif
    return names;
}

PrintJob::PrintJob(const QString& printerName, const QString& documentName, const QString& folder)
    : s_(std::make_unique<State>()), printerName_(printerName) {
    QString name = documentName;
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    outputPath_ = QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

PrintJob::~PrintJob() {
    if (s_->started && s_->painter.isActive())
        s_->painter.end();
}

void PrintJob::setPageSizeInches(double width, double height) {
    pageWidthInches_ = width;
    pageHeightInches_ = height;
}

bool PrintJob::available(const QString& printerName, QString& error) {
    if (printerName.isEmpty()) {
        error = QStringLiteral("no printer selected");
        return false;
    }
    if (printerName.compare(kPdfPrinter, Qt::CaseInsensitive) == 0)
        return true;
#ifdef VARNOKE_HAVE_PRINT_SUPPORT
    if (!QPrinterInfo::printerInfo(printerName).isNull())
        return true;
#endif
    error = QStringLiteral("unable to select specified printer");
    return false;
}

double PrintJob::dotsPerInch() const { return s_->device() ? s_->device()->logicalDpiY() : 72; }

bool PrintJob::begin(QString& error) {
    if (printerName_.isEmpty()) {
        error = QStringLiteral("no printer selected");
        return false;
    }
    const bool ownPage = pageWidthInches_ > 0 && pageHeightInches_ > 0;
    const QPageSize pageSize = ownPage ? QPageSize(QSizeF(pageWidthInches_, pageHeightInches_), QPageSize::Inch)
                                       : QPageSize(QPageSize::Letter);
    if (printerName_.compare(kPdfPrinter, Qt::CaseInsensitive) != 0) {
#ifdef VARNOKE_HAVE_PRINT_SUPPORT
        // A system printer, named as the system names it; its settings and
        // the system's default printer stay as they are.
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName_);
        if (!info.isNull()) {
            s_->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            s_->printer->setDocName(QFileInfo(outputPath_).completeBaseName());
            if (ownPage)
                s_->printer->setPageSize(pageSize);
            if (!s_->painter.begin(s_->printer.get())) {
                error = QStringLiteral("unable to start printing on ") + printerName_;
                return false;
            }
            s_->started = true;
            return true;
        }
#endif
        error = QStringLiteral("unable to select specified printer");
        return false;
    }
    QDir().mkpath(QFileInfo(outputPath_).absolutePath());
    QFile::remove(outputPath_);
    s_->writer = std::make_unique<QPdfWriter>(outputPath_);
    s_->writer->setPageSize(pageSize);
    if (ownPage)
        s_->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    s_->writer->setResolution(ownPage ? 300 : 72);
    if (!s_->painter.begin(s_->writer.get())) {
        error = QStringLiteral("unable to start printing on ") + printerName_;
        return false;
    }
    s_->started = true;
    return true;
}

QPainter& PrintJob::painter() { return s_->painter; }

double PrintJob::pageWidth() const { return s_->device() ? s_->device()->width() : 0; }
double PrintJob::pageHeight() const { return s_->device() ? s_->device()->height() : 0; }

bool PrintJob::newPage() { return s_->device() && s_->device()->newPage(); }

bool PrintJob::end(QString& error) {
    if (!s_->started) {
        error = QStringLiteral("the print job was not started");
        return false;
    }
    const bool ended = s_->painter.end();
    s_->started = false;
    s_->writer.reset();
#ifdef VARNOKE_HAVE_PRINT_SUPPORT
    if (s_->printer) {
        // A system printer took the job when its painter ended well.
        s_->printer.reset();
        if (failNextEnd || !ended) {
            failNextEnd = false;
            error = QStringLiteral("the printer did not accept the job");
            return false;
        }
        return true;
    }
#endif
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
