// The QSL tab's address commands: "Create Address File", "Address
// Envelopes" on the medium of "Address via", and the frame "Self-addressed"
// with its counts, its medium and its Print button.
#include "qsl/QSLTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/queue/QSLQueue.h"

#include <optional>

namespace {

// Writes a value to the QSL section of the settings. qslSetting reads the same section, so a key
// has to be spelled the same way in both calls or the stored value is not found again and the
// fallback is used.
void saveQSL(const char* key, const QString& value) {
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QString::fromLatin1(key), value);
}

QString qslSetting(const char* key, const char* fallback) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QString::fromLatin1(key),
                                    QString::fromLatin1(fallback));
}

// The first option of the group that is set, -1 when none is.
template <class Array>
int selectedOption(const Array& options) {
    // The bound of four fits both option groups, whose indexes run from 0 to 3 in the order
    // envelopes, 3-column, 2-column and single labels. exists() is asked first, so a gap in the
    // group is passed over instead of being indexed.
    for (int index = 0; index < 4; ++index)
        if (options.exists(index) && options[index].value())
            return index;
    return -1;
}

// The invalid current QSO sends the operator to it; false then.
bool currentQSOValid() {
    if (Link<CurrentQSOLink>::current().ValidFields(false))
        return true;
    // The switch to the tab comes before the message, because msgBox holds the code here until the
    // operator has answered.
    shellNotices().showTab(0);
    platform::Dialogs::current().msgBox(
        QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                       "operation can be initiated"),
        platform::vbOKOnly, QStringLiteral("Varnoke"));
    return false;
}

// The destinations that show the address commands; destinations 3 to 6, for example, give false
// and the buttons are hidden.
bool printedDestination(int destination) {
    return destination == 0 || destination == 1 || destination == 2 || destination == 7 || destination == 8;
}
// A part of the printed destinations: 1 and 2 keep the missing-labels box in view even when the
// address medium is envelopes or single labels.
bool labelSheetDestination(int destination) { return destination == 1 || destination == 2; }

} // namespace

// Places the address controls, joins them to their handlers and builds the self-addressed frame.
// The position of a caption or tip in its list is the medium's number, which the click handlers,
// the settings and the print procedures use too, so the lists must keep one order.
void QSLTab::makeAddressControls() {
    DisplayAddressCmd.move(120, 300, 2400, 375);
    AddressCmd.move(2640, 300, 2400, 375);
    MissingLabels.move(5160, 330, 480, 285);
    MissingLabelsCaption.move(5700, 360, 960, 255);
    // A starting value that parses as a number: PrintAddressLabels hands this text to the label
    // run, which puts it in its question and then reads the used labels from it.
    MissingLabels.setText(QStringLiteral("0"));
    MissingLabels.setToolTipText(QStringLiteral("Specify the number of labels missing from the first page"));
    DisplayAddressCmd.setToolTipText(QStringLiteral(
        "click to create and display a report showing the destination address for each QSL card or QSL label"));
    AddressCmd.setToolTipText(QStringLiteral("print addresses on envelopes"));
    AddressCmd.onClick = [this] { AddressCmd_Click(); };
    DisplayAddressCmd.onClick = [this] { DisplayAddressCmd_Click(); };

    AddressFrame.move(8040, 360, 2940, 1440);
    const char* const addressTips[] = {"Addresses are printed on envelopes",
                                       "Addresses are printed onto sheets with 3 columns of labels",
                                       "Addresses are printed onto sheets with 2 columns of labels",
                                       "Addresses are printed onto individual labels"};
    // The buttons are given the frame as parent before they are moved, so that their places count
    // from the frame's corner. They stand 280 apart: index 3 is at 240 + 3 * 280 = 1080 and ends
    // at 1335, inside the frame's height of 1440.
    for (int index = 0; index < 4; ++index) {
        AddressMode[index].widget()->setParent(AddressFrame.widget());
        AddressMode[index].move(120, 240 + index * 280, 2715, 255);
        AddressMode[index].setToolTipText(QString::fromLatin1(addressTips[index]));
    }
    AddressMode.bind(&OptionButton::onClick, [this](int index) { AddressMode_Click(index); });

    // The frame has to be added before ProcessFrame[1] is asked for its widget, which is the
    // parent of the controls that follow.
    ProcessFrame.add(1, QSLPage, QStringLiteral("Self-addressed")).move(8040, 1920, 2940, 1920);
    QWidget* const self = ProcessFrame[1].widget();
    const char* const media[] = {"Envelopes", "3-column labels", "2-column labels", "Single labels"};
    const char* const mediaTips[] = {"print self-addressed envelopes", "print self-addressed 3-column labels",
                                     "print self-addressed 2-column labels", "print self-addressed single labels"};
    for (int index = 0; index < 4; ++index) {
        SelfAddressedMediaCheck.add(index, self, QString::fromLatin1(media[index]))
            .move(120, 240 + index * 280, 1680, 255);
        SelfAddressedMediaCheck[index].setToolTipText(QString::fromLatin1(mediaTips[index]));
    }
    SelfAddressedMediaCheck.bind(&OptionButton::onClick, [this](int index) { SelfAddressedMediaCheck_Click(index); });
    // Box 0 holds how many pieces to print, box 1 how many labels are already gone from the first
    // sheet. The handlers below tell the two apart by this index.
    SelfAddressedBatch.add(0, self).move(1920, 270, 600, 285);
    SelfAddressedBatch.add(1, self).move(1920, 870, 600, 285);
    SelfAddressedBatch[0].setToolTipText(QStringLiteral("the number of self-addressed envelopes to print"));
    SelfAddressedBatch[1].setToolTipText(QStringLiteral("Specify the number of labels missing from the first page"));
    // These three controls exist already with another parent; they are moved into the frame first
    // so that the positions set next count from its corner.
    for (platform::forms::Control* c :
         std::initializer_list<platform::forms::Control*>{&SelfAddressCountLabel, &SelfAddressSkipLabel,
                                                          &PrintSelfAddressedMediaCmd})
        c->widget()->setParent(self);
    SelfAddressCountLabel.move(1920, 570, 720, 255);
    SelfAddressSkipLabel.move(1920, 1170, 720, 255);
    PrintSelfAddressedMediaCmd.move(1920, 1440, 840, 375);
    PrintSelfAddressedMediaCmd.setToolTipText(QStringLiteral("click to print a batch of self-addressed envelopes"));
    // The skip box and its label have a use with the 2-column and 3-column sheets alone, so they
    // start hidden and SelfAddressedMediaCheck_Click shows them for those media.
    SelfAddressedBatch[1].setVisible(false);
    SelfAddressSkipLabel.setVisible(false);
    for (int index = 0; index < 2; ++index) {
        SelfAddressedBatch[index].onChange = [this, index] { SelfAddressedBatch_Change(index); };
        SelfAddressedBatch[index].onKeyPress = [this, index](int& keyAscii) {
            SelfAddressedBatch_KeyPress(index, keyAscii);
        };
    }
    PrintSelfAddressedMediaCmd.onClick = [this] { PrintSelfAddressedMediaCmd_Click(); };
}

// The address commands stand in the frame "Process QSLs and Addresses",
// where the online destinations show their own commands instead.
void QSLTab::placeAddressCommands() {
    ShowAddressCommands(Link<QSLTabLink>::current().QSLModeIndex());
}

// Shows the address commands for a printed destination and works out whether the missing-labels
// box belongs with them. It reads the medium from the option buttons, so it can run after a change
// of destination without a click on a medium.
void QSLTab::ShowAddressCommands(int destination) {
    const bool printed = printedDestination(destination);
    DisplayAddressCmd.setVisible(printed);
    AddressCmd.setVisible(printed);
    const int medium = selectedOption(AddressMode);
    // The box needs a printed destination and either a sheet medium or a label-sheet destination.
    // Destination 0 shows it with medium 1 but not with medium 3; destination 2 shows it even with
    // medium 0. AddressMode_Click reaches the same answer by its own expression, so a change here
    // belongs there too.
    const bool missing = printed && (medium == 1 || medium == 2 ? true : labelSheetDestination(destination));
    MissingLabels.setVisible(missing);
    MissingLabelsCaption.setVisible(missing);
}

void QSLTab::AddressCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain", "AddressCmd_Click");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        // The running command is asked about first, so that no message about the current QSO comes
        // up in the middle of another command. Both checks come before the lock is taken, and
        // leaving here has nothing to give back.
        if (logSession().lock().commandInProgress() || !currentQSOValid())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        const int medium = selectedOption(AddressMode);
        // Medium 0 goes to the envelope run, 1 to 3 go to the label run as its kind, and -1, no
        // option set, prints nothing.
        if (medium == 0)
            DXQSLModule::PrintAddressEnvelopes();
        else if (medium > 0)
            DXQSLModule::PrintAddressLabels(static_cast<qint16>(medium));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Takes the same checks and lock as AddressCmd_Click but passes no medium: PrintAddressReport
// looks at the option buttons itself to choose which append-callsign option applies.
void QSLTab::DisplayAddressCmd_Click() {
    const Common::ProcedureScope scope("corvelmain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress() || !currentQSOValid())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        DXQSLModule::PrintAddressReport();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Makes the command button, the missing-labels box and the popup entry follow the chosen medium,
// then stores it. The tip and the stored value are limited to indexes 0 to 3, which also keeps the
// tip list from being read past its end.
void QSLTab::AddressMode_Click(int index) {
    try {
        const int destination = DXQSLModule::GetCurrentQSLMode();
        const bool columns = index == 1 || index == 2;
        AddressCmd.setCaption(index == 0 ? QStringLiteral("Address Envelopes") : QStringLiteral("Address Labels"));
        const char* const tips[] = {"print addresses on envelopes", "print addresses on 3-column labels",
                                    "print addresses on 2-column labels", "print addresses single labels"};
        if (index >= 0 && index <= 3)
            AddressCmd.setToolTipText(QString::fromLatin1(tips[index]));
        // With a sheet medium the box shows for each printed destination, otherwise for
        // destinations 1 and 2 alone.
        const bool missing = columns ? printedDestination(destination) : labelSheetDestination(destination);
        MissingLabels.setVisible(missing);
        MissingLabelsCaption.setVisible(missing);
        // The first argument is false for the two sheet media. The text handed over with it is
        // then the envelope one, since index 3 alone selects the single-label text.
        logDisplayNotices().setPopupPrintMedia(
            !columns, index == 3 ? QStringLiteral("Print Address on Single Label")
                                 : QStringLiteral("Print Address on Envelope"));
        // Nothing is written while the QSL settings are being put back.
        if (!DXQSLModule::GetSuppressQSLInfoSave() && index >= 0 && index <= 3)
            saveQSL("AddressMode", QString::number(index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.AddressMode_Click"));
    }
}

void QSLTab::SelfAddressedMediaCheck_Click(int index) {
    try {
        // InitializeSelfAddressedInfo reads this key back at set-up; the two spellings must stay
        // alike for the choice to return.
        saveQSL("SlefAddressedKind", QString::number(index));
        // Hidden first and shown again below for a sheet medium, so that going from labels in
        // columns to envelopes takes the box away without a case of its own.
        SelfAddressedBatch[1].setVisible(false);
        SelfAddressSkipLabel.setVisible(false);
        UpdateSelfAddressPrintToolTip(static_cast<qint16>(index));
        const char* const tips[] = {"the number of self-addressed envelopes to print",
                                    "the number of self-addressed 3-column labels to print",
                                    "the number of self-addressed 2-column labels to print",
                                    "the number of self-addressed single labels to print"};
        if (index < 0 || index > 3)
            return;
        SelfAddressedBatch[0].setToolTipText(QString::fromLatin1(tips[index]));
        const bool columns = index == 1 || index == 2;
        if (columns) {
            SelfAddressedBatch[1].setVisible(true);
            SelfAddressSkipLabel.setVisible(true);
        }
        logDisplayNotices().setPopupPrintSelfAddressedMedia(
            !columns, index == 3 ? QStringLiteral("Print Self-addressed Single Label")
                                 : QStringLiteral("Print Self-addressed Envelope"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SelfAddressedMediaCheck_Click"));
    }
}

// Builds the Print button's tip from the count box and the medium. With "10" in the box, medium 2
// gives "click to print 10 self-addressed 2-column labels"; an empty box or one with other
// characters than digits reads as 0.
void QSLTab::UpdateSelfAddressPrintToolTip(qint16 medium) {
    try {
        const char* const kinds[] = {" self-addressed envelopes", " self-addressed 3-column labels",
                                     " self-addressed 2-column labels", " self-addressed single labels"};
        if (medium < 0 || medium > 3)
            return;
        PrintSelfAddressedMediaCmd.setToolTipText(
            QStringLiteral("click to print ") + QString::number(DXQSLModule::CountBoxValue(SelfAddressedBatch[0].text())) +
            QString::fromLatin1(kinds[medium]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateSelfAddressPrintToolTip"));
    }
}

// Stores the text of the changed box as it stands, even when empty. The count also appears in the
// Print button's tip, so box 0 renews that tip for the selected medium; the skip count has no part
// in it.
void QSLTab::SelfAddressedBatch_Change(int index) {
    try {
        if (index == 0) {
            saveQSL("SelfAddressedBatch", SelfAddressedBatch[0].text());
            const int medium = selectedOption(SelfAddressedMediaCheck);
            if (medium >= 0)
                UpdateSelfAddressPrintToolTip(static_cast<qint16>(medium));
        } else if (index == 1) {
            saveQSL("SelfAddressedSkip", SelfAddressedBatch[1].text());
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SelfAddressedBatch_Change, Index = ") + QString::number(index));
    }
}

void QSLTab::SelfAddressedBatch_KeyPress(int index, int& keyAscii) {
    Q_UNUSED(index);
    // A key code set to 0 drops the key. Code 8 is the backspace, which lies below '0' (48) and
    // needs the exception to go on working.
    if ((keyAscii < '0' && keyAscii != 8) || keyAscii > '9')
        keyAscii = 0;
}

void QSLTab::PrintSelfAddressedMediaCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain", "PrintSelfAddressedMediaCmd_Click");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        // A running command is the one thing that stops this button here; the current QSO is not
        // asked about, unlike in the two address commands.
        if (logSession().lock().commandInProgress())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // A count of 0 tells the print procedures to read the count box themselves. They take it
        // by reference and count it down, so it must be a variable.
        qint16 count = 0;
        const int medium = selectedOption(SelfAddressedMediaCheck);
        if (medium == 0)
            DXQSLModule::PrintSelfAddressedEnvelopes(count);
        else if (medium > 0)
            DXQSLModule::PrintSelfAddressedLabels(static_cast<qint16>(medium), count);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Puts the stored counts and medium back into the frame. The counts come first because selecting
// the medium builds the Print button's tip from the count box.
void QSLTab::InitializeSelfAddressedInfo() {
    try {
        SelfAddressedBatch[1].setVisible(false);
        SelfAddressSkipLabel.setVisible(false);
        // Each count written back as it is put in its box (a missing one as
        // its default).
        SelfAddressedBatch[0].setText(qslSetting("SelfAddressedBatch", "10"));
        SelfAddressedBatch[1].setText(qslSetting("SelfAddressedSkip", "0"));
        SelfAddressedBatch_Change(0);
        SelfAddressedBatch_Change(1);
        bool ok = false;
        // A stored text that is no number, or one outside 0 to 3, falls back to envelopes, so the
        // index used below is one of the four buttons.
        int kind = qslSetting("SlefAddressedKind", "0").toInt(&ok);
        if (!ok || kind < 0 || kind > 3)
            kind = 0;
        // Selecting the option that is set already raises nothing: its
        // handling runs all the same, so that the frame follows the medium.
        if (SelfAddressedMediaCheck[kind].value())
            SelfAddressedMediaCheck_Click(kind);
        else
            SelfAddressedMediaCheck[kind].setValue(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.InitializeQSLInfo"));
    }
}
