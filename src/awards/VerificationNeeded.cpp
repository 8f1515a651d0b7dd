/*
 * Builds the sentence that says which award desks a paper card for the QSO in the item panels
 * should go to. VerificationNeeded reads the panel boxes, asks for an explanation for each desk
 * that passes its checks, and names a desk only when its explanation is not empty. For DXCC,
 * DXCCVerificationNeeded finds the entity's row in the progress recordset and lists the country,
 * mode and band cells that lack a "V". Both work from the boxes and the setup as they stand at the
 * call and keep nothing between calls.
 */
#include "awards/VerificationNeeded.h"

#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "config/CorvelSetup.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/PanelFormats.h"
#include "logdb/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"
#include "mainwindow/QSOItemPanels.h"

namespace {

// These values index the Fieldbox array of the item panels, so they follow that array's numbering,
// gaps included. A changed value silently reads another box.
enum VerificationItem : int {
    kVerifyBand = 0,
    kVerifyCall = 1,
    kVerifyDXCCID = 3,
    kVerifyMode = 5,
    kVerifyTXPower = 18,
    kVerifyBegin = 19,
    kVerifyLotWRcvd = 46,
    kVerifyWAZVerified = 101,
    kVerifyIOTAVerified = 102,
    kVerifyVUCCVerified = 103,
    kVerifyLotWConfirmation = 108,
    kVerifyWASVerified = 113,
    kVerifyWPXVerified = 114,
};
// A column of the progress table, not a Fieldbox index. The same number picks the AwardCheck box
// that says whether DIGI credit is sought.
constexpr int kVerifyRTTYField = 16;

QString verifyItem(int item) { return qsoItemPanels().Fieldbox[item].text(); }

// Y, S and V all count as confirmed, in either case since the text is uppercased first. Any other
// text, an empty box included, means not confirmed.
bool confirmedThroughLotW() {
    const QString lotw = verifyItem(kVerifyLotWRcvd).toUpper();
    return lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V");
}

bool optionSet(const platform::forms::CheckBox& box) { return box.value() == 1; }

// The member is tested with exists before it is indexed, so a member without a box reads as
// switched off. soughtField takes the opposite default.
bool realtimeOptionSet(int member) {
    const CorvelSetup& setup = corvelSetup();
    return setup.RealtimeProgressDisplayCheck.exists(member) && optionSet(setup.RealtimeProgressDisplayCheck[member]);
}

// The sought box of a band or mode column. The band and mode columns other
// than the DXCC digital mode have no box yet: they are all sought, as the
// progress table tracks them all.
bool soughtField(qint16 field) {
    const CorvelSetup& setup = corvelSetup();
    return !setup.AwardCheck.exists(field) || optionSet(setup.AwardCheck[field]);
}

// Only an exact capital "V" counts, so an empty cell or any other status leaves the credit still
// needed.
bool progressCellVerified(dao::Recordset& progress, qint16 field) {
    return progress.value(field).toString() == QLatin1String("V");
}

// The desks other than DXCC: whether each is considered, and its
// explanation. Their awards keep no progress yet, so no explanation comes.
QString awardExplanation(const char* award) {
    Q_UNUSED(award);
    return QString();
}

} // namespace

namespace CorvelModule {

// The first item goes in without a separator: "" and "DL" give "DL", then adding "DL-CW" gives
// "DL, DL-CW". If building the text throws, the list comes back as it was, so items already
// gathered survive.
QString AppendVerificationExplanation(const QString& list, const QString& text) {
    try {
        return list.isEmpty() ? text : list + QStringLiteral(", ") + text;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AppendVerificationExplanation"));
        return list;
    }
}

// Progress columns 3 to 17, both ends included. The -1 that stands for no matching column falls
// outside, so it can be passed in unchecked.
bool ARRLVerified(qint16 field) { return field >= 3 && field <= 17; }

// With the QRP option on, 5 watts still counts and 5.1 does not. The negated test also turns away
// zero, negative and NaN values, so a QSO with unknown power is ignored too.
bool IgnoreDXCCNonQRP(double power) {
    return optionSet(corvelSetup().DXCCQRPCheck) && (!(power > 0) || power > 5);
}

QString DXCCVerificationNeeded() {
    QString explanation;
    try {
        const QString dxccText = verifyItem(kVerifyDXCCID);
        if (dxccText.isEmpty())
            return QString();
        double code = 0;
        if (!Common::LocaleTextToNumber(dxccText, code))
            return QString();
        // Going through a number gives the plain integer text that the CountryCode criterion
        // compares: a parsed 291.0 becomes "291".
        const QString countryCode = QString::number(static_cast<qint64>(code));
        // A power box that does not parse is set back to -1, which IgnoreDXCCNonQRP treats as
        // unknown power.
        double power = -1;
        if (!Common::LocaleTextToNumber(verifyItem(kVerifyTXPower), power))
            power = -1;
        if (IgnoreDXCCNonQRP(power))
            return QString();
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), countryCode));
        // No cell may be read until the search has matched, because the current row would not
        // belong to this entity. The user is told which code, call and time failed.
        if (progress.noMatch()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("can't find DXCC code ") + countryCode + QStringLiteral(" for ") +
                    verifyItem(kVerifyCall) + QStringLiteral(" @ ") +
                    PanelFormat::FormatDateText(verifyItem(kVerifyBegin), QStringLiteral("ddddd hh:nn")),
                platform::vbOKOnly, GetProgramName());
            return QString();
        }
        const QString prefix = progress.value(QStringLiteral("Prefix")).toString();
        if (progress.value(QStringLiteral("CountryStatus")).toString() != QLatin1String("V"))
            explanation = prefix;
        const QString mode = verifyItem(kVerifyMode);
        const QString band = verifyItem(kVerifyBand);
        const qint16 modeField = ModeProgressField(mode);
        const qint16 bandField = BandProgressField(band);
        bool modeNeeded = false;
        QString modeLabel;
        // The mode's own column is used when it is sought and lies in 3 to 17. Otherwise a mode
        // that counts as digital falls back to the shared column 16, so the credit appears as DIGI
        // instead of the mode name.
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
            if (modeNeeded)
                explanation = AppendVerificationExplanation(explanation, prefix + QStringLiteral("-") + modeLabel);
            if (bandNeeded)
                explanation = AppendVerificationExplanation(explanation, prefix + QStringLiteral("-") + band);
        }
        // A band outside columns 3 to 17 discards the whole explanation, even a country or mode
        // item already added, since no card is called for on such a band.
        if (!ARRLVerified(bandField))
            return QString();
        return explanation;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DXCCVerificationNeeded"));
        return explanation;
    }
}

QString VerificationNeeded() {
    try {
        const CorvelSetup& setup = corvelSetup();
        const bool lotw = confirmedThroughLotW();
        const QString lotwLetters = verifyItem(kVerifyLotWConfirmation);
        QString desks;
        // Joins the desks into one phrase: the first gets "the ", later ones " and the ". With
        // prefix DL and both country and 20M lacking, the final text is "Send this QSL card to the
        // ARRL DXCC desk (DL, DL-20M)!".
        auto addDesk = [&desks](const char* desk, const QString& explanation) {
            if (explanation.isEmpty())
                return;
            desks += (desks.isEmpty() ? QStringLiteral("the ") : QStringLiteral(" and the ")) +
                     QString::fromLatin1(desk) + QStringLiteral(" (") + explanation + QStringLiteral(")");
        };
        if (!lotw)
            addDesk("ARRL DXCC desk", DXCCVerificationNeeded());
        if (realtimeOptionSet(0) && verifyItem(kVerifyIOTAVerified).isEmpty())
            addDesk("RSGB IOTA desk", awardExplanation("IOTA"));
        if (realtimeOptionSet(1) && verifyItem(kVerifyVUCCVerified).isEmpty())
            addDesk("ARRL VUCC desk", awardExplanation("VUCC"));
        // LoTW makes the card unnecessary here only when the QSO is confirmed and the letters hold
        // both S and M. One of the two is not enough.
        if (realtimeOptionSet(2) && verifyItem(kVerifyWASVerified).isEmpty() &&
            !(lotw && lotwLetters.contains(QLatin1Char('S')) && lotwLetters.contains(QLatin1Char('M'))))
            addDesk("ARRL WAS desk", awardExplanation("WAS"));
        // A card adds WAZ credit that LoTW has not given unless LoTW's
        // confirmation already counts for WAZ (letters Z and D or M).
        const QString wazLetters = lotwLetters.toUpper();
        const bool lotwGaveWAZ = lotw && wazLetters.contains(QLatin1Char('Z')) &&
                                 (wazLetters.contains(QLatin1Char('D')) || wazLetters.contains(QLatin1Char('M')));
        if (optionSet(setup.WAZProgressDisplayCheck) && verifyItem(kVerifyWAZVerified).isEmpty() && !lotwGaveWAZ)
            addDesk("CQ WAZ desk", awardExplanation("WAZ"));
        if (!lotw && realtimeOptionSet(3) && verifyItem(kVerifyWPXVerified).isEmpty())
            addDesk("CQ WPX desk", awardExplanation("WPX"));
        return desks.isEmpty() ? QString() : QStringLiteral("Send this QSL card to ") + desks + QStringLiteral("!");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.VerificationNeeded"));
        return QString();
    }
}

} // namespace CorvelModule
