#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The Field Editor: a multi-line editor for one text item whose box is too
// small to edit it comfortably. It is attached to one source box at a time;
// the source stays disabled while the editor holds unsaved changes. Save
// writes the text back (cut to the item's size) and stays attached, Cancel
// puts the last saved text back, the close box asks about unsaved changes.
class FieldEditor : public platform::forms::Form {
public:
    FieldEditor();

    platform::forms::TextBox Field{client(), true};
    platform::forms::CommandButton SaveCmd{client(), QStringLiteral("Save")};
    platform::forms::CommandButton CancelCmd{client(), QStringLiteral("Cancel")};
    // Never shown: its right and bottom edges are the smallest window size,
    // its width and height the layout's margins.
    platform::forms::Label Margin{client()};

    // Attaches the editor to the source box and shows it; itemName names the
    // item in the caption, maxLength is the item's text size (0: no limit).
    // Another box still attached gets its remembered text back first.
    // sameRecord, when given, tells whether the box still shows the record it
    // showed at the attach: Save writes nothing into another record's box,
    // tells the operator and stays attached.
    void EditField(const QString& itemName, platform::forms::TextBox& source, int maxLength,
                   std::function<bool()> sameRecord = {});
    // Detaches without saving and hides; the source keeps the text it has.
    void DeactivateFieldEditor();
    // The box the editor is attached to; null while detached.
    platform::forms::TextBox* GetSource() const { return Source; }

    void SaveCmd_Click();
    void CancelCmd_Click();
    // "Varnoke <item> editor (<characters> / <maximum>)".
    void UpdateCaption();
    void Form_Resize();

    // Run when the operator closes the window (the Capture window clears its
    // flag that the editor works on one of its items).
    std::function<void()> onClosedByOperator;

private:
    void Field_Change();
    void Form_QueryUnload(int& cancel, int unloadMode);
    // Enables the source and, when given, puts the text into it; failures
    // are ignored.
    void ReleaseSource(const QString* text);
    void Detach();
    // False, after telling the operator, when the source now shows another record.
    bool OnItsRecord();
    // The edit box's text cut to the item's size.
    QString SavedText() const;

    platform::forms::TextBox* Source = nullptr;
    QString RememberedText;
    int MaxLength = 0;
    QString ItemName;
    double MinWidth = 0;
    double MinHeight = 0;
    bool Resizing = false;
    std::function<bool()> SameRecord;
};

// The window's one instance.
FieldEditor& fieldEditor();
