/*
 * Works out the propagation mode, transmit power and comment a new QSO starts with, reading the
 * options afresh on each call and keeping no state. For the first two, a general option is the
 * fallback and a by-band or by-mode setting replaces it when enabled; the mode table helps to
 * recognise digital modes. Decisions on mode and power are traced to the debug log.
 */
#include "reference/NewQSODefaults.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/ModeTable.h"

namespace {

// Band name (lower case) and the element of DefaultTXPowerByBand.
struct BandPowerElement {
    const char* band;
    int element;
};
// The element is the option's own index and does not follow band order: 80m is 4 and 40m is 5, but
// 60m is 14.
constexpr BandPowerElement kBandPowerElements[] = {
    {"160m", 3}, {"80m", 4}, {"40m", 5},  {"30m", 6},    {"20m", 7},   {"17m", 8},   {"15m", 9},   {"12m", 10},
    {"10m", 11}, {"6m", 12}, {"2m", 13},  {"60m", 14},   {"1.25m", 15}, {"70cm", 16}, {"33cm", 17}, {"23cm", 18}};

// Compared with the upper-cased mode, so new names must be written in upper case.
const char* const kDefaultsPhoneModes[] = {"SSB", "USB", "LSB", "AM", "FM", "DIGVOICE"};

// A frequency as the debug log shows it: the general number form with the
// locale's decimal separator.
QString numberText(double value) {
    // With a comma as the locale's separator, 14.074 is logged as 14,074.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), LocaleInfo::GetLocaleDecimalSeparator());
}

} // namespace

namespace CorvelModule {

QString GetDefaultPropMode(double theFreq) {
    Common::DebugLog(QStringLiteral("CorvelModule.GetDefaultPropMode, theFreq = ") + numberText(theFreq) +
                     QStringLiteral(", CorvelSetup.DefaultPropMode = ") + Options::DefaultPropMode());
    QString result;
    if (Options::DefaultByBandModeEnabled(2)) {
        Common::DebugLog(QStringLiteral("   byBand enabled"));
        // Anything under 0.000001 MHz, zero and negative values included, counts as no frequency.
        // The upper bounds are exclusive: 14.2 takes element 0, exactly 30 takes element 1 and
        // exactly 300 takes element 2.
        if (theFreq < 0.000001)
            result = Options::DefaultPropMode();
        else if (theFreq < 30)
            result = Options::DefaultPropModeByBand(0);
        else if (theFreq < 300)
            result = Options::DefaultPropModeByBand(1);
        else
            result = Options::DefaultPropModeByBand(2);
        Common::DebugLog(QStringLiteral("   ") + result);
    } else {
        Common::DebugLog(QStringLiteral("   byBand disabled"));
        result = Options::DefaultPropMode();
    }
    // The cut applies to the general default as well as to the by-band ones, so the result fits
    // the log column.
    const qint16 width = FieldWidth(Item::PROP_MODE);
    if (result.size() > width)
        result = result.left(width);
    return result;
}

QString GetDefaultTXPower(const QString& theBand, const QString& theMode) {
    try {
        const QString general = Options::TransmitPower();
        Common::DebugLog(QStringLiteral("CorvelModule.GetDefaultTXPower, theBand = ") + theBand +
                         QStringLiteral(", theMode = ") + theMode +
                         QStringLiteral(", CorvelSetup.DefaultTransmitPower = ") + general);
        // Switch 0 is by band and switch 1 is by mode. When both are on, by mode wins and the band
        // is not looked at, even if the mode matches nothing.
        if (!Options::DefaultByBandModeEnabled(0) && !Options::DefaultByBandModeEnabled(1)) {
            Common::DebugLog(QStringLiteral("   byBand and byMode disabled"));
            return general;
        }
        QString power;
        if (Options::DefaultByBandModeEnabled(1)) {
            Common::DebugLog(QStringLiteral("   byMode enabled"));
            const QString mode = theMode.toUpper();
            bool phone = false;
            for (const char* m : kDefaultsPhoneModes)
                phone = phone || mode == QLatin1String(m);
            // The order decides: named modes come before the wider groups, so RTTY takes its own
            // value even when the mode table counts it as digital, and a user digital mode is
            // tested before that table too.
            if (phone)
                power = Options::DefaultTXPowerByMode(14);
            else if (mode == QStringLiteral("CW"))
                power = Options::DefaultTXPowerByMode(15);
            else if (mode == QStringLiteral("RTTY"))
                power = Options::DefaultTXPowerByMode(16);
            else if (UserDigiModeModule::IsUserDigiMode(theMode, Options::UserMode1Combo()))
                power = Options::DefaultTXPowerByMode(17);
            else if (CountsForDXCCDIGI(theMode))
                power = Options::DefaultTXPowerByMode(0);
            else
                power = general;
            Common::DebugLog(QStringLiteral("   byMode thePower = ") + power);
        } else if (Options::DefaultByBandModeEnabled(0)) {
            Common::DebugLog(QStringLiteral("   byBand enabled"));
            const QString band = theBand.toLower();
            // A band missing from the table keeps the general power.
            power = general;
            for (const BandPowerElement& e : kBandPowerElements)
                if (band == QLatin1String(e.band)) {
                    power = Options::DefaultTXPowerByBand(e.element);
                    break;
                }
            Common::DebugLog(QStringLiteral("   byBand thePower = ") + power);
        }
        // A box holding only blanks counts as unset: with "  " for 20m and a general power of
        // "100", the result is "100".
        const QString result = power.trimmed().isEmpty() ? general : power;
        Common::DebugLog(QStringLiteral("   GetDefaultTXPower = ") + result);
        return result;
    } catch (const std::exception& e) {
        // After a failure the caller gets an empty power, not the general one.
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDefaultTXPower"));
        return QString();
    }
}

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
        // A comment shorter than the tags cannot already end with them.
        if (n.size() < t.size())
            return n + QLatin1Char(' ') + t;
        // Keeps tags from being added twice: with tags "POTA", the comment "tnx POTA" stays as it
        // is, while "tnx" becomes "tnx POTA". The comparison is case-sensitive.
        if (n.right(t.size()) == t)
            return n;
        return n + QLatin1Char(' ') + t;
    }, QString());
}

} // namespace CorvelModule
