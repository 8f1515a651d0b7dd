// The Call box's colour and weight from what the current QSO's station would
// bring for the awards being tracked, and the no-date test of date items.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "awards/kit/RealtimeProgress.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "interop/siblings/LogPageColors.h"
#include "mainwindow/itempanels/NoDate.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "platform/core/OleDate.h"

namespace {

// Sets the colour and weight of the Call box by asking CorvelModule::GetRealtimeProgress what the
// QSO on screen would add, and turning the answer into one of five Log Page Display colours. The
// result is kept in MainCallsignColor and MainCallsignBold first and put on the box last. The date
// test at the end stands alone and shares no state with the colouring.
long logPageColor(int index) { return DDEClientModule::LogPageColorDisplayColor(index); }

} // namespace

void QSOItemPanels::UpdateMainCallsignColor() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // If the progress call throws, the lambda ends before the box is painted: these two
        // members stay reset while the box keeps its former look.
        MainCallsignColor = 0;
        MainCallsignBold = false;
        // Works from the texts on screen, not from a stored row. An empty or non-numeric DXCCID
        // reads as 0, because toInt() gives 0 on failure.
        const qint16 need = CorvelModule::GetRealtimeProgress(
            Fieldbox[Item::Call].text(), static_cast<qint16>(Fieldbox[Item::DXCCID].text().toInt()), Fieldcombo[Item::Band].text(),
            Fieldcombo[Item::Mode].text(), Fieldbox[Item::CQZ].text(), Fieldbox[Item::APP_Varnoke_REGION].text(), Fieldbox[Item::IOTA].text(), Fieldbox[Item::GRIDSQUARE].text(),
            Fieldbox[Item::State].text(), Fieldbox[Item::PFX].text(), DateBox[Item::QSO_Begin].text(), false);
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
        // Takes every answer not listed above, and is the one case that is not bold.
        default:
            MainCallsignColor = logPageColor(DDEClientModule::LogPageDisplayFontColorConfirmed);
            MainCallsignBold = false;
            break;
        }
        Fieldbox[Item::Call].setForeColor(MainCallsignColor);
        Fieldbox[Item::Call].setFontBold(MainCallsignBold);
    });
}

namespace CorvelModule {

// True only for text that reads as a date and equals the no-date value; text that cannot be read
// gives false, not true.
bool IsFutureDate(const QString& text) {
    double date = 0;
    if (!PanelFormat::ReadDate(text, date))
        return false;
    return date == platform::ole::kNoDate;
}

} // namespace CorvelModule
