/*
 * Counts the current year's grid squares per month, band and mode group, and writes a text report.
 * GenerateGridChaseReport drives it all: it reads the displayed QSOs in time order, turns each
 * square into a mark, and places the mark in a 45-character status string through GetIndex,
 * GetProgress and SetProgress. Each string lives twice, in a hash that decides whether a mark
 * changes anything and in a work table that is afterwards read back sorted by month and square.
 * The counts and the current month's table come from that second reading, so both copies must be
 * changed together.
 */
#include "reports/awardreports/GridChaseReport.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/vucc/VUCCSubmission.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/ItemNumbers.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"
#include "reference/ModeTable.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/ReportSteps.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace GridChaseModule {

namespace {

// The 45 places of a status string: the Status field's size in makeGridChaseStore must stay equal
// to this, since GetProgress and SetProgress turn away a string of another length.
constexpr int kBands = 15, kModes = 3, kStatusLength = kBands * kModes;
// Lower case is required here, because GCBandIndex lowers its input before comparing. The order
// fixes each band's index and so its place in the status strings.
constexpr const char* kBandNames[kBands] = {"160m", "80m", "40m", "30m", "20m", "17m",  "15m",  "12m",
                                            "10m",  "6m",  "2m",  "1.25m", "70cm", "33cm", "23cm"};
// Same order as kBandNames, entry for entry: an index found in one array is used to read the
// other.
constexpr const char* kBandHeadings[kBands] = {"160M", "80M", "40M", "30M", "20M",  "17M",  "15M", "12M",
                                               "10M",  "6M",  "2M",  "1.25m", "70CM", "33CM", "23CM"};
const char* const kName = "Grid Chase";

// One grid square's standing in one month, and its row of GCTable.
struct MonthGrid {
    QString grid; // as the first QSO gave it
    QString status;
    dao::Bookmark row;
};

// The call to ClearStaleStore repeats this file name as a literal. The two must agree, or a work
// database from an earlier run would not be the one deleted.
const QString kStore = QStringLiteral("GridChaseReport.mdb");
const QString kTable = QStringLiteral("GCTable");

// The work database: GridChaseReport.mdb made anew with its table GCTable
// (Month, Grid, Status), one row per month and grid square. Unset, with the
// engine's reason, when it cannot be made.
dao::Database makeGridChaseStore(const QString& pathname, QString& notMade) {
    std::vector<dao::FieldInfo> fields;
    // The sizes are exact fits: a two-digit month, a four-character square and one character for
    // each of the 45 places.
    for (const auto& [name, size] : {std::pair<const char*, int>{"Month", 2}, {"Grid", 4}, {"Status", 45}}) {
        dao::FieldInfo field = dao::FieldInfo::make(QString::fromLatin1(name), dao::FieldType::Text, size);
        field.allowZeroLength = true;
        fields.push_back(field);
    }
    return awardreports::MakeWorkStoreOf(pathname, kTable, fields, notMade);
}

// Zero-padded to two digits, so March is "03". Rows are stored and later filtered by this text, so
// both sides have to use it.
QString monthText(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

struct Counts {
    std::array<qint32, 13> w{}, c{}, u{}; // by month 1-12; [0] the year to date
};

// The mark of one grid item: its LoTW letter confirmed (C), the QSO
// confirmed but not the square (U), nothing for a rejected QSO, else W.
QString markOf(const QString& lotw, const QString& letters, char letter) {
    // The letters are compared in upper case only, so the caller raises both texts first. With a
    // confirmed QSO, the square's own letter must be among the letters for a C.
    if (lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V"))
        return letters.contains(QLatin1Char(letter)) ? QStringLiteral("C") : QStringLiteral("U");
    // The empty mark makes SetProgress return the string unchanged, so a rejected QSO neither adds
    // a letter nor wipes out an earlier one.
    if (lotw == QLatin1String("I") || lotw == QLatin1String("X"))
        return QString();
    // An empty LoTW status ends here too: a QSO with no answer at all counts as worked.
    return QStringLiteral("W");
}

// March and "fn31" give "03FN31". Upper-casing joins squares typed in different case, and the
// month in front gives the same square a separate entry in each month.
QString monthKey(int month, const QString& grid) {
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + grid.toUpper();
}

void field(QTextStream& out, const QString& text, int width, int gap) { Common::PrintRightField(out, text, width, gap); }

} // namespace

qint16 GCBandIndex(const QString& band) {
    const QString b = band.toLower();
    for (int i = 0; i < kBands; ++i)
        if (b == QLatin1String(kBandNames[i]))
            return static_cast<qint16>(i);
    return -1;
}

QString GCBandName(qint16 index) {
    return index >= 0 && index < kBands ? QLatin1String(kBandHeadings[index]) : QString();
}

// The tests run in a fixed order, so a mode accepted by more than one of them goes to the first:
// phone, then digital, then CW. The numbers returned also pick the group captions in the report's
// last table.
qint16 GCModeIndex(const QString& mode) {
    if (CorvelModule::CountsForDXCCPhone(mode))
        return 2;
    if (CorvelModule::CountsForDXCCDIGI(mode))
        return 1;
    if (CorvelModule::CountsForDXCCCW(mode))
        return 0;
    return -1;
}

// The string holds three runs of 15 bands, one per mode group. 20m has band index 4, so its CW
// place is 4 + 1 + 0 = 5 and its phone place is 4 + 1 + 30 = 35; 23cm phone takes the last place,
// 45.
qint16 GetIndex(qint16 band, qint16 mode) { return static_cast<qint16>(band + 1 + kBands * mode); }

QString GetProgress(const QString& status, qint16 band, qint16 mode) {
    // An index past the end is refused as well as a negative one. Without that check, band 15 in
    // CW would give place 16, which is 160m digital.
    if (status.size() != kStatusLength || band < 0 || mode < 0 || band >= kBands || mode >= kModes)
        return QString();
    // GetIndex counts from 1 and QString from 0, hence the subtraction. A place not yet marked
    // gives a blank, not an empty string.
    return status.mid(GetIndex(band, mode) - 1, 1);
}

QString SetProgress(const QString& status, qint16 band, qint16 mode, const QString& mark) {
    if (status.size() != kStatusLength || mark.isEmpty() || band < 0 || mode < 0 || band >= kBands || mode >= kModes)
        return status;
    // Works on a copy, so the caller can compare the result with the old string to see whether
    // anything changed.
    QString s = status;
    s[GetIndex(band, mode) - 1] = mark.at(0).toUpper();
    return s;
}

// Works in this order: settle path and filter, open the report, make the work database, gather the
// marks, then count and print. Once the work database is open, both the normal end and an abort go
// through the finish lambda; earlier failures close the file themselves.
void GenerateGridChaseReport(QString& pathname) {
    using namespace CorvelModule;
    // Holds the number of the step last begun; its only use is in the error text of the catch
    // block, so a new step should set its own value.
    int state = 0;
    try {
        // Noted before the default path is filled in, since afterwards an empty pathname can no
        // longer be told from a given one.
        const bool named = !pathname.isEmpty();
        if (!reportsteps::DisplayHasQSOs(pathname, QLatin1String(kName)))
            return;
        state = 2;
        const double now = ReportLocalNow();
        const platform::ole::DateParts today = platform::ole::toParts(now);
        const int M = today.month, Y = today.year;
        if (!named)
            pathname = DefaultReportPathname(Options::MyCallsign(), QLatin1String(kName), now, QStringLiteral(".txt"));
        state = 4;
        LogDisplayFilterLink& filterLink = Link<LogDisplayFilterLink>::current();
        QString F = filterLink.GetLogFilter();
        if (!F.isEmpty()) {
            // Only the text shown is cut: a filter of 900 characters appears as its first 850 and
            // " ...", while the filter in force is untouched.
            const QString shown = F.size() > 850 ? F.left(850) + QStringLiteral(" ...") : F;
            if (platform::Dialogs::current().msgBox(
                    QStringLiteral("the Log Page Display is currently filtered: \r\n\r\n") + shown +
                        QStringLiteral("\r\n\r\nDo you wish this filter removed so that all QSOs will be considered?"),
                    platform::vbYesNo, GetProgramName()) == platform::vbYes)
                filterLink.FilterClear(false);
            // Read again because the answer may have removed the filter. Whatever is still in
            // force is printed under the report's title, and an empty text leaves that line out.
            F = filterLink.GetLogFilter();
            F = F.size() > 850 ? F.left(850) + QStringLiteral(" ...") : F;
        }
        state = 5;
        if (!OpenReportFile(pathname)) {
            reportsteps::TellCannotOpen(pathname, "a log report");
            return;
        }
        ReportFile& file = TheReportFile();
        // Its work lies in its lifetime: it is destroyed when the try block is left, whether by a
        // return or by an exception.
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + QLatin1String(kName) +
                       QStringLiteral(" Report ") + ReportDateFormat(now, QString()));
        file.endLine();
        if (!F.isEmpty()) {
            file.writeLine(QStringLiteral("Filter: ") + F);
            file.endLine();
        }
        state = 7;
        // A work database left behind is deleted; one that cannot be deleted
        // ends the run with the header, the file closed unopened.
        if (!awardreports::ClearStaleStore(QStringLiteral("GridChaseReport.mdb"),
                                           QStringLiteral("unable to delete existing Grid Chase Report database"),
                                           QStringLiteral("Generate Grid Chase Report"))) {
            file.close();
            return;
        }
        const QString storePath = awardreports::WorkStorePathname(kStore);
        QString notMade;
        dao::Database work = makeGridChaseStore(storePath, notMade);
        if (!work.isOpen()) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to create a Grid Chase Report database in ") +
                                                    storePath + QStringLiteral(" because ") + notMade,
                                                platform::vbOKOnly, GetProgramName());
            file.close();
            return;
        }
        // This one recordset takes the additions and edits while QSOs are read, and is later the
        // base from which each month's filtered rows are opened.
        dao::Recordset gc = work.openRecordset(kTable);
        // The report's end: the file closed (opened unless aborted), the work
        // database deleted.
        const auto finish = [&] {
            CloseReportFile(pathname);
            gc.close();
            work.close();
            // Removal follows both closes, as Windows may refuse to delete a file still open.
            // SQLite uses the -wal and -shm endings for the side files of its write-ahead log.
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(storePath + QLatin1String(suffix));
        };
        state = 9;
        // The year's QSOs of the display up to the end of the current month, in time order.
        dao::Recordset qsos = LogDisplayRecordset().clone();
        // The end is exclusive, so QSOs at any hour of the month's last day are included. In
        // December the month passed is 13, which relies on fromDate carrying over into January of
        // the next year.
        const double from = platform::ole::fromDate(Y, 1, 1), to = platform::ole::fromDate(Y, M + 1, 1);
        qsos.setFilter(QStringLiteral("(QSO_Begin >= #") + platform::ole::isoDate(from) +
                       QStringLiteral("#) and (QSO_Begin < #") + platform::ole::isoDate(to) + QStringLiteral("#)"));
        // Time order decides which QSO creates a square's row, and with it the spelling of the
        // square that is printed.
        qsos.setSort(QStringLiteral("QSO_Begin"));
        dao::Recordset year = qsos.openRecordset();
        QHash<QString, MonthGrid> table;
        reportsteps::SkippedGrids skipped;
        bool aborted = false;
        {
            ReportRun run(QStringLiteral("Generating ") + QLatin1String(kName) + QStringLiteral(" Report "),
                          QStringLiteral("Progress of Grid Chase Report generation"));
            const qint64 total = std::max(1, year.recordCount());
            qint64 done = 0;
            if (!year.isEmpty())
                year.moveFirst();
            for (; !year.isEmpty() && !year.eof(); year.moveNext()) {
                // Both abort checks leave by break rather than return, so that the run object goes
                // out of scope first and finish can then close and delete the work database.
                if (GetAbortLogReport()) {
                    aborted = true;
                    break;
                }
                const QString call = GetQSOField(year, Item::Call);
                bool dated = false;
                const double begin = year.value(QSOFieldName(Item::QSO_Begin)).toDouble(&dated);
                const qint16 band = GCBandIndex(GetQSOField(year, Item::Band));
                const qint16 mode = GCModeIndex(GetQSOField(year, Item::Mode));
                // A QSO needs a readable date, a call that is not ignored, one of the fifteen
                // bands and a mode in one of the groups. One that fails is passed over but still
                // moves the progress count.
                if (dated && !IgnoreQSO(call) && band >= 0 && mode >= 0) {
                    const int month = platform::ole::toParts(begin).month;
                    const QString lotw = GetQSOField(year, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
                    const QString letters = GetQSOField(year, Item::APP_Varnoke_LotWConfirmation).toUpper();
                    // One QSO may carry several squares. Each is marked by its own letter, so the
                    // same QSO can give a C for one square and a U for another.
                    for (const VUCCModule::GridItem& g : VUCCModule::kGridItems) {
                        // Cut to four characters, so "FN31pr" and "FN31" count as the same square.
                        const QString grid = GetQSOField(year, g.item).left(4);
                        if (grid.trimmed().isEmpty())
                            continue;
                        // A text that is no grid square would count as one.
                        if (!DXGridModule::IsGridSquare(grid)) {
                            // The full field text is kept here, not the four-character cut, for
                            // the list written at the report's end.
                            skipped.add(year, g.item, GetQSOField(year, g.item));
                            continue;
                        }
                        const QString mark = markOf(lotw, letters, g.letter);
                        auto row = table.find(monthKey(month, grid));
                        if (row == table.end()) {
                            // Starts from 45 blanks. A first QSO on 20m CW without confirmation
                            // puts W in the fifth place; a rejected one leaves all blanks, which
                            // the counting later ignores.
                            MonthGrid added{grid, SetProgress(QString(kStatusLength, QLatin1Char(' ')), band, mode, mark),
                                            {}};
                            gc.addNew();
                            gc.setValue(QStringLiteral("Month"), monthText(month));
                            gc.setValue(QStringLiteral("Grid"), grid);
                            gc.setValue(QStringLiteral("Status"), added.status);
                            gc.update();
                            // In DAO a newly added record does not become the current one on
                            // update, so its bookmark is taken from lastModified. Later edits
                            // return to the row by it without a search.
                            added.row = gc.lastModified();
                            table.insert(monthKey(month, grid), added);
                        } else if (GetProgress(row->status, band, mode) != QLatin1String("C")) {
                            const QString status = SetProgress(row->status, band, mode, mark);
                            // A repeated mark gives the same string, and the database write is
                            // then saved.
                            if (status != row->status) {
                                row->status = status;
                                // The row must be made current before edit, as the recordset may
                                // be standing on another square's row.
                                gc.setBookmark(row->row);
                                gc.edit();
                                gc.setValue(QStringLiteral("Status"), status);
                                gc.update();
                            }
                        }
                    }
                }
                if (run.progress(++done, total)) {
                    aborted = true;
                    break;
                }
            }
        }
        year.close();
        if (aborted) {
            finish();
            return;
        }
        state = 10;
        // Each month's rows of GCTable in the order of their grid squares:
        // their letters counted, the current month's kept for its table.
        Counts n;
        std::vector<MonthGrid> current;
        platform::forms::TimeSlicedYield yield;
        for (int m = 1; m <= M; ++m) {
            gc.setFilter(QStringLiteral("Month = '") + monthText(m) + QLatin1Char('\''));
            gc.setSort(QStringLiteral("Grid"));
            dao::Recordset rows = gc.openRecordset();
            if (!rows.isEmpty())
                for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                    const QString status = rows.value(QStringLiteral("Status")).toString();
                    for (const QChar letter : status) {
                        std::array<qint32, 13>* counts = letter == QLatin1Char('W')   ? &n.w
                                                         : letter == QLatin1Char('C') ? &n.c
                                                         : letter == QLatin1Char('U') ? &n.u
                                                                                      : nullptr;
                        if (counts) {
                            // Each letter adds to its month and to slot 0. A square worked on 20m
                            // CW in January and again in March therefore adds 2 to the year's
                            // figure.
                            ++(*counts)[static_cast<size_t>(m)];
                            ++(*counts)[0];
                        }
                    }
                    // The rows arrive sorted by square, so the list is already in printing order.
                    // The bookmark is left empty because printing needs only square and status.
                    if (m == M)
                        current.push_back({rows.value(QStringLiteral("Grid")).toString(), status, {}});
                    yield.yield();
                }
            rows.close();
        }
        // The same stream that the file's writeLine and endLine use, so columns written through it
        // fall in sequence with whole lines.
        QTextStream& out = file.stream();
        file.writeLine(QStringLiteral("Monthly Gridsquare-Band-Mode Statistics"));
        file.endLine();
        field(out, QStringLiteral("Month"), 8, 2);
        field(out, QStringLiteral("Worked"), 20, 2);
        field(out, QStringLiteral("Confirmed"), 20, 2);
        field(out, QStringLiteral("Grid Unconfirmed"), 20, 2);
        file.endLine();
        file.endLine();
        // Months after the current one are left out; a past month without QSOs still gets its
        // line, with zeros.
        for (int m = 1; m <= M; ++m) {
            reportsteps::PrintNumber(out, QString::number(m), 8, 2);
            reportsteps::PrintNumber(out, QString::number(n.w[static_cast<size_t>(m)]), 20, 2);
            reportsteps::PrintNumber(out, QString::number(n.c[static_cast<size_t>(m)]), 20, 2);
            reportsteps::PrintNumber(out, QString::number(n.u[static_cast<size_t>(m)]), 20, 2);
            file.endLine();
        }
        for (int i = 0; i < 3; ++i)
            file.endLine();
        file.writeLine(QStringLiteral("Year-to-Date Gridsquare-Band-Mode Statistics"));
        file.endLine();
        const std::pair<const char*, qint32> totals[] = {{"Worked but unconfirmed = ", n.w[0]},
                                                         {"Confirmed              = ", n.c[0]},
                                                         {"Grid Unconfirmed       = ", n.u[0]}};
        for (const auto& [caption, count] : totals) {
            out << QLatin1String(caption);
            reportsteps::PrintNumber(out, QString::number(count), 8, 1);
            file.endLine();
        }
        file.endLine();
        file.endLine();
        file.writeLine(QStringLiteral("Current Month Gridquare-Band-Modes"));
        file.endLine();
        file.writeLine(QStringLiteral("   W - grid worked but not confirmed via LOTW"));
        file.writeLine(QStringLiteral("   C - grid confirmed via LOTW"));
        file.writeLine(QStringLiteral("   U - QSO confirmed but grid not confirmed via LoTW"));
        file.endLine();
        file.endLine();
        // With no square this month the grid is left out, though the heading and the legend above
        // stay.
        if (!current.empty()) {
            // Two blank columns, as wide as the square and mode group columns of the rows, bring
            // the band headings over their cells.
            field(out, QString(), 6, 2);
            field(out, QString(), 8, 2);
            for (qint16 b = 0; b < kBands; ++b)
                field(out, GCBandName(b), 6, 2);
            file.endLine();
            file.endLine();
            // In the order of GCModeIndex's results, since the loop's mode number picks both the
            // caption and the part of the status string.
            const char* const groups[kModes] = {"CW", "DIGI", "PHONE"};
            for (const MonthGrid& row : current) {
                for (qint16 mode = 0; mode < kModes; ++mode) {
                    // Each square takes three lines, one per mode group, and is named on the first
                    // only.
                    field(out, mode == 0 ? row.grid : QString(), 6, 2);
                    field(out, QLatin1String(groups[mode]), 8, 2);
                    for (qint16 b = 0; b < kBands; ++b)
                        field(out, GetProgress(row.status, b, mode), 6, 2);
                    file.endLine();
                }
                file.endLine();
            }
        }
        // Has to come before finish, which closes the report file.
        skipped.write(file);
        finish();
    } catch (const std::exception& e) {
        // The finish lambda is not called on this path, so the work database may stay on disk
        // until the next run's ClearStaleStore step.
        Common::ReportError(e, QStringLiteral("GridChaseModule.GenerateGridChaseReport, State = ") +
                                   QString::number(state));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
    }
}

} // namespace GridChaseModule
