#pragma once

#include <QString>
#include <QtGlobal>

class QSORecord;
namespace dao {
class Recordset;
}

// Value checks and conversions the import's tag handling and record import
// share.
namespace ADIF {

// Blanks trimmed, each run of blanks made one, then each tab made a blank
// (so a tab beside a blank leaves two).
QString EliminateDoubleSpaces(const QString& text);
// Every "." made the user's decimal separator (unchanged where it is ".").
QString ConvertToLocaleDoubleString(const QString& text);
// The user's decimal separator made ".", its digit-grouping separator dropped.
QString ConvertToStandardDoubleString(const QString& text);

// QString::toDouble of the text, a plain decimal ("-14.0255", at most 15
// digits) read without it: its value is the same correctly rounded double.
double TextToDouble(const QString& text, bool* ok);

// The date text when it is a date of 1930 or later; else the problem is
// reported (with the record's text) and the fallback returned.
QString ValidDate(const QSORecord& record, const QString& date, const QString& fallback, bool fromFile);
// Fills an item the record lacks: when the item is not given and the value
// holds more than blanks, the record takes the value and the row's field
// the value cut to the item's width.
void InitializeImportedField(QSORecord& record, dao::Recordset& rs, int item, const QString& value);
// Splits the record's VUCC_GRIDS text at its commas into at most four grids
// (ImportedGrids, ImportedGridCount); an empty text changes nothing.
void ParseImportedVUCC_Grids(QSORecord& record);

// The date the export leaves out as "no date": 4000-01-01 as YYYYMMDD.
inline constexpr const char* kFarDate = "40000101";

// A number as ADIF writes it ("." before the fraction; a comma too where the
// user's locale writes one), 0 when it cannot be read.
double LocaleDoubleValue(const QString& text);
// The same as a 32-bit whole number (halves to even), 0 when it cannot be
// read or does not fit.
qint32 WholeNumberValue(const QString& text);
// The number with at least intDigits digits before the decimal separator and
// between minDecimals and maxDecimals after it, in the user's locale
// ("00000.000000" is 5, 6, 6; "0.000###" is 1, 3, 6).
QString FormatDecimal(double value, int intDigits, int minDecimals, int maxDecimals);
// A frequency tag's value for the log: every "." after the first dropped
// (DXBase writes "14.025.5"), read, and written "0.000###".
QString ImportedFrequencyText(const QString& text);

// An ADIF location ("N040 26.767") as the log writes a latitude or longitude
// ("40 26' 46\" N"); "" when it is empty or not a location.
QString ConvertLocationToLatLon(const QString& location);

// The 29 ADIF tags of a myQTH (MyQTHTagTable), by index.
inline constexpr int kMyQTHTagTableSize = 29;
QString MyQTHTagName(int index);
// The index of a tag name (any case); -1 when it is none of them.
int MyQTHTagIndex(const QString& name);
// The import reads the tag (every one but the myQTH's award tags 20, 21, 23
// and 27).
bool MyQTHTagIsRead(int index);

} // namespace ADIF
