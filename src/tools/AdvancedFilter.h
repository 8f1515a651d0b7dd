#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "tools/advanced/modifier/ModifierPanel.h"
#include "tools/advanced/selection/SelectionCommands.h"
#include "tools/advanced/sorts/SortsPanel.h"
#include "tools/advanced/sqlfilters/SQLFilterBanks.h"

#include <memory>

class FiltersPanel;

// The advanced sorts, filters and modifiers window: the live store of the
// 16 saved SQL filters with their captions and of the 4 advanced sorts (each
// kept by its panel), and the band and mode boxes of the advanced filter. Loaded hidden at start-up
// and kept until shutdown.
class AdvancedFilter : public platform::forms::Form {
public:
    AdvancedFilter();
    ~AdvancedFilter() override;

    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;
    using TextBox = platform::forms::TextBox;
    using CheckBox = platform::forms::CheckBox;
    using OptionButton = platform::forms::OptionButton;

    // SQL filters 0-15 in four banks: the expression and the caption of
    // each, kept by the SQL Query Filters frame.
    SQLFilterBanks sqlFilterBanks{*this};
    ControlArray<TextBox>& SQLquery = sqlFilterBanks.SQLquery;
    ControlArray<TextBox>& SQLCaption = sqlFilterBanks.SQLCaption;
    // Takes the focus away from the pressed button.
    TextBox FocusTrap{client()};
    // The window's help buttons 0-5 and their pages.
    ControlArray<platform::forms::CommandButton> HelpCmd;
    void HelpCmd_Click(int index);
    // The user-defined sorts: slots 0-3, which of them is selected, and the
    // three items a slot's sort is composed from.
    SortsPanel sorts{client()};
    ControlArray<TextBox>& AdvancedSort = sorts.AdvancedSort;
    ControlArray<OptionButton>& AdvancedSortSelect = sorts.AdvancedSortSelect;
    ControlArray<platform::forms::ComboBox>& SortFieldCombo = sorts.SortFieldCombo;
    ControlArray<OptionButton>& SortAscendingButton = sorts.SortAscendingButton;
    ControlArray<OptionButton>& SortDescendingButton = sorts.SortDescendingButton;
    // Band boxes 1-17 and mode boxes 1-32; each label's caption is the band
    // or mode its box filters for.
    platform::forms::Frame BandFilterFrame{client(), QStringLiteral("Band Filter")};
    platform::forms::Frame ModeFilterFrame{client(), QStringLiteral("Mode Filter")};
    ControlArray<CheckBox> BandCheck;
    ControlArray<CheckBox> ModeCheck;
    ControlArray<platform::forms::Label> BandLabel;
    ControlArray<platform::forms::Label> ModeLabel;
    // The UTC filter: within a tolerance (minutes) of a centre (kind 0), or
    // after a lower bound and before an upper bound (kind 1; a blank upper
    // bound is now).
    platform::forms::Frame UTCFilterFrame{client(), QStringLiteral("UTC Filter")};
    ControlArray<OptionButton> DateFilterKind;
    TextBox DateFilterTolerance{UTCFilterFrame.widget()};
    TextBox DateFilterCenter{UTCFilterFrame.widget()};
    TextBox DateFilterLowerBound{UTCFilterFrame.widget()};
    TextBox DateFilterUpperBound{UTCFilterFrame.widget()};
    // The contest filter: a contest ID (blank: any contest) and a year (blank: any).
    platform::forms::Frame ContestFilterFrame{client(), QStringLiteral("Contest Filter")};
    platform::forms::ComboBox ContestNameCombo{ContestFilterFrame.widget(), platform::forms::ComboBox::DropDownCombo,
                                               true};
    TextBox ContestYear{ContestFilterFrame.widget()};
    // The QSO item field names (in alphabetical order) for the filters.
    // Filled when a log opens.
    platform::forms::ComboBox FieldNameCombo{client(), platform::forms::ComboBox::DropDownList, true};
    // The bulk modifier: the item, its new value and the Mod command.
    ModifierPanel modifier{client()};
    platform::forms::Frame& ModifyFrame = modifier.ModifyFrame;
    platform::forms::ComboBox& ModifierFieldCombo = modifier.ModifierFieldCombo;
    // The key state (1 Shift, 2 Ctrl, 4 Alt) of the last press on a Filter
    // button that can refine the filter in force (the UTC, band and mode
    // Filter buttons and the sixteen SQL filter buttons); a Ctrl-click
    // refines.
    int FilterShiftState = 0;
    // The script frame: Run chooses a script and runs it, as the main
    // window's Scripts buttons do. ModifyInProgress is set while a script or
    // the bulk modification runs; a click on Run meanwhile is ignored.
    platform::forms::Frame ScriptFrame{client(), QStringLiteral("Script")};
    platform::forms::CommandButton ScriptCmd{ScriptFrame.widget(), QStringLiteral("Run")};
    void ScriptCmd_Click();
    bool& ModifyInProgress = modifier.ModifyInProgress;
    // The callsign-file selection, the duplicate search (its range, Merge,
    // Filter and progress) and the contest year's clear button.
    SelectionCommands selectionCommands{*this};
    platform::forms::Frame& DuplicatesFrame = selectionCommands.DuplicatesFrame;
    TextBox& DupRange = selectionCommands.DupRange;
    CheckBox& DuplicateMergeCheck = selectionCommands.DuplicateMergeCheck;

    // The SQL filters' texts saved as they change.
    void SQLquery_Change(int index);
    void SQLCaption_Change(int index);
    // Shows the window on the bank of SQL filter index (0-15).
    void DisplaySQLQueryBankForIndex(int index) { sqlFilterBanks.DisplaySQLQueryBankForIndex(index); }

    // The Filter buttons of the UTC, band, mode and contest frames, the Set
    // Select tools and the duplicate search's Abort.
    FiltersPanel& filters() { return *filters_; }

private:
    std::unique_ptr<FiltersPanel> filters_;
    // Puts every control in its place and sizes the window to them.
    void buildLayout();
    void Form_Load();
    void Form_Unload(int& cancel);
    // The operator's close hides the window; any other close proceeds.
    void Form_QueryUnload(int& cancel, int unloadMode);
};

// The window's one instance.
AdvancedFilter& advancedFilter();
