// The controls of the new-QSO defaults, Run-mode and the display
// form of QSO date-times.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "reference/ItemSelectors.h"

namespace {

// Element, caption.
struct IndexedCaption {
    int index;
    const char* caption;
};

constexpr IndexedCaption kPowerByModeCaptions[] = {{0, "Digi"}, {14, "Phone"}, {15, "CW"}, {16, "RTTY"}, {17, "PSK"}};
constexpr IndexedCaption kPowerByBandCaptions[] = {{3, "160m"},  {4, "80m"},   {5, "40m"},   {6, "30m"},
                                                   {7, "20m"},   {8, "17m"},   {9, "15m"},   {10, "12m"},
                                                   {11, "10m"},  {12, "6m"},   {13, "2m"},   {14, "60m"},
                                                   {15, "1.25m"}, {16, "70cm"}, {17, "33cm"}, {18, "23cm"}};
constexpr const char* kPropModeRangeCaptions[] = {"HF", "VHF", "UHF"};

} // namespace

void CorvelSetup::buildNewQSODefaults() {
    using platform::forms::ComboBox;
    TransmitPowerLabel.move(120, 2400, 1500, 255);
    TransmitPower.move(1680, 2370, 900, 285);
    DefaultPropModeLabel.move(120, 2760, 1500, 255);
    DefaultPropMode.move(1680, 2730, 1200, 315);
    DefaultTXPowerByBandFrame.move(120, 3120, 4200, 2400);
    DefaultTXPowerByModeFrame.move(4440, 3120, 2400, 2400);
    DefaultPropModeByBandFrame.move(6960, 3120, 2400, 1560);
    QWidget* const frames[] = {DefaultTXPowerByBandFrame.widget(), DefaultTXPowerByModeFrame.widget(),
                               DefaultPropModeByBandFrame.widget()};
    for (int i = 0; i < 3; ++i)
        DefaultByBandModeEnabled.add(i, frames[i], QStringLiteral("Enabled")).move(120, 240, 1200, 255);
    int row = 0;
    for (const IndexedCaption& c : kPowerByBandCaptions) {
        const double left = 120 + (row / 8) * 2040;
        const double top = 600 + (row % 8) * 210;
        DefaultTXPowerByBandLabel.add(c.index, frames[0], QString::fromLatin1(c.caption)).move(left, top, 700, 195);
        DefaultTXPowerByBand.add(c.index, frames[0]).move(left + 780, top, 900, 195);
        ++row;
    }
    row = 0;
    for (const IndexedCaption& c : kPowerByModeCaptions) {
        const double top = 600 + row * 300;
        DefaultTXPowerByModeLabel.add(c.index, frames[1], QString::fromLatin1(c.caption)).move(120, top, 900, 255);
        DefaultTXPowerByMode.add(c.index, frames[1]).move(1080, top, 900, 285);
        ++row;
    }
    for (int i = 0; i < 3; ++i) {
        const double top = 600 + i * 300;
        DefaultPropModeByBandLabel.add(i, frames[2], QString::fromLatin1(kPropModeRangeCaptions[i]))
            .move(120, top, 600, 255);
        DefaultPropModeByBand.add(i, frames[2], ComboBox::DropDownList, false).move(780, top, 1440, 315);
    }
    // The propagation mode defaults offer the ADIF codes, an empty entry
    // (no default) first.
    const QStringList propModes = CorvelModule::PropagationModeCodes();
    for (ComboBox* selector : {&DefaultPropMode, &DefaultPropModeByBand[0], &DefaultPropModeByBand[1],
                               &DefaultPropModeByBand[2]}) {
        selector->addItem(QString());
        for (const QString& code : propModes)
            selector->addItem(code);
    }
    LogSpecialCallsignTagsCheck.move(120, 5640, 3600, 255);
    SpotSplitFreqCheck.move(4440, 3240, 3600, 255);
    RunCheck.move(120, 3960, 1800, 255);
    RunCheck.setToolTipText(QStringLiteral("check to set run-mode (see online help for explanation)"));
}

QString CorvelSetup::GetDateTimeFormat() {
    if (!DateTimeFormatRead) {
        try {
            DateTimeFormat = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                      QStringLiteral("DateTimeFormat"),
                                                      QStringLiteral("ddddd   hh:nn"));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.GetDateTimeFormat"));
            DateTimeFormat = QStringLiteral("ddddd   hh:nn");
        }
        DateTimeFormatRead = true;
    }
    return DateTimeFormat;
}
