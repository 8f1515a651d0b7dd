/*
 * Writes a numbered text list of the entities in the DXCC progress display, headed with the band,
 * mode and status filters. Both public commands run generate, which gathers the ticked statuses,
 * reads the prefixes from a clone of the display, looks up the names, writes the lines to the
 * shared report file and then opens it in the shell. For name order the list also passes through a
 * temporary work database, which has to be made before SortByEntityName can fill it. Conditions
 * that rule out a report are told in a message box, while exceptions go to ReportError.
 */
#include "reports/ProgressTableReports.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignLookup.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace progresstable {

// Both orders: the grid's rows read, their names looked up, the list written.
void generate(bool byName, const QString& trace) {
    using namespace CorvelModule;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    AwardProgressUI& ui = awardProgressUI();
    std::vector<bool> ticked;
    QStringList captions;
    // A box that does not exist still adds an entry to both lists, so an index means the same box
    // in ticked and in captions.
    for (int i = 0; i <= 4; ++i) {
        const bool exists = ui.ProgressStatusCheck.exists(i);
        ticked.push_back(exists && ui.ProgressStatusCheck[i].value() == 1);
        captions << (exists ? ui.ProgressStatusCheck[i].caption() : QString());
    }
    const QString statuses = ProgressStatusText(ticked, captions);
    if (statuses.isEmpty()) {
        dialogs.msgBox(QStringLiteral("no status boxes checked in Award Progress Filter panel"), platform::vbOKOnly,
                       GetProgramName());
        return;
    }
    dao::Recordset& shown = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    // The clone keeps the walk below from moving the display's own current record. A closed
    // display gives a recordset that is not open, which the next check treats like an empty one.
    dao::Recordset rows = shown.isOpen() ? shown.clone() : dao::Recordset();
    if (!rows.isOpen() || rows.recordCount() == 0) {
        dialogs.msgBox(QStringLiteral("no entities match the specified criteria"), platform::vbOKOnly,
                       GetProgramName());
        return;
    }
    // The pointer found here is put back on both early returns below and after the catch. A new
    // return in between needs the same call.
    const int pointer = logSession().lock().mousePointer();
    logSession().lock().SetMousePointer(11);
    try {
        // The entity-name order's work database: one left behind is deleted,
        // one that cannot be deleted ends the report before its file.
        const QString store = QStringLiteral("DXCCProgressReport.mdb");
        if (byName && !awardreports::ClearStaleStore(store,
                                                     QStringLiteral("unable to delete existing EntityProgressReport database"),
                                                     QStringLiteral("Generate Entity-sorted DXCC Progress Report"))) {
            logSession().lock().SetMousePointer(pointer);
            return;
        }
        // A work database that cannot be made is told with the engine's reason.
        QString why = byName ? awardreports::TakeStoreFailure() : QString();
        dao::Database work;
        // A reason left by the clearing step skips this, so that the first failure is the one the
        // message shows.
        if (byName && why.isEmpty())
            work = MakeEntityWorkStore(awardreports::WorkStorePathname(store), why);
        if (!why.isEmpty()) {
            dialogs.msgBox(QStringLiteral("Unable to create a EntityProgressReport database in ") +
                               awardreports::WorkStorePathname(store) + QStringLiteral(" because ") + why,
                           platform::vbOKOnly, GetProgramName());
            logSession().lock().SetMousePointer(pointer);
            return;
        }
        std::vector<ProgressTableEntity> entities;
        entities.reserve(static_cast<size_t>(rows.recordCount()));
        platform::forms::TimeSlicedYield yield;
        // Rows are read and names looked up before the report file is opened, so a failure in this
        // loop leaves an existing report untouched.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QString prefix = rows.value(QStringLiteral("Prefix")).toString();
            entities.emplace_back(prefix, GetDXCCName(prefix));
            yield.yield();
        }
        // Without byName the entities keep the order of the display's rows, and no work database
        // is open.
        if (byName)
            SortByEntityName(work, entities);
        // One reading of the clock serves both the file name and the heading, so the two cannot
        // show different days around midnight.
        const double now = ReportLocalNow();
        const QString pathname =
            DefaultReportPathname(Options::MyCallsign(), QStringLiteral("DXCC Progress"), now, QStringLiteral(".txt"));
        // The exception leads to the catch below, which reports it and then still reaches the line
        // that restores the pointer.
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("unable to open " + pathname.toStdString());
        {
            // The inner block ends the closer's life before the pathname is handed to the shell.
            ReportFileCloser closer;
            ReportFile& file = TheReportFile();
            for (const QString& line : ProgressTableLines(Options::MyCallsign(), now,
                                                          ui.ProgressBandFilterCombo.text(),
                                                          ui.ProgressModeFilterCombo.text(), statuses, entities))
                file.writeLine(line);
        }
        rows.close();
        // The work database goes once the report is written; one left by a
        // failure stays until the next report by name deletes it.
        if (work.isOpen()) {
            // The database is closed before its files are removed. The -wal and -shm names are the
            // side files that SQLite keeps next to a database in write-ahead mode, and they have
            // to go with it.
            work.close();
            const QString path = awardreports::WorkStorePathname(store);
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(path + QLatin1String(suffix));
        }
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        TheReportFile().close();
    }
    logSession().lock().SetMousePointer(pointer);
}

} // namespace progresstable

namespace CorvelModule {

// Stops at the end of the shorter list and after five boxes. With the captions A, B and C, ticks
// on the first and third give "A or C". Without a tick the result is empty, which makes generate
// stop with a message.
QString ProgressStatusText(const std::vector<bool>& ticked, const QStringList& captions) {
    QStringList picked;
    for (size_t i = 0; i < ticked.size() && i < 5 && static_cast<qsizetype>(i) < captions.size(); ++i)
        if (ticked[i])
            picked << captions[static_cast<qsizetype>(i)];
    return picked.join(QStringLiteral(" or "));
}

// The table and field names must match those that SortByEntityName uses. notMade takes the reason
// when the database cannot be made, and generate goes on only while it is empty.
dao::Database MakeEntityWorkStore(const QString& pathname, QString& notMade) {
    return awardreports::MakeWorkStore(pathname, QStringLiteral("EntityProgressTable"),
                                       {{QStringLiteral("Name"), dao::FieldType::Memo},
                                        {QStringLiteral("Prefix"), dao::FieldType::Memo}},
                                       notMade);
}

// Leaves the ordering to the database engine: the pairs are stored and then read back by name. It
// needs the open database from MakeEntityWorkStore with its table still empty, since rows already
// there would come back in the list too.
void SortByEntityName(dao::Database& work, std::vector<ProgressTableEntity>& entities) {
    dao::Recordset table = work.openRecordset(QStringLiteral("EntityProgressTable"));
    platform::forms::TimeSlicedYield yield;
    for (const auto& [prefix, name] : entities) {
        table.addNew();
        table.setValue(QStringLiteral("Name"), dao::Value(name));
        table.setValue(QStringLiteral("Prefix"), dao::Value(prefix));
        table.update();
        yield.yield();
    }
    // In DAO a sort set on a recordset takes effect in one opened from it, not in the recordset
    // itself, hence the second recordset.
    table.setSort(QStringLiteral("Name"));
    table.setFilter(QString());
    dao::Recordset sorted = table.openRecordset();
    std::vector<ProgressTableEntity> ordered;
    ordered.reserve(entities.size());
    if (!sorted.isEmpty())
        for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext())
            ordered.emplace_back(sorted.value(QStringLiteral("Prefix")).toString(),
                                 sorted.value(QStringLiteral("Name")).toString());
    sorted.close();
    table.close();
    // The caller's list is replaced only after the last row is read, so a failure before this
    // point leaves it as it was.
    entities = std::move(ordered);
}

QStringList ProgressTableLines(const QString& callsign, double now, const QString& band, const QString& mode,
                               const QString& statuses, const std::vector<ProgressTableEntity>& entities) {
    QStringList lines{callsign.toUpper() + QStringLiteral(" DXCC Progress ") + ReportDateFormat(now, QString()),
                      QString(),
                      QStringLiteral("Band = ") + band + QStringLiteral(", Mode = ") + mode +
                          QStringLiteral(", Status = ") + statuses,
                      QString(), QString()};
    // Numbering starts at 001 and follows the order of the list as given, so any sorting has to be
    // done before this call.
    int n = 0;
    // As first entry, "VE" with "Canada" gives "   001: VE     Canada", padded on the right.
    // leftJustified fills up but does not cut, so a prefix longer than six characters pushes its
    // name to the right.
    for (const auto& [prefix, name] : entities)
        lines << QStringLiteral("   ") + QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')) + QStringLiteral(": ") +
                     prefix.leftJustified(6) + QLatin1Char(' ') + name.leftJustified(30);
    return lines;
}

// Passing false keeps the entities in the order of the display's rows, without a work database.
void GenerateEntitySortedProgressTableReport() {
    progresstable::generate(false, QStringLiteral("CorvelModule.GenerateEntitySortedProgressTableReport"));
}

// Passing true sends the entities through the work database, so the list comes out in the order of
// their names.
void GenerateProgressTableReport() {
    progresstable::generate(true, QStringLiteral("CorvelModule.GenerateProgressTableReport"));
}

} // namespace CorvelModule
