/*
 * Lets the operator edit the address, manager, route and message of one QSL and writes them back
 * to where they came from. A SetDestination method first records that place in Destination (0 the
 * log, 1 the queue, 2 the capture window) and fills the header boxes with Filling set, so that
 * this does not count as an edit. Later changes pass through Edited, which enables Save;
 * SaveCmd_Click then calls the write-back callback for the destination. Keys go through Navigate,
 * which shares its methods with the buttons. FocusTarget remembers which box RestoreFocus returns
 * to.
 */
#include "qsl/address/AddressEditor.h"

#include "adif/import/ImportCallbookLink.h"
#include "common/Callsigns.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/SiblingRequests.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "platform/forms/Keys.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/QSLTags.h"
#include "platform/forms/EventLoop.h"
#include "qsl/QSLTab.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"

// The order matters: controls are placed and spread for the font before the client size is
// measured, and the lists are filled before the change handlers are attached, so that filling them
// cannot enable Save.
AddressEditor::AddressEditor() : Form(QStringLiteral("AddressEditor")) {
    setCaption(QStringLiteral("Varnoke QSL Editor"));
    CallsignLabel.move(120, 120, 735, 255);
    Callsign.move(120, 360, 1815, 285);
    DateTimeLabel.move(2160, 120, 1095, 255);
    DateTime.move(2160, 360, 1695, 285);
    QSLManagerLabel.move(4080, 120, 1815, 255);
    QSLManager.move(4080, 360, 1815, 285);
    SentViaLabel.move(120, 840, 735, 255);
    SentViaCombo.move(120, 1080, 1815, 315);
    QSLMessageLabel.move(2160, 840, 1335, 255);
    QSLMessage.move(2160, 1080, 3735, 315);
    AddressLabel.move(120, 1560, 735, 255);
    Address.move(120, 1800, 5775, 2295);
    LookupFrame.move(120, 4320, 2535, 855);
    CallsignLookupCmd.move(240, 360, 855, 315);
    ManagerLookupCmd.move(1440, 360, 855, 315);
    QSLFirstCmd.move(3720, 4200, 288, 288);
    QSLPrevCmd.move(4080, 4200, 288, 288);
    QSLNextCmd.move(4440, 4200, 288, 288);
    QSLLastCmd.move(4800, 4200, 288, 288);
    SaveCmd.move(3360, 4680, 735, 315);
    CancelCmd.move(4680, 4680, 735, 315);
    // Spread for the window's font and as large as its controls need.
    platform::forms::fitDesignToFont(client());
    const QSizeF extent = platform::forms::controlsExtent(client());
    setClientSize(extent.width(), extent.height());
    // SaveCmd_Click passes on just the first letter of the choice, so the entries must keep
    // different initials. The blank first entry stands for no route.
    for (const char* via : {"", "Buro", "Direct", "EFT"})
        SentViaCombo.addItem(QString::fromLatin1(via));
    QSLMessage.addItem(QString());
    // The queue buttons stay hidden until SetDestinationQSL shows them; the other two destinations
    // hide them again.
    for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
        nav->setVisible(false);
    SaveCmd.setEnabled(false);
    CancelCmd.setCancel(true);
    Address.onChange = [this] { Edited(); };
    QSLManager.onChange = [this] { Edited(); };
    QSLMessage.onChange = [this] { Edited(); };
    QSLMessage.onClick = [this] { QSLMessage_Click(); };
    SentViaCombo.onClick = [this] { Edited(); };
    SaveCmd.onClick = [this] { SaveCmd_Click(); };
    Callsign.setToolTipText(QStringLiteral("Callsign (cannot be modified) -- double-click to search via Wickmere"));
    DateTime.setToolTipText(QStringLiteral("QSO start date and time (cannot be modified)"));
    QSLManager.setToolTipText(QStringLiteral("QSL manager -- double-click to search via Wickmere"));
    SentViaCombo.setToolTipText(QStringLiteral("indicates whether QSL will be sent Direct or via the QSL Bureau"));
    QSLMessage.setToolTipText(QStringLiteral("QSL Message"));
    Address.setToolTipText(QStringLiteral("QSL Address"));
    QSLFirstCmd.setToolTipText(QStringLiteral("select the first entry in the QSL Queue"));
    QSLPrevCmd.setToolTipText(QStringLiteral("select the previous entry in the QSL Queue"));
    QSLNextCmd.setToolTipText(QStringLiteral("select the next entry in the QSL Queue"));
    QSLLastCmd.setToolTipText(QStringLiteral("select the last entry in the QSL Queue"));
    CallsignLookupCmd.setToolTipText(
        QStringLiteral("Click to query the currently-selected callbook for the station's address"));
    ManagerLookupCmd.setToolTipText(
        QStringLiteral("Click to query the currently-selected callbook for the manager's address"));
    SaveCmd.setToolTipText(QStringLiteral("Click to save changes to Address and or QSL via"));
    CancelCmd.setToolTipText(QStringLiteral("Click to abandon changes and close this window"));
    CallsignLookupCmd.onClick = [this] {
        CallbookLookup(Callsign.text(), true);
        RestoreFocus();
    };
    ManagerLookupCmd.onClick = [this] {
        CallbookLookup(QSLManager.text(), false);
        RestoreFocus();
    };
    QSLFirstCmd.onClick = [this] { QSLFirstCmd_Click(); };
    QSLPrevCmd.onClick = [this] { QSLPrevCmd_Click(); };
    QSLNextCmd.onClick = [this] { QSLNextCmd_Click(); };
    QSLLastCmd.onClick = [this] { QSLLastCmd_Click(); };
    // A double-click asks the QSL-route sibling for the callsign's routes.
    Callsign.onDblClick = [this] { siblingRequests().requestQSLInfo(Callsign.text()); };
    QSLManager.onDblClick = [this] { siblingRequests().requestQSLInfo(QSLManager.text()); };
    QSLManager.onKeyPress = [this](int& keyAscii) {
        FocusTarget = 1;
        // Only the ASCII letters are raised, for instance 'a' (97) to 'A' (65); other characters
        // pass unchanged. Text that gets in without a key press is covered by toUpper() in
        // SaveCmd_Click.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
    };
    Callsign.onKeyPress = [](int& keyAscii) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
    };
    QSLManager.onGotFocus = [this] { FocusTarget = 1; };
    Address.onGotFocus = [this] { FocusTarget = 0; };
    Address.onKeyPress = [this](int&) { FocusTarget = 0; };
    Address.onTextDrop = [this](const QString* text, int& effect) { Address_OLEDragDrop(text, effect); };
    for (platform::forms::Control* box : std::initializer_list<platform::forms::Control*>{
             &Callsign, &DateTime, &QSLManager, &SentViaCombo, &QSLMessage, &Address})
        box->onKeyDown = [this, box](int& keyCode, int shift) {
            // The shortcuts come first, whichever box has the focus. Setting keyCode to 0 marks
            // the key as used, so that the box does not act on it as well.
            if (Navigate(keyCode, shift)) {
                keyCode = 0;
                return;
            }
            // Enter in the manager box runs the callsign's lookup; in the
            // callsign box it runs the Capture window's lookup.
            if (box == &QSLManager && keyCode == platform::forms::keys::Return && shift == 0) {
                keyCode = 0;
                CallbookLookup(Callsign.text(), true);
                RestoreFocus();
            } else if (box == &Callsign && keyCode == platform::forms::keys::Return && shift == 0) {
                keyCode = 0;
                try {
                    // The callback is optional; without one, Enter in the callsign box is
                    // swallowed and does nothing.
                    if (captureLookup)
                        captureLookup();
                } catch (const std::exception& e) {
                    Common::ReportError(e, QStringLiteral("AddressEditor.Callsign_KeyDown"));
                }
            }
        };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onResize = [this] { Form_Resize(); };
    onQueryUnload = [this](int& cancel, int unloadMode) {
        // Mode 0, the close box, hides the window and keeps the instance. Another mode lets the
        // unload proceed, and Form_Unload then saves the placement.
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    };
}

// The size is settled here, at least as large as the address box and the
// lookup frame need, and kept for the rest of the run.
void AddressEditor::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        // With the design positions this is 3 * 120 + 5775 = 6135 wide and 2 * 285 + 4320 + 855 =
        // 5745 high; spreading for the font can change both. A smaller restored size is raised to
        // these values.
        const double minWidth = 3 * Address.left() + Address.width();
        const double minHeight = 2 * Callsign.height() + LookupFrame.top() + LookupFrame.height();
        // Zero switches Form_Resize off, so that the corrections below are not undone while the
        // final size is still being settled.
        FixedWidth = 0;
        if (width() < minWidth)
            setWidth(minWidth);
        if (height() < minHeight)
            setHeight(minHeight);
        FixedWidth = width();
        FixedHeight = height();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.Form_Load"));
    }
}

void AddressEditor::Form_Resize() {
    // Nothing is enforced before Form_Load has settled the size, during a correction already under
    // way, or in a window state other than 0.
    if (FixedWidth <= 0 || Resizing || windowState() != 0)
        return;
    // setWidth and setHeight can raise another resize; the flag stops this handler from entering
    // itself. It is cleared after the catch, so a failure does not block later corrections.
    Resizing = true;
    try {
        if (width() != FixedWidth)
            setWidth(FixedWidth);
        if (height() != FixedHeight)
            setHeight(FixedHeight);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.Form_Resize"));
    }
    Resizing = false;
}

// A pick from the list; a text that is none of the configured messages is
// emptied.
void AddressEditor::QSLMessage_Click() {
    try {
        const QString text = QSLMessage.text();
        Common::DebugLog(QStringLiteral("AddressEditor.QSLMessage_Click, QSLMessage.Text = ") + text);
        // Comes before the early return, so that picking the blank entry also counts as an edit
        // and can be saved.
        Edited();
        if (text.isEmpty())
            return;
        // Entry 0 is the blank one, so the search starts at 1 and stops at index 8 at the latest.
        // A list of 4 entries is searched up to index 3, one of 12 up to index 8.
        const int last = std::min(QSLMessage.listCount() - 1, 8);
        for (int i = 1; i <= last; ++i)
            if (QSLMessage.list(i) == text)
                return;
        QSLMessage.setText(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.QSLMessage_Click"));
    }
}

// The font is set on the six entry boxes alone; labels and buttons keep theirs, and the layout is
// not spread again.
void AddressEditor::SetEntryFont(const QString& name, double size, bool bold, bool italic) {
    for (platform::forms::Control* box : std::initializer_list<platform::forms::Control*>{
             &Callsign, &DateTime, &QSLManager, &SentViaCombo, &QSLMessage, &Address}) {
        box->setFontName(name);
        box->setFontSize(size);
        box->setFontBold(bold);
        box->setFontItalic(italic);
    }
}

void AddressEditor::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    Common::SaveWindowPosition(*this);
}

// Filling tells the program's own writes from the operator's. Code that sets a box without meaning
// an edit has to raise it first and lower it again on the error path too.
void AddressEditor::Edited() {
    if (!Filling)
        SaveCmd.setEnabled(true);
}

namespace {

// The QSO's start an opener passes; a text that is no date stops the opening.
double qsoBeginDate(const QString& qsoBegin) {
    double begin = 0;
    // Blanks around the text are dropped before parsing. The throw leaves the rest of the calling
    // SetDestination method undone, though the destination, bookmark, callsign and manager are
    // already set by then.
    if (!platform::ole::parse(qsoBegin.trimmed(), begin))
        throw platform::Error{platform::err::TypeMismatch, QStringLiteral("Type mismatch")};
    return begin;
}

} // namespace

void AddressEditor::SetDestinationLog(const dao::Bookmark& bookmark, const QString& callsign,
                                      const QString& manager, const QString& qsoBegin) {
    Filling = true;
    try {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setVisible(false);
        Destination = 0;
        // The bookmark is kept until Save and handed to logWriteBack, which needs it to find the
        // row.
        DestinationBookmark = bookmark;
        SaveCmd.setEnabled(false);
        Callsign.setText(callsign);
        QSLManager.setText(manager);
        DateTime.setText(DXQSLModule::QSLDateTimeFormat(qsoBeginDate(qsoBegin)));
        SentViaLabel.setVisible(true);
        SentViaCombo.setVisible(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.SetDestinationLog"));
    }
    // Lowered after the catch, so that a failed opening does not leave Edited ignoring the
    // operator's changes.
    Filling = false;
}

void AddressEditor::SetDestinationQSL(const dao::Bookmark& bookmark, const QString& callsign,
                                      const QString& manager, const QString& qsoBegin) {
    Filling = true;
    try {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd}) {
            nav->setVisible(true);
            // Enabled as well as shown, because a save disables these buttons while it runs.
            nav->setEnabled(true);
        }
        Destination = 1;
        DestinationBookmark = bookmark;
        SaveCmd.setEnabled(false);
        Callsign.setText(callsign);
        QSLManager.setText(manager);
        DateTime.setText(DXQSLModule::QSLDateTimeFormat(qsoBeginDate(qsoBegin)));
        SentViaLabel.setVisible(true);
        SentViaCombo.setVisible(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.SetDestinationQSL"));
    }
    Filling = false;
}

// Nothing is stored under a bookmark here; the result goes back through writeBack. The route is
// not passed to that callback, which is why its box and label are hidden.
void AddressEditor::SetDestinationCapture(const QString& callsign, const QString& manager, const QString& dateTime,
                                          CaptureWriteBack writeBack) {
    Filling = true;
    try {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setVisible(false);
        Destination = 2;
        captureWriteBack = std::move(writeBack);
        SaveCmd.setEnabled(false);
        Callsign.setText(callsign);
        QSLManager.setText(manager);
        // Emptied first, so that a text that is no date leaves the box blank instead of showing
        // the previous QSO's date. Unlike the other two destinations, this one does not treat such
        // a text as an error.
        DateTime.setText(QString());
        double when = 0;
        if (Common::LocaleTextToDate(dateTime.simplified(), when))
            DateTime.setText(DXQSLModule::QSLDateTimeFormat(when));
        SentViaLabel.setVisible(false);
        SentViaCombo.setVisible(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.SetDestinationCapture"));
    }
    Filling = false;
}

void AddressEditor::SaveCmd_Click() {
    // Tells the error report how far the save came: 1 after settling the current QSO, 2 after
    // preparing the address, 3 to 5 during a write-back, 6 once that is over.
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("AddressEditor.SaveCmd_Click, Callsign = ") + Callsign.text() +
                         QStringLiteral(", SentVia = ") + SentViaCombo.text() + QStringLiteral(", QSLMsg = ") +
                         QSLMessage.text());
        // A locked current QSO is unlocked first, or nothing is written.
        if (unlockForSave && !unlockForSave())
            return;
        // Keeps these buttons from moving the queue to another entry before this one is written.
        // The ways out below enable them again, the catch included.
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setEnabled(false);
        // The main window's current QSO is written first when it holds
        // changes not yet saved (or its pending edit cancelled), so that the
        // write-back and the current QSO never hold two versions of a row.
        CorvelModule::SettleCurrentQSO(QStringLiteral("AddressEditor.SaveCmd_Click: saving modified record"));
        state = 1;
        // "Buro" is passed on as "B", "Direct" as "D" and "EFT" as "E"; the blank choice stays
        // empty.
        const QString sentVia = SentViaCombo.text().left(1);
        // The box ends its lines with LF; the log's addresses with CR LF.
        QString address = Address.text();
        // Everything is brought to LF first. Replacing LF directly would turn an existing CR LF
        // into CR CR LF.
        address.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        address.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        state = 2;
        Common::DebugLog(QStringLiteral("AddressEditor.SaveCmd_Click, Destination = ") + QString::number(Destination));
        if (Destination == 0) {
            state = 4;
            // A write-back that returns false ends the save here with Save still enabled, so that
            // the edits stay in the boxes and can be tried again.
            if (logWriteBack && !logWriteBack(DestinationBookmark, address, QSLManager.text().toUpper(),
                                              sentVia, QSLMessage.text())) {
                for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
                    nav->setEnabled(true);
                return;
            }
        }
        // The same bookmark member now holds a queue position, so it must go to queueWriteBack and
        // not to the log's callback.
        if (Destination == 1 && queueWriteBack) {
            state = 3;
            if (!queueWriteBack(DestinationBookmark, address, QSLManager.text().toUpper(), sentVia,
                                QSLMessage.text())) {
                for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
                    nav->setEnabled(true);
                return;
            }
        }
        if (Destination == 2 && captureWriteBack) {
            state = 5;
            captureWriteBack(address, QSLManager.text().toUpper(), QSLMessage.text());
        }
        state = 6;
        SaveCmd.setEnabled(false);
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setEnabled(true);
        // Events already waiting are handled before the focus is placed, so that they cannot move
        // it away afterwards.
        platform::forms::doEvents();
        RestoreFocus();
    } catch (const std::exception& e) {
        for (auto* nav : {&QSLFirstCmd, &QSLPrevCmd, &QSLNextCmd, &QSLLastCmd})
            nav->setEnabled(true);
        Common::ReportError(e, QStringLiteral("AddressEditor.SaveCmd_Click, State = ") + QString::number(state) +
                                   QStringLiteral(", Destination = ") + QString::number(Destination));
    }
}

void AddressEditor::CancelCmd_Click() {
    try {
        // Emptying the box is not an edit; without the flag the change could enable Save. The
        // catch lowers it too.
        Filling = true;
        Address.setText(QString());
        Filling = false;
        RestoreFocus();
        hide();
    } catch (const std::exception& e) {
        Filling = false;
        Common::ReportError(e, QStringLiteral("AddressEditor.CancelCmd_Click"));
    }
}

namespace {

// Strips blanks only. QString::trimmed() would also take off CR and LF, and the line breaks must
// survive for RemoveDoubleBreaks.
QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace

// "A; B;C" becomes three lines: "A" goes out with a break, the rest is trimmed to "B;C", then "B"
// and its break follow, and "C" is added at the end. A text without a semicolon comes back exactly
// as it was, untrimmed.
QString AddressEditor::ReplaceSemicolons(const QString& text) {
    QString out;
    QString rest = text;
    qsizetype at;
    // Each ";" a line break; what follows it trimmed, as the whole rest is.
    bool any = false;
    while ((at = rest.indexOf(u';')) >= 0) {
        out += rest.left(at) + QStringLiteral("\r\n");
        rest = trimBlanks(rest.mid(at + 1));
        any = true;
    }
    return any ? out + rest : text;
}

QString AddressEditor::RemoveDoubleBreaks(const QString& text) {
    const QString doubled = QStringLiteral("\r\n\r\n");
    QString out;
    QString rest = text;
    qsizetype at;
    bool any = false;
    while ((at = rest.indexOf(doubled)) >= 0) {
        out += rest.left(at);
        // Skips one break of two characters and keeps the second, so a longer run shrinks step by
        // step: A, three breaks, B leaves A with three, then two, then one break before B. The
        // blanks trimmed here can bring two breaks together, which the next round then finds.
        rest = trimBlanks(rest.mid(at + 2));
        any = true;
    }
    return any ? out + rest : text;
}

QString AddressEditor::ProcessAddress(const QString& text) {
    try {
        // Semicolons go first, because ";;" turns into a double break that the second step has to
        // reduce.
        return RemoveDoubleBreaks(ReplaceSemicolons(text));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.ProcessAddress"));
        return QString();
    }
}

// Dropped text goes in normalised, in place of the whole address; a drop
// that leaves nothing changes nothing.
void AddressEditor::Address_OLEDragDrop(const QString* text, int& effect) {
    // Stays 0, meaning nothing was taken, for a null, emptied or failed drop; it becomes 1 once
    // the text is in the box.
    effect = 0;
    try {
        if (!text)
            return;
        const QString address = ProcessAddress(*text);
        if (address.isEmpty())
            return;
        Address.setText(address);
        effect = 1;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.Address_OLEDragDrop"));
    }
}

// Buttons and message boxes take the focus away; this puts it back in the manager box for 1 and in
// the address box otherwise. A failure is ignored, since losing the focus does no harm to the
// data.
void AddressEditor::RestoreFocus() {
    try {
        if (FocusTarget == 1)
            QSLManager.setFocus();
        else
            Address.setFocus();
    } catch (const std::exception&) {
    }
}

// Pass updateManager as false when the text is the manager's own callsign: the address found is
// then wanted, but the manager's own route must not replace the manager. An empty text or a
// disabled callbook ends the lookup without a message.
void AddressEditor::CallbookLookup(const QString& text, bool updateManager) {
    try {
        ImportCallbookLink& callbook = Link<ImportCallbookLink>::current();
        if (text.isEmpty() || !callbook.Enabled())
            return;
        const QString call = Common::BaseCallsign(text).trimmed();
        const ImportCallbookLink::Entry found = callbook.Lookup(call);
                // A reply without an error still counts as a miss when it is for another callsign.
                // The comparison uses the base callsign that was sent, not the text in the box,
                // and ignores case.
                if (found.ErrorNumber != 0 || found.Callsign.trimmed().toUpper() != call.toUpper()) {
            // These two outcomes are ordinary misses, shown only if the option asks for it; other
            // error numbers are shown regardless of the option.
            if (found.ErrorNumber == 0 || found.ErrorNumber == 1101) {
                if (Options::NotifyCallsignLookupFailureCheck())
                    platform::Dialogs::current().msgBox(call + QStringLiteral(" was not found"), platform::vbOKOnly,
                                                        QStringLiteral("Varnoke callbook search"));
            } else {
                platform::Dialogs::current().msgBox(QStringLiteral("Callbook error: ") + found.ErrorText,
                                                    platform::vbOKOnly, QStringLiteral("Varnoke"));
            }
            return;
        }
        // The multi-line box keeps its line ends as LF.
        auto same = [](QString a, QString b) {
            a.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            b.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            return a.trimmed().toUpper() == b.trimmed().toUpper();
        };
        if (!found.Address.isEmpty()) {
            // An empty box is filled without asking, an equal text is left alone, and a different
            // one is replaced only after a Yes.
            if (Address.text().isEmpty())
                Address.setText(found.Address);
            else if (!same(found.Address, Address.text()) &&
                     platform::Dialogs::current().msgBox(
                         QStringLiteral("replace current address with address from callbook?\r\n\r\n") + found.Address,
                         platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
                Address.setText(found.Address);
        }
        if (updateManager && !found.QSLVia.isEmpty()) {
            if (QSLManager.text().isEmpty())
                QSLManager.setText(found.QSLVia);
            else if (!same(found.QSLVia, QSLManager.text()) &&
                     platform::Dialogs::current().msgBox(QStringLiteral("replace current manager with manager from "
                                                                        "callbook [") +
                                                             found.QSLVia + QStringLiteral("]?"),
                                                         platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
                QSLManager.setText(found.QSLVia);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.CallbookLookup"));
    }
}

// The steps are 0 first, 1 previous, 2 next and 3 last. They also index the names in the catch, so
// a new step needs an entry there.
void AddressEditor::navigateQueue(int step) {
    try {
        // An enabled Save button is the sign of unsaved edits. The question comes before the move,
        // while the boxes and the bookmark still belong to the same entry.
        if (SaveCmd.enabled() &&
            platform::Dialogs::current().msgBox(QStringLiteral("Save modified information?"), platform::vbYesNo,
                                                QStringLiteral("Varnoke QSL Editor")) == platform::vbYes)
            SaveCmd_Click();
        dao::Recordset queue = DXQSLModule::GetQSLRecordset();
        if (!queue.isOpen())
            return;
        bool moved = false;
        if (step == 0 || step == 3) {
            // An empty queue has no first or last record to move to; moved stays false and the
            // boxes are left as they are.
            if (queue.recordCount() > 0) {
                if (step == 0)
                    queue.moveFirst();
                else
                    queue.moveLast();
                moved = true;
            }
        } else if (step == 2 && !queue.eof()) {
            // Moving on from the last entry runs past the end, and moveLast steps back so that a
            // record stays current. In a queue of three, Next on the third entry stays on the
            // third. Previous does the same at the start.
            queue.moveNext();
            if (queue.eof())
                queue.moveLast();
            moved = true;
        } else if (step == 1 && !queue.bof()) {
            queue.movePrevious();
            if (queue.bof())
                queue.moveFirst();
            moved = true;
        }
        if (moved)
            if (QSLTab* tab = DXQSLModule::QueueTab())
                tab->UpdateAddressEditor();
        RestoreFocus();
    } catch (const std::exception& e) {
        const char* const names[] = {"QSLFirstCmd_Click", "QSLPrevCmd_Click", "QSLNextCmd_Click", "QSLLastCmd_Click"};
        Common::ReportError(e, QStringLiteral("AddressEditor.") + QString::fromLatin1(names[step]));
    }
}

void AddressEditor::QSLFirstCmd_Click() { navigateQueue(0); }
void AddressEditor::QSLPrevCmd_Click() { navigateQueue(1); }
void AddressEditor::QSLNextCmd_Click() { navigateQueue(2); }
void AddressEditor::QSLLastCmd_Click() { navigateQueue(3); }

// True means that the key was used up and the caller should clear it; false leaves it to the box.
// An exception is reported and counts as not used.
bool AddressEditor::Navigate(int keyCode, int shift) {
    using namespace platform::forms::keys;
    try {
        if (keyCode == Escape && shift == 0) {
            CancelCmd_Click();
            return true;
        }
        // The modifiers must be exactly Alt, so Alt+Shift+C is not taken as a shortcut. The
        // letters are compared as key codes, not as typed characters.
        if (shift != AltMask)
            return false;
        switch (keyCode) {
        case 'C': CallbookLookup(Callsign.text(), true); return true;
        case 'M': CallbookLookup(QSLManager.text(), false); return true;
        case 'P': siblingRequests().requestQSLInfo(Callsign.text()); return true;
        case 'L': siblingRequests().requestQSLInfo(QSLManager.text()); return true;
        case 'S':
            // With nothing to save the key is passed on instead of being swallowed.
            if (!SaveCmd.enabled())
                return false;
            SaveCmd_Click();
            return true;
        case Home:
        case Left:
        case Prior:
        case Up:
        case Next:
        case Down:
        case End:
        case Right: {
            // The movement keys belong to the queue; for a log or capture entry they are left to
            // the box.
            if (Destination != 1)
                return false;
            // Home and Left give 0, Page Up and Up 1, Page Down and Down 2, and the remaining
            // pair, End and Right, 3. Left and Right therefore jump to the ends of the queue,
            // while Up and Down go one entry at a time.
            const int step = keyCode == Home || keyCode == Left ? 0 : keyCode == Prior || keyCode == Up ? 1
                                                                  : keyCode == Next || keyCode == Down ? 2
                                                                                                       : 3;
            navigateQueue(step);
            return true;
        }
        default: return false;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddressEditor.Navigate"));
        return false;
    }
}

AddressEditor& addressEditor() { return platform::forms::defaultInstance<AddressEditor>(); }
