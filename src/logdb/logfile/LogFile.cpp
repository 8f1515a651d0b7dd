/*
 * Holds the state of the one open log and gives the rest of the program its database, recordsets,
 * flags and settings. The accessors reach a single OpenLogFile through TheOpenLog, so a change
 * made through one is seen by the others. Settings are rows of name and value found through one
 * shared recordset; credentials are protected on the way in and opened on the way out. Stores call
 * CheckpointLog, which delays the checkpoint until they pause, and CloseLogDatabase drops that
 * countdown before it closes the connection.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/Items.h"
#include "logdb/logfile/OpenLogFile.h"
#include "platform/core/Clock.h"
#include "platform/forms/Timer.h"
#include "platform/settings/SettingsStore.h"

#include <memory>

namespace CorvelModule {

namespace {

OpenLogFile& theLog() { return TheOpenLog(); }

// The value as the debug log may show it.
QString shownSettingValue(const QString& name, const QString& value) {
    return IsCredentialLogSetting(name) ? Common::MaskCredential(value) : value;
}

// The value as the Settings row keeps it: a credential in protected form.
QString storedSettingValue(const QString& name, const QString& value) {
    // An empty credential is stored as empty text, so "none set" stays recognizable without
    // opening anything.
    if (!IsCredentialLogSetting(name) || value.isEmpty())
        return value;
    return Common::ProtectCredential(value);
}

// The clear value of a row: a protected credential is opened (a form that
// does not open, made under another user's key, reads as empty).
QString clearSettingValue(const QString& name, const QString& stored) {
    // A credential still in clear text is returned as it stands; protectClearCredentialRow then
    // takes care of the row.
    if (!IsCredentialLogSetting(name) || !platform::SettingsStore::isProtectedText(stored))
        return stored;
    return Common::UnprotectCredential(stored).value_or(QString());
}

// A credential an older log kept in clear text is stored protected when it
// is first read; the row is the settings recordset's current one.
void protectClearCredentialRow(const QString& name, const QString& stored) {
    // Nothing is written for ordinary settings, for empty values or for rows already protected, so
    // reading a setting normally stays a pure read.
    if (!IsCredentialLogSetting(name) || stored.isEmpty() || platform::SettingsStore::isProtectedText(stored))
        return;
    dao::Recordset& settingsRecordset = theLog().settings;
    try {
        settingsRecordset.edit();
        settingsRecordset.setValue(QStringLiteral("Value"), storedSettingValue(name, stored));
        settingsRecordset.update();
    } catch (const std::exception& e) {
        // The failure is reported and not raised: the caller has the clear value already and can
        // go on. The pending edit is cancelled, or the shared recordset would stay in edit mode
        // for its next user.
        Common::ReportError(e, QStringLiteral("CorvelModule.ProtectLogSetting, Name = ") + name);
        try {
            if (settingsRecordset.editMode() != dao::EditMode::None)
                settingsRecordset.cancelUpdate();
        } catch (const std::exception&) {
        }
    }
}

// Moves the current row of the shared settings recordset. Callers must test noMatch() before they
// read or edit the row.
void findSettingRow(const QString& name) {
    theLog().settings.findFirst(CriteriaEquals(QStringLiteral("Name"), name));
}

// Called after a failed store to leave the shared recordset out of edit mode; its own failure is
// passed over because the first error has been reported.
void cancelSettingEdit() {
    dao::Recordset& settingsRecordset = theLog().settings;
    try {
        if (settingsRecordset.isOpen() && settingsRecordset.editMode() != dao::EditMode::None)
            settingsRecordset.cancelUpdate();
    } catch (const std::exception&) {
    }
}

// The checkpoint waits until no store came for this long, so that a burst of
// stores (a New, a batch) costs one, and never on the path of a command.
constexpr int kCheckpointIdleMs = 1000;

// The armed checkpoint of the open log; made at the first store, dropped
// with the log's connection.
std::unique_ptr<platform::forms::Timer>& checkpointTimer() {
    // Returned by reference so that callers can create and reset the timer in place; it is null
    // until a store needs it.
    static std::unique_ptr<platform::forms::Timer> timer;
    return timer;
}

// When the last store came (the clock's monotonic time). A store while the
// countdown runs only moves this on: restarting the timer for each of the
// stores of a burst (a recompute stores every QSO) costs more than the store
// of a small row; the countdown, when it ends, waits out the rest.
qint64& lastStoreMs() {
    static qint64 at = 0;
    return at;
}

void checkpointCountdownEnded() {
    std::unique_ptr<platform::forms::Timer>& timer = checkpointTimer();
    // With the last store 400 ms ago the countdown is set to the remaining 600 ms. At 1000 ms or
    // more the checkpoint runs, and a negative difference also runs it rather than lengthening the
    // wait.
    const qint64 idle = platform::Clock::current().monotonicMs() - lastStoreMs();
    if (timer && idle >= 0 && idle < kCheckpointIdleMs) {
        timer->setInterval(static_cast<int>(kCheckpointIdleMs - idle)); // (restarts the countdown)
        return;
    }
    CorvelModule::CheckpointLogNow();
}

// Destroys the timer, so it must not be called from the timer's own callback; CheckpointLogNow,
// which is, just disables it.
void dropCheckpointTimer() {
    std::unique_ptr<platform::forms::Timer>& timer = checkpointTimer();
    if (timer)
        timer->setEnabled(false);
    timer.reset();
}

// The station callsign whose QRZ rows are addressed: the QRZ selector's text.
QString qrzStationCallsign() { return Options::QRZLogbookStationCallsignCombo(); }

} // namespace

// Made at the first call and kept until the program ends. References handed out by the accessors
// below stay valid, but ResetOpenLog replaces what they refer to.
OpenLogFile& TheOpenLog() {
    static OpenLogFile log;
    return log;
}

// Brings flags, bindings and handles back to their defaults and keeps the pathname, so the log can
// still be named afterwards.
void ResetOpenLog() {
    OpenLogFile& log = theLog();
    // The recordsets are closed before the database they were opened on.
    for (dao::Recordset* rs : {&log.log, &log.display, &log.qth, &log.qthSorted, &log.settings, &log.progress,
                               &log.progressDisplay[0], &log.progressDisplay[1]})
        CloseQuietly(*rs);
    CloseLogDatabase();
    const QString pathname = log.pathname;
    log = OpenLogFile();
    log.pathname = pathname;
}

dao::Database GetLogDatabase() { return theLog().database; }
void SetLogDatabase(const dao::Database& db) { theLog().database = db; }

// Asks for exclusive access, so an opening can fail while the file is in use elsewhere; the error
// goes to the caller.
dao::Database OpenLogDatabaseFile(const QString& pathname) {
    return dao::Engine::instance().openDatabase(pathname, dao::Access::Exclusive);
}

// Called after a store. It starts the countdown or, if one is running, moves on just the time of
// the last store. With no database open it does nothing.
void CheckpointLog() {
    try {
        if (!theLog().database.isOpen())
            return;
        std::unique_ptr<platform::forms::Timer>& timer = checkpointTimer();
        if (!timer) {
            timer = std::make_unique<platform::forms::Timer>(kCheckpointIdleMs, false);
            timer->onTimer = [] { checkpointCountdownEnded(); };
        }
        // The checkpoint comes once no store came for the idle time from this one.
        lastStoreMs() = platform::Clock::current().monotonicMs();
        if (timer->active())
            return;
        timer->setInterval(kCheckpointIdleMs);
        timer->setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckpointLog"));
    }
}

// Runs the checkpoint without waiting and stops a pending countdown, which would otherwise repeat
// it. Failures are reported and not raised.
void CheckpointLogNow() {
    try {
        if (checkpointTimer())
            checkpointTimer()->setEnabled(false);
        dao::Database db = theLog().database;
        if (db.isOpen())
            db.checkpoint();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckpointLog"));
    }
}

bool CheckpointLogPending() { return checkpointTimer() && checkpointTimer()->active(); }

// The timer goes first, so no countdown can end on a connection that is closed or belongs to the
// next log. A failed close is passed over.
void CloseLogDatabase() {
    // The layer's close folds the write-ahead file into the main file.
    dropCheckpointTimer();
    try {
        if (theLog().database.isOpen())
            theLog().database.close();
    } catch (const std::exception&) {
    }
}

QString GetLogPathname() { return theLog().pathname; }
void SetLogPathname(const QString& pathname) { theLog().pathname = pathname; }

dao::Recordset& LogRecordset() { return theLog().log; }
dao::Recordset& LogDisplayRecordset() { return theLog().display; }
dao::Recordset& QTHRecordset() { return theLog().qth; }
dao::Recordset& QTHSortedRecordset() { return theLog().qthSorted; }
dao::Recordset& SettingsRecordset() { return theLog().settings; }

dao::Recordset GetProgressRecordset() { return theLog().progress; }
void SetProgressRecordset(const dao::Recordset& rs) { theLog().progress = rs; }
// Index 0 gives the first recordset and any other number the second, so no index reaches outside
// the pair.
dao::Recordset& ProgressDisplayRecordset(int which) { return theLog().progressDisplay[which == 0 ? 0 : 1]; }

bool LogOpen() { return theLog().open; }
bool LogOpening() { return theLog().opening; }
void SetLogOpen(bool open) { theLog().open = open; }
void SetLogOpening(bool opening) { theLog().opening = opening; }

// Gives -1 for an index outside the bindings; the setter below ignores such an index.
qint16 GetUserItemBinding(int which) {
    return which >= 0 && which < kUserItemBindingCount ? theLog().userItemBindings[static_cast<size_t>(which)]
                                                        : qint16(-1);
}
void SetUserItemBinding(int which, qint16 item) {
    if (which >= 0 && which < kUserItemBindingCount)
        theLog().userItemBindings[static_cast<size_t>(which)] = item;
}

// A binding counts only if it points to a user-defined item. Anything else, including an item
// outside that range, gives -1, so callers have one value to test.
qint16 GetPOTAField() {
    const qint16 item = GetUserItemBinding(POTABinding);
    return item >= Item::FirstUserDefined && item <= Item::LastUserDefined ? item : qint16(-1);
}

qint16 GetNPOTAField() {
    const qint16 item = GetUserItemBinding(NPOTABinding);
    return item >= Item::FirstUserDefined && item <= Item::LastUserDefined ? item : qint16(-1);
}

bool GetDXCCRecomputeFlag() { return theLog().dxccRecompute; }
void SetDXCCRecomputeFlag(bool flag) { theLog().dxccRecompute = flag; }

// Decides for this file which values are masked in the debug log and protected in the row.
// "Password" may stand anywhere in the name, in any case, while "QRZLogKeys" must be the whole
// name. A new credential setting needs a name that matches here.
bool IsCredentialLogSetting(const QString& name) {
    return name.contains(QLatin1String("Password"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String("QRZLogKeys"), Qt::CaseInsensitive) == 0;
}

// Works in two passes. GetLogSetting searches with the same recordset and would move the row under
// the loop, so the names are gathered first and read afterwards.
void ProtectCredentialLogSettings() {
    dao::Recordset& settingsRecordset = theLog().settings;
    QStringList clear;
    try {
        // moveFirst needs a row to go to, so an empty table skips it and the loop ends at once.
        if (settingsRecordset.recordCount() > 0)
            settingsRecordset.moveFirst();
        for (; !settingsRecordset.eof(); settingsRecordset.moveNext()) {
            const dao::Value name = settingsRecordset.value(QStringLiteral("Name"));
            const dao::Value value = settingsRecordset.value(QStringLiteral("Value"));
            if (!name.isNull() && IsCredentialLogSetting(name.toString()) && !value.isNull() &&
                !value.toString().isEmpty() && !platform::SettingsStore::isProtectedText(value.toString()))
                clear << name.toString();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ProtectCredentialLogSettings"));
    }
    // Runs even if the scan broke off, so the rows found until then are still protected.
    for (const QString& name : clear)
        GetLogSetting(name); // protects the row it reads
}

QString CriteriaEquals(const QString& field, const QString& value) {
    QString out;
    AppendCriteriaEquals(out, field, value);
    return out;
}

// Adds one comparison to the end of out, so that a caller can build a longer criterion in one
// string. Quotes in the value are doubled: field Name with value it's gives [Name]='it''s'.
// Without the doubling the text would end at the inner quote. The field name is put in as it is.
void AppendCriteriaEquals(QString& out, const QString& field, const QString& value) {
    out += QLatin1Char('[');
    out += field;
    out += QLatin1String("]='");
    // The copy is made just for values that hold a quote; the others are appended directly.
    if (value.contains(QLatin1Char('\''))) {
        QString doubled = value;
        doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
        out += doubled;
    } else {
        out += value;
    }
    out += QLatin1Char('\'');
}

// Leaves rs empty even if the close failed, so it can be called again on the same variable without
// harm.
void CloseQuietly(dao::Recordset& rs) {
    try {
        if (rs.isOpen())
            rs.close();
    } catch (const std::exception&) {
    }
    rs = dao::Recordset();
}

// Gives the clear value, or an empty string for a missing row, a null value or a failed read; a
// caller cannot tell these apart. The shared recordset is left on the row found, and a credential
// in clear text is rewritten on the way.
QString GetLogSetting(const QString& name) {
    dao::Recordset& settingsRecordset = theLog().settings;
    QString result;
    int state = 1;
    try {
        findSettingRow(name);
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("CorvelModule.GetLogSetting ") + name + QStringLiteral(" : FindFirst failed with ") +
                         Common::ErrorDescription(e));
        return QString();
    }
    try {
        state = 2;
        if (settingsRecordset.noMatch()) {
            Common::DebugLog(QStringLiteral("CorvelModule.GetLogSettings: attempt to query ") + name);
            return QString();
        }
        state = 3;
        try {
            const dao::Value v = settingsRecordset.value(QStringLiteral("Value"));
            const QString stored = v.isNull() ? QString() : v.toString();
            // The result is taken before the row is rewritten, so a failed rewriting does not cost
            // the caller the value.
            result = clearSettingValue(name, stored);
            protectClearCredentialRow(name, stored);
        } catch (const std::exception&) {
            result.clear();
        }
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.GetLogSetting, SettingName = ") + name +
                             QStringLiteral(", SettingValue = ") + shownSettingValue(name, result));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetLogSetting, State = ") + QString::number(state));
    }
    return result;
}

// Adds a row with the default only if the name has none. An existing value is kept, even an empty
// one, so this can run at each opening.
void InitializeLogSetting(const QString& name, const QString& defaultValue) {
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeLogSetting: theName = ") + name +
                     QStringLiteral(", DefaultValue = ") + shownSettingValue(name, defaultValue));
    dao::Recordset& settingsRecordset = theLog().settings;
    try {
        findSettingRow(name);
        if (!settingsRecordset.noMatch())
            return;
        settingsRecordset.addNew();
        settingsRecordset.setValue(QStringLiteral("Name"), name);
        settingsRecordset.setValue(QStringLiteral("Value"), storedSettingValue(name, defaultValue));
        settingsRecordset.update();
        Common::DebugLog(QStringLiteral("   Setting added"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeLogSetting"));
        cancelSettingEdit();
    }
}

namespace {

// The update and the create-or-update: the row's value replaced, a missing
// row added only when create is set.
bool writeLogSetting(const QString& trace, const QString& name, const QString& value, bool create,
                     QString* failure = nullptr) {
    dao::Recordset& settingsRecordset = theLog().settings;
    // Tracing has its own try, so a failure in it cannot stop the store.
    try {
        if (Common::GetDebug())
            Common::DebugLog(trace + QStringLiteral(": Name = ") + name + QStringLiteral(", Value = ") +
                             shownSettingValue(name, value));
    } catch (const std::exception&) {
    }
    try {
        findSettingRow(name);
    } catch (const std::exception& e) {
        Common::DebugLog(trace + QStringLiteral(": FindFirst failed with ") + Common::ErrorDescription(e));
        if (failure)
            *failure = Common::ErrorDescription(e);
        return false;
    }
    try {
        if (settingsRecordset.noMatch()) {
            // An update of a missing row writes nothing and still returns true: the result says
            // that no error occurred, not that a row was changed.
            if (!create) {
                Common::DebugLog(trace + QStringLiteral(": attempt to update ") + name + QStringLiteral(" with ") +
                                 shownSettingValue(name, value));
                return true;
            }
            settingsRecordset.addNew();
            settingsRecordset.setValue(QStringLiteral("Name"), name);
        } else {
            // A row that holds the value already is not written again: the
            // opening and the start-up set many rows to what they hold.
            const dao::Value held = settingsRecordset.value(QStringLiteral("Value"));
            // Credentials do not take this shortcut, so writing one also turns a row still in
            // clear text into protected form. A null value is written too, as it differs from
            // empty text.
            if (!held.isNull() && !IsCredentialLogSetting(name) && held.toString() == storedSettingValue(name, value))
                return true;
            settingsRecordset.edit();
        }
        // Both the new row and the edited row come through here; addNew or edit must have gone
        // before, and update() completes either.
        settingsRecordset.setValue(QStringLiteral("Value"), storedSettingValue(name, value));
        settingsRecordset.update();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        if (failure)
            *failure = Common::ErrorDescription(e);
        // Cancels the half-made row or edit, so that the next search does not start with one
        // pending.
        cancelSettingEdit();
        return false;
    }
}

} // namespace

bool UpdateLogSetting(const QString& name, const QString& value, QString* failure) {
    return writeLogSetting(QStringLiteral("CorvelModule.UpdateLogSetting"), name, value, false, failure);
}

// The outcome is dropped, so a caller that must know whether the store failed needs
// UpdateLogSetting and its failure text.
void CreateUpdateLogSetting(const QString& name, const QString& value) {
    writeLogSetting(QStringLiteral("CorvelModule.CreateUpdateLogSetting"), name, value, true);
}

// Rows are kept per station: the callsign, an underscore and the name, so callsign AB1C and name
// Key address "AB1C_Key". Without a callsign the result is empty and no row is searched for.
QString GetQRZLogSetting(const QString& name) {
    try {
        const QString call = qrzStationCallsign();
        if (call.isEmpty())
            return QString();
        return GetLogSetting(call + QLatin1Char('_') + name);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetQRZLogSetting"));
        return QString();
    }
}

void UpdateQRZLogSetting(const QString& name, const QString& value) {
    try {
        const QString call = qrzStationCallsign();
        if (call.isEmpty()) {
            Common::WriteErrorLog(QStringLiteral("CorvelModule.UpdateQRZLogSetting: no QRZ Station Callsign specified"));
            return;
        }
        // Changes an existing row and creates none, so InitializeQRZLogSetting must have made it
        // for this callsign.
        UpdateLogSetting(call + QLatin1Char('_') + name, value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQRZLogSetting"));
    }
}

void InitializeQRZLogSetting(const QString& name, const QString& defaultValue) {
    try {
        QString call = qrzStationCallsign();
        // Only initializing falls back on the user's own callsign; reading and updating need the
        // selector to be filled.
        if (call.isEmpty())
            call = Options::MyCallsign();
        if (call.isEmpty())
            return;
        InitializeLogSetting(call + QLatin1Char('_') + name, defaultValue);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQRZLogSetting"));
    }
}

// For use while no log is open: it borrows the shared database and settings handles, because
// UpdateLogSetting works on those, and would replace the ones of an open log. The pathname must be
// set beforehand. The open flag is not changed.
void UpdateClosedLogSetting(const QString& name, const QString& value) {
    dao::Database& logDatabase = theLog().database;
    dao::Recordset& settingsRecordset = theLog().settings;
    try {
        const QString logPathname = theLog().pathname;
        logDatabase = OpenLogDatabaseFile(logPathname);
        settingsRecordset = logDatabase.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Dynaset);
        if (settingsRecordset.recordCount() > 0)
            settingsRecordset.moveLast();
        // A missing row is not added here. A failed store is reported inside and does not raise,
        // so the closing below still runs.
        UpdateLogSetting(name, value);
        settingsRecordset.close();
        settingsRecordset = dao::Recordset();
        logDatabase.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateClosedLogSetting"));
        // After an error at any step both handles are closed, so the file is not kept open by the
        // exclusive connection.
        CloseQuietly(settingsRecordset);
        CloseLogDatabase();
    }
}

} // namespace CorvelModule
