// Spot split notes and band frequencies. The split arithmetic is done in
// single precision on tenths of a kHz, so the thresholds 0.3 and 9.9 kHz
// fall where they always have for the spots this program sends.
#include "mainwindow/shared/SpotDetails.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueChecks.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "reference/BandTable.h"
#include "reference/ItemAccess.h"

#include <cmath>

namespace {

// A frequency text in MHz to tenths of a kHz, as a single (half to even).
float spotTenthsKHz(double mhz) { return static_cast<float>(std::nearbyint(mhz * 10000)) / 10.0f; }

// The patterns "##.#" and "#######.#" of a non-negative value: the whole
// part without leading zeros ("" for 0), the decimal separator, the tenth
// only when it is not 0 (a half rounds away from zero).
QString spotOneDecimal(float value) {
    const double tenths = std::round(static_cast<double>(value) * 10);
    const double whole = std::floor(tenths / 10);
    const int tenth = static_cast<int>(tenths - whole * 10);
    QString text = whole > 0 ? QString::number(whole, 'f', 0) : QString();
    text += LocaleInfo::GetLocaleDecimalSeparator();
    if (tenth != 0)
        text += QString::number(tenth);
    return text;
}

} // namespace

namespace CorvelModule {

SpotDetails GetSpotDetails(const QString& frequency, const QString& rxFrequency) {
    const Common::ProcedureScope scope("CorvelModule");
    SpotDetails details;
    try {
        Common::DebugLog(scope.name());
        double f = 0;
        double r = 0;
        // A QSO not worked split has no receive frequency: its spot goes on
        // the transmit frequency. A receive frequency that is given but is no
        // number leaves the spot without a frequency. (Taking a missing
        // receive frequency as no number would send every spot of such a QSO
        // to the spot collector without any frequency.)
        const bool noReceiveFrequency = rxFrequency.trimmed().isEmpty();
        if (!Common::LocaleTextToNumber(frequency, f) ||
            (!noReceiveFrequency && !Common::LocaleTextToNumber(rxFrequency, r)))
            return details;
        details.Frequency = GeneralNumberText(f * 1000);
        if (!Options::SpotSplitFreqCheck()) {
            Common::DebugLog(QStringLiteral("   Frequency = ") + frequency);
            return details;
        }
        if (frequency.trimmed().isEmpty() || noReceiveFrequency)
            return details;
        const float t = spotTenthsKHz(f);
        const float s = spotTenthsKHz(r);
        Common::DebugLog(QStringLiteral("   TXFreq = ") + GeneralNumberText(t) + QStringLiteral(", RXFreq = ") +
                         GeneralNumberText(s));
        if (t == 0.0f || s == 0.0f)
            return details;
        const float d = t - s;
        Common::DebugLog(QStringLiteral("   SplitFreq = ") + GeneralNumberText(d));
        details.Frequency = GeneralNumberText(r * 1000);
        QString notes;
        if (std::fabs(d) < 0.3f)
            notes.clear();
        else if (std::fabs(d) <= 9.9f)
            notes = d > 0 ? QStringLiteral("up ") + spotOneDecimal(d) : QStringLiteral("dn ") + spotOneDecimal(-d);
        else
            notes = QStringLiteral("QSX ") + spotOneDecimal(t);
        const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
        if (!notes.isEmpty() && !separator.isEmpty() && notes.endsWith(separator))
            notes = notes.left(notes.size() - separator.size()).trimmed();
        details.Notes = notes;
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(" Frequency = ") + frequency +
                                   QStringLiteral(", RX_Frequency = ") + rxFrequency);
        details.Notes.clear();
    }
    return details;
}

double GetFrequencyOrBandFrequency(const dao::Recordset& qso) {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> double {
        const double f = ParseDouble(GetQSOField(qso, Item::Freq));
        if (f != 0)
            return f;
        return GetFrequencyForBand(GetQSOField(qso, Item::Band).toUpper());
    }, 0.0);
}

} // namespace CorvelModule
