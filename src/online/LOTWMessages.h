#pragma once

#include <QString>
#include <QtGlobal>

namespace LOTW {

// The text of a transfer control failure for messages: the code, "[", its
// description (the internet error text of the code, else the response
// information, else "unknown error code"), "]".
QString MSInetMessage(qint32 code, const QString& responseInfo);

} // namespace LOTW
