// The QSL configuration window's options of the LoTW synchronisation: the
// PC without internet connection, and the handling of a confirmation's
// details that differ from the logged ones (loaded as a row of the window's
// option table).
#include "config/qslsetup/lotw/QSLLoTWPage.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "online/LoTWSyncStamps.h"

namespace {

const QString kMismatchModeKey = QStringLiteral("LotWQSLMismatchMode");

} // namespace

void QSLLoTWPage::buildLotWSync() {
    const char* captions[] = {
        "Overwrite log data with LotW data, and report inconsistencies when operation ends",
        "Preserve log data, ignore LotW data",
        "Display a dialog box and let operator choose, and report inconsistencies when operation ends",
        "Preserve log data, ignore LotW data, and report inconsistencies when operation ends"};
    for (int i = 0; i < 4; ++i)
        LotWDetailMismatch.add(i, LotWDetailMismatchFrame.widget(), QString::fromLatin1(captions[i]));
    LotWDetailMismatch.bind(&platform::forms::OptionButton::onClick, [this](int i) { LotWDetailMismatch_Click(i); });
}

void QSLLoTWPage::LotWDetailMismatch_Click(int index) {
    Common::ProcedureScope("QSLSetup").guard([&] { ADIF::SetLotWQSLMismatchMode(static_cast<qint16>(index)); });
}

// The importer's mode, unless the stored one was refused at load and the
// mode is still the default that stood in for it.
void QSLLoTWPage::saveLotWSyncOptions(const OptionTable::LoadState& load) {
    try {
        const auto& rows = QSLSetupOptionRows::Rows();
        for (size_t i = 0; i < rows.size() && i < load.read.size(); ++i)
            if (rows[i].key == kMismatchModeKey && load.read[i] && !load.loaded[i] &&
                QString::number(ADIF::GetLotWQSLMismatchMode()) == load.shownAtLoad[i])
                return;
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), kMismatchModeKey,
                            QString::number(ADIF::GetLotWQSLMismatchMode()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Unload, State = 1, I = 0"));
    }
}
