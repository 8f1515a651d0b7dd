#pragma once

#include "awards/kit/AwardKit.h"

#include <QString>

class AwardProgressUI;

// One award's tab of the award window, made from the award's descriptor: its
// display filter and caption, the grid's layout, the report, and the
// handlers every tab shares (a click, a typed key, a cell's tip, the
// selectors, Report). The window's Parts-named handlers forward here; the
// award's own handlers (a double-click's filter, the WAS scroll bar, the
// WAZ detail) stay with the award.
class AwardProgressTab {
public:
    AwardProgressTab(AwardProgressUI& ui, const AwardKit::Descriptor& award);

    const AwardKit::Descriptor& award() const { return award_; }

    // The display filter the panel and the status boxes ask for ("FALSE"
    // on failure); sets the caption's filter description.
    QString progressFilter();
    // The shown rows that meet the filter, then the grid laid out again
    // (nothing without a log or with the award's option off).
    void filter(const QString& filter);
    void filterAgain();
    void formatGrid();
    void updateCaption();
    // The filter description the caption shows ("All" empties it); kept
    // per award for the program's run.
    QString& description();
    // "All": every row shown, the description emptied, the status boxes as
    // the award's "All" sets them and the selectors on their first entry.
    void clearFilter();
    // Every entry shown (as a log opens).
    void removeFilter();
    // The text report of the shown rows (AwardProgressReport).
    void writeReport();
    // The WAS and WPX progress table report: the keys of the shown rows.
    void writeKeyListReport();

    // Connects the grid's click, key and tip events and the Report button,
    // and gives the Report button its place and tip.
    void wire();

    // The key of the display's current row ("" when none).
    QString currentKey() const;
    // The cell a double-click names: false when a whole column is selected
    // (its heading was clicked) or no row is current. A column past
    // `lastColumn` (when given) is an error.
    bool pickedCell(int& column, QString& key, int lastColumn = -1) const;

    void gridClick();
    // The detail grid's navigation: an Up or Down key marks it, a row change
    // after a mark paints the detail (while the award's option is on).
    void gridKeyDown(int keyCode);
    void rowChange();
    // The award's filter of the double-clicked cell in the Log Page Display.
    void gridDblClick();
    void gridKeyPress(int keyAscii);
    QString cellTip(int row, int column);
    // A band (or mode) selector clicked: the other selector back on its
    // first entry when this one picks a column, then the filter again.
    void selectorClick(bool band);
    void reportClick();

private:
    QString uiTrace(const char* handler) const;
    QString moduleTrace(const QString& procedure) const;

    AwardProgressUI& ui_;
    const AwardKit::Descriptor& award_;
};

// The award window's tab of the award (a view of the window's one
// instance: cheap to make, holding nothing itself).
AwardProgressTab awardTab(AwardKit::Award award);
