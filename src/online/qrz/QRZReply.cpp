// The reading of a QRZ logbook FETCH reply: its NAME=value fields, its status
// and count, its log IDs and its entity-escaped ADIF records.
#include "online/qrz/QRZLogbook.h"

#include "common/ErrorLog.h"
#include "platform/sys/LineReader.h"


namespace ADIF {

QString QRZReplyText(const QByteArray& bytes) {
    return platform::sys::isValidUtf8(bytes.constData(), bytes.size())
               ? QString::fromUtf8(bytes)
               : platform::sys::fromWindows1252(bytes.constData(), bytes.size());
}

QRZReply ReadQRZReply(const QString& text, const std::function<QString(const QString&)>& onRecord,
                      const std::function<bool()>& aborted) {
    QRZReply reply;
    // Only the first line is read, up to its CR; an "&" ends its last value
    // as it ends every other.
    const qsizetype cr = text.indexOf(u'\r');
    const QString line = (cr < 0 ? text : text.left(cr)) + u'&';
    enum class State { Name, Status, Count, Reason, LogIds, Skip, Adif };
    State state = State::Name;
    QString name, logIdText, record;
    const qsizetype last = line.size() - 1;
    qsizetype pos = 0;
    auto scanError = [&](const QString& why) {
        reply.error = why;
        reply.scanError = true;
    };
    while (pos <= last && !reply.scanError && !reply.aborted) {
        const QChar c = line.at(pos);
        if (state == State::Name) {
            if (c != u'=') {
                name += c;
                ++pos;
                continue;
            }
            const QString upper = name.toUpper();
            if (upper == u"RESULT" || upper == u"STATUS") {
                state = State::Status;
                reply.status.clear();
            } else if (upper == u"COUNT") {
                state = State::Count;
                reply.countText.clear();
            } else if (upper == u"REASON") {
                state = State::Reason;
                reply.reason.clear();
            } else if (upper == u"ADIF") {
                state = State::Adif;
                record.clear();
            } else if (upper == u"LOGIDS") {
                state = State::LogIds;
            } else if (upper == u"EXTENDED") {
                state = State::Skip;
            } else {
                // A name of no field this reader knows: its value is passed
                // over as EXTENDED's.
                Common::WriteErrorLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: invalid response name ") + name);
                state = State::Skip;
            }
            ++pos;
            continue;
        }
        if (state != State::Adif) {
            if (c != u'&') {
                QString* value = state == State::Status   ? &reply.status
                                 : state == State::Count  ? &reply.countText
                                 : state == State::Reason ? &reply.reason
                                 : state == State::LogIds ? &logIdText
                                                          : nullptr;
                if (value)
                    *value += c;
                ++pos;
                continue;
            }
            if (state == State::Status && reply.status.compare(QLatin1String("AUTH"), Qt::CaseInsensitive) == 0)
                reply.status = QStringLiteral("Authentication error");
            if (pos == last)
                break;
            state = State::Name;
            name.clear();
            ++pos;
            continue;
        }
        // The ADIF value: its tags are "&lt;NAME:length&gt;", its records
        // end with "&lt;EOR&gt;"; what stands between them is passed over.
        if (aborted && aborted()) {
            Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: aborted"));
            reply.aborted = true;
            break;
        }
        if (c != u'&') {
            ++pos;
            continue;
        }
        if (pos == last)
            break;
        if (line.mid(pos, 11).compare(QLatin1String("&LT;EOR&GT;"), Qt::CaseInsensitive) == 0) {
            pos += 11;
            record += QStringLiteral("<EOR>");
            reply.records << record;
            const QString why = onRecord ? onRecord(record) : QString();
            record.clear();
            if (!why.isEmpty())
                scanError(why);
            continue;
        }
        if (line.mid(pos, 4).compare(QLatin1String("&LT;"), Qt::CaseInsensitive) != 0) {
            state = State::Name;
            name.clear();
            ++pos;
            continue;
        }
        const QString definition = line.mid(pos, 40);
        const qsizetype colon = line.indexOf(u':', pos + 4);
        if (colon < 0) {
            scanError(QStringLiteral("No colon in ADIF field definition: ") + definition);
            break;
        }
        const qsizetype close = line.indexOf(QLatin1String("&GT;"), colon + 1, Qt::CaseInsensitive);
        if (close < 0) {
            scanError(QStringLiteral("No > in ADIF field definition: ") + definition);
            break;
        }
        const QString field = line.mid(pos + 4, colon - pos - 4).toUpper();
        bool ok = false;
        const qint16 length = line.mid(colon + 1, close - colon - 1).trimmed().toShort(&ok);
        if (!ok) {
            scanError(QStringLiteral("Can't extract field count from field definition: ") + definition);
            break;
        }
        if (length < 0) {
            scanError(QStringLiteral("Can't extract field value from field definition: ") + definition);
            break;
        }
        QString value = line.mid(close + 4, length);
        pos = close + 4 + length;
        // The separator after the value is passed over; a tag that follows
        // the value at once is read as a tag (passing over its "&" would
        // lose it and every record after it).
        if (pos <= last && line.at(pos) != u'&')
            ++pos;
        if (field == u"CALL" || field == u"STATION_CALLSIGN")
            value = QRZModule::ReplaceQRZUnderscores(value);
        record += u'<' + field + u':' + QString::number(length) + u'>' + value;
    }
    if (!logIdText.trimmed().isEmpty()) {
        // An empty ID between commas is kept: it ends the log-ID pass.
        reply.logIds = logIdText.split(u',');
        for (QString& id : reply.logIds)
            id = id.trimmed();
    }
    Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs QRZStatus = ") + reply.status +
                     QStringLiteral(", QRZreason = ") + reply.reason + QStringLiteral(", QRZCount = ") + reply.countText);
    if (reply.scanError || reply.aborted)
        return reply;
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
    return reply;
}

} // namespace ADIF
