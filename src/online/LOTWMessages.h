#pragma once

#include <QString>
#include <QtGlobal>

// The names of a transfer control's states and the texts of its failure
// codes, for the debug log and the operator's messages of every online
// service and web callbook.
namespace LOTW {

// "Resolving Host" ... "Response Completed" for the states 1-12; "Unknown: ("
// and the value and ")" for any other.
QString MSInetStateName(qint16 state);
// The text of an internet failure code (12001-12031, 12036); empty for 0 and
// for every other code.
QString TranslateErrorCode(qint32 code);
// The text of a transfer control failure for messages: the code, "[", its
// description (TranslateErrorCode of the code, else the fallback, else
// "unknown error code"), "]".
QString MSInetMessage(qint32 code, const QString& fallback);

} // namespace LOTW
