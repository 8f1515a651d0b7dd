#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

// The advanced window's "User-defined Sorts" frame: the four sort slots and
// which of them is selected, and the three items (each ascending or
// descending) a double-click composes a slot's sort from. The slots' texts
// and the selection are the sorts' live store; the Log Page Display's sort
// code reads them and builds the composed sort.
class SortsPanel {
public:
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    explicit SortsPanel(QWidget* parent);

    platform::forms::Frame SortsFrame;
    // Slots 0-3, shown as "1" to "4".
    ControlArray<platform::forms::TextBox> AdvancedSort;
    ControlArray<platform::forms::OptionButton> AdvancedSortSelect;
    // The three items, after an empty entry (filled when a log opens), and
    // the direction of each.
    ControlArray<platform::forms::Frame> SortFieldFrame;
    ControlArray<platform::forms::ComboBox> SortFieldCombo;
    ControlArray<platform::forms::OptionButton> SortAscendingButton;
    ControlArray<platform::forms::OptionButton> SortDescendingButton;

    // Ctrl+A selects the slot's whole text; a key released stores the text
    // and takes the selection off the slot; a double-click composes it.
    void AdvancedSort_KeyDown(int slot, int keyCode, int shift);
    void AdvancedSort_KeyUp(int slot);
    void AdvancedSort_DblClick(int slot);
    void AdvancedSortSelect_Click(int slot);

    // Lays the frame out, with the window's help button for sorts in its
    // bottom left corner.
    void buildLayout(QWidget* helpButton);
};
