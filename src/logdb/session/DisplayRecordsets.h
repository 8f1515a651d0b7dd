#pragma once

#include "platform/dao/Recordset.h"

#include <QList>
#include <QObject>
#include <QString>

// One item of the Log Page Display's fields, as the log's opening lists them
// for the windows that offer item names (the advanced filter's lists).
struct DisplayItemName {
    QString name;
    int item = 0;
    bool modifiable = false;
    bool operator==(const DisplayItemName&) const = default;
};

// The recordsets the windows' data controls are bound to, the Log Page
// Display's and the myQTHs tab's, and the display's row: whether its row
// changes are followed, its pending row-change work, the current QSO's
// checks as it moves. The log's code
// binds and moves them; the windows follow the signals. The log session owns
// it (logSession().display()).
class DisplayRecordsets : public QObject {
    Q_OBJECT

public:
    explicit DisplayRecordsets(QObject* parent = nullptr);
    ~DisplayRecordsets() override;

    // The recordset the display's data control is bound to (displayBound
    // follows); an unset recordset unbinds it after closing the one it was
    // bound to.
    void bindDisplay(const dao::Recordset& rs);
    dao::Recordset displayRecordset() const { return display_; }
    // The log and table the display's data control rebuilds its recordset
    // from (displaySourceNamed follows: a log just bound shows all its QSOs).
    void nameDisplaySource(const QString& databaseName, const QString& recordSource);
    QString displayDatabaseName() const { return displayDatabase_; }
    QString displayRecordSource() const { return displaySource_; }
    // The Log Page Display's recordset was opened anew (a filter, a sort, a
    // resequence).
    void replaceDisplay() { emit displayReplaced(); }
    // The opening lists the Log Page Display's item names for the windows
    // that offer them, in four steps: their lists are emptied, the names
    // added, each list's first entry chosen, and the saved choice of the
    // lists that keep one (the QSL aging item) chosen again.
    void emptyDisplayItemLists() { emit displayItemListsEmptying(); }
    void listDisplayItems(const QList<DisplayItemName>& items) { emit displayItemsListed(items); }
    void chooseFirstDisplayItems() { emit displayItemListsChoosingFirst(); }
    void restoreDisplayItemChoices() { emit displayItemChoicesRestoring(); }
    // A batch changed rows: the Log Page Display's grid reads its rows
    // again, once.
    void announceQSOsChanged() { emit qsosChanged(); }
    // While set, the display's row-change work skips its work (the log's
    // code moves the display's recordset row by row).
    void ignoreDisplayReposition(bool ignore) { displayRepositionIgnored_ = ignore; }
    bool displayRepositionIgnored() const { return displayRepositionIgnored_; }
    // The display's pending row-change work is void (rowChangeWorkCancelled),
    // or due now that the rows stopped moving (rowChangesSettled: the end of
    // a run over many QSOs, once it stopped ignoring the display's repositions).
    void cancelRowChangeWork() { emit rowChangeWorkCancelled(); }
    void settleRowChanges() { emit rowChangesSettled(); }
    // The display's row-change work is to run once the rows stop moving
    // (its timer started again: rowChangeWorkRequested).
    void requestRowChangeWork() { emit rowChangeWorkRequested(); }
    // Whether the current QSO's items are checked as the display moves
    // (off while a run over many QSOs writes them; validityCheckingChanged
    // follows every call).
    void setValidityChecking(bool enabled);
    bool validityChecking() const { return validityChecking_; }
    // The chronological order the Log Page Display's filters chose is
    // descending (kept as the display loads its filters).
    void setChronOrderDescending(bool descending) { chronOrderDescending_ = descending; }
    bool chronOrderDescending() const { return chronOrderDescending_; }
    // The code of the filter the Log Page Display last applied (0 none),
    // which its Enter key and the end of a deletion run again.
    void setLastFilter(int code) { lastFilter_ = code; }
    int lastFilter() const { return lastFilter_; }
    // The Log Page Display is sorted by time, its "UTC" sort chosen (kept as
    // the display's sort buttons change).
    void setSortedByTime(bool sorted) { sortedByTime_ = sorted; }
    bool sortedByTime() const { return sortedByTime_; }

    // The recordset the myQTHs tab's data control is bound to, and the log
    // and table it rebuilds it from (myQTHsBound, myQTHsSourceNamed follow),
    // as the display's.
    void bindMyQTHs(const dao::Recordset& rs);
    dao::Recordset myQTHsRecordset() const { return myQTHs_; }
    void nameMyQTHsSource(const QString& databaseName, const QString& recordSource);
    QString myQTHsDatabaseName() const { return myQTHsDatabase_; }
    QString myQTHsRecordSource() const { return myQTHsSource_; }
    // The myQTH shown has unsaved changes or not (the tab's Save follows,
    // while the myQTH has an ID).
    void announceMyQTHModified(bool modified) { emit myQTHModifiedChanged(modified); }
    // The myQTH editor's items usable or not (myQTHFieldsEnabledChanged
    // follows every call).
    void setMyQTHFieldsEnabled(bool enabled);
    bool myQTHFieldsEnabled() const { return myQTHFieldsEnabled_; }

signals:
    void displayReplaced();
    void displayItemListsEmptying();
    void displayItemsListed(const QList<DisplayItemName>& items);
    void displayItemListsChoosingFirst();
    void displayItemChoicesRestoring();
    void displayBound();
    void displaySourceNamed();
    void qsosChanged();
    void rowChangeWorkCancelled();
    void rowChangesSettled();
    void rowChangeWorkRequested();
    void validityCheckingChanged(bool enabled);
    void myQTHsBound();
    void myQTHsSourceNamed();
    void myQTHModifiedChanged(bool modified);
    void myQTHFieldsEnabledChanged(bool enabled);

private:
    dao::Recordset display_;
    QString displayDatabase_;
    QString displaySource_;
    bool displayRepositionIgnored_ = false;
    bool validityChecking_ = true;
    bool chronOrderDescending_ = false;
    int lastFilter_ = 0;
    bool sortedByTime_ = false;
    dao::Recordset myQTHs_;
    QString myQTHsDatabase_;
    QString myQTHsSource_;
    bool myQTHFieldsEnabled_ = false;
};
