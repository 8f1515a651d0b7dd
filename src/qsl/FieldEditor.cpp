/*
 * Runs a modeless edit of one text box's content: EditField copies the text in and disables the
 * box, Save copies it back, and Cancel or the close box releases it. Source, SameRecord and
 * RememberedText describe the current attachment, and the Save button's enabled state doubles as
 * the unsaved-changes flag. Each way out releases the source before Detach forgets it, since a
 * forgotten box could no longer be enabled again. After a Save the source is enabled but still
 * attached, and the next change in the editor disables it again.
 */
#include "qsl/FieldEditor.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"

FieldEditor::FieldEditor() : Form(QStringLiteral("FieldEditor")) {
    setCaption(QStringLiteral("Varnoke Field Editor"));
    Field.move(120, 120, 5775, 2295);
    SaveCmd.move(1320, 2640, 735, 315);
    CancelCmd.move(3960, 2640, 735, 315);
    Margin.move(5760, 2880, 255, 285);
    Margin.setVisible(false);
    CancelCmd.setCancel(true);
    setClientSize(5985, 3075);
    Field.setToolTipText(QStringLiteral("Field contents"));
    SaveCmd.setToolTipText(QStringLiteral("Click to save changes"));
    CancelCmd.setToolTipText(QStringLiteral("Click to abandon changes and close this window"));
    SaveCmd.setEnabled(false);
    // Typing stops at the item's size; a pasted text is not cut here (Save
    // cuts it to the item's size: the log refuses a longer text, error 3163,
    // so a whole one would fail the QSO's save).
    Field.onKeyPress = [this](int& keyAscii) {
        // Key 8 is Backspace, let through so that a full field can still be shortened. With a
        // limit of 10, the eleventh character is swallowed by setting the key to 0.
        if (keyAscii != 8 && MaxLength > 0 && Field.text().size() >= MaxLength)
            keyAscii = 0;
    };
    Field.onChange = [this] { Field_Change(); };
    SaveCmd.onClick = [this] { SaveCmd_Click(); };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
    onLoad = [this] {
        try {
            Common::RestoreWindowPosition(*this);
            // The hidden Margin label's right and bottom edges set the minimum size: 5760 + 255 =
            // 6015 wide and 2880 + 285 = 3165 high.
            MinWidth = Margin.left() + Margin.width();
            MinHeight = Margin.top() + Margin.height();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("FieldEditor.Form_Load"));
        }
    };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int&) {
        try {
            Common::SaveWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("FieldEditor.Form_Unload"));
        }
    };
    onResize = [this] { Form_Resize(); };
}

void FieldEditor::ReleaseSource(const QString* text) {
    if (!Source)
        return;
    // Enabling comes before the record check, so the box becomes usable again even when its text
    // must stay as it is. A null text means enable only. Failures end here so that the callers can
    // go on to detach.
    try {
        Source->setEnabled(true);
        // A box that now shows another record keeps that record's text.
        if (text && (!SameRecord || SameRecord()))
            Source->setText(*text);
    } catch (const std::exception&) {
    }
}

void FieldEditor::Detach() {
    // Both are cleared together, because SameRecord speaks only about the box in Source. The text
    // and the Save button are left to the callers.
    Source = nullptr;
    SameRecord = nullptr;
}

void FieldEditor::EditField(const QString& itemName, platform::forms::TextBox& source, int maxLength,
                            std::function<bool()> sameRecord) {
    try {
        ensureLoaded();
        Field.setText(QString());
        MaxLength = maxLength > 0 ? maxLength : 0;
        ItemName = itemName;
        // The box attached before is released while Source still points to it, and with its own
        // RememberedText; both are overwritten further down. This also undoes the disabling that
        // Field_Change may have done when the field was emptied above.
        ReleaseSource(&RememberedText);
        Detach();
        SaveCmd.setEnabled(false);
        SaveCmd.setToolTipText(QStringLiteral("Click to save changes in the ") + itemName + QStringLiteral(" field"));
        UpdateCaption();
        Source = &source;
        SameRecord = std::move(sameRecord);
        source.setEnabled(false);
        RememberedText = source.text();
        Field.setText(RememberedText);
        // Switched off again after the text is loaded, because Field_Change enables Save on a
        // change and a freshly loaded text holds nothing to save.
        SaveCmd.setEnabled(false);
        show();
        setWindowState(0);
        Field.setSelStart(static_cast<int>(Field.text().size()));
        Field.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.EditField"));
    }
}

void FieldEditor::UpdateCaption() {
    try {
        setCaption(QStringLiteral("Varnoke ") + ItemName + QStringLiteral(" editor (") +
                   QString::number(Field.text().size()) + QStringLiteral(" / ") + QString::number(MaxLength) + u')');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.UpdateCaption"));
    }
}

void FieldEditor::Field_Change() {
    // The source is locked again at each change, since SaveCmd_Click leaves it enabled while the
    // editor stays attached. Without this the operator could edit the same item in two places.
    if (Source) {
        try {
            Source->setEnabled(false);
        } catch (const std::exception&) {
        }
    }
    UpdateCaption();
    SaveCmd.setEnabled(true);
}

bool FieldEditor::OnItsRecord() {
    // An attachment without a SameRecord check counts as being on its record, so such callers
    // never see the message.
    if (!SameRecord || SameRecord())
        return true;
    platform::Dialogs::current().msgBox(
        QStringLiteral("The item being edited belongs to a QSO that is no longer the current QSO; "
                       "return to that QSO and click Save, or click Cancel"),
        platform::vbOKOnly, QStringLiteral("Varnoke"));
    return false;
}

QString FieldEditor::SavedText() const {
    QString text = Field.text();
    // With a limit of 10, a pasted text of 12 characters yields its first 10; a limit of 0 leaves
    // the text whole.
    if (MaxLength > 0 && text.size() > MaxLength)
        text.truncate(MaxLength);
    return text;
}

void FieldEditor::SaveCmd_Click() {
    try {
        if (Source) {
            // Leaving here keeps the attachment, the edited text and the enabled Save button, so
            // the operator can go back to the QSO and click Save again.
            if (!OnItsRecord())
                return;
            const QString text = SavedText();
            // A pasted text beyond the item's length is saved cut to it, and
            // the box shows what was saved.
            if (text.size() != Field.text().size()) {
                Field.setText(text);
                Field.setSelStart(static_cast<int>(text.size()));
            }
            Source->setText(text);
            // From now on Cancel returns to this text: with A loaded, B saved and C typed, Cancel
            // puts B back.
            RememberedText = text;
            Source->setEnabled(true);
        }
        // Must follow the possible Field.setText above, whose change handler would enable Save
        // again.
        SaveCmd.setEnabled(false);
        if (visible())
            Field.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.SaveCmd_Click"));
    }
}

void FieldEditor::CancelCmd_Click() {
    try {
        Field.setText(QString());
        // Uses RememberedText, so it has to run before that is cleared; Detach follows because
        // ReleaseSource needs Source and SameRecord.
        ReleaseSource(&RememberedText);
        Detach();
        RememberedText.clear();
        SaveCmd.setEnabled(false);
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.CancelCmd_Click"));
    }
}

void FieldEditor::DeactivateFieldEditor() {
    try {
        // The null text enables the source without touching what it shows, so unsaved edits are
        // dropped.
        ReleaseSource(nullptr);
        Detach();
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.DeactivateFieldEditor"));
    }
}

// The operator's close asks about unsaved changes and hides the window; the
// window is unloaded only when the program ends.
void FieldEditor::Form_QueryUnload(int& cancel, int unloadMode) {
    // Mode 0 is the close from the window's own control menu or close box. Other modes go through
    // with cancel unchanged, which lets the window unload at program end.
    if (unloadMode != 0)
        return;
    // Set before anything can fail, so that even an error below leaves the window loaded and
    // merely hidden.
    cancel = 1;
    try {
        if (SaveCmd.enabled() && Source) {
            if (platform::Dialogs::current().msgBox(QStringLiteral("save changes?"), platform::vbYesNo,
                                                    QStringLiteral("Varnoke")) == platform::vbYes) {
                // Yes on another record keeps the editor open with its text.
                if (!OnItsRecord())
                    return;
                // The text is cut to the item's size here as well, so closing with Yes stores the
                // same text that Save would have stored.
                const QString saved = SavedText();
                ReleaseSource(&saved);
            } else {
                ReleaseSource(&RememberedText);
            }
        } else {
            ReleaseSource(nullptr);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.Form_QueryUnload"));
    }
    // Reached after an error too, so the editor does not stay attached to a box while hidden. The
    // callback comes last, when GetSource() already returns null.
    Detach();
    RememberedText.clear();
    SaveCmd.setEnabled(false);
    hide();
    if (onClosedByOperator)
        onClosedByOperator();
}

// Lays the controls out for the window's size, never smaller than the
// reference box's right and bottom edges; a minimised window is left alone.
void FieldEditor::Form_Resize() {
    // Setting the height or width below can raise another resize; the flag turns that nested call
    // away, so the layout runs once, to its end.
    if (Resizing || windowState() == 1)
        return;
    Resizing = true;
    // Counts the layout steps, so that the error log can tell which one failed.
    int state = 0;
    const double mw = Margin.width();
    const double mh = Margin.height();
    try {
        MinWidth = Margin.left() + mw;
        MinHeight = Margin.top() + mh;
        state = 1;
        if (height() < MinHeight)
            setHeight(MinHeight);
        state = 2;
        Field.setTop(mh / 2);
        state = 3;
        // At the minimum height of 3165, with a margin of 285 and buttons 315 high, the field gets
        // 3165 - 315 - 855 = 1995. It starts at 142.5, so the buttons sit at 2280 and end at 2595,
        // which leaves two margins below them for the window's frame and caption.
        Field.setHeight(height() - SaveCmd.height() - 3 * mh);
        state = 4;
        SaveCmd.setTop(Field.top() + Field.height() + mh / 2);
        CancelCmd.setTop(SaveCmd.top());
        state = 5;
        const bool narrow = width() < MinWidth;
        state = 6;
        if (narrow)
            setWidth(MinWidth);
        state = 7;
        Field.setLeft(mw / 2);
        state = 8;
        // Half a margin lies to the left and one to the right: at width 6015 and margin 255 the
        // field runs from 127.5 to 5760.
        Field.setWidth(width() - 1.5 * mw);
        state = 9;
        SaveCmd.setLeft(Field.left() + SaveCmd.width());
        state = 10;
        CancelCmd.setLeft(Field.left() + Field.width() - 2 * SaveCmd.left());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.Form_Resize, State = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("FieldEditor.Height = ") + QString::number(height()));
        Common::WriteErrorLog(QStringLiteral("MinHeight          = ") + QString::number(MinHeight));
        Common::WriteErrorLog(QStringLiteral("Margin.Height      = ") + QString::number(mh));
        Common::WriteErrorLog(QStringLiteral("FieldEditor.width  = ") + QString::number(width()));
        Common::WriteErrorLog(QStringLiteral("MinWidth           = ") + QString::number(MinWidth));
        Common::WriteErrorLog(QStringLiteral("Margin.Width       = ") + QString::number(mw));
    }
    Resizing = false;
}

FieldEditor& fieldEditor() { return platform::forms::defaultInstance<FieldEditor>(); }
