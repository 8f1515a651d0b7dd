#include "online/LOTWMessages.h"

#include "platform/net/InetControl.h"

namespace LOTW {

QString MSInetMessage(qint32 code, const QString& responseInfo) {
    QString description = platform::net::InternetErrorText(code);
    if (description.isEmpty())
        description = responseInfo.isEmpty() ? QStringLiteral("unknown error code") : responseInfo;
    return QString::number(code) + QLatin1Char('[') + description + QLatin1Char(']');
}

} // namespace LOTW
