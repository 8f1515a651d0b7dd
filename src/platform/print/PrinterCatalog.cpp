/*
 * Lists the printers a job can go to and what each can do. The PDF file printer comes first, with
 * fixed capabilities; for the system's printers Qt supplies names, papers and margins, and CUPS
 * supplies bins, qualities and the list of resolutions. capabilities() probes a name once and then
 * answers from cache_ until forget() empties it. Callers reach the catalog through current(),
 * which prefers one set with install().
 */
#include "platform/print/PrinterCatalog.h"

#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJob.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>
// The queue's own bin names are its PPD's InputSlot choices; libcups reads
// them with its PPD calls, which it marks as deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <algorithm>
#include <unistd.h>

namespace platform::print {

namespace {

// Not owned: whoever installs a catalog keeps it alive until another one, or null, is installed.
PrinterCatalog* installed = nullptr;

// The queue's PPD InputSlot choices, in the PPD's order; empty for a queue
// without a PPD (an IPP Everywhere printer).
QStringList ppdInputSlots(const QString& name) {
    QStringList choices;
    char path[1024] = "";
    time_t modified = 0;
    const QByteArray dest = name.section(QLatin1Char('/'), 0, 0).toUtf8();
    // With an empty path libcups saves the PPD in a temporary file and puts its name into path,
    // which is why the file is unlinked below.
    if (cupsGetPPD3(CUPS_HTTP_DEFAULT, dest.constData(), &modified, path, sizeof path) != HTTP_STATUS_OK)
        return choices;
    if (ppd_file_t* ppd = ppdOpenFile(path)) {
        if (ppd_option_t* option = ppdFindOption(ppd, "InputSlot"))
            for (int i = 0; i < option->num_choices; ++i)
                choices << QString::fromUtf8(option->choices[i].choice);
        ppdClose(ppd);
    }
    unlink(path);
    return choices;
}

// Bins, qualities and resolutions from the CUPS destination.
void readDestination(const QString& name, PrinterCapabilities& caps) {
    // Office/draft splits into the destination Office and the instance draft; a plain name has no
    // instance, which is passed as null.
    const QByteArray destName = name.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, destName.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        const QStringList choices = ppdInputSlots(name);
        if (ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media-source")) {
            for (int i = 0, n = ippGetCount(sources); i < n; ++i) {
                const QString keyword = QString::fromUtf8(ippGetString(sources, i, nullptr));
                // PPD names and IPP keywords are matched by position, which can only work when the
                // counts agree. With 3 choices and 4 keywords, the bins are shown by their
                // keywords.
                const QString shown = choices.size() == n ? choices.at(i) : keyword;
                // The size is read before the bin is added, so numbers run from 1 in the order
                // CUPS gives.
                caps.bins.push_back({int(caps.bins.size()) + 1, shown, keyword});
            }
        }
        if (ipp_attribute_t* q = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "print-quality")) {
            // Going through the levels in ascending order keeps the list sorted. A printer with
            // draft and normal quality yields 1, 2 and 3, since levels 2 and 3 both mean normal.
            for (int level = 1; level <= 4; ++level)
                for (int i = 0, n = ippGetCount(q); i < n; ++i)
                    if (ippGetInteger(q, i) == ippPrintQuality(level))
                        caps.qualities.push_back(level);
        }
        if (ipp_attribute_t* r = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            for (int i = 0, n = ippGetCount(r); i < n; ++i) {
                int y = 0;
                ipp_res_t units = IPP_RES_PER_INCH;
                int x = ippGetResolution(r, i, &y, &units);
                // Resolutions are kept per inch: 118 dots per centimetre give int(299.72 + 0.5),
                // that is 300. Only the horizontal value is stored.
                if (units == IPP_RES_PER_CM)
                    x = int(x * 2.54 + 0.5);
                caps.resolutions.push_back(x);
            }
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
}

} // namespace

#pragma GCC diagnostic pop

// 0 means there is no IPP value to send, as for level 0 and any other level outside 1 to 4.
// cupsJobOptions() then leaves the option out.
int ippPrintQuality(int level) {
    switch (level) {
    case 1: return IPP_QUALITY_DRAFT;
    case 2:
    case 3: return IPP_QUALITY_NORMAL;
    case 4: return IPP_QUALITY_HIGH;
    default: return 0;
    }
}

bool PrinterCapabilities::acceptsQuality(int level) const {
    return std::find(qualities.begin(), qualities.end(), level) != qualities.end();
}

// The result points into bins, so it holds only while that list is unchanged. It is null when no
// name matches, letter case aside.
const PaperBin* PrinterCapabilities::bin(const QString& name) const {
    for (const PaperBin& b : bins)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

PrinterCatalog::~PrinterCatalog() = default;

QStringList PrinterCatalog::printers() {
    QStringList names{kPdfPrinter};
    names << systemPrinters();
    return names;
}

bool PrinterCatalog::contains(const QString& name) {
    if (name.isEmpty())
        return false;
    return printers().contains(name, Qt::CaseInsensitive);
}

// Gives the name as the printer list spells it, and an empty string when the system has no default
// or names a printer that is not listed.
QString PrinterCatalog::defaultPrinter() {
    const QString name = systemDefaultPrinter();
    if (name.isEmpty())
        return QString();
    for (const QString& listed : systemPrinters())
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    return QString();
}

// The key is in lower case, so spellings that differ only in case share an entry. An unknown name
// is cached too, with blank capabilities, so a printer added later shows up here only after
// forget(). The reference points into the cache and must not be used once forget() has run.
const PrinterCapabilities& PrinterCatalog::capabilities(const QString& name) {
    const QString key = name.toLower();
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        PrinterCapabilities caps;
        if (name.compare(kPdfPrinter, Qt::CaseInsensitive) == 0)
            caps = pdfPrinterCapabilities();
        else if (!name.isEmpty() && systemPrinters().contains(name, Qt::CaseInsensitive))
            caps = probe(name);
        it = cache_.insert(key, caps);
    }
    return it.value();
}

void PrinterCatalog::forget() { cache_.clear(); }

QStringList PrinterCatalog::systemPrinters() { return QPrinterInfo::availablePrinterNames(); }

QString PrinterCatalog::systemDefaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

PrinterCapabilities PrinterCatalog::probe(const QString& name) {
    PrinterCapabilities caps;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return caps;
    // Set as soon as Qt knows the printer: if CUPS then gives no details, the printer still counts
    // as found, only without bins and qualities.
    caps.found = true;
    // Sizes without a standard code get 256, so several papers can share that code and differ only
    // by name.
    for (const QPageSize& size : info.supportedPageSizes())
        caps.papers.push_back({paperCodeOf(size), size.name()});
    if (info.supportsCustomPageSizes())
        caps.papers.push_back({kUserDefinedPaper, QStringLiteral("Custom")});
    // A default without a standard code (a size of the driver's own) names none.
    if (const QPageSize standard = info.defaultPageSize(); standard.isValid() && paperCodeOf(standard) != kUserDefinedPaper)
        caps.defaultPaperCode = paperCodeOf(standard);
    readDestination(name, caps);
    QPrinter printer(info, QPrinter::HighResolution);
    caps.dotsPerInch = printer.resolution();
    caps.minimumMargins = printer.pageLayout().minimumMargins();
    // Margins are stored in points whatever unit the layout uses; a quarter of an inch becomes 18.
    // The unit is changed on a copy, so the printer's layout stays as it is.
    if (printer.pageLayout().units() != QPageLayout::Point) {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Point);
        caps.minimumMargins = layout.minimumMargins();
    }
    return caps;
}

PrinterCatalog& PrinterCatalog::current() {
    // Built at the first call and kept until the program ends, so its cache lasts between calls.
    static PrinterCatalog system;
    return installed ? *installed : system;
}

void PrinterCatalog::install(PrinterCatalog* catalog) { installed = catalog; }

PrinterCapabilities pdfPrinterCapabilities() {
    PrinterCapabilities caps;
    caps.found = true;
    for (const StandardPaperSize& size : standardPaperSizes())
        caps.papers.push_back({size.code, QString::fromLatin1(size.name)});
    // Letter's code is 1, the first entry of the standard sizes listed above.
    caps.defaultPaperCode = paperCodeOf(QPageSize(QPageSize::Letter));
    caps.bins = {{1, QStringLiteral("Upper"), QStringLiteral("top")}, {2, QStringLiteral("Manual"), QStringLiteral("manual")}};
    caps.qualities = {1, 2, 3, 4};
    caps.resolutions = {600};
    caps.dotsPerInch = 600;
    return caps;
}

} // namespace platform::print
