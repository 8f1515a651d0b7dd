// The Call box's colour and weight from what the current QSO's station would
// bring for the awards being tracked, and the no-date test of date items.
#include "mainwindow/CorvelMain.h"

#include "awards/RealtimeProgress.h"
#include "common/ErrorLog.h"
#include "interop/LogPageColors.h"
#include "mainwindow/NoDate.h"
#include "mainwindow/PanelFormats.h"
#include "platform/core/OleDate.h"

namespace {

long logPageColor(int index) { return DDEClientModule::LogPageColorDisplayColor(index); }

} // namespace

// Reads the item boxes as they stand on screen, not the stored row, so the colour can follow an
// edit before it is saved.
void CorvelMain::UpdateMainCallsignColor() {
    try {
        // If the progress lookup throws, these two members keep the neutral values while the box
        // keeps its last look, because the box is only set at the end.
        MainCallsignColor = 0;
        MainCallsignBold = false;
        // An entity code that is empty or not a number is passed as 0, which is what toInt gives
        // on failure.
        const qint16 need = CorvelModule::GetRealtimeProgress(
            Fieldbox[1].text(), static_cast<qint16>(Fieldbox[3].text().toInt()), Fieldcombo[0].text(),
            Fieldcombo[5].text(), Fieldbox[24].text(), Fieldbox[100].text(), Fieldbox[25].text(), Fieldbox[28].text(),
            Fieldbox[15].text(), Fieldbox[37].text(), DateBox[19].text(), false);
        switch (need) {
        case CorvelModule::NeedNew:
            MainCallsignColor = logPageColor(DDEClientModule::LogPageDisplayFontColorUnworked);
            MainCallsignBold = true;
            break;
        case CorvelModule::NeedNewBandOrMode:
            MainCallsignColor = logPageColor(DDEClientModule::LogPageDisplayFontColorBandModeUnworked);
            MainCallsignBold = true;
            break;
        case CorvelModule::NeedWorkedUnconfirmed:
            MainCallsignColor = logPageColor(DDEClientModule::LogPageDisplayFontColorUnconfirmed);
            MainCallsignBold = true;
            break;
        case CorvelModule::NeedAllVerified:
            MainCallsignColor = logPageColor(DDEClientModule::LogPageDisplayFontColorVerified);
            MainCallsignBold = true;
            break;
        // Any other result is shown in the confirmed colour and is the one case without bold.
        default:
            MainCallsignColor = logPageColor(DDEClientModule::LogPageDisplayFontColorConfirmed);
            MainCallsignBold = false;
            break;
        }
        Fieldbox[1].setForeColor(MainCallsignColor);
        Fieldbox[1].setFontBold(MainCallsignBold);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateMainCallsignColor"));
    }
}

namespace CorvelModule {

// True only for a date that reads as exactly kNoDate. Text that cannot be read gives false, and so
// does an ordinary date later than today.
bool IsFutureDate(const QString& text) {
    double date = 0;
    if (!PanelFormat::ReadDate(text, date))
        return false;
    return date == platform::ole::kNoDate;
}

} // namespace CorvelModule
