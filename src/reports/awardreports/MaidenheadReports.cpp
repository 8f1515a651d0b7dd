/*
 * Builds two award progress reports from the QSOs the log display shows, one row per Maidenhead
 * field or per grid square. Each report makes a CellScan, which hands the rows of its clone of the
 * display to placeField or placeSquare; these turn the locator into a cell number and store the
 * QSO's bookmark in a CellTally. When the scan has run to its end, listHeldCells walks the tally
 * by cell number and moves the same clone back to each stored bookmark to print a row. The clone
 * must therefore stay open until the body is written. The confirmation options are read before the
 * scan and passed to both passes, so counts and columns agree.
 */
#include "reports/awardreports/MaidenheadReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/ConfirmedStatus.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reference/locations/Geography.h"
#include "reference/entities/MobileCallsigns.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportFiles.h"
#include "reports/awardreports/CellTally.h"
#include "reports/awardreports/ReportSteps.h"

#include <QStringList>
#include <QTextStream>

#include <array>
#include <functional>
#include <utility>

namespace MaidenheadModule {

namespace {

using namespace CorvelModule;

// Two letters from A to R give 324 fields, and two digits split each into 100 squares, 32,400 in
// all. FieldCell and SquareCell stay below these sizes, so they are also the tally sizes.
constexpr int kFieldCells = 18 * 18, kSquareCells = kFieldCells * 100;

// The fields a scan reads: the cell, the skip tests and the status letters.
QStringList scanFields(bool grids) {
    QStringList names;
    // The list goes to setReadFields, so a placing or writing method that starts to use another
    // field needs it added here.
    for (int item : {Item::Call, Item::GRIDSQUARE, Item::QSO_Begin, Item::QSL_Sent, Item::QSL_Rcvd,
                     Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_MEMBER,
                     Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_SENT})
        names << QSOFieldName(item);
    // The field report prints no distance, so it does not ask for one.
    if (grids)
        names << QSOFieldName(Item::DISTANCE);
    return names;
}

// Ignored and aeronautical mobile QSOs count nowhere; maritime mobile ones do.
bool considered(const QString& call) { return !IgnoreQSO(call) && !AeronauticalQSO(call); }

// One of the letters, a whole letter.
bool oneOf(const QString& letter, QLatin1StringView letters) {
    // The size test comes first: it keeps at(0) away from an empty text and refuses a longer one
    // such as "YS", whose letters may both be in the list.
    return letter.size() == 1 && letters.contains(letter.at(0));
}

// An "a" passes as well as an "A"; an empty or other value does not. The field report needs this
// before an eQSL confirmation counts, while the grid report does not ask for it.
bool eQSLMember(const dao::Recordset& q) {
    return GetQSOField(q, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A");
}

// The display's clone that a report reads, with the fields it reads, and
// the cells it fills; the clone is closed however the report ends.
struct CellScan {
    CellScan(int cells, bool grids) : tally(cells) { qsos.setReadFields(scanFields(grids)); }
    // An exception that leaves a destructor ends the program, so a failure to close must not
    // escape while another one is already unwinding the report.
    ~CellScan() {
        try {
            qsos.close();
        } catch (const std::exception&) {
        }
    }
    // The text passed must end with the open bracket: "Generating CQ Field Progress Report (" over
    // 250 rows becomes "Generating CQ Field Progress Report (250 QSOs)".
    QString caption(const char* text) const {
        return QLatin1String(text) + QString::number(qsos.recordCount()) + QStringLiteral(" QSOs)");
    }
    bool run(ReportRun& run, const std::function<void(const dao::Recordset&, CellTally&)>& place) {
        return awardreportfiles::ScanSource(qsos, run, [&] { place(qsos, tally); });
    }
    // The bookmarks in the tally are taken from this recordset and set on it again when the rows
    // are printed. A separate clone leaves the display's own current row where it is.
    dao::Recordset qsos = LogDisplayRecordset().clone();
    CellTally tally;
};

// The rows of the cells that hold a QSO, in locator order, the source on
// the cell's QSO: each begins with its number, the first `length`
// characters of the locator, the callsign, the begin, the band and the
// mode; rest writes the columns that follow.
void listHeldCells(QTextStream& out, dao::Recordset& q, const CellTally& tally, int length,
                   const std::function<void()>& rest) {
    // Counts the printed cells, so the Count column runs 1, 2, 3 without gaps whatever the cell
    // numbers are.
    int row = 0;
    // Pending events run as the cells are visited, listed or not.
    platform::forms::TimeSlicedYield yield;
    // Rising cell numbers are rising locators, because the first letter weighs more than the
    // second and the letters more than the digits. No sort is needed.
    for (int i = 0; i < tally.size(); ++i) {
        const CellTally::Cell& cell = tally.cell(i);
        // A cell at this level has no QSO to move to.
        if (cell.level == CellTally::kNone) {
            yield.yield();
            continue;
        }
        // The move must come first: the row texts, the locator and whatever rest prints are read
        // from the row q stands on.
        q.setBookmark(cell.qso);
        const std::array<QString, 4> qso = reportsteps::QSORowTexts(q);
        Common::PrintField(out, QString::number(++row), 8);
        // Cuts the locator to the size of the cell: "jo31ab" prints as "JO" with length 2 and as
        // "JO31" with length 4.
        Common::PrintField(out, GetQSOField(q, Item::GRIDSQUARE).left(length).toUpper(), 8);
        Common::PrintField(out, qso[0], 16);
        Common::PrintField(out, qso[1], 20);
        Common::PrintField(out, qso[2], 8);
        Common::PrintField(out, qso[3], 8);
        // The callback also ends the line; without its endLine the next cell would follow on the
        // same one.
        rest();
        yield.yield();
    }
}

// The headings of those columns.
void printCellHeadings(QTextStream& out, const char* cell) {
    // The widths repeat those listHeldCells uses for the rows, so a change to one needs the same
    // change to the other.
    for (const auto& [text, width] : {std::pair{"Count", 8}, std::pair{cell, 8}, std::pair{"Callsign", 16},
                                      std::pair{"Date & Time", 20}, std::pair{"Band", 8}, std::pair{"Mode", 8}})
        Common::PrintField(out, QLatin1String(text), width);
}

// ---- fields

void placeField(const dao::Recordset& q, CellTally& tally, bool lotwCounts, double from) {
    if (!considered(GetQSOField(q, Item::Call)))
        return;
    bool isDate = false;
    double begin = q.value(QSOFieldName(Item::QSO_Begin)).toDouble(&isDate);
    // A begin that does not read as a number is taken as 1 January 1900, which lies before the
    // 1980 start the report passes in, so the next test drops the QSO.
    if (!isDate)
        begin = platform::ole::fromParts(1900, 1, 1);
    // The start itself still counts: a QSO that begins at midnight on 1 January 1980 goes on.
    if (begin < from)
        return;
    // A locator without a field gives -1. A confirmed cell cannot improve, so the first confirming
    // QSO in scan order stays the one listed and the status tests below are spared.
    const int cell = FieldCell(GetQSOField(q, Item::GRIDSQUARE));
    if (cell < 0 || tally.confirmed(cell))
        return;
    const QString card = ConfirmedStatus(QSLStatus(q));
    // A source that does not count is left as an empty text, which cannot equal "Y" below.
    const QString lotw = lotwCounts ? ConfirmedStatus(LotWStatus(q)) : QString();
    const QString eqsl = eQSLMember(q) ? ConfirmedStatus(eQSLStatus(q)) : QString();
    const QLatin1StringView yes("Y");
    // One confirming source is enough, whatever the other two say.
    if (card == yes || lotw == yes || eqsl == yes)
        tally.confirm(cell, q.bookmark());
    else
        tally.work(cell, q.bookmark(), GetQSOField(q, Item::QSL_Sent).toUpper() != QLatin1String("N"), true);
}

// Needs the finished tally, since the totals are printed ahead of the rows. The LotW heading and
// the LotW column hang on the same flag and must change together.
void writeFieldBody(ReportFile& file, dao::Recordset& q, const CellTally& tally, bool lotwCounts) {
    QTextStream& out = file.stream();
    awardreportfiles::WriteAwardCountLines(file, QStringLiteral("Fields worked or confirmed: "), tally.worked(),
                                           QStringLiteral("Fields confirmed:           "), tally.confirmedCount());
    file.endLine();
    const auto heading = [&out](const char* text, int width) { Common::PrintField(out, QLatin1String(text), width); };
    printCellHeadings(out, "Field");
    heading("Card", 8);
    if (lotwCounts)
        heading("LotW", 8);
    out << QStringLiteral("   eQSL-AG");
    file.endLine();
    listHeldCells(out, q, tally, 2, [&] {
        Common::PrintField(out, ConfirmedStatus(QSLStatus(q)), 8);
        if (lotwCounts)
            Common::PrintField(out, ConfirmedStatus(LotWStatus(q)), 8);
        // The heading is ten characters long, three blanks and seven letters, so nine blanks put a
        // one-letter status under its last letter.
        out << QString(9, QLatin1Char(' ')) << ConfirmedStatus(eQSLStatus(q));
        file.endLine();
        // Runs while q still stands on the cell's QSO, so it must stay inside this callback.
        AddUnconfirmedQSOIfNeeded(q, lotwCounts, eQSLMember(q), QStringLiteral("CQ Field"));
    });
    AppendSeparator();
}

// ---- grid squares

bool confirming(const QString& card, const QString& lotw, const QString& eqsl) {
    // A card has more confirming letters than LotW or eQSL. A source that does not count arrives
    // as an empty text, which oneOf refuses.
    return oneOf(card, QLatin1StringView("YSEBMV")) || oneOf(lotw, QLatin1StringView("YSV")) ||
           oneOf(eqsl, QLatin1StringView("YSV"));
}

// Tries the strongest result first: confirmed, then requested, then worked unless the statuses
// rule the QSO out. A QSO that is ruled out leaves the tally as it was.
void placeSquare(const dao::Recordset& q, CellTally& tally, bool lotwCounts, bool eqslCounts) {
    if (!considered(GetQSOField(q, Item::Call)))
        return;
    const int cell = SquareCell(GetQSOField(q, Item::GRIDSQUARE));
    if (cell < 0 || tally.confirmed(cell))
        return;
    const QString card = QSLStatus(q);
    const QString lotw = lotwCounts ? LotWStatus(q) : QString();
    const QString eqsl = eqslCounts ? eQSLStatus(q) : QString();
    const QLatin1StringView r("R"), i("I"), x("X");
    if (confirming(card, lotw, eqsl)) {
        tally.confirm(cell, q.bookmark());
    } else if (card == r || lotw == r || eqsl == r) {
        // One "R" is enough, even beside an "I" or "X" from another source, because this branch
        // comes before the test for invalid ones.
        tally.request(cell, q.bookmark());
    } else {
        // A single "I" rules the QSO out, but "X" does so only when each source that counts has
        // it. With LotW counted and eQSL not, card "X" and LotW "X" drop the QSO, while card "X"
        // and an empty LotW status still make it worked.
        const bool invalid = card == i || lotw == i || eqsl == i ||
                             (card == x && (lotw == x || !lotwCounts) && (eqsl == x || !eqslCounts));
        if (!invalid)
            tally.work(cell, q.bookmark());
    }
}

QString distanceText(const dao::Recordset& q, bool miles) {
    bool isNumber = false;
    const float km = static_cast<float>(q.value(QSOFieldName(Item::DISTANCE)).toDouble(&isNumber));
    // A missing, unreadable or zero distance leaves the column blank instead of printing 0.0.
    // Otherwise 100 km prints as 62.1 when miles are chosen.
    if (!isNumber || km == 0)
        return QString();
    return PanelFormat::FormatNumber(miles ? km * 0.621371 : double(km), QStringLiteral("##,##0.0"));
}

void writeGridBody(ReportFile& file, dao::Recordset& q, const CellTally& tally, bool lotwCounts, bool eqslCounts) {
    QTextStream& out = file.stream();
    const bool miles = Options::DistanceUnit() == 0;
    awardreportfiles::WriteAwardCountLines(file, QStringLiteral("Grids worked or confirmed: "), tally.worked(),
                                           QStringLiteral("Grids confirmed:           "), tally.confirmedCount());
    file.endLine();
    const auto heading = [&out](const char* text, int width) { Common::PrintField(out, QLatin1String(text), width); };
    printCellHeadings(out, "Grid");
    heading(miles ? "Distance (mi)" : "Distance (km)", 16);
    heading("Card", 8);
    if (lotwCounts)
        heading("LotW", 8);
    if (eqslCounts)
        heading("eQSL", 8);
    file.endLine();
    // The statuses are printed as they stand, not through ConfirmedStatus as in the field report,
    // so a reader also sees the letters that do not confirm.
    listHeldCells(out, q, tally, 4, [&] {
        Common::PrintField(out, distanceText(q, miles), 16);
        Common::PrintField(out, QSLStatus(q), 8);
        if (lotwCounts)
            Common::PrintField(out, LotWStatus(q), 8);
        if (eqslCounts)
            Common::PrintField(out, eQSLStatus(q), 8);
        file.endLine();
    });
}

} // namespace

int FieldCell(const QString& locator) {
    // Must come before the letters are read: at(0) and at(1) need a text that long, and the result
    // stays below 324 only for letters from A to R.
    if (!DXGridModule::IsGridSquare(locator))
        return -1;
    // Case does not matter. AA gives 0, AB gives 1, BA gives 18 and RR gives 17 * 18 + 17 = 323.
    const int first = locator.at(0).toUpper().unicode() - 'A', second = locator.at(1).toUpper().unicode() - 'A';
    return first * 18 + second;
}

int SquareCell(const QString& locator) {
    const int field = FieldCell(locator);
    if (field < 0)
        return -1;
    // JO31 lies in field 9 * 18 + 14 = 176, so its square is 176 * 100 + 31 = 17631.
    return field * 100 + (locator.at(2).unicode() - '0') * 10 + (locator.at(3).unicode() - '0');
}

void GenerateMaidenheadFieldReport(QString& pathname) {
    const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
    // Taken before the rows are written, since writing them may add to the queue. Without a
    // counter the count starts at 0.
    const qint32 queued = GetQSLQueueCounter() ? GetQSLQueueCounter()() : 0;
    const bool ended = awardreportfiles::RunAwardReportFile(
        QStringLiteral("Maidenhead Fields"), QStringLiteral("CorvelModule.GenerateMaidenheadFieldReport"), pathname,
        addUnconfirmed, true, [&](ReportFile& file) {
            const bool lotwCounts = Options::CountLotWCheck();
            const double from = platform::ole::fromParts(1980, 1, 1);
            CellScan scan(kFieldCells, false);
            ReportRun run(scan.caption(addUnconfirmed ? "Scanning QSOs for needed CQ Field QSLs ("
                                                      : "Generating CQ Field Progress Report ("),
                          QStringLiteral("Progress of CQ Field Report generation"));
            // The body is written only after a scan that returned true, so totals from a scan that
            // stopped early are not printed.
            if (scan.run(run, [&](const dao::Recordset& q, CellTally& tally) { placeField(q, tally, lotwCounts, from); }))
                writeFieldBody(file, scan.qsos, scan.tally, lotwCounts);
        },
        {},
        [&] {
            Common::DebugLog(QStringLiteral("CorvelModule.GenerateMaidenheadFieldReport: start, ReportName = "
                                            "Maidenhead Fields, Add Unconfirmed to QSL Queue = ") +
                             Common::TrueFalseText(addUnconfirmed));
        });
    // The additions are shown only when the report ended and the mode was on, with the queue count
    // from before the run.
    if (ended && addUnconfirmed) {
        qint32 count = queued;
        DisplayQSLAdditions(count, QStringLiteral("Maidenhead Field"));
    }
}

void GenerateMaidenheadGridReport(QString& pathname) {
    awardreportfiles::RunAwardReportFile(
        QStringLiteral("Maidenhead Gridsquares"), QStringLiteral("CorvelModule.GenerateMaidenheadGridReport"), pathname,
        false, true, [&](ReportFile& file) {
            const bool lotwCounts = Options::CountLotWCheck(), eqslCounts = Options::CounteQSLCheck();
            CellScan scan(kSquareCells, true);
            ReportRun run(scan.caption("Generating Maidenhead Gridsquare Progress Report ("), QString());
            if (scan.run(run, [&](const dao::Recordset& q, CellTally& tally) {
                    placeSquare(q, tally, lotwCounts, eqslCounts);
                }))
                writeGridBody(file, scan.qsos, scan.tally, lotwCounts, eqslCounts);
            // Stands outside the test, so the separator is added even when the scan returned
            // false; in the field report it belongs to the body.
            AppendSeparator();
        });
}

} // namespace MaidenheadModule

namespace CorvelModule {

// Works on a copy, so a caller that passes an empty pathname is not told which one was used.
void GenerateMaidenheadFieldReport(const QString& pathname) {
    QString written = pathname;
    MaidenheadModule::GenerateMaidenheadFieldReport(written);
}

} // namespace CorvelModule
