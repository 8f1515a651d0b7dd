// The WAZ tab's own handlers: the detail of the picked zone and the Log
// Page Display filters of a cell of either grid.
#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/core/OleDate.h"

namespace {

// Both ShowInLog calls of wazShowCell pass this name, so the filter that matches nothing and the
// real one carry the same verification text.
const QString kWazVerification = QStringLiteral("WAZVerified");

QString wazZoneTerm(const QString& zone) {
    return QStringLiteral("(CQZ = ") + AwardCellFilters::Quoted(zone) + QLatin1Char(')');
}

// The filter of a cell whose condition is the whole filter; a mode without
// modes in the mode table shows nothing.
void wazShowCell(const QString& filter, int modeColumn) {
    // Only mode columns 17 and 20 are checked for an empty mode list. Band columns run from 3 to
    // 12 and so never meet this test. The text FALSE is a condition no QSO meets, and the caption
    // then names the mode instead of showing a filter.
    if ((modeColumn == 17 || modeColumn == 20) && WAZModule::GetWAZModeFilterInfo(modeColumn).first.isEmpty()) {
        AwardCellFilters::ShowInLog(QStringLiteral("FALSE"),
                                    QStringLiteral("Filter: no modes count for ") +
                                        WAZProgressTableDefinitions::WAZModeFieldName(modeColumn),
                                    kWazVerification);
        return;
    }
    // The log gets the filter after UnsteeredBeginTerms, while the caption shows the filter as it
    // was built.
    AwardCellFilters::ShowInLog(AwardCellFilters::UnsteeredBeginTerms(filter), QStringLiteral("Filter: ") + filter,
                                kWazVerification);
}

} // namespace

void AwardProgressUI::wireWAZTab() {
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::WAZ)).wire();
    WAZDetailGrid.setToolTipText(
        QStringLiteral("detailed progress display: double-click in a heading or cell to filter the Log Page, depress "
                       "CTRL while double-clicking to display the filtered log"));
    WAZDetailGrid.onDblClick = [this] { WAZDetailGrid_DblClick(); };
    WAZProgressBandFilterCombo.onClick = [this] { WAZProgressFilterCombo_Click(); };
    WAZProgressModeFilterCombo.onClick = [this] { WAZProgressFilterCombo_Click(); };
}

// The column picks the second condition: 3 to 12 a band, 15 to 20 a mode, 0 and 1 only a begin on
// or after the start date held for column 14. Column 5 of zone 14, for instance, joins the zone
// term and the filter of band column 5 with "and". Other columns, such as 2, 13 and 14, leave the
// log's filter as it is.
void WAZModule::ShowWAZCellInLog(int c, const QString& zone) {
    QString filter = wazZoneTerm(zone);
    if (c >= 3 && c <= 12)
        filter += QStringLiteral(" and ") + WAZModule::GetWAZBandFilter(c);
    else if (c >= 15 && c <= 20)
        filter += QStringLiteral(" and ") + WAZModule::GetWAZModeFilter(c);
    else if (c == 0 || c == 1)
        filter += QStringLiteral(" and (QSO_BEGIN >= #") +
                  platform::ole::isoDate(WAZProgressTableDefinitions::WAZModeStartDate(14)) + QStringLiteral("#)");
    else
        return;
    wazShowCell(filter, c);
}

void AwardProgressUI::WAZDetailGrid_DblClick() {
    try {
        int row = 0, col = 0;
        if (!AwardCellFilters::DetailCell(WAZDetailGrid, row, col))
            return;
        // Grid positions become table columns by the offsets UpdateGrid uses the other way round:
        // row 1, column 1 is mode column 15 and band column 3.
        const int band = col + 2;
        const int mode = row + 14;
        const QString zone = awardTab(AwardDisplays::WAZ).currentKey();
        const QString condition = WAZModule::GetWAZBandModeFilter(band, mode);
        // With no zone picked, the band-mode condition stands alone and covers the QSOs of all
        // zones.
        wazShowCell(zone.isEmpty() ? condition : wazZoneTerm(zone) + QStringLiteral(" and ") + condition, mode);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WAZDetailGrid_DblClick"));
    }
}

void AwardProgressUI::WAZProgressFilterCombo_Click() { awardTab(AwardDisplays::WAZ).filterAgain(); }
