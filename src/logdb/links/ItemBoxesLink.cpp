/*
 * Supplies the empty text-box and selector arrays used until a main window installs its own, and
 * copies a whole QSO between a QSORecord and the installed boxes by item index.
 */
#include "logdb/links/ItemBoxesLink.h"

#include "logdb/qso/QSORecord.h"

namespace {

struct NoBoxes {
    platform::forms::ControlArray<platform::forms::TextBox> boxes;
    platform::forms::ControlArray<platform::forms::ComboBox> selectors;
};

// The function-local static is built on first use and shared, so the references returned stay
// valid after the call.
NoBoxes& noBoxes() {
    static NoBoxes none;
    return none;
}

} // namespace

platform::forms::ControlArray<platform::forms::TextBox>& ItemBoxesLink::Fieldbox() { return noBoxes().boxes; }
platform::forms::ControlArray<platform::forms::ComboBox>& ItemBoxesLink::Fieldcombo() { return noBoxes().selectors; }

QSORecord QSOFromItemBoxes() {
    QSORecord qso;
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    for (int item = 0; item < Item::Count; ++item)
        if (boxes.exists(item))
            qso[item] = boxes[item].text();
    return qso;
}

void ShowQSOInItemBoxes(const QSORecord& qso) {
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    for (int item = 0; item < Item::Count; ++item)
        if (boxes.exists(item))
            boxes[item].setText(qso[item]);
}
