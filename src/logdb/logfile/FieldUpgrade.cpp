/*
 * Brings the columns of an open log's QSOs table to the types and widths the program expects, then
 * compacts the log file. UpdateFields drives it: it settles leftover temporary columns, tests the
 * fields against the step table, rebuilds those that differ one at a time, moves the log aside and
 * compacts it back into place. Progress is kept in one state object that outlives the call, so a
 * call after a failure goes on from the stage reached, and that state has to be reset before
 * another log is handled. The first stage needs the log database open and closes it before
 * rebuilding, because each rebuild opens the file itself.
 */
#include "logdb/logfile/FieldUpgrade.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Files.h"
#include "common/TextHelpers.h"

#include <QFileInfo>
#include <array>

namespace CorvelModule {

namespace {

// How far the field upgrade of the log being opened has come.
struct FieldUpgradeState {
    // Stage reached: 0 not started, 1 rebuilding columns, 2 columns done and the log to be moved
    // aside, 3 moved aside and to be compacted, 4 compacted copy in place. UpdateFields skips the
    // column work at 2 and 3.
    qint16 activity = 0;
    // Steps completed since the column work last began. The QTHs rebuild that goes with the myQTH
    // step is not counted separately.
    qint16 count = 0;
};

// One instance for the whole process, so it survives a failed UpdateFields call and the next call
// can resume from it.
FieldUpgradeState& upgradeState() {
    static FieldUpgradeState state;
    return state;
}

// Type compares the stored type with the item table's, Date compares it with the date type itself,
// and Size looks at the width of a Text column.
enum class Test { Type, Size, Date };
enum class Name { Item, Fixed };

// One row of the step table: the item tested and how, the column the
// statements name, the temporary column and the target type.
struct Step {
    // Also the index into the flags array of UpdateFields, so it must be below kQSOFieldCount.
    int item;
    Test test;
    // Has to name the same column as QSOFieldName(item): the test looks the field up by the item
    // table's name, while the rebuild uses this one.
    const char* statementName; // null: the item table's name
    // For a Type step this must equal the item table's type. If they differed, the rebuilt column
    // would fail the same test again and be rebuilt at each opening.
    qint16 type;               // the rebuilt column's type
    // Whether the rebuilt column accepts an empty string. It is true for the Text and Memo steps
    // and false for the number and date steps.
    bool zeroLength;
    const char* message;       // "%1" the item name, "%2" the item's width
};

// Short forms that keep each step on one line. TX is the Text type here and has nothing to do with
// the TX in item names and messages.
constexpr qint16 TX = kTextType, ME = kMemoType, DB = kDoubleType, LG = kLongType, DT = kDateType;

// Rebuilds run in this order, and a step's position also fixes its temporary column's name. Add
// new steps at the end: moving a row would pair a TempField column left in an existing log with
// the wrong field, and would also upset kMyQTHStep. A new step's item must be added to kTestOrder
// as well.
const std::array<Step, 38> kSteps = {{
    {Item::Comment, Test::Type, "Comment", ME, true, "Expanding Aux Note field length to %2"},
    {Item::CNTY, Test::Size, "CNTY", TX, true, "Expanding secondary admnistrative subdivision field width to 40"},
    {Item::QSLMsg, Test::Type, "QSLMsg", ME, true, "Expanding QSL MSG field length to %2"},
    {Item::Mode, Test::Size, "Mode", TX, true, "Expanding QSO Mode field width to 12"},
    {Item::MYQTHID, Test::Size, "MYQTHID", TX, true, "Expanding QSO table myQTH field width to 64"},
    {Item::CONTEST_ID, Test::Size, "CONTEST_ID", TX, true, "Expanding Contest ID field width to 32"},
    {Item::SRX, Test::Size, "SRX", TX, true, "Expanding Contest RX# field width to 16"},
    {Item::STX, Test::Size, "STX", TX, true, "Expanding Contest TX# field width to 16"},
    {Item::QTH, Test::Type, "QTH", ME, true, "Expanding QSO QTH field length to %2"},
    {Item::RST_Sent, Test::Size, "RST_Sent", TX, true, "Expanding QSO RST_SENT field width to 8"},
    {Item::RST_Rcvd, Test::Size, "RST_Rcvd", TX, true, "Expanding QSO RST_RCVD field width to 8"},
    {Item::Freq, Test::Type, "Freq", DB, false, "Converting QSO Freq field to double precision"},
    {Item::FREQ_RX, Test::Type, "FREQ_RX", DB, false, "Expanding QSO FreqRX field to double precision"},
    {Item::State, Test::Size, "STATE", TX, true, "Expanding State field width to 32"},
    {Item::QSLSDATE, Test::Date, "QSLSDATE", DT, false, "changing QSL_DateSent to Date"},
    {Item::QSLRDATE, Test::Date, "QSLRDATE", DT, false, "changing QSL_DateRcvd to Date"},
    {Item::APP_Varnoke_EQSL_QSLSDATE, Test::Date, "APP_Varnoke_EQSL_QSLSDATE", DT, false, "changing eQSL_QSL_DateSent to Date"},
    {Item::APP_Varnoke_EQSL_QSLRDATE, Test::Date, "APP_Varnoke_EQSL_QSLRDATE", DT, false, "changing eQSL_QSL_DateRcvd to Date"},
    {Item::APP_Varnoke_LotW_QSLSDATE, Test::Date, "APP_Varnoke_LotW_QSLSDATE", DT, false, "changing LotW_QSL_DateSent to Date"},
    {Item::APP_Varnoke_LotW_QSLRDATE, Test::Date, "APP_Varnoke_LotW_QSLRDATE", DT, false, "changing LotW_QSL_DateRcvd to Date"},
    {Item::A_INDEX, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::K_INDEX, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::SFI, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::ANT_AZ, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::ANT_EL, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::DISTANCE, Test::Type, nullptr, DB, false, "Converting QSO %1 field to number"},
    {Item::MAX_BURSTS, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::NR_BURSTS, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::NR_PINGS, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::RX_PWR, Test::Type, nullptr, LG, false, "Converting QSO %1 field to long integer"},
    {Item::APP_Varnoke_DOK, Test::Size, nullptr, TX, true, "Expanding QSO %1 field width to %2"},
    {Item::Name, Test::Type, "Name", ME, true, "Expanding Name field length to %2"},
    {Item::QSL_Via, Test::Type, "QSL_Via", ME, true, "Expanding QSL_Via field length to %2"},
    {Item::APP_Varnoke_LotWConfirmation, Test::Size, nullptr, TX, true, "Expanding QSO %1 field width to %2"},
    {Item::TX_Power, Test::Type, nullptr, DB, false, "Converting QSO %1 field to double precision"},
    {Item::LAT, Test::Size, nullptr, TX, true, "Expanding QSO %1 field width to %2"},
    {Item::LON, Test::Size, nullptr, TX, true, "Expanding QSO %1 field width to %2"},
    {Item::APP_Varnoke_QRZcom_LogID, Test::Type, nullptr, ME, true, "Converting QSO %1 field to variable-length string"},
}};

// The order in which fields are looked up, which decides the missing field that is reported first;
// it does not affect the rebuild order. An item absent from this list would keep its flag false,
// and its step would never run.
constexpr std::array<int, 38> kTestOrder = {
    Item::Comment, Item::State, Item::CNTY, Item::CONTEST_ID, Item::QSLMsg, Item::MYQTHID, Item::Mode, Item::SRX,
    Item::STX, Item::QTH, Item::RST_Sent, Item::RST_Rcvd, Item::Freq, Item::FREQ_RX, Item::TX_Power, Item::QSLSDATE,
    Item::QSLRDATE, Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_EQSL_QSLRDATE,
    Item::APP_Varnoke_LotW_QSLSDATE, Item::APP_Varnoke_LotW_QSLRDATE, Item::A_INDEX, Item::K_INDEX, Item::SFI,
    Item::ANT_AZ, Item::ANT_EL, Item::MAX_BURSTS, Item::NR_BURSTS, Item::NR_PINGS, Item::RX_PWR, Item::DISTANCE,
    Item::APP_Varnoke_DOK, Item::Name, Item::QSL_Via, Item::APP_Varnoke_LotWConfirmation, Item::LAT, Item::LON,
    Item::APP_Varnoke_QRZcom_LogID};

// This step also rebuilds MYQTHID in the QTHs table, so the index must follow the row if the table
// changes.
constexpr int kMyQTHStep = 4; // index of the myQTH step (step 5)

// Counts from 1 while the table counts from 0: index 4, the myQTH step, gives TempField5.
QString temporaryName(size_t index) { return QStringLiteral("TempField") + QString::number(index + 1); }
const QString kQTHTemporary = QStringLiteral("TempFieldQ");

// Gives the column name used in the SQL statements, falling back to the item table's name when the
// step has none.
QString statementName(const Step& s) {
    return s.statementName ? QString::fromLatin1(s.statementName) : QSOFieldName(s.item);
}

// Only messages with %2 take their width from the item table. In the others the width is plain
// text, such as "to 40", and must be edited by hand if the item's width changes.
QString messageOf(const Step& s) {
    return QString::fromLatin1(s.message)
        .replace(QStringLiteral("%1"), QSOFieldName(s.item))
        .replace(QStringLiteral("%2"), QString::number(QSOFieldSize(s.item)));
}

// Gives the column type as ALTER TABLE expects it. Width counts for Text only, so Text with 64
// gives TEXT(64). A type without a case here becomes DATE, so a new target type needs its own
// case.
QString typeWord(qint16 type, int width) {
    switch (type) {
    case kMemoType: return QStringLiteral("MEMO");
    case kTextType: return QStringLiteral("TEXT(%1)").arg(width);
    case kDoubleType: return QStringLiteral("NUMBER");
    case kLongType: return QStringLiteral("INTEGER");
    default: return QStringLiteral("DATE");
    }
}

// Lets a column whose name is also an SQL word be read as a name in the statements below.
QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// Whether the stored field differs from the item table in the way the step tests.
bool needsRebuild(const Step& s, const dao::FieldInfo& f) {
    // The width is not looked at in Type and Date steps, so a column that already has the right
    // type is left alone whatever its size.
    const qint16 type = static_cast<qint16>(f.type);
    switch (s.test) {
    case Test::Type: return type != QSOFieldType(s.item);
    case Test::Date: return type != kDateType;
    case Test::Size:
        // A Memo column or a Text column at least as wide holds every value
        // the item accepts; rebuilding it narrower could only cut values.
        if (type == kMemoType)
            return false;
        // For an item width of 40, a Text column of 30 is rebuilt, while one of 40 or 50 stays as
        // it is.
        if (type == kTextType)
            return f.size < QSOFieldSize(s.item);
        // A column that is neither Text nor Memo is rebuilt as Text whatever its size.
        return true;
    }
    return false;
}

// Writes to the error log each value that the rebuilt column cannot hold, so
// that a value the conversion clears is on record.
void recordUnconvertible(dao::Database& db, const QString& table, const QString& field, qint16 type, int width) {
    // Runs before the rebuild's transaction, so these log entries remain if the rebuild is rolled
    // back, and a repeated attempt writes them again.
    dao::Recordset rs = db.openRecordset(table);
    const bool qsos = table.compare(QStringLiteral("QSOs"), Qt::CaseInsensitive) == 0;
    // Keeps moveFirst from being called on an empty table.
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        while (!rs.eof()) {
            const dao::Value v = rs.value(field);
            const auto converted = dao::convert(v, static_cast<dao::FieldType>(type));
            // Null is not a loss. A value counts as lost when it has no conversion to the new type
            // or, for Text, when its converted form is too long: 10 characters for a width of 8
            // are recorded, 8 are not.
            const bool lost = !v.isNull() && (!converted || (type == kTextType && converted->toString().size() > width));
            if (lost) {
                QString where;
                // The call and start time that identify the row are read for QSOs only, as this
                // also runs on the QTHs table.
                if (qsos)
                    where = QStringLiteral(" of QSO ") + rs.value(QStringLiteral("Call")).toString() +
                            QLatin1Char(' ') + rs.value(QStringLiteral("QSO_Begin")).toString();
                Common::WriteErrorLog(QStringLiteral("CorvelModule.UpdateFields: the value \"") + v.toString() +
                                      QStringLiteral("\" of ") + table + QLatin1Char('.') + field + where +
                                      QStringLiteral(" cannot be held as ") + typeWord(type, width) +
                                      QStringLiteral(" and is cleared"));
            }
            rs.moveNext();
        }
    }
    rs.close();
}

// One rebuild, in one transaction: the column is added under its temporary
// name, filled from the old column, the old column dropped and the new one
// renamed. Interrupted anywhere, the log keeps the old column and its values.
void rebuild(const QString& pathname, const QString& table, const QString& field, const QString& temporary,
             qint16 type, int width, bool zeroLength) {
    // Opened afresh for each rebuild and registered as the log database, so the caller must have
    // closed the log first. Both ways out of the function close it again.
    SetLogDatabase(OpenLogDatabaseFile(pathname));
    dao::Database db = GetLogDatabase();
    recordUnconvertible(db, table, field, type, width);
    db.beginTrans();
    try {
        // The old column stays in place until its values have been copied, which is why the new
        // one needs a name of its own at first.
        db.execute(QStringLiteral("ALTER TABLE ") + bracket(table) + QStringLiteral(" ADD COLUMN ") +
                   bracket(temporary) + QLatin1Char(' ') + typeWord(type, width));
        db.execute(QStringLiteral("UPDATE ") + bracket(table) + QStringLiteral(" SET ") + bracket(table) +
                   QLatin1Char('.') + bracket(temporary) + QStringLiteral(" = ") + bracket(table) + QLatin1Char('.') +
                   bracket(field));
        db.execute(QStringLiteral("ALTER TABLE ") + bracket(table) + QStringLiteral(" DROP COLUMN ") + bracket(field));
        // Fetched after the column was added, because the rename needs a definition that contains
        // the temporary column.
        dao::TableDef def = db.tableDef(table);
        // Possible only once the old column is dropped, as two columns of a table cannot share a
        // name.
        def.renameField(temporary, field);
        if (zeroLength)
            def.setAllowZeroLength(field, true);
        db.commitTrans();
    } catch (...) {
        // An error from the rollback is swallowed so that the caller receives the original one,
        // whose number decides the result of UpdateFields.
        try {
            db.rollback();
        } catch (const std::exception&) {
        }
        db.close();
        throw;
    }
    db.close();
}

// A temporary column left beside its field by an interrupted rebuild: when
// the field is still there it holds the values and the copy is dropped; when
// the field is gone the temporary column takes its name.
void settleTemporaryColumn(dao::Database& db, const QString& table, const QString& field, const QString& temporary,
                           bool zeroLength) {
    dao::TableDef def = db.tableDef(table);
    // The usual case: nothing was left behind, so no transaction is opened.
    if (!def.field(temporary))
        return;
    // Makes the rename and the zero-length setting take effect together.
    db.beginTrans();
    try {
        if (def.field(field)) {
            db.execute(QStringLiteral("ALTER TABLE ") + bracket(table) + QStringLiteral(" DROP COLUMN ") +
                       bracket(temporary));
            Common::WriteErrorLog(QStringLiteral("CorvelModule.UpdateFields: ") + table + QLatin1Char('.') + temporary +
                                  QStringLiteral(" left by an interrupted update was dropped; ") + field +
                                  QStringLiteral(" is kept"));
        } else {
            def.renameField(temporary, field);
            if (zeroLength)
                def.setAllowZeroLength(field, true);
            Common::WriteErrorLog(QStringLiteral("CorvelModule.UpdateFields: ") + table + QLatin1Char('.') + temporary +
                                  QStringLiteral(" left by an interrupted update was renamed to ") + field);
        }
        db.commitTrans();
    } catch (...) {
        try {
            db.rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
}

// Checks each temporary name the step table can produce, plus the one for QTHs. It works on the
// open log database and must run before the fields are tested, since a field that exists only
// under its temporary name would be taken for missing.
void settleTemporaryColumns() {
    dao::Database db = GetLogDatabase();
    for (size_t i = 0; i < kSteps.size(); ++i)
        settleTemporaryColumn(db, QStringLiteral("QSOs"), statementName(kSteps[i]), temporaryName(i),
                              kSteps[i].zeroLength);
    settleTemporaryColumn(db, QStringLiteral("QTHs"), QStringLiteral("MYQTHID"), kQTHTemporary, true);
}

void deleteIfExists(const QString& path) {
    if (platform::sys::fileExists(path))
        platform::sys::deleteFile(path);
}

// Puts the working file in the log's own directory under a prefixed name, so moving it to or from
// the log's path stays within one directory.
QString besideLog(const QString& pathname, const QString& prefix) {
    return Common::ContainingDirectory(pathname) + QLatin1Char('/') + prefix + Common::SimpleName(pathname);
}

} // namespace

// Maps a temporary column back to the field it stands for, ignoring case: TempField5 in QSOs gives
// MYQTHID. An empty result means that the column is not one of this upgrade's temporaries or that
// the table is neither QSOs nor QTHs.
QString FieldOfUpgradeTemporary(const QString& table, const QString& column) {
    if (table.compare(QStringLiteral("QTHs"), Qt::CaseInsensitive) == 0)
        return column.compare(kQTHTemporary, Qt::CaseInsensitive) == 0 ? QStringLiteral("MYQTHID") : QString();
    if (table.compare(QStringLiteral("QSOs"), Qt::CaseInsensitive) != 0)
        return QString();
    for (size_t i = 0; i < kSteps.size(); ++i)
        if (column.compare(temporaryName(i), Qt::CaseInsensitive) == 0)
            return statementName(kSteps[i]);
    return QString();
}

// Needed before a different log is upgraded. A stage of 3 left from one log would send the next
// one past the field tests and straight to compaction.
void ResetFieldUpgradeState() { upgradeState() = FieldUpgradeState(); }

qint16 GetUpdatedFieldActivity() { return upgradeState().activity; }
// Sets the stage from which the next UpdateFields call starts; 2 or 3 makes it skip the column
// work.
void SetUpdatedFieldActivity(qint16 activity) { upgradeState().activity = activity; }
qint16 GetUpdatedFieldCount() { return upgradeState().count; }
void SetUpdatedFieldCount(qint16 count) { upgradeState().count = count; }

QString UncompactedPathname(const QString& pathname) {
    return besideLog(pathname, QStringLiteral("Uncompacted_"));
}

// Recovers from a run that ended after the log was moved aside but before the compacted copy took
// its place. It acts only when the log is missing and the moved-aside file exists, so an existing
// log is not replaced. False means either that there was nothing to restore or that the move
// failed, and only the failure is reported. The restored file already has its rebuilt columns; it
// just was not compacted.
bool RestoreUncompactedLog(const QString& pathname) {
    const QString uncompacted = UncompactedPathname(pathname);
    if (platform::sys::fileExists(pathname) || !platform::sys::fileExists(uncompacted))
        return false;
    try {
        platform::sys::moveFile(uncompacted, pathname, false);
        Common::WriteErrorLog(QStringLiteral("CorvelModule.RestoreUncompactedLog: ") + uncompacted +
                              QStringLiteral(" moved back to ") + pathname);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RestoreUncompactedLog"));
        return false;
    }
}

// Returns UpdateFieldsDone when nothing needed changing or the compacted log is in place, and
// otherwise a code for a lock, a lack of resources or another failure. The stage is kept on
// failure: after a lock in the third rebuild it is 1, and the next call tests the fields again and
// rebuilds only those still differing.
qint16 UpdateFields(const QString& pathname, bool restart) {
    qint16 result = UpdateFieldsFailed;
    // Marks the step being worked on and is used only in the error texts: 206, for example, points
    // to moving the log aside.
    int theState = 1;
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateFields: Restart = ") +
                     Common::TrueFalseText(restart) +
                     QStringLiteral(", UpdatedFieldActivity = ") + QString::number(upgradeState().activity));
    QString uncompacted;
    try {
        // At stages 2 and 3 the columns are done, and at 3 the log may not exist under its own
        // name, so its fields are not read again.
        if (upgradeState().activity != 2 && upgradeState().activity != 3) {
            theState = 2;
            // Has to come before the table definition is read, because it can rename or drop
            // columns.
            settleTemporaryColumns();
            std::array<bool, kQSOFieldCount> flags{};
            // The fields as the table defines them: read without its rows.
            const dao::TableDef log = GetLogDatabase().tableDef(QStringLiteral("QSOs"));
            for (int item : kTestOrder) {
                for (const Step& s : kSteps) {
                    if (s.item != item)
                        continue;
                    // A missing field ends the upgrade here, before any rebuild has started.
                    const std::optional<dao::FieldInfo> f = log.field(QSOFieldName(item));
                    if (!f)
                        dao::err::raise(dao::err::ItemNotFound, QSOFieldName(item));
                    flags[static_cast<size_t>(item)] = needsRebuild(s, *f);
                }
            }
            theState = 3;
            // The tests are finished, and the rebuilds and the file move need the log closed. It
            // is also closed on the early return below, so the caller has to open it again.
            CloseQuietly(LogRecordset());
            CloseLogDatabase();
            theState = 4;
            bool needed = false;
            for (bool f : flags)
                needed = needed || f;
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateFields FieldUpdatesNeededFlag = ") +
                             Common::TrueFalseText(needed));
            theState = 5;
            // At stage 1 the run goes on even with no field left to rebuild: an earlier call
            // rebuilt columns and the file has yet to be compacted.
            if (!needed && (upgradeState().activity == 0 || upgradeState().activity == 4))
                return UpdateFieldsDone;

            theState = 105;
            // Set before the first rebuild, so that a call after an interruption still leads to
            // compaction.
            upgradeState().activity = 1;
            upgradeState().count = 0;
            for (size_t i = 0; i < kSteps.size(); ++i) {
                const Step& s = kSteps[i];
                if (!flags[static_cast<size_t>(s.item)])
                    continue;
                Link<NotificationLink>::current().NotifyUser(kAutomaticLogUpdateCaption, messageOf(s));
                rebuild(pathname, QStringLiteral("QSOs"), statementName(s), temporaryName(i), s.type,
                        QSOFieldSize(s.item), s.zeroLength);
                // QTHs holds the same myQTH identifier, so its column is widened to 64 along with
                // the one in QSOs.
                if (i == kMyQTHStep) {
                    Link<NotificationLink>::current().NotifyUser(kAutomaticLogUpdateCaption,
                                                                QStringLiteral("Expanding QTH table myQTH field width to 64"));
                    rebuild(pathname, QStringLiteral("QTHs"), QStringLiteral("MYQTHID"), kQTHTemporary, kTextType, 64,
                            true);
                }
                // Raised only after the step's rebuilds have succeeded, so the count in an error
                // text is the number of completed steps.
                ++upgradeState().count;
            }
            Common::DebugLog(QStringLiteral("   Fields updated, UpdatedFieldCount = ") +
                             QString::number(upgradeState().count));
            theState = 199;
            upgradeState().activity = 2;
        }

        if (upgradeState().activity == 2) {
            theState = 202;
            Link<NotificationLink>::current().UpdateUserNotification(QStringLiteral("Renaming Log"));
            uncompacted = UncompactedPathname(pathname);
            theState = 203;
            const bool logPresent = platform::sys::fileExists(pathname);
            // A moved-aside file from an earlier run is deleted only while the log itself is
            // present.
            if (platform::sys::fileExists(uncompacted) && logPresent) {
                theState = 204;
                platform::sys::deleteFile(uncompacted);
            }
            if (logPresent) {
                theState = 205;
                // Folds the engine's journal into the file so that the file alone is the whole log.
                dao::Engine::instance().releaseFile(pathname);
                theState = 206;
                platform::sys::moveFile(pathname, uncompacted, false);
            }
            // Without the log, the moved-aside file is the only copy: it is
            // compacted back, never deleted.
            upgradeState().activity = 3;
        }

        Link<NotificationLink>::current().UpdateUserNotification(QStringLiteral("Compacting Log"));
        theState = 207;
        // Still empty when the call resumed at stage 3, since the branch that sets it was skipped.
        if (uncompacted.isEmpty())
            uncompacted = UncompactedPathname(pathname);
        // The compacted copy is written under a working name and moved into
        // place whole; the moved-aside file goes only once the log is back.
        const QString compacting = besideLog(pathname, QStringLiteral("Compacting_"));
        // Removes a partial copy left by a compaction that failed.
        deleteIfExists(compacting);
        dao::Engine::instance().compactDatabase(uncompacted, compacting);
        platform::sys::moveFile(compacting, pathname, false);
        // Set before the old file is deleted. If that deletion fails, the log is already complete
        // and the next call does not compact again; the leftover file goes when the log is next
        // moved aside.
        upgradeState().activity = 4;
        theState = 208;
        if (platform::sys::fileExists(uncompacted)) {
            theState = 209;
            platform::sys::deleteFile(uncompacted);
        }
        result = UpdateFieldsDone;
        theState = 210;
        Link<NotificationLink>::current().RemoveUserNotification();
        Common::DebugLog(QStringLiteral("   log compacted"));
        return result;
    } catch (const std::exception& e) {
        // A failure while settling or testing leaves the recordset and database open, so they are
        // closed before any result is returned.
        CloseQuietly(LogRecordset());
        CloseLogDatabase();
        const int n = Common::ErrorNumber(e);
        const QString where = QStringLiteral(", theState = ") + QString::number(theState) +
                              QStringLiteral(", UpdatedFieldCount = ") + QString::number(upgradeState().count);
        // Lock errors, like the resource errors below, go to the debug log only and get their own
        // result, so the caller can tell them from failures that are reported as errors.
        if (n == dao::err::TableLocked || n == dao::err::TableLockedDdl || n == dao::err::RecordLocked ||
            n == dao::err::FileInUse || n == dao::err::CannotOpen) {
            Link<NotificationLink>::current().RemoveUserNotification();
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateFields Lock Error") + where);
            return UpdateFieldsLocked;
        }
        if (n == dao::err::OutOfResources || n == 70) {
            Link<NotificationLink>::current().RemoveUserNotification();
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateFields code ") + QString::number(n) +
                             QStringLiteral(" OutOfResources") + where);
            return UpdateFieldsResources;
        }
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateFields") + where);
        Link<NotificationLink>::current().RemoveUserNotification();
        return UpdateFieldsFailed;
    }
}

} // namespace CorvelModule
