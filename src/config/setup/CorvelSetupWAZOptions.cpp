// The configuration window's "5-band WAZ" option.
#include "config/setup/CorvelSetup.h"

#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "config/ConfigNotices.h"
#include "logdb/links/ShellLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kFiveBandApp = QStringLiteral("Varnoke");
const QString kFiveBandSection = QStringLiteral("Award");
const QString kFiveBandKey = QStringLiteral("WAZ5BandAward");

// The band columns whose start date the option moves: 80, 40, 20, 15, 10 m.
constexpr int kFiveBands[] = {4, 5, 7, 9, 11};

} // namespace

void CorvelSetup::WAZ5BandCheck_Click() {
    try {
        // Any nonzero box value counts as 1, so the setting, the dates and the band boxes all
        // receive plain 0 or 1.
        const int fiveBand = WAZ5BandCheck.value() == 0 ? 0 : 1;
        // A refused showing skips the write alone; the dates and band boxes below still follow the
        // box.
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(kFiveBandApp, kFiveBandSection, kFiveBandKey, QString::number(fiveBand));
        WAZProgressTableDefinitions::Update5BandWAZDates(fiveBand);
        // The five band boxes follow the option both ways: clearing it sets them to 0 as well. The
        // other band boxes keep their values.
        for (int band : kFiveBands)
            if (WAZBandCheck.exists(band))
                WAZBandCheck[band].setValue(fiveBand);
        // The stored cells counted QSOs by the former dates.
        if (OptionTable::Loading() || Link<ShellLink>::current().GetInitializing() || !CorvelModule::GetSetupLoaded())
            return;
        // A box set by code while options load or the program starts has returned above, so the
        // question follows a change made after setup. Any answer but Yes leaves the new setting
        // and dates in place without a recomputation.
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("changing this setting requires your log's realtime award progress to be recomputed; "
                               "do it now?"),
                platform::vbYesNo, QStringLiteral("Varnoke realtime award progress")) == platform::vbYes) {
            emit configNotices().mainWindowStateRequested(0);
            recomputeFromOption();
        }
    } catch (const std::exception& e) {
        // Enabled before the report, whichever step threw, so that the window's pages can be used
        // again.
        SetupTab.setEnabled(true);
        Common::ReportError(e, QStringLiteral("CorvelSetup.WAZ5BandCheck_Click"));
    }
}
