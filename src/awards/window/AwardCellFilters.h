#pragma once

#include "platform/dao/Recordset.h"
#include "platform/forms/Control.h"
#include "platform/forms/FlexGrid.h"

#include <QString>

#include <functional>
#include <initializer_list>

// What every award tab does with a cell: the Log Page Display filter built
// from it, the cell's tip, and the Report buttons' guard.
namespace AwardCellFilters {

// A mode column's condition joined to a cell's filter with " and "; a
// column no mode of the mode table counts for (an empty condition) makes
// the filter "FALSE" under "Filter: no modes count for <modeName>".
void JoinModeTerm(QString& filter, QString& caption, const QString& condition, const QString& modeName);

// ShowInLog under the caption, "Filter: <filter>" when none is given.
void ShowCell(const QString& filter, const QString& caption, const QString& verificationItem,
              const QString& tail = QString());

// A text literal for a filter: the value in apostrophes, its own apostrophes
// doubled, so that the value stays one literal whatever it holds.
QString Quoted(const QString& value);

// "(Band = '20M')" for a band; "" for none.
QString BandTerm(const QString& band);

// The name of a column in a run of named columns from `first`; "" outside it.
QString ColumnName(std::initializer_list<const char*> names, int first, int column);

// The end of every cell filter: no "!" calls, and no QSO the award's
// verification item marks invalid ("I"); a QSO without the item is kept.
QString Exclusion(const QString& verificationItem);

// The filter with each term "(QSO_BEGIN >= #...#)" written
// "(+QSO_BEGIN >= #...#)": the same rows, but the QSOs' index on their begin
// does not serve it. For an award's start date, which nearly every QSO of a
// log passes, so that the index is left to the cell's own terms (its zone,
// grid or group), which select far fewer; the caption keeps the text.
QString UnsteeredBeginTerms(const QString& filter);

// Shows the filter (with the award's exclusion, then the tail the caption
// does not show) in the Log Page Display, replacing the one in force, under
// the caption; then "Log QSOs", whatever the display said.
void ShowInLog(const QString& filter, const QString& caption, const QString& verificationItem,
               const QString& tail = QString());

// The myQTH restriction of a cell filter, while the log has two or more
// myQTHs: " AND MYQTHID in ('B','A')" over the myQTHs whose flag field
// (WAS, VUCC, IOTAValid, MarathonValid) is "Y" (or, when blankCounts, empty),
// latest myQTH first; "" when none counts. A myQTH whose fields cannot be
// read is left out where a blank flag counts (IOTA, Marathon); elsewhere
// (WAS, VUCC) the failure goes to the caller, which applies no filter.
QString MyQTHTerm(const QString& flagField, bool blankCounts);

// A key typed in an award grid: a digit (or, with letters, a letter A-Z in
// either case) moves the display to its first row whose key field starts
// with it, searching from the top each time; other keys and failed
// searches leave it where it is. False when the key is not one to jump by.
bool JumpByKey(dao::Recordset& display, const QString& field, int keyAscii, bool letters);

// The tip of a status cell: "V - <subject> has received <award> award
// credit <phrase>; double-click ...", confirmed ("C" or "F"), worked,
// requested, and "not worked" for an empty cell; "" for any other letter.
QString StatusTip(const QString& cell, const QString& subject, const QString& award, const QString& phrase);

// The cell of a detail grid a double-click names: false when none is
// current or it is empty.
bool DetailCell(const platform::forms::FlexGrid& grid, int& row, int& column);

// Moves the keyboard focus to the window's out-of-sight box; a window not
// shown has no focus to move, which is no error.
void TrapFocus(platform::forms::Control& trap);

// A Report or Submission button: nothing while the main window runs a
// command; an invalid current QSO shows "Log QSOs" and the message under the
// title; otherwise the work runs under the command lock, which every way out
// clears. Errors go to the error log under the trace.
void RunReport(const QString& title, const QString& trace, const std::function<void()>& work);

} // namespace AwardCellFilters
