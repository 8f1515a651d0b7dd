// The QSL configuration window's "ADIF & TDF" tab: the frequency decimals
// of the QSL queue's files, stored as they change, and the QSL routes kept
// out of them (a row of the window's option table).
#include "config/qslsetup/adif/QSLADIFPage.h"

#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Layouts.h"

#include <utility>

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kQSLSection = QStringLiteral("QSL");

} // namespace

QSLADIFPage::QSLADIFPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

void QSLADIFPage::wireADIFPage() {
    // Digits and backspace only.
    QSLFilesFreqDecimals.onKeyPress = platform::forms::keys::keepDigits;
    QSLFilesFreqDecimals.setToolTipText(QStringLiteral("number of decimal digits to include with frequencies exported "
                                                       "to ADIF or tab-delimited files (valid range is 3 to 6)"));
    // Every key release stores the box as it stands, whichever key it was.
    QSLFilesFreqDecimals.onKeyUp = [this](int&, int) {
        Common::ProcedureScope("QSLSetup", "QSLFilesFreqDecimals_KeyUp").guard([&] {
            Common::SaveSetting(kProgram, kQSLSection, QStringLiteral("QSLFileFreqPrecision"),
                                QSLFilesFreqDecimals.text());
        });
    };
}

void QSLADIFPage::loadADIFOptions() {
    Common::ProcedureScope("QSLSetup", "loadQueueOptions").guard([&] {
        QSLFilesFreqDecimals.setText(
            Common::GetStringSetting(kProgram, kQSLSection, QStringLiteral("QSLFileFreqPrecision"), QStringLiteral("3")));
    });
}

// ADIF & TDF: the QSL queue's files.
void QSLADIFPage::layoutADIFPage(QWidget* page) {
    platform::forms::Columns files(page, 1);
    files.rows(0).field(QSLFilesFreqDecimalsLabel, {&QSLFilesFreqDecimals}).line({&LimitQSLViaToCallsignsCheck});
    files.stretch();
}
