/*
 * Takes the award progress displays out of use for a recompute and puts them back afterwards. The
 * first step hides the grids, marks their captions and clears the log filter; the second shows
 * them again, lays out and filters the award grids, and returns the log display to its sort order
 * and position. Both share one record of hidden award grids, so they work as a pair in that order.
 * Some closing steps run only when the recompute completed.
 */
#include "awards/recompute/AwardRecomputeDisplays.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"

#include <array>

namespace {

// The award's frame, whose caption names it.
platform::forms::Frame* awardCaption(AwardDisplays::Award award) {
    // The callers use the result unchecked, so an award added to the range from WAZ up to
    // kAwardCount needs a case here and in awardGrid.
    AwardProgressUI& ui = awardProgressUI();
    switch (award) {
    case AwardDisplays::WAZ: return &ui.WAZProgressFrame;
    case AwardDisplays::Marathon: return &ui.MarathonProgressFrame;
    case AwardDisplays::IOTA: return &ui.IOTAProgressFrame;
    case AwardDisplays::VUCC: return &ui.VUCCProgressFrame;
    case AwardDisplays::WAS: return &ui.WASProgressFrame;
    case AwardDisplays::WPX: return &ui.WPXProgressFrame;
    default: return nullptr;
    }
}

// The award's grid, hidden while its table is rebuilt.
platform::forms::DataGrid* awardGrid(AwardDisplays::Award award) {
    AwardProgressUI& ui = awardProgressUI();
    switch (award) {
    case AwardDisplays::WAZ: return &ui.WAZProgressGrid;
    case AwardDisplays::Marathon: return &ui.MarathonProgressGrid;
    case AwardDisplays::IOTA: return &ui.IOTAProgressGrid;
    case AwardDisplays::VUCC: return &ui.VUCCProgressGrid;
    case AwardDisplays::WAS: return &ui.WASProgressGrid;
    case AwardDisplays::WPX: return &ui.WPXProgressGrid;
    default: return nullptr;
    }
}

// The award grids the running recompute hid, shown again however it ends.
std::array<bool, AwardDisplays::kAwardCount>& hiddenAwardGrids() {
    // Starts all false, and carries the flags from BeginRecomputeDisplays over to
    // EndRecomputeDisplays, which clears them.
    static std::array<bool, AwardDisplays::kAwardCount> hidden{};
    return hidden;
}

// Each award grid on the row of the Log Page Display's current QSO, when the
// display shows one.
void positionAwardGridsOnCurrentQSO(const dao::Recordset& current) {
    // Without a current record there are no fields to read, so the grids stay where they are.
    // isOpen() comes first because the other tests ask about the contents of an open recordset.
    if (!current.isOpen() || current.recordCount() == 0 || current.eof() || current.bof())
        return;
    auto item = [&current](int i) { return CorvelModule::GetQSOField(current, i); };
    CorvelModule::UpdateProgressDisplays(item(Item::Call), item(Item::DXCCID), item(Item::DXCCPrefix),
                                         item(Item::CQZ), item(Item::APP_Varnoke_REGION), item(Item::IOTA),
                                         item(Item::GRIDSQUARE), item(Item::State), item(Item::PFX));
}

QString awardTitle(AwardDisplays::Award award) {
    // The title is built anew on each call, so the "(recomputing)" suffix goes away when the
    // caption is next set. For the year 2024 it reads "2024 Marathon Award Progress".
    if (award == AwardDisplays::Marathon)
        return QString::number(MarathonProgressTableDefinitions::GetMarathonYear()) +
               QStringLiteral(" Marathon Award Progress");
    return AwardDisplays::Name(award) + QStringLiteral(" Award Progress");
}

} // namespace

namespace CorvelModule {

void BeginRecomputeDisplays(int qsoCount) {
    try {
        logSession().lifeCycle().announceLogToEntityLookup(QString());
        Link<LogDisplayFilterLink>::current().FilterClear(false);
        // Comes before the loop below, where awardTitle asks the same definitions for the Marathon
        // year.
        MarathonProgressTableDefinitions::Initialize();
        AwardProgressUI& ui = awardProgressUI();
        ui.ProgressGrid.setVisible(false);
        ui.ProgressFrame.setCaption(QStringLiteral("DXCC/TOP Award Progress (recomputing)"));
        ui.DetailFrame.setVisible(false);
        // With no QSOs the notice is not raised, though EndRecomputeDisplays lowers it in either
        // case.
        if (qsoCount > 0)
            checkProgressNotices().setRecomputeShown(true);
        for (int a = AwardDisplays::WAZ; a < AwardDisplays::kAwardCount; ++a) {
            const auto award = static_cast<AwardDisplays::Award>(a);
            if (!AwardDisplays::DisplayOptionOn(award))
                continue;
            awardGrid(award)->setVisible(false);
            // Noted right after the hiding, so that if setting the caption fails,
            // EndRecomputeDisplays still shows the grid.
            hiddenAwardGrids()[static_cast<size_t>(a)] = true;
            awardCaption(award)->setCaption(awardTitle(award) + QStringLiteral(" (recomputing)"));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress (displays)"));
    }
}

void EndRecomputeDisplays(bool completed, const QString& savedSort) {
    try {
        AwardProgressUI& ui = awardProgressUI();
        ui.ProgressGrid.setVisible(true);
        ui.DetailFrame.setVisible(true);
        ui.ProgressFrame.setCaption(completed ? QStringLiteral("DXCC/TOP Award Progress")
                                              : QStringLiteral("Award Progress"));
        checkProgressNotices().setRecomputeShown(false);
        for (int a = AwardDisplays::WAZ; a < AwardDisplays::kAwardCount; ++a) {
            // A reference, so clearing it below resets the stored flag for the next run. The flag
            // decides, not the display option, so a grid comes back even if its option was
            // switched off meanwhile.
            bool& hidden = hiddenAwardGrids()[static_cast<size_t>(a)];
            if (hidden)
                awardGrid(static_cast<AwardDisplays::Award>(a))->setVisible(true);
            hidden = false;
        }
        if (LogOpen()) {
            if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ))
                WAZModule::UpdateWAZDetailGrid();
            FormatProgressGrid();
            for (int a = AwardDisplays::WAZ; a < AwardDisplays::kAwardCount; ++a) {
                const auto award = static_cast<AwardDisplays::Award>(a);
                if (!AwardDisplays::DisplayOptionOn(award))
                    continue;
                awardCaption(award)->setCaption(awardTitle(award));
                // Its grid laid out again over the rows, its tab contents
                // shown, then filtered by its filter controls.
                awardTab(award).formatGrid();
                if (completed)
                    logSession().lifeCycle().announceAwardDisplayShown(a);
                AwardDisplays::FilterAgain(award);
            }
            LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
            logSession().display().announceQSOsChanged();
            logDisplayNotices().formatLogGrid();
            // Sorting comes before the position is restored, because reordering the rows could
            // lose the place. An empty savedSort leaves the order alone.
            if (!savedSort.isEmpty())
                filters.SortLog(savedSort);
            filters.RestoreLogPosition();
            // The log position has been restored by now, so the display's current record is the
            // QSO the award grids should follow.
            if (completed) {
                positionAwardGridsOnCurrentQSO(logSession().display().displayRecordset());
                logDisplayNotices().displayEntityNames(Options::IncludeEntityNameCheck());
            }
        }
        // Announced whether or not the recompute completed, with an empty path when no log is
        // open. The entity lookup was given an empty path in BeginRecomputeDisplays and gets the
        // real one back here.
        const QString pathname = LogOpen() ? GetLogPathname() : QString();
        logSession().lifeCycle().announceLogToEntityLookup(pathname);
        logSession().lifeCycle().announceLogToSpotCollector(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress (displays)"));
    }
}

} // namespace CorvelModule
