// The display form of QSO date-times (with or without seconds) and the
// distance unit's effect on the Log Page Display.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"

void CorvelSetup::restoreDateTimeFormat() {
    try {
        QString format = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                  QStringLiteral("DateTimeFormat"), PanelFormat::kDefaultDateTimeFormat);
        // A form with hyphens is an older one without the locale's date.
        if (format.contains(QLatin1Char('-')))
            format = PanelFormat::kDefaultDateTimeFormat;
        // Anything but the two forms (compared exactly) shows seconds.
        if (format != PanelFormat::kDefaultDateTimeFormat)
            format = PanelFormat::kSecondsDateTimeFormat;
        PanelFormat::SetDateTimeFormat(format);
        DisplaySecondsCheckbox.setValue(format == PanelFormat::kSecondsDateTimeFormat ? 1 : 0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.Form_Load"));
    }
}

void CorvelSetup::DisplaySecondsCheckbox_Click() {
    try {
        PanelFormat::SetDateTimeFormat(DisplaySecondsCheckbox.value() == 1 ? PanelFormat::kSecondsDateTimeFormat
                                                                           : PanelFormat::kDefaultDateTimeFormat);
        emit configNotices().logGridFormatRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DisplaySecondsCheckbox_Click"));
    }
}
