#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace platform::forms {
class Form;
}

// The argument records of the commands exchanged with the sibling
// applications: fields of the form "<name:length>value", joined without
// separators in the order the receiver expects.
namespace DDECommon {

// One field: "<", the name, ":", the value's length in characters, ">" and
// the value (an empty value has length 0). An empty name gives the empty
// text; a value longer than 32,767 characters gives the empty text and an
// error report.
QString EncodeField(const QString& name, const QString& value);

// The fields of a record, (name, value) in their order: text before a "<"
// is skipped; a tag runs from "<" to the next ">", its name before the first
// ":" and the value's length after it (decimal digits with blanks around
// them; anything else, a type letter after a second colon or more than
// 32,767 reads as 0); the value is that many characters after the ">" (what
// is there when the text is shorter, which ends the record). A tag without
// ":", a "<" without a ">" or "<eor>" (any case) ends the record; at most
// 100 fields are taken, a 101st is reported, as is a field that starts
// beyond position 32,767 of what remains.
using RecordFields = std::vector<std::pair<QString, QString>>;
RecordFields ParseFields(const QString& text);
// The value of field n (1-based), "" when the record has fewer fields.
QString FieldValue(const RecordFields& fields, int n);

// The text without its last two characters when it is longer than two
// characters and ends with CR LF; otherwise unchanged.
QString StripTrailingCRLF(const QString& text);

// Parses an argument record (as ParseFields) and returns its fields; the
// token table keeps a copy of the last parse, so a caller reading the
// returned fields is not disturbed by a parse that runs meanwhile.
RecordFields ParseRecord(const QString& text);
// The number of fields of the last parse (0-100).
qint16 GetParsedTokenCount();
// Field i (1-100) of the last parse as (name, value); beyond the parsed
// count an empty pair; for 0 or less an empty pair and an error report.
std::pair<QString, QString> GetToken(qint16 i);
// Field i's value (empty beyond the parsed count).
QString GetTokenValue(qint16 i);

// The window restored to its normal state and brought to the front.
void Activate(platform::forms::Form& window);
// Every loaded window of the program minimised, the hidden ones too (they
// stay hidden), in the order they were loaded.
void Iconify();

// The link name and the short name of sibling 0-6 (0 "XcvrControlServer"
// "HD", 1 this program "LogServer" "VRX", 2 "QSLInfoServer" "WK",
// 3 "QuindleServer" "QDL", 4 "SpotServer" "PL", 5 "PropagationServer" "SN",
// 6 "ModeServer" "TT"); "" for any other index.
QString ServerName(qint16 index);
QString ServerNickName(qint16 index);

} // namespace DDECommon
