#pragma once

#include <QString>
#include <QtGlobal>

// Filling items of the current QSO only while they are empty, and the
// values an unset item holds. The values carried into the next QSO
// (SetPrevFieldValue, GetPrevFieldValue) are declared in QSOEditState.h.
namespace CorvelModule {

// The value cut to the item's text size when the item is a Text item;
// Memo, numeric and date items are never cut. "" (reported) for an item
// outside 0-125.
QString TrimField(qint16 item, const QString& value);
// Writes TrimField(item, value) into the item's box when the item is empty
// by its field type: a Double or Single box reading 0, a Long box reading
// -1, a Text or Memo box holding only blanks; a date item, or a numeric box
// whose text is no number, is never empty. Reports nothing.
void InitializeField(qint16 item, const QString& value);
// Writes the value harvested from the previous QSOs, cut, into the item's
// box when the box holds no text at all.
void InitializeFromPrevQSO(qint16 item);
// The item whose Log Page Display column stands at the display position;
// -1 when none.
qint16 FindField(qint16 position);
// The text an item box holds while its item is unset: "" for QSO_Begin and
// QSO_End, "4000-01-01" for other dates, "0" for Double and Single items,
// "-1" for Long items, "" otherwise.
QString DefaultFieldValue(qint16 item);

} // namespace CorvelModule
