/*
 * Creates, fills, checks and closes the DXCC progress table, and creates the DXCCCredit table.
 * CreateProgressTableIfMissing is the entry for an opened log: a missing table goes through
 * CreateProgressTable, which calls InitializeProgressTable to add one row per entity, and an
 * existing but empty one goes straight to InitializeProgressTable. The steps share the module's
 * progress recordset, which is closed again when the filling ends, so a caller that wants to read
 * progress has to open it anew. ProgressTableDefinitions::Initialize must have run before.
 */
#include "logdb/schema/ProgressTables.h"

#include "common/ErrorLog.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace {


// Storing a fresh Recordset after the close keeps later readers from getting hold of the old one.
void closeProgressRecordset() {
    dao::Recordset rs = GetProgressRecordset();
    CloseQuietly(rs);
    SetProgressRecordset(dao::Recordset());
}

// Used while an error is being reported, so a second failure here must not replace the first; the
// log's pathname serves as fallback.
QString logNameOf(const dao::Database& db) {
    try {
        return db.name();
    } catch (const std::exception&) {
        return GetLogPathname();
    }
}

} // namespace

void CreateProgressTable(dao::Database& db) {
    Common::DebugLog(QStringLiteral("CorvelModule.CreateProgressTable"));
    // state and i are there for the error report, to show the step that failed. The numbers are
    // labels and do not rise in order: an error while appending the field Valid reports State = 6,
    // I = 2, one in appendTableDef State = 10, I = 20.
    int state = 0;
    int i = 0;
    try {
        dao::TableDef def = db.createTableDef(QStringLiteral("Progress"));
        state = 1;
        const auto& fields = ProgressTableDefinitions::ProgressFields();
        for (i = 0; i < ProgressTableDefinitions::kProgressFieldCount; ++i) {
            state = fields[static_cast<size_t>(i)].FieldType == kBooleanType ? 3 : 2;
            const dao::FieldInfo f = MakeField(fields[static_cast<size_t>(i)]);
            state = 6;
            def.appendField(f);
        }
        state = 11;
        // Unique but not primary, so a second row with the same country code is refused.
        dao::IndexInfo index{QStringLiteral("CountryCode"), {QStringLiteral("CountryCode")}, false, true};
        state = 15;
        def.appendIndex(index);
        // The table and its index are created in one piece.
        state = 10;
        db.appendTableDef(def);
        state = 16;
        // The table has to be in the database by now, because the filling opens it by name.
        InitializeProgressTable(db);
        Common::DebugLog(QStringLiteral("CorvelModule.CreateProgressTable complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateProgressTable, State = ") + QString::number(state) +
                                   QStringLiteral(", I = ") + QString::number(i));
    }
}

void InitializeProgressTable(dao::Database& db) {
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeProgressTable: start"));
    // The shared recordset may still be open on an earlier table, so it is closed before being set
    // to the new one.
    closeProgressRecordset();
    int state = 0;
    QString code, prefix;
    try {
        SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
        dao::Recordset progress = GetProgressRecordset();
        if (progress.recordCount() > 0)
            ClearProgress();
        dao::Recordset dxcc = Link<EntityDatabaseLink>::current().GetDXCCRecordset();
        state = 1;
        // With the entity recordset closed or empty, no rows are added and no error is raised. The
        // table then stays empty, and the next CreateProgressTableIfMissing tries to fill it
        // again.
        if (dxcc.isOpen() && dxcc.recordCount() > 0) {
            dxcc.moveFirst();
            const auto& fields = ProgressTableDefinitions::ProgressFields();
            while (!dxcc.eof()) {
                state = 2;
                progress.addNew();
                state = 3;
                // Kept outside the loop's scope so that the error report below can name the entity
                // being added.
                code = dxcc.value(QStringLiteral("CountryCode")).toString();
                prefix = dxcc.value(QStringLiteral("DXCCPrefix")).toString();
                progress.setValue(0, code);
                progress.setValue(1, prefix);
                Common::DebugLog(QStringLiteral("   adding ") + prefix + QStringLiteral(" (") + code +
                                 QLatin1Char(')'));
                const dao::Value end = dxcc.value(QStringLiteral("EndDate"));
                state = end.isNull() ? 4 : 5;
                // An entity counts as valid when it has no end date, whether that is null or empty
                // text; a filled EndDate gives false. States 4 and 5 tell the two null cases apart
                // in the log.
                progress.setValue(2, end.isNull() ? true : end.toString().isEmpty());
                state = 6;
                // Columns 3 to 17 are set by name, so entry 17 must carry the name the digital
                // mode column has in this table.
                for (int i = 3; i <= 17; ++i)
                    progress.setValue(fields[static_cast<size_t>(i)].FieldName, QString());
                state = 8;
                progress.setValue(fields[18].FieldName, QString());
                progress.setValue(fields[19].FieldName, QString());
                state = 9;
                progress.update();
                state = 10;
                dxcc.moveNext();
            }
        }
        state = 11;
        closeProgressRecordset();
        state = 12;
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   CountryCode = ") + code);
        Common::WriteErrorLog(QStringLiteral("   DXCCPrefix = ") + prefix);
        dao::Recordset progress = GetProgressRecordset();
        try {
            // An error between addNew and update leaves a row pending. It is dropped before the
            // close, and a failure to drop it is ignored so that the close below is still reached.
            if (progress.isOpen() && progress.editMode() != dao::EditMode::None)
                progress.cancelUpdate();
        } catch (const std::exception&) {
        }
        closeProgressRecordset();
    }
}

bool CreateProgressTableIfMissing(const QString& digiMode) {
    Common::DebugLog(QStringLiteral("CorvelModule.CreateProgressTableIfMissing, DigiMode = ") + digiMode);
    int state = 1;
    dao::Database db = GetLogDatabase();
    try {
        SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    } catch (const std::exception& e) {
        if (Common::ErrorNumber(e) == dao::err::TableNotFound) {
            Common::DebugLog(QStringLiteral("   Progress table is not present"));
            // Must come before CreateProgressTable, which takes the column names from this array.
            // With digiMode "FT8" column 17 is named FT8, with an empty one PSK.
            ProgressTableDefinitions::ProgressFields()[ProgressTableDefinitions::kUserDigitalModeField].FieldName =
                digiMode.isEmpty() ? QStringLiteral("PSK") : digiMode;
            CreateProgressTable(db);
            return true;
        }
        Common::DebugLog(QStringLiteral("CorvelModule.CreateProgressTableIfMissing: ") + Common::ErrorDescription(e));
        platform::Dialogs::current().msgBox(QStringLiteral("Cannot reference the DXCC progress table in log ") +
                                                logNameOf(db) + kCrLf2 + QStringLiteral(" due to ") + kCrLf2 +
                                                Common::ErrorDescription(e),
                                            platform::vbOKOnly, QStringLiteral("Varnoke"));
        return false;
    }
    try {
        state = 2;
        dao::Recordset progress = GetProgressRecordset();
        // Any row at all is taken as a filled table; the rows are not compared with the entity
        // list.
        if (progress.recordCount() > 0) {
            closeProgressRecordset();
        } else {
            Common::DebugLog(QStringLiteral("   DXCC progress table exists but is unexpectedly empty"));
            state = 3;
            // Closed before the refill, which opens the table itself and closes it when done.
            closeProgressRecordset();
            InitializeProgressTable(db);
        }
        state = 4;
        Common::DebugLog(QStringLiteral("   Progress table is present"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateProgressTableIfMissing, State = ") +
                                   QString::number(state));
        return false;
    }
}

void CloseProgressRecordsets() {
    // Closes the DXCC recordset and the two display recordsets. The recordsets of the other
    // awards, kept in AwardTables, are not touched here.
    closeProgressRecordset();
    CloseQuietly(ProgressDisplayRecordset(0));
    CloseQuietly(ProgressDisplayRecordset(1));
}

void CreateDXCCCreditTable(dao::Database& db) {
    try {
        // The columns come from AwardTables and the indexes from DXCCCreditTableIndexes; an index
        // can name only columns of that list.
        CreateTableFromDefinitions(db, QStringLiteral("DXCCCredit"), AwardTables::DXCCCreditFields(),
                                   DXCCCreditTableIndexes());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateDXCCCreditTable"));
    }
}

bool CreateDXCCCreditTableIfMissing() {
    dao::Database db = GetLogDatabase();
    dao::Recordset rs;
    try {
        // Opened just to see whether the table is there. As in LogTables, only the table-not-found
        // error leads to creation; other errors are shown to the user and give false.
        rs = db.openRecordset(QStringLiteral("DXCCCredit"));
    } catch (const std::exception& e) {
        if (Common::ErrorNumber(e) == dao::err::TableNotFound) {
            CreateDXCCCreditTable(db);
            return true;
        }
        Common::DebugLog(QStringLiteral("CorvelModule.CreateDXCCCreditTableIfMissing: ") + Common::ErrorDescription(e));
        ShowTableOpenFailure(QStringLiteral("DXCCCredit table"), logNameOf(db), Common::ErrorDescription(e));
        return false;
    }
    try {
        rs.close();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateDXCCCreditTableIfMissing"));
        return false;
    }
}

} // namespace CorvelModule
