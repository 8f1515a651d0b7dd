/*
 * Writes and reads the length-tagged records that travel with commands, and holds the siblings'
 * names and two window helpers. Both parsing entries share one reader. One of them hands its
 * result only to the caller, while the other also replaces a program-wide token table that the
 * positional getters read. Whoever uses those getters must therefore read its fields before
 * anything parses another record.
 */
#include "interop/dde/DDECommon.h"

#include "common/ErrorLog.h"
#include "platform/forms/Form.h"

#include <QWidget>

#include <vector>

namespace DDECommon {

QString EncodeField(const QString& name, const QString& value) {
    if (name.isEmpty())
        return QString();
    if (value.size() > 32767) {
        Common::ReportError(6, QStringLiteral("DDECommon.EncodeField"));
        return QString();
    }
    // The name "xcvrfreq" with the value "14025" gives "<xcvrfreq:5>14025". Because the reader
    // goes by the length, a value may itself contain "<" or ">".
    return QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char('>') + value;
}

QString StripTrailingCRLF(const QString& text) {
    if (text.size() > 2 && text.endsWith(QStringLiteral("\r\n")))
        return text.left(text.size() - 2);
    return text;
}

namespace {

// The fields of the last parsed argument record.
std::vector<std::pair<QString, QString>>& tokens() {
    // One table for the whole program, created at first use and replaced whole by each
    // ParseRecord, also by one that finds no fields.
    static std::vector<std::pair<QString, QString>> parsed;
    return parsed;
}

} // namespace

namespace {

// A field's length as the writer puts it: decimal digits, blanks around them
// allowed; anything else (a sign, a type letter after a second colon, more
// than 32,767) reads as 0.
qsizetype fieldLength(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    // Leading zeros read as the number they lead ("007" is 7).
    qsizetype first = 0;
    // Stops at the last character, so "000" keeps one "0" and still reads as a number.
    while (first < t.size() - 1 && t.at(first) == QLatin1Char('0'))
        ++first;
    // Tested before the conversion: at most five digits reach toInt, so it cannot overflow, and
    // 32768 to 99999 are sorted out below.
    if (t.size() - first > 5)
        return 0;
    const int n = t.mid(first).toInt();
    return n > 32767 ? 0 : n;
}

// The reader's positions in what remains of a record are 1-based and at most
// 32,767.
constexpr qsizetype kLastPosition = 32767;

// The parse, reporting under the caller's trace name.
RecordFields parse(const QString& text, const QString& trace) {
    RecordFields parsed;
    try {
        // A view into the caller's text that shrinks from the front; names and values are copied
        // out of it, so the result does not depend on the text afterwards.
        QStringView rest(text);
        while (!rest.isEmpty()) {
            const qsizetype open = rest.indexOf(QLatin1Char('<'));
            if (open < 0)
                break;
            if (rest.mid(open, 5).compare(QLatin1String("<eor>"), Qt::CaseInsensitive) == 0)
                break;
            if (open + 1 > kLastPosition) {
                Common::ReportError(6, trace + QStringLiteral(": a field beyond position 32767"));
                break;
            }
            const qsizetype close = rest.indexOf(QLatin1Char('>'), open);
            if (close < 0)
                break;
            if (close + 1 > kLastPosition) {
                Common::ReportError(6, trace + QStringLiteral(": a field beyond position 32767"));
                break;
            }
            const QStringView tag = rest.mid(open + 1, close - open - 1);
            const qsizetype colon = tag.indexOf(QLatin1Char(':'));
            if (colon < 0)
                break;
            const qsizetype length = fieldLength(tag.mid(colon + 1).toString());
            // mid cuts the value short when fewer characters remain than the tag promises.
            const QStringView value = rest.mid(close + 1, length);
            // Tested before the field is added: the first 100 fields are kept and returned.
            if (parsed.size() == 100) {
                Common::ReportError(9, trace + QStringLiteral(": more than 100 fields"));
                break;
            }
            parsed.emplace_back(tag.left(colon).toString(), value.toString());
            // Comes before the position test, so a value that reaches the end of the text ends the
            // record without a report, even close to the limit.
            if (close + 1 + length >= rest.size())
                break;
            // The text after the value starts beyond what the reader reaches.
            if (close + 2 + length > kLastPosition) {
                Common::ReportError(6, trace + QStringLiteral(": a field beyond position 32767"));
                break;
            }
            // In "<a:2>xy<b:1>z" the first ">" is at 4 and the length is 2, so the rest starts at
            // 4 + 1 + 2 = 7, which is "<b:1>z". Positions count from this new start.
            rest = rest.mid(close + 1 + length);
        }
    } catch (const std::exception& e) {
        // The fields read before the failure are still returned.
        Common::ReportError(e, trace);
    }
    return parsed;
}

} // namespace

RecordFields ParseFields(const QString& text) { return parse(text, QStringLiteral("DDECommon.ParseFields")); }

QString FieldValue(const RecordFields& fields, int n) {
    return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(n - 1)].second : QString();
}

RecordFields ParseRecord(const QString& text) {
    tokens() = parse(text, QStringLiteral("DDECommon.ParseRecord"));
    return tokens();
}

qint16 GetParsedTokenCount() { return static_cast<qint16>(tokens().size()); }

std::pair<QString, QString> GetToken(qint16 i) {
    const auto& parsed = tokens();
    if (i < 1) {
        Common::ReportError(9, QStringLiteral("DDECommon.GetToken"));
        return {};
    }
    // The reader stops at 100 fields, so the size fits the 16-bit type.
    if (i > static_cast<qint16>(parsed.size()))
        return {};
    return parsed[i - 1];
}

QString GetTokenValue(qint16 i) { return GetToken(i).second; }

namespace {

struct SiblingNames {
    const char* server;
    const char* nick;
};

// The order is the sibling index used by the constants in DDEClientLinks.h, with this program at
// 1. The two name functions test against a literal 7, so a new row needs both of them changed as
// well.
constexpr SiblingNames kSiblingNames[] = {
    {"XcvrControlServer", "HD"}, {"LogServer", "VRX"},        {"QSLInfoServer", "WK"}, {"QuindleServer", "QDL"},
    {"SpotServer", "PL"},        {"PropagationServer", "SN"}, {"ModeServer", "TT"},
};

} // namespace

void Activate(platform::forms::Form& window) {
    try {
        window.setWindowState(0);
        window.window()->raise();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDECommon.Activate"));
    }
}

void Iconify() {
    try {
        for (platform::forms::Form* form : platform::forms::Forms::all())
            form->setWindowState(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDECommon.Iconify"));
    }
}

QString ServerName(qint16 index) {
    return index >= 0 && index < 7 ? QString::fromLatin1(kSiblingNames[index].server) : QString();
}

QString ServerNickName(qint16 index) {
    return index >= 0 && index < 7 ? QString::fromLatin1(kSiblingNames[index].nick) : QString();
}

} // namespace DDECommon
