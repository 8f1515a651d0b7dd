// The award tracking's side of what the log asks of it (logdb/AwardProgressLink.h)
// and the notification window's (logdb/NotificationLink.h): the award
// progress tables, the award window's displays bound to them at an opening,
// the DXCC credits and the notices of long operations.
#include "awards/AwardsLinks.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressTab.h"
#include "awards/AwardProgressTables.h"
#include "awards/AwardProgressUI.h"
#include "awards/DXCCCreditModule.h"
#include "awards/NotificationWindow.h"
#include "common/Settings.h"
#include "logdb/AwardProgressLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/NotificationLink.h"
#include "logdb/ProgressTables.h"
#include "platform/forms/DataControl.h"

namespace {

using AwardDisplays::Award;
using CorvelModule::CloseQuietly;

// trackedAward converts between the two enums by number alone, so each pair has to match.
// Reordering one enum, or adding an award to just one of the counts, stops the build here instead
// of sending calls to the wrong award's table.
static_assert(int(AwardProgressLink::DXCC) == int(AwardDisplays::DXCC) &&
                  int(AwardProgressLink::WAZ) == int(AwardDisplays::WAZ) &&
                  int(AwardProgressLink::Marathon) == int(AwardDisplays::Marathon) &&
                  int(AwardProgressLink::IOTA) == int(AwardDisplays::IOTA) &&
                  int(AwardProgressLink::VUCC) == int(AwardDisplays::VUCC) &&
                  int(AwardProgressLink::WAS) == int(AwardDisplays::WAS) &&
                  int(AwardProgressLink::WPX) == int(AwardDisplays::WPX) &&
                  AwardProgressLink::kAwardCount == AwardDisplays::kAwardCount,
              "the log's award numbering is the award tracking's");

Award trackedAward(AwardProgressLink::Award which) { return static_cast<Award>(which); }

// Opens the award's progress dynaset again for its display: sorted as the
// award's display is, without filter.
dao::Recordset openProgressDynaset(Award award) {
    // The previous dynaset is closed before the table is opened again, and the new one takes its
    // place in AwardDisplays at the end, so later readers of ProgressRecordset get the open one.
    dao::Recordset old = AwardDisplays::ProgressRecordset(award);
    CloseQuietly(old);
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset);
    // In DAO, Sort and Filter do not rearrange the recordset they are set on; they act on
    // recordsets opened from it afterwards. They must therefore be set before the callers derive
    // their display recordset with progress.openRecordset().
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
    // state belongs to the caller and keeps its last number when a step throws, which tells how
    // far the binding came. For WAZ, first is 1030: 1030 covers opening the display, 1031 the
    // recordset, 1032 the database name and 1033 the record source.
    state = first;
    // A reference to the slot AwardDisplays keeps, so the assignment below stores the new
    // recordset there for later use, including its closing in releaseAwardDisplays. The old one is
    // closed before it is overwritten.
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

// Expects a list that already has entries, since index 0 does not exist in an empty one.
void firstEntry(platform::forms::ComboBox& list) { list.setListIndex(0); }
// For lists that may still be empty at this point; those are left without a selection.
void firstEntryWhenFilled(platform::forms::ComboBox& list) {
    if (list.listCount() > 0)
        list.setListIndex(0);
}

// Takes the same steps as bindDisplay but with its own numbers: 1016 covers the progress dynaset,
// and 1017 to 1020 the display recordset and the data control. The steps after 1020 prepare a
// further recordset, the grids and the filter lists.
void bindDXCC(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    state = 1016;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::DXCC);
    state = 1017;
    dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    CloseQuietly(display);
    display = progress.openRecordset();
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(AwardDisplays::DXCC);
    state = 1018;
    position.setRecordset(display);
    state = 1019;
    position.setDatabaseName(pathname);
    state = 1020;
    position.setRecordSource(AwardDisplays::TableName(AwardDisplays::DXCC));
    state = 1021;
    // A further recordset from the same dynaset, with its own current record, so moving in it does
    // not move the one bound to the data control. Number 1021 stays in force through the filter
    // removal, the grid formatting and the two combos.
    CloseQuietly(CorvelModule::ProgressDisplayRecordset(1));
    CorvelModule::ProgressDisplayRecordset(1) = progress.openRecordset();
    CorvelModule::RemoveProgressFilter();
    CorvelModule::FormatProgressGrid();
    firstEntryWhenFilled(ui.ProgressBandFilterCombo);
    firstEntryWhenFilled(ui.ProgressModeFilterCombo);
    state = 1022;
    CorvelModule::FormatDetailGrid();
    state = 1023;
    CorvelModule::UpdateDetailGrid();
}

void bindWAZ(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    // No number is set before this opening, so it runs under the one bindDXCC left, 1023; the WAZ
    // numbers begin inside bindDisplay.
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::WAZ);
    bindDisplay(pathname, state, AwardDisplays::WAZ, progress, 1030);
    WAZModule::RemoveWAZProgressFilter();
    awardTab(AwardDisplays::WAZ).formatGrid();
    firstEntry(ui.WAZProgressBandFilterCombo);
    firstEntry(ui.WAZProgressModeFilterCombo);
    WAZModule::FormatWAZDetailGrid();
    state = 1034;
    WAZModule::UpdateWAZDetailGrid();
    state = 1045;
    // The filter text is fetched only after the old filter is removed and both combos are back at
    // their first entry, so anything it takes from them is the reset choice.
    WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    state = 1046;
}

void bindMarathon(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::Marathon);
    bindDisplay(pathname, state, AwardDisplays::Marathon, progress, 1050);
    MarathonModule::RemoveMarathonProgressFilter();
    awardTab(AwardDisplays::Marathon).formatGrid();
    firstEntry(ui.MarathonProgressBandFilterCombo);
    firstEntry(ui.MarathonProgressModeFilterCombo);
    MarathonModule::FilterMarathonProgress(MarathonModule::GetMarathonProgressFilter());
}

// The numbers form a block for the award: 1100 for the dynaset, 1101 to 1104 inside bindDisplay,
// and 1105 once everything is done. A failure in the filter, grid or caption steps thus leaves
// 1104. VUCC, WAS and WPX follow the same pattern from 1200, 1300 and 1400.
void bindIOTA(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    state = 1100;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::IOTA);
    bindDisplay(pathname, state, AwardDisplays::IOTA, progress, 1101);
    IOTAModule::RemoveIOTAProgressFilter();
    awardTab(AwardDisplays::IOTA).formatGrid();
    firstEntryWhenFilled(ui.IOTAProgressContFilterCombo);
    firstEntryWhenFilled(ui.IOTAProgressCategoryFilterCombo);
    IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
    IOTAModule::UpdateIOTAAwardProgressCaption();
    state = 1105;
}

void bindVUCC(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    state = 1200;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::VUCC);
    bindDisplay(pathname, state, AwardDisplays::VUCC, progress, 1201);
    VUCCModule::RemoveVUCCProgressFilter();
    awardTab(AwardDisplays::VUCC).formatGrid();
    firstEntryWhenFilled(ui.VUCCProgressBandFilterCombo);
    // Emptied before the filter is fetched below, so a grid square typed for the previous log is
    // no longer in the box at that point.
    ui.VUCCProgressGridSquare.setText(QString());
    VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
    VUCCModule::UpdateVUCCAwardProgressCaption();
    state = 1205;
}

void bindWAS(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    state = 1300;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::WAS);
    bindDisplay(pathname, state, AwardDisplays::WAS, progress, 1301);
    WASModule::RemoveWASProgressFilter();
    awardTab(AwardDisplays::WAS).formatGrid();
    firstEntryWhenFilled(ui.WASProgressBandFilterCombo);
    firstEntryWhenFilled(ui.WASProgressModeFilterCombo);
    WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
    WASModule::UpdateWASAwardProgressCaption();
    state = 1305;
}

void bindWPX(const QString& pathname, qint16& state) {
    AwardProgressUI& ui = awardProgressUI();
    state = 1400;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::WPX);
    bindDisplay(pathname, state, AwardDisplays::WPX, progress, 1401);
    WPXModule::RemoveWPXProgressFilter();
    awardTab(AwardDisplays::WPX).formatGrid();
    firstEntryWhenFilled(ui.WPXProgressBandFilterCombo);
    firstEntryWhenFilled(ui.WPXProgressModeFilterCombo);
    WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
    WPXModule::UpdateWPXAwardProgressCaption();
    state = 1405;
}

// A status box from its registry value (default checked). A value that is
// not 0, 1 or 2 counts as the default.
void restoreBox(platform::forms::CheckBox& box, const QString& key) {
    const qint16 v = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key,
                                               QStringLiteral("1"));
    // The range is checked before the box sees the number, because a box refuses other values with
    // an exception, and that would end the restoring of the remaining boxes. A stored 7 becomes 1,
    // while 2 is kept as greyed.
    box.setValue(v >= 0 && v <= 2 ? v : 1);
}

// DXCC is bound whatever the options say; the others only when their display option is on.
// Exceptions are not caught here, so a failure in one award leaves the later ones unbound, with
// state showing the step.
void bindAwardDisplays(const QString& pathname, qint16& state) {
    bindDXCC(pathname, state);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ))
        bindWAZ(pathname, state);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::Marathon))
        bindMarathon(pathname, state);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA))
        bindIOTA(pathname, state);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::VUCC))
        bindVUCC(pathname, state);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAS))
        bindWAS(pathname, state);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::WPX))
        bindWPX(pathname, state);
}

// Each award has five status boxes, except Marathon with two, and a box's key is the award's
// prefix plus its index: index 3 gives "WAZProgressStatus3", while DXCC uses the bare
// "ProgressStatus3". The options are read once before the loop, and boxes of an award that is
// switched off are not touched.
void restoreStatusFilters() {
    AwardProgressUI& ui = awardProgressUI();
    const bool waz = AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ);
    const bool iota = AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA);
    const bool vucc = AwardDisplays::DisplayOptionOn(AwardDisplays::VUCC);
    const bool was = AwardDisplays::DisplayOptionOn(AwardDisplays::WAS);
    const bool wpx = AwardDisplays::DisplayOptionOn(AwardDisplays::WPX);
    for (int i = 0; i <= 4; ++i) {
        const QString n = QString::number(i);
        restoreBox(ui.ProgressStatusCheck[i], QStringLiteral("ProgressStatus") + n);
        if (waz)
            restoreBox(ui.WAZProgressStatusCheck[i], QStringLiteral("WAZProgressStatus") + n);
        if (iota) {
            restoreBox(ui.IOTAProgressStatusCheck[i], QStringLiteral("IOTAProgressStatus") + n);
            restoreBox(ui.IOTAIncludeDeletedCheck, QStringLiteral("IncludeIOTADeleted"));
        }
        if (vucc)
            restoreBox(ui.VUCCProgressStatusCheck[i], QStringLiteral("VUCCProgressStatus") + n);
        if (was)
            restoreBox(ui.WASProgressStatusCheck[i], QStringLiteral("WASProgressStatus") + n);
        if (wpx)
            restoreBox(ui.WPXProgressStatusCheck[i], QStringLiteral("WPXProgressStatus") + n);
    }
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::Marathon))
        for (int i = 0; i <= 1; ++i)
            restoreBox(ui.MarathonProgressStatusCheck[i], QStringLiteral("MarathonProgressStatus") + QString::number(i));
    restoreBox(ui.IncludeDeletedCheck, QStringLiteral("IncludeDeleted"));
}


// The handle is taken from the control first, as it could not be reached there after the reset.
// Assigning an empty recordset then keeps the control from referring to a closed one.
void detachAwardDisplay(Award award) {
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(award);
    dao::Recordset bound = position.recordset();
    CloseQuietly(bound);
    position.setRecordset(dao::Recordset());
}

// The DXCC table has its own builder; the other awards share one that takes the award as a
// parameter. The table goes into the database passed in, which need not be the log that is
// currently open.
void createAwardProgressTable(Award award, dao::Database& db) {
    if (award == AwardDisplays::DXCC)
        CorvelModule::CreateProgressTable(db);
    else
        CreateAwardProgressTable(award, db);
}

// A closing log: the award window lets go of the log's tables first. The
// DXCC tab and every award tab whose option is on is detached and its
// display recordset closed; a failure is passed over so the next tab's
// step runs. With no log bound there is nothing to detach.
void releaseAwardDisplays() {
    // Each action gets its own try block, so a tab whose detaching fails still has its display
    // recordset closed. Exceptions not derived from std::exception pass through.
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([] { detachAwardDisplay(AwardDisplays::DXCC); });
    // Relies on the awards from WAZ to WPX having consecutive numbers, with DXCC outside that
    // range because it is handled above.
    for (int a = AwardDisplays::WAZ; a <= AwardDisplays::WPX; ++a) {
        const auto award = static_cast<Award>(a);
        // Starts as false, so when reading the option itself fails, the award counts as switched
        // off and is skipped.
        bool on = false;
        step([&] { on = AwardDisplays::DisplayOptionOn(award); });
        if (!on)
            continue;
        step([&] { detachAwardDisplay(award); });
        // Also reaches a recordset that the control never got, as when bindDisplay opened it but
        // failed at setRecordset.
        step([&] { CloseQuietly(AwardDisplays::DisplayRecordset(award)); });
    }
}

// Lets the log code work with the award tables through an interface, without including the award
// headers. It holds no data of its own: calls that name an award convert the number with
// trackedAward and pass on to AwardDisplays or the helpers above.
class AwardTracking final : public AwardProgressLink {
public:
    QString TableName(Award which) override { return AwardDisplays::TableName(trackedAward(which)); }
    int CurrentFieldCount(Award which) override { return AwardDisplays::CurrentFieldCount(trackedAward(which)); }
    QString Name(Award which) override { return AwardDisplays::Name(trackedAward(which)); }
    bool DisplayOptionOn(Award which) override { return AwardDisplays::DisplayOptionOn(trackedAward(which)); }
    dao::Recordset ProgressRecordset(Award which) override { return AwardDisplays::ProgressRecordset(trackedAward(which)); }
    void SetProgressRecordset(Award which, const dao::Recordset& rs) override {
        AwardDisplays::SetProgressRecordset(trackedAward(which), rs);
    }
    void CreateProgressTable(Award which, dao::Database& db) override { createAwardProgressTable(trackedAward(which), db); }
    void BindAwardDisplays(const QString& pathname, qint16& state) override { bindAwardDisplays(pathname, state); }
    void RestoreStatusFilters() override { restoreStatusFilters(); }
    void InitializeDXCCProgressModeFilterCombo() override { CorvelModule::InitializeDXCCProgressModeFilterCombo(); }
    // Copies the definitions into a vector, so the caller owns its list and does not depend on the
    // container used by DXCCCreditModule.
    std::vector<CorvelModule::FieldDefinition> DXCCCreditFields() override {
        const auto& fields = DXCCCreditModule::DXCCCreditFields();
        return std::vector<CorvelModule::FieldDefinition>(fields.begin(), fields.end());
    }
    void InitializeDXCCCredit(const QString& pathname) override { CorvelModule::InitializeDXCCCredit(pathname); }
    void CloseDXCCCreditRecordset() override { CorvelModule::CloseDXCCCreditRecordset(); }
};

// Text notices are passed on to CorvelModule, whereas the progress bar is driven directly on the
// notification window.
class LongOperationNotices final : public NotificationLink {
public:
    void NotifyUser(const QString& caption, const QString& message) override {
        CorvelModule::NotifyUser(caption, message);
    }
    void UpdateUserNotification(const QString& message) override { CorvelModule::UpdateUserNotification(message); }
    void RemoveUserNotification() override { CorvelModule::RemoveUserNotification(); }
    // Has to run before SetProgress, which scales to the maximum set here. The value returns to 0
    // before the bar is shown, so the end position of an earlier operation does not appear.
    void ShowProgress(const QString& toolTip) override {
        NotificationWindow& note = notificationWindow();
        note.RecomputeProgress.setToolTipText(toolTip);
        note.RecomputeProgress.setMin(0);
        note.RecomputeProgress.setMax(1000);
        note.RecomputeProgress.setValue(0);
        note.RecomputeProgress.setVisible(true);
    }
    void SetProgress(int done, int total) override {
        NotificationWindow& note = notificationWindow();
        // Scales to the bar's range: 50 of 200 gives 1000 * 50 / 200 = 250. The multiplication
        // comes first because 50 / 200 alone is 0 in whole numbers. As the divisor, total must not
        // be 0.
        note.RecomputeProgress.setValue(note.RecomputeProgress.max() * done / total);
    }
};

} // namespace

void InstallAwardProgressLinks() {
    // The links are given plain addresses, so both objects must outlive their use; as static
    // locals they last until the program ends.
    static AwardTracking tracking;
    static LongOperationNotices notices;
    Link<AwardProgressLink>::install(&tracking);
    Link<NotificationLink>::install(&notices);
    LogSession& session = logSession();
    // QObject::connect adds another connection at each call, so without this test a second
    // installation would run the handlers twice per signal. Installing the two links again merely
    // sets the same addresses.
    if (session.firstSubscription("awards.progressDisplays")) {
        // A connection to a plain function without a context object is called directly, so the
        // displays have let go of the tables by the time the emitting of logClosing returns.
        QObject::connect(&session, &LogSession::logClosing, releaseAwardDisplays);
        // The Summary command is usable while the log has QSOs to move through.
        QObject::connect(&session, &LogSession::logActionsChanged,
                         [](const LogActions& actions) { awardProgressUI().SummaryCmd.setEnabled(actions.navigation); });
    }
}
