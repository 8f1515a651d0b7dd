#include "tools/ModificationValue.h"

#include "common/PanelFormats.h"

#include "common/Capitalize.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

#include <QLocale>

#include <cmath>
#include <utility>
#include <vector>

namespace CorvelModule {

namespace {

bool isFileItem(int item) { return item == Item::APP_Varnoke_FILE || item == Item::APP_Varnoke_AudioFile; }

// Replaces the length characters at the 1-based position.
void replaceAt(QString& v, int position, qsizetype length, const QString& with) { v.replace(position - 1, length, with); }

} // namespace

int FindUnescaped(int start, const QString& text, const QString& target) {
    const qsizetype n = text.size();
    const qsizetype m = target.size();
    if (m == 0)
        return 0;
    for (qsizetype i = std::max(start, 1); i + m - 1 <= n; ++i) {
        if (QStringView(text).mid(i - 1, m) != target)
            continue;
        if (i == 1 || text.at(i - 2) != QLatin1Char('\\'))
            return static_cast<int>(i);
    }
    return 0;
}

QString RemoveEscape(const QString& text, int item) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash before "<" or ">" goes, except as a file item's
        // separator before "<filename>"; the character after it is visited
        // in its turn.
        if (c == QLatin1Char('\\') && i + 1 < text.size() &&
            (text.at(i + 1) == QLatin1Char('<') || text.at(i + 1) == QLatin1Char('>')) &&
            !(isFileItem(item) && QStringView(text).mid(i + 1).startsWith(u"<filename>")))
            continue;
        out += c;
    }
    return out;
}

QHash<QString, int> LowerCaseItemNames() {
    QHash<QString, int> names;
    for (int item = 0; item < Item::Count; ++item) {
        const QString name = QSOFieldName(item).toLower();
        if (!names.contains(name))
            names.insert(name, item);
    }
    return names;
}

namespace {

// Kilometres as miles (divided by the divisor), one decimal. The distance is
// read in double precision also for "distancemiles": kept (b), a distance
// narrowed to single precision can round to the wrong tenth (170.51 km gives
// 105.9 miles instead of 106.0).
QString milesText(const QString& kilometres, double divisor) {
    double distance = 0;
    ReadModificationNumber(kilometres, distance);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(distance * 0.62137119 / divisor, 'f', 1);
}

// Miles per watt of a short-path QSO with a power above 0, else nothing.
QString milesPerWatt(const ModificationSource& source) {
    double power = 0;
    if (source.item(Item::ANT_PATH) != QLatin1String("S") || !ReadModificationNumber(source.item(Item::TX_Power), power) ||
        power <= 0)
        return QString();
    return milesText(source.item(Item::DISTANCE), power);
}

} // namespace

QString ExpandModificationValue(const QString& templ, int item, const ModificationSource& source,
                                const QHash<QString, int>& itemNames) {
    // Each step works on the text the step before produced: a value one
    // step inserts takes part in the later steps.
    QString v = templ;
    auto current = [&] { return source.item(item); };

    // 1. The current value with its first letter in upper case, or nothing.
    if (const int p = FindUnescaped(1, v.toLower(), QStringLiteral("<capitalized>")); p > 0) {
        const QString value = current();
        if (value.isEmpty())
            v.clear();
        else
            replaceAt(v, p, 13, value.left(1).toUpper() + value.mid(1));
    }
    // 2. Today's UTC date (scripts).
    if (!source.window)
        if (const int p = FindUnescaped(1, v.toLower(), QStringLiteral("<today>")); p > 0)
            replaceAt(v, p, 7, source.today);
    // 3. The window's "<appendudi digits>": the current value and the listed
    // user-defined items, joined by ", ", in place of the whole value.
    if (source.window)
        if (const int p = FindUnescaped(1, v.toLower(), QStringLiteral("<appendudi ")); p > 0) {
            QString joined = current();
            for (qsizetype i = p - 1 + 11; i < v.size() && v.at(i) != QLatin1Char('>'); ++i) {
                const QChar c = v.at(i);
                if (c < QLatin1Char('0') || c > QLatin1Char('7'))
                    continue;
                const QString value = source.item(Item::FirstUserDefined + (c.unicode() - '0'));
                joined = joined.isEmpty() ? value : joined + QStringLiteral(", ") + value;
            }
            v = joined;
        }
    // 4. A file item's file name, escaped or not.
    if (isFileItem(item)) {
        if (const qsizetype p = v.toLower().indexOf(QLatin1String("<filename>")); p >= 0)
            v.replace(p, 10, Common::SimpleName(QString(current()).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    }
    // 5. The current value (in the window also an escaped "<current>").
    if (source.window) {
        if (const qsizetype p = v.toLower().indexOf(QLatin1String("<current>")); p >= 0)
            v.replace(p, 9, current());
    } else if (const int p = FindUnescaped(1, v.toLower(), QStringLiteral("<current>")); p > 0) {
        replaceAt(v, p, 9, current());
    }
    // 6. Line breaks.
    for (int p = FindUnescaped(1, v.toLower(), QStringLiteral("<newline>")); p > 0;
         p = FindUnescaped(1, v.toLower(), QStringLiteral("<newline>")))
        replaceAt(v, p, 9, QStringLiteral("\r\n"));

    // 7. Item references, the values taken from the QSO; the text after the
    // last reference is unescaped here and, with everything else, once more
    // at the end.
    QString result;
    int last = 0;
    while (true) {
        const int lt = FindUnescaped(last + 1, v, QStringLiteral("<"));
        const int gt = lt >= 1 && lt < v.size() ? FindUnescaped(lt + 1, v, QStringLiteral(">")) : 0;
        if (gt == 0) {
            result += RemoveEscape(v.mid(last), item);
            break;
        }
        result += v.mid(last, lt - 1 - last);
        const QString name = v.mid(lt, gt - lt - 1);
        const auto found = itemNames.constFind(name.toLower());
        if (found != itemNames.constEnd())
            result += source.item(found.value());
        else if (source.window && name.toLower() == QLatin1String("distancemiles"))
            result += milesText(source.item(Item::DISTANCE), 1);
        else if (source.window && name.toLower() == QLatin1String("milesperwatt"))
            result += milesPerWatt(source);
        else
            result += QLatin1Char('<') + name + QLatin1Char('>');
        last = gt;
    }
    return RemoveEscape(result, item);
}

bool ReadModificationNumber(const QString& text, double& value) {
    if (Common::LocaleTextToNumber(text, value))
        return true;
    bool read = false;
    const double plain = text.trimmed().toDouble(&read);
    if (read)
        value = plain;
    return read;
}

bool ApplyDateOffset(const QString& value, double& date) {
    if (value.size() < 3 || (value.at(0) != QLatin1Char('+') && value.at(0) != QLatin1Char('-')))
        return false;
    const QString rest = value.mid(1).trimmed();
    if (rest.size() < 2)
        return false;
    const QChar unit = rest.back().toLower();
    if (!QStringLiteral("ymdhns").contains(unit))
        return false;
    double count = 0;
    if (!ReadModificationNumber(rest.chopped(1), count))
        count = 0;
    count = std::floor(count);
    if (count < 1 || count > 1e7)
        return false;
    const qint64 n = static_cast<qint64>(value.at(0) == QLatin1Char('-') ? -count : count);
    QDateTime t = platform::ole::toQDateTime(date, Qt::UTC);
    switch (unit.unicode()) {
    case 'y': t = t.addYears(static_cast<int>(n)); break;
    case 'm': t = t.addMonths(static_cast<int>(n)); break;
    case 'd': t = t.addDays(n); break;
    case 'h': t = t.addSecs(n * 3600); break;
    case 'n': t = t.addSecs(n * 60); break;
    default: t = t.addSecs(n); break;
    }
    if (!t.isValid())
        return false;
    date = platform::ole::fromQDateTime(t);
    return true;
}

} // namespace CorvelModule
