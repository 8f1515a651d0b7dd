// The defaults a new QSO takes from the configuration beside those of
// reference/NewQSODefaults: the power's form.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/QSODefaults.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/PanelFormats.h"

#include <QApplication>

namespace CorvelModule {

QString FormattedPower(const QString& power) {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        return PanelFormat::PowerText(power);
    }, QString());
}

float MaxSingle(float a, float b) { return a > b ? a : b; }

} // namespace CorvelModule
