#include "qsl/FieldEditor.h"

#include "common/ErrorLog.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/ui/Dialogs.h"

FieldEditor::FieldEditor() : Form(QStringLiteral("FieldEditor")) {
    setCaption(QStringLiteral("Field Editor"));
    ItemCaption.move(120, 120, 4560, 255);
    Editor.move(120, 420, 6000, 3000);
    OKCmd.move(3840, 3540, 1080, 375);
    CancelCmd.move(5040, 3540, 1080, 375);
    CancelCmd.setCancel(true);
    const QSizeF extent = platform::forms::controlsExtent(client());
    setClientSize(extent.width(), extent.height());
    OKCmd.onClick = [this] { OKCmd_Click(); };
    Editor.setToolTipText(QStringLiteral("Field contents"));
    CancelCmd.setToolTipText(QStringLiteral("Click to abandon changes and close this window"));
    // Typing stops at the item's size; a pasted text is cut when it is written back.
    Editor.onKeyPress = [this](int& keyAscii) {
        if (keyAscii != 8 && MaxLength > 0 && Editor.text().size() >= MaxLength)
            keyAscii = 0;
    };
    Editor.onChange = [this] { UpdateCaption(); };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

void FieldEditor::EditField(const QString& caption, platform::forms::TextBox& source, int maxLength,
                            std::function<bool()> sameRecord) {
    try {
        if (Source && Source != &source)
            Release();
        Source = &source;
        SameRecord = std::move(sameRecord);
        MaxLength = maxLength > 0 ? maxLength : 0;
        ItemCaption.setCaption(caption);
        ItemName = caption;
        OKCmd.setToolTipText(QStringLiteral("Click to save changes in the ") + caption + QStringLiteral(" field"));
        Editor.setMaxLength(MaxLength);
        Editor.setText(source.text());
        UpdateCaption();
        source.setEnabled(false);
        show();
        setWindowState(0);
        Editor.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.EditField"));
    }
}

void FieldEditor::UpdateCaption() {
    try {
        setCaption(QStringLiteral("Varnoke ") + ItemName + QStringLiteral(" editor (") +
                   QString::number(Editor.text().size()) + QStringLiteral(" / ") + QString::number(MaxLength) + u')');
    } catch (const std::exception&) {
    }
}

void FieldEditor::Release() {
    if (Source)
        Source->setEnabled(true);
    Source = nullptr;
    SameRecord = nullptr;
}

void FieldEditor::OKCmd_Click() {
    try {
        if (Source) {
            if (SameRecord && !SameRecord()) {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("The item being edited belongs to a QSO that is no longer the current QSO; "
                                   "return to that QSO and click OK, or click Cancel"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                return;
            }
            QString text = Editor.text();
            if (MaxLength > 0 && text.size() > MaxLength)
                text.truncate(MaxLength);
            platform::forms::TextBox* source = Source;
            Release();
            source->setText(text);
        }
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.OKCmd_Click"));
    }
}

void FieldEditor::CancelCmd_Click() {
    try {
        Release();
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FieldEditor.CancelCmd_Click"));
    }
}

// The operator's close discards the edit and hides the window; the window
// is unloaded only when the program ends.
void FieldEditor::Form_QueryUnload(int& cancel, int unloadMode) {
    Release();
    if (unloadMode == 0) {
        cancel = 1;
        hide();
    }
}

FieldEditor& fieldEditor() { return platform::forms::defaultInstance<FieldEditor>(); }
