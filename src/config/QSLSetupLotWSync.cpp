// The QSL configuration window's options of the LoTW synchronisation: the
// PC without internet connection, and the handling of a confirmation's
// details that differ from the logged ones.
#include "config/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "online/LoTWSyncStamps.h"

namespace {

const QString kMismatchModeKey = QStringLiteral("LotWQSLMismatchMode");

} // namespace

void QSLSetup::buildLotWSync() {
    const char* captions[] = {
        "Overwrite log data with LotW data, and report inconsistencies when operation ends",
        "Preserve log data, ignore LotW data",
        "Display a dialog box and let operator choose, and report inconsistencies when operation ends",
        "Preserve log data, ignore LotW data, and report inconsistencies when operation ends"};
    for (int i = 0; i < 4; ++i)
        LotWDetailMismatch.add(i, LotWDetailMismatchFrame.widget(), QString::fromLatin1(captions[i]));
    LotWDetailMismatch.bind(&platform::forms::OptionButton::onClick, [this](int i) { LotWDetailMismatch_Click(i); });
}

void QSLSetup::LotWDetailMismatch_Click(int index) {
    try {
        ADIF::SetLotWQSLMismatchMode(static_cast<qint16>(index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.LotWDetailMismatch_Click"));
    }
}

void QSLSetup::loadLotWSyncOptions() {
    try {
        const qint16 mode = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                      kMismatchModeKey, QStringLiteral("2"));
        // A stored mode no option stands for still acts, as the mode
        // without an option (the consumers treat it as 1).
        if (LotWDetailMismatch.exists(mode))
            LotWDetailMismatch[mode].setValue(true);
        else
            ADIF::SetLotWQSLMismatchMode(mode);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Load, LotWQSLMismatchMode"));
    }
}

void QSLSetup::saveLotWSyncOptions() {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), kMismatchModeKey,
                            QString::number(ADIF::GetLotWQSLMismatchMode()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Unload, LotWQSLMismatchMode"));
    }
}
