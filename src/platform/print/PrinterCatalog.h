#pragma once

#include <QHash>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <vector>

// The printers a job may go to and what each offers. The built-in "PDF file"
// printer comes first, then the system's printers (CUPS destinations) in the
// order the system gives them. A printer's sizes, bins, qualities,
// resolutions and unprintable margins are read once, when the printer is
// first asked about, and kept for the run.
namespace platform::print {

// The print quality levels of the quality buttons, 1 draft, 2 low, 3 medium,
// 4 high. IPP has three ("print-quality" 3 draft, 4 normal, 5 high): draft
// goes out as draft, low and medium as normal, high as high.
int ippPrintQuality(int level);

// A paper bin: its number (stable, in the driver's order from 1), the name the
// driver gives it (the PPD's InputSlot choice where the queue has one) and its
// IPP media-source keyword.
struct PaperBin {
    int number = 0;
    QString name;
    QString keyword;
};

// A paper size the printer reported: its code (PaperSizes.h) and the
// driver's name of it.
struct ReportedPaper {
    int code = 0;
    QString name;
};

struct PrinterCapabilities {
    bool found = false;
    std::vector<ReportedPaper> papers;
    // The code of the paper the queue takes by default (its default media),
    // 0 when it names none.
    int defaultPaperCode = 0;
    std::vector<PaperBin> bins;
    // The quality levels (1-4) the printer accepts.
    std::vector<int> qualities;
    // Resolutions offered, dots per inch, and the one a job gets by default.
    std::vector<int> resolutions;
    int dotsPerInch = 0;
    // The unprintable strips at the paper's edges, in points.
    QMarginsF minimumMargins;

    bool acceptsQuality(int level) const;
    // The bin of that name, ignoring case; nullptr when there is none.
    const PaperBin* bin(const QString& name) const;
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog();

    // "PDF file" first, then the system's printers.
    QStringList printers();
    // Whether the printer is listed (names compared ignoring case).
    bool contains(const QString& name);
    // The system's default printer (the CUPS default destination) as listed;
    // "" when the system names none or one that is not listed.
    QString defaultPrinter();
    // The printer's capabilities, read the first time it is asked about;
    // found false for a printer that is not there.
    const PrinterCapabilities& capabilities(const QString& name);
    // Forgets what was read (the next question reads again).
    void forget();

    // The catalog in use: the system's unless a test installed another.
    static PrinterCatalog& current();
    // nullptr puts the system's back; the caller keeps the catalog.
    static void install(PrinterCatalog* catalog);

protected:
    // The system's printers by name, and what one offers.
    virtual QStringList systemPrinters();
    virtual QString systemDefaultPrinter();
    virtual PrinterCapabilities probe(const QString& name);

private:
    QHash<QString, PrinterCapabilities> cache_;
};

// What the "PDF file" printer offers: every standard size (Letter by
// default, as its jobs' pages), bins "Upper" and "Manual", all four
// qualities, 600 dpi and no unprintable margins.
PrinterCapabilities pdfPrinterCapabilities();

} // namespace platform::print
