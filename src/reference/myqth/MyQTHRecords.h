#pragma once

#include <QString>
#include <QtGlobal>

// The log's myQTH rows: the list of myQTH IDs in the sorted view's order for
// fast lookup, single items by number (0-28), new rows, and the state of the
// my QTHs tab's unsaved changes.
namespace CorvelModule {

inline constexpr int kMaxMyQTHs = 4096;
// The items of a myQTH that hold its latitude and longitude.
inline constexpr int kQTHLatitudeItem = 6;
inline constexpr int kQTHLongitudeItem = 7;

// Rebuilds the ID list from the sorted myQTH view (its current row stays).
void InitializeQTHList();
// Entry i of the ID list ("" outside it).
QString QTHIDListEntry(int i);
// Makes the listed myQTH with the ID (letter case ignored, blanks not) the
// sorted view's current row; false (the row unmoved) when none is listed.
bool FindMyQTH(const QString& myQTHID);
// Whether the myQTH ID selectors offer the ID (blanks around it and letter
// case ignored): the empty entry, or a myQTH of the ID list. The view's row
// stays.
bool ListsMyQTHID(const QString& myQTHID);
// Item n of the sorted view's (of QTHRecordset's) current row; "" for a null
// item, an item outside 0-28 or no current row.
QString GetFoundMyQTHField(int item);
QString GetQTHField(int item);
// Writes item n of QTHRecordset's current row (new or in edit), cut to the item's size.
void SetQTHField(int item, const QString& value);
// Starts a new row in QTHRecordset: "" on success, else why not (the table
// is full, or the database failed).
QString NewQTHRecord();
// Stores QTHRecordset's current row (an empty ANT is stored as one blank):
// "" on success, else why not (the new or edited row is then abandoned).
QString UpdateQTHRecordset();
// The my QTHs tab's unsaved changes: CorvelModule::SetQTHModified and
// QTHModified (logdb/logfile/LogFile.h).
// Enables the myQTH item boxes, their labels, Delete and "Set myQTH ID".
void SetQTHFieldEnable(bool enabled);
// The list back to empty (log close, tests).
void ResetMyQTHRecordsState();

} // namespace CorvelModule
