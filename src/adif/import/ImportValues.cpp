#include "adif/import/ImportValues.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/TextHelpers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace ADIF {

namespace {

constexpr const char* kMyQTHTagNames[kMyQTHTagTableSize] = {
    "APP_VARNOKE_MY_QTHID",
    "MY_CITY",
    "APP_VARNOKE_MY_COUNTY_NAME",
    "APP_VARNOKE_MY_STATE_NAME",
    "MY_COUNTRY",
    "MY_GRIDSQUARE",
    "MY_LAT",
    "MY_LON",
    "MY_CQ_ZONE",
    "MY_ITU_ZONE",
    "MY_IOTA",
    "MY_STREET",
    "MY_POSTAL_CODE",
    "MY_NAME",
    "MY_RIG",
    "APP_VARNOKE_MY_EMAIL",
    "MY_SIG",
    "MY_SIG_INFO",
    "APP_VARNOKE_MY_LOTW_STATION_LOCATION",
    "APP_VARNOKE_MY_EQSL_ACCOUNT",
    "APP_VARNOKE_MY_QTH_WAS",
    "APP_VARNOKE_MY_QTH_VUCC",
    "APP_VARNOKE_MY_ANT",
    "APP_VARNOKE_MY_QTH_IOTA",
    "MY_DXCC",
    "MY_STATE",
    "MY_CNTY",
    "APP_VARNOKE_MY_QTH_MARATHON",
    "APP_VARNOKE_MY_QTH_NOTES",
};

// The text with the user's decimal separator turned into "." and grouping
// commas dropped, ready for a C-locale read.
QString plainNumberText(const QString& text) {
    QString t = text.trimmed();
    // ADIF writes "."; a text in the user's own form may carry its separator.
    if (LocaleInfo::GetLocaleDecimalSeparator() == QLatin1String(","))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        t.remove(QLatin1Char(','));
    return t;
}

} // namespace

QString EliminateDoubleSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    QString t;
    t.reserve(last - first);
    for (qsizetype i = first; i < last; ++i)
        if (!(text[i] == QLatin1Char(' ') && !t.isEmpty() && t.back() == QLatin1Char(' ')))
            t += text[i];
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}

QString ConvertToLocaleDoubleString(const QString& text) {
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    if (separator.isEmpty() || separator == QLatin1String("."))
        return text;
    QString t = text;
    t.replace(QLatin1Char('.'), separator);
    return t;
}

QString ConvertToStandardDoubleString(const QString& text) {
    const QString decimal = LocaleInfo::GetLocaleDecimalSeparator();
    const QString thousand = LocaleInfo::GetLocaleThousandSeparator();
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).mid(i);
        if (!decimal.isEmpty() && rest.startsWith(decimal)) {
            out += QLatin1Char('.');
            i += decimal.size() - 1;
        } else if (!thousand.isEmpty() && rest.startsWith(thousand)) {
            i += thousand.size() - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString ValidDate(const QSORecord& record, const QString& date, const QString& fallback, bool fromFile) {
    const Common::ProcedureScope scope("ADIF", "ValidDate");
    try {
        double value = 0;
        if (!Common::IsDate(date) || !platform::ole::parse(date.trimmed(), value)) {
            ImportReport(QStringLiteral("ignored bad date ") + date + QStringLiteral(": ") + record.import().ImportedRecordText,
                         fromFile);
            return fallback;
        }
        if (platform::ole::toParts(value).year < 1930) {
            ImportReport(QStringLiteral("ignored date with year prior to 1930 [") + date + QStringLiteral("]: ") +
                             record.import().ImportedRecordText,
                         fromFile);
            return fallback;
        }
        return date;
    } catch (const std::exception& e) {
        scope.report(e);
        return {};
    }
}

void InitializeImportedField(QSORecord& r, dao::Recordset& rs, int item, const QString& value) {
    try {
        if (item < 0 || item >= Item::Count)
            return;
        if (r.import().ImportedFieldValid[item] || value.trimmed().isEmpty())
            return;
        r.import().ImportedFieldValid[item] = true;
        r[item] = value;
        const qint16 width = CorvelModule::FieldWidth(static_cast<qint16>(item));
        rs.setValue(CorvelModule::QSOFieldName(item), width > 0 ? value.left(width) : value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.InitializeImportedField, theField = ") +
                                   (item >= 0 && item < Item::Count ? CorvelModule::QSOFieldName(item) : QString::number(item)) +
                                   QStringLiteral(", theValue = ") + value);
    }
}

void ParseImportedVUCC_Grids(QSORecord& r) {
    try {
        Common::DebugLog(QStringLiteral("ADIF.ParseImportedVUCC_Grids, ImportedVUCC_Grids = ") + r.import().ImportedVUCC_Grids);
        const QString grids = r.import().ImportedVUCC_Grids.trimmed();
        if (grids.isEmpty())
            return;
        const QStringList pieces = (grids.endsWith(QLatin1Char(',')) ? grids : grids + QLatin1Char(','))
                                       .split(QLatin1Char(','));
        // The last piece follows the final comma and is no entry.
        const int count = static_cast<int>(std::min<qsizetype>(4, pieces.size() - 1));
        r.import().ImportedGrids = {};
        for (int i = 0; i < count; ++i)
            r.import().ImportedGrids[i] = pieces[i].trimmed();
        r.import().ImportedGridCount = static_cast<qint16>(count);
        Common::DebugLog(QStringLiteral("ADIF.ParseImportedVUCC_Grids ImportedGridCount = ") + QString::number(count));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ParseImportedVUCC_Grids"));
    }
}

double LocaleDoubleValue(const QString& text) {
    bool ok = false;
    const double v = TextToDouble(plainNumberText(text), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

qint32 WholeNumberValue(const QString& text) {
    const double v = std::nearbyint(LocaleDoubleValue(text));
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(v);
}

QString FormatDecimal(double value, int intDigits, int minDecimals, int maxDecimals) {
    QString t = QString::number(std::fabs(value), 'f', maxDecimals);
    qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype keep = t.size();
        while (keep > point + 1 + minDecimals && t[keep - 1] == QLatin1Char('0'))
            --keep;
        t.truncate(keep);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    point = t.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? t.size() : point;
    if (whole < intDigits)
        t.prepend(QString(intDigits - whole, QLatin1Char('0')));
    point = t.indexOf(QLatin1Char('.'));
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    if (point >= 0 && !separator.isEmpty())
        t.replace(point, 1, separator);
    const bool negative = value < 0 && t.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + t : t;
}

double TextToDouble(const QString& text, bool* ok) {
    // A decimal of at most 15 digits is a whole number below 2^53 over a
    // power of ten up to 10^15, both exact, so their quotient is the
    // correctly rounded value QString::toDouble gives.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 mantissa = 0;
    int digits = 0, fraction = -1; // fraction: digits after the point, -1 without one
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                break;
            mantissa = mantissa * 10 + (c - u'0');
            if (fraction >= 0)
                ++fraction;
        } else if (c == u'.' && fraction < 0 && digits > 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (i < n || digits == 0 || fraction == 0)
        return text.toDouble(ok);
    if (ok)
        *ok = true;
    const double v = static_cast<double>(mantissa) / kPowers[fraction < 0 ? 0 : fraction];
    return negative ? -v : v;
}

namespace {

// The frequency text of a plain decimal (ASCII digits, then at most one
// point with one to six digits after it, blanks around) as FormatDecimal(v,
// 1, 3, 6) gives its value v, read off the digits: the form ADIF files write.
// Such a decimal has at most 15 digits in the text printed, so its value
// prints back as its own digits. False for any other text.
bool plainFrequencyText(const QString& text, QString& out) {
    const QStringView t = QStringView(text).trimmed();
    const qsizetype n = t.size();
    const auto digit = [&t](qsizetype i) { return t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; };
    qsizetype i = 0;
    while (i < n && digit(i))
        ++i;
    const qsizetype wholeEnd = i;
    qsizetype fractionEnd = i;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && digit(i))
            ++i;
        fractionEnd = i;
        if (fractionEnd == wholeEnd + 1)
            return false;
    }
    const qsizetype fractionStart = fractionEnd > wholeEnd ? wholeEnd + 1 : wholeEnd;
    if (i != n || wholeEnd == 0 || fractionEnd - fractionStart > 6)
        return false;
    qsizetype wholeStart = 0;
    while (wholeStart < wholeEnd - 1 && t[wholeStart] == QLatin1Char('0'))
        ++wholeStart;
    if (wholeEnd - wholeStart + 6 > 15)
        return false;
    qsizetype kept = fractionEnd;
    while (kept > fractionStart && t[kept - 1] == QLatin1Char('0'))
        --kept;
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    out.clear();
    out.reserve(wholeEnd - wholeStart + separator.size() + 6);
    out.append(t.sliced(wholeStart, wholeEnd - wholeStart));
    out.append(separator.isEmpty() ? QStringLiteral(".") : separator);
    out.append(t.sliced(fractionStart, kept - fractionStart));
    for (qsizetype d = kept - fractionStart; d < 3; ++d)
        out.append(QLatin1Char('0'));
    return true;
}

} // namespace

QString ImportedFrequencyText(const QString& text) {
    if (QString plain; plainFrequencyText(text, plain))
        return plain;
    QString t = plainNumberText(text);
    const qsizetype first = t.indexOf(QLatin1Char('.'));
    if (first >= 0) {
        const QString fraction = t.mid(first + 1).remove(QLatin1Char('.'));
        t = t.left(first + 1) + fraction;
    }
    bool ok = false;
    double v = TextToDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        v = 0;
    return FormatDecimal(v, 1, 3, 6);
}

// The log form of an ADIF location. The degrees are read up to the blank and
// the minutes after it, so a location written with fewer than three degree
// digits reads as meant; a part that is no number, or out of range, gives ""
// (the tokenizer then drops the value and says so) rather than a position
// made up of zeros. Seconds that round to 60 are carried into the minute:
// the program's own check of a position refuses 60 seconds.
QString ConvertLocationToLatLon(const QString& location) {
    const QString t = location.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    const QChar hemisphere = t[0];
    if (hemisphere != QLatin1Char('N') && hemisphere != QLatin1Char('S') && hemisphere != QLatin1Char('E') &&
        hemisphere != QLatin1Char('W'))
        return {};
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank < 2)
        return {};
    bool degreesOk = false;
    bool minutesOk = false;
    const int degrees = t.mid(1, blank - 1).toInt(&degreesOk);
    const double minutes = t.mid(blank + 1).trimmed().toDouble(&minutesOk);
    if (!degreesOk || !minutesOk || degrees < 0 || degrees > 180 || minutes < 0 || minutes >= 60)
        return {};
    int wholeMinutes = static_cast<int>(std::floor(minutes));
    int seconds = static_cast<int>(std::nearbyint((minutes - wholeMinutes) * 60.0));
    if (seconds == 60) {
        seconds = 0;
        ++wholeMinutes;
    }
    // The form every other writer of a position gives, 0 seconds included,
    // so that a position exported and imported again reads as it was.
    return QString::number(degrees) + QLatin1Char(' ') + QString::number(wholeMinutes) + QStringLiteral("' ") +
           QString::number(seconds) + QStringLiteral("\" ") + hemisphere;
}

QString MyQTHTagName(int index) {
    return index >= 0 && index < kMyQTHTagTableSize ? QString::fromLatin1(kMyQTHTagNames[index]) : QString();
}

int MyQTHTagIndex(const QString& name) {
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kMyQTHTagTableSize; ++i)
            h.insert(QString::fromLatin1(kMyQTHTagNames[i]).toLower(), i);
        return h;
    }();
    return indexes.value(name.toLower(), -1);
}

bool MyQTHTagIsRead(int index) { return index >= 0 && index < kMyQTHTagTableSize && index != 20 && index != 21 && index != 23 && index != 27; }

} // namespace ADIF
