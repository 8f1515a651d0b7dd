/*
 * Decides which QSOs belong in a VUCC submission and which grid squares still lack verification.
 * The submission test reads a QSO's row and checks myQTH, then the stored mark, then the
 * confirmations; the filter puts the confirmation part into query text. The advice reads the main
 * window's boxes instead and compares each square with its progress row. Both the row test and the
 * advice use kGridItems to tie LoTW's letters to squares.
 */
#include "awards/vucc/VUCCSubmission.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHModule.h"

namespace VUCCModule {

namespace {

bool vuccQTH(const QString& myQTHID) {
    return MyQTHModule::GetMyQTHRecordCount() <= 1 || MyQTHModule::QueryCache(myQTHID).VUCC;
}

} // namespace

bool GridConfirmedViaLoTW(const dao::Recordset& qso) {
    try {
        const QString letters = CorvelModule::GetQSOField(qso, Item::APP_Varnoke_LotWConfirmation).toUpper();
        for (const auto& g : kGridItems)
            if (letters.contains(QLatin1Char(g.letter)))
                return true;
        return false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.GridConfirmedViaLoTW"));
        // A failed read counts as confirmed here; ConsiderForSubmission still requires
        // ConfirmedViaLotW as well.
        return true;
    }
}

bool ConsiderForSubmission(const dao::Recordset& qso, const VUCCSubmissionSources& sources) {
    try {
        if (!vuccQTH(CorvelModule::GetQSOField(qso, Item::MYQTHID)))
            return false;
        const QString mark = CorvelModule::GetQSOField(qso, Item::VUCCVerified);
        // Tested before the sources, so a marked QSO stays in even when its source is not chosen,
        // but after myQTH, which can still rule it out.
        if (mark == SubmissionMark::kSubmitted || mark == SubmissionMark::kVerified)
            return true;
        return SubmissionMark::PreferredSourceTakes(CorvelModule::ConfirmedViaCard(qso),
                                                    CorvelModule::ConfirmedViaLotW(qso) && GridConfirmedViaLoTW(qso),
                                                    sources);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.ConsiderForSubmission"));
        return false;
    }
}

// The LoTW condition is the query form of the row test's LoTW half. Its four letters are written
// out, so they must stay in step with kGridItems.
QString VUCCSubmissionFilter(const VUCCSubmissionSources& sources) {
    return SubmissionMark::PreferredSubmissionFilter(
        QStringLiteral("VUCCVerified"),
        QStringLiteral("((APP_Varnoke_LOTW_QSL_RCVD in ('Y','S','V')) and ((APP_Varnoke_LotWConfirmation Like '*G*') "
                       "or (APP_Varnoke_LotWConfirmation Like '*2*') or (APP_Varnoke_LotWConfirmation Like '*3*') "
                       "or (APP_Varnoke_LotWConfirmation Like '*4*')))"),
        sources);
}

QString VUCCVerificationNeeded() {
    QString result;
    try {
        const auto box = [](int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item].text(); };
        if (CorvelModule::IgnoreQSO(box(Item::Call)))
            return result;
        double begin = 0;
        if (!Common::LocaleTextToDate(box(Item::QSO_Begin).trimmed(), begin) ||
            begin < VUCCProgressTableDefinitions::GetVUCCStartDate())
            return result;
        QString band = box(Item::Band);
        qint16 column = VUCCProgressTableDefinitions::VUCCBandIndex(band);
        // Overrides the band lookup: a satellite QSO is judged on column 8 and labelled "Sat" even
        // when its band has no column.
        if (box(Item::PROP_MODE).toUpper() == QLatin1String("SAT")) {
            column = 8;
            band = QStringLiteral("Sat");
        }
        // The range test comes first, so a band without a column (-1) never reaches the option
        // lookup.
        if (column < 2 || !Options::VUCCBandCheck(column))
            return result;
        if (!vuccQTH(box(Item::MYQTHID)))
            return result;
        const QString lotw = box(Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
        const bool lotwConfirmed =
            lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V");
        const QString letters = box(Item::APP_Varnoke_LotWConfirmation).toUpper();
        AwardTableKit::KeyedRow row(AwardTables::VUCC);
        if (!row.isOpen())
            return result;
        for (const auto& g : kGridItems) {
            // The square as typed names itself in the advice; its row is
            // kept in upper case.
            const QString item = box(g.item);
            if (item.isEmpty())
                continue;
            const QString grid = item.left(4);
            // A bad square is skipped and the later ones are still examined, whereas
            // RaiseVUCCProgress stops at the first bad one.
            if (!DXGridModule::IsGridSquare(grid))
                continue;
            // Each letter clears only its own square: with "G3" the first and third are passed
            // over, the second and fourth still checked.
            if (lotwConfirmed && letters.contains(QLatin1Char(g.letter)))
                continue;
            if (!row.find(grid.toUpper()))
                continue;
            // Only "V" ends the need; a cell at "C" or "S" is still listed.
            if (row.cell(column) != SubmissionMark::kVerified)
                result = CorvelModule::AppendVerificationExplanation(result, grid + QLatin1Char('-') + band);
        }
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.VUCCVerificationNeeded"));
        // After a failure the squares gathered so far are still returned.
        return result;
    }
}

// The VUCC award report lives with the reports, which install it.
void GenerateVUCCReport(int kind, bool trga, const QString& pathname) {
    Link<AwardReportsLink>::current().GenerateVUCCReport(kind, trga, pathname);
}

} // namespace VUCCModule
