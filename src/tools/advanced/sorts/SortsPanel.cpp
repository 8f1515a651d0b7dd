/*
 * Holds the four sort slots and the three sort items and turns the boxes' events into saved
 * settings and notices. The constructor creates the controls and binds their handlers, and
 * buildLayout places them in the frame afterwards. No sort is composed or applied here: a
 * selection or a double-click goes out through advancedFilterNotices() with the slot's number, and
 * the listeners read the controls. Typed text is written to the settings as keys are released.
 */
#include "tools/advanced/sorts/SortsPanel.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/forms/Layouts.h"
#include "tools/AdvancedFilterNotices.h"
#include "tools/advanced/filters/FiltersPanel.h"

#include <QGridLayout>

SortsPanel::SortsPanel(QWidget* parent)
    : SortsFrame(parent, QStringLiteral("User-defined Sorts")) {
    using platform::forms::TextBox;
    using platform::forms::OptionButton;
    QWidget* frame = SortsFrame.widget();
    for (int i = 0; i < 4; ++i) {
        AdvancedSortSelect.add(i, frame).setToolTipText(QStringLiteral("click select advanced sort "));
        AdvancedSort.add(i, frame).setToolTipText(
            QStringLiteral("double-click to compose a sort from the First item, Second item, and Third Item"));
    }
    const char* const sortItems[] = {"First item", "Second item", "Third item"};
    const char* const sortTips[] = {"specifies the first item with which to sort",
                                    "specifies the second item with which to sort",
                                    "specifies the third item with which to sort"};
    for (int i = 0; i < 3; ++i) {
        platform::forms::Frame& direction = SortFieldFrame.add(i, frame, QString::fromLatin1(sortItems[i]));
        SortFieldCombo.add(i, direction.widget(), platform::forms::ComboBox::DropDownList, true)
            .setToolTipText(QString::fromLatin1(sortTips[i]));
        SortAscendingButton.add(i, direction.widget(), QStringLiteral("Ascend"))
            .setToolTipText(QStringLiteral("sort from lowest to highest"));
        SortDescendingButton.add(i, direction.widget(), QStringLiteral("Descend"))
            .setToolTipText(QStringLiteral("sort from highest to lowest"));
        // Each item starts as ascending, so a direction is set before the operator touches the
        // buttons.
        SortAscendingButton[i].setValue(true);
    }
    // The handlers capture this, so the panel must stay at one address for as long as its boxes
    // can raise events.
    AdvancedSort.bind(&TextBox::onKeyDown,
                      [this](int i, int& keyCode, int shift) { AdvancedSort_KeyDown(i, keyCode, shift); });
    AdvancedSort.bind(&TextBox::onKeyUp, [this](int i, int&, int) { AdvancedSort_KeyUp(i); });
    AdvancedSort.bind(&TextBox::onDblClick, [this](int i) { AdvancedSort_DblClick(i); });
    AdvancedSortSelect.bind(&OptionButton::onClick, [this](int i) { AdvancedSortSelect_Click(i); });
}

void SortsPanel::AdvancedSort_KeyDown(int slot, int keyCode, int shift) {
    FiltersPanel::SelectAllOnCtrlA(AdvancedSort[slot], keyCode, shift);
}

// The text typed is saved; typing into the selected slot's text takes the
// selection off it.
void SortsPanel::AdvancedSort_KeyUp(int slot) {
    try {
        // The setting's name takes the slot's index, not the number displayed: the slot shown as
        // "3" is stored as SQLSort2.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("SQLFilters"),
                            QStringLiteral("SQLSort") + QString::number(slot), AdvancedSort[slot].text());
        // The button is cleared before the notice goes out. The same notice reports selecting and
        // deselecting, so a listener has to read the button to tell which it was.
        if (AdvancedSortSelect[slot].value()) {
            AdvancedSortSelect[slot].setValue(false);
            emit advancedFilterNotices().advancedSortSelected(slot);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.AdvancedSort_KeyUp"));
    }
}

void SortsPanel::AdvancedSort_DblClick(int slot) { emit advancedFilterNotices().advancedSortChanged(slot); }

void SortsPanel::AdvancedSortSelect_Click(int slot) { emit advancedFilterNotices().advancedSortSelected(slot); }

void SortsPanel::buildLayout(QWidget* helpButton) {
    using platform::forms::Rows;
    // Call this once, as a widget takes a single layout. Row 0 holds the heading, rows 1 to 4 the
    // slots, row 5 the items and row 6 the help button.
    auto* grid = new QGridLayout(SortsFrame.widget());
    grid->addWidget(Rows::caption(QStringLiteral("Select")), 0, 0);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(AdvancedSortSelect[i].widget(), 1 + i, 0, Qt::AlignHCenter);
        grid->addWidget(Rows::caption(QString::number(i + 1)), 1 + i, 1);
        // The text spans columns 2 to 4, the same three columns that hold the item frames in row
        // 5.
        grid->addWidget(AdvancedSort[i].widget(), 1 + i, 2, 1, 3);
    }
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(SortFieldFrame[i].widget(), 5, 2 + i);
        Rows(SortFieldFrame[i])
            .line({&SortFieldCombo[i]})
            .line({&SortAscendingButton[i], &SortDescendingButton[i]});
    }
    // Adding the button to the grid makes it a child of the frame's widget.
    grid->addWidget(helpButton, 6, 0, 1, 2, Qt::AlignLeft);
}
