#include "tools/ScriptRunner.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "reports/LaterReports.h"
#include "reports/ReportFile.h"
#include "reports/ScriptRunnerLink.h"
#include "tools/SelectCallsign.h"

#include <QFileInfo>

namespace CorvelModule {

void RunScript(const QString& pathname, const QString& filterIndex) {
    // However the script ends, the next report starts a file of its own.
    struct AppendFlagClear {
        ~AppendFlagClear() { SetReportAppendFlag(false); }
    } const appendFlagClear;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.RunScript: ") + pathname);
        Common::SaveSettings(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                             {{QStringLiteral("ScriptDirectory"), QFileInfo(pathname).absolutePath()},
                              {QStringLiteral("ScriptFilter"), filterIndex}});
        NotAvailableInThisBuild(QStringLiteral("Scripts"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RunScript"));
    }
}

} // namespace CorvelModule

namespace {

class ToolsScriptRunner final : public ScriptRunnerLink {
public:
    void RunScript(const QString& pathname, const QString& filterIndex) override {
        CorvelModule::RunScript(pathname, filterIndex);
    }
    void SelectCallsign() override { CorvelModule::SelectCallsign(); }
};

} // namespace

void InstallScriptRunnerLink() {
    static ToolsScriptRunner runner;
    Link<ScriptRunnerLink>::install(&runner);
}
