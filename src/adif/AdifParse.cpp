#include "adif/AdifParse.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportOptions.h"
#include "adif/import/ImportTags.h"
#include "common/ErrorLog.h"

#include <QScopeGuard>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <utility>

namespace ADIF {

namespace {

// The first c in text at or after from; -1 when there is none. (A plain
// scan: the spans are a tag's few characters, too short for Qt's vectorised
// search to pay for its set-up, and it runs for every tag of an import.)
qsizetype indexOfChar(QStringView text, char16_t c, qsizetype from = 0) {
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = from; i < text.size(); ++i)
        if (begin[i] == c)
            return i;
    return -1;
}

// The characters of a value that a program wrote with its length counted in
// UTF-8 bytes: the text from `from` to the next "<" (or the end of the
// buffer) when it is shorter than `length` characters and exactly `length`
// bytes long; -1 otherwise.
qsizetype byteCountedValueLength(const QString& buffer, qsizetype from, qint64 length) {
    // Only the first `length` characters need a look: a "<" past them
    // leaves the text at least `length` characters long.
    const qsizetype limit = length >= buffer.size() - from ? buffer.size() : from + static_cast<qsizetype>(length);
    qsizetype end = indexOfChar(QStringView(buffer).first(limit), u'<', from);
    if (end < 0) {
        if (limit < buffer.size())
            return -1;
        end = buffer.size();
    }
    const qsizetype chars = end - from;
    if (chars >= length)
        return -1;
    const QStringView text = QStringView(buffer).mid(from, chars);
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes == length ? chars : -1;
}

// QString::toLower of a tag name into `lower`: ASCII letters directly, in
// the room the text already has, anything else by Qt.
void asciiLower(QStringView name, QString& lower) {
    lower.resize(name.size());
    QChar* out = lower.data();
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            lower = name.toString().toLower();
            return;
        }
        *out++ = QChar(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
    }
}

// The text at `at` is "<eor>" in any case.
bool endOfRecordAt(const QString& buffer, qsizetype at) {
    static constexpr char16_t kMark[] = u"<eor>";
    if (buffer.size() - at < 5)
        return false;
    const QChar* c = buffer.constData() + at;
    for (int i = 0; i < 5; ++i) {
        char16_t u = c[i].unicode();
        if (u >= u'A' && u <= u'Z')
            u += u'a' - u'A';
        if (u != kMark[i])
            return false;
    }
    return true;
}

// The room a tag's lower-case name is written into, kept from one call to
// the next (a nested call, from a record handler, gets room of its own).
QString& spareLowerName() {
    thread_local QString spare;
    return spare;
}

// A tag's length as QString::toLongLong reads its trimmed text: plain digits
// directly, anything else by Qt.
qint64 tagLength(QStringView text, bool* numeric) {
    if (!text.isEmpty() && text.size() <= 18) {
        qint64 n = 0;
        bool digits = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            n = n * 10 + (u - u'0');
        }
        if (digits) {
            *numeric = true;
            return n;
        }
    }
    return text.trimmed().toLongLong(numeric);
}

} // namespace

void Parse(ImportContext& ctx, QString& buffer, dao::Recordset& rs, bool fromFile, bool checkDuplicates,
           qint16 importMode, bool external, RecordHandler onRecord) {
    ImportState& s = ctx.state;
    QSORecord& r = ctx.record;
    int state = 0;
    // The tag's name as written, for the failure report, and in lower case,
    // as the tag handling looks it up.
    QVarLengthArray<QChar, 32> fieldName;
    QString lowerName = std::move(spareLowerName());
    const auto keepLowerName = qScopeGuard([&lowerName] { spareLowerName() = std::move(lowerName); });
    QString value;
    QString creditName;
    // Where the buffer is cut when the call fails before it advanced: the
    // failing tag (or the whole buffer) is dropped, so that a caller looping
    // while the buffer is not empty always gets on.
    qsizetype dropTo = -1;
    bool advanced = false;
    bool endOfRecord = false;
    try {
        s.CurrentImportMode = importMode;
        const ParseCall call{buffer, rs, fromFile, checkDuplicates, importMode, external, ctx, &creditName};

        state = 2;
        const qsizetype lt = buffer.indexOf(QLatin1Char('<'));
        if (lt < 0) {
            r.import().ImportedRecordText += buffer;
            buffer.clear();
            return;
        }

        state = 4;
        if (endOfRecordAt(buffer, lt)) {
            state = 5;
            endOfRecord = true;
            dropTo = lt + 5;
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("ADIF.Parse: encountered EOR"));
            r.import().ImportedRecordText += QStringLiteral("<eor>");
            if (onRecord)
                onRecord(r, rs);
            state = 6;
            r.import().Logger32QSLRequested = false;
            r.import().Logger32eQSLRequested = false;
            r.import().Logger32LoTWRequested = false;
            r.import().ImportedeQSLAGFlag = false;
            r.import().ImportedeQSLSWLReportFlag = false;
            buffer.remove(0, lt + 5);
            advanced = true;
            ClearRecord(r);
            return;
        }

        state = 10;
        const qsizetype colon = buffer.indexOf(QLatin1Char(':'), lt);
        const qsizetype gt = colon < 0 ? -1 : buffer.indexOf(QLatin1Char('>'), colon);
        state = 11;
        if (gt < 0) {
            r.import().ImportedRecordText += buffer;
            buffer.clear();
            return;
        }
        dropTo = gt + 1;

        state = 12;
        // The tag is the last "<" before the ">": tags without a colon
        // ("<eoh>") and stray "<" before the tag are skipped.
        const qsizetype start = buffer.lastIndexOf(QLatin1Char('<'), gt);
        // The text between "<" and ">", copied only where a report or the
        // debug log shows it.
        const QStringView tagView = QStringView(buffer).mid(start + 1, gt - start - 1);
        QString& recordText = r.import().ImportedRecordText;
        // A record's text is mostly its line: room for it at its first tag.
        if (recordText.isEmpty())
            recordText.reserve(std::clamp<qsizetype>(buffer.size(), 256, 1024));
        recordText.append(QStringView(buffer).mid(start, gt - start + 1));
        const qsizetype tagColon = indexOfChar(tagView, u':');
        state = 13;
        if (tagColon < 0) {
            buffer.remove(0, gt + 1);
            return;
        }

        state = 14;
        const QStringView nameView = tagView.left(tagColon);
        fieldName.clear();
        fieldName.append(nameView.data(), nameView.size());
        asciiLower(nameView, lowerName);
        const qsizetype typeColon = indexOfChar(tagView, u':', tagColon + 1);
        const QStringView lengthText =
            typeColon < 0 ? tagView.mid(tagColon + 1) : tagView.mid(tagColon + 1, typeColon - tagColon - 1);

        state = 15;
        bool numeric = false;
        qint64 length = tagLength(lengthText, &numeric);
        // A length that is no 16-bit number gives an empty value; the tag is
        // handled all the same.
        if (!numeric || length < std::numeric_limits<qint16>::min() || length > std::numeric_limits<qint16>::max())
            length = 0;
        // Dropped and reported like a length that is no number: the operator
        // is told in the import's report, and it is no failure of the program.
        if (length < 0) {
            const QString tagText = tagView.toString();
            buffer.remove(0, gt + 1);
            advanced = true;
            ImportReport(QStringLiteral("Tag <") + tagText + QStringLiteral("> dropped: its length is negative"),
                         fromFile);
            return;
        }

        state = 16;
        const qsizetype valueStart = gt + 1;
        qint64 take = length;
        const qsizetype byteCounted = byteCountedValueLength(buffer, valueStart, length);
        // What can still come: the characters after the tag and, from a file,
        // at most one character per byte not read yet. A longer value is
        // bad input: when anything follows it (a tag on the line, more of
        // the file), the tag is dropped and the text after it read as tags
        // again, so that the records behind it are not lost in it; the last
        // value of the input is read as far as it goes.
        platform::sys::LineReader* input = fromFile ? s.InputFile.get() : nullptr;
        const qint64 unread = input && input->isOpen() ? std::max<qint64>(0, input->size() - input->position()) : 0;
        const qint64 available = (buffer.size() - valueStart) + unread;
        if (byteCounted < 0 && length > available && (unread > 0 || buffer.indexOf(QLatin1Char('<'), valueStart) >= 0)) {
            const QString tagText = tagView.toString();
            buffer.remove(0, valueStart);
            advanced = true;
            ImportReport(QStringLiteral("Tag <") + tagText + QStringLiteral("> dropped: its length runs past the end of the ") +
                             (fromFile ? QStringLiteral("file") : QStringLiteral("text")),
                         fromFile);
            return;
        }
        // Kept for the report of a value running past the end and the debug
        // log: the tag leaves the buffer below.
        const QString tagText = Common::GetDebug() || (byteCounted < 0 && buffer.size() - valueStart < length)
                                    ? tagView.toString()
                                    : QString();
        bool pastEnd = false;
        if (byteCounted >= 0) {
            take = byteCounted;
        } else if (fromFile && buffer.size() - valueStart < length) {
            state = 17;
            platform::sys::LineReader* file = input;
            QString line;
            while (buffer.size() - valueStart < length) {
                if (!file || !file->isOpen()) {
                    pastEnd = true;
                    break;
                }
                const QString lineEnd = file->lineEndText();
                try {
                    if (!file->readLine(line)) {
                        pastEnd = true;
                        break;
                    }
                } catch (const std::exception& e) {
                    IllegalRecord(r, QStringLiteral("Error while reading ") + buffer + QStringLiteral(" - ") +
                                      Common::ErrorDescription(e),
                                  fromFile);
                    buffer.clear();
                    ClearRecord(r);
                    return;
                }
                buffer += lineEnd + line;
            }
        }

        state = 18;
        // The tag and its value leave the buffer in one cut.
        if (buffer.size() - valueStart < take) {
            value = buffer.mid(valueStart);
            buffer.clear();
            advanced = true;
            if (pastEnd)
                ImportReport(QStringLiteral("The value of <") + tagText +
                                 QStringLiteral("> runs past the end of the file; it is read as far as it goes"),
                             fromFile);
        } else {
            value = buffer.mid(valueStart, take);
            buffer.remove(0, valueStart + take);
            advanced = true;
        }
        r.import().ImportedRecordText += value;

        state = 19;
        if (fromFile) {
            const QString recoverTag = CurrentRecoverStateProvinceTag();
            const QStringView recover = QStringView(recoverTag).trimmed();
            if (!recover.isEmpty() && QStringView(lowerName).compare(recover, Qt::CaseInsensitive) == 0)
                r.import().ImportedRecoveredState.set(value.toUpper());
        }

        state = 20;
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.Parse <") + tagText + QStringLiteral(">") + value);
        ImportTag(lowerName, value, call);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.Parse State = ") + QString::number(state) +
                                   QStringLiteral(", ImportMode = ") + QString::number(importMode) +
                                   QStringLiteral(", Fieldname = ") + QString(fieldName.data(), fieldName.size()) +
                                   QStringLiteral(", FieldContent = ") + value + QStringLiteral(", CreditName = ") + creditName);
        Common::WriteErrorLog(buffer);
        if (!advanced) {
            if (dropTo >= 0 && dropTo <= buffer.size())
                buffer.remove(0, dropTo);
            else
                buffer.clear();
            if (endOfRecord)
                ClearRecord(r);
        }
    }
}

} // namespace ADIF
