#pragma once

#include "platform/print/PrintJob.h"

#include <QString>
#include <QtGlobal>

// The print quality of the card, label and envelope printers, and what each
// kind's jobs ask of their printer.
//
// The system's printer defaults are never rewritten: the probe asks the
// printer catalog which levels the printer accepts (levels 1 draft, 2 low,
// 3 medium, 4 high; the quality codes -1 to -4 of the buttons' handlers),
// the selection stores the chosen level per kind in section "Printer"
// (PrinterQuality, PrinterLabelQuality, PrinterPrinterEnvelopeQuality), and
// each job carries it (IPP's three levels: low and medium both go as
// normal).
namespace DXQSLModule {

enum class PrinterKind { Card = 0, Label = 1, Envelope = 2 };

// A kind's printer controls as the quality routines read and set them: the
// QSL configuration window's printer selector, bin selector, quality frame
// and buttons 1-4.
class PrinterQualityControls {
public:
    virtual ~PrinterQualityControls() = default;
    // The printer selector's list index (below 1: no printer) and its text.
    virtual int printerIndex() const = 0;
    virtual QString printerText() const = 0;
    virtual QString binText() const = 0;
    virtual bool qualitySelected(int index) const = 0;
    virtual bool qualityEnabled(int index) const = 0;
    virtual void setQualityButton(int index, const QString& caption, bool enabled) = 0;
    // Selects the button as the operator's click does (its handler runs).
    virtual void selectQuality(int index) = 0;
    virtual void setQualityFrameCaption(const QString& caption) = 0;
};

// The window registers each kind's controls while it exists.
void SetPrinterQualityControls(PrinterKind kind, PrinterQualityControls* controls);

// The probe of a kind's chosen printer: the buttons of the levels it accepts
// enabled, the frame's caption, and the best accepted level selected when
// the selected one is not accepted.
void UpdatePrinterQuality();
void UpdateLabelPrinterQuality();
void UpdateEnvelopePrinterQuality();
// The selection of a level by its code (-1 draft to -4 high): stored for the
// kind once its last probe found the printer.
void SelectPrinterQuality(qint16 quality);
void SelectLabelPrinterQuality(qint16 quality);
void SelectEnvelopePrinterQuality(qint16 quality);

// What the last probe of a kind found: the printer (false until a probe found
// it) and the best level's code (0 for none).
bool PrinterQualityConnected(PrinterKind kind);
qint16 BestPrintQuality(PrinterKind kind);
void ResetPrinterQualityState();

// What the card and label layout and the address labels measure of a kind's
// printer: its resolution, its unprintable margins in the caller's unit
// (scale mode 5 inches, any other millimetres; 0 when the printer's margins
// are ignored) and the origin offsets the drawing subtracts (the margins).
struct PrinterCapabilityValues {
    qint32 PrinterPixelsPerInchX = 0;
    qint32 PrinterPixelsPerInchY = 0;
    float PrinterLeftMargin = 0;
    float PrinterTopMargin = 0;
    float PrintOffsetX = 0;
    float PrintOffsetY = 0;
};
// Measures the kind's chosen printer; a printer that is not there (or has
// no resolution) is reported and leaves the values of the last measurement.
void GetPrinterCapabilities(PrinterKind kind, qint16 scaleMode);
const PrinterCapabilityValues& MeasuredPrinterCapabilities();

// The printer chosen for envelopes ("" for none).
QString QSLEnvelopePrinter();

// What a kind's job asks of its printer: the chosen paper size, bin and
// quality (a quality the printer does not accept is left to the printer);
// a single label in the chosen orientation.
platform::print::JobOptions PrinterJobOptions(PrinterKind kind, bool singleLabel = false);

} // namespace DXQSLModule
