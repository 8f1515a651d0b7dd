// The main module's start and end of run.
#include "mainwindow/frame/MainModule.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportQSOsTab.h"
#include "awards/window/AwardFilterSelectors.h"
#include "awards/AwardModules.h"
#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/ObsoleteState.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "reference/BandTable.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/EntitySelectors.h"
#include "reference/ItemSelectors.h"
#include "reference/lookups/MembershipDatabases.h"
#include "reference/ModeTable.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/locations/QTHArrays.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/AddUnconfirmed.h"

#include <QCoreApplication>
#include <functional>

namespace {

// Brings the program's modules to their start state and, at the end of the run, closes the
// membership databases and stores the tab options. Initialize works in three stages: it resets
// state and restores settings, walks a table of initialisers, and then sets the values that are
// left. The stages share one guarded lambda, so an early return or an exception in one stage skips
// all that follows it. Terminate needs the two tabs' controls still in place, since the options
// are read from them at that moment.
void debugLine(const char* text) { Common::DebugLog(QString::fromLatin1(text)); }

// The since date-time as stored ("yyyy-mm-dd hh:nn:ss" or a date); the
// no-date value when the text is no date.
double sinceFromText(const QString& text) {
    // A failed parse returns the no-date constant rather than this variable, so whatever the
    // parser may have left in it is not used.
    double value = platform::ole::kNoDate;
    if (!platform::ole::parse(text.trimmed(), value))
        return platform::ole::kNoDate;
    return value;
}

} // namespace

namespace CorvelModule {

// The whole body is a lambda run by the guard, so a return inside it ends start-up work without an
// error, while an exception is left to the guard. Either way the steps further down do not run.
void Initialize() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        debugLine("CorvelModule.Initialize - begin");

        // Start values of the modules' state.
        SetBrantoyInformed(false);
        SetLogOpening(false);
        for (int which = 0; which < kUserItemBindingCount; ++which)
            SetUserItemBinding(which, -1);
        SetCreatingCreditOnlyQSO(false);
        ResetMembershipDatabases();
        ResetSubdivisionMarkers();

        // The fixed name is in place first and gives way to the application's own name only when
        // that is not empty, so the program name is never blank.
        SetProgramName(QStringLiteral("Varnoke"));
        const QString product = QCoreApplication::applicationName();
        if (!product.isEmpty())
            SetProgramName(product);

        SetCurrentTime();
        ResetSaveLogConfiguration();
        SetRecomputeInProgress(false);
        SetEntityRecomputeRunning(false);
        SetMainQSOActive(false);
        SetCaptureQSOActive(false);
        ResetXcvrValues();
        SetFilterDisplayBadFilter(false);
        SetLastQueryCallbookNotFound(false);
        SetProgressFilterSuffix(QString());

        // Settings are read under this fixed name, not under the program name set above, so a
        // different application name does not move them.
        const QString app = QStringLiteral("Varnoke");
        auto logGrid = [&app](const char* key) {
            return Common::GetStringSetting(app, QStringLiteral("LogGrid"), QString::fromLatin1(key), QString());
        };
        const QString left = logGrid("LogGridLeft");
        const QString left0 = logGrid("LogGridLeft0");
        const QString left1 = logGrid("LogGridLeft1");
        SetLogGridLeftColumns(left, left0, left1);

        QSOItemPanels& items = qsoItemPanels();
        items.ResetMainCallsignColor();

        // Runs before any database is opened. A control that refuses its value throws out of the
        // lambda, which skips the since date, the initialisers and the closing steps.
        RestoreImportExportOptions(importQSOsTab(), exportQSOsTab());

        // Sets a defined value before the stored text is read and parsed, so an exception in
        // between leaves no date from earlier.
        SetSinceDateTime(platform::ole::kNoDate);
        SetSinceDateTime(sinceFromText(Common::GetStringSetting(app, QStringLiteral("Configuration"),
                                                                 QStringLiteral("SinceDateTime"),
                                                                 platform::ole::kNoDateText)));
        UpdateSinceFilterToolTip();

        // The flag, caption and tooltip are set together so that the display agrees with the
        // unfiltered state.
        SetLogFiltered(false);
        logPageDisplay().FilterFrame.setCaption(QStringLiteral("Filter: None"));
        logPageDisplay().FilterFrame.setToolTipText(QStringLiteral("Filter: None"));
        debugLine("CorvelModule.Initialize - CorvelMain initialized");

        // The initialisers report their own failures and start-up goes on.
        // A database the program cannot run without ends it when it cannot be
        // opened; nothing after it runs then.
        struct Initialiser {
            std::function<void()> run;
            // Written once the step has run and passed its check; null means the step logs nothing
            // here.
            const char* debug;
            // Asked after run; false ends start-up. Entries that leave it out hold an empty
            // function, which the loop takes as having no requirement.
            std::function<bool()> required = {};
        };
        // Executed from top to bottom, so position is dependency order. Both required database
        // steps stand ahead of the combos, fields and membership databases, which are therefore
        // not reached when either one fails.
        const Initialiser initialisers[] = {
            {InitializeQSOTableDefinitions, "CorvelModule.Initialize - InitializeQSOTableDefinitions complete"},
            {ProgressTableDefinitions::Initialize,
             "CorvelModule.Initialize - InitializeProgressTableDefinitions complete"},
            {DXCCCreditModule::Initialize, "CorvelModule.Initialize - DXCCCreditModule.Initialize complete"},
            {WAZProgressTableDefinitions::Initialize,
             "CorvelModule.Initialize - WAZInitializeProgressTableDefinitions complete"},
            {WAZModule::Initialize, nullptr},
            {MarathonProgressTableDefinitions::Initialize,
             "CorvelModule.Initialize - MarathonInitializeProgressTableDefinitions complete"},
            {[] {
                 // The table definitions go before the module's own start, as in the WAZ entries.
                 // The lambda makes the two calls one step, with a single debug line after both.
                 IOTAProgressTableDefinitions::Initialize();
                 IOTAModule::Initialize();
             },
             "CorvelModule.Initialize - IOTA complete"},
            {[] {
                 VUCCProgressTableDefinitions::Initialize();
                 VUCCModule::Initialize();
             },
             "CorvelModule.Initialize - VUCC complete"},
            {[] {
                 WASProgressTableDefinitions::Initialize();
                 WASModule::Initialize();
             },
             "CorvelModule.Initialize - WAS complete"},
            {[] {
                 WPXProgressTableDefinitions::Initialize();
                 WPXModule::Initialize();
             },
             "CorvelModule.Initialize - WPX complete"},
            {WITUModule::Initialize, "CorvelModule.Initialize - WITU complete"},
            {InitializeQTHTableDefinitions, "CorvelModule.Initialize - InitializeQTHTableDefinitions complete"},
            {InitializeSettingsTableDefinitions,
             "CorvelModule.Initialize - InitializeSettingsTableDefinitions complete"},
            {InitializeBandArray, "CorvelModule.Initialize - InitializeBandArray complete"},
            {InitializeQTHArrays, "CorvelModule.Initialize - InitializeQTHArrays complete"},
            {InitializeFilters, "CorvelModule.Initialize - InitializeFilters complete"},
            {InitializeModes, "CorvelModule.Initialize - InitializeModes complete"},
            {DXCCCreditModule::InitializeSettings, nullptr},
            {[] { OpenSubdivisionDatabases(); }, nullptr,
             [] { return GetPrimarySubdivisionDB().isOpen() && GetSecondarySubdivisionDB().isOpen(); }},
            {[] { OpenDXCCDatabase(); }, "CorvelModule.Initialize - DXCCDatabase opened",
             [] { return GetDXCCRecordset().isOpen(); }},
            {[] { InitializeCombos(InitializeAwardFilterCombos); },
             "CorvelModule.Initialize - InitializeCombos complete"},
            {InitializeFields, "CorvelModule.Initialize - InitializeFields complete"},
            {[] {
                 InitializeDXCCCombo();
                 InitializeDXCCCreditPrefixFilter();
             },
             "CorvelModule.Initialize - InitializeDXCCCombo complete"},
            {OpenLotWDatabase, "CorvelModule.Initialize - LotWDatabase opened"},
            {OpeneQSLDatabase, "CorvelModule.Initialize - eQSLDatabase opened"},
            {InitializeBandModeFilters, "CorvelModule.Initialize - InitializeBandModeFilters complete"},
            {InitializeSQLSortandFilters, "CorvelModule.Initialize - InitializeSQLSortandFilters complete"},
        };
        // The requirement is tested before the debug line is written. If the DXCC recordset is not
        // open after its step, the log lacks "DXCCDatabase opened" and OpenLotWDatabase is not
        // called.
        for (const Initialiser& step : initialisers) {
            step.run();
            // Leaves the lambda, not just the loop, so the closing assignments and the "complete"
            // line are skipped too.
            if (step.required && !step.required())
                return;
            if (step.debug)
                debugLine(step.debug);
        }

        SetSuppressLookup(false);
        SetInteropCaption(QString());
        ResetLastDXCCEntity();

        InitializeStateAbbrevArray();
        debugLine("CorvelModule.InitializeStateAbbrevArray - Initialize complete");
        InitializeProvinceAbbrevArray();
        InitializeContAbbrevArray();

        SetPrevQSOValid(false);
        SetAddUnconfirmedFilename(ReportFolderName() + QStringLiteral("/AddUnconfirmed.txt"));
        SetSuppressDXCCCreditFilter(false);
        ResetLogFieldBoxesMessage();
        debugLine("CorvelModule.Initialize - complete");
    });
}

// The databases are closed first and outside the guard, so a failure while storing the options
// cannot leave them open.
void Terminate() {
    CloseLotWDatabase();
    CloseeQSLDatabase();
    Common::ProcedureScope("CorvelModule").guard([&] {
        SaveImportExportOptions(importQSOsTab(), exportQSOsTab());
    });
}

} // namespace CorvelModule
