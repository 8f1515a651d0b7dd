#pragma once

// What the benches that run the whole program in process share: the
// generated log with its award progress computed, the program's reference
// files in the process's home, the operator's answers, the clock after the
// logs' newest QSO, the start and the end of the main window, and the
// figures of the rounds.
#include "GeneratedLog.h"

#include "awards/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/LogFile.h"
#include "logdb/LogTables.h"
#include "logdb/ProgressTableDefinitions.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/MainModuleState.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/BandTable.h"
#include "reference/EntityDatabase.h"
#include "reference/ModeTable.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace programbench {

// The Recompute Actions report is opened for the operator: here it is only kept.
class ReportsOpened : public QObject {
    Q_OBJECT
public:
    ReportsOpened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~ReportsOpened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl& url) { (void)url; }
};

inline double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

inline double timed(const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return ms(t);
}

// The time below which the given share (0.5 the median, 0.95 the p95) of the
// times measured lie.
inline double percentile(std::vector<double> times, double share) {
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(times.size())));
    return times[std::min(times.size() - 1, at == 0 ? 0 : at - 1)];
}

inline double median(const std::vector<double>& times) { return percentile(times, 0.5); }

// The log made by the program's new-log routine, filled with n QSOs and one
// more the item checks accept (W1AW, current at start-up, so that New may
// leave it), its award progress computed by the full recompute.
inline void makeRecomputedLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [&path, n](dao::Database& db) {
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
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
        CorvelModule::SetLogOpen(true);
        const auto recomputed = CorvelModule::RecomputeProgress(false, false);
        CorvelModule::SetLogOpen(false);
        CorvelModule::ResetOpenLog();
        if (recomputed != CorvelModule::RecomputeResult::Done) {
            std::fprintf(stderr, "the recompute of %s did not complete (%d)\n", qPrintable(path),
                         static_cast<int>(recomputed));
            std::exit(1);
        }
    });
}

// The generated log of n QSOs (made once into the cache folder) copied to
// the program's default log in its home, and the settings that let the
// program start on it without questions or network services; the log's path.
inline QString placeLog(const QString& home, const QString& cache, int n) {
    const QString cached = QDir(cache).filePath(QStringLiteral("window-%1-recomputed.mdb").arg(n));
    if (!QFileInfo::exists(cached)) {
        QElapsedTimer t;
        t.start();
        makeRecomputedLog(cached, n);
        std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(cached), n, ms(t) / 1000);
    }
    const QString log = home + QStringLiteral("/Databases/K1ABC.mdb");
    QFile::remove(log);
    QFile::copy(cached, log);
    QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("Callsign"),
                        QStringLiteral("K1ABC"));
    // No network service: the machine's ports are not the bench's.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QStringLiteral("off"));
    return log;
}

// The program's world for the benches, made after the application object:
// the reference files in the home's Databases folder, the operator's
// answers (a QSO already logged keeps its end time, every other question is
// answered Yes), the clock after the logs' newest QSO and the tables the
// new-log routine and the recompute read.
class ProgramWorld {
public:
    explicit ProgramWorld(const QString& home, bool verbose)
        : clock_(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)),
          answers_([](const QString&) {}) {
        const QString databases = home + QStringLiteral("/Databases");
        QDir().mkpath(databases);
        for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb",
                                 "DefaultBands.txt", "DefaultModes.txt", "Config.xml", "DefaultSatellites.txt"})
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/") +
                            QString::fromLatin1(name),
                        databases + QLatin1Char('/') + QString::fromLatin1(name));
        QFile region(databases + QStringLiteral("/CQWAE.txt"));
        if (region.open(QIODevice::WriteOnly))
            region.write("1,248,IT9,Sicily,CQ,WAE,EU\n");
        region.close();

        const auto operatorAnswer = [verbose](const platform::ScriptedDialogs::Call& call) {
            if (verbose)
                std::fprintf(stderr, "message: %s\n", qPrintable(call.text));
            return call.text.contains(QStringLiteral("set it's end time")) ? platform::vbNo : platform::vbYes;
        };
        for (int i = 0; i < 100000; ++i)
            answers_.answerMsgBox(operatorAnswer);
        platform::Dialogs::install(&answers_);
        platform::Clock::install(&clock_);
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        CorvelModule::InitializeBandArray();
        CorvelModule::InitializeModes();
    }
    ~ProgramWorld() {
        platform::Clock::install(nullptr);
        platform::Dialogs::install(nullptr);
    }
    ProgramWorld(const ProgramWorld&) = delete;
    ProgramWorld& operator=(const ProgramWorld&) = delete;

    platform::ManualClock& clock() { return clock_; }

private:
    ReportsOpened reports_;
    platform::ManualClock clock_;
    platform::ScriptedDialogs answers_;
};

// The main window loaded on the default log, its deferred start-up run and
// the pending events handled, then shown; the time to ready.
inline double startProgram(platform::ManualClock& clock) {
    CorvelMain& main = corvelMain();
    main.onProgramEnd = [] {};
    const double t = timed([&] {
        main.load();
        clock.advance(250);
        QCoreApplication::processEvents();
    });
    main.show();
    (void)QTest::qWaitForWindowExposed(main.window());
    return t;
}

// Every window unloaded and the program's state reset for the next log.
inline void stopProgram() {
    corvelMain().unload(1);
    platform::forms::Forms::unloadAll(1);
    CorvelModule::CloseLog();
    CorvelModule::ResetMainModuleStates();
    CorvelModule::CloseDXCCDatabase();
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
}

// The error log's lines written since the last look, to stderr when asked.
inline void printNewErrorLines(bool verbose) {
    static qint64 seen = 0;
    QFile errors(Common::ErrorLogPathname());
    if (!errors.open(QIODevice::ReadOnly))
        return;
    errors.seek(std::min(seen, errors.size()));
    const QByteArray added = errors.readAll();
    seen += added.size();
    if (verbose && !added.isEmpty())
        std::fprintf(stderr, "%s", added.constData());
}

// A station worked several times, of the busiest entity (the first such
// QSO of the log), read before the program holds the log.
inline QString busyStation(const QString& log) {
    dao::Database db = dao::Engine::instance().openDatabase(log);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"));
    const QString call = rs.recordCount() > 0 ? rs.value(QStringLiteral("Call")).toString() : QStringLiteral("W1AW");
    rs.close();
    db.close();
    return call;
}

} // namespace programbench
