// The WPX tab's own rules: the prefix, band and mode terms of its Log
// Page Display filters.
#include "awards/AwardBandModeFilter.h"
#include "awards/AwardCellFilters.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressTab.h"
#include "awards/AwardProgressUI.h"
#include "awards/WPXModule.h"
#include "common/ErrorLog.h"

namespace {

// Empty when the display is closed or has no current row. Both ends are tested first because
// PREFIX can be read only from a row, and the double-click handler takes the empty text as nothing
// to show.
QString wpxCurrentPrefix() {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::WPX);
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("PREFIX")).toString().trimmed();
}

} // namespace

namespace WPXProgressTableDefinitions {

QString WPXBandFieldName(int column) {
    static const char* const names[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
    // The range test guards the array index: column 5 reads names[2], "60M", while 2 (NOBAND) and
    // 14 (NOMODE) give an empty name instead of reading outside the array.
    return column >= 3 && column <= 13 ? QString::fromLatin1(names[column - 3]) : QString();
}

QString WPXModeFieldName(int column) {
    static const char* const names[] = {"SSB", "CW", "Digital"};
    return column >= 15 && column <= 17 ? QString::fromLatin1(names[column - 15]) : QString();
}

} // namespace WPXProgressTableDefinitions

namespace WPXModule {

QString GetWPXBandFilter(int bandColumn) {
    const QString band = WPXProgressTableDefinitions::WPXBandFieldName(bandColumn);
    return band.isEmpty() ? QString() : QStringLiteral("(Band = ") + AwardCellFilters::Quoted(band) + QLatin1Char(')');
}

// SSB and CW have fixed terms, but the digital term is built from the modes flagged WPXDigital in
// the mode table. It is therefore the one mode column whose term can come back empty, and callers
// must test for that.
QString GetWPXModeFilterInfo(int modeColumn) {
    switch (modeColumn) {
    case 15: return QStringLiteral("(Mode = 'SSB')");
    case 16: return QStringLiteral("(Mode = 'CW')");
    case 17: return AwardBandModeFilter::FlaggedModes(&CorvelModule::ModeTableEntry::WPXDigital);
    default: return QString();
    }
}

} // namespace WPXModule

void AwardProgressUI::wireWPXTab() {
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::WPX)).wire();
    WPXProgressGrid.onDblClick = [this] { WPXProgressGrid_DblClick(); };
}

// Starts from the prefix term and narrows it by the cell's column. For prefix K1 and column 8 the
// filter becomes "(PFX = 'K1') and (Band = '20M')"; columns 0 and 1 keep the prefix term alone,
// and 2 and 14 show nothing.
void AwardProgressUI::WPXProgressGrid_DblClick() {
    try {
        // A selection that starts and ends in the same column ends the handler before any filter
        // is built.
        if (WPXProgressGrid.selStartCol() >= 0 && WPXProgressGrid.selStartCol() == WPXProgressGrid.selEndCol())
            return;
        const int c = WPXProgressGrid.col();
        const QString prefix = wpxCurrentPrefix();
        if (prefix.isEmpty())
            return;
        QString filter = QStringLiteral("(PFX = ") + AwardCellFilters::Quoted(prefix) + QLatin1Char(')');
        QString caption;
        if (c >= 3 && c <= 13) {
            filter += QStringLiteral(" and ") + WPXModule::GetWPXBandFilter(c);
        } else if (c >= 15 && c <= 17) {
            const QString mode = WPXModule::GetWPXModeFilterInfo(c);
            if (mode.isEmpty()) {
                // With no digital mode flagged, leaving out the mode term would show the prefix's
                // QSOs in every mode. FALSE matches none, and the caption says why the list is
                // empty.
                filter = QStringLiteral("FALSE");
                caption = QStringLiteral("Filter: no modes count for ") + WPXProgressTableDefinitions::WPXModeFieldName(c);
            } else {
                filter += QStringLiteral(" and ") + mode;
            }
        } else if (c != 0 && c != 1) {
            return;
        }
        if (caption.isEmpty())
            caption = QStringLiteral("Filter: ") + filter;
        AwardCellFilters::ShowInLog(filter, caption, QStringLiteral("WPXVerified"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WPXProgressGrid_DblClick"));
    }
}
