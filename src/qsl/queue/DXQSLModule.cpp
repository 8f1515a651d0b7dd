/*
 * Keeps the single shared state of the QSL print queue and moves it through its life: start-up,
 * preparing the table, opening, closing and shutdown. Start-up decides whether a separate file or
 * the log holds the queue, and the later steps follow that flag. ConfigureQSLTable has to succeed
 * on a file before OpenQSLRecordset is used on it, since it creates or upgrades the table that is
 * then opened. Opening binds the recordsets to the tab and marks the queue open only near its end;
 * a failure on the way closes everything again and disables the queue commands.
 */
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/QSLPrintJob.h"
#include "qsl/address/QSLWriteBack.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/Versions.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLQueueUpgrade.h"
#include "qsl/QSLTab.h"
#include "common/TextHelpers.h"

namespace DXQSLModule {

namespace {

const QString kQueueTable = QStringLiteral("PrintQueue");
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// The queue's state: where it lives, the database of the separate file,
// the base recordset (its sort is the queue's order) and the display
// recordset opened from it.
struct QSLQueueState {
    // False only while the separate file holds the queue for the run.
    bool queueInLog = true;
    QString databasePathname;
    // Stays open between start-up and TerminateQueueStore only when the separate file holds the
    // queue; otherwise it is an empty handle.
    dao::Database separate;
    dao::Recordset queue;
    dao::Recordset display;
    // Set near the end of OpenQSLRecordset and cleared by closeQueue, so a queue that is only
    // partly opened never counts as open.
    bool queueOpen = false;
    bool suppressInfoSave = false;
    // SetCardsPerSheet lets only 1 or 4 in.
    qint16 cardsPerSheet = 4;
    // Not owned; the tab registers and withdraws itself through SetQueueTab.
    QSLTab* tab = nullptr;
};

QSLQueueState& queueState() {
    static QSLQueueState state;
    return state;
}


// A failure to close is swallowed, and the handle is replaced by an empty one either way. Callers
// can therefore use this in the middle of error handling and on a handle that was never opened.
void closeQuietly(dao::Recordset& rs) {
    try {
        if (rs.isOpen())
            rs.close();
    } catch (const std::exception&) {
    }
    rs = dao::Recordset();
}

void closeQuietly(dao::Database& db) {
    try {
        if (db.isOpen())
            db.close();
    } catch (const std::exception&) {
    }
    db = dao::Database();
}

// Closes both recordsets and unbinds the tab's data control.
void closeQueue() {
    ResetQSLPrintJobs();
    QSLQueueState& state = queueState();
    // The data control lets go of the display recordset before that is closed, so it is not left
    // bound to a closed one. A failure to unbind must not keep the recordsets open, hence the
    // empty catch.
    if (state.tab) {
        try {
            state.tab->QSLPosition.setRecordset(dao::Recordset());
        } catch (const std::exception&) {
        }
    }
    // The display was opened from the base recordset, so it is closed first.
    closeQuietly(state.display);
    closeQuietly(state.queue);
    state.queueOpen = false;
}

// The fields of the table, not counting the temporary columns an
// interrupted rebuild may have left.
int queueFieldCount(const dao::TableDef& def) {
    // A table with 87 proper fields and two leftover TempField columns gives 87 here. It therefore
    // passes the "more fields than expected" check, while needsUpgrade sees 89 and has it
    // repaired.
    int n = 0;
    for (const dao::FieldInfo& f : def.fields())
        if (!f.name.startsWith(QLatin1String("TempField"), Qt::CaseInsensitive))
            ++n;
    return n;
}

bool needsUpgrade(const dao::TableDef& def) {
    // Counts every column, temporary ones included, unlike queueFieldCount; leftovers of an
    // interrupted rebuild thus force an upgrade.
    if (static_cast<int>(def.fields().size()) != kQSLQueueFieldCount)
        return true;
    try {
        return !QueueFieldsCurrent(def);
    } catch (const std::exception&) {
        // Definitions that cannot be compared are treated as out of date, which leaves the
        // decision to the upgrade.
        return true;
    }
}

// The QSL tab's options from section "QSL".
void restoreQSLOptions() {
    QSLTab* tab = queueState().tab;
    if (!tab)
        return;
    auto setting = [](const char* key, const char* fallback) {
        return Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QString::fromLatin1(key),
                                         QString::fromLatin1(fallback));
    };
    // The order has to match the indexes of IncludeViaCheck, since the loop below pairs them by
    // position.
    const char* const vias[] = {"QSLViaBuroFilter", "QSLViaDirectFilter", "QSLViaElectronicFilter",
                                "QSLViaReplyCardFilter"};
    // Raised so that code reacting to these check boxes can tell a restore from an operator's
    // change. If a step throws in between, the catch in OpenQSLRecordset lowers it again.
    queueState().suppressInfoSave = true;
    tab->QSLPrintPreviewCheck.setValue(setting("QSLPrintPreview", "0") != 0 ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        tab->IncludeViaCheck[i].setValue(setting(vias[i], "1") != 0 ? 1 : 0);
    queueState().suppressInfoSave = false;
    tab->QSLTDFHeaderCheck.setValue(setting("QSLTDFHeader", "0") != 0 ? 1 : 0);
    const int mode = setting("AddressMode", "0");
    // A stored number without a matching option button is ignored, and the tab keeps the address
    // mode it has.
    if (tab->AddressMode.exists(mode)) {
        // The option set already raises no click; its handling still runs.
        if (tab->AddressMode[mode].value())
            tab->AddressMode_Click(mode);
        else
            tab->AddressMode[mode].setValue(true);
    }
    tab->InitializeSelfAddressedInfo();
}

} // namespace

QSLTab* QueueTab() { return queueState().tab; }

// The leaving tab is compared because a new tab may register before the old one goes: if B
// registers and A then withdraws, B stays registered.
void SetQueueTab(QSLTab* tab, QSLTab* leaving) {
    if (tab)
        queueState().tab = tab;
    else if (queueState().tab == leaving)
        queueState().tab = nullptr;
}

void ResetQSLQueueState() {
    QSLQueueState& state = queueState();
    // The recordsets and the file have to be closed before the state is overwritten, as the
    // handles are lost after that. The tab is carried over because it still exists and will not
    // register again.
    closeQueue();
    closeQuietly(state.separate);
    QSLTab* tab = state.tab;
    state = QSLQueueState();
    state.tab = tab;
}

dao::Recordset GetQSLRecordset() { return queueState().display; }
dao::Recordset GetQSLBaseRecordset() { return queueState().queue; }
// Only the handle is replaced; the tab's data control is not rebound here, so that is up to the
// caller.
void SetQSLDisplayRecordset(const dao::Recordset& rs) { queueState().display = rs; }
bool GetQSLQueueOpen() { return queueState().queueOpen; }

dao::Database QueueDatabase() {
    const QSLQueueState& state = queueState();
    return state.queueInLog ? CorvelModule::GetLogDatabase() : state.separate;
}

// Counted from the table, so that entries added through a cursor of their
// own count before the display is opened again.
int QSLQueueCount() {
    try {
        const QSLQueueState& state = queueState();
        // While OpenQSLRecordset is still working queueOpen is false, so the count is 0 until the
        // opening is nearly done, whatever the table holds.
        return state.queueOpen && state.queue.isOpen() ? QueueDatabase().tableDef(kQueueTable).recordCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
bool GetQSLQueueInLogFlag() { return queueState().queueInLog; }
QString GetQSLDatabasePathname() { return queueState().databasePathname; }
bool GetSuppressQSLInfoSave() { return queueState().suppressInfoSave; }
qint16 GetCardsPerSheet() { return queueState().cardsPerSheet; }
void SetCardsPerSheet(qint16 cards) { queueState().cardsPerSheet = cards == 1 ? 1 : 4; }

int GetCurrentQSLMode() { return Link<QSLTabLink>::current().QSLModeIndex(); }

void InitializeQueueStore() {
    QSLQueueState& state = queueState();
    state.queueOpen = false;
    state.suppressInfoSave = false;
    // The log is the assumed home of the queue; only a separate file with entries changes this
    // below.
    state.queueInLog = true;
    // No destination until the first log's is applied; nothing is published.
    Link<QSLTabLink>::current().qslMode = -1;
    InitializeQueueDefinitions();
    ResetColumnSort();
    state.databasePathname = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/QSL.mdb"));
    try {
        if (platform::sys::fileExists(state.databasePathname)) {
            state.separate = dao::Engine::instance().openDatabase(state.databasePathname);
            // hasTable is asked first, so the count is never tried on a file without the queue
            // table. Such a file is treated like one with no entries.
            const bool holdsEntries =
                state.separate.hasTable(kQueueTable) && state.separate.tableDef(kQueueTable).recordCount() > 0;
            if (holdsEntries) {
                // Has to be cleared before the opening, because QueueDatabase() follows it and
                // would otherwise look for the entries in the log.
                state.queueInLog = false;
                // When the table cannot be prepared the opening is skipped, queueOpen stays false,
                // and the check below returns the queue to the log.
                if (ConfigureQSLTable(state.databasePathname, false))
                    OpenQSLRecordset(state.databasePathname, false);
                // A separate queue that cannot be used leaves the logs their own.
                if (!state.queueOpen) {
                    closeQueue();
                    closeQuietly(state.separate);
                    state.queueInLog = true;
                }
            } else {
                // Closed first, since an open database file may refuse to be deleted.
                closeQuietly(state.separate);
                platform::sys::deleteFile(state.databasePathname);
            }
        }
    } catch (const std::exception& e) {
        Common::WriteErrorLog(QStringLiteral("DXQSLModule.Initialize: Unable to open QSLQueue: ") +
                              Common::ErrorDescription(e));
        Common::WriteErrorLog(QStringLiteral("DXQSLModule.Initialize:   QSLDatabasePathname = ") +
                              state.databasePathname);
        // Logged before the flag is put back below, so the log shows how far the start-up had
        // come.
        Common::WriteErrorLog(QStringLiteral("DXQSLModule.Initialize:   QSLQueueInLogFlag = ") + Common::TrueFalseText(state.queueInLog));
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to open QSL Queue ") + state.databasePathname +
                                                QStringLiteral("-  ") + Common::ErrorDescription(e),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        closeQueue();
        closeQuietly(state.separate);
        EnableQSLCommands(false);
        state.queueInLog = true;
    }
    Common::DebugLog(QStringLiteral("DXQSLModule.Initialize: QSLQueueInLogFlag = ") + Common::TrueFalseText(state.queueInLog));
}

void TerminateQueueStore() {
    QSLQueueState& state = queueState();
    // A queue in the log is closed by CloseQSLRecordset, not here; only the separate file is this
    // function's concern.
    if (state.queueInLog)
        return;
    closeQueue();
    closeQuietly(state.separate);
}

// Works on its own handle of the log file or on the separate database already open, as onlyIfInLog
// selects. The table is created if absent, refused if it has too many fields, and upgraded if it
// is out of date. Each way to false shows the operator a message first.
bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog) {
    QSLQueueState& state = queueState();
    Common::DebugLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: start, Pathname = ") + pathname +
                     QStringLiteral(", OnlyIfInLog = ") + Common::TrueFalseText(onlyIfInLog));
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const QString failed = QStringLiteral("attempt to open the log in ") + pathname + QStringLiteral(" failed:") + kCrLf2;
    dao::Database db;
    // The log's file is opened here only for the check, and closed again.
    auto finish = [&](bool result) {
        // In the other case db stands for the separate database, which has to stay open for the
        // run.
        if (onlyIfInLog)
            closeQuietly(db);
        return result;
    };
    try {
        if (onlyIfInLog) {
            // Nothing has been opened yet at this point, so this return can bypass finish().
            if (!state.queueInLog) {
                Common::DebugLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: QSLQueueInLogFlag = False"));
                dialogs.msgBox(failed + QStringLiteral("QSL Queue is in separate file"));
                return false;
            }
            db = CorvelModule::OpenLogDatabaseFile(pathname);
        } else {
            db = state.separate;
        }
        if (!db.hasTable(kQueueTable)) {
            try {
                CreateQueueTable(db);
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("DXQSLModule.CreateQueue, database name = ") + db.name());
                // Passed on to the outer catch, which tells the operator and returns false; this
                // inner one only records that the creation was the step that failed.
                throw;
            }
        }
        const dao::TableDef def = db.tableDef(kQueueTable);
        const int n = queueFieldCount(def);
        Common::DebugLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: QSLRecordset.Fields.Count = ") +
                         QString::number(n) + QStringLiteral(", expected = ") + QString::number(kQSLQueueFieldCount));
        // With 87 fields expected, a table with 88 is refused before any change is made to it.
        if (n > kQSLQueueFieldCount) {
            dialogs.msgBox(QStringLiteral("The specified log's QSL Queue contains more fields than expected; this "
                                          "version of Varnoke - ") +
                               Common::Version() +
                               QStringLiteral(" - is incapable of opening it. This problem can likely be overcome by "
                                              "running the current version of Varnoke"),
                           platform::vbOKOnly, CorvelModule::GetProgramName() + QLatin1Char(' ') + Common::Version());
            return finish(false);
        }
        if (needsUpgrade(def)) {
            try {
                const QueueUpgradeReport report = UpgradeQueueTable(db);
                Common::DebugLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: ") + QString::number(report.addedFields) +
                                 QStringLiteral(" fields added, ") + QString::number(report.rebuildSteps.size()) +
                                 QStringLiteral(" fields rebuilt"));
            } catch (const std::exception&) {
                // Reported where it failed.
                EnableQSLCommands(false);
                // Handled here without passing the exception on, so the outer catch does not add a
                // second message for the same failure.
                dialogs.msgBox(failed + QStringLiteral("QSL Queue could not be updated"));
                return finish(false);
            }
        }
        return finish(true);
    } catch (const std::exception& e) {
        Common::WriteErrorLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: Unable to open QSLQueue in ") + pathname +
                              QStringLiteral(" because ") + Common::ErrorDescription(e));
        dialogs.msgBox(QStringLiteral("Unable to open QSL Queue table: ") + pathname, platform::vbOKOnly,
                       CorvelModule::GetProgramName());
        if (state.queueOpen)
            closeQueue();
        state.queueOpen = false;
        EnableQSLCommands(false);
        return finish(false);
    }
}

void OpenQSLRecordset(const QString& pathname, bool onlyIfInLog) {
    QSLQueueState& state = queueState();
    Common::DebugLog(QStringLiteral("DXQSLModule.OpenQSLRecordset"));
    // The separate queue stays in use whichever log is opened, so opening a log must not disturb
    // it.
    if (onlyIfInLog && !state.queueInLog)
        return;
    Common::DebugLog(QStringLiteral("DXQSLModule.OpenQSLRecordset: begin"));
    try {
        // Drops any earlier queue first, which also clears queueOpen for as long as the steps
        // below are running.
        closeQueue();
        dao::Database db = onlyIfInLog ? CorvelModule::GetLogDatabase() : state.separate;
        state.queue = db.openRecordset(kQueueTable);
        // The display is derived from the base recordset, so the base has to be opened first and
        // stay open behind it.
        state.display = state.queue.openRecordset();
        if (state.tab) {
            state.tab->QSLPosition.setRecordset(state.display);
            state.tab->QSLPosition.setDatabaseName(pathname);
            state.tab->QSLPosition.setRecordSource(kQueueTable);
        }
        ResetColumnSort();
        // The counter reads the shared state at each call and holds no recordset, so it stays
        // usable after the queue is closed and then gives 0.
        CorvelModule::SetQSLQueueCounter([] { return static_cast<qint32>(QSLQueueCount()); });
        SortQueueOrThrow(QStringLiteral("OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
        InitializeQSLGrid();
        if (state.tab)
            state.tab->QSLGrid.setFetchRowStyle(true);
        Link<QSLSetupLink>::current().InitializeQSLInfo();
        restoreQSLOptions();
        // Asks the recordset directly because QSLQueueCount() would still give 0 here, with
        // queueOpen not yet set.
        FreezeQSLMode(state.queue.recordCount() > 0);
        state.queueOpen = true;
        EnableQSLCommands(true);
    } catch (const std::exception& e) {
        // Undoes whatever part of the opening had worked, including queueOpen if the last step was
        // the one that failed.
        closeQueue();
        Common::WriteErrorLog(QStringLiteral("DXQSLModule.OpenQSLRecordset: Unable to open QSLQueue in ") + pathname +
                              QStringLiteral(" because ") + Common::ErrorDescription(e));
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to open QSL Queue table: ") + pathname,
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        // The restore of the options may have been cut off with the flag still raised, and this
        // puts it back.
        state.suppressInfoSave = false;
        EnableQSLCommands(false);
        return;
    }
    Common::DebugLog(QStringLiteral("DXQSLModule.OpenQSLRecordset: complete"));
}

void CloseQSLRecordset() {
    QSLQueueState& state = queueState();
    // Closing a log leaves a separate queue open; TerminateQueueStore closes that one.
    if (!state.queueInLog)
        return;
    try {
        // The commands go off while the queue is still open, so none stays enabled over a closed
        // one. A failure here is reported, and the closing goes on regardless.
        EnableQSLCommands(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.CloseQSLRecordset, State = 0"));
    }
    closeQueue();
}

} // namespace DXQSLModule
