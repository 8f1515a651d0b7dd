#include "platform/print/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace platform::print {

struct PrintJob::State {
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool started = false;
};

QStringList printers() { return {kPdfPrinter}; }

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

bool PrintJob::begin(QString& error) {
    if (printerName_.isEmpty()) {
        error = QStringLiteral("no printer selected");
        return false;
    }
    if (printerName_.compare(kPdfPrinter, Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("unable to select specified printer");
        return false;
    }
    QDir().mkpath(QFileInfo(outputPath_).absolutePath());
    QFile::remove(outputPath_);
    s_->writer = std::make_unique<QPdfWriter>(outputPath_);
    s_->writer->setPageSize(QPageSize(QPageSize::Letter));
    s_->writer->setResolution(72);
    if (!s_->painter.begin(s_->writer.get())) {
        error = QStringLiteral("unable to start printing on ") + printerName_;
        return false;
    }
    s_->started = true;
    return true;
}

QPainter& PrintJob::painter() { return s_->painter; }

double PrintJob::pageWidth() const { return s_->writer ? s_->writer->width() : 0; }
double PrintJob::pageHeight() const { return s_->writer ? s_->writer->height() : 0; }

bool PrintJob::newPage() { return s_->writer && s_->writer->newPage(); }

bool PrintJob::end(QString& error) {
    if (!s_->started) {
        error = QStringLiteral("the print job was not started");
        return false;
    }
    const bool ended = s_->painter.end();
    s_->started = false;
    s_->writer.reset();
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
