#pragma once

#include "logdb/links/ItemBoxesLink.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/TextBox.h"

#include <QWidget>

// The main window's item boxes for tests without a main window: one box per
// item, installed in its place with ScopedLink<ItemBoxesLink>.
class TestItemBoxes final : public ItemBoxesLink {
public:
    TestItemBoxes() {
        for (int item = 0; item < Item::Count; ++item)
            boxes.add(item, &host);
    }
    platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override { return boxes; }

private:
    QWidget host;
    platform::forms::ControlArray<platform::forms::TextBox> boxes;
};
