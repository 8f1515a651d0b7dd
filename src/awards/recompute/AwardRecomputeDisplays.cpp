#include "awards/recompute/AwardRecomputeDisplays.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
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

namespace {

// The award's frame, whose caption names it.
platform::forms::Frame* awardCaption(AwardDisplays::Award award) {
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

// Each award grid on the row of the Log Page Display's current QSO, when the
// display shows one.
void positionAwardGridsOnCurrentQSO(const dao::Recordset& current) {
    if (!current.isOpen() || current.recordCount() == 0 || current.eof() || current.bof())
        return;
    auto item = [&current](int i) { return CorvelModule::GetQSOField(current, i); };
    CorvelModule::UpdateProgressDisplays(item(Item::Call), item(Item::DXCCID), item(Item::DXCCPrefix),
                                         item(Item::CQZ), item(Item::APP_Varnoke_REGION), item(Item::IOTA),
                                         item(Item::GRIDSQUARE), item(Item::State), item(Item::PFX));
}

QString awardTitle(AwardDisplays::Award award) {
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
        MarathonProgressTableDefinitions::Initialize();
        AwardProgressUI& ui = awardProgressUI();
        ui.ProgressGrid.setVisible(false);
        ui.ProgressFrame.setCaption(QStringLiteral("DXCC/TOP Award Progress (recomputing)"));
        ui.DetailFrame.setVisible(false);
        if (qsoCount > 0)
            checkProgressNotices().setRecomputeShown(true);
        for (int a = AwardDisplays::WAZ; a < AwardDisplays::kAwardCount; ++a) {
            const auto award = static_cast<AwardDisplays::Award>(a);
            if (AwardDisplays::DisplayOptionOn(award))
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
        if (LogOpen()) {
            FormatProgressGrid();
            for (int a = AwardDisplays::WAZ; a < AwardDisplays::kAwardCount; ++a) {
                const auto award = static_cast<AwardDisplays::Award>(a);
                if (!AwardDisplays::DisplayOptionOn(award))
                    continue;
                awardCaption(award)->setCaption(awardTitle(award));
                AwardDisplays::FilterAgain(award);
            }
            LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
            logSession().display().announceQSOsChanged();
            logDisplayNotices().formatLogGrid();
            if (!savedSort.isEmpty())
                filters.SortLog(savedSort);
            filters.RestoreLogPosition();
            if (completed) {
                positionAwardGridsOnCurrentQSO(logSession().display().displayRecordset());
                logDisplayNotices().displayEntityNames(Options::IncludeEntityNameCheck());
            }
        }
        const QString pathname = LogOpen() ? GetLogPathname() : QString();
        logSession().lifeCycle().announceLogToEntityLookup(pathname);
        logSession().lifeCycle().announceLogToSpotCollector(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress (displays)"));
    }
}

} // namespace CorvelModule
