// The reading of a QRZ logbook FETCH reply: its NAME=value fields, its status
// and count, its log IDs and its entity-escaped ADIF records.
#include "online/qrz/QRZLogbook.h"

#include "common/ErrorLog.h"
#include "platform/sys/LineReader.h"

#include <QRegularExpression>

namespace ADIF {

namespace {

// The names a reply's fields have; an "&" begins a field only before one of
// them and "=".
const QRegularExpression& fieldStart() {
    static const QRegularExpression re(QStringLiteral("(?:^|&)(RESULT|STATUS|COUNT|REASON|LOGIDS|ADIF|EXTENDED)="),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// An "&" that begins a field of some other name.
const QRegularExpression& otherField() {
    static const QRegularExpression re(QStringLiteral("&([A-Za-z_][A-Za-z0-9_]*)="));
    return re;
}

// The ADIF value with its character references decoded, each once.
QString decodeEntities(const QString& text) {
    static const QRegularExpression entity(QStringLiteral("&(lt|gt|amp|quot|apos|#0*39);"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        const QString name = m.captured(1).toLower();
        out += name == u"lt" ? QChar(u'<') : name == u"gt" ? QChar(u'>') : name == u"amp" ? QChar(u'&')
             : name == u"quot" ? QChar(u'"') : QChar(u'\'');
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

// One record's text (up to its <EOR>) as upper-case fields; false with why
// when a tag cannot be read.
bool readRecord(const QString& text, QString& record, QString& why) {
    record.clear();
    qsizetype at = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), at);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), open);
        if (close < 0) {
            why = QStringLiteral("No > in ADIF field definition: ") + text.mid(open, 40);
            return false;
        }
        const QStringView spec = QStringView(text).mid(open + 1, close - open - 1);
        const qsizetype colon = spec.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            why = QStringLiteral("No colon in ADIF field definition: ") + text.mid(open, 40);
            return false;
        }
        const QString name = spec.left(colon).trimmed().toString().toUpper();
        QStringView lengthText = spec.mid(colon + 1);
        if (const qsizetype type = lengthText.indexOf(QLatin1Char(':')); type >= 0)
            lengthText = lengthText.left(type);
        bool ok = false;
        const int length = lengthText.toInt(&ok);
        if (!ok || length < 0) {
            why = QStringLiteral("Can't extract field count from field definition: ") + text.mid(open, 40);
            return false;
        }
        if (close + 1 + length > text.size()) {
            why = QStringLiteral("Can't extract field value from field definition: ") + text.mid(open, 40);
            return false;
        }
        QString value = text.mid(close + 1, length);
        if (name == u"CALL" || name == u"STATION_CALLSIGN")
            value = QRZModule::ReplaceQRZUnderscores(value);
        record += QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char('>') + value;
        at = close + 1 + length;
    }
    record += QStringLiteral("<EOR>");
    return true;
}

void readRecords(const QString& adif, QRZReply& reply) {
    static const QRegularExpression eor(QStringLiteral("<eor>"), QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    for (auto it = eor.globalMatch(adif); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = adif.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        QString record, why;
        if (readRecord(text, record, why))
            reply.records << record;
        else
            reply.unreadable << why;
    }
    const QString rest = adif.mid(at).trimmed();
    if (!rest.isEmpty())
        reply.unreadable << QStringLiteral("record without <EOR>: ") + rest.left(40);
}

} // namespace

QString QRZReplyText(const QByteArray& bytes) {
    return platform::sys::isValidUtf8(bytes.constData(), bytes.size())
               ? QString::fromUtf8(bytes)
               : platform::sys::fromWindows1252(bytes.constData(), bytes.size());
}

QRZReply ReadQRZReply(const QString& text) {
    QRZReply reply;
    const QString line = text.trimmed();
    QList<QRegularExpressionMatch> starts;
    for (auto it = fieldStart().globalMatch(line); it.hasNext();)
        starts << it.next();
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const QString name = starts[i].captured(1).toUpper();
        const qsizetype from = starts[i].capturedEnd();
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1].capturedStart() : line.size();
        QString value = line.mid(from, end - from);
        // Another name inside a plain value is none of the reply's: it is
        // told in the error log and its field left out. (The ADIF value is
        // entity-escaped, so an "&" in it begins no field.)
        if (name != u"ADIF")
            if (const QRegularExpressionMatch other = otherField().match(value); other.hasMatch()) {
                Common::WriteErrorLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: invalid response name ") +
                                      other.captured(1));
                value.truncate(other.capturedStart());
            }
        if (name == u"RESULT" || name == u"STATUS")
            reply.status = value.compare(QLatin1String("AUTH"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("Authentication error")
                               : value;
        else if (name == u"COUNT")
            reply.countText = value;
        else if (name == u"REASON")
            reply.reason = value;
        else if (name == u"LOGIDS")
            // An empty ID between commas is kept: it ends the log-ID pass.
            reply.logIds = value.trimmed().isEmpty() ? QStringList() : value.split(QLatin1Char(','));
        else if (name == u"ADIF")
            readRecords(decodeEntities(value), reply);
    }
    bool ok = false;
    const qint32 count = reply.countText.trimmed().toInt(&ok);
    reply.count = ok ? count : -1;
    if (reply.status.isEmpty()) {
        // No logbook answer at all (a web page, garbage, nothing).
        reply.error = QStringLiteral("no RESULT or STATUS in QRZ's reply");
    } else if (reply.status.toUpper() != u"OK") {
        if (reply.status.toUpper() == u"FAIL" && reply.reason.isEmpty() && reply.count == 0)
            reply.nothingNew = true;
        else
            reply.error = QStringLiteral("status = ") + reply.status + QStringLiteral(", QRZReason = ") + reply.reason;
    } else if (reply.count < 0) {
        reply.error = QStringLiteral("invalid count of confirmed QSOs");
    }
    for (QString& id : reply.logIds)
        id = id.trimmed();
    return reply;
}

} // namespace ADIF
