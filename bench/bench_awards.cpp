// The award displays driven in process with the main window, offscreen, on
// logs of 100,000 and 1,000,000 QSOs whose award tables are all tracked:
// 20,000 WPX prefixes and 10,000 VUCC grids worked, the CQ zones, states,
// IOTA groups and Marathon entries, every cell a status letter drawn at
// random. Measured, with wall and CPU time:
//   - the realtime need of a QSO (GetRealtimeProgress, the displays left
//     where they are) for QSOs of the log, per call;
//   - positioning the seven displays on such a QSO (UpdateProgressDisplays),
//     per call;
//   - the needed-but-unconfirmed pass over every QSO of the log
//     (SetNeededInNeededQSOs: each QSO's Needed item written, then the
//     display filtered to the needed ones), first on a log whose QSOs have
//     no Needed item yet, then again;
//   - a double-click on DXCC cells (Germany on 20 m, Germany), WAZ cells
//     (zone 14 on 20 m, zone 14) and a VUCC cell (a grid), up to the first
//     page of the Log Page Display showing its QSOs.
//
// Each log is made once with the program's own new-log routine, filled
// through the layer by the generator of bench_lpd with its award items,
// given the indexes the log-open routine adds and the award tables, kept in
// the cache folder and copied for each run. Usage:
//   bench_awards [sizes, e.g. 100000,1000000] [cache folder] [QSOs sampled, default 2000]
#include "BenchGoals.h"
#include "Checks.h"
#include "LogCopy.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/RealtimeProgress.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/frame/InstanceLock.h"
#include "logdb/links/ShellLink.h"
#include "tools/LogBatchSelection.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/links/MainModuleState.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr int kPrefixes = 20000, kGrids = 10000, kGroups = 1260;

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;

Clocks worst(const std::vector<Clocks>& v) {
    Clocks w;
    for (const Clocks& c : v)
        w = {std::max(w.wall, c.wall), std::max(w.cpu, c.cpu)};
    return w;
}

// A status letter as a log's cells hold them: mostly worked or confirmed.
QString letter(std::mt19937& random) {
    static const char* const letters[] = {"", "", "W", "W", "W", "R", "F", "C", "C", "V"};
    return QString::fromLatin1(letters[random() % 10]);
}

// Every row of the table given letters in the fields from..to (one letter each).
void letterCells(dao::Database& db, const char* table, int from, int to, std::mt19937& random) {
    dao::Recordset rs = db.openRecordset(QString::fromLatin1(table));
    db.beginTrans();
    for (; !rs.eof(); rs.moveNext()) {
        rs.edit();
        for (int f = from; f <= to; ++f)
            rs.setValue(f, letter(random));
        rs.update();
    }
    db.commitTrans();
    rs.close();
}

// Rows of a table with their key.
void addKeys(dao::Database& db, const char* table, const char* key, const std::vector<QString>& keys) {
    dao::Recordset rs = db.openRecordset(QString::fromLatin1(table));
    db.beginTrans();
    for (const QString& k : keys) {
        rs.addNew();
        rs.setValue(QString::fromLatin1(key), k);
        rs.update();
    }
    db.commitTrans();
    rs.close();
}

// The award tables of a log that tracks every award, as the program makes
// them, their rows as worked and confirmed through years of logging.
void seedAwardTables(dao::Database& db) {
    std::mt19937 random(4242);
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetMarathonProgressDisplayCheck(true);
    for (int i = 0; i < 4; ++i)
        Options::SetRealtimeProgressDisplayCheck(i, true);
    // Progress: a row per entity of the generator.
    {
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
        if (progress.recordCount() == 0) {
            std::set<int> seen;
            for (const lpdgen::Entity& e : lpdgen::kEntities) {
                if (!seen.insert(e.id).second)
                    continue;
                progress.addNew();
                progress.setValue(0, QString::number(e.id));
                progress.setValue(1, QString::fromLatin1(e.prefix));
                progress.setValue(2, true);
                progress.update();
            }
        }
        progress.close();
    }
    letterCells(db, "Progress", 3, 17, random);
    {
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
        for (; !progress.eof(); progress.moveNext()) {
            QString bandModes;
            for (int i = 0; i < 44; ++i)
                bandModes += random() % 3 == 0 ? QStringLiteral(" ") : letter(random).leftJustified(1, QLatin1Char(' '));
            progress.edit();
            progress.setValue(18, bandModes);
            progress.setValue(19, QStringLiteral("V"));
            progress.update();
        }
        progress.close();
    }
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));

    WAZModule::CreateWAZProgressTable(db);
    letterCells(db, "WAZProgress", 1, 22, random);
    MarathonModule::CreateMarathonProgressTable(db);
    letterCells(db, "MarathonProgress", 3, 20, random);
    IOTAModule::CreateIOTAProgressTable(db);
    std::vector<QString> keys;
    for (int i = 0; i < kGroups; ++i)
        keys.push_back(lpdgen::iotaGroup(i));
    addKeys(db, "IOTAProgress", "GROUP", keys);
    letterCells(db, "IOTAProgress", 1, 1, random);
    letterCells(db, "IOTAProgress", 4, 5, random);
    VUCCModule::CreateVUCCProgressTable(db);
    keys.clear();
    for (int i = 0; i < kGrids; ++i)
        keys.push_back(lpdgen::gridSquare(i));
    addKeys(db, "VUCCProgress", "GRID", keys);
    letterCells(db, "VUCCProgress", 1, 8, random);
    WASModule::CreateWASProgressTable(db);
    {
        // The states as the subdivision data names them (the bench has none loaded).
        dao::Recordset states = db.openRecordset(QStringLiteral("WASProgress"));
        for (; !states.eof(); states.moveNext())
            states.deleteRow();
        states.close();
        keys.clear();
        for (const char* state : lpdgen::kStates)
            keys.push_back(QString::fromLatin1(state));
        addKeys(db, "WASProgress", "STATE", keys);
    }
    letterCells(db, "WASProgress", 1, 25, random);
    WPXModule::CreateWPXProgressTable(db);
    keys.clear();
    for (int i = 0; i < kPrefixes; ++i)
        keys.push_back(lpdgen::wpxPrefix(i));
    addKeys(db, "WPXProgress", "PREFIX", keys);
    letterCells(db, "WPXProgress", 1, 17, random);

    CorvelModule::SetProgressRecordset(dao::Recordset());
}

// The log made by the program's new-log routine, filled with n QSOs and
// their award items, with the indexes the log-open routine gives a log and
// its award tables.
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(
        path, n,
        [](dao::Database& db) {
            CorvelModule::AddMissingQSOIndexes(db);
            seedAwardTables(db);
        },
        lpdgen::AwardItems{kPrefixes, kGrids});
}

// A QSO's items the award queries take.
struct Sample {
    QString call, dxccId, prefix, band, mode, cqz, region, iota, grid, state, pfx, begin;
};

std::vector<Sample> samples(int count) {
    std::vector<Sample> out;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    std::mt19937 random(99);
    const auto item = [&rs](int i) { return rs.value(CorvelModule::QSOFieldName(i)).toString(); };
    for (int s = 0; s < count && rs.recordCount() > 0; ++s) {
        rs.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(rs.recordCount())));
        out.push_back({item(Item::Call), item(Item::DXCCID), item(Item::DXCCPrefix), item(Item::Band),
                       item(Item::Mode), item(Item::CQZ), item(Item::APP_Varnoke_REGION), item(Item::IOTA),
                       item(Item::GRIDSQUARE), item(Item::State), item(Item::PFX), item(Item::QSO_Begin)});
    }
    rs.close();
    return out;
}

// Every band, mode and award slot tracked.
void trackEverySlot() {
    const auto tick = [](auto set, int from, int to) {
        for (int i = from; i <= to; ++i) {
            try {
                set(i, true);
            } catch (const std::exception&) {
            }
        }
    };
    tick(Options::SetAwardCheck, 3, 17);
    tick(Options::SetVUCCBandCheck, 1, 8);
    tick(Options::SetWASBandCheck, 3, 17);
    tick(Options::SetWASModeCheck, 19, 25);
    tick(Options::SetWAZBandCheck, 3, 13);
    tick(Options::SetWAZModeCheck, 15, 22);
    tick(Options::SetWAZBandModeCheck, 0, 87);
    tick(Options::SetWPXBandCheck, 0, 10);
    tick(Options::SetWPXModeCheck, 1, 3);
    tick(Options::SetMarathonBandCheck, 5, 16);
    tick(Options::SetMarathonModeCheck, 18, 20);
    Options::SetWASCheck(true);
    Options::SetWAZMixedCheck(true);
    Options::SetWPXCheck(true);
    Options::SetMarathonMixedCheck(true);
}

struct Figures {
    Clocks realtime, realtimeWorst, positioning, positioningWorst, neededFirst, neededAgain;
    Clocks dxccCell, dxccEntity, wazCell, wazZone, vuccCell;
    int needed = 0, dxccShown = 0, dxccEntityShown = 0, wazShown = 0, wazZoneShown = 0, vuccShown = 0;
};

// A check failed with the main window open: the bench ends at once, its
// output written, without the destructors of the windows' statics (which
// then would outlive what they use, and crash the exit).
[[noreturn]] void endFailed() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

// A double-click on the award grid's cell of the entry and column, up to
// the Log Page Display's first page; the QSOs it shows.
Clocks cellDoubleClick(AwardDisplays::Award award, const QString& key, platform::forms::DataGrid& grid, int column,
                       void (AwardProgressUI::*handler)(), int& shown) {
    logPageDisplay().FilterClear(false);
    QCoreApplication::processEvents();
    dao::Recordset& display = AwardDisplays::DisplayRecordset(award);
    display.findFirst(CorvelModule::CriteriaEquals(AwardDisplays::KeyField(award), key));
    if (display.noMatch()) {
        std::fprintf(stderr, "no %s row %s\n", qPrintable(AwardDisplays::Name(award)), qPrintable(key));
        endFailed();
    }
    grid.setCol(column);
    const Clocks c = timed([&] {
        (awardProgressUI().*handler)();
        QCoreApplication::processEvents();
    });
    shown = CorvelModule::LogDisplayRecordset().recordCount();
    // Every cell double-clicked is a worked one: its QSOs are on the page.
    if (shown <= 0) {
        std::fprintf(stderr, "the %s cell of %s showed no QSO\n", qPrintable(AwardDisplays::Name(award)), qPrintable(key));
        endFailed();
    }
    return c;
}

// The first grid from the given one on that the VUCC display shows: the
// display starts filtered by its status boxes, and a confirmed square there
// reads C, so a grid whose cell was given another letter is not among its rows.
QString shownGrid(int from) {
    dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::VUCC);
    for (int i = from; i < from + 100; ++i) {
        const QString grid = lpdgen::gridSquare(i);
        display.findFirst(CorvelModule::CriteriaEquals(AwardDisplays::KeyField(AwardDisplays::VUCC), grid));
        if (!display.noMatch())
            return grid;
    }
    return lpdgen::gridSquare(from);
}

Figures drive(platform::ManualClock& clock, int count) {
    Figures f;
    CorvelMain& main = corvelMain();
    main.onProgramEnd = [] {};
    main.load();
    clock.advance(250);
    QCoreApplication::processEvents();
    main.show();
    (void)QTest::qWaitForWindowExposed(main.window());
    trackEverySlot();
    for (int a = 0; a < AwardDisplays::kAwardCount; ++a)
        if (!AwardDisplays::DisplayOptionOn(static_cast<AwardDisplays::Award>(a)) ||
            !AwardDisplays::DisplayRecordset(static_cast<AwardDisplays::Award>(a)).isOpen()) {
            std::fprintf(stderr, "the %s display is not open\n",
                         qPrintable(AwardDisplays::Name(static_cast<AwardDisplays::Award>(a))));
            endFailed();
        }

    const std::vector<Sample> qsos = samples(count);
    std::vector<Clocks> realtime, positioning;
    for (const Sample& q : qsos)
        realtime.push_back(timed([&q] {
            CorvelModule::GetRealtimeProgress(q.call, static_cast<qint16>(q.dxccId.toInt()), q.band, q.mode, q.cqz,
                                              q.region, q.iota, q.grid, q.state, q.pfx, q.begin, true);
        }));
    for (const Sample& q : qsos)
        positioning.push_back(timed([&q] {
            CorvelModule::UpdateProgressDisplays(q.call, q.dxccId, q.prefix, q.cqz, q.region, q.iota, q.grid,
                                                 q.state, q.pfx);
        }));
    f.realtime = median(realtime);
    f.realtimeWorst = worst(realtime);
    f.positioning = median(positioning);
    f.positioningWorst = worst(positioning);

    AwardProgressUI& ui = awardProgressUI();
    f.dxccCell = cellDoubleClick(AwardDisplays::DXCC, QStringLiteral("230"), ui.ProgressGrid, 7,
                                 &AwardProgressUI::ProgressGrid_DblClick, f.dxccShown);
    f.dxccEntity = cellDoubleClick(AwardDisplays::DXCC, QStringLiteral("230"), ui.ProgressGrid, 1,
                                   &AwardProgressUI::ProgressGrid_DblClick, f.dxccEntityShown);
    f.wazCell = cellDoubleClick(AwardDisplays::WAZ, QStringLiteral("14"), ui.WAZProgressGrid, 7,
                                &AwardProgressUI::WAZProgressGrid_DblClick, f.wazShown);
    f.wazZone = cellDoubleClick(AwardDisplays::WAZ, QStringLiteral("14"), ui.WAZProgressGrid, 1,
                                &AwardProgressUI::WAZProgressGrid_DblClick, f.wazZoneShown);
    f.vuccCell = cellDoubleClick(AwardDisplays::VUCC, shownGrid(1234), ui.VUCCProgressGrid, 1,
                                 &AwardProgressUI::VUCCProgressGrid_DblClick, f.vuccShown);

    logPageDisplay().FilterClear(false);
    QCoreApplication::processEvents();
    f.neededFirst = timed([] {
        CommandInProgressScope lock;
        CorvelModule::SetNeededInNeededQSOs(false);
    });
    f.needed = CorvelModule::LogDisplayRecordset().recordCount();
    logPageDisplay().FilterClear(false);
    QCoreApplication::processEvents();
    f.neededAgain = timed([] {
        CommandInProgressScope lock;
        CorvelModule::SetNeededInNeededQSOs(false);
    });

    main.unload(1);
    platform::forms::Forms::unloadAll(1);
    CorvelModule::CloseLog();
    CorvelModule::ResetMainModuleStates();
    CorvelModule::CloseDXCCDatabase();
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
    return f;
}

QString pair(const Clocks& c, const char* format) { return QString::asprintf(format, c.wall, c.cpu); }

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);

    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 2000);
    const QString databases = programbench::installReferenceFiles(folders.home());

    // Every question is answered Yes but the recompute the log's opening
    // offers (the tables are the bench's own); BENCH_AWARDS_VERBOSE shows them.
    platform::ScriptedDialogs answers([](const QString&) {});
    for (int i = 0; i < 1000; ++i)
        answers.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
            if (qEnvironmentVariableIsSet("BENCH_AWARDS_VERBOSE"))
                std::fprintf(stderr, "message: %s\n", qPrintable(call.text));
            return call.text.contains(QStringLiteral("must be Recomputed")) ? platform::vbNo : platform::vbYes;
        });
    platform::Dialogs::install(&answers);
    platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    platform::Clock::install(&clock);
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    MarathonProgressTableDefinitions::Initialize();
    VUCCProgressTableDefinitions::Initialize();

    std::printf("milliseconds, wall / CPU; need and positioning per call (median, worst), the rest once\n");
    for (const int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("awards-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            QElapsedTimer t;
            t.start();
            makeLog(cached, n);
            std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(cached), n, static_cast<double>(t.elapsed()) / 1000);
        }
        const QString log = databases + QStringLiteral("/K1ABC.mdb");
        benchlog::freshCopy(cached, log);
        QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("Callsign"),
                            QStringLiteral("K1ABC"));
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        const Figures f = drive(clock, given.runs);
        std::printf("%d QSOs\n", n);
        std::printf("  realtime need        %s   (worst %s)\n", qPrintable(pair(f.realtime, "%.3f / %.3f")),
                    qPrintable(pair(f.realtimeWorst, "%.2f / %.2f")));
        std::printf("  seven displays       %s   (worst %s)\n", qPrintable(pair(f.positioning, "%.3f / %.3f")),
                    qPrintable(pair(f.positioningWorst, "%.2f / %.2f")));
        std::printf("  needed pass, first   %s   (%d QSOs needed)\n", qPrintable(pair(f.neededFirst, "%.0f / %.0f")),
                    f.needed);
        std::printf("  needed pass, again   %s\n", qPrintable(pair(f.neededAgain, "%.0f / %.0f")));
        std::printf("  DXCC cell, 20M       %s   (%d QSOs)\n", qPrintable(pair(f.dxccCell, "%.1f / %.1f")), f.dxccShown);
        std::printf("  DXCC cell, entity    %s   (%d QSOs)\n", qPrintable(pair(f.dxccEntity, "%.1f / %.1f")),
                    f.dxccEntityShown);
        std::printf("  WAZ cell, 20M        %s   (%d QSOs)\n", qPrintable(pair(f.wazCell, "%.1f / %.1f")), f.wazShown);
        std::printf("  WAZ cell, mixed      %s   (%d QSOs)\n", qPrintable(pair(f.wazZone, "%.1f / %.1f")), f.wazZoneShown);
        std::printf("  VUCC cell, mixed     %s   (%d QSOs)\n", qPrintable(pair(f.vuccCell, "%.1f / %.1f")), f.vuccShown);
        std::fflush(stdout);
        // Per call a window operation (< 50 ms), a cell's QSOs a window load
        // (< 200 ms), the needed pass's cost per QSO held across sizes.
        benchgoals::record(QStringLiteral("Realtime need per call"), n, f.realtime.wall / 1000, 0.05);
        benchgoals::record(QStringLiteral("Seven displays positioned per call"), n, f.positioning.wall / 1000, 0.05);
        benchgoals::recordScaling(QStringLiteral("Needed pass, first"), n, f.neededFirst.wall / 1000);
        benchgoals::recordScaling(QStringLiteral("Needed pass, again"), n, f.neededAgain.wall / 1000);
        benchgoals::record(QStringLiteral("DXCC cell, 20M"), n, f.dxccCell.wall / 1000, 0.2);
        benchgoals::record(QStringLiteral("DXCC cell, entity"), n, f.dxccEntity.wall / 1000, 0.2);
        benchgoals::record(QStringLiteral("WAZ cell, 20M"), n, f.wazCell.wall / 1000, 0.2);
        benchgoals::record(QStringLiteral("WAZ cell, mixed"), n, f.wazZone.wall / 1000, 0.2);
        benchgoals::record(QStringLiteral("VUCC cell, mixed"), n, f.vuccCell.wall / 1000, 0.2);
        benchcheck::check(f.needed > 0, QStringLiteral("the needed pass marked no QSO at %1").arg(n));
        benchcheck::check(f.dxccShown > 0 && f.dxccEntityShown > 0,
                          QStringLiteral("the DXCC cells showed %1 and %2 QSOs at %3")
                              .arg(f.dxccShown)
                              .arg(f.dxccEntityShown)
                              .arg(n));
        benchcheck::check(f.wazShown > 0 && f.wazZoneShown > 0,
                          QStringLiteral("the WAZ cells showed %1 and %2 QSOs at %3")
                              .arg(f.wazShown)
                              .arg(f.wazZoneShown)
                              .arg(n));
        benchcheck::check(f.vuccShown > 0, QStringLiteral("the VUCC cell showed no QSO at %1").arg(n));
    }
    benchgoals::print();
    platform::Clock::install(nullptr);
    platform::Dialogs::install(nullptr);
    return benchcheck::exitCode();
}
