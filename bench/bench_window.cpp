// The main window driven in process, offscreen, on logs of 10,000, 100,000
// and 1,000,000 QSOs: start-up to ready, New, a callsign and Enter on the new
// QSO (a busy entity and a rare one), the double-click on Call (that
// station's QSOs) and deleting a QSO.
//
// Each log is made once with the program's own new-log routine, filled
// through the layer by the generator of bench_lpd, kept in the cache folder
// and copied for each run. Usage:
//   bench_window [sizes, e.g. 10000,100000] [cache folder]
#include "LogGenerator.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/LogFile.h"
#include "logdb/LogTables.h"
#include "logdb/ProgressTableDefinitions.h"
#include "logdb/NewLog.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/QSOCommands.h"
#include "mainwindow/QSOItemPanels.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

double timed(const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return ms(t);
}

// The log made by the program's new-log routine and filled with n QSOs.
void makeLog(const QString& path, int n) {
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    if (!CorvelModule::CreateLog(building)) {
        QFile errors(Common::ErrorLogPathname());
        errors.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "the new-log routine failed for %s:\n%s\n", qPrintable(building),
                     errors.readAll().constData());
        std::exit(1);
    }
    dao::Database db = dao::Engine::instance().openDatabase(building);
    lpdgen::fill(db, n);
    // The newest QSO, current at start-up, is one the item checks accept, so
    // that New may leave it.
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    const double begin = platform::ole::fromParts(2025, 6, 1, 12, 0, 0);
    rs.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
    rs.setValue(QStringLiteral("DXCCPrefix"), QStringLiteral("K"));
    rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
    rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
    rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(begin));
    rs.setValue(QStringLiteral("QSO_End"), dao::Value::date(begin));
    rs.setValue(QStringLiteral("STATION_CALLSIGN"), QStringLiteral("K1ABC"));
    rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(n + 1));
    rs.update();
    rs.close();
    db.close();
    QFile::rename(building, path);
}

struct Figures {
    double startup = 0, newQSO = 0, busyEnter = 0, rareEnter = 0, doubleClick = 0, deleteQSO = 0;
};

// Types the callsign into the new QSO's Call box and strikes Shift+Enter
// (which fills the QSO at once); the time of the Enter.
double callsignEnter(const QString& call) {
    QLineEdit* box = qsoItemPanels().Fieldbox[Item::Call].lineEdit();
    QTest::keyClicks(box, call);
    if (qEnvironmentVariableIsSet("BENCH_WINDOW_VERBOSE"))
        std::fprintf(stderr, "typed: '%s' locked %d rows %d\n", qPrintable(box->text()),
                     int(qsoItemPanels().GetEditVisible()), CorvelModule::LogDisplayRecordset().recordCount());
    return timed([&] { QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier); });
}

Figures drive(const QString& programFolder, platform::ManualClock& clock) {
    Figures f;
    CorvelMain& main = corvelMain();
    main.onProgramEnd = [] {};
    f.startup = timed([&] {
        main.load();
        clock.advance(250); // the deferred start-up
    });
    main.show();
    (void)QTest::qWaitForWindowExposed(main.window());
    qsoItemPanels().Fieldbox[Item::Call].setFocus();

    f.newQSO = timed([] { qsoCommands().NewCmd_Click(); });
    f.rareEnter = callsignEnter(QStringLiteral("TF3XYZ"));
    const QString rare = qsoItemPanels().Fieldbox[Item::DXCCID].text();
    qsoCommands().RevertCmd_Click();
    f.busyEnter = callsignEnter(QStringLiteral("W1XYZ"));
    const QString busy = qsoItemPanels().Fieldbox[Item::DXCCID].text();
    if (qEnvironmentVariableIsSet("BENCH_WINDOW_VERBOSE"))
        std::fprintf(stderr, "entities: %s %s\n", qPrintable(rare), qPrintable(busy));
    f.doubleClick = timed([] { qsoItemPanels().Fieldbox_DblClick(Item::Call); });
    qsoCommands().DeleteCmd_MouseDown(1, 0, 0, 0);
    f.deleteQSO = timed([] { qsoCommands().DeleteCmd.click(); });

    main.unload(1);
    platform::forms::Forms::unloadAll(1);
    CorvelModule::CloseLog();
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
    (void)programFolder;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("VARNOKE_HOME", home.path().toLocal8Bit());
    qputenv("VARNOKE_SETTINGS_ROOT", (home.path() + QStringLiteral("/settings")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<int> sizes{10000, 100000, 1000000};
    if (argc > 1) {
        sizes.clear();
        for (const QString& s : QString::fromLocal8Bit(argv[1]).split(QLatin1Char(',')))
            sizes.push_back(s.toInt());
    }
    const QString cache = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                   : QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-cache");
    QDir().mkpath(cache);
    const QString databases = home.path() + QStringLiteral("/Databases");
    QDir().mkpath(databases);
    for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb",
                             "DefaultBands.txt", "DefaultModes.txt", "Config.xml", "DefaultSatellites.txt"})
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/") + QString::fromLatin1(name),
                    databases + QLatin1Char('/') + QString::fromLatin1(name));
    QFile region(databases + QStringLiteral("/CQWAE.txt"));
    if (region.open(QIODevice::WriteOnly))
        region.write("1,248,IT9,Sicily,CQ,WAE,EU\n");
    region.close();

    platform::ScriptedDialogs yes([](const QString&) {});
    yes.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        if (qEnvironmentVariableIsSet("BENCH_WINDOW_VERBOSE"))
            std::fprintf(stderr, "message: %s\n", qPrintable(call.text));
        return platform::vbYes;
    });
    platform::Dialogs::install(&yes);
    platform::ManualClock clock;
    platform::Clock::install(&clock);
    // The table definitions the new-log routine reads, as start-up makes them.
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();

    std::printf("%-10s %10s %10s %14s %14s %12s %10s\n", "QSOs", "start-up", "New", "call+Enter US",
                "call+Enter TF", "dbl-click", "delete");
    for (const int n : sizes) {
        const QString cached = QDir(cache).filePath(QStringLiteral("window-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            QElapsedTimer t;
            t.start();
            makeLog(cached, n);
            std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(cached), n, ms(t) / 1000);
        }
        const QString log = databases + QStringLiteral("/K1ABC.mdb");
        QFile::remove(log);
        QFile::copy(cached, log);
        QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("Callsign"),
                            QStringLiteral("K1ABC"));
        const Figures f = drive(home.path(), clock);
        std::printf("%-10d %8.0f ms %7.1f ms %11.1f ms %11.1f ms %9.1f ms %7.1f ms\n", n, f.startup, f.newQSO,
                    f.busyEnter, f.rareEnter, f.doubleClick, f.deleteQSO);
        std::fflush(stdout);
    }
    platform::Clock::install(nullptr);
    platform::Dialogs::install(nullptr);
    return 0;
}
