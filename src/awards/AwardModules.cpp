/*
 * Keeps in memory what the award modules share: recompute flags, filter texts, the dates that
 * counting starts from and the DXCC Credits window's options. One state object, reached through
 * awards(), backs the flag, date and option accessors of the namespaces below. The Initialize
 * functions set the dates and clear the modules' flags, so a date getter called before them
 * returns 0. The two credit options travel between the stored settings, the window's check boxes
 * and this state, while the credit-only switch lives in the settings alone and is read from there
 * at each use.
 */
#include "awards/AwardModules.h"

#include "awards/credits/DXCCCreditUI.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "awards/waz/WAZModule.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"

#include <array>

namespace {

// An OLE date is a count of days from 30 December 1899 held in a double, so 14 November 1945 is
// 16755 and 1 January 1983 is 30317, and two dates compare as plain numbers.
double oleDate(int year, int month, int day) { return platform::ole::fromDate(year, month, day); }

// Each tracked award's recompute flag and filter caption.
struct AwardRecomputeState {
    bool recomputeInProgress = false;
    QString filterCaption;
};

// The award modules' state: the awards' recompute flags and captions, the
// dates the awards count from, the credits window's options and the
// progress engine's flags and filter.
struct AwardModuleState {
    AwardRecomputeState waz, marathon, iota, vucc, was, wpx;
    double wazStartDate = 0;
    int marathonYear = 0;
    double marathonStartDate = 0;
    double marathonEndDate = 0;
    double vuccStartDate = 0;
    double wituStartDate = 0;
    int creditAutoSelect = 0;
    int creditResolveAmbiguous = 0;
    bool recomputeRunning = false;
    bool entityRecomputeRunning = false;
    // Each award tab's filter description, in the order of
    // AwardDisplays::Award (the DXCC's is its caption's filter suffix).
    std::array<QString, 7> filterDescriptions;
    bool suppressCreditFilter = false;
    bool creatingCreditOnlyQSO = false;
};

// The state is built at the first call, which makes it usable even from code that runs before
// main. The reference points to the same object for the whole run.
AwardModuleState& awards() {
    static AwardModuleState state;
    return state;
}

// Replaces the whole struct, so a field added there with a default value is reset as well without
// a change here.
void reset(AwardRecomputeState& s) { s = AwardRecomputeState{}; }

} // namespace

// Assigns into the existing object, so a reference obtained earlier from AwardFilterDescription
// stays valid and reads as an empty string afterwards.
void ResetAwardModuleState() { awards() = AwardModuleState(); }

// The index is checked: with seven slots, 7 throws std::out_of_range, and so does -1, which
// becomes a huge number in the cast to size_t. Callers write through the returned reference, so no
// separate setter exists.
QString& AwardFilterDescription(int award) { return awards().filterDescriptions.at(static_cast<size_t>(award)); }

namespace WAZProgressTableDefinitions {
void Initialize() {
    awards().wazStartDate = oleDate(1945, 11, 14);
    // The general start date is set before this block, so it stands even if the 5-band dates fail;
    // that failure is reported and does not stop the caller.
    try {
        Update5BandWAZDates(Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                                      QStringLiteral("WAZ5BandAward"), QStringLiteral("0")));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZProgressTableDefinitions.Initialize"));
    }
}
double GetWAZStartDate() { return awards().wazStartDate; }
} // namespace WAZProgressTableDefinitions

namespace WAZModule {
void Initialize() { reset(awards().waz); }
bool GetRecomputeInProgress() { return awards().waz.recomputeInProgress; }
// A plain flag, not a counter: after two calls with true, one call with false clears it. Whoever
// sets it must also clear it on the failure path.
void SetRecomputeInProgress(bool running) { awards().waz.recomputeInProgress = running; }
QString GetFilterCaption() { return awards().waz.filterCaption; }
} // namespace WAZModule

namespace MarathonProgressTableDefinitions {
void Initialize() {
    try {
        // The year comes from UTC, not local time: at 20:00 on 31 December in a zone five hours
        // behind, it is already the next year. Both dates derive from it, so it must be assigned
        // first; 2024 gives 1 January 2024 and 1 January 2025.
        awards().marathonYear = platform::ole::toParts(UTC::CurrentTime()).year;
        awards().marathonStartDate = oleDate(awards().marathonYear, 1, 1);
        awards().marathonEndDate = oleDate(awards().marathonYear + 1, 1, 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonProgressTableDefinitions.Initialize"));
    }
}
int GetMarathonYear() { return awards().marathonYear; }
double GetMarathonStartDate() { return awards().marathonStartDate; }
double GetMarathonEndDate() { return awards().marathonEndDate; }
} // namespace MarathonProgressTableDefinitions

namespace MarathonModule {
void Initialize() { reset(awards().marathon); }
bool GetRecomputeInProgress() { return awards().marathon.recomputeInProgress; }
void SetRecomputeInProgress(bool running) { awards().marathon.recomputeInProgress = running; }
QString GetFilterCaption() { return awards().marathon.filterCaption; }
} // namespace MarathonModule

namespace IOTAProgressTableDefinitions {
void Initialize() {}
} // namespace IOTAProgressTableDefinitions

namespace IOTAModule {
void Initialize() { reset(awards().iota); }
bool GetRecomputeInProgress() { return awards().iota.recomputeInProgress; }
void SetRecomputeInProgress(bool running) { awards().iota.recomputeInProgress = running; }
} // namespace IOTAModule

namespace VUCCProgressTableDefinitions {
void Initialize() { awards().vuccStartDate = oleDate(1983, 1, 1); }
double GetVUCCStartDate() { return awards().vuccStartDate; }
} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {
void Initialize() { reset(awards().vucc); }
bool GetRecomputeInProgress() { return awards().vucc.recomputeInProgress; }
void SetRecomputeInProgress(bool running) { awards().vucc.recomputeInProgress = running; }
} // namespace VUCCModule

namespace WASProgressTableDefinitions {
void Initialize() {}
} // namespace WASProgressTableDefinitions

namespace WASModule {
void Initialize() { reset(awards().was); }
bool GetRecomputeInProgress() { return awards().was.recomputeInProgress; }
void SetRecomputeInProgress(bool running) { awards().was.recomputeInProgress = running; }
} // namespace WASModule

namespace WPXProgressTableDefinitions {
void Initialize() {}
} // namespace WPXProgressTableDefinitions

namespace WPXModule {
void Initialize() { reset(awards().wpx); }
bool GetRecomputeInProgress() { return awards().wpx.recomputeInProgress; }
void SetRecomputeInProgress(bool running) { awards().wpx.recomputeInProgress = running; }
} // namespace WPXModule

namespace WITUModule {
// One day later than the WAZ start date, 16756 against 16755, so the two values cannot stand in
// for each other.
void Initialize() { awards().wituStartDate = oleDate(1945, 11, 15); }
double GetStartDate() { return awards().wituStartDate; }
} // namespace WITUModule

namespace DXCCCreditModule {
void InitializeSettings() {
    const QString app = QStringLiteral("Varnoke"), section = QStringLiteral("Configuration");
    const auto stored = [&](const char* key) {
        return Common::GetIntegerSetting(app, section, QLatin1String(key), QStringLiteral("0"));
    };
    // A box takes 0, 1 or 2 (greyed, which is not ticked); another stored
    // number is refused by the box and reported, and an option not applied
    // yet stays unticked, as the window starts.
    try {
        // The first reference to the DXCC Credits window makes it, hidden.
        DXCCCreditUI& window = dxccCreditUI();
        window.AutoQSOSelectCheck.setValue(stored("DXCCCreditAutoSelect"));
        // The option is read back from the box, so the state holds what the box accepted. If this
        // first box refuses its value, the exception also skips the second one.
        awards().creditAutoSelect = window.AutoQSOSelectCheck.value();
        window.ResolveAmbiguousCheck.setValue(stored("DXCCCreditResolveAmbiguous"));
        awards().creditResolveAmbiguous = window.ResolveAmbiguousCheck.value();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditModule.InitializeSettings"));
    }
    // Outside the try block, so the two create buttons get their state even when restoring the
    // options failed.
    ApplyCreditOnlyQSOCreation();
}
bool CreditOnlyQSOCreationEnabled() {
    return Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                     QStringLiteral("EnableCreditOnlyQSOCreation"), QStringLiteral("0")) != 0;
}
void SetCreditOnlyQSOCreation(bool enabled) {
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("EnableCreditOnlyQSOCreation"),
                        enabled ? QStringLiteral("1") : QStringLiteral("0"));
    ApplyCreditOnlyQSOCreation();
}
void ApplyCreditOnlyQSOCreation() {
    // Asking dxccCreditUI() for the window would create it, so its existence is tested first. A
    // window made later needs another call to this function, as InitializeSettings makes.
    if (!platform::forms::hasDefaultInstance<DXCCCreditUI>())
        return;
    const bool enabled = CreditOnlyQSOCreationEnabled();
    DXCCCreditUI& window = dxccCreditUI();
    window.UpdateCmd[2].setEnabled(enabled);
    window.CreateQSOCmd.setEnabled(enabled);
}
int GetAutoSelect() { return awards().creditAutoSelect; }
int GetResolveAmbiguous() { return awards().creditResolveAmbiguous; }
void SetAutoSelect(int value) {
    // Numbers outside 0 to 2 turn into 0 before they are kept and stored: 2 stays 2, while 3 and
    // -1 both become 0. The setting therefore receives the corrected value, not the argument.
    awards().creditAutoSelect = value >= 0 && value <= 2 ? value : 0;
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("DXCCCreditAutoSelect"),
                        QString::number(awards().creditAutoSelect));
}
void SetResolveAmbiguous(int value) {
    awards().creditResolveAmbiguous = value >= 0 && value <= 2 ? value : 0;
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                        QStringLiteral("DXCCCreditResolveAmbiguous"), QString::number(awards().creditResolveAmbiguous));
}
} // namespace DXCCCreditModule

namespace CorvelModule {
bool RecomputeInProgress() { return awards().recomputeRunning; }
void SetRecomputeInProgress(bool running) { awards().recomputeRunning = running; }
bool GetEntityRecomputeRunning() { return awards().entityRecomputeRunning; }
void SetEntityRecomputeRunning(bool running) { awards().entityRecomputeRunning = running; }
// Shares slot 0 with AwardFilterDescription(0), so a change through either function shows in both.
QString GetProgressFilterSuffix() { return AwardFilterDescription(0); }
void SetProgressFilterSuffix(const QString& filter) { AwardFilterDescription(0) = filter; }
bool GetSuppressDXCCCreditFilter() { return awards().suppressCreditFilter; }
void SetSuppressDXCCCreditFilter(bool suppress) { awards().suppressCreditFilter = suppress; }
bool CreatingCreditOnlyQSO() { return awards().creatingCreditOnlyQSO; }
void SetCreatingCreditOnlyQSO(bool creating) { awards().creatingCreditOnlyQSO = creating; }
} // namespace CorvelModule
