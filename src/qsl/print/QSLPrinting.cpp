/*
 * Keeps the two values that print jobs share, the destination mode and the text error flag, and
 * passes the public calls on to the card and label jobs and to Options. The values live in one
 * process-wide object, so a mode set for a job can still be read after it ends.
 */
#include "qsl/print/QSLPrinting.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/print/PrintJob.h"
#include "qsl/print/QSLPrintJob.h"

namespace DXQSLModule {

namespace {

struct JobModeState {
    qint16 jobMode = 0;
    bool printTextErrorShown = false;
};

// Built on the first call, so the mode reads 0 and the flag false until a setter runs.
JobModeState& jobModeState() {
    static JobModeState s;
    return s;
}

} // namespace

qint16 GetQSLJobMode() { return jobModeState().jobMode; }

// An exception while the message is put together or shown goes to ReportError and not to the
// caller.
void TellPrintFile(const QString& what, const QString& path, bool preview) {
    try {
        MessageModule::DisplayMessageBox(
            preview ? QStringLiteral("The print preview of the ") + what + QStringLiteral(" is the file ") + path
                    : what + QStringLiteral(" were printed to the file ") + path,
            0, CorvelModule::GetProgramName() + QStringLiteral(" ") + platform::print::kPdfPrinter);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.TellPrintFile"));
    }
}

void SetQSLMode(qint16 mode) {
    try {
        jobModeState().jobMode = mode;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetQSLMode"));
    }
}

bool GetPrintTextErrorShown() { return jobModeState().printTextErrorShown; }
void SetPrintTextErrorShown(bool shown) { jobModeState().printTextErrorShown = shown; }

QString QSLCardPrinter() { return Options::PrinterName(); }
QString QSLLabelPrinter() { return Options::LabelPrinterName(); }

int PrintQSLCards() { return PrintQSLCardJob(); }

int PrintQSLLabels() { return PrintQSLLabelJob(); }

} // namespace DXQSLModule
