#include "logdb/qso/QSONormalize.h"

#include "common/LocaleText.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/ItemNumbers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"

#include <algorithm>

namespace CorvelModule {

namespace {

class Normalizer {
public:
    explicit Normalizer(QSORecord& qso) : qso_(qso) {}

    void set(int item, const QString& text) {
        if (qso_[item] != text) {
            qso_[item] = text;
            changed_.set(static_cast<size_t>(item));
        }
    }
    const QString& operator[](int item) const { return qso_[item]; }
    ItemSet changed() const { return changed_; }

private:
    QSORecord& qso_;
    ItemSet changed_;
};

// The form the row gives a date: the date, and the time when it has one.
QString storedDateText(double date) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return platform::ole::isoDate(date);
    return platform::ole::isoDateTime(date);
}

// A typed date is stored by reading its text as the row reads dates (ISO or
// month/day/year). A text the user's locale reads otherwise (a day-first
// short date, a month name) takes the row's form of the same date, so that
// the date stored is the date shown; other texts stay as typed.
void keepStoredDate(Normalizer& n, int item) {
    const QString& text = n[item];
    double shown = 0;
    if (text.trimmed().isEmpty() || !Common::LocaleTextToDate(text, shown))
        return;
    double stored = 0;
    if (platform::ole::parse(text.trimmed(), stored) && stored == shown)
        return;
    n.set(item, storedDateText(shown));
}

void normalizeTypedDate(Normalizer& n, int item) {
    const QString text = n[item].trimmed();
    double date = 0;
    if (text.isEmpty() || !Common::LocaleTextToDate(text, date))
        n.set(item, platform::ole::kNoDateText);
    else
        keepStoredDate(n, item);
}

// A typed number that does not read: a Double or Single becomes "0", a Long "-1".
void normalizeTypedNumber(Normalizer& n, int item) {
    const QString& text = n[item];
    switch (QSOFieldType(item)) {
    case kDoubleType: {
        double d = 0;
        if (!TextToDouble(text, d))
            n.set(item, QStringLiteral("0"));
        break;
    }
    case kSingleType: {
        float f = 0;
        if (!TextToSingle(text, f))
            n.set(item, QStringLiteral("0"));
        break;
    }
    case kLongType: {
        qint32 l = 0;
        if (!TextToLong(text, l))
            n.set(item, QStringLiteral("-1"));
        break;
    }
    default:
        break;
    }
}

void capitalize(Normalizer& n) {
    for (const int item : kCapitalizedItems)
        n.set(item, n[item].toUpper());
}

} // namespace

ItemSet CapitalizeQSO(QSORecord& qso) {
    Normalizer n(qso);
    capitalize(n);
    return n.changed();
}

ItemSet NormalizeQSO(QSORecord& qso, NormalizeFor form) {
    Normalizer n(qso);
    if (form == NormalizeFor::Row) {
        // Empty, or nothing but blanks.
        const auto blank = [](const QString& text) {
            return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
        };
        for (const int item : kNormalizedDateItems)
            if (blank(n[item]))
                n.set(item, platform::ole::kNoDateText);
        for (const int item : {Item::CQZ, Item::ITUZ})
            n.set(item, StoredZoneText(n[item]));
        return n.changed();
    }
    for (const int item : kNormalizedDateItems)
        normalizeTypedDate(n, item);
    capitalize(n);
    for (int item = 0; item < kQSOFieldCount; ++item)
        normalizeTypedNumber(n, item);
    // The QSO times keep their text unless the row would read another date.
    keepStoredDate(n, Item::QSO_Begin);
    keepStoredDate(n, Item::QSO_End);
    for (const int item : {Item::CQZ, Item::ITUZ})
        n.set(item, TypedZoneText(n[item]));
    return n.changed();
}

} // namespace CorvelModule
