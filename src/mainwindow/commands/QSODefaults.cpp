// The defaults a new QSO takes from the configuration: TX power and
// propagation mode, special-callsign tags in the comment, signal reports;
// and the beep after saves.
#include "logdb/Items.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/commands/QSODefaults.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/Modes.h"
#include "config/CorvelSetup.h"
#include "mainwindow/commands/TransceiverUpdates.h"
#include "reference/ItemAccess.h"
#include "reference/ModeTable.h"

#include <QApplication>
#include <cmath>

namespace {


// Band name (lower case) and the element of DefaultTXPowerByBand.
struct BandPowerElement {
    const char* band;
    int element;
};
constexpr BandPowerElement kBandPowerElements[] = {
    {"160m", 3}, {"80m", 4}, {"40m", 5},  {"30m", 6},    {"20m", 7},   {"17m", 8},   {"15m", 9},   {"12m", 10},
    {"10m", 11}, {"6m", 12}, {"2m", 13},  {"60m", 14},   {"1.25m", 15}, {"70cm", 16}, {"33cm", 17}, {"23cm", 18}};

const char* const kDefaultsPhoneModes[] = {"SSB", "USB", "LSB", "AM", "FM", "DIGVOICE"};

QString textOf(platform::forms::ControlArray<platform::forms::TextBox>& boxes, int index) {
    return boxes.exists(index) ? boxes[index].text() : QString();
}

int enabledValue(CorvelSetup& setup, int index) {
    return setup.DefaultByBandModeEnabled.exists(index) ? setup.DefaultByBandModeEnabled[index].value() : 0;
}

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

QString AppendSpecialCallsignTags(const QString& notes, const QString& tags) {
    const Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&]() -> QString {
        Common::DebugLog(scope.name() + QStringLiteral(", Notes = ") + notes +
                         QStringLiteral(", Tags = ") + tags);
        const QString n = notes.trimmed();
        if (!Options::LogSpecialCallsignTagsCheck())
            return n;
        const QString t = tags.trimmed();
        if (n.isEmpty())
            return t;
        if (t.isEmpty())
            return n;
        if (n.size() < t.size())
            return n + QLatin1Char(' ') + t;
        if (n.right(t.size()) == t)
            return n;
        return n + QLatin1Char(' ') + t;
    }, QString());
}

QString GetDefaultPropMode(double theFreq) {
    CorvelSetup& setup = corvelSetup();
    Common::DebugLog(QStringLiteral("CorvelModule.GetDefaultPropMode, theFreq = ") + GeneralNumberText(theFreq) +
                     QStringLiteral(", CorvelSetup.DefaultPropMode = ") + setup.DefaultPropMode.text());
    QString result;
    if (enabledValue(setup, 2) != 0) {
        Common::DebugLog(QStringLiteral("   byBand enabled"));
        if (theFreq < 0.000001)
            result = setup.DefaultPropMode.list(setup.DefaultPropMode.listIndex());
        else if (theFreq < 30)
            result = setup.DefaultPropModeByBand[0].text();
        else if (theFreq < 300)
            result = setup.DefaultPropModeByBand[1].text();
        else
            result = setup.DefaultPropModeByBand[2].text();
        Common::DebugLog(QStringLiteral("   ") + result);
    } else {
        Common::DebugLog(QStringLiteral("   byBand disabled"));
        result = setup.DefaultPropMode.list(setup.DefaultPropMode.listIndex());
    }
    const qint16 width = FieldWidth(Item::PROP_MODE);
    if (result.size() > width)
        result = result.left(width);
    return result;
}

QString GetDefaultTXPower(const QString& theBand, const QString& theMode) {
    const Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&]() -> QString {
        CorvelSetup& setup = corvelSetup();
        const QString general = setup.TransmitPower.text();
        Common::DebugLog(scope.name() + QStringLiteral(", theBand = ") + theBand +
                         QStringLiteral(", theMode = ") + theMode +
                         QStringLiteral(", CorvelSetup.DefaultTransmitPower = ") + general);
        if (enabledValue(setup, 0) == 0 && enabledValue(setup, 1) == 0) {
            Common::DebugLog(QStringLiteral("   byBand and byMode disabled"));
            return general;
        }
        QString power;
        if (enabledValue(setup, 1) == 1) {
            Common::DebugLog(QStringLiteral("   byMode enabled"));
            const QString mode = theMode.toUpper();
            bool phone = false;
            for (const char* m : kDefaultsPhoneModes)
                phone = phone || mode == QLatin1String(m);
            if (phone)
                power = textOf(setup.DefaultTXPowerByMode, 14);
            else if (mode == QStringLiteral("CW"))
                power = textOf(setup.DefaultTXPowerByMode, 15);
            else if (mode == QStringLiteral("RTTY"))
                power = textOf(setup.DefaultTXPowerByMode, 16);
            else if (UserDigiModeModule::IsUserDigiMode(theMode, setup.UserMode1Combo.text()))
                power = textOf(setup.DefaultTXPowerByMode, 17);
            else if (CountsForDXCCDIGI(theMode))
                power = textOf(setup.DefaultTXPowerByMode, 0);
            else
                power = general;
            Common::DebugLog(QStringLiteral("   byMode thePower = ") + power);
        } else if (enabledValue(setup, 0) == 1) {
            Common::DebugLog(QStringLiteral("   byBand enabled"));
            const QString band = theBand.toLower();
            power = general;
            for (const BandPowerElement& e : kBandPowerElements)
                if (band == QLatin1String(e.band)) {
                    power = textOf(setup.DefaultTXPowerByBand, e.element);
                    break;
                }
            Common::DebugLog(QStringLiteral("   byBand thePower = ") + power);
        }
        const QString result = power.trimmed().isEmpty() ? general : power;
        Common::DebugLog(QStringLiteral("   GetDefaultTXPower = ") + result);
        return result;
    }, QString());
}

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
