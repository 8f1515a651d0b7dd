// The defaults a new QSO takes from the configuration beside those of
// reference/NewQSODefaults: the power's form.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/QSODefaults.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"

#include <QApplication>
#include <cmath>

namespace {

// The whole-number form "#": digits only, no leading zeros, "" for zero.
QString wholeNumberText(const QString& text) {
    double value = 0;
    if (!Common::LocaleTextToNumber(text, value))
        return text;
    const double rounded = std::round(value);
    if (rounded == 0)
        return QString();
    return QString::number(rounded, 'f', 0);
}

} // namespace

namespace CorvelModule {

QString FormattedPower(const QString& power) {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
        const qsizetype at = separator.isEmpty() ? -1 : power.indexOf(separator);
        if (at < 0)
            return wholeNumberText(power);
        const qsizetype fractionStart = at + separator.size();
        for (qsizetype i = power.size() - 1; i >= fractionStart; --i)
            if (power.at(i) != QLatin1Char('0'))
                return power.left(i + 1);
        // Only zeros, or nothing, after the separator: the whole part alone.
        return wholeNumberText(power.left(at));
    }, QString());
}

float MaxSingle(float a, float b) { return a > b ? a : b; }

} // namespace CorvelModule
