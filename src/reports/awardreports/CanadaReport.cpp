/*
 * Makes one pass over a clone of the displayed log, tallies thirteen province cells in memory, and
 * prints a line for each cell. provinceOf picks the cell and place grades the QSO into the
 * CellTally, which stores a bookmark and not the QSO's data. writeBody later moves the same
 * recordset back to those bookmarks, so the clone must stay open until the body is done. The eQSL
 * option is read once and handed to both steps.
 */
#include "reports/awardreports/CanadaReport.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/locations/QTHArrays.h"
#include "reference/subdivisions/StateNames.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportFiles.h"
#include "reports/awardreports/CellTally.h"
#include "reports/awardreports/ReportSteps.h"

#include <QScopeGuard>
#include <QStringList>
#include <QTextStream>

namespace CanadaModule {

namespace {

using namespace CorvelModule;

// Sizes the tally and bounds the printing loop; cells run from 0 to 12, while the province
// functions count from 1 to 13.
constexpr int kProvinces = 13;

bool oneOf(const QString& letter, QLatin1StringView letters) {
    return letter.size() == 1 && letters.contains(letter.at(0));
}

// The province's cell (0-12) of a Canadian QSO that counts; -1 otherwise.
int provinceOf(const dao::Recordset& q) {
    // Calls that are to be ignored, and maritime or aeronautical ones, are dropped before entity
    // and state are looked at, so a state on such a QSO earns nothing.
    const QString call = GetQSOField(q, Item::Call);
    if (IgnoreQSO(call) || MaritimeQSO(call) || AeronauticalQSO(call))
        return -1;
    if (GetQSOField(q, Item::DXCCID) != QLatin1String("1"))
        return -1;
    // Shifts the index to a cell: 1 becomes 0 and 13 becomes 12. An index of 0 becomes -1, which
    // place takes as no province.
    return ProvinceIndex(GetQSOField(q, Item::State)) - 1;
}

// The QSO's credit: card, LoTW and (when it counts) eQSL, from any station.
void place(const dao::Recordset& q, CellTally& tally, bool eqslCounts) {
    const int cell = provinceOf(q);
    // Nothing can raise a confirmed cell, so the remaining letters need not be read.
    if (cell < 0 || tally.confirmed(cell))
        return;
    const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    // Left empty when eQSL does not count, so that it can neither confirm the QSO nor rule it out
    // below.
    const QString eqsl = eqslCounts ? GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper() : QString();
    const QLatin1StringView r("R"), i("I"), x("X");
    // The order decides: a confirming letter wins over an invalid one, so a card "I" with a LotW
    // "Y" confirms. Next comes a request. Only what is left is tested for exclusion: "I" on any
    // source or an eQSL "X" drops the QSO, but a card "X" needs a LotW "X" beside it. A card "X"
    // with an empty LotW therefore still counts as worked.
    if (oneOf(card, QLatin1StringView("YSEBMV")) || oneOf(lotw, QLatin1StringView("YSV")) ||
        oneOf(eqsl, QLatin1StringView("YV")))
        tally.confirm(cell, q.bookmark());
    else if (QSLStatus(q) == r || LotWStatus(q) == r || (eqslCounts && eQSLStatus(q) == r))
        tally.request(cell, q.bookmark());
    else if (!(card == i || lotw == i || (card == x && lotw == x) || eqsl == i || eqsl == x))
        tally.work(cell, q.bookmark());
}

void writeBody(ReportFile& file, dao::Recordset& q, const CellTally& tally, bool eqslCounts) {
    QTextStream& out = file.stream();
    awardreportfiles::WriteAwardCountLines(file, QStringLiteral("Provinces worked or confirmed: "), tally.worked(),
                                           QStringLiteral("Provinces confirmed:           "), tally.confirmedCount());
    file.endLine();
    const auto heading = [&out](const char* text, int width) { Common::PrintField(out, QLatin1String(text), width); };
    heading("Province", 8);
    heading("Callsign", 16);
    heading("Date & Time", 20);
    heading("Band", 8);
    heading("Mode", 8);
    heading("Card", 8);
    heading("LotW", 8);
    // The column depends on the same flag as the value in the rows, which keeps heading and cells
    // in step.
    if (eqslCounts)
        heading("eQSL", 8);
    file.endLine();
    for (int i = 0; i < kProvinces; ++i) {
        Common::PrintField(out, ProvinceAbbreviation(i + 1).toUpper(), 8);
        const CellTally::Cell& cell = tally.cell(i);
        if (cell.level != CellTally::kNone) {
            // The bookmark was taken from this recordset during the scan. The move must come
            // before the texts and statuses are read, as they come from the current record.
            q.setBookmark(cell.qso);
            const std::array<QString, 4> qso = reportsteps::QSORowTexts(q);
            Common::PrintField(out, qso[0], 16);
            Common::PrintField(out, qso[1], 20);
            Common::PrintField(out, qso[2], 8);
            Common::PrintField(out, qso[3], 8);
            Common::PrintField(out, QSLStatus(q), 8);
            Common::PrintField(out, LotWStatus(q), 8);
            if (eqslCounts)
                Common::PrintField(out, eQSLStatus(q), 8);
        }
        file.endLine();
    }
}

} // namespace

void GenerateCanadianProvincesReport(QString& pathname) {
    awardreportfiles::RunAwardReportFile(
        QStringLiteral("RAC Canadaward"), QStringLiteral("CorvelModule.GenerateCanadianProvincesReport"), pathname,
        false, true, [](ReportFile& file) {
            const bool eqslCounts = Options::CounteQSLCheck();
            // An empty first abbreviation means that the array has not been filled yet; the body
            // prints from it.
            if (ProvinceAbbreviation(1).isEmpty())
                InitializeProvinceAbbrevArray();
            // A clone has its own current record, so neither the scan nor the jumps to bookmarks
            // move the display.
            dao::Recordset q = LogDisplayRecordset().clone();
            // Declared right after the clone, so it is closed on every way out, an exception
            // included.
            const auto closeSource = qScopeGuard([&q] { q.close(); });
            QStringList fields;
            for (int item : {Item::Call, Item::DXCCID, Item::State, Item::QSL_Sent, Item::QSL_Rcvd,
                             Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT,
                             Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_SENT})
                fields << QSOFieldName(item);
            q.setReadFields(fields);
            CellTally tally(kProvinces);
            ReportRun run(QStringLiteral("Generating RAC Canadaward Progress Report (") +
                              QString::number(q.recordCount()) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of RAC Canadaward Report generation"));
            // The body is written only when the scan returns true; the separator follows in either
            // case.
            if (awardreportfiles::ScanSource(q, run, [&] { place(q, tally, eqslCounts); }))
                writeBody(file, q, tally, eqslCounts);
            AppendSeparator();
        });
}

} // namespace CanadaModule
