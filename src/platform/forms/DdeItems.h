#pragma once

#include <QString>

namespace platform::dde {
class Topic;
}

namespace platform::forms {

class TextBox;

// Serves the text box as an item of the DDE topic: requests read its text,
// and every change of the text is pushed to the item's links.
void serveTextBox(dde::Topic& topic, const QString& item, TextBox& box);

} // namespace platform::forms
