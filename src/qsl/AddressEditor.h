#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The QSL address editor: loaded hidden at start-up and kept until shutdown,
// shown when the operator edits a QSL address.
class AddressEditor : public platform::forms::Form {
public:
    AddressEditor();

    platform::forms::TextBox Address{client(), true};

    // An address as one line per part: semicolons become line breaks and
    // doubled line breaks are removed.
    static QString ProcessAddress(const QString& text);

private:
    void Form_Load();
    void Form_Unload(int& cancel);
};

// The window's one instance.
AddressEditor& addressEditor();
