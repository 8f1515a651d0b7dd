#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

// The advanced sorts, filters and modifiers window: the live store of the
// 16 saved SQL filters with their captions and of the 4 advanced sorts, and
// the band and mode boxes of the advanced filter. Loaded hidden at start-up
// and kept until shutdown.
class AdvancedFilter : public platform::forms::Form {
public:
    AdvancedFilter();

    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;
    using TextBox = platform::forms::TextBox;
    using CheckBox = platform::forms::CheckBox;
    using OptionButton = platform::forms::OptionButton;

    // SQL filters 0-15: the expression and the caption of each.
    ControlArray<TextBox> SQLquery;
    ControlArray<TextBox> SQLCaption;
    // Advanced sorts 0-3 and which of them is selected.
    ControlArray<TextBox> AdvancedSort;
    ControlArray<OptionButton> AdvancedSortSelect;
    // Band boxes 1-17 and mode boxes 0-32.
    ControlArray<CheckBox> BandCheck;
    ControlArray<CheckBox> ModeCheck;
    // The QSO item field names (in alphabetical order): for the filters, for
    // the three sort keys (after an empty entry) and for the bulk modifier
    // (each entry's item data is the item number). Filled when a log opens.
    platform::forms::ComboBox FieldNameCombo{client(), platform::forms::ComboBox::DropDownList, true};
    ControlArray<platform::forms::ComboBox> SortFieldCombo;
    platform::forms::ComboBox ModifierFieldCombo{client(), platform::forms::ComboBox::DropDownList, true};

private:
    void Form_Load();
    void Form_Unload(int& cancel);
};

// The window's one instance.
AdvancedFilter& advancedFilter();
