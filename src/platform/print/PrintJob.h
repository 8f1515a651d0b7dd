#pragma once

#include <QString>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

class QPainter;

namespace platform::print {

class DrawSurface;

// The printer that is always there: each job becomes a PDF document in the
// folder the caller names.
inline const QString kPdfPrinter = QStringLiteral("PDF file");

// The printers a job may go to: the PDF file printer, then the system's
// printers (PrinterCatalog). The system's default printer and its settings
// are never changed: what a job asks for goes with the job.
QStringList printers();

// What a job asks of its printer. A system printer's job is drawn into a PDF
// document that goes to its CUPS queue with these as the job's options
// ("media", "orientation-requested", "InputSlot" and "media-source",
// "print-quality", "print-color-mode").
struct JobOptions {
    // A paper code (PaperSizes.h); 0 leaves the page as the job sets it.
    int paperCode = 0;
    bool landscape = false;
    // A bin of the printer by name; empty for the printer's own choice.
    QString bin;
    // A quality level 1-4 (PrinterCatalog.h); 0 for the printer's own.
    int quality = 0;
    bool color = true;
};

// The CUPS options of a job to that printer, in the order they are sent.
QList<QPair<QByteArray, QByteArray>> cupsJobOptions(const QString& printerName, const JobOptions& options,
                                                   double pageWidthInches, double pageHeightInches);

// One print job: pages drawn with a QPainter on the named printer. Nothing
// counts as printed until end() says the painter finished and the job wrote
// its output (the PDF file printer) or its queue took it (a system printer).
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
    // The job's options; before begin(). A paper code sets the page's size.
    void setOptions(const JobOptions& options);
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
    // The page as a surface in inches, over painter().
    DrawSurface& surface();
    // The page's size in points (1/72 inch).
    double pageWidth() const;
    double pageHeight() const;
    bool newPage();
    // Finishes the job; true only when the painter ended and the output was
    // written (the PDF file exists and is not empty).
    bool end(QString& error);
    // Abandons a started job: nothing reaches the printer's queue, and the
    // PDF file printer leaves no file.
    void abort();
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
    JobOptions options_;
};

} // namespace platform::print
