#pragma once

#include <QString>

// The log grid's layout as the Log Page Display keeps it in the settings
// (section "LogGrid"): the column order and widths, the left-most columns of
// the splits, the split sizes and the row height.
namespace CorvelModule {

// The item shown in a grid column (by its field), -1 for none.
int LogGridColumnItem(int column);
// Saves the item shown at each column position to FieldOrder<position>, from
// the active split when the grid has two.
void SaveLogOrder();
// Saves each column's width (twips) to LogColumnWidth<item>, from the active
// split when the grid has two.
void UpdateLogGridColumnWidths();
// Saves the field of the left-most visible column of each split to
// LogGridLeft0 and LogGridLeft1.
void SaveHorizontalScroll();
// Brings the layout rows in step with a column's visibility. The layout
// rows belong to the layout files, which the Log Page Display does not use
// yet: nothing to do.
void UpdateColumnVisibility(int column);
// Offers to save the layout to its layout file; without a layout file in
// use there is nothing to save.
void PromptConfigurationSave();
// At log open: the second split from LogGridSplitSize0/1 and the row height
// from Configuration\LogRowHeight (default 225 twips).
void InitializeLogLayout();

} // namespace CorvelModule
