#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPainter;

namespace platform::print {

// The printer that is always there: each job becomes a PDF document in the
// folder the caller names.
inline const QString kPdfPrinter = QStringLiteral("PDF file");

// The printers a job may go to: the PDF file printer, then the system's
// printers where the build has them. The system's default printer is never
// changed.
QStringList printers();

// One print job: pages drawn with a QPainter on the named printer. Nothing
// counts as printed until end() says the painter finished and the job wrote
// its output.
class PrintJob {
public:
    // documentName names the output (the PDF file's base name); folder is
    // where the PDF file printer writes it.
    PrintJob(const QString& printerName, const QString& documentName, const QString& folder);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The page's size in inches for the jobs that set one (envelopes,
    // label sheets); before begin(). Without it a page is Letter (PDF) or
    // the printer's own.
    void setPageSizeInches(double width, double height);
    // Whether the printer can be used, without starting anything; false
    // with the reason ("no printer selected", "unable to select specified
    // printer").
    static bool available(const QString& printerName, QString& error);
    // Starts the job; false (with the reason) when the printer is unknown or
    // cannot start.
    bool begin(QString& error);
    // Dots per inch of the page being drawn.
    double dotsPerInch() const;
    QPainter& painter();
    // The page's size in points (1/72 inch).
    double pageWidth() const;
    double pageHeight() const;
    bool newPage();
    // Finishes the job; true only when the painter ended and the output was
    // written (the PDF file exists and is not empty).
    bool end(QString& error);
    QString outputPath() const { return outputPath_; }

    // Tests make the next jobs fail at their end (a full disk, a printer gone).
    static inline bool failNextEnd = false;

private:
    struct State;
    std::unique_ptr<State> s_;
    QString printerName_;
    QString outputPath_;
    double pageWidthInches_ = 0;
    double pageHeightInches_ = 0;
};

} // namespace platform::print
