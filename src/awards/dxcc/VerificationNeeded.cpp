/*
 * Works out which award desks still need the paper card of the QSO in the item boxes.
 * VerificationNeeded asks each tracked award for an explanation and strings the non-empty ones
 * into a sentence; the DXCC explanation is built here, the others come from their award modules. A
 * LoTW confirmation rules out the DXCC and WPX desks outright, the WAS and WAZ desks only with
 * certain confirmation letters, and the IOTA and VUCC desks not at all. Failures go to the error
 * log and not to the caller.
 */
#include "awards/dxcc/VerificationNeeded.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/iota/IOTAModule.h"
#include "awards/vucc/VUCCSubmission.h"
#include "awards/was/WASModule.h"
#include "awards/waz/WAZVerification.h"
#include "awards/wpx/WPXSubmission.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"

namespace {

// The digital column, which also takes digital contacts whose own mode column is not sought.
constexpr int kVerifyRTTYField = 16;

QString verifyItem(int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item].text(); }

// The item is upper-cased first, so a lower-case "y" counts as well.
bool confirmedThroughLotW() {
    const QString lotw = verifyItem(Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    return lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V");
}

// The members used below are 0 for IOTA, 1 for VUCC, 2 for WAS and 3 for WPX.
bool realtimeOptionSet(int member) { return Options::RealtimeProgressDisplayCheck(member); }

// The sought box of a DXCC band or mode column (Bands & Modes tab).
bool soughtField(qint16 field) { return Options::AwardCheck(field); }

// Only an exact "V" will do: a cell that is merely confirmed still gains from sending the card.
bool progressCellVerified(dao::Recordset& progress, qint16 field) {
    return progress.value(field).toString() == QLatin1String("V");
}

} // namespace

namespace CorvelModule {

// On a failure the list comes back unchanged, so explanations gathered earlier survive.
QString AppendVerificationExplanation(const QString& list, const QString& text) {
    try {
        return list.isEmpty() ? text : list + QStringLiteral(", ") + text;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AppendVerificationExplanation"));
        return list;
    }
}

// Also false for -1, the value for a band without a progress column, which DXCCVerificationNeeded
// relies on at its end.
bool ARRLVerified(qint16 field) { return field >= 3 && field <= 17; }

// Written as !(power > 0) so that a NaN is ignored along with zero and negative powers. Exactly 5
// W still counts; 5.1 W does not.
bool IgnoreDXCCNonQRP(double power) {
    return Options::DXCCQRPCheck() && (!(power > 0) || power > 5);
}

QString DXCCVerificationNeeded() {
    QString explanation;
    try {
        const QString dxccText = verifyItem(Item::DXCCID);
        if (dxccText.isEmpty())
            return QString();
        double code = 0;
        if (!Common::LocaleTextToNumber(dxccText, code))
            return QString();
        // Going through an integer gives plain digits for the search, without decimals or leading
        // zeros.
        const QString countryCode = QString::number(static_cast<qint64>(code));
        double power = -1;
        // An unreadable power is set to -1 again, whatever the failed conversion left in it. With
        // the QRP option set such a QSO is ignored; otherwise the power plays no part.
        if (!Common::LocaleTextToNumber(verifyItem(Item::TX_Power), power))
            power = -1;
        if (IgnoreDXCCNonQRP(power))
            return QString();
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), countryCode));
        if (progress.noMatch()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("can't find DXCC code ") + countryCode + QStringLiteral(" for ") +
                    verifyItem(Item::Call) + QStringLiteral(" @ ") +
                    PanelFormat::FormatDateText(verifyItem(Item::QSO_Begin), QStringLiteral("ddddd hh:nn")),
                platform::vbOKOnly, GetProgramName());
            return QString();
        }
        const QString prefix = progress.value(QStringLiteral("Prefix")).toString();
        if (progress.value(QStringLiteral("CountryStatus")).toString() != QLatin1String("V"))
            explanation = prefix;
        const QString mode = verifyItem(Item::Mode);
        const QString band = verifyItem(Item::Band);
        const qint16 modeField = ModeProgressField(mode);
        const qint16 bandField = BandProgressField(band);
        bool modeNeeded = false;
        QString modeLabel;
        // A sought mode column of its own comes first. Failing that, a digital mode is tested
        // against the digital column, so it can still be needed when just that column is sought.
        if (modeField != -1) {
            if (soughtField(modeField) && ARRLVerified(modeField)) {
                modeNeeded = !progressCellVerified(progress, modeField);
                modeLabel = CountsForDXCCDIGI(mode) ? QStringLiteral("DIGI") : mode;
            } else if (soughtField(kVerifyRTTYField) && CountsForDXCCDIGI(mode)) {
                modeNeeded = !progressCellVerified(progress, kVerifyRTTYField);
                modeLabel = QStringLiteral("DIGI");
            }
        }
        if (bandField != -1) {
            const bool bandNeeded =
                soughtField(bandField) && ARRLVerified(bandField) && !progressCellVerified(progress, bandField);
            // Mode goes before band, after the entity. With prefix K, nothing verified, and CW and
            // 20M both sought, the result is "K, K-CW, K-20M".
            if (modeNeeded)
                explanation = AppendVerificationExplanation(explanation, prefix + QStringLiteral("-") + modeLabel);
            if (bandNeeded)
                explanation = AppendVerificationExplanation(explanation, prefix + QStringLiteral("-") + band);
        }
        // A band without a verified column discards everything gathered, the entity's prefix
        // included.
        if (!ARRLVerified(bandField))
            return QString();
        return explanation;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DXCCVerificationNeeded"));
        // Returns what was gathered before the failure, unlike VerificationNeeded, which then
        // gives no advice at all.
        return explanation;
    }
}

QString VerificationNeeded() {
    try {
        const bool lotw = confirmedThroughLotW();
        const QString lotwLetters = verifyItem(Item::APP_Varnoke_LotWConfirmation);
        QString desks;
        // An empty explanation means the desk needs nothing and is left out. The first desk starts
        // with "the ", later ones with " and the ", so the order of the calls is the order in the
        // sentence.
        auto addDesk = [&desks](const char* desk, const QString& explanation) {
            if (explanation.isEmpty())
                return;
            desks += (desks.isEmpty() ? QStringLiteral("the ") : QStringLiteral(" and the ")) +
                     QString::fromLatin1(desk) + QStringLiteral(" (") + explanation + QStringLiteral(")");
        };
        // The explanation is worked out only when the condition holds, so a LoTW-confirmed QSO
        // also never raises the message box about a missing entity.
        if (!lotw)
            addDesk("ARRL DXCC desk", DXCCVerificationNeeded());
        // Any text in an award's own verified item, whatever its letter, keeps that desk out; the
        // same goes for the awards below.
        if (realtimeOptionSet(0) && verifyItem(Item::IOTAVerified).isEmpty())
            addDesk("RSGB IOTA desk", IOTAModule::IOTAVerificationNeeded());
        if (realtimeOptionSet(1) && verifyItem(Item::VUCCVerified).isEmpty())
            addDesk("ARRL VUCC desk", VUCCModule::VUCCVerificationNeeded());
        // LoTW replaces the card here only if its letters include both S and M; with S alone the
        // desk is still asked.
        if (realtimeOptionSet(2) && verifyItem(Item::WASVerified).isEmpty() &&
            !(lotw && lotwLetters.contains(QLatin1Char('S')) && lotwLetters.contains(QLatin1Char('M'))))
            addDesk("ARRL WAS desk", WASModule::WASVerificationNeeded());
        // A card adds WAZ credit that LoTW has not given unless LoTW's
        // confirmation already counts for WAZ (letters Z and D or M).
        const QString wazLetters = lotwLetters.toUpper();
        // "ZD" or "mz" is enough, "Z" alone is not.
        const bool lotwGaveWAZ = lotw && wazLetters.contains(QLatin1Char('Z')) &&
                                 (wazLetters.contains(QLatin1Char('D')) || wazLetters.contains(QLatin1Char('M')));
        if (Options::WAZProgressDisplayCheck() && verifyItem(Item::WAZVerified).isEmpty() && !lotwGaveWAZ)
            addDesk("CQ WAZ desk", WAZModule::WAZVerificationNeeded());
        if (!lotw && realtimeOptionSet(3) && verifyItem(Item::WPXVerified).isEmpty())
            addDesk("CQ WPX desk", WPXModule::WPXVerificationNeeded());
        return desks.isEmpty() ? QString() : QStringLiteral("Send this QSL card to ") + desks + QStringLiteral("!");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.VerificationNeeded"));
        return QString();
    }
}

} // namespace CorvelModule
