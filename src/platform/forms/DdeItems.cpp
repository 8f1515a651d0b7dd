#include "platform/forms/DdeItems.h"

#include "platform/dde/Server.h"
#include "platform/forms/TextBox.h"

namespace platform::forms {

void serveTextBox(dde::Topic& topic, const QString& item, TextBox& box) {
    topic.bindItem(item, [&box] { return box.text(); });
    box.onServedChange = [&topic, item] { topic.itemChanged(item); };
}

} // namespace platform::forms
