/*
 * Owns the single open export file and supplies the text pieces that the record writers put into
 * it: fields, dates, times, frequencies, state and county forms, and file headers. OpenExportFile
 * comes first, then the write functions, then CloseExportFile; writing with no file open raises an
 * error. AppendField gathers a record in the shared ExportRecordText(), which a builder must clear
 * before each record. The file functions raise their write errors, whereas the header writers
 * report them and return normally. MyQTHMap holds the log's QTHs table in memory, so that a lookup
 * per QSO needs no database access.
 */
#include "adif/export/ExportWriters.h"

#include "adif/import/ImportValues.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "reference/locations/Geography.h"

#include <QFile>
#include <QHash>
#include <QIODevice>

#include <cmath>

namespace ADIF {

namespace {

// State of the one export file of the process; opening another file replaces it. The file pointer
// is null whenever no export file is open.
struct ExportFileState {
    std::unique_ptr<QFile> file;
    bool endedWithLineEnd = true;
};

ExportFileState& exportFile() {
    static ExportFileState state;
    return state;
}

[[noreturn]] void raiseWriteFailure(const QFile& file) {
    throw platform::Error(57, QStringLiteral("Device I/O error: ") + file.errorString());
}

} // namespace

// Opens the file for writing and returns false, with the reason in error when that is not null, if
// it cannot. A file still held from before is let go first, so after a failure no export file is
// open.
bool OpenExportFile(const QString& pathname, bool append, QString* error) {
    ExportFileState& s = exportFile();
    s.file.reset();
    auto file = std::make_unique<QFile>(pathname);
    s.endedWithLineEnd = true;
    // Appending to a file whose last line has no line end would join the first new line to it, so
    // the last byte is looked up for ExportFileEndedWithLineEnd(). A second QFile does this
    // because the export file is opened for writing only. New and empty files, and ones the probe
    // cannot open, count as ended.
    if (append && file->exists() && file->size() > 0) {
        QFile probe(pathname);
        if (probe.open(QIODevice::ReadOnly) && probe.seek(probe.size() - 1)) {
            char last = 0;
            s.endedWithLineEnd = probe.getChar(&last) && (last == '\n' || last == '\r');
        }
    }
    const QIODevice::OpenMode mode = append ? (QIODevice::WriteOnly | QIODevice::Append)
                                            : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (pathname.isEmpty() || !file->open(mode)) {
        if (error)
            *error = pathname.isEmpty() ? QStringLiteral("Bad file name or number") : file->errorString();
        return false;
    }
    // Stored only after a successful open, so a non-null pointer means a file ready for writing.
    s.file = std::move(file);
    return true;
}

bool ExportFileOpen() { return exportFile().file != nullptr; }

bool ExportFileEndedWithLineEnd() { return exportFile().endedWithLineEnd; }

// Writes the text as UTF-8, adding no line end. The count is compared in bytes, as "é" is one
// character but two bytes; a short write raises an error.
void WriteExportText(const QString& text) {
    ExportFileState& s = exportFile();
    if (!s.file)
        throw platform::Error(52, QStringLiteral("Bad file name or number"));
    const QByteArray bytes = text.toUtf8();
    if (s.file->write(bytes) != bytes.size())
        raiseWriteFailure(*s.file);
}

void WriteExportLine(const QString& line) { WriteExportText(line + QStringLiteral("\r\n")); }

void CloseExportFile() {
    ExportFileState& s = exportFile();
    if (!s.file)
        return;
    // Taken out of the shared state first, so that the export counts as closed even when the flush
    // fails and raises.
    std::unique_ptr<QFile> file = std::move(s.file);
    // QFile buffers its writes, so a full disk may show only here. The result is kept until the
    // file is closed and raised after that.
    const bool flushed = file->flush();
    file->close();
    if (!flushed)
        raiseWriteFailure(*file);
}

void FlushExportFile() {
    ExportFileState& s = exportFile();
    if (s.file && !s.file->flush())
        raiseWriteFailure(*s.file);
}

QString& ExportRecordText() {
    static QString text;
    return text;
}

// Returns the same form that AppendField adds to the record: name, length, value and one blank. An
// empty value gives no field at all.
QString EncodeField(const QString& name, const QString& value) {
    if (value.isEmpty())
        return {};
    return QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char('>') + value +
           QLatin1Char(' ');
}

void AppendField(const QString& name, const QString& value) {
    if (value.isEmpty())
        return;
    QString& r = ExportRecordText();
    r += QLatin1Char('<');
    r += name;
    r += QLatin1Char(':');
    // The length's digits, as QString::number writes them.
    char16_t digits[20];
    int n = 0;
    for (qsizetype length = value.size(); length > 0 || n == 0; length /= 10)
        digits[n++] = static_cast<char16_t>(u'0' + length % 10);
    while (n > 0)
        r += QChar(digits[--n]);
    r += QLatin1Char('>');
    r += value;
    r += QLatin1Char(' ');
}

// Adds a numeric item under the given name, or under its own field name when that is empty. The
// value -1 means nothing to export. Text that is not a number is reported here and not passed on,
// so the rest of the record is still built.
void AppendLongField(int item, const QSORecord& qso, const QString& name) {
    try {
        const QString text = qso[item];
        bool ok = false;
        const double value = TextToDouble(text.trimmed(), &ok);
        if (!ok)
            throw platform::Error(13, QStringLiteral("Type mismatch"));
        if (value == -1)
            return;
        // The stored text is written; the parsed number serves only for the checks above.
        AppendField(name.isEmpty() ? CorvelModule::QSOFieldName(item) : name, text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.AppendLongField"));
    }
}

// Leaves out a date equal to kFarDate, which is compared as exact text, so the value has to arrive
// in that same form.
void AppendOptionalADIFDateField(const QString& name, const QString& value) {
    if (value == QLatin1String(kFarDate))
        return;
    AppendField(name, value);
}

void ExportField(int item, const QSORecord& qso) { AppendField(CorvelModule::QSOFieldName(item), qso[item]); }

// Removes every "<" in the text, wherever it stands. ADIF readers take that character as the start
// of a field, so free text in a header must not contain one.
QString RemoveLeadingAngleBrackets(const QString& text) { return QString(text).remove(QLatin1Char('<')); }

QString DXBaseFreqFormat(double frequency) {
    try {
        // "###.#####": at most five decimals, none kept when trailing zeros,
        // no digit before the separator below 1, the separator always.
        QString t = QString::number(std::fabs(frequency), 'f', 5);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.startsWith(QLatin1String("0.")))
            t.remove(0, 1);
        // A negative value that rounds to zero has become "." by now and gets no sign.
        if (frequency < 0 && t != QLatin1String("."))
            t.prepend(QLatin1Char('-'));
        const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
        if (!separator.isEmpty() && separator != QLatin1String("."))
            t.replace(QLatin1Char('.'), separator);
        // A second point is set after the third decimal: 14.07412 becomes "14.074.12", while
        // 14.074 stays as it is. When the locale's separator is not a point, none is found and the
        // text is returned ungrouped, such as "14,07412".
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        if (dot < 0 || t.size() - dot - 1 <= 3)
            return t;
        return t.left(dot + 4) + QLatin1Char('.') + t.mid(dot + 4);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.DXBaseFreqFormat"));
        return {};
    }
}

// Replaces the stored state for certain entities. Entities 15 and 54 change one code each, in
// either letter case, and keep other states; the six after them have a fixed code that is returned
// even for an empty state.
QString ADIFStateCode(qint16 entity, const QString& state) {
    switch (entity) {
    case 15: return state.toUpper() == QLatin1String("ZK") ? QStringLiteral("CT") : state;
    case 54: return state.toUpper() == QLatin1String("TU") ? QStringLiteral("NV") : state;
    case 61: return QStringLiteral("AR");
    case 147: return QStringLiteral("LH");
    case 151: return QStringLiteral("LO");
    case 153: return QStringLiteral("MA");
    case 177: return QStringLiteral("MT");
    case 192: return QStringLiteral("O");
    default: return state;
    }
}

// Gives counties of entities 6, 110 and 291 the form "state,county"; other entities keep the text
// unchanged. With state MA, "Middlesex", ",Middlesex" and "MA, Middlesex" all become
// "MA,Middlesex". A state already in the county text wins over the state argument, and with
// neither the county is returned as it came.
QString USCountyForm(qint16 entity, const QString& state, const QString& county) {
    if ((entity != 6 && entity != 110 && entity != 291) || county.isEmpty())
        return county;
    const QString st = state.trimmed();
    const qsizetype comma = county.indexOf(QLatin1Char(','));
    if (comma >= 0 && comma < county.size() - 1) {
        const QString left = county.left(comma).trimmed();
        const QString right = county.mid(comma + 1).trimmed();
        if (!left.isEmpty())
            return left + QLatin1Char(',') + right;
        return st.isEmpty() ? county : st + QLatin1Char(',') + right;
    }
    return st.isEmpty() ? county : st + QLatin1Char(',') + county;
}

qint16 EntityNumber(const QString& dxccId) {
    bool ok = false;
    const double v = dxccId.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v);
    // Checked before the cast because converting a double outside the range of qint16 is
    // undefined. Such numbers give 0, the same as text that is no number.
    return r < -32768 || r > 32767 ? qint16(0) : static_cast<qint16>(r);
}

// Tries TextToDouble first and falls back to LocaleDoubleValue for text it does not accept or that
// is not finite.
double NumberValue(const QString& text) {
    bool ok = false;
    const double v = TextToDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(v))
        return v;
    return LocaleDoubleValue(text.trimmed());
}

// Writes three to six decimals with a point, whatever the locale: 7 gives "7.000", 14.07405 gives
// "14.07405". Zero gives "", which AppendField then leaves out.
QString StandardFrequencyText(double value) {
    if (value == 0)
        return {};
    QString t = QString::number(std::fabs(value), 'f', 6);
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) - 1 > 3)
        t.chop(1);
    return value < 0 ? QLatin1Char('-') + t : t;
}

namespace {

// True when count digits stand at from; text that ends too early gives false, not an access past
// its end.
bool isoDigits(const QString& t, qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i)
        if (i >= t.size() || !t[i].isDigit())
            return false;
    return true;
}

} // namespace

// Returns yyyymmdd. Text starting with yyyy-mm-dd is cut up directly, which spares the general
// parser, so "2024-03-05 09:05:07" gives "20240305"; only its shape is checked. Other text goes
// through the OLE date parser, and empty or unreadable text gives "".
QString ADIFDateText(const QString& text) {
    if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') && isoDigits(text, 0, 4) &&
        isoDigits(text, 5, 2) && isoDigits(text, 8, 2)) {
        const QStringView t(text);
        QString out;
        out.reserve(8);
        return out.append(t.left(4)).append(t.mid(5, 2)).append(t.mid(8, 2));
    }
    double d = 0;
    if (text.isEmpty() || !platform::ole::parse(text.trimmed(), d))
        return {};
    const platform::ole::DateParts p = platform::ole::toParts(d);
    return QStringLiteral("%1%2%3").arg(p.year, 4, 10, QLatin1Char('0')).arg(p.month, 2, 10, QLatin1Char('0')).arg(
        p.day, 2, 10, QLatin1Char('0'));
}

// Returns hhnnss, so "2024-03-05 09:05:07" gives "090507". As in ADIFDateText, the known layouts
// are cut by position and the rest is parsed; "" means there is no readable time.
QString ADIFTimeText(const QString& text) {
    // "yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd" (midnight) or "hh:nn:ss" (no date).
    if (text.size() == 19 && text[10] == QLatin1Char(' ') && text[13] == QLatin1Char(':')) {
        const QStringView t(text);
        QString out;
        out.reserve(6);
        return out.append(t.mid(11, 2)).append(t.mid(14, 2)).append(t.mid(17, 2));
    }
    if (text.size() == 10 && text[4] == QLatin1Char('-'))
        return QStringLiteral("000000");
    if (text.size() == 8 && text[2] == QLatin1Char(':') && text[5] == QLatin1Char(':'))
        return text.left(2) + text.mid(3, 2) + text.mid(6, 2);
    double d = 0;
    if (text.isEmpty() || !platform::ole::parse(text.trimmed(), d))
        return {};
    const platform::ole::DateParts p = platform::ole::toParts(d);
    return QStringLiteral("%1%2%3").arg(p.hour, 2, 10, QLatin1Char('0')).arg(p.minute, 2, 10, QLatin1Char('0')).arg(
        p.second, 2, 10, QLatin1Char('0'));
}

// Returns the direction letter, three-digit degrees and decimal minutes: 71 degrees, 5 minutes, 15
// seconds with W gives "W071 05.250". Empty text, 360 degrees or more and a failed parse give "".
QString ConvertLatLonToLocation(const QString& latLon) {
    try {
        const QString t = latLon.trimmed().toUpper();
        if (t.isEmpty())
            return {};
        // The letter is taken from the end of the text, which is why trimming and upper case come
        // first.
        const QChar letter = t.back();
        const LatLonModule::Angle a = CorvelModule::ParseLatLonString(t);
        if (a.Degrees >= 360)
            return {};
        const double minutes = a.Minutes + a.Seconds / 60.0;
        QString m = QString::number(minutes, 'f', 3);
        // A point before position 2 means a single minutes digit, so "5.250" is padded to
        // "05.250".
        if (m.indexOf(QLatin1Char('.')) < 2)
            m.prepend(QLatin1Char('0'));
        return letter + QStringLiteral("%1").arg(static_cast<int>(a.Degrees), 3, 10, QLatin1Char('0')) +
               QLatin1Char(' ') + m;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ConvertLatLonToLocation"));
        return {};
    }
}

QString ExportProgramName() { return CorvelModule::GetProgramName(); }

namespace {

QString createdTimestamp(double utc) {
    const platform::ole::DateParts p = platform::ole::toParts(utc);
    return QStringLiteral("%1%2%3 %4%5%6")
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

// Lines 1-5 of both headers.
QString headerStart(double utc) {
    // The cleaned name is used for both the ProgramID value and its length, which have to agree.
    const QString name = RemoveLeadingAngleBrackets(ExportProgramName());
    const QString version = Common::Version();
    QString out = QStringLiteral("ADIF file\r\n");
    out += QStringLiteral("created by ") + ExportProgramName() + QLatin1Char(' ') + version + QStringLiteral(" on ") +
           CorvelModule::ReportDateFormat(utc, QStringLiteral(" hh:nn:ss")) + QStringLiteral(" UTC\r\n");
    out += QStringLiteral("<ProgramID:") + QString::number(name.size()) + QLatin1Char('>') + name +
           QStringLiteral("\r\n");
    out += EncodeField(QStringLiteral("ProgramVersion"), RemoveLeadingAngleBrackets(version)) + QStringLiteral("\r\n");
    out += EncodeField(QStringLiteral("Created_Timestamp"), createdTimestamp(utc)) + QStringLiteral("\r\n");
    return out;
}

} // namespace

// Builds the whole header before one write, so a failure while building it writes nothing. Errors
// are reported and not passed on, so the caller cannot tell that the header is absent.
void WriteExportHeader(bool adif1, const QString& notes) {
    try {
        const double utc = UTC::CurrentTime();
        QString out = headerStart(utc);
        out += EncodeField(QStringLiteral("ADIF_Ver"), adif1 ? QStringLiteral("1.0") : QStringLiteral("3.1.6")) +
               QStringLiteral("\r\n");
        // Notes are free text ahead of the end-of-header mark; if nothing is left after cleaning,
        // no line is written for them.
        const QString cleaned = RemoveLeadingAngleBrackets(notes.trimmed());
        if (!cleaned.isEmpty())
            out += cleaned + QStringLiteral("\r\n");
        out += QStringLiteral("<EOH>\r\n");
        WriteExportText(out);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.WriteExportHeader"));
    }
}

// Writes to the device it is given, which the caller must have opened, and leaves the shared
// export file alone. As in WriteExportHeader, failures are only reported.
void WriteQRZExportHeader(QIODevice& file, double utcTime, qint32 processedCount) {
    try {
        QString out = headerStart(utcTime);
        out += EncodeField(QStringLiteral("ADIF_Ver"), QStringLiteral("3.1.5")) + QStringLiteral("\r\n");
        out += QString::number(processedCount) + QStringLiteral(" new QSOs from QRZ.com\r\n");
        out += QStringLiteral("<EOH>\r\n\r\n");
        const QByteArray bytes = out.toUtf8();
        if (file.write(bytes) != bytes.size())
            throw platform::Error(57, QStringLiteral("Device I/O error: ") + file.errorString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.WriteQRZExportHeader"));
    }
}

// The QTH rows by their upper-case id, each row holding its columns as text in table order.
struct MyQTHMap::Data {
    QHash<QString, std::array<QString, kQTHItemCount>> byId;
};

MyQTHMap::~MyQTHMap() = default;

void MyQTHMap::clear() { data_.reset(); }

// Fills a new map and puts it in place only at the end, so an exception on the way leaves the
// earlier content. When the log is not open, the result is an empty map.
void MyQTHMap::load() {
    auto data = std::make_shared<Data>();
    dao::Database db = CorvelModule::GetLogDatabase();
    if (db.isOpen()) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QTHs"));
        // Columns beyond kQTHItemCount are ignored, and items the table has no column for stay
        // empty.
        const int fields = std::min(kQTHItemCount, rs.fieldCount());
        if (rs.recordCount() > 0)
            rs.moveFirst();
        while (rs.recordCount() > 0 && !rs.eof()) {
            std::array<QString, kQTHItemCount> items;
            for (int i = 0; i < fields; ++i)
                items[static_cast<size_t>(i)] = rs.value(i).toString();
            const QString key = items[0].toUpper();
            // Rows without an id are skipped, and of ids that differ only in case the first row is
            // kept.
            if (!key.isEmpty() && !data->byId.contains(key))
                data->byId.insert(key, items);
            rs.moveNext();
        }
        rs.close();
    }
    data_ = std::move(data);
}

// Looks the id up regardless of case; null when it is empty or unknown or nothing is loaded. The
// pointer leads into the map's own data, so it must not be kept across load() or clear().
const std::array<QString, kQTHItemCount>* MyQTHMap::find(const QString& myQTHID) const {
    if (!data_ || myQTHID.isEmpty())
        return nullptr;
    const auto it = data_->byId.constFind(myQTHID.toUpper());
    return it == data_->byId.cend() ? nullptr : &*it;
}

} // namespace ADIF
