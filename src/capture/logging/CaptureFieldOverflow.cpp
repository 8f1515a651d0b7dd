// The width check of the QSO items typed in the Capture window and the main
// window: a value longer than its text item turns the label red and, in the
// Capture window, shows the label's row.
#include "capture/logging/CaptureFieldOverflow.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/TextHelpers.h"

namespace CorvelModule {

bool CheckFieldOverflow(const QString& value, int theField, platform::forms::Label& theLabel, bool inCapture) {
    int captureRow = 0;
    try {
        if (!LogOpen())
            return false;
        captureRow = CaptureModule::GetCaptureWindowRow(theLabel);
        const bool switchRows = inCapture && captureRow > 1;
        if (QSOFieldType(theField) == kTextType && value.size() > QSOFieldSize(theField)) {
            if (switchRows) {
                Common::DebugLog(QStringLiteral("CorvelModule.CheckFieldOverflow enabling row ") +
                                 QString::number(captureRow) + QStringLiteral(" to display label: ") +
                                 theLabel.caption());
                captureSetup().CaptureRowEnable[captureRow].setValue(1);
            }
            theLabel.setForeColor(255);
            return true;
        }
        theLabel.setForeColor(0);
        if (switchRows)
            theLabel.setVisible(captureSetup().CaptureRowEnable[captureRow].value() == 1);
        return false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckFieldOverflow theField = ") + QString::number(theField) +
                                   QStringLiteral(", theLabel = ") + theLabel.caption() + QStringLiteral(", InCapture = ") +
                                   Common::TrueFalseText(inCapture) +
                                   QStringLiteral(", CaptureRow = ") + QString::number(captureRow));
        return false;
    }
}

} // namespace CorvelModule
