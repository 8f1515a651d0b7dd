#pragma once

#include <QString>
#include <QtGlobal>

// The log's myQTH rows: the list of myQTH IDs in the sorted view's order for
// fast lookup, single items by number (0-28), new rows, and the state of the
// my QTHs tab's unsaved changes.
namespace CorvelModule {

inline constexpr int kMaxMyQTHs = 4096;

// Rebuilds the ID list from the sorted myQTH view (its current row stays).
void InitializeQTHList();
// Makes the listed myQTH with the ID (letter case ignored, blanks not) the
// sorted view's current row; false (the row unmoved) when none is listed.
bool FindMyQTH(const QString& myQTHID);
// Item n of the sorted view's (of QTHRecordset's) current row; "" for a null
// item, an item outside 0-28 or no current row.
QString GetFoundMyQTHField(int item);
QString GetQTHField(int item);
// Writes item n of QTHRecordset's current row (new or in edit), cut to the item's size.
void SetQTHField(int item, const QString& value);
// Starts a new row in QTHRecordset: "" on success, else why not.
QString NewQTHRecord();
// Stores QTHRecordset's current row (an empty ANT is stored as one blank).
void UpdateQTHRecordset();
// The my QTHs tab holds unsaved changes: the Save button follows (never for
// a myQTH without an ID).
void SetQTHModified(bool modified);
bool QTHModified();
// Enables the myQTH item boxes, their labels, Delete and "Set myQTH ID".
void SetQTHFieldEnable(bool enabled);
// The list and the flag back to empty (log close, tests).
void ResetMyQTHRecordsState();

} // namespace CorvelModule
