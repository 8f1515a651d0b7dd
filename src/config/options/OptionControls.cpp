/*
 * Ties the rows of the option tables to the live controls of the two configuration windows and
 * carries text both ways. ControlOf turns a row's option and element into a Bound with at most one
 * pointer set, through switches that the option lists expand into. The methods of WindowControls
 * look the row up again at each call and branch on the pointer that is set, so no binding is
 * cached. A table's load and sweep come in through show and shown, while handlers hung by
 * saveOnChange store a key as its control changes.
 */
#include "config/options/OptionControls.h"

#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/QSLSetupControls.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"

namespace OptionControls {

namespace {

using platform::forms::CheckBox;
using platform::forms::ComboBox;
using platform::forms::ControlArray;
using platform::forms::OptionButton;
using platform::forms::TextBox;

// The overload chosen by the member's type decides which pointer is set, so one macro line serves
// every kind of control. The initialisers are positional and follow the order of Bound's fields.
Bound bindable(CheckBox& box, int) { return {&box}; }
// An element the array lacks gives a Bound without a pointer, which is handled as a row without a
// control.
Bound bindable(ControlArray<CheckBox>& boxes, int i) { return {boxes.exists(i) ? &boxes[i] : nullptr}; }
Bound bindable(TextBox& box, int) { return {nullptr, &box}; }
Bound bindable(ControlArray<TextBox>& boxes, int i) { return {nullptr, boxes.exists(i) ? &boxes[i] : nullptr}; }
Bound bindable(ComboBox& box, int) { return {nullptr, nullptr, &box}; }
Bound bindable(ControlArray<ComboBox>& boxes, int i) { return {nullptr, nullptr, boxes.exists(i) ? &boxes[i] : nullptr}; }
Bound bindable(ControlArray<ColorBox>& boxes, int i) {
    return {nullptr, nullptr, nullptr, boxes.exists(i) ? &boxes[i] : nullptr};
}
// The whole group is bound and the element ignored, because the row's value is the index of the
// selected button.
Bound bindable(ControlArray<OptionButton>& buttons, int) { return {nullptr, nullptr, nullptr, nullptr, &buttons}; }

Bound setupControl(CorvelSetup& w, Options::Key key, int index) {
#define VARNOKE_ROW_CONTROL(kind, name) \
    case Options::Key::name:            \
        return bindable(w.name, index);
    switch (key) {
        VARNOKE_SETUP_OPTIONS(VARNOKE_ROW_CONTROL)
    default: return {};
    }
}

Bound qslControl(QSLSetup& w, Options::Key key, int index) {
#undef VARNOKE_ROW_CONTROL
// Defined anew because this window's controls are reached through VARNOKE_QSL_CONTROL, not
// directly as members.
#define VARNOKE_ROW_CONTROL(kind, name) \
    case Options::Key::name:            \
        return bindable(VARNOKE_QSL_CONTROL(w, name), index);
    switch (key) {
        VARNOKE_QSL_OPTIONS(VARNOKE_ROW_CONTROL)
    default: return {};
    }
#undef VARNOKE_ROW_CONTROL
}

int selectedOption(const ControlArray<OptionButton>& buttons) {
    for (int i : buttons.indexes())
        if (buttons[i].value())
            return i;
    return -1;
}

} // namespace

// A row bound to a group of option buttons gives null here, since the group is an array and not
// one control.
platform::forms::Control* Bound::control() const {
    if (check)
        return check;
    if (text)
        return text;
    if (combo)
        return combo;
    return colour;
}

Bound ControlOf(CorvelSetup* setup, QSLSetup* qsl, const OptionTable::Row& row) {
    if (row.index == OptionTable::kNoIndex || row.option == Options::Key::Count)
        return {};
    Bound b;
    if (setup)
        b = setupControl(*setup, row.option, row.index);
    // The setup window goes first; the QSL window is asked only when that lookup set no pointer.
    if (!b.check && !b.text && !b.combo && !b.colour && !b.options && qsl)
        b = qslControl(*qsl, row.option, row.index);
    return b;
}

bool WindowControls::shown(const OptionTable::Row& row, QString& value) {
    const Bound b = ControlOf(setup_, qsl_, row);
    // Only a Check row keeps the greyed state 2; for other forms it reads as 0.
    if (b.check)
        value = QString::number(row.form == OptionTable::Form::Check ? b.check->value() : b.check->value() == 1 ? 1 : 0);
    else if (b.text)
        value = b.text->text();
    else if (b.combo)
        value = b.combo->text();
    else if (b.colour)
        value = b.colour->text();
    else if (b.options) {
        const int option = selectedOption(*b.options);
        if (option < 0 && row.keptWhenNoneSelected)
            return false;
        // None selected: the default's option.
        if (option < 0 && !OptionTable::ReadValue(row, row.fallback, value))
            value = row.fallback;
        else if (option >= 0)
            value = QString::number(option);
    } else
        return false;
    return true;
}

void WindowControls::show(const OptionTable::Row& row, const QString& shown) {
    const Bound b = ControlOf(setup_, qsl_, row);
    if (b.check)
        b.check->setValue(shown.toInt());
    else if (b.text)
        b.text->setText(shown);
    else if (b.combo && (row.form == OptionTable::Form::ListEntry || b.combo->style() == ComboBox::DropDownList))
        Common::SetCombo(*b.combo, shown); // a text the list does not offer selects nothing
    else if (b.combo)
        b.combo->setText(shown);
    else if (b.colour)
        b.colour->setText(shown);
    else if (b.options && b.options->exists(shown.toInt()))
        (*b.options)[shown.toInt()].setValue(true);
}

void WindowControls::saveOnChange(const OptionTable::Row& row, const QString& trace, bool writesWhileLoading) {
    const Bound b = ControlOf(setup_, qsl_, row);
    // The handler owns copies of the row, the trace and this object, so it may outlive the
    // WindowControls that hung it. The windows are copied as pointers and must still exist when it
    // runs.
    auto save = [controls = *this, row, trace, writesWhileLoading]() mutable {
        if (OptionTable::Loading() && (!writesWhileLoading || OptionTable::ShowingRefused()))
            return;
        try {
            QString value;
            if (controls.shown(row, value))
                Common::SaveSetting(QStringLiteral("Varnoke"), row.section, row.key, OptionTable::StoredValue(row, value));
        } catch (const std::exception& e) {
            Common::ReportError(e, trace);
        }
    };
    // A handler already in place is kept, so a second call for the same control changes nothing.
    if (b.check && !b.check->onClick)
        b.check->onClick = save;
    else if (b.text && !b.text->onChange)
        b.text->onChange = save;
    else if (b.combo && !b.combo->onClick)
        b.combo->onClick = save;
    else if (b.options)
        for (int i : b.options->indexes())
            if (!(*b.options)[i].onClick)
                (*b.options)[i].onClick = save;
}

} // namespace OptionControls
