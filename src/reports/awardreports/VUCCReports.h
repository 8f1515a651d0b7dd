#pragma once

#include "awards/vucc/VUCCSubmission.h"
#include "platform/dao/Recordset.h"
#include "reports/awardreports/ReportSteps.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// The VUCC reports of the Log Page Display's QSOs: the award report (per
// tracked band the grid squares worked, confirmed and verified, each with
// the QSO that stands for it), the submission record sheet and the
// submission assembly, the 6 m contiguous-US grid (TRGA) report, and the
// list of the grid squares the VUCC tab shows.
namespace VUCCModule {

// --- the grid claims of one band ---------------------------------------------

// A grid square's standing in one band's scan; a higher value outranks a
// lower one.
enum VUCCReportStatus : qint16 {
    kGridNone = 0,
    kGridWorked = 2,
    kGridRequested = 3,
    kGridConfirmed = 4,
    kGridSubmitted = 6,
    kGridVerified = 7
};

// The QSO that holds a grid square, and how.
struct VUCCReportGrid {
    QString grid;        // the holder's grid item as stored
    qint16 status = kGridNone;
    QString lotw;        // the holder's LoTW standing for this square ("missing": not the square)
    bool qslSent = false; // status worked: the holder's QSL_Sent is not "N"
    dao::Bookmark qso;
};

struct VUCCGridCounts {
    qint32 worked = 0, confirmed = 0, verified = 0;
};

// What a claim reads of a QSO (the texts as stored; the LoTW and eQSL
// standings as CorvelModule::LotWStatus and eQSLStatus give them).
struct VUCCClaimQSO {
    QString card, qslSent, lotw, eqsl, verified, lotwLetters;
};

// The 32,400 grid squares AA00-RR99 of one band, each with its holder, and
// the band's counts. Allocated once per report, cleared per band.
class VUCCGridClaims {
public:
    static constexpr int kCells = 18 * 18 * 10 * 10;
    VUCCGridClaims();
    void clear();
    // The cell of a grid item's first four characters (letters A-R in any
    // case, two digits); -1 when they name no square.
    static int CellIndex(const QString& grid);
    // The square of a cell ("AA00").
    static QString CellName(int index);
    const VUCCReportGrid& cell(int index) const { return cells_[static_cast<size_t>(index)]; }
    const VUCCGridCounts& counts() const { return counts_; }
    // One grid item of an admitted QSO (letter G, 2, 3 or 4) by the rules
    // of precedence; an item that is no Maidenhead square is passed over.
    void Claim(const QString& gridItem, char letter, const VUCCClaimQSO& qso, bool eqslCounted,
               const dao::Bookmark& position);
    // Every grid item of an admitted QSO; nothing when its VUCCVerified is
    // "I". A grid item that is no Maidenhead square goes to skipped.
    void ClaimQSO(const dao::Recordset& qsos, bool eqslCounted, reportsteps::SkippedGrids* skipped = nullptr);

private:
    void take(VUCCReportGrid& c, qint16 status, const QString& gridItem, const QString& lotw,
              const dao::Bookmark& position);
    std::unique_ptr<VUCCReportGrid[]> cells_;
    VUCCGridCounts counts_;
};

// Whether a band's scan takes the QSO at the row: a counted call (not
// ignored, not aeronautical), a begin on or after 1983-01-01, a myQTH
// valid for VUCC in a log of two or more myQTHs (waived for a QSO already
// submitted), and in kinds 1 and 2 ConsiderForSubmission.
bool AdmitVUCCQSO(const dao::Recordset& qsos, int kind, int myQTHCount, const VUCCSubmissionSources& sources);

// --- the reports ---------------------------------------------------------------

// The report of a kind (0 progress, 1 submission record sheet, 2 submission
// assembly, which marks each listed QSO's VUCCVerified "S"); trga: the TRGA
// report (kind 0, 6 m in the contiguous US, then the unworked and the
// worked-but-unconfirmed TRGA squares of VUCCProgress). To the pathname (""
// for the default one, which is left in it); in add-unconfirmed mode to the
// Add-Unconfirmed report, queueing the QSOs of squares still unconfirmed.
void GenerateVUCCReportTo(int kind, bool trga, QString& pathname, const VUCCSubmissionSources& sources);

// The TRGA filter: the 6 m QSOs whose GRIDSQUARE lies in the contiguous US.
QString TRGAFilter();

// The grid squares the VUCC tab shows, numbered, headed by its band and
// statuses ("VUCC Progress Table"); the pathname written ("" when nothing).
QString GenerateVUCCProgressTableReport();

} // namespace VUCCModule
