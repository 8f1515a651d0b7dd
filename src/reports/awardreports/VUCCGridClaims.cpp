// Which QSO stands for each grid square of a band in the VUCC report: the
// admission of a QSO to the scan and the rules by which a later QSO takes a
// square from its holder.
#include "reports/awardreports/VUCCReports.h"

#include "awards/AwardModules.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/LocaleText.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "reference/locations/Geography.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/myqth/MyQTHModule.h"

namespace VUCCModule {

namespace {

// Compares capitals only; callers fold the case first.
bool confirming(const QString& letter) {
    return letter == QLatin1String("Y") || letter == QLatin1String("S") || letter == QLatin1String("V");
}

} // namespace

// The cells are allocated once and reused for band after band, with clear() between them.
VUCCGridClaims::VUCCGridClaims() : cells_(new VUCCReportGrid[kCells]) {}

// Cells and counts must be reset together: take() keeps the counts by comparing a cell's old
// status with its new one, so leftover cells would make the next band's numbers too low.
void VUCCGridClaims::clear() {
    for (int i = 0; i < kCells; ++i)
        cells_[static_cast<size_t>(i)] = VUCCReportGrid();
    counts_ = VUCCGridCounts();
}

// Numbers a square by its first four characters, AA00 as 0 up to RR99 as 32399, and gives -1 for
// text that is short or out of range. FN31 is ((5 * 18 + 13) * 10 + 3) * 10 + 1 = 10331; FN31pr
// gives the same.
int VUCCGridClaims::CellIndex(const QString& grid) {
    if (grid.size() < 4)
        return -1;
    const int a = grid.at(0).toUpper().unicode() - 'A', b = grid.at(1).toUpper().unicode() - 'A';
    const int c = grid.at(2).unicode() - '0', d = grid.at(3).unicode() - '0';
    if (a < 0 || a > 17 || b < 0 || b > 17 || c < 0 || c > 9 || d < 0 || d > 9)
        return -1;
    return ((a * 18 + b) * 10 + c) * 10 + d;
}

// The inverse of CellIndex, for an index in its range: 10331 gives 1, 3, 13 (N) and 5 (F), read
// from the right, so FN31. The index is not checked.
QString VUCCGridClaims::CellName(int index) {
    const int d = index % 10, c = index / 10 % 10, b = index / 100 % 18, a = index / 1800;
    const QChar name[] = {QChar('A' + a), QChar('A' + b), QChar('0' + c), QChar('0' + d)};
    return QString(name, 4);
}

// Hands the square to a QSO and adjusts the band's counts by the step in status. From requested to
// verified raises confirmed and verified but not worked; from confirmed to verified raises
// verified alone. Nothing is ever subtracted, which holds because Claim only moves a square
// upwards.
void VUCCGridClaims::take(VUCCReportGrid& c, qint16 status, const QString& gridItem, const QString& lotw,
                          const dao::Bookmark& position) {
    const qint16 s = c.status;
    counts_.worked += s == kGridNone;
    const bool wasConfirmed = s == kGridConfirmed || s == kGridSubmitted || s == kGridVerified;
    const bool isConfirmed = status == kGridConfirmed || status == kGridSubmitted || status == kGridVerified;
    counts_.confirmed += isConfirmed && !wasConfirmed;
    counts_.verified += status == kGridVerified && s != kGridVerified;
    c.grid = gridItem;
    c.status = status;
    c.lotw = lotw;
    c.qso = position;
}

// Offers one QSO for one square. The tests run from the highest status down (verified, submitted,
// confirmed, requested, worked), and each first leaves if the holder already has that rank. So a
// better QSO takes the square, and among equals the one scanned first keeps it.
void VUCCGridClaims::Claim(const QString& gridItem, char letter, const VUCCClaimQSO& q, bool eqslCounted,
                           const dao::Bookmark& position) {
    if (gridItem.isEmpty() || !DXGridModule::IsGridSquare(gridItem))
        return;
    const int index = CellIndex(gridItem);
    if (index < 0)
        return;
    VUCCReportGrid& c = cells_[static_cast<size_t>(index)];
    const QString card = q.card.toUpper();
    QString lotw = q.lotw;
    // A LotW confirmation counts for this square only if its letters include that of the grid
    // item. Otherwise the status becomes "missing", which no longer confirms and is what the
    // report's LotW column shows.
    if (confirming(lotw.toUpper()) && !q.lotwLetters.toUpper().contains(QLatin1Char(letter)))
        lotw = QStringLiteral("missing");
    const QString L = lotw.toUpper(), E = q.eqsl.toUpper();
    const bool confirmed = confirming(card) || confirming(L) ||
                           (eqslCounted && (E == QLatin1String("Y") || E == QLatin1String("V")));
    // Used only at the last step, for a merely worked square: a QSO with a confirming card still
    // takes the square when its LotW status is I. X must stand on both card and LotW to rule a QSO
    // out.
    const bool invalid = card == QLatin1String("I") || L == QLatin1String("I") ||
                         (card == QLatin1String("X") && L == QLatin1String("X")) ||
                         (eqslCounted && (E == QLatin1String("I") || E == QLatin1String("X")));
    const qint16 s = c.status;
    const QString& V = q.verified;
    if (V == QLatin1String("I") || s == kGridVerified)
        return;
    if (V == QLatin1String("V")) {
        take(c, kGridVerified, gridItem, lotw, position);
        return;
    }
    if (s == kGridSubmitted)
        return;
    if (V == QLatin1String("S")) {
        take(c, kGridSubmitted, gridItem, lotw, position);
        return;
    }
    if (s == kGridConfirmed)
        return;
    if (confirmed) {
        take(c, kGridConfirmed, gridItem, lotw, position);
        return;
    }
    if (s == kGridRequested)
        return;
    if (card == QLatin1String("R")) {
        take(c, kGridRequested, gridItem, lotw, position);
        return;
    }
    if (invalid)
        return;
    if (s == kGridNone) {
        take(c, kGridWorked, gridItem, lotw, position);
        // Set after take(), which leaves this flag alone; the next step reads it to decide whether
        // the square may still change hands.
        c.qslSent = q.qslSent.toUpper() != QLatin1String("N");
        return;
    }
    // A worked square passes once from a QSO with no QSL sent to a later one without that N. The
    // status does not change, so take() and its counting are not needed, and the stored grid text
    // names the same cell.
    if (s == kGridWorked && !c.qslSent && q.qslSent != QLatin1String("N")) {
        c.qslSent = true;
        c.lotw = lotw;
        c.qso = position;
    }
}

void VUCCGridClaims::ClaimQSO(const dao::Recordset& qsos, bool eqslCounted, reportsteps::SkippedGrids* skipped) {
    using CorvelModule::GetQSOField;
    // Filled by position, so the order here must match the order of the struct's members.
    const VUCCClaimQSO q{GetQSOField(qsos, Item::QSL_Rcvd),
                         GetQSOField(qsos, Item::QSL_Sent),
                         CorvelModule::LotWStatus(qsos),
                         CorvelModule::eQSLStatus(qsos),
                         GetQSOField(qsos, Item::VUCCVerified),
                         GetQSOField(qsos, Item::APP_Varnoke_LotWConfirmation)};
    if (q.verified == QLatin1String("I"))
        return;
    const dao::Bookmark position = qsos.bookmark();
    // One QSO may claim several squares, all with the same bookmark. The skipped list is optional
    // and gets the grids that Claim would drop without a word.
    for (const GridItem& g : kGridItems) {
        const QString grid = GetQSOField(qsos, g.item).trimmed();
        if (skipped && !grid.isEmpty() && (!DXGridModule::IsGridSquare(grid) || CellIndex(grid) < 0))
            skipped->add(qsos, g.item, grid);
        Claim(grid, g.letter, q, eqslCounted, position);
    }
}

bool AdmitVUCCQSO(const dao::Recordset& qsos, int kind, int myQTHCount, const VUCCSubmissionSources& sources) {
    using CorvelModule::GetQSOField;
    const QString call = GetQSOField(qsos, Item::Call);
    if (CorvelModule::IgnoreQSO(call) || CorvelModule::AeronauticalQSO(call))
        return false;
    double begin = 0;
    // A start time that cannot be read as a date refuses the QSO, as does one before the award's
    // start.
    if (!Common::LocaleTextToDate(GetQSOField(qsos, Item::QSO_Begin).trimmed(), begin) ||
        begin < VUCCProgressTableDefinitions::GetVUCCStartDate())
        return false;
    // With a single QTH the VUCC box is not consulted. A QSO already marked S passes whatever its
    // QTH's box says, so a submission stays complete when the box is cleared later.
    if (myQTHCount > 1 && GetQSOField(qsos, Item::VUCCVerified) != QLatin1String("S") &&
        !MyQTHModule::QueryCache(GetQSOField(qsos, Item::MYQTHID)).VUCC)
        return false;
    return kind == 0 || ConsiderForSubmission(qsos, sources);
}

} // namespace VUCCModule
