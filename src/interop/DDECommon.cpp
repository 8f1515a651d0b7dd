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

QString StripTrailingCRLF(const QString& text) {
    if (text.size() > 2 && text.endsWith(QStringLiteral("\r\n")))
        return text.left(text.size() - 2);
    return text;
}

namespace {

struct SiblingNames {
    const char* server;
    const char* nick;
};

constexpr SiblingNames kSiblingNames[] = {
    {"XcvrControlServer", "HD"}, {"LogServer", "VRX"},        {"QSLInfoServer", "WK"}, {"QuindleServer", "QDL"},
    {"SpotServer", "PL"},        {"PropagationServer", "SN"}, {"ModeServer", "TT"},
};

} // namespace

QString ServerName(qint16 index) {
    return index >= 0 && index < 7 ? QString::fromLatin1(kSiblingNames[index].server) : QString();
}

QString ServerNickName(qint16 index) {
    return index >= 0 && index < 7 ? QString::fromLatin1(kSiblingNames[index].nick) : QString();
}

} // namespace DDECommon
