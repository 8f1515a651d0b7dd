// The QSL configuration window's "Club Log" tab: the account and upload
// options, the inbound OQRS options, and what the main window shows of them
// (the QSL tab's Club Log captions, its inbound OQRS button and date, the log
// grid's Club Log pop-up commands).
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "online/ClubLogQRZSync.h"

#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "qsl/queue/DXQSLModule.h"
#include "platform/forms/Layouts.h"
#include "platform/ui/Dialogs.h"
#include "qsl/QSLTab.h"

namespace {

// The box's state as decimal text, "1" when checked, for the per-log options and the program
// settings alike.
QString clubLogCheckValue(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

// Asked anew at each use, since the operator can change the QSL destination while this window
// stays open.
bool clubLogDestination() { return DXQSLModule::GetCurrentQSLMode() == QSLTabLink::kQSLModeClubLog; }

// Indexed by the option number of OQRSCheck_Click: 0 QSL, 1 eQSL, 2 LoTW. The texts are the names
// under which the options are stored, so their spelling must stay.
constexpr const char* kOQRSKeys[3] = {"ClubLogRequestQSL", "ClubLogRequesteQSL", "ClubLogRequestLotW"};

// The common end of the inbound OQRS button's tool tip, which both ClubLogCallsign_Change and
// OQRSCheck_Click compose.
const QString kOQRSTail = QStringLiteral("depress CTRL to download all OQRS requests; depress ALT to be prompted for an "
                                         "ADIF file of OQRS requests to process");

} // namespace

// The controls are built by their initializers in the class, which call client(). Members are
// initialized in the order of their declaration, so client_ must stay declared ahead of every
// control.
QSLClubLogPage::QSLClubLogPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

void QSLClubLogPage::buildClubLogPage() { ClubLogPassword.setPasswordChar(QStringLiteral("*")); }

// Goes through the window because the window knows when changes are to be ignored, as while a
// log's values are being put into the controls. The per-log options are written this way;
// ClubLogSlow and ClubAltFileUploadCheck use SaveSetting instead.
void QSLClubLogPage::store(const QString& name, const QString& value) { window_.store(name, value); }

// Connects the account, upload and OQRS controls, then loads the two program-wide options.
// Handlers are in place before LoadClubLogSettings sets its boxes.
void QSLClubLogPage::wireClubLog() {
    HoldToReveal(DisplayClubLogPassword, ClubLogPassword, QStringLiteral("click to display your ClubLog password"),
                 &window_.ConfigSetupTab);
    ClubLogIncludeSecondsCheck.onClick = [this] {
        // The procedure is named outright here, as this code runs in a lambda and no method bears
        // that name.
        Common::ProcedureScope("QSLSetup", "ClubLogIncludeSecondsCheck_Click").guard([this] {
            store(QStringLiteral("ClubLogIncludeSeconds"), clubLogCheckValue(ClubLogIncludeSecondsCheck));
        });
    };
    // Any release over the box, changed or not: what Club Log already holds
    // keeps the old times.
    ClubLogIncludeSecondsCheck.onMouseUp = [](int, int, double, double) {
        // Only shows the advice; the option itself is stored by the click handler above.
        Common::ProcedureScope("QSLSetup", "ClubLogIncludeSecondsCheck_MouseUp").guard([] {
            platform::Dialogs::current().msgBox(
                QStringLiteral("If you've already uploaded QSOs from this Log to Club Log, you should direct Club Log to "
                               "clear those QSOs, and then resubmit all QSOs from this Log with this new 'Include "
                               "Seconds' setting"),
                platform::vbOKOnly, QStringLiteral("Varnoke Club Log automation"));
        });
    };
    ClubLogIncludeSecondsCheck.setToolTipText(QStringLiteral(
        "when checked the 'QSO Start Time' in QSOs uploaded to Club Log will specify the time to the second; when not "
        "checked the 'QSO Start Time' in QSOs uploaded to Club Log will specify the time to the minute with seconds "
        "set to 00."));
    ClubLogEmailAddress.setToolTipText(QStringLiteral("Club Log email address"));
    ClubLogPassword.setToolTipText(QStringLiteral("Club Log password"));
    ClubLogCallsign.setToolTipText(QStringLiteral("Club Log callsign"));
    ClubLogAutoUploadCheck.setToolTipText(
        QStringLiteral("if checked, automatically upload each newly-logged QSO to Club Log"));
    ClubLogSlow.setToolTipText(QStringLiteral("check if uploading via slow internet access"));
    ClubAltFileUploadCheck.setToolTipText(
        QStringLiteral("When checked, use ClubLog's alternate file upload implementation on port 8080"));
    // The operator can't reach this box, so its state comes from LoadClubLogSettings, which checks
    // it.
    ClubAltFileUploadCheck.setVisible(false);

    ClubLogEmailAddress.onChange = [this] { ClubLogEmailAddress_Change(); };
    ClubLogPassword.onChange = [this] { ClubLogPassword_Change(); };
    ClubLogCallsign.onChange = [this] { ClubLogCallsign_Change(); };
    ClubLogCallsign.onKeyPress = [this](int& keyAscii) { ClubLogCallsign_KeyPress(keyAscii); };
    ClubLogAutoUploadCheck.onClick = [this] { ClubLogAutoUploadCheck_Click(); };
    ClubLogSlow.onClick = [this] { ClubLogSlow_Click(); };
    ClubAltFileUploadCheck.onClick = [this] { ClubAltFileUploadCheck_Click(); };
    // The numbers 0, 1 and 2 index the keys, boxes and trace names used by OQRSCheck_Click, so all
    // of them must keep the same order.
    OQRSSetQSLSentCheck.onClick = [this] { OQRSCheck_Click(0); };
    OQRSSeteQSLQSLSentCheck.onClick = [this] { OQRSCheck_Click(1); };
    OQRSSetLoTWQSLSentCheck.onClick = [this] { OQRSCheck_Click(2); };
    LoadClubLogSettings();
}

// Reads from the program's "Award" section, not from the open log, so the result is the same
// whichever log is open.
void QSLClubLogPage::LoadClubLogSettings() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        const qint16 slow = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                                      QStringLiteral("ClubLogSlow"), QStringLiteral("0"));
        // Any stored number but 1 shows as unchecked: a stored 2, for example, gives 0.
        ClubLogSlow.setValue(slow == 1 ? 1 : 0);
        ClubAltFileUploadCheck.setValue(1);
    });
}

// The address is stored before the notice goes out, so that a listener reading the option finds
// the new one. The notice is sent even when the window ignores changes and store() writes nothing.
void QSLClubLogPage::ClubLogEmailAddress_Change() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        store(QStringLiteral("ClubLogEmailAddress"), ClubLogEmailAddress.text());
        emit configNotices().clubLogAccountChanged();
    });
}

// Keeps the same order as the email address: store first, then announce the changed account.
void QSLClubLogPage::ClubLogPassword_Change() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        store(QStringLiteral("ClubLogPassword"), ClubLogPassword.text());
        emit configNotices().clubLogAccountChanged();
    });
}

// Stores the callsign and announces it, then brings the QSL tab's inbound OQRS button into line.
// The storing and the notice come first because the steps for the button end early when the tab or
// its button doesn't exist.
void QSLClubLogPage::ClubLogCallsign_Change() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        store(QStringLiteral("ClubLogCallsign"), ClubLogCallsign.text());
        ShowClubLogCallsign();
        emit configNotices().clubLogAccountChanged();
        QSLTab* tab = DXQSLModule::QueueTab();
        if (!tab || !tab->GenerateOQRSCmd.exists(0))
            return;
        platform::forms::CommandButton& oqrs = tab->GenerateOQRSCmd[0];
        const QString call = ClubLogCallsign.text();
        oqrs.setCaption(QStringLiteral("Inbound OQRS"));
        // A callsign of blanks counts as none. The button is disabled and its date hidden at once,
        // whatever the OQRS options say, and the tool tip keeps its former text.
        if (call.trimmed().isEmpty()) {
            oqrs.setEnabled(false);
            qslTabNotices().setOQRSDateShown(false);
            return;
        }
        oqrs.setToolTipText(QStringLiteral("download new OQRS requests for ") + call +
                            QStringLiteral(" and set 'QSL Rcvd' and/or 'LoTW QSL Rcvd' to 'R' as configured; ") +
                            kOQRSTail);
        // A callsign alone doesn't enable the button; the final decision is made in
        // enableInboundOQRS.
        enableInboundOQRS();
    });
}

// Works on one typed key at a time, before it reaches the box. Digits, capitals, "/" and backspace
// pass unchanged.
void QSLClubLogPage::ClubLogCallsign_KeyPress(int& keyAscii) {
    Common::ProcedureScope("QSLSetup").guard([&] {
        if (keyAscii == ' ')
            keyAscii = 0;
        else if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
    });
}

void QSLClubLogPage::ClubLogAutoUploadCheck_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        store(QStringLiteral("ClubLogAutoUpload"), clubLogCheckValue(ClubLogAutoUploadCheck));
    });
}

// Kept for the program as a whole, so it bypasses store() and is written even while the window
// ignores per-log changes.
void QSLClubLogPage::ClubLogSlow_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("ClubLogSlow"),
                            clubLogCheckValue(ClubLogSlow));
    });
}

void QSLClubLogPage::ClubAltFileUploadCheck_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("ClubLogAltFileUpload"),
                            clubLogCheckValue(ClubAltFileUploadCheck));
    });
}

// Both callers store the changed option before they call this, so the check below is made after
// the new value has been handed on. Without a QSL tab or its button it does nothing.
void QSLClubLogPage::enableInboundOQRS() {
    QSLTab* tab = DXQSLModule::QueueTab();
    if (!tab || !tab->GenerateOQRSCmd.exists(0))
        return;
    const bool enabled = QSLTab::InboundOQRSEnabled();
    tab->GenerateOQRSCmd[0].setEnabled(enabled);
    // The date needs both conditions: with the button enabled but another destination chosen, it
    // stays hidden.
    qslTabNotices().setOQRSDateShown(enabled && clubLogDestination());
}

// One handler for the three boxes: it stores the clicked option, then updates the inbound OQRS
// button, the Clear button and the download tool tip. It catches exceptions itself, rather than
// through ProcedureScope, to report each under the name of the box that was clicked.
void QSLClubLogPage::OQRSCheck_Click(int option) {
    static const char* const traces[3] = {"QSLSetup.OQRSSetQSLSentCheck_Click", "QSLSetup.OQRSSeteQSLQSLSentCheck_Click",
                                          "QSLSetup.OQRSSetLoTWQSLSentCheck_Click"};
    try {
        CheckBox* const boxes[3] = {&OQRSSetQSLSentCheck, &OQRSSeteQSLQSLSentCheck, &OQRSSetLoTWQSLSentCheck};
        store(QLatin1String(kOQRSKeys[option]), clubLogCheckValue(*boxes[option]));
        enableInboundOQRS();
        // Must come before the return below, so that unchecking the last option also disables the
        // Clear button.
        UpdateOQRSClearRequestsCmd();
        // With no option checked there is nothing to name, so the button keeps its former tool
        // tip.
        if (EnabledOQRSItems().isEmpty())
            return;
        QSLTab* tab = DXQSLModule::QueueTab();
        if (!tab || !tab->GenerateOQRSCmd.exists(0))
            return;
        // The items named are those of all checked boxes, while the wording after them follows the
        // box just clicked. With QSL and LoTW checked, a click on LoTW gives "set 'QSL Sent' and
        // 'LoTW QSL Sent' to 'R'; ".
        tab->GenerateOQRSCmd[0].setToolTipText(QStringLiteral("download new OQRS requests and set ") +
                                               EnabledOQRSSentItems() +
                                               (option == 2 ? QStringLiteral(" to 'R'; ")
                                                            : QStringLiteral(" to 'R' as specified; ")) +
                                               kOQRSTail);
    } catch (const std::exception& e) {
        Common::ReportError(e, QLatin1String(traces[option]));
    }
}

namespace {

// The texts by the options checked, indexed QSL Sent 4 + eQSL 2 + LoTW 1; the
// texts are the ones the operator has always seen, commas and all.
struct OQRSTexts {
    // With the date items, for the Clear button's tool tip; also tested for emptiness to learn
    // whether an option is checked.
    const char* items;
    // Without the dates, for the tool tip of the inbound OQRS button.
    const char* sentItems;
};
// The position of an entry is its meaning, so the order must not change. QSL and LoTW checked give
// 4 + 1 = 5, the sixth entry. Entry 0 must stay empty, as callers take an empty text to mean that
// no option is checked.
constexpr OQRSTexts kOQRSTexts[8] = {
    {"", ""},
    {"'LoTW QSL Sent' and 'LoTW QSL Sent Date'", "'LoTW QSL Sent'"},
    {"'eQSL Sent' and 'eQSL Sent Date'", "'eQSL Sent'"},
    {"'eQSL Sent', 'eQSL Sent Date', 'LoTW QSL Sent' and 'LoTW QSL Sent Date'", "'eQSL Sent' and 'LoTW QSL Sent'"},
    {"'QSL Sent' and 'QSL Sent Date'", "'QSL Sent'"},
    {"'QSL Sent', 'QSL Sent Date', 'LoTW QSL Sent', and 'LoTW QSL Sent Date'", "'QSL Sent' and 'LoTW QSL Sent'"},
    {"'QSL Sent', 'QSL Sent Date', 'eQSL Sent', and 'eQSL Sent Date'", "'QSL Sent', and 'eQSL Sent'"},
    {"'QSL Sent', 'QSL Sent Date', 'eQSL Sent', 'eQSL Sent Date', 'LoTW QSL Sent', and 'LoTW QSL Sent Date'",
     "'QSL Sent', 'eQSL Sent', and 'LoTW QSL Sent'"},
};

// Each box adds its own power of two, so every combination has its own number from 0 to 7 and the
// result can't leave the table. A box counts only when its value is exactly 1.
int checkedOQRSOptions(QSLClubLogPage& w) {
    return (w.OQRSSetQSLSentCheck.value() == 1 ? 4 : 0) + (w.OQRSSeteQSLQSLSentCheck.value() == 1 ? 2 : 0) +
           (w.OQRSSetLoTWQSLSentCheck.value() == 1 ? 1 : 0);
}

} // namespace

// A failure is reported and gives an empty text, which callers read as no option checked: the
// Clear button is then disabled.
QString QSLClubLogPage::EnabledOQRSItems() {
    try {
        const int index = checkedOQRSOptions(*this);
        return QString::fromLatin1(kOQRSTexts[index].items);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.EnabledOQRSItems"));
        return QString();
    }
}

// Called by OQRSCheck_Click after EnabledOQRSItems has shown that at least one option is checked.
QString QSLClubLogPage::EnabledOQRSSentItems() {
    try {
        const int index = checkedOQRSOptions(*this);
        return QString::fromLatin1(kOQRSTexts[index].sentItems);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.EnabledOQRSSentItems"));
        return QString();
    }
}

// With Club Log the QSL tab's destination, the upload panel, the process
// frame's caption and the upload button's tool tip name the callsign; also
// while a log's values are being loaded.
void QSLClubLogPage::ShowClubLogCallsign() {
    try {
        // With another destination the QSL tab's texts aren't about Club Log, so they are left
        // alone.
        if (DXQSLModule::GetCurrentQSLMode() != QSLTabLink::kQSLModeClubLog)
            return;
        QSLTab* tab = DXQSLModule::QueueTab();
        if (!tab)
            return;
        // Taken from the box, not from the stored option, because store() may have written nothing
        // while a log's values are being loaded.
        const QString call = ClubLogCallsign.text();
        qslTabNotices().setUploadLocation(call);
        if (tab->ProcessFrame.exists(0))
            tab->ProcessFrame[0].setCaption(Online::OperationsCaption(QStringLiteral("Club Log"), call));
        tab->SetClubLogUploadTooltip();
    } catch (const std::exception& e) {
        // Failures are reported under the name of the callsign's change handler, which calls this
        // method.
        Common::ReportError(e, QStringLiteral("QSLSetup.ClubLogCallsign_Change"));
    }
}

// Places the existing controls on their page; the order of the calls is the order of the rows.
void QSLClubLogPage::layoutClubLogPage(QWidget* page) {
    using platform::forms::Columns;
    using platform::forms::Rows;
    Columns clubLog(page, 1);
    clubLog.add(0, ClubLogFrame);
    // The inbound OQRS frame takes one row here as a whole and gets its own rows below. The Alt
    // box has a place beside Slow net although it is hidden.
    Rows(ClubLogFrame)
        .field(ClubLogCallsignLabel, {&ClubLogCallsign})
        .field(ClubLogEmailAddressLabel, {&ClubLogEmailAddress})
        .field(ClubLogPasswordLabel, {&ClubLogPassword, &DisplayClubLogPassword})
        .line({&ClubLogAutoUploadCheck, &ClubLogIncludeSecondsCheck})
        .line({&ClubLogSlow, &ClubAltFileUploadCheck})
        .line(InboundOQRSFrame.widget())
        .line({&ClubLogStoredNote});
    Rows(InboundOQRSFrame)
        .line({&OQRSSetQSLSentCheck})
        .line({&OQRSSeteQSLQSLSentCheck})
        .line({&OQRSSetLoTWQSLSentCheck})
        .line({&OQRSClearRequestsCmd});
    clubLog.stretch();
}
