#pragma once

#include "common/LocaleText.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"

#include <QString>

#include <optional>

namespace AwardNeeds {

// A QSO's date, converted once when an award first needs it; a text that is
// no date fails the query that asks.
class QSODate {
public:
    explicit QSODate(const QString& text) : text_(text) {}
    double value() {
        if (!date_) {
            double date = 0;
            if (!Common::LocaleTextToDate(text_.trimmed(), date))
                throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
            date_ = date;
        }
        return *date_;
    }
    bool onOrAfter(int year, int month, int day) { return value() >= platform::ole::fromDate(year, month, day); }
    bool onOrAfter(double start) { return value() >= start; }

private:
    QString text_;
    std::optional<double> date_;
};

// The classes of a progress letter wherever need is judged.
inline bool Verified(const QString& s) { return s == QLatin1String("V"); }
inline bool Confirmed(const QString& s) { return s == QLatin1String("F") || s == QLatin1String("C"); }
inline bool WorkedOnly(const QString& s) { return s == QLatin1String("W") || s == QLatin1String("R"); }
inline bool Unworked(const QString& s) { return !Verified(s) && !Confirmed(s) && !WorkedOnly(s); }

} // namespace AwardNeeds
