// The award tracking's side of the log's opening and closing: the award
// window's displays bound to the progress tables and its status filters
// restored (the session's signals), the displays let go of as the log
// closes, the DXCC credits' recordsets (logdb/links/AwardProgressLink.h), and the
// notification window's notices of long operations (logdb/links/NotificationLink.h,
// logdb/NotificationNotices.h).
#include "awards/AwardsLinks.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/NotificationWindow.h"
#include "common/Settings.h"
#include "logdb/links/AwardProgressLink.h"
#include "awards/marathon/MarathonModule.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/NotificationNotices.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/forms/DataControl.h"

#include <array>

namespace {

using AwardDisplays::Award;
using CorvelModule::CloseQuietly;

// Opens the award's progress dynaset again for its display: sorted as the
// award's display is, without filter.
dao::Recordset openProgressDynaset(Award award) {
    dao::Recordset old = AwardDisplays::ProgressRecordset(award);
    CloseQuietly(old);
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset);
    rs.setSort(AwardDisplays::SortText(award));
    rs.setFilter(QString());
    AwardDisplays::SetProgressRecordset(award, rs);
    return rs;
}

// Opens the display recordset and binds it to the award tab's data control,
// in the order Recordset, DatabaseName, RecordSource; first is the state
// number of the display recordset's step.
void bindDisplay(const QString& pathname, qint16& state, Award award, const dao::Recordset& progress,
                 qint16 first) {
    state = first;
    dao::Recordset& display = AwardDisplays::DisplayRecordset(award);
    CloseQuietly(display);
    display = progress.openRecordset();
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(award);
    state = first + 1;
    position.setRecordset(display);
    state = first + 2;
    position.setDatabaseName(pathname);
    state = first + 3;
    position.setRecordSource(AwardDisplays::TableName(award));
}

void setState(qint16& state, qint16 value) {
    if (value >= 0)
        state = value;
}

// The award's tab bound to its table as its descriptor's binding says.
void bindAward(const AwardKit::Descriptor& d, const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    const AwardKit::Binding& b = d.binding;
    AwardProgressTab tab = awardTab(d.id);
    setState(state, b.open);
    const dao::Recordset progress = openProgressDynaset(d.id);
    bindDisplay(pathname, state, d.id, progress, b.display);
    if (d.bound)
        d.bound(progress, state);
    tab.removeFilter();
    tab.formatGrid();
    for (platform::forms::ComboBox AwardProgressUI::*selector : {d.bandCombo, d.modeCombo})
        if (selector && (!b.onlyFilledSelectors || (ui.*selector).listCount() > 0))
            (ui.*selector).setListIndex(0);
    if (b.clearPanel && d.clearPanel)
        d.clearPanel(ui);
    if (d.layoutDetail) {
        setState(state, b.detailLayout);
        d.layoutDetail();
        setState(state, b.detail);
        d.showDetail();
    }
    if (b.filterAgain) {
        setState(state, b.filter);
        tab.filterAgain();
    }
    if (b.captionAgain)
        tab.updateCaption();
    setState(state, b.end);
}

// A status box from its registry value (default checked). A value that is
// not 0, 1 or 2 counts as the default.
void restoreBox(platform::forms::CheckBox& box, const QString& key) {
    const qint16 v = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key,
                                               QStringLiteral("1"));
    box.setValue(v >= 0 && v <= 2 ? v : 1);
}

// The DXCC tab and every award tab whose option is on, in the awards' order.
template <class F>
void eachShownAward(F&& f) {
    for (int a = 0; a < AwardDisplays::kAwardCount; ++a) {
        const AwardKit::Descriptor& d = AwardKit::descriptor(static_cast<Award>(a));
        if (AwardKit::displayOn(d))
            f(d);
    }
}

void bindAwardDisplays(const QString& pathname, qint16& state) {
    eachShownAward([&](const AwardKit::Descriptor& d) { bindAward(d, pathname, state); });
}

// The status boxes of the shown tabs, box by box: the first five of each
// tab but the Marathon's (the IOTA include-deleted box after each IOTA box),
// then the Marathon's two, then the DXCC include-deleted box. A box whose
// value changes filters its tab again, in this order.
void restoreStatusFilters() {
    AwardProgressUI& ui = awardProgressUI();
    const auto restoreStatusBox = [&ui](const AwardKit::Descriptor& d, int i) {
        auto& boxes = ui.*d.statusBoxes;
        if (boxes.exists(i))
            restoreBox(boxes[i], d.uiPrefix + QStringLiteral("ProgressStatus") + QString::number(i));
    };
    for (int i = 0; i <= 4; ++i)
        eachShownAward([&](const AwardKit::Descriptor& d) {
            if (d.id == AwardDisplays::Marathon)
                return;
            restoreStatusBox(d, i);
            if (d.id != AwardDisplays::DXCC && d.includeDeleted)
                restoreBox(ui.*d.includeDeleted, d.includeDeletedKey);
        });
    eachShownAward([&](const AwardKit::Descriptor& d) {
        if (d.id == AwardDisplays::Marathon)
            for (int i = 0; i <= 1; ++i)
                restoreStatusBox(d, i);
    });
    const AwardKit::Descriptor& dxcc = AwardKit::descriptor(AwardDisplays::DXCC);
    if (dxcc.includeDeleted)
        restoreBox(ui.*dxcc.includeDeleted, dxcc.includeDeletedKey);
}

void detachAwardDisplay(Award award) {
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(award);
    dao::Recordset bound = position.recordset();
    CloseQuietly(bound);
    position.setRecordset(dao::Recordset());
}

// A closing log: the award window lets go of the log's tables first. The
// DXCC tab and every award tab whose option is on is detached and its
// display recordset closed; a failure is passed over so the next tab's
// step runs. With no log bound there is nothing to detach.
void releaseAwardDisplays() {
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([] { detachAwardDisplay(AwardDisplays::DXCC); });
    for (int a = AwardDisplays::WAZ; a <= AwardDisplays::WPX; ++a) {
        const auto award = static_cast<Award>(a);
        bool on = false;
        step([&] { on = AwardDisplays::DisplayOptionOn(award); });
        if (!on)
            continue;
        step([&] { detachAwardDisplay(award); });
        step([&] { CloseQuietly(AwardDisplays::DisplayRecordset(award)); });
    }
}

class AwardTracking final : public AwardProgressLink {
public:
    void InitializeDXCCCredit(const QString& pathname) override { CorvelModule::InitializeDXCCCredit(pathname); }
    void CloseDXCCCreditRecordset() override { CorvelModule::CloseDXCCCreditRecordset(); }
    void SeedMarathonProgress(dao::Database& db) override { MarathonModule::SeedMarathonProgress(db); }
};

class LongOperationNotices final : public NotificationLink {
public:
    void NotifyUser(const QString& caption, const QString& message) override {
        CorvelModule::NotifyUser(caption, message);
    }
    void UpdateUserNotification(const QString& message) override { CorvelModule::UpdateUserNotification(message); }
    void RemoveUserNotification() override { CorvelModule::RemoveUserNotification(); }
};

// The notification window's progress bar as the long operations tell it.
void showNotificationProgress(const QString& toolTip) {
    NotificationWindow& note = notificationWindow();
    note.RecomputeProgress.setToolTipText(toolTip);
    note.RecomputeProgress.setMin(0);
    note.RecomputeProgress.setMax(1000);
    note.RecomputeProgress.setValue(0);
    note.RecomputeProgress.setVisible(true);
}

void advanceNotificationProgress(int done, int total) {
    NotificationWindow& note = notificationWindow();
    note.RecomputeProgress.setValue(note.RecomputeProgress.max() * done / total);
}

} // namespace

void InstallAwardProgressLinks() {
    static AwardTracking tracking;
    static LongOperationNotices notices;
    Link<AwardProgressLink>::install(&tracking);
    Link<NotificationLink>::install(&notices);
    static const std::array<QMetaObject::Connection, 2> progress = {
        QObject::connect(&notificationNotices(), &NotificationNotices::progressShown, showNotificationProgress),
        QObject::connect(&notificationNotices(), &NotificationNotices::progressAdvanced, advanceNotificationProgress),
    };
    (void)progress;
    LogSession& session = logSession();
    if (session.firstSubscription("awards.progressDisplays")) {
        // The open's steps of the award window. A failure goes back to the
        // open, which reports it at its state.
        session.lifeCycle().addAwardDisplaysStep(bindAwardDisplays);
        session.lifeCycle().addAwardFiltersStep(restoreStatusFilters);
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::awardModeFiltersRefilling,
                         CorvelModule::InitializeDXCCProgressModeFilterCombo);
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosing, releaseAwardDisplays);
        // The Summary command is usable while the log has QSOs to move through.
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logActionsChanged,
                         [](const LogActions& actions) { awardProgressUI().SummaryCmd.setEnabled(actions.navigation); });
    }
}
