/*
 * Brings the PrintQueue table up to the current field table in two stages. UpgradeQueueTable opens
 * one transaction in which leftover temporary columns are settled and fields beyond the table's
 * present count are appended and filled. After that commit, columns whose type or width is out of
 * date are rebuilt one at a time. The stages share kRebuildSteps, whose order also fixes the
 * temporary column names. A failure in the first stage reaches the caller, while a failed rebuild
 * step is recorded in the report.
 */
#include "qsl/queue/QSLQueueUpgrade.h"

#include "common/ErrorLog.h"
#include "logdb/links/NotificationLink.h"
#include "platform/dao/Errors.h"
#include "qsl/queue/QSLQueueFields.h"

#include <array>
#include <functional>

namespace DXQSLModule {

namespace {

const QString kUpgradeTable = QStringLiteral("PrintQueue");
// Positions count from 0, as in QSLQueueField, so a table of n fields lacks position p exactly
// when n <= p.
constexpr int kUpgradeEnabledField = 17;
constexpr int kDXCCSortField = 45;
constexpr int kDestSortField = 51;
constexpr int kFewestUpgradableFields = 17;

// One rebuild: the field tested, whether it must be Memo (else Text of the
// field table's width), the name its statements use and the message shown.
struct RebuildStep {
    const char* field;
    bool memo;
    const char* statementName;
    const char* message;
};

const std::array<RebuildStep, 12> kRebuildSteps = {{
    {"NOTES", true, "NOTES", "Making QSL QSLMsg field length 1024"},
    {"MODE", false, "Mode", "Expanding QSL Mode field length to 16"},
    {"MYQTHID", false, "MYQTHID", "Expanding QSL myQTHID field length to 64"},
    {"SRX", false, "SRX", "Expanding QSL SRX field length to 16"},
    {"STX", false, "STX", "Expanding QSL STX field length to 16"},
    {"RST_SENT", false, "RST_SENT", "Expanding QSL RST_Sent field length to 8"},
    {"RST_RCVD", false, "RST_RCVD", "Expanding QSL RST_Rcvd field length to 8"},
    {"SWL_CALLSIGN", false, "SWL_CALLSIGN", "Expanding QSL SWL Callsign field length to 32"},
    {"DEST_SORT", false, "DEST_SORT", "Expanding QSL DestinationSort field length to 32"},
    {"VIA", true, "VIA", "Making QSL Via field length 1024"},
    {"NAME", true, "NAME", "Making QSL Name field length 1024"},
    {"BAND", false, "BAND", "Expanding QSL Band field length to 6"},
}};

// Step 0 gives TempField1 and step 11 gives TempField12. A column left in a file is matched to its
// field by this number alone, so reordering the steps would pair a leftover with another field.
QString temporaryName(size_t step) { return QStringLiteral("TempField") + QString::number(step + 1); }

int fieldIndexByName(const char* name) {
    for (int i = 0; i < kQSLQueueFieldCount; ++i)
        if (QSLQueueField(i).FieldName == QLatin1String(name))
            return i;
    return -1;
}

int targetWidth(const RebuildStep& step) { return QSLQueueField(fieldIndexByName(step.field)).FieldSize; }

// Memo satisfies either kind of step, so such a field is not turned back into Text. With a target
// width of 16, a Text of 10 is rebuilt and a Text of 20 is left alone.
bool stepCurrent(const RebuildStep& step, const dao::FieldInfo& f) {
    if (f.type == dao::FieldType::Memo)
        return true;
    if (step.memo)
        return false;
    // A text at least as wide holds every value the queue accepts; making
    // it narrower could only cut values.
    return f.type == dao::FieldType::Text && f.size >= targetWidth(step);
}

dao::FieldInfo requiredField(const dao::TableDef& def, const QString& name) {
    const std::optional<dao::FieldInfo> f = def.field(name);
    if (!f)
        dao::err::raise(dao::err::ItemNotFound, name);
    return *f;
}

// One pass over every entry, setting what set() sets; then on the first entry.
void fillEntries(dao::Database& db, int& state, int first, const std::function<void(dao::Recordset&)>& set) {
    // The number lives in the caller, so an error during the pass is reported with it: 9 while
    // ENABLED is filled, 10 once that pass is over, 12 and 13 for the sort keys.
    state = first;
    dao::Recordset rs = db.openRecordset(kUpgradeTable);
    while (rs.recordCount() > 0 && !rs.eof()) {
        rs.edit();
        set(rs);
        rs.update();
        rs.moveNext();
    }
    state = first + 1;
    if (rs.recordCount() > 0)
        rs.moveFirst();
    rs.close();
}

} // namespace

void UpdateQSLDatabaseSchema(dao::Database& db) {
    int state = 0;
    int i = 0;
    try {
        Common::DebugLog(QStringLiteral("UpdateQSLDatabaseSchema: start"));
        state = 1;
        // This stays the count before anything is appended. The fills below use it to tell which
        // columns are new, so it must not be read again after the loop.
        const int n = static_cast<int>(db.tableDef(kUpgradeTable).fields().size());
        state = 2;
        dao::TableDef def = db.tableDef(kUpgradeTable);
        state = 3;
        // Starting at n takes the existing columns for the first n of the field table, since their
        // names are not compared. A table of 50 fields gets positions 50 to 86 and then has
        // DEST_SORT filled but not DXCC_SORT.
        for (i = n; i < kQSLQueueFieldCount; ++i) {
            state = 4;
            // The first fields are never made here: a table without them
            // fails at its first missing field.
            if (i < kFewestUpgradableFields)
                dao::err::raise(dao::err::ItemNotFound, QSLQueueField(i).FieldName);
            const CorvelModule::FieldDefinition d = QSLQueueField(i);
            dao::FieldInfo f = dao::FieldInfo::make(d.FieldName, static_cast<dao::FieldType>(d.FieldType),
                                                    d.FieldType == CorvelModule::kTextType ? d.FieldSize : 0);
            state = 5;
            f.attributes = dao::kUpdatableField;
            state = 6;
            f.allowZeroLength = d.FieldType != CorvelModule::kDateType && i != kUpgradeEnabledField;
            state = 7;
            def.appendField(f);
        }
        state = 8;
        // Smaller tables have raised by now, so this holds for exactly 17 fields.
        if (n <= kUpgradeEnabledField)
            fillEntries(db, state, 9, [](dao::Recordset& rs) {
                rs.setValue(QStringLiteral("ENABLED"), dao::Value(QStringLiteral("Y")));
            });
        // The sort keys are filled only where the table had none: a key the
        // table holds names the QSL's destination (a manager, a home call),
        // which the worked station's prefix and call would lose.
        const bool dxccSort = n <= kDXCCSortField;
        const bool destSort = n <= kDestSortField;
        if (dxccSort || destSort)
            fillEntries(db, state, 12, [dxccSort, destSort](dao::Recordset& rs) {
                if (dxccSort)
                    rs.setValue(QStringLiteral("DXCC_SORT"), rs.value(QStringLiteral("DXCC")));
                if (destSort)
                    rs.setValue(QStringLiteral("DEST_SORT"), rs.value(QStringLiteral("CALL")));
            });
        state = 14;
        Common::DebugLog(QStringLiteral("UpdateQSLDatabaseSchema: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.UpdateQSLDatabaseSchema, State = ") + QString::number(state) +
                                   QStringLiteral(", I = ") + QString::number(i));
        throw;
    }
}

bool QueueFieldsCurrent(const dao::TableDef& def) {
    for (const RebuildStep& step : kRebuildSteps)
        if (!stepCurrent(step, requiredField(def, QString::fromLatin1(step.field))))
            return false;
    return true;
}

void UpdateQSLFields(dao::Database& db, QueueUpgradeReport& report) {
    Common::DebugLog(QStringLiteral("DXQSLModule.UpdateQSLFields starting"));
    NotificationLink& notice = Link<NotificationLink>::current();
    notice.NotifyUser(QStringLiteral("Automatic QSL Queue Update"), QString());
    for (size_t i = 0; i < kRebuildSteps.size(); ++i) {
        const RebuildStep& step = kRebuildSteps[i];
        // Each step is whole or not at all: a step cut short would leave the
        // field's values in a temporary column and the field gone.
        bool inStep = false;
        try {
            // The definition is read afresh because the step before may have dropped and renamed
            // columns. This and the test below come before the transaction, so skipping a current
            // field leaves nothing open.
            const dao::FieldInfo f = requiredField(db.tableDef(kUpgradeTable), QString::fromLatin1(step.field));
            if (stepCurrent(step, f))
                continue;
            const QString message = QString::fromLatin1(step.message);
            notice.UpdateUserNotification(message);
            const QString field = QString::fromLatin1(step.statementName);
            const QString temporary = temporaryName(i);
            const QString type = step.memo ? QStringLiteral("MEMO")
                                           : QStringLiteral("TEXT(%1)").arg(targetWidth(step));
            db.beginTrans();
            // Set once the transaction is open and cleared after the commit, so the handler rolls
            // back just when there is something to undo, a failed commit included.
            inStep = true;
            // The values are copied before the old column goes, and the old column goes before the
            // temporary one can take its name. For the second step, TempField2 is added, filled
            // from Mode and renamed to Mode.
            db.execute(QStringLiteral("ALTER TABLE PrintQueue ADD COLUMN ") + temporary + QLatin1Char(' ') + type, true);
            db.execute(QStringLiteral("UPDATE PrintQueue SET PrintQueue.") + temporary +
                           QStringLiteral(" = [PrintQueue].[") + field + QStringLiteral("]"),
                       true);
            db.execute(QStringLiteral("ALTER TABLE PrintQueue DROP COLUMN ") + field, true);
            dao::TableDef def = db.tableDef(kUpgradeTable);
            def.renameField(temporary, field);
            def.setAllowZeroLength(field, true);
            db.commitTrans();
            inStep = false;
            report.rebuildSteps << message;
        } catch (const std::exception& e) {
            if (inStep) {
                try {
                    // A rollback that fails too is passed over, so that the first error is the one
                    // reported.
                    db.rollback();
                } catch (const std::exception&) {
                }
            }
            // The steps done stay done, the later ones are not run, and the
            // log opens all the same.
            Common::ReportError(e, QStringLiteral("DXQSLModule.UpdateQSLFields"));
            report.rebuildFailed = true;
            notice.RemoveUserNotification();
            return;
        }
    }
    notice.RemoveUserNotification();
    Common::DebugLog(QStringLiteral("DXQSLModule.UpdateQSLFields complete"));
}

void SettleQueueTemporaryColumns(dao::Database& db) {
    for (size_t i = 0; i < kRebuildSteps.size(); ++i) {
        dao::TableDef def = db.tableDef(kUpgradeTable);
        const QString temporary = temporaryName(i);
        if (!def.field(temporary))
            continue;
        const QString field = QString::fromLatin1(kRebuildSteps[i].statementName);
        // If the field still exists, the temporary column is at best a copy and may be incomplete,
        // so it goes. If the field is gone, the temporary column holds what is left of its values
        // and must be kept.
        if (def.field(field)) {
            db.execute(QStringLiteral("ALTER TABLE PrintQueue DROP COLUMN ") + temporary, true);
            Common::WriteErrorLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: PrintQueue.") + temporary +
                                  QStringLiteral(" left by an interrupted update was dropped; ") + field +
                                  QStringLiteral(" is kept"));
        } else {
            def.renameField(temporary, field);
            def.setAllowZeroLength(field, true);
            Common::WriteErrorLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: PrintQueue.") + temporary +
                                  QStringLiteral(" left by an interrupted update was renamed to ") + field);
        }
    }
}

QueueUpgradeReport UpgradeQueueTable(dao::Database& db) {
    QueueUpgradeReport report;
    db.beginTrans();
    try {
        try {
            // Leftovers go first because the next step counts fields: 86 proper fields and one
            // temporary column would make 87 and pass for a complete table.
            SettleQueueTemporaryColumns(db);
        } catch (const std::exception& e) {
            // Reported here because SettleQueueTemporaryColumns does not report its errors,
            // whereas UpdateQSLDatabaseSchema does.
            Common::ReportError(e, QStringLiteral("DXQSLModule.SettleQueueTemporaryColumns"));
            throw;
        }
        const int n = static_cast<int>(db.tableDef(kUpgradeTable).fields().size());
        if (n < kQSLQueueFieldCount) {
            UpdateQSLDatabaseSchema(db);
            report.addedFields = kQSLQueueFieldCount - n;
        }
        db.commitTrans();
    } catch (...) {
        try {
            db.rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
    // This comes after the commit because the rebuild opens its own transactions. When the twelve
    // fields are current it is not called, and no notification appears.
    if (!QueueFieldsCurrent(db.tableDef(kUpgradeTable)))
        UpdateQSLFields(db, report);
    return report;
}

} // namespace DXQSLModule
