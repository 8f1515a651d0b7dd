/*
 * Edits the address, QSL manager, message and sending route of one contact and gives them back
 * through a callback. A caller first picks the target with one of the three SetDestination...
 * methods, which set Destination and fill the fields while Filling is on. A later edit by the user
 * reaches Edited(), which enables Save. SaveCmd_Click() then calls the write-back that belongs to
 * Destination: 0 for logWriteBack, 1 for queueWriteBack, 2 for captureWriteBack. The form is
 * reused between targets, so each SetDestination... method also sets which controls are visible.
 */
#include "qsl/AddressEditor.h"

#include "common/LocaleText.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"

AddressEditor::AddressEditor() : Form(QStringLiteral("AddressEditor")) {
    setCaption(QStringLiteral("QSL Editor"));
    // Arguments are left, top, width and height. The second column starts at 1740, which is 120 +
    // 1500 and a gap of 120, and the message field ends at 3840 together with the date field.
    CallsignLabel.move(120, 150, 735, 255);
    Callsign.move(120, 420, 1500, 315);
    DateTimeLabel.move(1740, 150, 1095, 255);
    DateTime.move(1740, 420, 2100, 315);
    QSLManagerLabel.move(120, 840, 1815, 255);
    QSLManager.move(120, 1110, 1500, 315);
    SentViaLabel.move(1740, 840, 735, 255);
    SentViaCombo.move(1740, 1110, 1200, 315);
    QSLMessageLabel.move(120, 1530, 1335, 255);
    QSLMessage.move(120, 1800, 3720, 315);
    AddressLabel.move(120, 2220, 735, 255);
    Address.move(120, 2490, 4560, 2400);
    SaveCmd.move(120, 5040, 1000, 375);
    CancelCmd.move(1240, 5040, 1000, 375);
    QSLFirstCmd.move(2520, 5040, 480, 375);
    QSLPrevCmd.move(3060, 5040, 480, 375);
    QSLNextCmd.move(3600, 5040, 480, 375);
    QSLLastCmd.move(4140, 5040, 480, 375);
    // Spread for the window's font and as large as its controls need.
    platform::forms::fitDesignToFont(client());
    // Measured after the controls were spread; taken earlier, it would give the size for the
    // unadjusted layout.
    const QSizeF extent = platform::forms::controlsExtent(client());
    setClientSize(extent.width(), extent.height());
    // Saving passes on only the first letter of the chosen entry, so a new entry needs an initial
    // of its own.
    for (const char* via : {"", "Buro", "Direct", "EFT"})
        SentViaCombo.addItem(QString::fromLatin1(via));
    QSLMessage.addItem(QString());
    // Only SetDestinationQSL shows these four buttons.
    for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
        nav->setVisible(false);
    SaveCmd.setEnabled(false);
    CancelCmd.setCancel(true);
    // Handlers are attached after the lists are filled, so adding the items above cannot count as
    // an edit.
    Address.onChange = [this] { Edited(); };
    QSLManager.onChange = [this] { Edited(); };
    QSLMessage.onChange = [this] { Edited(); };
    QSLMessage.onClick = [this] { Edited(); };
    SentViaCombo.onClick = [this] { Edited(); };
    SaveCmd.onClick = [this] { SaveCmd_Click(); };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void AddressEditor::Form_Load() { Common::RestoreWindowPosition(*this); }

void AddressEditor::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    Common::SaveWindowPosition(*this);
}

void AddressEditor::Edited() {
    // Filling is on while code, not the user, changes the fields; without this test, loading a
    // record would enable Save at once.
    if (!Filling)
        SaveCmd.setEnabled(true);
}

void AddressEditor::SetDestinationLog(const dao::Bookmark& bookmark, const QString& callsign,
                                      const QString& manager, const QString& qsoBegin) {
    Filling = true;
    try {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setVisible(false);
        Destination = 0;
        DestinationBookmark = bookmark;
        SaveCmd.setEnabled(false);
        Callsign.setText(callsign);
        QSLManager.setText(manager);
        double begin = 0;
        // A begin time that cannot be read is an error for this destination, while the other two
        // show an empty date instead.
        if (!platform::ole::parse(qsoBegin.trimmed(), begin))
            throw platform::Error{platform::err::TypeMismatch, QStringLiteral("Type mismatch")};
        DateTime.setText(platform::ole::isoDateTime(begin));
        SentViaLabel.setVisible(true);
        SentViaCombo.setVisible(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.SetDestinationLog"));
    }
    // Placed after the catch, so a reported failure does not leave the form ignoring the user's
    // edits.
    Filling = false;
}

void AddressEditor::SetDestinationQSL(const dao::Bookmark& bookmark, const QString& callsign,
                                      const QString& manager, const QString& qsoBegin) {
    Filling = true;
    try {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd}) {
            nav->setVisible(true);
            // Enabled as well as shown, because a save switches these buttons off while it runs.
            nav->setEnabled(true);
        }
        Destination = 1;
        DestinationBookmark = bookmark;
        SaveCmd.setEnabled(false);
        Callsign.setText(callsign);
        QSLManager.setText(manager);
        double begin = 0;
        DateTime.setText(platform::ole::parse(qsoBegin.trimmed(), begin) ? platform::ole::isoDateTime(begin)
                                                                         : QString());
        SentViaLabel.setVisible(true);
        SentViaCombo.setVisible(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.SetDestinationQSL"));
    }
    Filling = false;
}

void AddressEditor::SetDestinationCapture(const QString& callsign, const QString& manager, const QString& dateTime,
                                          CaptureWriteBack writeBack) {
    Filling = true;
    try {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setVisible(false);
        Destination = 2;
        // This callback comes with each capture, whereas the log and queue callbacks are members
        // that the SetDestination... methods leave alone.
        captureWriteBack = std::move(writeBack);
        SaveCmd.setEnabled(false);
        Callsign.setText(callsign);
        QSLManager.setText(manager);
        double when = 0;
        // simplified() also reduces runs of blanks inside the text to one, where trimmed() in the
        // other two methods strips only the ends.
        DateTime.setText(Common::LocaleTextToDate(dateTime.simplified(), when) ? platform::ole::isoDateTime(when)
                                                                               : QString());
        // captureWriteBack has no parameter for the sending route, so the choice is hidden here
        // and the other two methods must show it again.
        SentViaLabel.setVisible(false);
        SentViaCombo.setVisible(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.SetDestinationCapture"));
    }
    Filling = false;
}

void AddressEditor::SaveCmd_Click() {
    // Serves only the error report, where it tells how far the save got: "State = 3, Destination =
    // 1" means queueWriteBack threw.
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("AddressEditor.SaveCmd_Click, Callsign = ") + Callsign.text() +
                         QStringLiteral(", SentVia = ") + SentViaCombo.text() + QStringLiteral(", QSLMsg = ") +
                         QSLMessage.text());
        // The navigation buttons are off while the write-back runs. Each way out, whether refusal,
        // exception or success, has to switch them on again.
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setEnabled(false);
        state = 1;
        // "Buro" is passed on as "B", "Direct" as "D", and the blank entry as empty text.
        const QString sentVia = SentViaCombo.text().left(1);
        state = 2;
        if (Destination == 0) {
            state = 4;
            // A false result means the write was refused: the method returns early and Save stays
            // enabled, so the user can try again. The manager is passed in capitals, but the field
            // on screen keeps what was typed.
            if (logWriteBack && !logWriteBack(DestinationBookmark, Address.text(), QSLManager.text().toUpper(),
                                              sentVia, QSLMessage.text())) {
                for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
                    nav->setEnabled(true);
                return;
            }
        }
        if (Destination == 1 && queueWriteBack) {
            state = 3;
            if (!queueWriteBack(DestinationBookmark, Address.text(), QSLManager.text().toUpper(), sentVia,
                                QSLMessage.text())) {
                for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
                    nav->setEnabled(true);
                return;
            }
        }
        if (Destination == 2 && captureWriteBack) {
            state = 5;
            // Returns nothing, so unlike the other two it can stop the save only by throwing.
            captureWriteBack(Address.text(), QSLManager.text().toUpper(), QSLMessage.text());
        }
        state = 6;
        // Reached only when no write-back refused or threw; Save then stays off until the next
        // edit.
        SaveCmd.setEnabled(false);
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setEnabled(true);
    } catch (const std::exception& e) {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setEnabled(true);
        Common::ReportError(e, QStringLiteral("AddressEditor.SaveCmd_Click, State = ") + QString::number(state) +
                                   QStringLiteral(", Destination = ") + QString::number(Destination));
    }
}

void AddressEditor::CancelCmd_Click() {
    try {
        // Keeps the clearing of the address from counting as an edit and enabling Save.
        Filling = true;
        Address.setText(QString());
        Filling = false;
        hide();
    } catch (const std::exception& e) {
        Filling = false;
        Common::ReportError(e, QStringLiteral("AddressEditor.CancelCmd_Click"));
    }
}

// Puts each part between semicolons on its own line and drops blank lines in between: "A;;B;C"
// becomes A, B and C on three lines. A leading or trailing semicolon still leaves one line break.
QString AddressEditor::ProcessAddress(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char(';'), QLatin1Char('\n'));
    // One pass is not enough for longer runs: four line breaks become two, then one.
    while (out.contains(QStringLiteral("\n\n")))
        out.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return out;
}

AddressEditor& addressEditor() { return platform::forms::defaultInstance<AddressEditor>(); }
