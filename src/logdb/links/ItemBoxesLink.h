#pragma once

#include "common/Link.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

class QSORecord;

// The current QSO's item boxes in the main window, as the rest of the program
// reads and writes them: element i of each array is item i (Items.h). The
// main window installs its boxes; while none are installed the arrays are
// empty, so that reaching an item fails as reaching a missing control does.
class ItemBoxesLink {
public:
    virtual ~ItemBoxesLink() = default;
    virtual platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox();
    virtual platform::forms::ControlArray<platform::forms::ComboBox>& Fieldcombo();
    // The Edit lock: while true the current QSO cannot be changed.
    virtual bool GetEditVisible() { return false; }
};

// The current QSO as its item boxes show it, and the boxes set from a QSO
// (each box's text; items without a box are passed over).
QSORecord QSOFromItemBoxes();
void ShowQSOInItemBoxes(const QSORecord& qso);
