#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/Versions.h"
#include "logdb/links/AwardProgressLink.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/FieldUpgrade.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogOpenSteps.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/qso/MissingFields.h"
#include "logdb/logfile/ObsoleteState.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace OpenLogSteps {

namespace {

const QString kCannotUpgrade = QStringLiteral("Unable to upgrade database; the specified log cannot be opened");
const QString kFieldsNotUpdated = QStringLiteral("Existing fields were not successfully updated due to an error noted "
                                                 "in the errorlog.txt file; the specified log cannot be opened");
const QString kFieldsNotAdded = QStringLiteral("New fields were not successfully added due to an error noted in "
                                               "errorlog.txt, so the specified log cannot be opened");

int say(const QString& text, int style = platform::vbOKOnly, const QString& title = QString()) {
    return platform::Dialogs::current().msgBox(text, style, title);
}

// The previous log's recordsets and connection, taken down before another
// file is examined; a recordset that is not open is passed over.
void takePreviousLogDown() {
    AwardProgressLink& awards = Link<AwardProgressLink>::current();
    logSession().display().cancelRowChangeWork();
    CloseProgressRecordsets();
    CloseQuietly(QTHRecordset());
    CloseQuietly(QTHSortedRecordset());
    CloseQuietly(LogRecordset());
    CloseQuietly(LogDisplayRecordset());
    try {
        awards.CloseDXCCCreditRecordset();
    } catch (const std::exception&) {
    }
    // The award dynasets and the Settings recordset of the previous log go
    // with its connection, which is closed here rather than left open on a
    // file the program no longer uses.
    for (int a = AwardTables::WAZ; a <= AwardTables::WPX; ++a) {
        try {
            dao::Recordset rs = AwardTables::ProgressRecordset(static_cast<AwardTables::Award>(a));
            CloseQuietly(rs);
        } catch (const std::exception&) {
        }
    }
    CloseQuietly(SettingsRecordset());
    CloseLogDatabase();
}

// Opens the file as the log database again; the field upgrade reads the
// fields from the table's definition, without reading its rows, and the
// QSOs' recordset is opened once the log is bound.
void openLogRecordsetForUpgrade(const QString& pathname) { SetLogDatabase(OpenLogDatabaseFile(pathname)); }

// Step 10: the fields this release defines that the log lacks.
Outcome addMissingFields(Context& c) {
    c.state = 3;
    switch (AddMissingFieldDefinitions()) {
    case MissingFieldsComplete: return Outcome::Continue;
    case MissingFieldsLocked:
        c.state = 5;
        say(QStringLiteral("To permit the addition of new log fields, please terminate Pelvatch and Quindle, and "
                           "then click the OK button"));
        if (AddMissingFieldDefinitions() == MissingFieldsComplete) {
            c.state = 6;
            say(QStringLiteral("New fields have been successfully added"));
            c.fieldsAdded = true;
            return Outcome::Continue;
        }
        c.state = 7;
        say(kFieldsNotAdded);
        CloseLogDatabase();
        return Outcome::Stop;
    case MissingFieldsNoQSOs: ExclusiveUseExit(c); return Outcome::Stop;
    case MissingFieldsNewerLog:
        say(QStringLiteral("The specified log contains more fields than expected; this version of Varnoke - ") +
                Common::Version() +
                QStringLiteral(" - is incapable of opening it. This problem can likely be overcome by running the "
                               "current version of Varnoke"),
            platform::vbOKOnly, QStringLiteral("Varnoke ") + Common::Version());
        CloseLogDatabase();
        return Outcome::Stop;
    default:
        c.state = 8;
        say(kFieldsNotAdded);
        CloseLogDatabase();
        return Outcome::Stop;
    }
}

// Step 12: the field type and width upgrade, resumed until it is done or
// stops making progress; a lock or resource failure of the rename or the
// compaction is retried three times.
Outcome upgradeFields(Context& c) {
    c.state = 10;
    SetUpdatedFieldActivity(0);
    SetUpdatedFieldCount(0);
    qint16 previousCount = 0;
    bool restart = false;
    int renameRetries = 0;
    int compactionRetries = 0;
    for (;;) {
        const qint16 result = UpdateFields(c.pathname, restart);
        c.state = 11;
        const qint16 activity = GetUpdatedFieldActivity();
        const QString activityText = QString::number(activity);
        Common::DebugLog(QStringLiteral("CorvelModule.OpenLog UpdateFields,  UpdatedFieldActivity = ") + activityText +
                         QStringLiteral(", FieldUpdateResults = ") + QString::number(result));
        const bool retryable = result == UpdateFieldsLocked || result == UpdateFieldsResources;
        switch (activity) {
        case 0:
            if (result == UpdateFieldsDone)
                return Outcome::Continue;
            say(kFieldsNotUpdated);
            Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: unexpected result A: UpdatedFieldActivity = ") +
                                  activityText);
            return Outcome::Stop;
        case 1: {
            c.state = 12;
            if (result == UpdateFieldsFailed) {
                say(kFieldsNotUpdated);
                return Outcome::Stop;
            }
            if (!retryable) {
                Common::WriteErrorLog(
                    QStringLiteral("CorvelModule.OpenLog: unexpected result B: UpdatedFieldActivity = ") + activityText);
                say(kFieldsNotUpdated);
                return Outcome::Stop;
            }
            const qint16 count = GetUpdatedFieldCount();
            Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: UpdatedFieldCount = ") + QString::number(count));
            if (count <= previousCount) {
                say(kCannotUpgrade);
                Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: CorvelModule.UpdateFields failed to make "
                                                     "forward progress, UpdatedFieldCount = ") +
                                      QString::number(count) + QStringLiteral(", FieldUpdateResults = ") +
                                      QString::number(result));
                return Outcome::Stop;
            }
            previousCount = count;
            restart = true;
            openLogRecordsetForUpgrade(c.pathname);
            break;
        }
        case 2:
        case 3: {
            c.state = activity == 2 ? 13 : 14;
            const char letter = activity == 2 ? 'C' : 'D';
            if (result == UpdateFieldsFailed) {
                say(kFieldsNotUpdated);
                return Outcome::Stop;
            }
            if (!retryable) {
                Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: unexpected result ") + QLatin1Char(letter) +
                                      QStringLiteral(": UpdatedFieldActivity = ") + activityText);
                say(kFieldsNotUpdated);
                return Outcome::Stop;
            }
            int& retries = activity == 2 ? renameRetries : compactionRetries;
            if (retries >= 3) {
                Common::WriteErrorLog(activity == 2
                                          ? QStringLiteral("CorvelModule.OpenLog: CorvelModule.UpdateFields could not "
                                                           "rename log file")
                                          : QStringLiteral("CorvelModule.OpenLog: CorvelModule.UpdateFields could not "
                                                           "compact log file"));
                say(kCannotUpgrade);
                return Outcome::Stop;
            }
            ++retries;
            restart = true;
            break;
        }
        case 4: return Outcome::Continue;
        default:
            say(kFieldsNotUpdated);
            return Outcome::Stop;
        }
        c.state = 14;
    }
}

// The probe's refusal: the file cannot be opened for writing.
void sayProbeFailed(const QString& pathname, const QString& why) {
    say(QStringLiteral("attempt to open the log in ") + pathname + QStringLiteral(" failed:") + kCrLf2 + why);
}

const QString kReadOnlyOrHeld = QStringLiteral(
    "the file's read-only attribute is set, or the file is exclusively opened by another application");

// A file that holds no log (an empty or foreign file, another database, one
// with a QSOs table of another program's), a damaged log, or a log another
// program holds: the operator is told and the file is left as it is. Only a
// file judged a log, by reading it alone, goes on to the probe and the
// backup offer, before anything in it is changed.
bool refusedUnchanged(const Context& c) {
    const QString title = QStringLiteral("Unable to open specified Log filename");
    QStringList fields;
    dao::FileKind kind = dao::Engine::instance().examineFile(c.pathname, QStringLiteral("QSOs"), &fields);
    if (kind == dao::FileKind::Ready && !HoldsEveryLogsItems(fields))
        kind = dao::FileKind::Foreign;
    switch (kind) {
    case dao::FileKind::Held: sayProbeFailed(c.pathname, kReadOnlyOrHeld); return true;
    case dao::FileKind::Foreign:
    case dao::FileKind::NoTable:
        Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: not a log: ") + c.pathname);
        say(c.pathname + QStringLiteral(" is not a Varnoke log, so it cannot be opened; the file has not been changed"),
            platform::vbOKOnly, title);
        return true;
    case dao::FileKind::Damaged: TellDamagedLog(c.pathname, QString()); return true;
    default: return false;
    }
}

} // namespace

void ExclusiveUseExit(const Context& c) {
    say(QStringLiteral("Another application has exclusively opened ") + c.pathname, platform::vbOKOnly,
        QStringLiteral("Unable to open specified Log filename"));
    if (LogOpen())
        AbortLog();
    SetLogOpening(false);
}

Outcome CheckAndUpgrade(Context& c) {
    c.state = 1;
    SetLogOpen(false);
    SetLogOpening(true);
    logSession().lifeCycle().beginOpen(c.pathname);
    c.fieldsAdded = false;
    ResetUserItemBindings();
    SetLogPathname(c.pathname);
    EnableLogActions(false, QStringLiteral("no log is open"), false);

    // A file that is no log, or a damaged one, is refused as it is: it is
    // judged by reading it only, before the probe opens it for writing.
    if (refusedUnchanged(c))
        return Outcome::Stop;
    // Step 5: a file another program writes, or one that cannot be written,
    // is refused before anything in it is changed.
    try {
        dao::Database probe = OpenLogDatabaseFile(c.pathname);
        probe.close();
    } catch (const std::exception& e) {
        sayProbeFailed(c.pathname, Common::ErrorNumber(e) == dao::err::CannotOpen ? kReadOnlyOrHeld
                                                                                 : Common::ErrorDescription(e));
        return Outcome::Stop;
    }
    if (!OfferBackupIfObsoleteState(c.pathname))
        return Outcome::Stop;
    // The file is held from here on, and its pages are read on a thread of
    // their own (a log of a million QSOs takes seconds): what the opening
    // and the operator commit waits for the verdict, so a damaged log is
    // left as it was.
    SetLogDatabase(OpenLogDatabaseFile(c.pathname));
    WatchLogIntegrity(c.pathname);
    if (!logSession().lifeCycle().configureLogTables(c.pathname)) {
        CloseLogDatabase();
        return Outcome::Stop;
    }

    c.state = 2;
    if (!CreateQTHTableIfMissing() || !CreateSettingsTableIfMissing() || !CreateDXCCCreditTableIfMissing()) {
        say(QStringLiteral("the specified log cannot be opened"));
        CloseLogDatabase();
        return Outcome::Stop;
    }
    if (addMissingFields(c) == Outcome::Stop)
        return Outcome::Stop;

    c.state = 9;
    if (upgradeFields(c) == Outcome::Stop)
        return Outcome::Stop;

    c.state = 15;
    SetLogDatabase(OpenLogDatabaseFile(c.pathname));
    // (checked anew when the upgrade closed the file to rename or compact it)
    WatchLogIntegrity(c.pathname);
    // The indexes a log of an earlier release lacks, made on its fields as
    // the upgrade left them (a field in an index cannot be rebuilt).
    {
        dao::Database db = GetLogDatabase();
        AddMissingQSOIndexes(db);
    }
    if (!CreateProgressTableIfMissing(c.digiMode))
        return Outcome::Stop;
    {
        dao::Database db = GetLogDatabase();
        AddMissingAwardKeyIndexes(db);
        AddMissingDXCCCreditIndexes(db);
    }
    c.state = 16;
    SetProgressRecordset(GetLogDatabase().openRecordset(QStringLiteral("Progress"), dao::RecordsetType::Dynaset));
    return Outcome::Continue;
}

} // namespace OpenLogSteps

void ResetUserItemBindings() {
    for (int i = 0; i < kUserItemBindingCount; ++i)
        SetUserItemBinding(i, -1);
}

namespace {
int openLogDepth = 0;
} // namespace

bool OpenLogRunning() { return openLogDepth > 0; }

void OpenLog(const QString& pathname, bool createQSOWhenEmpty, bool notifySiblings, const QString& digiMode) {
    using namespace OpenLogSteps;
    struct Running {
        Running() { ++openLogDepth; }
        ~Running() { --openLogDepth; }
    } running;
    // A log whose file was moved aside by an interrupted upgrade is put back.
    RestoreUncompactedLog(pathname);
    if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
        return;
    Context c{pathname, createQSOWhenEmpty, notifySiblings, digiMode};
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: ") + pathname);
    takePreviousLogDown();
    try {
        if (CheckAndUpgrade(c) == Outcome::Stop || CheckProgressTables(c) == Outcome::Stop) {
            SetLogOpening(false);
            return;
        }
        RemoveInterruptedEntries(c);
        BindLogPageDisplay(c);
        ApplyMyQTHOptionsAndItemLists(c);
        BindAwardDisplays(c);
        ApplyStartState(c);
        if (LogOpen())
            logSession().lifeCycle().endOpen(pathname);
    } catch (const std::exception& e) {
        // A page found damaged as the opening reads it, or a commit the
        // check of the log's pages refused: the log is left as it is.
        if (Common::ErrorNumber(e) == dao::err::UnrecognizedFormat) {
            AbortLog();
            CloseLogDatabase();
            TellDamagedLog(pathname, Common::ErrorDescription(e));
            SetLogOpening(false);
            return;
        }
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenLog, state =  ") + QString::number(c.state) +
                                   QStringLiteral(", Pathname = ") + pathname);
        if (LogOpen())
            CloseLog();
    }
    SetLogOpening(false);
}

} // namespace CorvelModule
