// The QSL configuration window's "LoTW" tab: the account boxes, the per-log
// matching options of the synchronisation, the membership update and the
// TQSL panel (the signing program, its station locations and the station
// callsign of the one chosen).
#include "config/qslsetup/lotw/QSLLoTWPage.h"

#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/options/OptionControls.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/LogDisplayNotices.h"
#include "online/tqsl/TQSL.h"
#include "platform/core/Error.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Layouts.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"
#include "tools/MembershipUpdates.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Compared with a callsign already put in capitals, so it has to stay in capitals itself or
// TQSLStationLocation_Click() would never match it.
const QString kNone = QStringLiteral("[NONE]");

// The form in which the per-log check box options are stored: the box's numeric value as decimal
// text, not a word such as "true".
QString lotwCheckValue(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

// The common first half of the four mismatch tips. It ends in a comma and a blank because
// wireLoTWPage() joins one of the endings below straight onto it.
const char* const kMismatchTipStart = "if the CQ, ITU, Iota, Grid, County, State, or Continent field of an LotW QSO "
                                      "contains a value different from the of the logged QSO, ";

// The texts the operator has always seen, typing slips and all.
constexpr const char* kMismatchTipEnds[4] = {
    "overwrite the logged data with the LotW data",
    "retain the logged data",
    "display a dialog box so the operator can choose whether or note to overwrite the log data with the LotW data",
    "retain the logged data, and describe each inconsistency in the report displayed when the operation completes"};

} // namespace

// The header declares window_ and client_ ahead of the controls, and C++ initialises members in
// declaration order. The controls' own initialisers call client(), so moving client_ below them
// would hand them an unset pointer.
QSLLoTWPage::QSLLoTWPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

void QSLLoTWPage::store(const QString& name, const QString& value) { window_.store(name, value); }

void QSLLoTWPage::buildLoTWPage() { LotWPassword.setPasswordChar(QStringLiteral("*")); }

// Connects the controls to their handlers and sets the tips. buildLotWSync() has to come first:
// the mismatch buttons are added there, and the tip loop below goes over the indexes present at
// that moment.
void QSLLoTWPage::wireLoTWPage() {
    HoldToReveal(DisplayLotWPassword, LotWPassword, QStringLiteral("click to display your LotW password"),
                 &window_.ConfigSetupTab);
    TQSLFolder.onChange = [this] { TQSLFolder_Change(); };
    TQSLFolder.onLostFocus = [this] { TQSLFolder_LostFocus(); };
    TQSLFolder.setToolTipText(QStringLiteral("full pathname of the program tqsl (version 1.1.0 or later)"));
    TQSLBrowseCmd.onClick = [this] { TQSLBrowseCmd_Click(); };
    TQSLBrowseCmd.setToolTipText(
        QStringLiteral("click to navigate to the program tqsl and thereby identify its parent folder"));
    StationLocationUpdateCmd.onClick = [this] { StationLocationUpdateCmd_Click(); };
    TQSLRunCmd.onClick = [this] { TQSLRunCmd_Click(); };
    ManualQueryCheck.onClick = [] {
        // Under LoTW the QSL tab's upload caption, and Update Log without
        // internet or Update from LoTW with it. The tab reads the option back
        // from this window, so while the window loads (and is still being
        // made) the tab follows once it is made.
        const auto showCommands = [] {
            // Nothing is done when there is no QSL tab or it is in another mode than LoTW, so a
            // click here does not disturb the commands shown for another upload target.
            QSLTab* tab = DXQSLModule::QueueTab();
            if (!tab || DXQSLModule::GetCurrentQSLMode() != QSLTabLink::kQSLModeLotW)
                return;
            tab->SetLotWUploadCaption();
            tab->ProcessPrintedCmd.setVisible(Options::ManualQueryCheck());
            tab->ShowOnlineCommands(QSLTabLink::kQSLModeLotW);
        };
        // A zero delay runs the function once control is back in the event loop, after the
        // window's construction. The function captures nothing and its context is the application,
        // so it does not depend on this page still existing when it runs.
        if (OptionTable::Loading())
            QTimer::singleShot(0, QCoreApplication::instance(), showCommands);
        else
            showCommands();
    };
    TQSLStationLocation.onClick = [this] { TQSLStationLocation_Click(); };
    StationLocationCallsign.onKeyPress = [this](int& keyAscii) { StationLocationCallsign_KeyPress(keyAscii); };
    // A number of months.
    MaxLotWUploadAge.onKeyPress = platform::forms::keys::keepDigits;

    // Held as base class pointers so that text boxes, check boxes, buttons and the selector go
    // through one loop. A further control needs only another entry.
    const std::pair<platform::forms::Control*, const char*> tips[] = {
        {&LotWOpCallsign, "limit Sync LoTW QSO, and Sync LoTW QSL operations to QSOs and QSLs bearing this station "
                          "callsign; if not specified, these operations ignore the station callsign"},
        {&ReportUnmatchedQSLs, "When checked, synchronizing QSOs will report downloaded QSOs that don't match any "
                               "logged QSO, and synchronizing QSLs will report downloaded QSLs that don't match any "
                               "logged QSO"},
        {&ExcludeOpCallsign, "When checked, consider a downloaded QSO or QSL to match a logged QSO if the callsign, "
                             "date/time, band, and mode are match; when unchecked, the station callsign must also "
                             "match"},
        {&TQSLStationLocation, "select the TQSL station location to be used in uploading QSOs to LoTW"},
        {&StationLocationUpdateCmd, "click to update the station location selector after station locations have been added, "
                         "modified, or deleted in TQSL"},
        {&StationLocationCallsign, "station callsign specified by the currently-selected station location"},
        {&TQSLRunCmd, "click to start TQSL"},
        {&LotWName, "your LoTW username"},
        {&LotWPassword, "your LoTW web account password"},
        {&MaxLotWUploadAge, "a QSO with a station that hasn't uploaded to LoTW in the specified number of months "
                            "won't be considered an active LoTW user"},
        {&AutoLotWcheck, "when checked, clicking the Capture window's Log button will automatically upload the QSO to "
                         "LoTW"},
        {&ManualQueryCheck, "when checked, the operator is prompted to upload a designated file to LoTW, and to query "
                            "LoTW and place the query results in a designated file (useful when no internet "
                            "connection is available)"},
    };
    for (const auto& [control, tip] : tips)
        control->setToolTipText(QString::fromLatin1(tip));
    // The control index picks the ending directly, so the indexes must stay within 0 to 3 and keep
    // the order of the captions in buildLotWSync(). Index 2, for example, is the dialog box choice
    // in both places.
    for (int i : LotWDetailMismatch.indexes())
        LotWDetailMismatch[i].setToolTipText(QString::fromLatin1(kMismatchTipStart) +
                                             QString::fromLatin1(kMismatchTipEnds[i]));
    LotWOpCallsign.onChange = [this] { LotWOpCallsign_Change(); };
    ReportUnmatchedQSLs.onClick = [this] { ReportUnmatchedQSLs_Click(); };
    ExcludeOpCallsign.onClick = [this] { ExcludeOpCallsign_Click(); };

    // Written as it is clicked (and again at unload), with no handler of its own.
    OptionControls::WindowControls controls(nullptr, &window_);
    // The row is found by its option key rather than by position, so the order of the table can
    // change freely. If no row carried the key, the box would simply not be wired here.
    for (const OptionTable::Row& row : QSLSetupOptionRows::Rows())
        if (row.option == Options::Key::AutoLotWcheck)
            controls.saveOnChange(row, QStringLiteral("QSLSetup.AutoLotWcheck_Click"));

    UpdateLotWMembershipCmd.onClick = [this] { UpdateLotWMembershipCmd_Click(); };
    UpdateLotWMembershipCmd.setToolTipText(
        QStringLiteral("click to set the LoTW Member item to 'Y' for each QSO in the Log Page Display whose callsign "
                       "is found in the 'known LoTW participants' database and has uploaded within the 'Maximum age' "
                       "specified above or has uploaded after the QSO"));

    KeepForUpdateButton(LotWName, QStringLiteral("LoTW username"));
    KeepForUpdateButton(LotWPassword, QStringLiteral("LoTW password"));
    LoTWUpdateCmd.setToolTipText(
        QStringLiteral("click to display a window in which you can set or modify the LoTW username and password"));
    LoTWUpdateCmd.onClick = [this] { LoTWUpdateCmd_Click(); };
}

void QSLLoTWPage::LoTWUpdateCmd_Click() {
    window_.showAccount(QStringLiteral("LoTW"), Common::ProcedureScope("QSLSetup"));
}

void QSLLoTWPage::UpdateLotWMembershipCmd_Click() {
    // toInt() gives 0 for an empty box and for text that is no number, so both take the wording
    // without an age limit. The number only chooses the wording: "12" adds "within the past 12
    // months", "0" adds nothing. The update function is passed on by address, not called here, so
    // that it can wait for the operator's answer.
    const int months = MaxLotWUploadAge.text().trimmed().toInt();
    const QString database = QStringLiteral(
        "Set LotW Member to 'Y' for all QSOs in the Log Page Display whose callsign is found in the 'known LotW "
        "participants' database");
    RunMembershipUpdate(QStringLiteral("Varnoke: Confirm LotW membership update"),
                        months != 0 ? database + QStringLiteral(" and has uploaded within the past ") +
                                          MaxLotWUploadAge.text() + QStringLiteral(" months")
                                    : database + u'?',
                        &CorvelModule::UpdateLogPageDisplayLotWMembership, Common::ProcedureScope("QSLSetup"));
}

// Each reports its failure under its own name ("QSLSetup.ExcludeOpCallsign_Click").
void QSLLoTWPage::LotWOpCallsign_Change() {
    // Runs at each change of the text, so the log's setting follows the box while the operator
    // types and needs no separate save step.
    Common::ProcedureScope("QSLSetup").guard([&] { store(QStringLiteral("LotWOpCallsign"), LotWOpCallsign.text()); });
}

void QSLLoTWPage::ReportUnmatchedQSLs_Click() {
    // The setting's name differs from the control's. Existing logs hold the value under this name,
    // so renaming it along with the control would lose what they have stored.
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("LotWUnmatchedAreErrors"), lotwCheckValue(ReportUnmatchedQSLs)); });
}

void QSLLoTWPage::ExcludeOpCallsign_Click() {
    // Here too the stored name, "LotWExcludeOpCall", is shorter than the control's and has to stay
    // as it is for values already in logs.
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("LotWExcludeOpCall"), lotwCheckValue(ExcludeOpCallsign)); });
}

// An empty pathname runs nothing; failures are the window's load's.
void QSLLoTWPage::showTQSLAtLoad() {
    // Remembers the pathname so that DetectTQSL() returns at once when the operator later leaves
    // the box unchanged. Unlike DetectTQSL(), loading asks for no announcements.
    tqslDetectedFor_ = TQSLFolder.text().trimmed();
    if (!tqslDetectedFor_.isEmpty())
        showTQSLVersion();
}

// For settings of the program rather than of the log. It does not pass through store(), so the
// window's ignoring of changes has no effect on it. A failure is caught and reported here with the
// key's name, which is why TQSLFolder_Change() can call it without a guard of its own.
void QSLLoTWPage::saveOption(const char* section, const char* key, const QString& value) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QLatin1String(section), QLatin1String(key), value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.saveOption, key = ") + QLatin1String(key));
    }
}

// "Permit uploading of QSOs already uploaded" is offered from TQSL 1.14 on.
void QSLLoTWPage::showTQSLVersion() {
    // A major version of 0 counts as no version known: it fails the test for recent below and
    // leaves the number out of the frame's caption.
    const int major = DXQSLModule::GetTQSLMajorVersion();
    const int minor = DXQSLModule::GetTQSLMinorVersion();
    // Both LoTW options that lean on TQSL's duplicate handling follow 1.14.
    const bool recent = major > 1 || (major == 1 && minor >= 14);
    // The minor number is compared as a number, not as text: 1.9 is older than 1.14 and disables
    // both boxes, while 1.14 and 2.0 enable them. Only the enabled state changes; whether a box is
    // ticked is left alone.
    LotWDuplicateEnableCheck.setEnabled(recent);
    AutoLotWcheck.setEnabled(recent);
    // The caption is set in both cases, so a version shown for an earlier pathname does not linger
    // when none is known for the present one.
    TQSLFrame.setCaption(major > 0 ? QStringLiteral("TQSL ") + DXQSLModule::GetTQSLVersionText() : QStringLiteral("TQSL "));
}

// Typing runs nothing: a pathname half typed could name any program.
// The text is stored as it stands, blanks and all.
void QSLLoTWPage::TQSLFolder_Change() { saveOption("Configuration", "TQSLFolder", TQSLFolder.text()); }

void QSLLoTWPage::TQSLFolder_LostFocus() { DetectTQSL(); }

// Called when the box loses focus and, with again set, after a file is picked. Pathnames are
// compared trimmed, so adding a blank at the end does not count as a change. Failures are reported
// under TQSLFolder_Change, not under this method's name.
void QSLLoTWPage::DetectTQSL(bool again) {
    Common::ProcedureScope("QSLSetup", "TQSLFolder_Change").guard([&] {
        const QString path = TQSLFolder.text().trimmed();
        if (path == tqslDetectedFor_ && !again)
            return;
        // Recorded before the version is read. If reading fails, leaving the box again does not
        // repeat the failure; a different pathname or a new choice with Select does try again.
        tqslDetectedFor_ = path;
        showTQSLVersion();
        DXQSLModule::DisplayTQSLAnnouncements();
    });
}

void QSLLoTWPage::TQSLBrowseCmd_Click() {
    // Kept in a named variable because it is used twice: its guard takes failures of other types,
    // and the inner catch reports through it those platform errors that are neither an illegal
    // filename nor a cancel.
    const Common::ProcedureScope scope("QSLSetup");
    scope.guard([&] {
        try {
            // The dialog opens in the folder of the default pathname,
            // whatever the box holds, and proposes the program's name.
            platform::FileRequest request;
            // Makes the dialog signal Cancel as an error, number 32755, which the catch below
            // passes over in silence. Number 52 gets a message of its own, and other numbers are
            // reported.
            request.cancelError = true;
            request.title = QStringLiteral("Select TQSL");
            request.fileMustExist = true;
            const QString proposal = QSLSetupOptionRows::DefaultTQSLPathname();
            // The default is the pathname of the program itself, so its folder is taken from it.
            // With no default there is no folder to name and the field stays empty.
            request.initDir = proposal.isEmpty() ? QString() : QFileInfo(proposal).absolutePath();
            request.fileName = QStringLiteral("tqsl");
            request.filter = QStringLiteral("TQSL|tqsl|All files|*");
            const QString chosen = platform::Dialogs::current().openFile(request);
            // An empty result leaves the box, the stored pathname and the version shown as they
            // were.
            if (chosen.isEmpty())
                return;
            // The same file chosen again has its version read again.
            if (chosen != TQSLFolder.text())
                TQSLFolder.setText(chosen);
            DetectTQSL(true);
        } catch (const platform::Error& e) {
            // The operator's Cancel is no failure.
            if (e.number() == 52)
                platform::Dialogs::current().msgBox(QStringLiteral("error: illegal filename"), platform::vbOKOnly,
                                                    QStringLiteral("Varnoke"));
            else if (e.number() != 32755)
                scope.report(e);
        }
    });
}

void QSLLoTWPage::StationLocationUpdateCmd_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] { DXQSLModule::UpdateLotWStationLocations(true); });
}

void QSLLoTWPage::TQSLRunCmd_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        // Takes the text of the box as it stands now, so a pathname just typed is checked even if
        // no version was read for it. The checks run from cheapest to most specific, and each ends
        // the command with its own message.
        const QString path = TQSLFolder.text().trimmed();
        if (path.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("you haven't specified the pathname for TQSL.exe"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        bool found = false;
        // Two outcomes are kept apart: an error means that the text cannot be used as a pathname,
        // while a plain false means that it can but no file is there.
        try {
            found = platform::sys::lookUpFile(path);
        } catch (const platform::Error&) {
            platform::Dialogs::current().msgBox(QStringLiteral("invalid pathname: ") + path, platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            return;
        }
        if (!found) {
            platform::Dialogs::current().msgBox(QStringLiteral("file does not exist: ") + path, platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            return;
        }
        // Existing is not enough: the box takes typed text and the Select dialog also offers all
        // files, so the pathname can name another program. The test comes after the lookup so that
        // a missing file gets the more exact message.
        if (!DXQSLModule::IsTQSLProgram(path)) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the pathname specified in the TQSL panel is not the location of the program TQSL"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        DXQSLModule::RunTQSL();
    });
}

void QSLLoTWPage::TQSLStationLocation_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        const QString location = TQSLStationLocation.text();
        Common::DebugLog(QStringLiteral("QSLSetup.TQSLStationLocation_Click, ListIndex = ") +
                         QString::number(TQSLStationLocation.listIndex()) + QStringLiteral(", station location = ") + location);
        // The choice is stored first, before the QSL tab and the log menu are told of it.
        store(QStringLiteral("LotWStationLocation"), location);
        // The upload location shows on the QSL tab only while it sends to LoTW.
        if (DXQSLModule::GetCurrentQSLMode() == QSLTabLink::kQSLModeLotW)
            qslTabNotices().setUploadLocation(location);
        // Outside the test above, so the log menu is refreshed whatever the QSL tab's current mode
        // is.
        logDisplayNotices().updatePopupLogMenu();
        // The empty first entry names no callsign. The selector is sorted:
        // the entry's callsign is the one TQSL gave the location of its name.
        const int entry = TQSLStationLocation.listIndex();
        // indexOf() counts from 0 and gives -1 when the name is not listed, while the lookup
        // counts from 1. A name at position 2 thus becomes 3, and an unlisted one becomes 0, the
        // same value as for no entry, which leads to an empty callsign.
        const int listed = entry > 0 ? static_cast<int>(DXQSLModule::LotWStationLocationNames().indexOf(location)) + 1 : 0;
        const QString call = listed > 0 ? DXQSLModule::GetLotWStationCallsign(listed).trimmed() : QString();
        StationLocationCallsign.setText(call);
        if (call.toUpper() == kNone) {
            // The state decides what StationLocationCallsign_KeyPress() does: 0 refuses typing
            // because the location gives the callsign, 1 waits for the operator to give one, 2
            // means that the operator has begun to. Choosing such a location again goes back to 1,
            // even after a callsign was typed.
            QSLSetupModule::SetLotWStationCallsignState(1);
            LotWStationCallsignStatusLabel.setForeColor(0x0000FF);
            LotWStationCallsignStatusLabel.setFontBold(true);
            LotWStationCallsignStatusLabel.setCaption(QStringLiteral("must be specified by user!"));
        } else {
            // Colour and weight are reset along with the caption, since the label may still carry
            // the bold warning of the location chosen before.
            QSLSetupModule::SetLotWStationCallsignState(0);
            LotWStationCallsignStatusLabel.setForeColor(0);
            LotWStationCallsignStatusLabel.setFontBold(false);
            LotWStationCallsignStatusLabel.setCaption(QStringLiteral("specified in Station Location"));
        }
        // Told in every mode, unlike the upload location above. The text is read back from the
        // box, so the tab receives what the operator sees.
        qslTabNotices().setUploadStationCallsign(StationLocationCallsign.text());
    });
}

// The station callsign is typed only where the station location names none:
// then it is the operator's, stored with the log and told to the QSL tab as
// each key takes effect.
void QSLLoTWPage::StationLocationCallsign_KeyPress(int& keyAscii) {
    // Runs before the box changes. The key is passed by reference: setting it to 0 drops it, and
    // changing it alters the character that is entered.
    Common::ProcedureScope("QSLSetup").guard([&] {
        // Tested ahead of everything else, so while the location gives the callsign even Backspace
        // is refused, and the operator is told why.
        if (QSLSetupModule::GetLotWStationCallsignState() == 0) {
            keyAscii = 0;
            platform::Dialogs::current().msgBox(
                QStringLiteral("the selected Callsign Certificate ") + TQSLStationLocation.text() +
                    QStringLiteral(" specifies Station Callsign ") + StationLocationCallsign.text() +
                    QStringLiteral("; you cannot specify a different Station Callsign"),
                platform::vbOKOnly, QStringLiteral("Varnoke LoTW Configuration"));
            return;
        }
        // Small and capital letters lie 32 apart in ASCII: 'a' is 97 and becomes 65, 'A'. This has
        // to come before the test below, which accepts capitals only.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
        const bool accepted = (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= '0' && keyAscii <= '9') ||
                              keyAscii == '/' || keyAscii == platform::forms::keys::Back;
        // Other keys, such as a blank or a hyphen, are dropped without a message. Returning here
        // also leaves the state, the label and the stored callsign untouched.
        if (!accepted) {
            keyAscii = 0;
            return;
        }
        // Only the first accepted key makes this step, from 1 to 2; later keys find the state at 2
        // and skip it. As it follows the test above, a refused key does not clear the warning.
        if (QSLSetupModule::GetLotWStationCallsignState() == 1) {
            QSLSetupModule::SetLotWStationCallsignState(2);
            LotWStationCallsignStatusLabel.setForeColor(0);
            LotWStationCallsignStatusLabel.setFontBold(false);
            LotWStationCallsignStatusLabel.setCaption(QStringLiteral("specified by user"));
        }
        // The callsign as the box reads once the key has taken effect.
        QString call = StationLocationCallsign.text();
        // The start is limited first because the limit of the length depends on it. With five
        // characters and a start of 3, at most 2 can be selected, so the edits below stay inside
        // the text.
        const int start = std::clamp(StationLocationCallsign.selStart(), 0, static_cast<int>(call.size()));
        const int length = std::clamp(StationLocationCallsign.selLength(), 0, static_cast<int>(call.size()) - start);
        // Replacing a selection of length 0 is an insertion. In "ABC/4" with the "4" selected,
        // start 4 and length 1, typing M gives "ABC/M". Backspace removes the selection if there
        // is one, otherwise the character before the cursor: at start 3 "ABC/4" becomes "AB/4". At
        // start 0 with nothing selected it changes nothing.
        if (keyAscii != platform::forms::keys::Back)
            call.replace(start, length, QChar(keyAscii));
        else if (length > 0)
            call.remove(start, length);
        else if (start > 0)
            call.remove(start - 1, 1);
        // The computed text is passed on because the box still holds the callsign from before this
        // key; reading it here would leave the tab and the log one key behind.
        qslTabNotices().setUploadStationCallsign(call);
        CorvelModule::CreateUpdateLogSetting(QStringLiteral("LotWStationCallsign"), call);
    });
}

void QSLLoTWPage::layoutLoTWPage(QWidget* page) {
    using platform::forms::Columns;
    using platform::forms::Rows;
    // A single column, number 0, holds both frames and the closing note, which appear in the order
    // in which they are added.
    Columns lotw(page, 1);
    lotw.add(0, LotWFrame);
    Rows(LotWFrame)
        .field(LotWOpCallsignLabel, {&LotWOpCallsign})
        .field(LotWNameLabel, {&LoTWUpdateCmd, &LotWName})
        .field(LotWPasswordLabel, {&LotWPassword, &DisplayLotWPassword})
        .field(MaxLotWUploadAgeLabel, {&MaxLotWUploadAge, &UpdateLotWMembershipCmd})
        .line({&ReportUnmatchedQSLs})
        .line({&ExcludeOpCallsign})
        .line({&LotWRequestAllCheck})
        .line({&ManualQueryCheck})
        .line({&AutoLotWcheck})
        .line(LotWDetailMismatchFrame.widget());
    // This frame was placed above as a line of the LoTW frame and gets its own rows here. As with
    // the tips, only buttons already added by buildLotWSync() are laid out.
    Rows mismatch(LotWDetailMismatchFrame);
    for (int i : LotWDetailMismatch.indexes())
        mismatch.line({&LotWDetailMismatch[i]});
    mismatch.line({&IgnoreLotWSubsquareMismatchCheck});
    // The TQSL panel: the program, the station location it signs with and
    // that location's station callsign.
    lotw.add(0, TQSLFrame);
    // The station location selector, the callsign box, their labels and the status label are
    // created as children of LotWFrame. Their place on the page is decided here, not by the parent
    // given in the header.
    Rows(TQSLFrame)
        .field(TQSLFolderLabel, {&TQSLFolder, &TQSLBrowseCmd, &TQSLRunCmd})
        .field(TQSLStationLocationLabel, {&TQSLStationLocation, &StationLocationUpdateCmd})
        .field(StationLocationCallsignLabel, {&StationLocationCallsign, &LotWStationCallsignStatusLabel})
        .line({&LotWDuplicateEnableCheck});
    // Placed below both frames because captions in each of them carry the "*" that it explains.
    lotw.rows(0).line({&LotWStoredNote});
    lotw.stretch();
}
