// The WAS bands and modes the operator pursues, kept under the registry keys
// made from their display names.
#include "config/CorvelSetup.h"

#include "awards/was/WASModule.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"

namespace {

const QString kAwardApp = QStringLiteral("Varnoke");
const QString kAwardSection = QStringLiteral("Award");
// Columns of the WAS progress table, which also index the check boxes. Bands 3 to 16 are saved, 17
// (EME) is not, and modes run from 19 to 25; 18 belongs to neither range.
constexpr int kFirstBand = 3, kLastSavedBand = 16, kEME = 17, kFirstMode = 19, kLastMode = 25;

// The key contains the column's display name, so changing that name would leave the operator's
// saved choice under the old key.
QString bandKey(int column) {
    return QStringLiteral("WASBandAward") + WASProgressTableDefinitions::WASBandFieldName(column);
}
QString modeKey(int column) {
    return QStringLiteral("WASModeAward") + WASProgressTableDefinitions::WASModeFieldName(column);
}

// A missing key or any number other than 1 reads as not pursued.
int storedChoice(const QString& key) {
    return Common::GetIntegerSetting(kAwardApp, kAwardSection, key, QStringLiteral("0")) == 1 ? 1 : 0;
}

} // namespace

void CorvelSetup::buildWASAwardChoices() {
    using WASProgressTableDefinitions::WASBandFieldName;
    using WASProgressTableDefinitions::WASModeFieldName;
    // Runs one column past the saved bands so that EME gets its tool tip too.
    for (int column = kFirstBand; column <= kEME; ++column) {
        CheckBox& box = WASBandCheck[column];
        // Column 16 is the satellite column, for which "on the ... band" would not read properly.
        box.setToolTipText(column == 16 ? QStringLiteral("check if you are pursuing WAS via Satellite")
                                        : QStringLiteral("check if you are pursuing WAS on the ") +
                                              WASBandFieldName(column) + QStringLiteral(" band"));
        // EME gets no handler, so ticking it is never stored from here. The column is captured by
        // value, giving each handler its own box and key.
        if (column <= kLastSavedBand)
            box.onClick = [this, column] {
                Common::SaveSetting(kAwardApp, kAwardSection, bandKey(column),
                                    QString::number(WASBandCheck[column].value()));
            };
    }
    for (int column = kFirstMode; column <= kLastMode; ++column) {
        CheckBox& box = WASModeCheck[column];
        box.setToolTipText(QStringLiteral("check if you are pursuing WAS in the ") + WASModeFieldName(column) +
                           QStringLiteral(" mode"));
        box.onClick = [this, column] {
            Common::SaveSetting(kAwardApp, kAwardSection, modeKey(column), QString::number(WASModeCheck[column].value()));
        };
    }
}

void CorvelSetup::RestoreWASAwardChoices() {
    for (int column = kFirstBand; column <= kLastSavedBand; ++column) {
        // The try stands inside the loop, so a column that fails is reported and the remaining
        // ones are still restored.
        try {
            WASBandCheck[column].setValue(storedChoice(bandKey(column)));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreWASAwardChoices"));
        }
    }
    // With no stored value to read, EME starts unticked after each restore.
    WASBandCheck[kEME].setValue(0);
    for (int column = kFirstMode; column <= kLastMode; ++column) {
        try {
            WASModeCheck[column].setValue(storedChoice(modeKey(column)));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreWASAwardChoices"));
        }
    }
}
