#pragma once

#include "common/Link.h"

#include "platform/ui/Dialogs.h"

#include <QString>

// What the configuration window's Log Page Display page asks of the main
// window's Log Page Display: the layout grid's edits applied to the log
// grid, the layout file read and written, the grid reformatted and its
// widths reset, and the log panels' font. The main window implements it;
// until it is installed nothing happens.
class LogLayoutLink {
public:
    virtual ~LogLayoutLink() = default;
    virtual void ChangeLayoutColumn(int row, int column) {
        (void)row;
        (void)column;
    }
    virtual void UpdateLayout(int row, int column, const QString& text) {
        (void)row;
        (void)column;
        (void)text;
    }
    virtual void HideLayoutColumn(int row) { (void)row; }
    virtual int LogLayoutUpperBound() { return 0; }
    virtual void SaveLogLayout() {}
    virtual void PromptConfigurationSave() {}
    virtual void FormatLogGrid() {}
    // The UTC sort's order (1 newest first); with resort, a display sorted
    // by UTC is sorted again.
    virtual void SetChronSort(int value, bool resort) {
        (void)value;
        (void)resort;
    }
    virtual void LoadLogConfiguration() {}
    virtual void ImplementLogLayout() {}
    virtual void SaveLogConfiguration() {}
    // Rows as high as an "M" of the Log Page Display's font (twips).
    virtual void SetLogRowHeight(double twips) { (void)twips; }
    virtual void ResetLogGridColumnWidths() {}
    // The log grid's column widths into the settings.
    virtual void SaveLogGridColumnWidths() {}
    // The my QTHs tab's grid column widths into the settings.
    virtual void SaveQTHGridColumnWidths() { ++qthGridWidthSaves; }
    int qthGridWidthSaves = 0;
    // Gives the font to every item control of the main and Capture windows,
    // the QSL editor and the field editor, and its boldness to the callsign
    // progress grid's status cells.
    virtual void SetLogPanelFont(const QString& name, float size, bool bold, bool italic) {
        (void)name;
        (void)size;
        (void)bold;
        (void)italic;
    }
    // The log grid's font, and the log panels' (that of the Call item box).
    virtual platform::FontChoice LogGridFont() { return {}; }
    virtual platform::FontChoice LogPanelFont() { return {}; }
    // Gives the font to the log grid and the QSO comments window.
    virtual void SetLogGridFont(const QString& name, float size, bool bold, bool italic) {
        (void)name;
        (void)size;
        (void)bold;
        (void)italic;
    }
};
