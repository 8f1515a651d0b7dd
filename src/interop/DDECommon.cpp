/*
 * Writes and reads records made of "<name:length>value" fields, and gives the siblings' names by
 * index. ParseRecord keeps its fields in one shared list, which the token functions read with
 * indices from 1, so the next ParseRecord replaces what they return. ParseFields and FieldValue
 * work on a list the caller holds.
 */
#include "interop/DDECommon.h"

#include "common/ErrorLog.h"

#include <vector>

namespace DDECommon {

QString EncodeField(const QString& name, const QString& value) {
    if (name.isEmpty())
        return QString();
    // An oversized value gives an empty string, so the field is simply absent from a record joined
    // from several.
    if (value.size() > 32767) {
        Common::ReportError(6, QStringLiteral("DDECommon.EncodeField"));
        return QString();
    }
    // Name "call" with value "K1ABC" gives "<call:5>K1ABC".
    return QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char('>') + value;
}

QString StripTrailingCRLF(const QString& text) {
    // A text that is nothing but CR LF comes back unchanged, because of the size check.
    if (text.size() > 2 && text.endsWith(QStringLiteral("\r\n")))
        return text.left(text.size() - 2);
    return text;
}

namespace {

// The fields of the last parsed argument record.
std::vector<std::pair<QString, QString>>& tokens() {
    static std::vector<std::pair<QString, QString>> parsed;
    return parsed;
}

} // namespace

RecordFields ParseFields(const QString& text) {
    RecordFields parsed;
    qsizetype pos = text.indexOf(QLatin1Char('<'));
    // Fields after the hundredth are ignored.
    while (pos >= 0 && pos < text.size() && parsed.size() < 100) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), pos);
        if (close < 0)
            break;
        const QString tag = text.mid(pos + 1, close - pos - 1);
        if (tag.compare(QLatin1String("eor"), Qt::CaseInsensitive) == 0)
            break;
        const qsizetype colon = tag.indexOf(QLatin1Char(':'));
        if (colon < 0)
            break;
        bool ok = false;
        // Takes what stands between the first and second colon, so "call:5:S" gives 5. An
        // unreadable or negative length counts as 0.
        qsizetype length = tag.mid(colon + 1).section(QLatin1Char(':'), 0, 0).trimmed().toLongLong(&ok);
        if (!ok || length < 0)
            length = 0;
        const QString value = text.mid(close + 1, length);
        parsed.emplace_back(tag.left(colon), value);
        // Resuming after the value keeps a '<' inside it from being taken for a tag.
        pos = text.indexOf(QLatin1Char('<'), close + 1 + value.size());
    }
    return parsed;
}

QString FieldValue(const RecordFields& fields, int n) {
    return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(n - 1)].second : QString();
}

void ParseRecord(const QString& text) { tokens() = ParseFields(text); }

qint16 GetParsedTokenCount() { return static_cast<qint16>(tokens().size()); }

std::pair<QString, QString> GetToken(qint16 i) {
    const auto& parsed = tokens();
    if (i < 1 || i > static_cast<qint16>(parsed.size()))
        return {};
    return parsed[i - 1];
}

QString GetTokenValue(qint16 i) { return GetToken(i).second; }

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
