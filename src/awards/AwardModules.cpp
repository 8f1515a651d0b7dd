#include "awards/AwardModules.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"


namespace {

double oleDate(int year, int month, int day) { return platform::ole::fromDate(year, month, day); }

struct AwardModuleState {
    bool recomputeInProgress = false;
    QString filterCaption;
};

AwardModuleState waz, marathon, iota, vucc, was, wpx;
double wazStartDate = 0;
int marathonYear = 0;
double marathonStartDate = 0;
double vuccStartDate = 0;
double wituStartDate = 0;
int creditAutoSelect = 0;
int creditResolveAmbiguous = 0;
bool recomputeRunning = false;
bool entityRecomputeRunning = false;
QString progressFilter;
bool suppressCreditFilter = false;
bool creatingCreditOnlyQSO = false;

void reset(AwardModuleState& s) { s = AwardModuleState{}; }

} // namespace

namespace WAZProgressTableDefinitions {
void Initialize() { wazStartDate = oleDate(1945, 11, 15); }
double GetWAZStartDate() { return wazStartDate; }
} // namespace WAZProgressTableDefinitions

namespace WAZModule {
void Initialize() { reset(waz); }
bool GetRecomputeInProgress() { return waz.recomputeInProgress; }
QString GetFilterCaption() { return waz.filterCaption; }
} // namespace WAZModule

namespace MarathonProgressTableDefinitions {
void Initialize() {
    try {
        marathonYear = platform::ole::toParts(UTC::CurrentTime()).year;
        marathonStartDate = oleDate(marathonYear, 1, 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonProgressTableDefinitions.Initialize"));
    }
}
int GetMarathonYear() { return marathonYear; }
double GetMarathonStartDate() { return marathonStartDate; }
} // namespace MarathonProgressTableDefinitions

namespace MarathonModule {
void Initialize() { reset(marathon); }
bool GetRecomputeInProgress() { return marathon.recomputeInProgress; }
QString GetFilterCaption() { return marathon.filterCaption; }
} // namespace MarathonModule

namespace IOTAProgressTableDefinitions {
void Initialize() {}
} // namespace IOTAProgressTableDefinitions

namespace IOTAModule {
void Initialize() { reset(iota); }
bool GetRecomputeInProgress() { return iota.recomputeInProgress; }
} // namespace IOTAModule

namespace VUCCProgressTableDefinitions {
void Initialize() { vuccStartDate = oleDate(1983, 1, 1); }
double GetVUCCStartDate() { return vuccStartDate; }
} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {
void Initialize() { reset(vucc); }
bool GetRecomputeInProgress() { return vucc.recomputeInProgress; }
} // namespace VUCCModule

namespace WASProgressTableDefinitions {
void Initialize() {}
} // namespace WASProgressTableDefinitions

namespace WASModule {
void Initialize() { reset(was); }
bool GetRecomputeInProgress() { return was.recomputeInProgress; }
} // namespace WASModule

namespace WPXProgressTableDefinitions {
void Initialize() {}
} // namespace WPXProgressTableDefinitions

namespace WPXModule {
void Initialize() { reset(wpx); }
bool GetRecomputeInProgress() { return wpx.recomputeInProgress; }
} // namespace WPXModule

namespace WITUModule {
void Initialize() { wituStartDate = oleDate(1945, 11, 15); }
double GetStartDate() { return wituStartDate; }
} // namespace WITUModule

namespace DXCCCreditModule {
void InitializeSettings() {
    const QString app = QStringLiteral("Varnoke"), section = QStringLiteral("Configuration");
    creditAutoSelect = Common::GetIntegerSetting(app, section, QStringLiteral("DXCCCreditAutoSelect"), QStringLiteral("0"));
    creditResolveAmbiguous =
        Common::GetIntegerSetting(app, section, QStringLiteral("DXCCCreditResolveAmbiguous"), QStringLiteral("0"));
}
int GetAutoSelect() { return creditAutoSelect; }
int GetResolveAmbiguous() { return creditResolveAmbiguous; }
} // namespace DXCCCreditModule

namespace CorvelModule {
bool RecomputeInProgress() { return recomputeRunning; }
void SetRecomputeInProgress(bool running) { recomputeRunning = running; }
bool GetEntityRecomputeRunning() { return entityRecomputeRunning; }
void SetEntityRecomputeRunning(bool running) { entityRecomputeRunning = running; }
QString GetProgressFilter() { return progressFilter; }
void SetProgressFilter(const QString& filter) { progressFilter = filter; }
bool GetSuppressDXCCCreditFilter() { return suppressCreditFilter; }
void SetSuppressDXCCCreditFilter(bool suppress) { suppressCreditFilter = suppress; }
bool CreatingCreditOnlyQSO() { return creatingCreditOnlyQSO; }
void SetCreatingCreditOnlyQSO(bool creating) { creatingCreditOnlyQSO = creating; }
} // namespace CorvelModule
