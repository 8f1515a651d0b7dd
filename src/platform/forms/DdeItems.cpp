#include "platform/forms/DdeItems.h"

#include "platform/dde/Server.h"
#include "platform/forms/TextBox.h"

#include <QPointer>

namespace platform::forms {

void serveTextBox(dde::Topic& topic, const QString& item, TextBox& box) {
    // A box that is gone reads as empty (its window was destroyed).
    topic.bindItem(item, [served = QPointer<TextBox>(&box)] { return served ? served->text() : QString(); });
    box.onServedChange = [&topic, item] { topic.itemChanged(item); };
}

} // namespace platform::forms
