#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The Field Editor: a multi-line editor for one text item whose box is too
// small to edit it comfortably. It works on a copy of the item box's text;
// the item box stays disabled while the editor is open. OK writes the text
// back (cut to the item's size), Cancel and the close box discard it.
class FieldEditor : public platform::forms::Form {
public:
    FieldEditor();

    platform::forms::Label ItemCaption{client()};
    platform::forms::TextBox Editor{client(), true};
    platform::forms::CommandButton OKCmd{client(), QStringLiteral("OK")};
    platform::forms::CommandButton CancelCmd{client(), QStringLiteral("Cancel")};

    // Opens the editor on the source box's text, showing the item caption;
    // maxLength is the item's text size (0: no limit). An editor still open
    // on another box gives that box back unchanged first. sameRecord, when
    // given, tells whether the box still shows the record it showed at the
    // opening: OK writes nothing into another record's box, tells the
    // operator and leaves the editor open.
    void EditField(const QString& caption, platform::forms::TextBox& source, int maxLength,
                   std::function<bool()> sameRecord = {});
    // The box the editor works on; null while closed.
    platform::forms::TextBox* GetSource() const { return Source; }

    void OKCmd_Click();
    void CancelCmd_Click();
    // "Varnoke <item> editor (<characters> / <maximum>)".
    void UpdateCaption();

private:
    void Release();
    void Form_QueryUnload(int& cancel, int unloadMode);

    platform::forms::TextBox* Source = nullptr;
    int MaxLength = 0;
    QString ItemName;
    std::function<bool()> SameRecord;
};

// The window's one instance.
FieldEditor& fieldEditor();
