// The controls of the new-QSO defaults, Run-mode and the display
// form of QSO date-times.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "reference/ItemSelectors.h"

namespace {

// Element, caption.
struct IndexedCaption {
    // The number both the label and the power box of this caption get in their control arrays. The
    // numbers are fixed identities with gaps, not positions in the table.
    int index;
    const char* caption;
};

// Element 0 is followed by 14 to 17, so a loop that counts from 0 over the mode controls would
// meet elements that were not added here.
constexpr IndexedCaption kPowerByModeCaptions[] = {{0, "Digi"}, {14, "Phone"}, {15, "CW"}, {16, "RTTY"}, {17, "PSK"}};
// The numbers don't follow frequency throughout: 60m is 14, after 2m (13), and 1.25m is 15. A new
// band needs a number of its own; renumbering would pair existing boxes with other bands.
constexpr IndexedCaption kPowerByBandCaptions[] = {{3, "160m"},  {4, "80m"},   {5, "40m"},   {6, "30m"},
                                                   {7, "20m"},   {8, "17m"},   {9, "15m"},   {10, "12m"},
                                                   {11, "10m"},  {12, "6m"},   {13, "2m"},   {14, "60m"},
                                                   {15, "1.25m"}, {16, "70cm"}, {17, "33cm"}, {18, "23cm"}};
constexpr const char* kPropModeRangeCaptions[] = {"HF", "VHF", "UHF"};

} // namespace

void CorvelSetup::buildNewQSODefaults() {
    using platform::forms::ComboBox;
    // The order is shared: frame i holds enabling box i, and DefaultByBandModeEnabled_Click picks
    // the settings key by the same i.
    QWidget* const frames[] = {DefaultTXPowerByBandFrame.widget(), DefaultTXPowerByModeFrame.widget(),
                               DefaultPropModeByBandFrame.widget()};
    for (int i = 0; i < 3; ++i)
        DefaultByBandModeEnabled.add(i, frames[i], QStringLiteral("Enabled"));
    for (const IndexedCaption& c : kPowerByBandCaptions) {
        DefaultTXPowerByBandLabel.add(c.index, frames[0], QString::fromLatin1(c.caption));
        DefaultTXPowerByBand.add(c.index, frames[0]);
    }
    for (const IndexedCaption& c : kPowerByModeCaptions) {
        DefaultTXPowerByModeLabel.add(c.index, frames[1], QString::fromLatin1(c.caption));
        DefaultTXPowerByMode.add(c.index, frames[1]);
    }
    for (int i = 0; i < 3; ++i) {
        DefaultPropModeByBandLabel.add(i, frames[2], QString::fromLatin1(kPropModeRangeCaptions[i]));
        DefaultPropModeByBand.add(i, frames[2], ComboBox::DropDownList, false);
    }
    // The propagation mode defaults offer the ADIF codes, an empty entry
    // (no default) first.
    const QStringList propModes = CorvelModule::PropagationModeCodes();
    // The general selector and the three range selectors get identical lists, so code number k of
    // propModes is appended as the entry after k others and the empty one.
    for (ComboBox* selector : {&DefaultPropMode, &DefaultPropModeByBand[0], &DefaultPropModeByBand[1],
                               &DefaultPropModeByBand[2]}) {
        selector->addItem(QString());
        for (const QString& code : propModes)
            selector->addItem(code);
    }
    RunCheck.setToolTipText(QStringLiteral("check to set run-mode (see online help for explanation)"));
    DefaultByBandModeEnabled.bind(&platform::forms::CheckBox::onClick, [this](int i) { DefaultByBandModeEnabled_Click(i); });
}

// Power by band and power by mode exclude each other; each box writes its key.
void CorvelSetup::DefaultByBandModeEnabled_Click(int index) {
    // Indexed by the enabling box. The two power keys must stay at 0 and 1, because the exclusion
    // below finds the partner as 1 - index.
    static const char* const keys[] = {"DefaultTXPowerByBand", "DefaultTXPowerByMode", "DefaultPropModeByBand"};
    try {
        if (index < 0 || index > 2)
            return;
        // Ticking box 0 while box 1 is ticked clears box 1 and stores "0" under
        // DefaultTXPowerByMode. Box 2 has no partner, and unticking a box leaves the other as it
        // is.
        if (DefaultByBandModeEnabled[index].value() == 1 && index < 2 && DefaultByBandModeEnabled[1 - index].value() != 0) {
            // Also while the window loads: a store that enables both keeps the later one.
            DefaultByBandModeEnabled[1 - index].setValue(0);
            // Written here explicitly because the cleared box's own click stores nothing while the
            // options are loading.
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(keys[1 - index]),
                                QStringLiteral("0"));
        }
        // During loading the boxes only mirror the store, so the clicked box's value is not
        // written back.
        if (!OptionTable::Loading())
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(keys[index]),
                                QString::number(DefaultByBandModeEnabled[index].value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultByBandModeEnabled_Click"));
    }
}

QString CorvelSetup::GetDateTimeFormat() { return PanelFormat::DateTimeFormat(); }
