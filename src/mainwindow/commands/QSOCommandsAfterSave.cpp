// The processing after each write of the current QSO's row: entry, the
// carried begin time, the change analysis and the finish.
#include "logdb/Items.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "mainwindow/commands/ChangeAnalysis.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/shared/QSOStore.h"
#include "common/LocaleText.h"
#include "config/setup/CorvelSetup.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "reference/ItemAccess.h"
#include "reports/LogReportAbort.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "common/TextHelpers.h"

#include <QAbstractItemModel>
#include <optional>
#include <utility>
#include <QTableView>

namespace {

const QString kAfterUpdateTrace = QStringLiteral("CorvelMain.LogGrid_AfterUpdate");


// The six items of the written row the debug log shows: Call, DXCCID, freq,
// band, mode and the begin.
void debugRowItems(const dao::Recordset& rs) {
    const struct {
        int item;
        const char* label;
    } items[] = {{Item::Call, "Call"}, {Item::DXCCID, "DXCCID"}, {Item::Freq, "freq"},
                 {Item::Band, "band"}, {Item::Mode, "mode"},     {Item::QSO_Begin, "qso begin"}};
    for (const auto& i : items)
        Common::DebugLog(kAfterUpdateTrace + QStringLiteral(":   ") + QString::fromLatin1(i.label) +
                         QStringLiteral(" = ") + CorvelModule::GetQSOField(rs, i.item));
}

// The snapshot completion order after the analysis.
constexpr int kCompletedItems[] = {Item::Band,
                                   Item::Call,
                                   Item::CQZ,
                                   Item::DXCCID,
                                   Item::DXCCPrefix,
                                   Item::APP_Varnoke_EQSL_MEMBER,
                                   Item::APP_Varnoke_EQSL_QSL_RCVD,
                                   Item::GRIDSQUARE,
                                   Item::APP_Varnoke_Grid2,
                                   Item::APP_Varnoke_Grid3,
                                   Item::APP_Varnoke_Grid4,
                                   Item::IOTA,
                                   Item::IOTAVerified,
                                   Item::APP_Varnoke_LotWConfirmation,
                                   Item::APP_Varnoke_LotW_QSL_RCVD,
                                   Item::Mode,
                                   Item::MYQTHID,
                                   Item::QSL_Rcvd,
                                   Item::QSO_Begin,
                                   Item::PFX,
                                   Item::PROP_MODE,
                                   Item::APP_Varnoke_REGION,
                                   Item::SAT_NAME,
                                   Item::State,
                                   Item::TX_Power,
                                   Item::VUCCVerified,
                                   Item::WASVerified,
                                   Item::WAZVerified,
                                   Item::WPXVerified,
                                   Item::MarathonCountryRisk,
                                   Item::MarathonZoneRisk};

// Whether the recordset's current row is the row (not while adding).
bool standingOn(const dao::Recordset& rs, qint64 rowid) {
    try {
        return rs.editMode() != dao::EditMode::Add && !rs.bof() && !rs.eof() && rs.bookmark().rowid == rowid;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void QSOCommands::buildAfterSave(platform::forms::DataControl& logPosition) {
    logPosition.onAfterUpdate = [this] { LogGrid_AfterUpdate(); };
    CallbookCmd.setToolTipText(QStringLiteral(
        "click to update the current QSO with information from the callbook and the entity databases; CTRL-click to "
        "replace its information; ALT-click to update every QSO in the Log Page Display"));
    CallbookCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        CallbookCmd_MouseDown(button, shift, x, y);
    };
    CallbookCmd.onClick = [this] { CallbookCmd_Click(); };
    LogReportFrame.move(120, 4740, 7440, 840);
    LogReportFrame.setVisible(false);
    LogReportProgress.move(120, 300, 6000, 255);
    AbortLogReportCmd.move(6240, 240, 1000, 375);
    AbortLogReportCmd.setToolTipText(QStringLiteral("click to abort the current activity"));
    // The running report or batch loop sees the flag at its next row.
    AbortLogReportCmd.onClick = [] {
        Common::ProcedureScope("CorvelMain", "AbortLogReportCmd_Click").guard([] { CorvelModule::SetAbortLogReport(); });
    };
}

void QSOCommands::enterAfterSaveState(qint16& state, qint16 value) {
    state = value;
    if (onAfterSaveState)
        onAfterSaveState(value);
}

QString QSOCommands::GetPLMarathonRiskRecomputeFilter() { return MarathonRiskRecomputeFilter; }

void QSOCommands::LogGrid_AfterUpdate() { AfterCurrentRowWritten(nullptr); }

std::optional<QSORecord> QSOCommands::StoreTypedQSO(const QString& callerInfo, QString* failure) {
    // The hook comes back however the store ends.
    struct HeldAfterUpdate {
        platform::forms::DataControl& position;
        std::function<void()> hook = std::exchange(position.onAfterUpdate, nullptr);
        ~HeldAfterUpdate() { position.onAfterUpdate = std::move(hook); }
    };
    std::optional<QSORecord> stored;
    {
        const HeldAfterUpdate held{logPageDisplay().LogPosition};
        stored = CorvelModule::StoreCurrentQSORecord(callerInfo, failure, false);
    }
    if (stored) {
        AfterCurrentRowWritten(&*stored);
        // The log's checkpoint counts down from the end of the processing,
        // as it does after the after-update of any other write.
        CorvelModule::CheckpointLog();
    }
    return stored;
}

void QSOCommands::AfterCurrentRowWritten(const QSORecord* stored) {
    Common::ProcedureScope scope("CorvelMain", "LogGrid_AfterUpdate");
    qint16 state = 0;
    // The lock as the caller held it comes back however this ends, unless its
    // holder gave it up meanwhile.
    std::optional<CommandInProgressScope> lock;
    try {
        enterAfterSaveState(state, 0);
        lock.emplace();
        CorvelModule::SetMainQSOActive(false);
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        const bool debug = Common::GetDebug();
        if (debug) {
            Common::DebugLog(scope.name() + QStringLiteral(": Start, QSOWasModified = ") +
                             Common::TrueFalseText(CorvelModule::RecordModified()));
            debugRowItems(rs);
        }
        rs.setBookmark(rs.lastModified());
        LogGridAfterUpdateFired = true;
        if (debug) {
            Common::DebugLog(scope.name() + QStringLiteral(": Bookmark set to LastModified"));
            debugRowItems(rs);
            Common::DebugLog(scope.name() + QStringLiteral(":   SaveViaCapture = ") + Common::TrueFalseText(SaveViaCapture));
            Common::DebugLog(scope.name() + QStringLiteral(":   SkipAfterLogGridUpdateProcessing = ") +
                             Common::TrueFalseText(SkipAfterLogGridUpdateProcessing));
            Common::DebugLog(scope.name() + QStringLiteral(":   OptimizeForRealtimeQSOEntry = ") +
                             Common::TrueFalseText(Options::AutoSetDateTimeCheck()));
        }
        CorvelModule::SetModified(false, QStringLiteral("CorvelMain.AfterUpdate"));

        if (!SkipAfterLogGridUpdateProcessing)
            AfterQSOStored(state, stored ? *stored : CorvelModule::QSOFromCurrentItemBoxes(), rs.bookmark().rowid,
                           StoredBy::MainWindow);

        ShowCommandsForNextEdit(state);
        lock.reset();
        Common::DebugLog(scope.name() + QStringLiteral(": complete"));
    } catch (const std::exception& e) {
        scope.step(state);
        scope.report(e);
    }
}

void QSOCommands::ShowQSOStoredElsewhere(qint64 rowid) {
    Common::ProcedureScope scope("CorvelMain", "LogGrid_AfterUpdate");
    qint16 state = 0;
    // The lock as the caller held it comes back however this ends, unless its
    // holder gave it up meanwhile.
    std::optional<CommandInProgressScope> lock;
    try {
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        if (!rs.isOpen())
            return;
        if (standingOn(rs, rowid)) {
            if (!logPageDisplay().LogPosition.dataChanged())
                logPageDisplay().LogPosition.updateControls();
            return;
        }
        enterAfterSaveState(state, 0);
        lock.emplace();
        Common::DebugLog(scope.name() + QStringLiteral(": QSO stored elsewhere, row ") + QString::number(rowid));
        // The whole log is shown again, as for a new QSO of the main window:
        // a filter command in force is undone (also one given while the log
        // was still empty, which only set the filter), and the caption counts
        // the new row once it is current.
        if (logPageDisplay().LogFiltered())
            logPageDisplay().FilterClear(false);
        logSession().display().announceQSOsChanged();
        if (!CorvelModule::MoveLogDisplayToRow(rowid))
            throw std::runtime_error("the stored QSO's row is not in the Log Page Display");
        CorvelModule::UpdateCaption(QString());
        CorvelModule::SetMainQSOActive(false);
        CorvelModule::SetModified(false, QStringLiteral("CorvelMain.AfterUpdate"));
        ResetOriginalValues();
        const QSORecord qso = QSORecord::fromRow(rs);
        AfterQSOStored(state, qso, rowid, StoredBy::Elsewhere);
        LastSavedQSOEnd = qso[Item::QSO_End];
        ShowCommandsForNextEdit(state);
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        lock.reset();
        Common::DebugLog(scope.name() + QStringLiteral(": complete"));
    } catch (const std::exception& e) {
        scope.step(state);
        scope.report(e);
    }
}

void QSOCommands::AfterQSOStored(qint16& state, const QSORecord& qso, qint64 rowid, StoredBy by) {
    // The award updates and the queue entry read the stored row: the
    // display stands on it.
    CorvelModule::MoveLogDisplayToRow(rowid);
    const bool debug = Common::GetDebug();
    if (by == StoredBy::MainWindow)
        CarryOverQSOBegin(state);

    enterAfterSaveState(state, 6);
    SaveViaCapture = false;
    CorvelSetup& setup = corvelSetup();
    ChangeAnalysis::Inputs in;
    in.original = OriginalValues;
    in.current = CurrentValues;
    // The rules read what the item's selector and boxes show for the written
    // row (the row's text where an item has no selector).
    QSOItemPanels& panels = qsoItemPanels();
    auto shown = [&panels, &qso](int item) {
        return panels.Fieldcombo.exists(item) ? panels.Fieldcombo[item].text() : qso[item];
    };
    in.bandSelector = shown(Item::Band);
    in.modeSelector = shown(Item::Mode);
    in.eqslRcvdSelector = shown(Item::APP_Varnoke_EQSL_QSL_RCVD);
    in.lotwRcvdSelector = shown(Item::APP_Varnoke_LotW_QSL_RCVD);
    in.wazVerifiedSelector = shown(Item::WAZVerified);
    in.iotaVerifiedSelector = shown(Item::IOTAVerified);
    in.vuccVerifiedSelector = shown(Item::VUCCVerified);
    in.wasVerifiedSelector = shown(Item::WASVerified);
    in.wpxVerifiedSelector = shown(Item::WPXVerified);
    in.dxccIdBox = panels.Fieldbox[Item::DXCCID].text();
    in.stateBox = panels.Fieldbox[Item::State].text();
    in.writtenZoneRisk = qso[Item::MarathonZoneRisk];
    in.writtenCountryRisk = qso[Item::MarathonCountryRisk];
    in.dxccQRP = setup.DXCCQRPCheck.value() == 1;
    in.counteQSL = setup.CounteQSLCheck.value() == 1;
    in.wazRealtime = setup.WAZProgressDisplayCheck.value() == 1;
    in.marathonRealtime = setup.MarathonProgressDisplayCheck.value() == 1;
    for (int i = 0; i < 4; ++i)
        in.realtime[i] = setup.RealtimeProgressDisplayCheck.exists(i) &&
                         setup.RealtimeProgressDisplayCheck[i].value() != 0;
    in.wasQRP = setup.WASQRPCheck.value() == 1;
    in.maxPower = setup.MaxPower.text();
    in.pelvatchVersion = DDEClientModule::GetPelvatchVersion();
    const ChangeAnalysis::Findings changes =
        ChangeAnalysis::Analyse(in, [this, &state](int s) { enterAfterSaveState(state, static_cast<qint16>(s)); });

    if (changes.anyRecomputeRequired())
        logPageDisplay().RowChangeLookupTimer.setEnabled(false);
    enterAfterSaveState(state, 100);
    if (debug) {
        const std::pair<const char*, bool> flags[] = {
            {"   DXCCRecomputeRequired     = ", changes.DXCCRecomputeRequired},
            {"   IOTARecomputeRequired     = ", changes.IOTARecomputeRequired},
            {"   MarathonRecomputeRequired = ", changes.MarathonRecomputeRequired},
            {"   VUCCRecomputeRequired     = ", changes.VUCCRecomputeRequired},
            {"   WASRecomputeRequired      = ", changes.WASRecomputeRequired},
            {"   WAZRecomputeRequired      = ", changes.WAZRecomputeRequired},
            {"   WPXRecomputeRequired      = ", changes.WPXRecomputeRequired}};
        for (const auto& [label, value] : flags)
            Common::DebugLog(QString::fromLatin1(label) + Common::TrueFalseText(value));
    }
    enterAfterSaveState(state, 101);
    // An item the edit did not capture takes the text the row now holds (the
    // bound boxes show just that). QSO_Begin is taken to the second as the row
    // holds it, not as the date box shows it (to the minute by default): the
    // queue entry is looked for under that begin, and a begin cut to the
    // minute would miss the QSO's card when its call was changed.
    for (const int item : kCompletedItems) {
        if (OriginalValues[item] != QLatin1String("~"))
            continue;
        const QString& text = qso[item];
        OriginalValues[item] = text;
        CurrentValues[item] = text;
    }
    // The queue entry is looked for under the values the QSO had
    // before the edit as well; the snapshot is reset before then.
    const QString originalCall = OriginalValues[Item::Call];
    const QString originalBegin = OriginalValues[Item::QSO_Begin];

    AfterSaveAwardUpdates(state, changes);
    RefreshQSLQueueEntry(state, originalCall, originalBegin);
}

void QSOCommands::ShowCommandsForNextEdit(qint16& state) {
    enterAfterSaveState(state, 204);
    qsoItemPanels().SetEditVisible(Options::RequireEditCheck() && !CorvelModule::RecordModified());
    const bool logQSOsTab = MainFrame::CurrentTab() == 0;
    EditCmd.setVisible(logQSOsTab && qsoItemPanels().GetEditVisible());
    SaveCmd[0].setVisible(logQSOsTab && !EditCmd.visible());
    SaveCmd[0].setCaption(QStringLiteral("Save"));
    qsoItemPanels().ClearIgnoreFlags();
}

void QSOCommands::CarryOverQSOBegin(qint16& state) {
    enterAfterSaveState(state, 1);
    if (Options::AutoSetDateTimeCheck() || SaveViaCapture || CreatingNewQSO)
        return;
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    enterAfterSaveState(state, 2);
    const QString beginText = CorvelModule::GetQSOField(rs, Item::QSO_Begin);
    enterAfterSaveState(state, 3);
    const QString endText = CorvelModule::GetQSOField(rs, Item::QSO_End);
    if (beginText.isEmpty() || endText.isEmpty())
        return;
    enterAfterSaveState(state, 4);
    double prevBegin = 0, prevEnd = 0;
    if (!Common::LocaleTextToDate(beginText.trimmed(), prevBegin) || !Common::LocaleTextToDate(endText.trimmed(), prevEnd))
        return;
    enterAfterSaveState(state, 5);
    Common::DebugLog(kAfterUpdateTrace + QStringLiteral(":    PrevBegin = ") + Common::ShortDateTimeText(prevBegin));
    Common::DebugLog(kAfterUpdateTrace + QStringLiteral(":    PrevEnd = ") + Common::ShortDateTimeText(prevEnd));
    if (prevBegin > prevEnd)
        prevEnd = prevBegin;
    const platform::ole::DateParts p =
        platform::ole::toParts(Options::RoundTableCheck() ? prevBegin : prevEnd);
    const double carried = platform::ole::fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second + 1);
    CorvelModule::SetPrevFieldValue(Item::QSO_Begin, Common::ShortDateTimeText(carried));
    Common::DebugLog(kAfterUpdateTrace + QStringLiteral(":    PrevFieldValue = ") + CorvelModule::GetPrevFieldValue(Item::QSO_Begin));
}
