/*
 * Builds the text that ties WPX credits to confirmations: one function composes a filter condition
 * for QSOs already marked for submission, the other reads the QSO in the item boxes and lists the
 * credits its prefix still lacks. The second is a chain of early returns, so the award table is
 * opened only once call, band, mode, begin and prefix have all passed. The two share no state, and
 * both report a standard exception instead of passing it on.
 */
#include "awards/wpx/WPXSubmission.h"

#include "logdb/schema/AwardTables.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/SubmissionMark.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "platform/core/OleDate.h"

namespace WPXModule {

using namespace WPXProgressTableDefinitions;

QString WPXSubmissionFilter(bool cards, bool eqsl, bool lotw) {
    try {
        // A card counts in every letter the assembly takes as confirmed
        // (E, B and M too), so that each QSO it marks can be verified.
        QStringList terms;
        if (cards)
            terms << QStringLiteral("(QSL_RCVD in ('Y','S','V','E','B','M'))");
        if (eqsl)
            terms << QStringLiteral("(APP_Varnoke_EQSL_QSL_RCVD in ('Y','S','V'))");
        if (lotw)
            terms << QStringLiteral("(APP_Varnoke_lotw_QSL_RCVD in ('Y','S','V'))");
        // Without this return the joined text would end in an empty pair of parentheses, which is
        // no valid condition.
        if (terms.isEmpty())
            return QString();
        // The outer parentheses keep the or-ed sources under the WPXVerified test; as "and" binds
        // tighter than "or", a second source would otherwise match QSOs outside the submission.
        return QStringLiteral("(WPXVerified='S') and (") + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.WPXSubmissionFilter"));
        return QString();
    }
}

QString WPXVerificationNeeded() {
    QString result;
    try {
        const auto box = [](int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item].text(); };
        const QString call = box(Item::Call);
        const QString prefix = box(Item::PFX).trimmed();
        const QString band = box(Item::Band).toUpper();
        const QString mode = box(Item::Mode);
        if (CorvelModule::IgnoreQSO(call))
            return result;
        const int bandColumn = WPXBandIndex(band);
        if (bandColumn == NoBandColumn)
            return result;
        const int modeColumn = WPXModeColumn(mode.toUpper());
        if (modeColumn == NoModeColumn)
            return result;
        double begin = 0;
        if (!Common::LocaleTextToDate(box(Item::QSO_Begin).trimmed(), begin) ||
            begin < platform::ole::fromDate(1900, 1, 1))
            return result;
        if (prefix.isEmpty())
            return result;
        AwardTableKit::KeyedRow row(AwardTables::WPX);
        if (!row.isOpen() || !row.find(prefix))
            return result;
        // Anything but exactly "V", an empty cell included, counts as still needed.
        const auto unverified = [&row](int column) { return row.cell(column) != QLatin1String("V"); };
        if (Options::WPXCheck() && unverified(MixedColumn))
            result = prefix;
        if (Options::WPXBandCheck(bandColumn - 3) && unverified(bandColumn))
            result = CorvelModule::AppendVerificationExplanation(result, prefix + QLatin1Char('-') + band);
        // The range test comes first, so a mode column outside SSB to digital never becomes an
        // option index.
        if (modeColumn >= SSBColumn && modeColumn <= DigitalColumn && Options::WPXModeCheck(modeColumn - 14) &&
            unverified(modeColumn))
            result = CorvelModule::AppendVerificationExplanation(result, prefix + QLatin1Char('-') + mode);
        return result;
    } catch (const std::exception& e) {
        // Credits gathered before the exception are still returned.
        Common::ReportError(e, QStringLiteral("WPXModule.WPXVerificationNeeded"));
        return result;
    }
}

} // namespace WPXModule
