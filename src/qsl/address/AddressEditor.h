#pragma once

#include "platform/dao/Recordset.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The QSL address editor: loaded hidden at start-up and kept until shutdown,
// shown when the operator edits a QSL address. An opener writes the address,
// the QSL message and the sent-via choice, then points the window at the QSO
// (SetDestinationLog), then shows it. Save stays disabled until the operator
// changes the address, the manager, the QSL message or the sent-via choice.
class AddressEditor : public platform::forms::Form {
public:
    AddressEditor();

    platform::forms::Label CallsignLabel{client(), QStringLiteral("Callsign")};
    platform::forms::TextBox Callsign{client()};
    platform::forms::Label DateTimeLabel{client(), QStringLiteral("Date and Time")};
    platform::forms::TextBox DateTime{client()};
    platform::forms::Label QSLManagerLabel{client(), QStringLiteral("QSL Manager")};
    platform::forms::TextBox QSLManager{client()};
    platform::forms::Label SentViaLabel{client(), QStringLiteral("Sent Via")};
    // The empty entry, "Buro", "Direct" and "EFT".
    platform::forms::ComboBox SentViaCombo{client(), platform::forms::ComboBox::DropDownList};
    platform::forms::Label QSLMessageLabel{client(), QStringLiteral("QSL Msg")};
    // An empty entry and the configured QSL messages; other texts may be typed.
    platform::forms::ComboBox QSLMessage{client(), platform::forms::ComboBox::DropDownCombo};
    platform::forms::Label AddressLabel{client(), QStringLiteral("Address")};
    platform::forms::TextBox Address{client(), true};
    platform::forms::CommandButton SaveCmd{client(), QStringLiteral("Save")};
    platform::forms::CommandButton CancelCmd{client(), QStringLiteral("Cancel")};
    // The QSL queue's navigation buttons, shown only for a queue entry.
    platform::forms::CommandButton QSLFirstCmd{client(), QStringLiteral("|<")};
    platform::forms::CommandButton QSLPrevCmd{client(), QStringLiteral("<")};
    platform::forms::CommandButton QSLNextCmd{client(), QStringLiteral(">")};
    platform::forms::CommandButton QSLLastCmd{client(), QStringLiteral(">|")};
    // The configured callbook's lookup of the callsign (with its manager) or
    // of the manager.
    platform::forms::Frame LookupFrame{client(), QStringLiteral("Callbook lookup")};
    platform::forms::CommandButton CallsignLookupCmd{LookupFrame.widget(), QStringLiteral("Callsign")};
    platform::forms::CommandButton ManagerLookupCmd{LookupFrame.widget(), QStringLiteral("Manager")};

    // Points the window at a QSO of the log (destination 0): the navigation
    // buttons hidden, Save disabled, the callsign and manager shown, the QSO
    // start in the Date and Time box, the Sent Via choice shown. A start
    // that is no date is reported and ends the operation there.
    void SetDestinationLog(const dao::Bookmark& bookmark, const QString& callsign, const QString& manager,
                           const QString& qsoBegin);
    // Points the window at the Capture window's QSO (destination 2): the
    // navigation buttons and the Sent Via choice hidden, Save disabled, the
    // callsign and manager shown, the date-time text (as the Capture window
    // shows its start) read as a date, the box left empty when it is none.
    // Save then hands address, upper-cased manager and QSL message to the
    // write-back the opener gave.
    using CaptureWriteBack = std::function<void(const QString&, const QString&, const QString&)>;
    void SetDestinationCapture(const QString& callsign, const QString& manager, const QString& dateTime,
                               CaptureWriteBack writeBack);
    // Points the window at a QSL queue entry (destination 1): the navigation
    // buttons and the Sent Via choice shown, Save disabled, the callsign,
    // manager and QSO start shown. Save writes to the entry.
    void SetDestinationQSL(const dao::Bookmark& bookmark, const QString& callsign, const QString& manager,
                           const QString& qsoBegin);
    bool DestinationIsQSLQueue() const { return Destination == 1; }
    // -1 before the first opening, 0 a log QSO, 1 a queue entry, 2 the
    // Capture window's QSO.
    int GetDestination() const { return Destination; }
    dao::Bookmark GetDestinationBookmark() const { return DestinationBookmark; }

    // Writes the window's address, upper-cased manager, sent-via code (first
    // letter of the choice) and QSL message to its destination, then disables
    // Save. The window stays open.
    void SaveCmd_Click();
    // Empties the address and hides the window; nothing is written.
    void CancelCmd_Click();

    // The write-back to a log QSO: bookmark, address, manager, sent-via code,
    // QSL message; false when nothing was written (Save then stays enabled).
    // Set by the main window, which owns the log's current row.
    using LogWriteBack = std::function<bool(const dao::Bookmark&, const QString&, const QString&, const QString&,
                                            const QString&)>;
    void SetLogWriteBack(LogWriteBack writeBack) { logWriteBack = std::move(writeBack); }
    // The same for a queue entry (set by the QSL tab).
    void SetQueueWriteBack(LogWriteBack writeBack) { queueWriteBack = std::move(writeBack); }
    // Save's first question, whatever the destination: while the main
    // window's current QSO is locked, whether to unlock it and go on; false
    // when the operator declines (nothing is then written). Set by the main
    // window, which owns the lock.
    void SetUnlockForSave(std::function<bool()> unlock) { unlockForSave = std::move(unlock); }

    // An address as one line per part: each ";" becomes a line break (the
    // blanks after it dropped), and a run of line breaks becomes one.
    static QString ProcessAddress(const QString& text);
    static QString ReplaceSemicolons(const QString& text);
    static QString RemoveDoubleBreaks(const QString& text);

    // The callbook's entry of the text's base callsign: its address into an
    // empty Address box, or in place of another after a question; with
    // updateManager its QSL manager likewise.
    void CallbookLookup(const QString& text, bool updateManager);
    // The queue's navigation (destination 1): after asking whether to save,
    // the window opened on the first, previous, next or last entry.
    void QSLFirstCmd_Click();
    void QSLPrevCmd_Click();
    void QSLNextCmd_Click();
    void QSLLastCmd_Click();
    // The keys of the entry boxes (Alt+C, M, P, L, S, the Alt arrows, Escape);
    // true when the key was handled.
    bool Navigate(int keyCode, int shift);

    // Run by Enter in the Callsign box: the Capture window's callsign lookup,
    // as Enter in its own callsign box runs it (set by the main window).
    void SetCaptureLookup(std::function<void()> lookup) { captureLookup = std::move(lookup); }
    // The log panel font, for the six entry controls.
    void SetEntryFont(const QString& name, double size, bool bold, bool italic);
    void QSLMessage_Click();
    // The size settled at load; a resize in the normal state goes back to it.
    double GetFixedWidth() const { return FixedWidth; }
    double GetFixedHeight() const { return FixedHeight; }

private:
    void Form_Load();
    void Form_Resize();
    double FixedWidth = 0;
    double FixedHeight = 0;
    bool Resizing = false;
    std::function<void()> captureLookup;
    void Form_Unload(int& cancel);
    void Edited();
    void navigateQueue(int step);
    void RestoreFocus();
    // Text dropped on the Address box (effect 1 when it was taken).
    void Address_OLEDragDrop(const QString* text, int& effect);
    int FocusTarget = 0;

    int Destination = -1;
    dao::Bookmark DestinationBookmark;
    // While an opening fills the window its writes are no edits.
    bool Filling = false;
    LogWriteBack logWriteBack;
    LogWriteBack queueWriteBack;
    std::function<bool()> unlockForSave;
    CaptureWriteBack captureWriteBack;
};

// The window's one instance.
AddressEditor& addressEditor();
