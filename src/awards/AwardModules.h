#pragma once

#include <QString>
#include <QtGlobal>

// The start-up of the award modules: each module's recompute flag, filter
// caption and caches reset, and the start dates the awards count from.
// Dates are OLE dates.

// Every value below back to its state before start-up (tests).
void ResetAwardModuleState();

// The filter description an award tab's caption shows (by
// AwardDisplays::Award; "All" empties it), kept for the program's run.
QString& AwardFilterDescription(int award);

namespace WAZProgressTableDefinitions {
void Initialize();
// WAZ counts QSOs from this date.
double GetWAZStartDate();
} // namespace WAZProgressTableDefinitions

namespace WAZModule {
void Initialize();
// Set while a zone is rebuilt: a second rebuild does not start.
bool GetRecomputeInProgress();
void SetRecomputeInProgress(bool running);
QString GetFilterCaption();
} // namespace WAZModule

namespace MarathonProgressTableDefinitions {
// The Marathon year is the current UTC year at start-up or at the start of
// a full recompute; its bands and modes count from 1 January of that year
// up to (not including) 1 January of the next.
void Initialize();
int GetMarathonYear();
double GetMarathonStartDate();
double GetMarathonEndDate();
} // namespace MarathonProgressTableDefinitions

namespace MarathonModule {
// After the log is opened: the recompute flag and filter caption cleared.
void Initialize();
// Set while a row is rebuilt: a second rebuild does not start.
bool GetRecomputeInProgress();
void SetRecomputeInProgress(bool running);
QString GetFilterCaption();
} // namespace MarathonModule

namespace IOTAProgressTableDefinitions {
void Initialize();
} // namespace IOTAProgressTableDefinitions

namespace IOTAModule {
void Initialize();
// Set while a group is rebuilt: a second rebuild does not start.
bool GetRecomputeInProgress();
void SetRecomputeInProgress(bool running);
} // namespace IOTAModule

namespace VUCCProgressTableDefinitions {
// VUCC counts QSOs from 1983-01-01.
void Initialize();
double GetVUCCStartDate();
} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {
void Initialize();
// Set while a grid square is rebuilt: a second rebuild does not start.
bool GetRecomputeInProgress();
void SetRecomputeInProgress(bool running);
} // namespace VUCCModule

namespace WASProgressTableDefinitions {
void Initialize();
} // namespace WASProgressTableDefinitions

namespace WASModule {
void Initialize();
// Set while a state is rebuilt: a second rebuild does not start.
bool GetRecomputeInProgress();
void SetRecomputeInProgress(bool running);
} // namespace WASModule

namespace WPXProgressTableDefinitions {
void Initialize();
} // namespace WPXProgressTableDefinitions

namespace WPXModule {
void Initialize();
bool GetRecomputeInProgress();
void SetRecomputeInProgress(bool running);
} // namespace WPXModule

namespace WITUModule {
// Every band and mode of the ITU-zone award counts from 1945-11-15.
void Initialize();
double GetStartDate();
} // namespace WITUModule

namespace DXCCCreditModule {
// Restores the credits window's options "Auto QSO Selection"
// (Configuration\DXCCCreditAutoSelect) and "Resolve ambiguous
// confirmations" (Configuration\DXCCCreditResolveAmbiguous), "0" each.
void InitializeSettings();
int GetAutoSelect();
int GetResolveAmbiguous();
// The window's boxes clicked: the option and its setting ("0" or "1").
void SetAutoSelect(int value);
void SetResolveAmbiguous(int value);
// "Credit-only QSO creation" (Award\EnableCreditOnlyQSOCreation, off by
// default): the DXCC Credits window's "Create QSOs" and "Create QSO" are
// enabled only while it is on. The setter stores it and applies it to the
// window when the window exists.
bool CreditOnlyQSOCreationEnabled();
void SetCreditOnlyQSOCreation(bool enabled);
void ApplyCreditOnlyQSOCreation();
} // namespace DXCCCreditModule

namespace CorvelModule {
// The award progress engine's recompute flags.
bool RecomputeInProgress();
void SetRecomputeInProgress(bool running);
bool GetEntityRecomputeRunning();
void SetEntityRecomputeRunning(bool running);
// The DXCC progress filter of the award tracking window.
QString GetProgressFilterSuffix();
void SetProgressFilterSuffix(const QString& filter);
// While set, the DXCC credits window is not filtered again.
bool GetSuppressDXCCCreditFilter();
void SetSuppressDXCCCreditFilter(bool suppress);
// True while a QSO is being made for a DXCC credit alone.
bool CreatingCreditOnlyQSO();
void SetCreatingCreditOnlyQSO(bool creating);
} // namespace CorvelModule
