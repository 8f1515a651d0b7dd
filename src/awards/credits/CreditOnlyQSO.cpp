/*
 * Turns an award credit without a matching QSO into a logged QSO and links the credit row to it.
 * CreditOnlyQSOValues first maps the credit's texts to item values, with placeholders for what is
 * unknown. CreateCreditOnlyQSO then drives the main window's New, fills its boxes and selectors,
 * saves, and writes the logged values into the credit row. These steps share program-wide flags
 * and the current QSO, so their order matters: CreationState gives the flags back, and a failure
 * after New removes the QSO again.
 */
#include "awards/credits/CreditOnlyQSO.h"

#include "awards/AwardModules.h"
#include "awards/dxcc/PartialDXCCCredit.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignLookup.h"

#include <QLocale>

namespace {

const QString kTrace = QStringLiteral("CorvelModule.CreateCreditOnlyQSO");
// Three decimals at least and six at most, so 14.1 is written as 14.100.
const QString kFreqFormat = QStringLiteral("0.000###");

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A frequency in MHz as the credit operations hand it over: C-locale digits
// ("14.025") from the table, or the user's form from the window's boxes.
double creditFrequency(const QString& text) {
    QLocale c = QLocale::c();
    // Without this option the C locale would take "14,025" as 14025. Rejecting the group separator
    // makes that text fail here and go on to the user's number form.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = c.toDouble(text.trimmed(), &ok);
    if (!ok && !PanelFormat::ReadNumber(text, value))
        return 0;
    // Unreadable, zero and negative texts all come back as 0, which callers must take as no
    // frequency.
    return value > 0 ? value : 0;
}

QString frequencyText(double mhz) { return PanelFormat::FormatNumber(mhz, kFreqFormat); }

// Blank text and "unknown" in any letter case count alike, so a credit row may leave its band
// empty or spell it out.
bool unknownText(const QString& text) {
    return text.trimmed().isEmpty() || text.trimmed().compare(QStringLiteral("UNKNOWN"), Qt::CaseInsensitive) == 0;
}

// The credit's date: "yyyy-mm-dd hh:nn:ss" as the download stores it (a date
// alone is midnight), or a US or the user's date form.
bool creditDate(const QString& text, double& value) {
    // The stored form is tried first, and the second reader runs only when that fails, so a text
    // both could read is taken in its stored meaning.
    return platform::ole::parse(text.trimmed(), value) || PanelFormat::ReadDate(text, value);
}

// The support address that ends the program-error message.
QString supportAddress() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                    QStringLiteral("SupportEmail"), QStringLiteral("the Varnoke support group"));
}

void tell(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// The shared state the creation brackets, given back on every way out.
class CreationState {
public:
    explicit CreationState(SiblingProgressLink& siblings) : siblings_(siblings) {}
    // Runs on success, early return and exception alike. Lookup suppression and the creating flag
    // are cleared unconditionally, but the notices only if they are still suppressed, because the
    // normal path already lifts them after the save.
    ~CreationState() {
        CorvelModule::SetSuppressLookup(false);
        if (noticesSuppressed_)
            siblings_.IgnorePLUpdate(false);
        CorvelModule::SetCreatingCreditOnlyQSO(false);
    }
    CreationState(const CreationState&) = delete;
    CreationState& operator=(const CreationState&) = delete;
    void suppressNotices(bool suppress) {
        siblings_.IgnorePLUpdate(suppress);
        noticesSuppressed_ = suppress;
    }

private:
    SiblingProgressLink& siblings_;
    bool noticesSuppressed_ = false;
};

// Why New added no QSO, told as the operator and the error log should hear it.
void tellNotCreated(qint32 initialCount, bool newSucceeded) {
    // The causes are tested from the most basic up: no open log, then an invalid current QSO. Only
    // when neither explains the failure are the counts written to the error log and the operator
    // asked to send it to support.
    if (!CorvelModule::LogOpen()) {
        tell(QStringLiteral("Credit-only QSOs cannot be created because no log is currently open"),
             CorvelModule::GetProgramName());
        return;
    }
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        tell(QStringLiteral("Credit-only QSOs cannot be created the current QSO is invalid"),
             CorvelModule::GetProgramName());
        return;
    }
    Common::WriteErrorLog(QStringLiteral("CorvelModule.CreditOnlyQSO: new QSO not created"));
    Common::WriteErrorLog(QStringLiteral("   InitialQSOCount = ") + QString::number(initialCount));
    Common::WriteErrorLog(QStringLiteral("   CurrentQSOCount = ") + QString::number(CorvelModule::LogSize()));
    Common::WriteErrorLog(QStringLiteral("   NewSucceeded = ") + trueFalse(newSucceeded));
    tell(QStringLiteral("Varnoke is unable to create an empty database record into which to save this QSO; please "
                        "attach the errorlog.txt file from your Varnoke folder to an email message and send it to ") +
             supportAddress(),
         QStringLiteral("Varnoke program error"));
}

} // namespace

namespace CorvelModule {

// Works on its arguments alone and does not touch the log or the window. For example, band "40m",
// frequency "7.025", mode "PHONE" and number "123C" give 40M, 7.025, SSB and a QSL_Rcvd status of
// "V".
CreditOnlyQSOItems CreditOnlyQSOValues(const QString& band, const QString& freq, const QString& mode,
                                       const QString& call, const QString& arrlQSONumber) {
    CreditOnlyQSOItems q;
    const QString trimmedCall = call.trimmed();
    // A call that is empty or fails the check is replaced by the placeholder, and the prefix is
    // then left empty, so no prefix is derived from the placeholder.
    const bool knownCall = !trimmedCall.isEmpty() && Common::ValidCallsign(trimmedCall);
    q.call = knownCall ? trimmedCall : kUnknownCreditCall;
    q.pfx = knownCall ? Common::GetWPXPrefix(trimmedCall) : QString();

    q.unknownBand = unknownText(band);
    // Goes with the 20M placeholder: when the band is unknown the frequency argument is ignored
    // and this value stands.
    double mhz = 14.1;
    if (q.unknownBand) {
        q.band = QStringLiteral("20M");
    } else {
        q.band = band.trimmed().toUpper();
        mhz = creditFrequency(freq);
    }

    const QString creditMode = mode.trimmed().toUpper();
    // Comes after the band step because it replaces that step's result: whatever band and
    // frequency the credit names, the QSO becomes CW on 2M at 144.0 with propagation mode SAT.
    if (creditMode == QLatin1String("SATELLITE")) {
        q.mode = QStringLiteral("CW");
        q.band = QStringLiteral("2M");
        mhz = 144.0;
        q.propMode = QStringLiteral("SAT");
    } else if (creditMode == QLatin1String("PHONE")) {
        q.mode = QStringLiteral("SSB");
    } else if (creditMode == QLatin1String("DATA")) {
        q.mode = QStringLiteral("RTTY");
    } else if (creditMode == QLatin1String("CW")) {
        q.mode = creditMode;
    } else {
        // Empty, "UNKNOWN" or a mode the award does not name.
        q.mode = QStringLiteral("SSB");
        // SSB here is a placeholder; this flag is what tells it from a real PHONE credit when the
        // status is chosen below.
        q.unknownMode = true;
    }
    q.freq = frequencyText(mhz);

    // The last character of the number tells a card credit from a LoTW one. The empty test must
    // come first, since back() needs at least one character; a null kind matches neither branch
    // and leaves statusItem at -1.
    const QChar kind = arrlQSONumber.trimmed().isEmpty() ? QChar() : arrlQSONumber.trimmed().back().toUpper();
    if (kind == u'C') {
        q.statusItem = Item::QSL_Rcvd;
        // The status tells which parts are known: "V" for both, "M" when only the band is missing,
        // "B" when only the mode is missing and "E" when both are.
        q.status = q.unknownBand ? (q.unknownMode ? QStringLiteral("E") : QStringLiteral("M"))
                                 : (q.unknownMode ? QStringLiteral("B") : QStringLiteral("V"));
    } else if (kind == u'L' && !q.unknownBand && !q.unknownMode) {
        // A LoTW credit gets a status only when band and mode are both known. Otherwise no item is
        // set, and CreateCreditOnlyQSO reports the case while still making the QSO.
        q.statusItem = Item::APP_Varnoke_LotW_QSL_RCVD;
        q.status = QStringLiteral("V");
    }
    return q;
}

bool CreateCreditOnlyQSO(const QString& countryCode, const QString& prefix, const QString& band,
                         const QString& freq, const QString& mode, const QString& call, const QString& date,
                         const QString& arrlQSONumber, dao::Recordset& credits) {
    CurrentQSOLink& current = Link<CurrentQSOLink>::current();
    ItemBoxesLink& boxes = Link<ItemBoxesLink>::current();
    // Declared outside the try block so that it outlives the catch below: a failed creation is
    // removed first, and only then are the shared flags given back.
    CreationState state(Link<SiblingProgressLink>::current());
    // The new QSO's number while it is current, so that a failure removes it
    // and no other.
    QString entryNumber;
    // Deletes only when the number in the box is still the one New gave, so a QSO that became
    // current in the meantime is left alone. An empty entryNumber means there is nothing to undo,
    // and clearing it afterwards makes a second call harmless.
    const auto removeEntry = [&] {
        if (entryNumber.isEmpty())
            return;
        const QString number = boxes.Fieldbox()[Item::APP_Varnoke_QSO_NUMBER].text();
        if (number != entryNumber || !current.DeleteCurrentQSO())
            Common::WriteErrorLog(kTrace + QStringLiteral(": the unfinished QSO number ") + entryNumber +
                                  QStringLiteral(" could not be removed"));
        entryNumber.clear();
    };
    try {
        Common::DebugLog(kTrace + QStringLiteral(", DXCCCredit = ") + arrlQSONumber + QStringLiteral(", QSOCall= ") +
                         call + QStringLiteral(", DXCCPrefix = ") + prefix + QStringLiteral(", QSODate = ") + date +
                         QStringLiteral(", Band = ") + band + QStringLiteral(", Mode = ") + mode);
        const qint32 initialCount = LogSize();
        const CreditOnlyQSOItems q = CreditOnlyQSOValues(band, freq, mode, call, arrlQSONumber);
        // The date is read before anything is created, so that a credit
        // whose date is no date leaves the log as it was.
        double begin = 0;
        if (!creditDate(date, begin)) {
            Common::ReportError(0, kTrace + QStringLiteral(": the credit's date is not a date and time: ") + date);
            return false;
        }
        // The boxes take the date as the main window shows it; the credit's
        // snapshot keeps the stored form.
        const QString beginText = PanelFormat::FormatDate(begin, QStringLiteral("ddddd hh:nn:ss"));
        const QString loggedDateTime = platform::ole::isoDateTime(begin);

        // Lookups are off before New and come back on once pending events have run, before the
        // boxes are filled.
        SetSuppressLookup(true);
        current.ResetOriginalValues();
        state.suppressNotices(true);
        const bool newSucceeded = current.CreateNewQSO();
        if (newSucceeded)
            entryNumber = boxes.Fieldbox()[Item::APP_Varnoke_QSO_NUMBER].text();
        // New's own result is not enough: the log must also have grown by exactly one, so 100 QSOs
        // before must be 101 now. The operator is told before the removal, while the log size
        // still shows what happened.
        if (!newSucceeded || LogSize() != initialCount + 1) {
            tellNotCreated(initialCount, newSucceeded);
            removeEntry();
            return false;
        }
        // Pending events run here while lookups are still suppressed. They can change the log,
        // which is why its size is compared once more before the boxes are filled.
        platform::forms::doEvents();
        SetSuppressLookup(false);
        if (LogSize() != initialCount + 1) {
            Common::ReportError(0, QStringLiteral("CorvelModule.CreditOnlyQSO: inconsistency, InitialQSOCount = ") +
                                       QString::number(initialCount) + QStringLiteral(", CorvelModule.LogSize = ") +
                                       QString::number(LogSize()));
            removeEntry();
            return false;
        }

        auto& box = boxes.Fieldbox();
        auto& selector = boxes.Fieldcombo();
        box[Item::QSO_Begin].setText(beginText);
        // A credit carries one time only, so the QSO begins and ends at the same moment.
        box[Item::QSO_End].setText(beginText);
        box[Item::DXCCID].setText(countryCode);
        box[Item::DXCCPrefix].setText(prefix);
        box[Item::Call].setText(q.call);
        box[Item::PFX].setText(q.pfx);
        if (!q.propMode.isEmpty())
            Common::SetCombo(selector[Item::PROP_MODE], q.propMode);
        box[Item::Freq].setText(q.freq);
        Common::DebugLog(QStringLiteral("   unknown band = ") + trueFalse(q.unknownBand));
        Common::DebugLog(QStringLiteral("   unknown mode = ") + trueFalse(q.unknownMode));
        Common::SetCombo(selector[Item::Mode], q.mode);
        Common::SetCombo(selector[Item::Band], q.band);
        box[Item::APP_Varnoke_DXCCCreditNumber].setText(arrlQSONumber);
        box[Item::APP_Varnoke_CreditOnly].setText(QStringLiteral("Y"));
        // Only the partial statuses "E", "M" and "B" need this, and it comes before the selector
        // is set to one of them.
        if (q.statusItem == Item::QSL_Rcvd && q.status != QLatin1String("V"))
            ActivatePartialDXCCCredit();
        // The item number indexes the selectors, so -1 must not get through. The other branch
        // reports LoTW credits left without a status; a number ending in neither letter passes
        // without a report.
        if (q.statusItem >= 0)
            Common::SetCombo(selector[q.statusItem], q.status);
        else if (arrlQSONumber.trimmed().endsWith(u'L', Qt::CaseInsensitive))
            Common::ReportError(0, kTrace + QStringLiteral(": LotW Credit with unknown band = ") +
                                       trueFalse(q.unknownBand) + QStringLiteral(" and unknown mode = ") +
                                       trueFalse(q.unknownMode));

        SetModified(true, kTrace);
        current.ResetOriginalValues();
        // Set just before the save and left on for the rest of the call; CreationState clears it.
        SetCreatingCreditOnlyQSO(true);
        // "Log 1": the save without the follow-up of the Save button; the
        // caption "Log" makes it a newly logged QSO, and the credit-only mark
        // keeps it from the automatic uploads. The save does nothing under
        // the command lock: it takes the lock itself and leaves it clear, and
        // a caller that needs it again takes it again.
        logSession().lock().SetCommandInProgress(false);
        const bool written = current.SaveClicked(1);
        // Notices resume whether or not the save succeeded, and before the credit row is written.
        state.suppressNotices(false);
        if (!written) {
            Common::WriteErrorLog(kTrace + QStringLiteral(": the QSO for credit ") + arrlQSONumber +
                                  QStringLiteral(" was not saved"));
            removeEntry();
            return false;
        }

        try {
            // A caller may already have the row in edit, and starting a second edit is avoided by
            // this test. The update below ends the edit in either case.
            if (credits.editMode() == dao::EditMode::None)
                credits.edit();
            credits.setValue(QStringLiteral("LoggedBand"), dao::Value(q.band));
            credits.setValue(QStringLiteral("LoggedMode"), dao::Value(q.mode));
            credits.setValue(QStringLiteral("LoggedCallsign"), dao::Value(q.call));
            // The row gets the ISO text made from the same parsed date as the boxes, so the link
            // does not depend on the user's date format.
            credits.setValue(QStringLiteral("LoggedDateTime"), dao::Value(loggedDateTime));
            credits.setValue(QStringLiteral("LinkStatus"), dao::Value(qint16(1)));
            credits.setValue(QStringLiteral("Dup"), dao::Value(QStringLiteral("N")));
            credits.update();
        } catch (...) {
            // Abandoning the edit keeps the half-written values out of the credit row. A failure
            // of the cancel itself is swallowed so that the rethrow below passes on the original
            // error, whose handler also removes the saved QSO.
            try {
                if (credits.editMode() != dao::EditMode::None)
                    credits.cancelUpdate();
            } catch (const std::exception&) {
            }
            throw;
        }
        // The QSO and its link are both stored now, so there is nothing left for removeEntry to
        // undo.
        entryNumber.clear();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, kTrace);
        removeEntry();
        return false;
    }
}

} // namespace CorvelModule
