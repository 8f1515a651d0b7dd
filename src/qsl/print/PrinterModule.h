#pragma once

#include <QString>
#include <QtGlobal>

// The print quality a printer holds as its default for this program's jobs,
// in quality codes (-1 draft, -2 low, -3 medium, -4 high; a resolution in
// dots per inch above 0; 0 unknown).
//
// A CUPS queue has no per-printer settings block that a program rewrites
// for every program on the machine: the program holds each printer's
// default quality itself (starting unknown), a write that the queue cannot
// take leaves it as it was, and the QSL jobs send the chosen level with
// each job. The quality probe writes each level and reads back what the
// printer then holds.
namespace PrinterModule {

// The quality the printer holds; 0 when the printer is not installed or
// holds none.
qint16 GetPrinterQuality(const QString& printerName);
// Writes the quality as the printer's default: false when the printer is
// not installed (nothing is reported); true otherwise, also when the
// printer does not take that level (the read-back tells).
bool SetPrinterQuality(const QString& printerName, qint16 quality);
// Forgets every printer's held quality.
void ResetPrinterQualities();

} // namespace PrinterModule
