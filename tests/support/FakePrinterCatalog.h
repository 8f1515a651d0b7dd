#pragma once

// Header-only: a test that uses it links platform_print.
#include "platform/print/PrinterCatalog.h"

namespace testsupport {

// Three printers of fixed sizes, bins and qualities, installed for the test's
// lifetime: "Laser A" (Letter, A4, Envelope #10 and a size of the driver's
// own; bins "Tray 1", "Manual", "Envelope Feeder"; every quality; 600 dpi;
// margins of 0.25 in), "Inkjet B" (Letter, A4 and User-defined; no bins; high
// quality only) and "Label C" (Letter; bin "Roll"; no quality).
class FakePrinterCatalog : public platform::print::PrinterCatalog {
public:
    FakePrinterCatalog() { install(this); }
    ~FakePrinterCatalog() override { install(nullptr); }
    QStringList names{QStringLiteral("Laser A"), QStringLiteral("Inkjet B"), QStringLiteral("Label C")};
    // The system's default printer; none unless a test names one.
    QString defaultName;
    int probes = 0;

protected:
    QStringList systemPrinters() override { return names; }
    QString systemDefaultPrinter() override { return defaultName; }
    platform::print::PrinterCapabilities probe(const QString& name) override {
        ++probes;
        platform::print::PrinterCapabilities caps;
        caps.found = true;
        caps.dotsPerInch = 600;
        caps.resolutions = {600};
        if (name == names.value(0)) {
            caps.papers = {{1, QStringLiteral("US Letter")},
                           {9, QStringLiteral("A4")},
                           {20, QStringLiteral("Env10")},
                           {300, QStringLiteral("Postcard 4 x 6 in")}};
            caps.bins = {{1, QStringLiteral("Tray 1"), QStringLiteral("tray-1")},
                         {2, QStringLiteral("Manual"), QStringLiteral("manual")},
                         {3, QStringLiteral("Envelope Feeder"), QStringLiteral("envelope")}};
            caps.qualities = {1, 2, 3, 4};
            caps.minimumMargins = QMarginsF(18, 18, 18, 18);
        } else if (name == names.value(1)) {
            caps.papers = {{1, QStringLiteral("Letter")}, {9, QStringLiteral("A4")}, {256, QStringLiteral("Custom")}};
            caps.qualities = {4};
        } else {
            caps.papers = {{1, QStringLiteral("Letter")}};
            caps.bins = {{1, QStringLiteral("Roll"), QStringLiteral("main-roll")}};
        }
        return caps;
    }
};

} // namespace testsupport
