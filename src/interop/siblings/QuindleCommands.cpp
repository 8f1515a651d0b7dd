/*
 * Fills the DDE client form's result boxes for a callsign or prefix and sends Quindle status and
 * multi-QSO commands. Lookups arm the box links first, then send a command through sendToQuindle,
 * which resends once if the failure allows it and otherwise marks the sibling lost. When Quindle
 * is not connected, cannot be reached or the QSO is not current, the same boxes are filled
 * in-process by CorvelModule or from an override row. The state shared throughout is those boxes,
 * the connected flag and the main window's caption, so the order in which boxes are cleared and
 * filled matters.
 */
#include "interop/siblings/QuindleCommands.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dde/Link.h"
#include "adif/import/Overrides.h"
#include "logdb/logfile/LogFile.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/lookups/Membership.h"
#include "reference/entities/MobileCallsigns.h"
#include "common/TextHelpers.h"

namespace {

bool quindleConnected() { return DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }

// What a command's sending tells: the procedure that sends it, the name of
// its message in the resend status ("resending <message> message to
// Quindle") and the debug lines of its two failures.
struct QuindleSend {
    // Bare procedure name: sendToQuindle puts "DDEClientModule." in front of it when it logs a
    // resend.
    QString procedure;
    QString message;
    QString failed;            // the first sending failed for good
    QString failedAfterRetry;  // the resend failed
};

// Builds the texts for the two lookup commands, where procedure and message share one name. For
// "PrefixLookup" the first failure reads "DDEClientModule.PrefixLookup: prefixlookup to Quindle
// failed", and sendToQuindle appends the error number.
QuindleSend lookupSend(const QString& procedure) {
    const QString trace = QStringLiteral("DDEClientModule.") + procedure;
    return {procedure, procedure, trace + QStringLiteral(": ") + procedure.toLower() + QStringLiteral(" to Quindle failed"),
            trace + QStringLiteral(": resend failed")};
}

// One command to Quindle by the sending rule: a refusal or a time-out is
// resent once with the command link's time-out raised to 10 seconds; any
// other failure, or a failed resend, marks the sibling lost. True when the
// command went through; error holds the failure's number otherwise.
bool sendToQuindle(const QString& command, const QString& argument, const QuindleSend& texts, int& error) {
    // Callers must go by the return value, not by this number: after a successful resend it still
    // holds the number of the first failure.
    error = 0;
    try {
        DDEClientModule::SendCommand(DDEClientModule::kQuindle, command, argument);
        return true;
    } catch (const std::exception& e) {
        error = Common::ErrorNumber(e);
        if (!DDEClientModule::RetryableError(error)) {
            Common::DebugLog(texts.failed + QStringLiteral(", theError = ") + QString::number(error));
            // Clearing the connected flag makes later lookups take the in-process path instead of
            // failing on the same link again.
            DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, false);
            return false;
        }
        const QString status = QStringLiteral("resending ") + texts.message + QStringLiteral(" message to Quindle");
        CorvelModule::UpdateCaption(status);
        Common::DebugLog(QStringLiteral("DDEClientModule.") + texts.procedure + QStringLiteral(": ") + status +
                         QStringLiteral(", theError = ") + QString::number(error));
    }
    // Reached only after a retryable failure, since success and other failures have returned
    // above. Raising the time-out is inside this try too, so a failure there is handled like a
    // failed resend.
    try {
        // The time-out is counted in tenths of a second, so 100 is 10 seconds.
        ddeClient().QuindleDDECommand.link().setTimeout(100);
        DDEClientModule::SendCommand(DDEClientModule::kQuindle, command, argument);
        CorvelModule::UpdateCaption(QString());
        return true;
    } catch (const std::exception& e) {
        // The resend status is cleared on both outcomes, so that the caption does not go on
        // announcing a resend that is over.
        CorvelModule::UpdateCaption(QString());
        error = Common::ErrorNumber(e);
        Common::DebugLog(texts.failedAfterRetry + QStringLiteral(", theError = ") + QString::number(error));
        DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, false);
        return false;
    }
}

// The value of a location code tag ("<REG:" or "<PRI:") in an upper-case
// text: from after the tag to the first ">" at least one character further,
// trimmed; "" when the tag or the ">" is missing.
QString codeTag(const QString& text, const QString& tag) {
    const qsizetype p = text.indexOf(tag);
    if (p < 0)
        return QString();
    // The search starts one character past the tag, so a value has at least one character. In
    // "<REG:CA><PRI:ORANGE>" the tag "<PRI:" is at 8, the search starts at 14 and finds ">" at 19,
    // and the 6 characters from 13 give "ORANGE".
    const qsizetype close = text.indexOf(QLatin1Char('>'), p + tag.size() + 1);
    if (close < 0)
        return QString();
    return text.mid(p + tag.size(), close - p - tag.size()).trimmed();
}

// The override row's entity, zones, grids, references and codes into the
// result boxes (which are empty, DXCCID "0").
void applyOverride(int row) {
    DDEClient& c = ddeClient();
    auto column = [row](int n) { return ADIF::OverrideValue(row, n); };
    const QString entityText = column(ADIF::kOverrideEntity).trimmed();
    qsizetype digits = 0;
    // Takes the leading digits only, at most nine, so the number always fits an int. "291 X" gives
    // 291; text that starts with a letter gives 0 and the row is not applied.
    while (digits < entityText.size() && digits < 9 && entityText.at(digits).isDigit())
        ++digits;
    const int entity = digits == 0 ? 0 : entityText.left(digits).toInt();
    if (entity <= 0)
        return;
    Common::DebugLog(QStringLiteral("   Override DXCCID = ") + QString::number(entity));
    const QString prefix = CorvelModule::GetDXCCEntityPrefix(QString::number(entity));
    // Both early returns come before any box is written, so a row without a usable entity leaves
    // the boxes empty and DXCCID at "0" rather than half filled.
    if (prefix.isEmpty())
        return;
    c.DXCCPrefix.setText(prefix);
    c.DXCCID.setText(QString::number(entity));
    c.CQ.setText(column(ADIF::kOverrideCQ));
    c.ITU.setText(column(ADIF::kOverrideITU));
    c.Cont.setText(column(ADIF::kOverrideContinent).toUpper());
    c.Grid.setText(column(ADIF::kOverrideGrid));
    c.GridSource.setText(QStringLiteral("OVERRIDE"));
    c.Grid2.setText(column(8));
    c.Grid3.setText(column(9));
    c.Grid4.setText(column(10));
    c.IOTA.setText(column(ADIF::kOverrideIOTA).toUpper());
    // POTA and SOTA references are taken from the row only while this option is set, and POTA
    // additionally needs a POTA field index that is not negative.
    if (OverrideModule::GetOverridePOTASOTA()) {
        if (CorvelModule::GetPOTAField() >= 0)
            c.POTA.setText(column(11).toUpper());
        c.SOTA.setText(column(12).toUpper());
    }
    // Upper case is needed here because codeTag compares the tags case-sensitively.
    const QString location = column(ADIF::kOverrideLocation).toUpper();
    if (!location.isEmpty()) {
        c.Region.setText(codeTag(location, QStringLiteral("<REG:")));
        c.Primary.setText(codeTag(location, QStringLiteral("<PRI:")));
    }
}

// This empties DXCCID along with the other result boxes, so callers that need the "no entity"
// value set it to "0" afterwards.
void clearAllBoxes() {
    DDEClient& client = ddeClient();
    for (int i = 0; i < DDEClient::kResultFieldCount; ++i)
        client.resultField(i)->setText(QString());
}

} // namespace

namespace DDEClientModule {

// Points each result box's link at the Quindle item that feeds it. Both lookups call this before
// sending their command. Item names mostly equal the box names, but the eQSL box reads "eQSLAG".
void ArmQuindle() {
    DDEClient& c = ddeClient();
    const std::pair<platform::forms::TextBox*, const char*> boxes[] = {
        {&c.DXCCPrefix, "DXCCPrefix"}, {&c.DXCCID, "DXCCID"},       {&c.Cont, "Cont"},
        {&c.CQ, "CQ"},                 {&c.ITU, "ITU"},             {&c.IOTA, "IOTA"},
        {&c.LotW, "LotW"},             {&c.eQSL, "eQSLAG"},         {&c.Region, "Region"},
        {&c.Primary, "Primary"},       {&c.Secondary, "Secondary"}, {&c.Grid, "Grid"},
        {&c.POTA, "POTA"},             {&c.SOTA, "SOTA"},           {&c.SpecialCallsignTags, "SpecialCallsignTags"},
        {&c.Grid2, "Grid2"},           {&c.Grid3, "Grid3"},         {&c.Grid4, "Grid4"}};
    for (const auto& [box, item] : boxes) {
        // Each box has its own try, so one link that refuses its item does not keep the remaining
        // boxes from being armed. A box without a link is skipped.
        try {
            if (box->hasLink())
                box->link().setItem(QString::fromLatin1(item));
        } catch (const std::exception&) {
        }
    }
}

// Chooses among three sources: Quindle for a current QSO, otherwise an override row for the
// callsign and date, otherwise CorvelModule's own lookup. Maritime and aeronautical callsigns use
// none of them and end with empty boxes and DXCCID "0".
void Lookup(const QString& callsign, const QString& qsoDate) {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.Lookup, Callsign = ") + callsign);
        DDEClient& client = ddeClient();
        for (platform::forms::TextBox* box : {&client.Primary, &client.Secondary, &client.Region, &client.LotW,
                                              &client.eQSL, &client.SpecialCallsignTags})
            box->setText(QString());
        // Tested before the Quindle branch, so a mobile callsign is settled here whether or not
        // the sibling is connected.
        if (CorvelModule::MaritimeQSO(callsign) || CorvelModule::AeronauticalQSO(callsign)) {
            Common::DebugLog(QStringLiteral("DDEClient.Lookup: mobile callsign"));
            clearAllBoxes();
            client.DXCCID.setText(QStringLiteral("0"));
            return;
        }
        if (quindleConnected() && CorvelModule::QSOisCurrent(qsoDate)) {
            Common::DebugLog(QStringLiteral("DDEClient.Lookup via Quindle: ") + callsign);
            ArmQuindle();
            int error = 0;
            // On failure the callsign is still looked up in this same call, through CorvelModule,
            // so the caller gets a result without having to ask again.
            if (sendToQuindle(QStringLiteral("lookup"), callsign, lookupSend(QStringLiteral("Lookup")), error)) {
                CorrectDDEClientPrimary();
                return;
            }
            Common::DebugLog(QStringLiteral("DDEClient.Lookup invoking CorvelModule.Lookup because theError = ") +
                             QString::number(error));
            CorvelModule::Lookup(callsign, false, qsoDate, false);
            client.SpecialCallsignTags.setText(QString());
            return;
        }
        Common::DebugLog(QStringLiteral("DDEClient.Lookup invoking CorvelModule.Lookup because Quindle is not running "
                                        "or QSO date is in past"));
        // Boxes are emptied first because applyOverride writes nothing for an unusable row and
        // leaves some boxes alone; values of the previous callsign would otherwise remain.
        clearAllBoxes();
        client.DXCCID.setText(QStringLiteral("0"));
        const qint16 overrideIndex = ADIF::FindOverride(callsign, qsoDate);
        // An override row takes precedence: CorvelModule is asked only when none matches, a
        // negative index meaning no match.
        if (overrideIndex < 0) {
            CorvelModule::Lookup(callsign, false, qsoDate, false);
            return;
        }
        Common::DebugLog(QStringLiteral("   OverrideIndex = ") + QString::number(overrideIndex));
        applyOverride(overrideIndex);
    } catch (const std::exception& e) {
        // A resend status may still be in the caption if the exception came midway.
        CorvelModule::UpdateCaption(QString());
        Common::ReportError(e, QStringLiteral("DDEClientModule.Lookup"));
        HandleQuindleDDEError();
    }
}

// Looks up by DXCC prefix, with the callsign as a supplement. The map and multi-QSO flags matter
// only to Quindle, as they travel in its command; the date is used only on the in-process path.
void PrefixLookup(const QString& callsign, const QString& prefix, bool updateMapInfo, bool multiQSO,
                  const QString& qsoDate) {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup, theCallsign = ") + callsign +
                         QStringLiteral(", theDXCCPrefix = ") + prefix);
        DDEClient& client = ddeClient();
        if (!quindleConnected()) {
            client.SpecialCallsignTags.setText(QString());
            Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup invoking CorvelModule.LookupByPrefix because "
                                            "Quindle is not running"));
            // A known prefix decides the entity; the LotW and eQSL boxes are then filled
            // separately, and only when both callsign and date are given. Without a prefix the
            // callsign goes through Lookup, and with neither only the special callsign tags have
            // been cleared.
            if (!prefix.isEmpty()) {
                CorvelModule::LookupByPrefix(prefix);
                if (!callsign.isEmpty() && !qsoDate.isEmpty()) {
                    client.LotW.setText(CorvelModule::QSLsViaLotW(callsign, qsoDate));
                    client.eQSL.setText(CorvelModule::QSLsViaeQSL(callsign));
                }
            } else if (!callsign.isEmpty()) {
                Lookup(callsign, qsoDate);
            }
        } else {
            for (platform::forms::TextBox* box :
                 {&client.Primary, &client.Secondary, &client.Region, &client.LotW, &client.eQSL})
                box->setText(QString());
            Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup via Quindle PrefixLookupCommand"));
            // The four values go as one argument of named fields, with flags written as text: for
            // a multi-QSO operation "ignorable" is "MLO", otherwise "N".
            const QString record = DDECommon::EncodeField(QStringLiteral("prefix"), prefix) +
                                   DDECommon::EncodeField(QStringLiteral("call"), callsign) +
                                   DDECommon::EncodeField(QStringLiteral("ignorable"),
                                                          multiQSO ? QStringLiteral("MLO") : QStringLiteral("N")) +
                                   DDECommon::EncodeField(QStringLiteral("updatemapinfo"),
                                                          updateMapInfo ? QStringLiteral("Y") : QStringLiteral("N"));
            ArmQuindle();
            int error = 0;
            if (sendToQuindle(QStringLiteral("prefixlookup"), record, lookupSend(QStringLiteral("PrefixLookup")), error)) {
                CorrectDDEClientPrimary();
            } else {
                Common::DebugLog(
                    QStringLiteral("DDEClientModule.PrefixLookup invoking CorvelModule.Lookup because theError = ") +
                    QString::number(error));
                CorvelModule::Lookup(callsign, false, QString(), false);
                client.SpecialCallsignTags.setText(QString());
            }
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup, LotW = ") + client.LotW.text() +
                         QStringLiteral(", eQSL = ") + client.eQSL.text());
    } catch (const std::exception& e) {
        // As in Lookup: a failure here counts as one of the sibling's link.
        CorvelModule::UpdateCaption(QString());
        Common::ReportError(e, QStringLiteral("DDEClientModule.PrefixLookup"));
        HandleQuindleDDEError();
    }
}

// Sends a status string for one DXCC entity to Quindle, or just logs when it is not connected.
// There is no in-process substitute.
void QuindleUpdateStatus(const QString& dxccId, const QString& statusString) {
    try {
        if (!quindleConnected()) {
            Common::DebugLog(QStringLiteral("DDEClientModule.QuindleUpdateStatus ignored: Quindle not connected"));
            return;
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.QuindleUpdateStatus via Quindle: ") + dxccId);
        int error = 0;
        // The result is dropped on purpose of the void signature: sendToQuindle has already logged
        // a final failure and marked the sibling lost.
        sendToQuindle(QStringLiteral("updatestatus"), DDECommon::EncodeField(QStringLiteral("dxccid"), dxccId) +
                                                          DDECommon::EncodeField(QStringLiteral("string"), statusString),
                      {QStringLiteral("QuindleUpdateStatus"), QStringLiteral("UpdateStatus"),
                       QStringLiteral("DDEClient.QuindleUpdateStatus failed"),
                       QStringLiteral("DDEClientModule.QuindleUpdateStatus failed after retry")},
                      error);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.QuindleUpdateStatus"));
    }
}

// Tells Quindle that a multi-QSO operation starts or ends. It sends directly rather than through
// sendToQuindle, so a failure is neither resent nor logged here and leaves the connected flag
// alone; the caller learns of it from the false result. With no sibling connected there is nothing
// to send and the result is true.
bool SetQuindleMultiQSOOperation(bool active) {
    Common::DebugLog(QStringLiteral("DDEClientModule.SetQuindleMultiQSOOperation: Start, theValue = ") +
                     Common::TrueFalseText(active));
    try {
        if (quindleConnected())
            DDEClientModule::SendCommand(kQuindle, QStringLiteral("multilookup"),
                                         DDECommon::EncodeField(QStringLiteral("active"),
                                                                active ? QStringLiteral("Y") : QStringLiteral("N")));
    } catch (const std::exception&) {
        return false;
    }
    Common::DebugLog(QStringLiteral("DDEClientModule.SetQuindleMultiQSOOperation: Complete, Success = True"));
    return true;
}

} // namespace DDEClientModule
