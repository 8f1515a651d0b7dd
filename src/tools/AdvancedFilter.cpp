#include "tools/AdvancedFilter.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

AdvancedFilter::AdvancedFilter() : Form(QStringLiteral("AdvancedFilter")) {
    setCaption(QStringLiteral("Advanced Sorts, Filters, and Modifiers"));
    for (int i = 0; i < 16; ++i) {
        SQLCaption.add(i, client()).move(120, 120 + i * 330, 1800, 285);
        SQLquery.add(i, client()).move(2040, 120 + i * 330, 7200, 285);
    }
    for (int i = 0; i < 4; ++i) {
        AdvancedSortSelect.add(i, client()).move(120, 5580 + i * 330, 300, 285);
        AdvancedSort.add(i, client()).move(480, 5580 + i * 330, 6000, 285);
    }
    for (int i = 1; i <= 17; ++i)
        BandCheck.add(i, client()).move(9480, 120 + (i - 1) * 270, 1200, 255);
    for (int i = 0; i <= 32; ++i)
        ModeCheck.add(i, client()).move(10800 + (i / 17) * 1320, 120 + (i % 17) * 270, 1200, 255);
    FieldNameCombo.move(120, 7020, 2400, 315);
    for (int i = 0; i < 3; ++i)
        SortFieldCombo.add(i, client(), platform::forms::ComboBox::DropDownList, true).move(2640 + i * 2520, 7020, 2400, 315);
    ModifierFieldCombo.move(120, 7440, 2400, 315);
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void AdvancedFilter::Form_Load() { Common::RestoreWindowPosition(*this); }

void AdvancedFilter::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    Common::SaveWindowPosition(*this);
}

AdvancedFilter& advancedFilter() { return platform::forms::defaultInstance<AdvancedFilter>(); }
