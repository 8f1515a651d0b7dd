#include "interop/DDECommon.h"

#include "common/ErrorLog.h"

namespace DDECommon {

QString EncodeField(const QString& name, const QString& value) {
    if (name.isEmpty())
        return QString();
    if (value.size() > 32767) {
        Common::ReportError(6, QStringLiteral("DDECommon.EncodeField"));
        return QString();
    }
    return QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char('>') + value;
}

} // namespace DDECommon
