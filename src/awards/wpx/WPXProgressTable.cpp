// The WPX table's life in the open log, through the award-table kit, its
// panel's filter and the report filter of a WPX submission.
#include "awards/wpx/WPXModule.h"

#include "awards/window/AwardBandModeFilter.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/window/ProgressFilterFlag.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"
#include "reference/ModeTable.h"

namespace WPXModule {
namespace {
// Gates clearing, initializing and refreshing, which do nothing while this option is off. The
// create and drop functions below do not test it here.
bool tracked() { return Options::RealtimeProgressDisplayCheck(3); }
} // namespace

void CreateWPXProgressTableInLog() { AwardTableKit::CreateInLog(AwardTables::WPX); }

QString DestroyWPXProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::WPX); }

void ClearWPXProgress() {
    try {
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WPX);
        // The open test comes before isEmpty, so a recordset that was closed or never opened is
        // not asked for its rows.
        if (!tracked() || !progress.isOpen() || progress.isEmpty())
            return;
        // Row by row, the window kept responsive between them.
        for (progress.moveFirst(); !progress.eof(); progress.moveNext()) {
            // In DAO a deleted row stays current until the cursor moves, so the loop's moveNext
            // reaches the following row without skipping one.
            progress.deleteRow();
            // Other event handlers can run here and may see the table partly emptied.
            platform::forms::doEvents();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.ClearWPXProgress"));
    }
}

void InitializeWPXProgressTable(dao::Database& db) {
    int state = 0;
    try {
        if (!tracked())
            return;
        Common::DebugLog(QStringLiteral("WPXModule.InitializeWPXProgressTable: start"));
        // The recordset registered so far is closed before another is opened on the table and
        // takes its place.
        dao::Recordset old = AwardTables::ProgressRecordset(AwardTables::WPX);
        CorvelModule::CloseQuietly(old);
        dao::Recordset progress = db.openRecordset(QStringLiteral("WPXProgress"));
        // The display opened from it lists the prefixes in order.
        progress.setSort(QStringLiteral("PREFIX"));
        // The new recordset must be registered before ClearWPXProgress runs, because that function
        // fetches it from AwardTables instead of taking it as an argument. In the other order it
        // would get the one closed above.
        AwardTables::SetProgressRecordset(AwardTables::WPX, progress);
        if (!progress.isEmpty())
            ClearWPXProgress();
        // Until this point state is 0, so a logged 0 says only that the work did not finish.
        state = 9;
        Common::DebugLog(QStringLiteral("WPXModule.InitializeWPXProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.InitializeWPXProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
        // This closes whichever recordset is registered at the time of the failure: the earlier
        // one if the error came before SetProgressRecordset, else the new one.
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WPX);
        CorvelModule::CloseQuietly(progress);
    }
}

void RefreshWPXProgress() {
    try {
        if (!tracked())
            return;
        AwardDisplays::ReopenDisplay(AwardDisplays::WPX);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.RefreshWPXProgress"));
    }
}

QString WPXProgressFilter(AwardProgressUI& ui, QString& description) {
    // The test for a nonzero box also ends the nesting: a filter run started by the click finds
    // the box cleared and goes straight on to Build.
    auto& boxes = ui.WPXProgressStatusCheck;
    // Unworked is never part of the filter: its box is cleared first, which,
    // as every change of a box, runs the box's click (it saves the box and,
    // unless the panel is being reset, applies the filter once more).
    if (boxes.exists(0) && boxes[0].value() != 0)
        boxes[0].setValue(0);
    // The numbers for no band (2) and no mode (14) go both to Selected and to Build, and the two
    // calls must agree on them.
    return AwardBandModeFilter::Build(AwardDisplays::WPX,
                                      AwardBandModeFilter::Selected(ui.WPXProgressBandFilterCombo, WPXProgressTableDefinitions::NoBandColumn),
                                      WPXProgressTableDefinitions::NoBandColumn,
                                      AwardBandModeFilter::Selected(ui.WPXProgressModeFilterCombo, WPXProgressTableDefinitions::NoModeColumn),
                                      WPXProgressTableDefinitions::NoModeColumn, description, 1);
}

QString BuildWPXReportFilter(const QString& selector) {
    try {
        // Upper case lets the lists below match any spelling, so "20m" gives (BAND = '20M') and
        // "eu" gives (CONT = 'EU').
        const QString s = selector.toUpper();
        static const QStringList bands{"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
        static const QStringList continents{"NA", "SA", "EU", "AF", "AS", "OC"};
        // The selector's text enters a condition only after it equals a fixed name, here and in
        // the branches below, so no quote character from it can reach the filter and no escaping
        // is needed.
        if (bands.contains(s))
            return QStringLiteral("(BAND = '") + s + QStringLiteral("')");
        if (s == QLatin1String("DIGITAL"))
            return QStringLiteral("(MODE in ") + CorvelModule::GetWPXDigiModeList() + QLatin1Char(')');
        if (s == QLatin1String("SSB") || s == QLatin1String("CW"))
            return QStringLiteral("(MODE = '") + s + QStringLiteral("')");
        if (continents.contains(s))
            return QStringLiteral("(CONT = '") + s + QStringLiteral("')");
        return QString();
    } catch (const std::exception& e) {
        // The caller gets the same empty text as for MIXED, so only the error log tells a failure
        // from a selection without a restriction.
        Common::ReportError(e, QStringLiteral("WPXModule.BuildWPXReportFilter"));
        return QString();
    }
}

} // namespace WPXModule
