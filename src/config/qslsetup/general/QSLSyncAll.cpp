// The QSL configuration window's frame "Sync All": the services one click on
// Sync All synchronises, each kept in the program's settings.
#include "config/qslsetup/general/QSLGeneralPage.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"

namespace {

// Keeps five Sync All boxes, their saved settings and the texts that depend on them in step.
// Building the boxes also binds their clicks; a click saves that box and then has
// UpdateSyncUploadLabel work out the texts again from the whole array. The result goes to the
// combined upload box and to the Sync All buttons on the QSL tab. Clicks raised while options load
// neither save nor refresh.
const QString kSyncAllProgram = QStringLiteral("Varnoke");
const QString kSyncAllSection = QStringLiteral("Configuration");
// These positions are also part of the settings keys, so renumbering them would attach saved
// values to other services.
constexpr int kSyncAllUploads = 2;
constexpr int kSyncAllClubLog = 3;
constexpr int kSyncAllQRZ = 4;

// Ordered by element index. The doubled ampersand shows as a single one in a caption, where one
// alone would mark an access key.
const char* const kSyncAllCaptions[] = {"eQSL", "LoTW", "upload to Club Log && QRZ", "Club Log", "QRZ"};

// Element 3, for example, is kept under "SyncAllService3".
QString syncAllServiceKey(int index) { return QStringLiteral("SyncAllService") + QString::number(index); }

} // namespace

void QSLGeneralPage::buildSyncAllOptions() {
    // The count must match the captions above. The combined upload box gets no service tip here,
    // because UpdateSyncUploadLabel writes one that depends on Club Log and QRZ.
    for (int index = 0; index < 5; ++index)
        SyncAllService.add(index, SyncAllFrame.widget(), QString::fromLatin1(kSyncAllCaptions[index]))
            .setToolTipText(index == kSyncAllUploads ? QString()
                                                     : QStringLiteral("when checked, the Sync All function includes the ") +
                                                           QString::fromLatin1(kSyncAllCaptions[index]) +
                                                           QStringLiteral(" service"));
    SyncAllService.bind(&CheckBox::onClick, [this](int index) { SyncAllService_Click(index); });
}

void QSLGeneralPage::SyncAllService_Click(int index) {
    if (OptionTable::Loading())
        return;
    // Caught here instead of through a ProcedureScope, so that the report can name the element
    // that was clicked.
    try {
        // Saved first, so the choice is already stored when the texts are refreshed; if saving
        // throws, the refresh is skipped.
        Common::SaveSetting(kSyncAllProgram, kSyncAllSection, syncAllServiceKey(index), QString::number(SyncAllService[index].value()));
        UpdateSyncUploadLabel();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.SyncAllService_Click, Index = ") + QString::number(index));
    }
}

void QSLGeneralPage::UpdateSyncUploadLabel() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        const bool clubLog = SyncAllService[kSyncAllClubLog].value() == 1;
        const bool qrz = SyncAllService[kSyncAllQRZ].value() == 1;
        CheckBox& uploads = SyncAllService[kSyncAllUploads];
        // Only the enabled state follows the two services; the box keeps its tick while disabled.
        uploads.setEnabled(clubLog || qrz);
        // Equal means both or neither. With neither ticked the box shows the wording for both, but
        // is disabled by the line above.
        if (clubLog == qrz) {
            uploads.setCaption(QStringLiteral("upload to Club Log && QRZ"));
            uploads.setToolTipText(QStringLiteral("when checked, upload to Club Log and QRZ"));
        } else if (clubLog) {
            uploads.setCaption(QStringLiteral("upload to Club Log"));
            uploads.setToolTipText(QStringLiteral("when checked, upload to Club Log"));
        } else {
            uploads.setCaption(QStringLiteral("upload to QRZ"));
            uploads.setToolTipText(QStringLiteral("when checked, upload to QRZ"));
        }
        QStringList services;
        // Pairs each name with its element by position, so both arrays must keep the same order.
        // Element 2 is left out because it is no service of its own. With elements 0 and 3 ticked
        // the tip begins "Sync with eQSL & Club Log".
        const int named[] = {0, 1, kSyncAllClubLog, kSyncAllQRZ};
        const char* const names[] = {"eQSL", "LoTW", "Club Log", "QRZ"};
        for (int i = 0; i < 4; ++i)
            if (SyncAllService[named[i]].value() == 1)
                services << QString::fromLatin1(names[i]);
        // Sync All skips its question on a Ctrl-click (Ctrl alone), so the
        // tip names Ctrl: naming Alt would tell the operator a key that does
        // nothing.
        const QString tip = services.isEmpty() ? QStringLiteral("no online QSO services enabled for Sync All")
                                               : QStringLiteral("Sync with ") + services.join(QStringLiteral(" & ")) +
                                                     QStringLiteral("; depress CTRL to bypass confirmation");
        // Without a QSL tab there are no buttons to update; otherwise each Sync All button gets
        // the same tip.
        if (QSLTab* tab = DXQSLModule::QueueTab())
            for (int index : tab->SyncAllCmd.indexes())
                tab->SyncAllCmd[index].setToolTipText(tip);
    });
}
