/*
 * Compares the field count of the progress tables with the current definitions and, if the
 * operator agrees, drops an outdated table and creates it anew. CheckProgressTables takes the DXCC
 * table first, then the six others in turn; a declined question closes the log database and
 * returns Stop, which ends the whole chain. A replacement closes the database and opens it again
 * from c.pathname, so recordsets opened earlier on the old connection are no longer usable.
 * BindLogPageDisplay reopens the invalid ones for awards whose display option is on. Throughout,
 * c.state holds the number of the step reached.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogOpenSteps.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/dao/Errors.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule::OpenLogSteps {

namespace {

using Award = AwardTables::Award;

const QString kDeclining = QStringLiteral("(declining will prevent Varnoke from opening the log)");
const QString kObjectives = QStringLiteral(" 1. make any desired changes to your award objectives");
const QString kRecomputeTable = QStringLiteral(
    " 2. click the Recompute button on the Main window's Check Progress tab to repopulate the table");

// Only an explicit Yes counts as consent; any other result is handled as a refusal, which closes
// the log.
bool ask(const QString& question) {
    return platform::Dialogs::current().msgBox(question, platform::vbYesNo) == platform::vbYes;
}

void tell(const QString& text) { platform::Dialogs::current().msgBox(text, platform::vbOKOnly); }

// IOTA has its own wording because its question lists numbered steps and spells out what No does;
// the other awards share one sentence with the name filled in and kDeclining at the end.
QString obsoleteQuestion(Award award) {
    const QString name = AwardTables::awardTable(award).name;
    if (award == AwardTables::IOTA)
        return QStringLiteral("This log's IOTA Realtime Award Progress Display is obsolete; to update it,") + kCrLf2 +
               QStringLiteral(" 1. terminate Pelvatch, if it's running") + kCrLf2 + QStringLiteral(" 2. click the Yes button") +
               QStringLiteral("\r\n\r\n\r\n") +
               QStringLiteral("If you click the No button, Varnoke will not be able to open the selected log file");
    return QStringLiteral("This log's ") + name +
           QStringLiteral(" Award Progress Display is obsolete -- update it? (terminate Pelvatch if running before "
                          "clicking Yes)") +
           kCrLf2 + kDeclining;
}

// The texts are numbered lists joined from parts: kObjectives carries step 1 and kRecomputeTable
// step 2, so they must stay in this order. IOTA replaces step 2 with its own and adds a step 3.
QString recreatedMessage(Award award) {
    if (award == AwardTables::IOTA)
        return QStringLiteral("This log's IOTA Realtime Award Progress Display has been re-initialized and cleared") +
               kCrLf2 + kObjectives + kCrLf2 +
               QStringLiteral(" 2. click the Recompute button along the bottom of the Main window's Check Progress tab "
                              "to repopulate the IOTA Progress Display") +
               kCrLf2 +
               QStringLiteral(" 3. after Varnoke has finished recomputing, start Pelvatch and click the Recompute "
                              "button in the Recomputation panel on its Configuration window's Spot Database tab ");
    return QStringLiteral("This log's ") + AwardTables::awardTable(award).name +
           QStringLiteral(" progress table has been re-initialized") + kCrLf2 + kObjectives + kCrLf2 + kRecomputeTable;
}

// The DXCC progress table (states 18-26); Progress is there at this point.
Outcome checkDXCCTable(Context& c) {
    c.state = 18;
    // The field count is the only test of age: a table with the right number of fields but other
    // names or types passes as current.
    if (GetProgressRecordset().fieldCount() == ProgressTableDefinitions::kProgressFieldCount)
        return Outcome::Continue;
    if (!ask(QStringLiteral("This log's DXCC/Challenge/Top Award Progress Display is obsolete -- update it?") +
             kCrLf2 + kDeclining)) {
        c.state = 19;
        CloseLogDatabase();
        c.state = 20;
        return Outcome::Stop;
    }
    c.state = 21;
    {
        // The recordset is closed, and this local handle given up at the end of the block, before
        // the table under it is deleted.
        dao::Recordset progress = GetProgressRecordset();
        progress.close();
    }
    c.state = 22;
    GetLogDatabase().deleteTableDef(QStringLiteral("Progress"));
    c.state = 23;
    // The database is closed and reopened between deleting the old table and creating the new one,
    // so creation runs on a fresh connection.
    CloseLogDatabase();
    c.state = 24;
    SetLogDatabase(OpenLogDatabaseFile(c.pathname));
    c.state = 25;
    dao::Database db = GetLogDatabase();
    CreateProgressTable(db);
    c.state = 26;
    tell(QStringLiteral("This log's DXCC/Challenge/Top progress table has been re-initialized") + kCrLf2 + kObjectives +
         kCrLf2 + kRecomputeTable);
    // The deleted-entity filter text is built from the new table.
    SetProgressRecordset(GetLogDatabase().openRecordset(QStringLiteral("Progress"), dao::RecordsetType::Dynaset));
    return Outcome::Continue;
}

// One award's progress table (states S to S+11).
Outcome checkAwardTable(Context& c, Award award, qint16 first) {
    const QString name = AwardTables::awardTable(award).name;
    c.state = first;
    // Announced as absent first and as present only once the recordset is open, so both early
    // exits below leave the award marked absent.
    logSession().lifeCycle().announceAwardTable(award, false);
    dao::Recordset rs;
    try {
        rs = GetLogDatabase().openRecordset(AwardTables::awardTable(award).table, dao::RecordsetType::Dynaset);
    } catch (const std::exception& e) {
        // A log without this table is normal: nothing is reported and the table is not created
        // here.
        if (Common::ErrorNumber(e) == dao::err::TableNotFound)
            return Outcome::Continue;
        // Other errors are reported, yet the opening goes on without this award's recordset; one
        // unreadable progress table does not keep the log closed.
        c.state = first + 1;
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenLog unable to open ") + name +
                                   QStringLiteral(" progress table: ") + Common::ErrorDescription(e));
        CloseQuietly(rs);
        return Outcome::Continue;
    }
    // Registered before the field count is checked, so after a re-creation the registered
    // recordset is a closed one until it is reopened later.
    AwardTables::SetProgressRecordset(award, rs);
    c.state = first + 2;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: ") + name + QStringLiteral(" Progress Table is present"));
    logSession().lifeCycle().announceAwardTable(award, true);
    if (rs.fieldCount() == AwardTables::awardTable(award).fieldCount())
        return Outcome::Continue;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: ") + name + QStringLiteral(" Progress Table is obsolete"));
    if (!ask(obsoleteQuestion(award))) {
        // State numbers are offsets from the award's first one: a refusal for WAZ, which starts at
        // 40, passes through 44 and ends at 45.
        c.state = first + 4;
        CloseLogDatabase();
        c.state = first + 5;
        return Outcome::Stop;
    }
    Common::DebugLog(award == AwardTables::Marathon
                         ? QStringLiteral("CorvelModule.OpenLog: recreating Marathon Progress Table")
                         : QStringLiteral("CorvelModule.OpenLog: Recreating ") + name +
                               QStringLiteral(" Progress Table"));
    c.state = first + 6;
    // Same order as for the DXCC table: close the recordset, delete the table, renew the
    // connection, create. Unlike there, no recordset is opened on the new table here.
    rs.close();
    c.state = first + 7;
    GetLogDatabase().deleteTableDef(AwardTables::awardTable(award).table);
    c.state = first + 8;
    CloseLogDatabase();
    c.state = first + 9;
    SetLogDatabase(OpenLogDatabaseFile(c.pathname));
    c.state = first + 10;
    dao::Database db = GetLogDatabase();
    AwardTables::CreateProgressTable(award, db);
    c.state = first + 11;
    const QString recreated = QStringLiteral("CorvelModule.OpenLog: ") + name + QStringLiteral(" Progress Table recreated");
    // Marathon's log line is written after the message box is dismissed, the others' before it is
    // shown.
    if (award != AwardTables::Marathon)
        Common::DebugLog(recreated);
    tell(recreatedMessage(award));
    if (award == AwardTables::Marathon)
        Common::DebugLog(recreated);
    return Outcome::Continue;
}

} // namespace

Outcome CheckProgressTables(Context& c) {
    if (checkDXCCTable(c) == Outcome::Stop)
        return Outcome::Stop;
    BuildDeletedEntityExpression();
    // Each first number reserves a range, since checkAwardTable counts up to first + 11: WAZ uses
    // 40 to 51 and Marathon 60 to 71. A new entry needs a start that keeps its range clear of the
    // others.
    const struct {
        Award award;
        qint16 first;
    } tables[] = {{AwardTables::WAZ, 40},   {AwardTables::Marathon, 60}, {AwardTables::IOTA, 100},
                  {AwardTables::VUCC, 200}, {AwardTables::WAS, 300},     {AwardTables::WPX, 400}};
    for (const auto& a : tables)
        if (checkAwardTable(c, a.award, a.first) == Outcome::Stop)
            return Outcome::Stop;
    return Outcome::Continue;
}

} // namespace CorvelModule::OpenLogSteps
