/*
 * Holds the open log's database, recordsets and flags as module variables, and reads and writes
 * the name-and-value rows of the Settings table. The settings functions share one recordset: a
 * search makes a row current, and the value is then read from or written to that row. Credentials
 * are converted on the way: protected when stored, opened when read and masked in the debug log.
 * The recordset has to be open beforehand, except for UpdateClosedLogSetting, which opens the
 * database and recordset itself in place of the shared ones. Failures of the recordset work are
 * logged or reported here and not thrown to the caller.
 */
#include "logdb/LogFile.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "config/QSLSetup.h"
#include "platform/settings/SettingsStore.h"

namespace CorvelModule {

namespace {

dao::Database logDatabase;
QString logPathname;
dao::Recordset logRecordset;
dao::Recordset logDisplayRecordset;
dao::Recordset qthRecordset;
dao::Recordset qthSortedRecordset;
dao::Recordset settingsRecordset;
dao::Recordset progressRecordset;
dao::Recordset progressDisplay[2];
// This flag and the next are independent: neither setter touches the other flag, so code that
// finishes opening a log has to change both.
bool logOpenFlag = false;
bool logOpeningFlag = false;
bool dxccRecomputeFlag = false;
// The value -1 means that no item is bound. Four initializers are listed, so a larger
// kUserItemBindingCount needs more of them: C++ would set the added elements to 0, not -1.
qint16 userItemBindings[kUserItemBindingCount] = {-1, -1, -1, -1};

// The value as the debug log may show it.
QString shownSettingValue(const QString& name, const QString& value) {
    return IsCredentialLogSetting(name) ? Common::MaskCredential(value) : value;
}

// The value as the Settings row keeps it: a credential in protected form.
QString storedSettingValue(const QString& name, const QString& value) {
    // An empty credential is stored as empty text, not as the protected form of nothing.
    if (!IsCredentialLogSetting(name) || value.isEmpty())
        return value;
    return platform::SettingsStore().protectText(value);
}

// The clear value of a row: a protected credential is opened (a form that
// does not open, made under another user's key, reads as empty); a
// credential an older log kept in clear is read unchanged.
QString clearSettingValue(const QString& name, const QString& stored) {
    if (!IsCredentialLogSetting(name) || !platform::SettingsStore::isProtectedText(stored))
        return stored;
    return platform::SettingsStore().unprotectText(stored).value_or(QString());
}

// Leaves the row found as the current one, for the caller to read or edit. No other search may
// come in between, since it would move the shared recordset to another row.
void findSettingRow(const QString& name) { settingsRecordset.findFirst(CriteriaEquals(QStringLiteral("Name"), name)); }

// Drops an addNew or edit left pending by a failure, so that the half-made change is not carried
// into the next use of the shared recordset. Its own errors are swallowed because the callers have
// already reported the first one.
void cancelSettingEdit() {
    try {
        if (settingsRecordset.isOpen() && settingsRecordset.editMode() != dao::EditMode::None)
            settingsRecordset.cancelUpdate();
    } catch (const std::exception&) {
    }
}

// The station callsign whose QRZ rows are addressed: the QRZ selector's text.
QString qrzStationCallsign() { return qslSetup().QRZLogbookStationCallsignCombo.text(); }

} // namespace

dao::Database GetLogDatabase() { return logDatabase; }
void SetLogDatabase(const dao::Database& db) { logDatabase = db; }

void CloseLogDatabase() {
    try {
        if (logDatabase.isOpen())
            logDatabase.close();
    } catch (const std::exception&) {
    }
}

QString GetLogPathname() { return logPathname; }
void SetLogPathname(const QString& pathname) { logPathname = pathname; }

dao::Recordset& LogRecordset() { return logRecordset; }
dao::Recordset& LogDisplayRecordset() { return logDisplayRecordset; }
dao::Recordset& QTHRecordset() { return qthRecordset; }
dao::Recordset& QTHSortedRecordset() { return qthSortedRecordset; }
dao::Recordset& SettingsRecordset() { return settingsRecordset; }

dao::Recordset GetProgressRecordset() { return progressRecordset; }
void SetProgressRecordset(const dao::Recordset& rs) { progressRecordset = rs; }
// Any number other than 0 selects the second recordset, so the index cannot leave the array.
dao::Recordset& ProgressDisplayRecordset(int which) { return progressDisplay[which == 0 ? 0 : 1]; }

bool LogOpen() { return logOpenFlag; }
bool LogOpening() { return logOpeningFlag; }
void SetLogOpen(bool open) { logOpenFlag = open; }
void SetLogOpening(bool opening) { logOpeningFlag = opening; }

qint16 GetUserItemBinding(int which) {
    return which >= 0 && which < kUserItemBindingCount ? userItemBindings[which] : qint16(-1);
}
// An index out of range is ignored without a report, matching the -1 that reading it gives.
void SetUserItemBinding(int which, qint16 item) {
    if (which >= 0 && which < kUserItemBindingCount)
        userItemBindings[which] = item;
}

bool GetDXCCRecomputeFlag() { return dxccRecomputeFlag; }
void SetDXCCRecomputeFlag(bool flag) { dxccRecomputeFlag = flag; }

// Storing, reading and tracing a setting all ask here, so a name added to this test changes all
// three. Values already stored in clear stay readable, since clearSettingValue passes unprotected
// text through.
bool IsCredentialLogSetting(const QString& name) {
    return name.compare(QStringLiteral("ClubLogPassword"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("QRZLogKeys"), Qt::CaseInsensitive) == 0;
}

QString CriteriaEquals(const QString& field, const QString& value) {
    QString v = value;
    // An undoubled apostrophe would end the literal early. The field Name with the value Cote
    // d'Ivoire gives [Name]='Cote d''Ivoire'.
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('[') + field + QStringLiteral("]='") + v + QLatin1Char('\'');
}

void CloseQuietly(dao::Recordset& rs) {
    try {
        if (rs.isOpen())
            rs.close();
    } catch (const std::exception&) {
    }
    rs = dao::Recordset();
}

QString GetLogSetting(const QString& name) {
    QString result;
    int state = 1;
    try {
        // The search has its own try block: its failure goes only to the debug log, while errors
        // further down are passed to ReportError with the state reached.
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
        // A value that cannot be read or opened counts as empty and is still traced below. Without
        // this inner block it would reach the outer handler and be reported.
        try {
            const dao::Value v = settingsRecordset.value(QStringLiteral("Value"));
            result = v.isNull() ? QString() : clearSettingValue(name, v.toString());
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

void InitializeLogSetting(const QString& name, const QString& defaultValue) {
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeLogSetting: theName = ") + name +
                     QStringLiteral(", DefaultValue = ") + shownSettingValue(name, defaultValue));
    try {
        findSettingRow(name);
        // An existing row stays as it is, even when its value is empty, so a default does not
        // replace what the log holds and repeated calls are harmless.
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
void writeLogSetting(const QString& trace, const QString& name, const QString& value, bool create) {
    // Tracing has its own try block so that a failure there does not keep the value from being
    // written.
    try {
        Common::DebugLog(trace + QStringLiteral(": Name = ") + name + QStringLiteral(", Value = ") +
                         shownSettingValue(name, value));
    } catch (const std::exception&) {
    }
    // After a failed search it is unknown whether the row exists, and adding one could make a
    // duplicate, so the write is given up.
    try {
        findSettingRow(name);
    } catch (const std::exception& e) {
        Common::DebugLog(trace + QStringLiteral(": FindFirst failed with ") + Common::ErrorDescription(e));
        return;
    }
    try {
        if (settingsRecordset.noMatch()) {
            if (!create) {
                Common::DebugLog(trace + QStringLiteral(": attempt to update ") + name + QStringLiteral(" with ") +
                                 shownSettingValue(name, value));
                return;
            }
            settingsRecordset.addNew();
            settingsRecordset.setValue(QStringLiteral("Name"), name);
        } else {
            // Works on the row the search made current. Both branches leave a change pending,
            // which the shared lines below fill in and commit with update().
            settingsRecordset.edit();
        }
        settingsRecordset.setValue(QStringLiteral("Value"), storedSettingValue(name, value));
        settingsRecordset.update();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        cancelSettingEdit();
    }
}

} // namespace

void UpdateLogSetting(const QString& name, const QString& value) {
    writeLogSetting(QStringLiteral("CorvelModule.UpdateLogSetting"), name, value, false);
}

void CreateUpdateLogSetting(const QString& name, const QString& value) {
    writeLogSetting(QStringLiteral("CorvelModule.CreateUpdateLogSetting"), name, value, true);
}

// The row's name is the callsign, an underscore and the setting's name: N0CALL and X address the
// row N0CALL_X. With no callsign the result is empty and no search is made.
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

// Goes through UpdateLogSetting, which adds no row, so the row for this callsign must exist
// already, for instance through InitializeQRZLogSetting.
void UpdateQRZLogSetting(const QString& name, const QString& value) {
    try {
        const QString call = qrzStationCallsign();
        if (call.isEmpty()) {
            Common::WriteErrorLog(QStringLiteral("CorvelModule.UpdateQRZLogSetting: no QRZ Station Callsign specified"));
            return;
        }
        UpdateLogSetting(call + QLatin1Char('_') + name, value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQRZLogSetting"));
    }
}

void InitializeQRZLogSetting(const QString& name, const QString& defaultValue) {
    try {
        QString call = qrzStationCallsign();
        // Only this function falls back on the user's own callsign. Reading and updating use the
        // selector alone, so a row added this way is reached once the selector shows that
        // callsign.
        if (call.isEmpty())
            call = corvelSetup().MyCallsign.text();
        if (call.isEmpty())
            return;
        InitializeLogSetting(call + QLatin1Char('_') + name, defaultValue);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQRZLogSetting"));
    }
}

// Call it only while no log is open: it replaces the module's database and settings recordset, and
// leaves the one closed and the other unset.
void UpdateClosedLogSetting(const QString& name, const QString& value) {
    try {
        logDatabase = dao::Engine::instance().openDatabase(logPathname);
        settingsRecordset = logDatabase.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Dynaset);
        // In DAO, moving to the last row fills a dynaset completely. The count is checked first
        // because an empty table has no row to move to.
        if (settingsRecordset.recordCount() > 0)
            settingsRecordset.moveLast();
        UpdateLogSetting(name, value);
        settingsRecordset.close();
        settingsRecordset = dao::Recordset();
        logDatabase.close();
    } catch (const std::exception& e) {
        // Any step may have thrown, so either object may be open. Both calls accept one that is
        // already closed, and the recordset again goes before its database.
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateClosedLogSetting"));
        CloseQuietly(settingsRecordset);
        CloseLogDatabase();
    }
}

} // namespace CorvelModule
