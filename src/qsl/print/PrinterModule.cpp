/*
 * Holds one quality code per printer name in a table that lives as long as the program, and
 * consults the printer catalog on each read and write.
 */
#include "qsl/print/PrinterModule.h"

#include "platform/print/PrinterCatalog.h"

#include <QHash>

namespace PrinterModule {

namespace {

QHash<QString, qint16>& heldQualities() {
    static QHash<QString, qint16> held;
    return held;
}

} // namespace

qint16 GetPrinterQuality(const QString& printerName) {
    // A printer gone from the catalog reads 0, but its entry stays and counts again on its return.
    if (!platform::print::PrinterCatalog::current().capabilities(printerName).found)
        return 0;
    return heldQualities().value(printerName, 0);
}

bool SetPrinterQuality(const QString& printerName, qint16 quality) {
    // Levels are asked for as positive numbers, so -3 is asked as 3; zero and positive codes are
    // not stored.
    const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(printerName);
    if (!caps.found)
        return false;
    // A level the queue does not offer is not kept, as a driver does.
    if (quality < 0 && caps.acceptsQuality(-quality))
        heldQualities()[printerName] = quality;
    return true;
}

void ResetPrinterQualities() { heldQualities().clear(); }

} // namespace PrinterModule
