/*
 * Brings a log's content up to the current content state. UpdateLog reads the stored "State"
 * setting and, when it is behind, holds the command lock and runs the myQTH pass, then the QSO
 * pass, inside one transaction. The order matters: a QSO's distance is worked out from myQTH
 * coordinates that the first pass may just have filled in. Each pass that finds rows unbinds its
 * display recordset while it edits them and binds a newly opened one afterwards. Failures in
 * either pass travel up to UpdateLog, which rolls back and frees the lock.
 */
#include "logdb/logfile/ContentMigration.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/GeographyLink.h"
#include "logdb/ItemRules.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/links/MembershipLink.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/NotificationNotices.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/USCountyRebuild.h"
#include "logdb/logfile/UpdateActionsReport.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace {


LogDisplayLink& logDisplay() { return Link<LogDisplayLink>::current(); }
GeographyLink& geography() { return Link<GeographyLink>::current(); }

// Null and empty fields read alike from here on, so the isEmpty tests in the steps below cover
// both.
QString textOf(const dao::Recordset& rs, const QString& field) {
    const dao::Value v = rs.value(field);
    return v.isNull() ? QString() : v.toString();
}
QString trimmedText(const dao::Recordset& rs, const QString& field) { return textOf(rs, field).trimmed(); }

// One field of the current myQTH by its position; "" on any failure.
QString myQTHFieldText(int index) {
    // An unreadable coordinate must not end the QSO pass, so it becomes an empty text and is
    // handed to PathDistance as such.
    try {
        const dao::Value v = QTHRecordset().value(index);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Stores a migrated QSO; a failure is reported and passed on (the pass ends).
void storeMigratedQSO(dao::Recordset& qso) {
    try {
        StoreQSORecordset(qso);
    } catch (const std::exception& e) {
        // The call and CQ zone are reported here because the handlers further out do not know
        // which QSO failed.
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQSORecordset, theCall = ") +
                                   GetQSOField(qso, Item::Call) + QStringLiteral(",  theCQZone = ") +
                                   GetQSOField(qso, Item::CQZ));
        throw;
    }
}

// Step 5: grids and coordinates of the myQTHs.
void migrateMyQTHs() {
    dao::Recordset rs = QTHRecordset().openRecordset();
    // DAO counts just the rows visited so far, so moving to the last row makes recordCount cover
    // the whole set. An empty set may fail here; the count of 0 below deals with it.
    try {
        rs.moveLast();
    } catch (const std::exception&) {
    }
    // UpdateLog passes true again on success and on failure, so this setting lasts only while the
    // passes run.
    logSession().display().ignoreDisplayReposition(false);
    if (rs.recordCount() == 0) {
        rs.close();
        return;
    }
    Common::DebugLog(QStringLiteral("   updating myQTHs"));
    logSession().display().bindMyQTHs(dao::Recordset());
    rs.moveFirst();
    while (!rs.eof()) {
        const QString lat = trimmedText(rs, QStringLiteral("Latitude"));
        const QString lon = trimmedText(rs, QStringLiteral("Longitude"));
        const QString grid = trimmedText(rs, QStringLiteral("Grid"));
        // With a grid present, one blank coordinate is enough to replace both, so that latitude
        // and longitude come from the same centre. A text that is no grid square blanks both
        // instead.
        if (!grid.isEmpty() && (lat.isEmpty() || lon.isEmpty())) {
            rs.edit();
            if (geography().IsGridSquare(grid)) {
                const auto [latitude, longitude] = geography().GridCenter(grid);
                rs.setValue(QStringLiteral("Latitude"), latitude);
                rs.setValue(QStringLiteral("Longitude"), longitude);
            } else {
                rs.setValue(QStringLiteral("Latitude"), QString());
                rs.setValue(QStringLiteral("Longitude"), QString());
            }
            rs.update();
        }
        // Both hemisphere letters are required before the pair is converted: "42.5" with "71.2"
        // leaves the grid blank, since nothing tells north from south or east from west.
        if (grid.isEmpty() && (lat.contains(QLatin1Char('N')) || lat.contains(QLatin1Char('S'))) &&
            (lon.contains(QLatin1Char('E')) || lon.contains(QLatin1Char('W')))) {
            if (const std::optional<QString> square = geography().GridSquareAt(lat, lon)) {
                rs.edit();
                rs.setValue(QStringLiteral("Grid"), *square);
                rs.update();
            }
        }
        rs.moveNext();
        platform::forms::doEvents();
    }
    rs.close();
    dao::Recordset display = QTHRecordset().openRecordset();
    logSession().display().bindMyQTHs(display);
    logSession().lifeCycle().announceMyQTHsCounted(display.recordCount() == 0);
}

// Steps 7.3 and 7.4: grid square, coordinates and distance of the QSO.
void migrateLocation(dao::Recordset& qso, bool recomputeDistance) {
    const QString g = trimmedText(qso, QStringLiteral("GRIDSQUARE"));
    const QString lat = trimmedText(qso, QStringLiteral("LAT"));
    const QString lon = trimmedText(qso, QStringLiteral("LON"));
    // A valid grid fills the coordinates only when both are blank; a single coordinate is left as
    // it stands. Without a valid grid, both coordinates are needed to work out the square, which
    // then replaces whatever text GRIDSQUARE held.
    if (geography().IsGridSquare(g)) {
        if (lat.isEmpty() && lon.isEmpty()) {
            const auto [latitude, longitude] = geography().GridCenter(g);
            qso.setValue(QStringLiteral("LAT"), latitude);
            qso.setValue(QStringLiteral("LON"), longitude);
        }
    } else if (!lat.isEmpty() && !lon.isEmpty()) {
        if (std::optional<QString> square = geography().GridSquareAt(lat, lon)) {
            // A result longer than six characters is blanked rather than cut, and the empty text
            // is what gets stored.
            if (square->size() > 6)
                square->clear();
            qso.setValue(QStringLiteral("GRIDSQUARE"), *square);
        }
    }

    if (!recomputeDistance)
        return;
    const QString path = trimmedText(qso, QStringLiteral("ANT_PATH"));
    // These are read again instead of reusing lat and lon, because the step above may just have
    // set LAT and LON from the grid.
    const QString qsoLat = trimmedText(qso, QStringLiteral("LAT"));
    const QString qsoLon = trimmedText(qso, QStringLiteral("LON"));
    const QString myQTH = trimmedText(qso, QStringLiteral("MYQTHID"));
    // FindQTHID stands last so that it runs only when every text is present. It must succeed
    // before the next line, because myQTHFieldText reads whichever myQTH is current.
    if (path.isEmpty() || qsoLat.isEmpty() || qsoLon.isEmpty() || myQTH.isEmpty() || !FindQTHID(myQTH))
        return;
    const QString myLat = myQTHFieldText(kQTHLatitudeIndex), myLon = myQTHFieldText(kQTHLongitudeIndex);
    if (const std::optional<double> distance = geography().PathDistance(myLat, myLon, qsoLat, qsoLon, path)) {
        double km = *distance;
        // The distance arrives in the unit of the distance option. Under option 0 it is multiplied
        // by 1.609344, the kilometres in a mile, so 100 becomes 160.9344 before rounding.
        if (Options::DistanceUnit() == 0)
            km *= 1.609344;
        qso.setValue(QStringLiteral("DISTANCE"), ItemRules::RoundTo(km, 2));
    }
}

// Steps 7.5-7.7: LoTW and eQSL marks.
void migrateServiceMarks(dao::Recordset& qso) {
    static const QStringList confirmed = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("V")};
    const QString call = trimmedText(qso, QStringLiteral("Call"));
    const QString eqslMember = QStringLiteral("APP_Varnoke_EQSL_MEMBER");
    const QString lotwMember = QStringLiteral("APP_Varnoke_LotW_MEMBER");
    if (confirmed.contains(textOf(qso, QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD")).toUpper()) &&
        textOf(qso, eqslMember).isEmpty())
        qso.setValue(eqslMember, QStringLiteral("Y"));
    // A received mark of Y, S or V proves membership, so a blank member field becomes "Y" without
    // a lookup. Otherwise a blank field is looked up by call and QSO start. A member field that
    // already has a value is kept in both cases.
    if (confirmed.contains(textOf(qso, QStringLiteral("APP_Varnoke_LotW_QSL_RCVD")).toUpper())) {
        if (textOf(qso, lotwMember).isEmpty())
            qso.setValue(lotwMember, QStringLiteral("Y"));
    } else if (textOf(qso, lotwMember).isEmpty() && !call.isEmpty()) {
        qso.setValue(lotwMember, Link<MembershipLink>::current().QSLsViaLotW(
                                     call, qso.value(QStringLiteral("QSO_Begin")).toString()));
    }
    const dao::Value eqsl = qso.value(eqslMember);
    if ((eqsl.isNull() || eqsl.toString() != QLatin1String("A")) && !call.isEmpty())
        qso.setValue(eqslMember, Link<MembershipLink>::current().QSLsViaeQSL(call));
}

// Steps 6-9: every QSO, in QSO start order. Returns the number of QSOs.
int migrateQSOs(int entryState, bool& subdivisionAlert) {
    Common::DebugLog(QStringLiteral("   updating QSOs"));
    dao::Recordset& log = LogRecordset();
    // The filter and sort are the operator's, while the pass needs every QSO in start order. They
    // are put back on each way out: no QSOs, failure and success.
    const QString savedFilter = log.filter(), savedSort = log.sort();
    log.setFilter(QString());
    log.setSort(QStringLiteral("QSO_Begin"));
    dao::Recordset pass = log.openRecordset();
    try {
        pass.moveLast();
    } catch (const std::exception&) {
    }
    const int total = pass.recordCount();
    if (total == 0) {
        pass.close();
        log.setSort(savedSort);
        log.setFilter(savedFilter);
        return 0;
    }
    Common::DebugLog(QStringLiteral("   QSO count = ") + QString::number(total));
    logSession().display().bindDisplay(dao::Recordset());
    pass.moveFirst();
    NotificationLink& note = Link<NotificationLink>::current();
    note.NotifyUser(kAutomaticLogUpdateCaption,
                    QStringLiteral("Updating ") + QString::number(total) + QStringLiteral(" logged QSOs"));
    int counter = 0;
    NotificationNotices& progress = notificationNotices();
    progress.progressShown(QStringLiteral("Progress of logged QSO updating"));

    try {
        while (!pass.eof()) {
            pass.edit();
            // The item rules run before the other steps, which take recomputeDistance and the
            // entity code from this context. One edit covers all the steps of a QSO, and
            // storeMigratedQSO ends it.
            ItemRules::QSOContext qso(pass);
            for (int item = 0; item < kQSOFieldCount; ++item)
                ItemRules::ApplyItemRule(qso, item);
            if (entryState == 0 || entryState == 1) {
                const QString op = pass.value(QStringLiteral("Operator")).toString();
                for (const char* field : {"STATION_CALLSIGN", "OWNER_CALLSIGN"})
                    if (textOf(pass, QString::fromLatin1(field)).isEmpty())
                        pass.setValue(QString::fromLatin1(field), op);
                // counter still holds the number of QSOs finished, so the earliest QSO gets 1 and
                // a log of 250 ends at 250, the value stored below as LastQSONumber.
                pass.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), counter + 1);
                pass.setValue(QStringLiteral("APP_Varnoke_QSL_NUMBER"), -1);
            }
            migrateLocation(pass, qso.recomputeDistance);
            migrateServiceMarks(pass);
            RebuildUSCountyAndCheckSubdivisions(pass, qso.entityCode, qso.entityCodeText, subdivisionAlert);
            storeMigratedQSO(pass);
            pass.moveNext();
            ++counter;
            progress.progressAdvanced(counter, total);
            platform::forms::doEvents();
        }
    } catch (...) {
        // A pending edit is cancelled before the recordset is closed. A second failure here is
        // swallowed so that the throw below passes on the original one.
        try {
            if (pass.editMode() != dao::EditMode::None)
                pass.cancelUpdate();
            pass.close();
        } catch (const std::exception&) {
        }
        log.setSort(savedSort);
        log.setFilter(savedFilter);
        throw;
    }
    pass.close();
    note.RemoveUserNotification();
    // This uses the same test as the numbering in the loop: a log that entered at a later state
    // keeps its QSO numbers, so its last number must stay too.
    if (entryState == 0 || entryState == 1)
        UpdateLogSetting(QStringLiteral("LastQSONumber"), QString::number(counter));

    log.setSort(savedSort);
    log.setFilter(savedFilter);
    // Opened only after the sort and filter are back, so that the display shows the operator's
    // selection and not the order of the pass.
    LogDisplayRecordset() = log.openRecordset();
    logSession().display().bindDisplay(LogDisplayRecordset());
    logDisplay().InitializeLogLayout();
    logDisplayNotices().formatLogGrid();
    Link<CurrentQSOLink>::current().InitializePrevFieldValues();
    logDisplayNotices().setLogGridRowStyle(Options::HighlightCaptureMatchCheck());
    // The flag is shared by the whole pass, so the operator gets one message however many QSOs are
    // affected.
    if (subdivisionAlert)
        platform::Dialogs::current().msgBox(
            QStringLiteral("One or more QSOs specifies an invalid primary or secondary administrative subdivision") +
                QStringLiteral("\r\n\r\n") +
                QStringLiteral("activate the Broke filter to view these QSOs in the Log Page Display"),
            platform::vbOKOnly, QStringLiteral("Varnoke Log Update"));
    return counter;
}

// Both ways out of UpdateLog end here, once the hourglass and the lock have been set.
void finish() {
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
}

} // namespace

qint16 GetLogContentState() {
    bool ok = false;
    const int n = GetLogSetting(QStringLiteral("State")).trimmed().toInt(&ok);
    // A missing, non-numeric or out-of-range text counts as state 0, the oldest: " 3 " gives 3,
    // while "40000" does not fit a qint16 and gives 0.
    return ok && n >= -32768 && n <= 32767 ? static_cast<qint16>(n) : 0;
}

void NormalizeProgressTable() {
    try {
        dao::Recordset rs = GetProgressRecordset();
        rs.moveFirst();
        while (!rs.eof()) {
            const dao::Value v = rs.value(QStringLiteral("BANDMODES"));
            // Only rows with no status string are given the initial one; existing progress is left
            // alone, so running this again changes nothing.
            if (v.isNull() || v.toString().isEmpty()) {
                rs.edit();
                rs.setValue(QStringLiteral("BANDMODES"), StatusString::Initialize());
                rs.update();
            }
            rs.moveNext();
        }
        rs.moveFirst();
    } catch (const std::exception& e) {
        // The error is reported and not passed on, so UpdateLog carries on after it.
        Common::ReportError(e, QStringLiteral("CorvelModule.NormalizeProgressTable"));
    }
}

void UpdateLog() {
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateLog starting"));
    qint16 state = GetLogContentState();
    if (state == kCurrentContentState)
        return;
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    // The lock is taken before the passes because they call doEvents after each row, which lets
    // other handlers run in the middle of the update.
    logSession().lock().SetCommandInProgress(true);
    // Kept apart because state is raised from 0 to 1 below, while the QSO pass must know how the
    // log came in.
    const qint16 entryState = state;
    dao::Database db;
    bool inTransaction = false;
    try {
        if (state == 0) {
            NormalizeProgressTable();
            // Written before beginTrans, so a rollback leaves the log at 1. The next run still
            // numbers the QSOs, because the pass treats entry states 0 and 1 alike.
            UpdateLogSetting(QStringLiteral("State"), QStringLiteral("1"));
            state = 1;
        }
        ResetUpdateLogReport();
        bool subdivisionAlert = false;
        if (state <= kCurrentContentState) {
            Common::DebugLog(QStringLiteral("   log requires updating, logstate = ") + QString::number(state));
            // The whole pass is one transaction, so a run that stops part-way
            // leaves the log as it found it (no date exchanged twice on the next run).
            db = GetLogDatabase();
            db.beginTrans();
            inTransaction = true;
            migrateMyQTHs();
            migrateQSOs(entryState, subdivisionAlert);
            // The state is recorded with the pass or not at all: a log whose
            // state row is missing gets one, so the pass never runs twice.
            UpdateLogSetting(QStringLiteral("State"), QString::number(kCurrentContentState));
            InitializeLogSetting(QStringLiteral("State"), QString::number(kCurrentContentState));
            // The state is read back inside the transaction, so a value that did not take hold
            // throws and undoes both passes.
            if (GetLogContentState() != kCurrentContentState)
                throw platform::Error(51, QStringLiteral("The content state of the log could not be recorded"));
            logSession().display().ignoreDisplayReposition(true);
            db.commitTrans();
            // Cleared straight after the commit, so that a failure in the checkpoint or the report
            // does not try to roll back finished work.
            inTransaction = false;
            CheckpointLog();
        }
        if (UpdateLogReportOpen())
            CloseAndShowUpdateLogReport();
        finish();
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateLog complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLog"));
        if (inTransaction) {
            // The rollback has its own handler so that, even if it fails, the notification is
            // taken down and the lock released.
            try {
                db.rollback();
            } catch (const std::exception& r) {
                Common::ReportError(r, QStringLiteral("CorvelModule.UpdateLog, rollback"));
            }
        }
        // When the QSO pass throws, it leaves its notification window up, so it is removed here.
        // The exception ends here as well; a caller can tell the outcome only from the log's
        // state.
        Link<NotificationLink>::current().RemoveUserNotification();
        logSession().display().ignoreDisplayReposition(true);
        finish();
    }
}

} // namespace CorvelModule
