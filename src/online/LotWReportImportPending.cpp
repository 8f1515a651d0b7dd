// The importers of the downloaded LoTW reports belong to the LoTW
// synchronisation. Until it is part of the program, a downloaded report is
// kept in its file and the progress window says that it was not imported.
#include "common/ErrorLog.h"
#include "logdb/ShellLink.h"
#include "online/LotWReportImport.h"
#include "online/OnlineQSLSync.h"

namespace {

void reportNotImported(const QString& what, const QString& reportFile) {
    OnlineQSLSync& window = onlineQSLSync();
    window.ClearCancelHandle();
    window.Info1.setCaption(QStringLiteral("The LoTW ") + what + QStringLiteral(" report was downloaded to ") +
                            reportFile + QStringLiteral("; this version of Varnoke cannot import it"));
    window.Info2.setVisible(false);
    window.SetMousePointer(ShellLink::vbDefault);
    window.OperationComplete();
    ShellLink& shell = Link<ShellLink>::current();
    shell.SetMousePointer(ShellLink::vbDefault);
    shell.SetCommandInProgress(false);
}

} // namespace

namespace ADIF {

void ImportLotWQSOs(dao::Recordset&, const QString& reportFile) {
    Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSOs: no importer of accepted QSOs, ") + reportFile);
    reportNotImported(QStringLiteral("QSO"), reportFile);
}

void ImportLotWQSLs(dao::Recordset&, const QString& reportFile, const QString&, qint16 mode) {
    Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLs: no importer of confirmations, mode ") +
                     QString::number(mode) + QStringLiteral(", ") + reportFile);
    reportNotImported(QStringLiteral("QSL"), reportFile);
}

} // namespace ADIF
