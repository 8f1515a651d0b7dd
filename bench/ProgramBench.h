#pragma once

// The program driven in process, offscreen, on generated logs: the reference
// databases in the program's folder, the table definitions the new-log
// routine reads, the logs made once by the program's new-log routine with
// their award progress computed (as a log in use has it) and kept in the
// cache folder, and the main window started on a copy and closed again.
#include "Checks.h"
#include "LogCopy.h"
#include "CpuTime.h"
#include "GeneratedLog.h"

#include "awards/recompute/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/frame/InstanceLock.h"
#include "mainwindow/links/MainModuleState.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"
#include "reference/ReferenceLinks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <limits>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace programbench {

// The operator's answers: a QSO already logged keeps its end time; every
// other question is answered Yes; verbose shows them.
inline void answerAsTheOperator(platform::ScriptedDialogs& answers, bool verbose) {
    const auto operatorAnswer = [verbose](const platform::ScriptedDialogs::Call& call) {
        if (verbose)
            std::fprintf(stderr, "message: %s\n", qPrintable(call.text));
        return call.text.contains(QStringLiteral("set it's end time")) ? platform::vbNo : platform::vbYes;
    };
    for (int i = 0; i < 100000; ++i)
        answers.answerMsgBox(operatorAnswer);
}

inline double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The CPU time of the whole process (every thread), in milliseconds.
inline double cpuMs() { return benchcpu::seconds() * 1e3; }

// The CPU time of the calling thread (the program's own, for the main
// thread), in milliseconds.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The program's reference files copied beside the program's home; returns
// its Databases folder.
inline QString installReferenceFiles(const QString& home) {
    const QString databases = home + QStringLiteral("/Databases");
    QDir().mkpath(databases);
    for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb",
                             "DefaultBands.txt", "DefaultModes.txt", "Config.xml", "DefaultSatellites.txt"})
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/") + QString::fromLatin1(name),
                    databases + QLatin1Char('/') + QString::fromLatin1(name));
    QFile region(databases + QStringLiteral("/CQWAE.txt"));
    if (region.open(QIODevice::WriteOnly))
        region.write("1,248,IT9,Sicily,CQ,WAE,EU\n");
    region.close();
    return databases;
}

// The reference files, and the table definitions and band and mode tables
// that making a log reads.
inline QString prepareProgramFolder(const QString& home) {
    const QString databases = installReferenceFiles(home);
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    return databases;
}

// The log's newest QSO, number n + 1: one with W1AW that the item checks
// accept, so that New may leave it when it is current at start-up.
inline void addNewestValidQSO(dao::Database& db, int n) {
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
}

// The award progress of a log just made, as the full recompute leaves it;
// a recompute that does not complete ends the bench.
inline void recomputeNewLog(dao::Database& db, const QString& path) {
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    CorvelModule::SetLogOpen(true);
    const auto recomputed = CorvelModule::RecomputeProgress(false, false);
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    if (recomputed != CorvelModule::RecomputeResult::Done) {
        std::fprintf(stderr, "the recompute of %s did not complete (%d)\n", qPrintable(path),
                     static_cast<int>(recomputed));
        benchcheck::stop(1);
    }
}

// The log made by the program's new-log routine and filled with n QSOs, its
// newest a valid QSO with W1AW, its award progress as the full recompute
// leaves it.
inline void makeRecomputedLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [&path, n](dao::Database& db) {
        addNewestValidQSO(db, n);
        recomputeNewLog(db, path);
    });
}

// The cached log of a kind of n QSOs, "<kind>-<n>-recomputed.mdb" (the
// window kind made here when missing; a bench that makes its own kind of log
// names it, so that no bench takes another's), copied to the program's
// default log, K1ABC.mdb in the Databases folder; returns its path.
inline QString cachedLogPath(const QString& cache, int n, const QString& kind = QStringLiteral("window")) {
    return QDir(cache).filePath(QStringLiteral("%1-%2-recomputed.mdb").arg(kind).arg(n));
}

inline QString installLog(const QString& cache, const QString& databases, int n,
                          const QString& kind = QStringLiteral("window")) {
    const QString cached = cachedLogPath(cache, n, kind);
    if (!QFileInfo::exists(cached)) {
        QElapsedTimer t;
        t.start();
        // The recompute checks each QSO's entity against the entity database,
        // as the program's does: without it every QSO would be marked broken.
        InstallReferenceLinks();
        CorvelModule::OpenDXCCDatabase(databases + QStringLiteral("/DXCC.mdb"));
        makeRecomputedLog(cached, n);
        CorvelModule::CloseDXCCDatabase();
        std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(cached), n, ms(t) / 1000);
        std::fflush(stdout);
    }
    const QString log = databases + QStringLiteral("/K1ABC.mdb");
    benchlog::freshCopy(cached, log);
    QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The log's QSO number counter after its newest QSO (the generator
        // numbers its QSOs 1 to n, the newest n + 1), so that the QSOs a
        // bench adds are numbered as the program numbers them.
        dao::Database db = dao::Engine::instance().openDatabase(log);
        dao::Recordset settings =
            db.openRecordset(QStringLiteral("Settings"), QStringLiteral("Name = 'LastQSONumber'"));
        if (settings.eof()) {
            settings.addNew();
            settings.setValue(QStringLiteral("Name"), QStringLiteral("LastQSONumber"));
        } else {
            settings.edit();
        }
        settings.setValue(QStringLiteral("Value"), QStringLiteral("%1").arg(n + 1, 8, 10, QLatin1Char('0')));
        settings.update();
        settings.close();
        db.close();
    }
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("Callsign"),
                        QStringLiteral("K1ABC"));
    return log;
}

// The main window loaded (start-up, the log opened and shown); the program's
// end is only recorded.
inline CorvelMain& startMain() {
    CorvelMain& main = corvelMain();
    main.onProgramEnd = [] {};
    main.load();
    QCoreApplication::processEvents();
    main.show();
    return main;
}

// The main window closed and every module's state reset, ready for the
// next log.
inline void stopMain() {
    corvelMain().unload(1);
    platform::forms::Forms::unloadAll(1);
    CorvelModule::CloseLog();
    CorvelModule::ResetMainModuleStates();
    CorvelModule::CloseDXCCDatabase();
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
}

// The operator of a bench: every message box is answered OK, Yes or Ignore
// and kept (a question holding one of the texts `declined` is answered No);
// every other dialog is cancelled.
class BenchOperator final : public platform::Dialogs {
public:
    BenchOperator() { platform::Dialogs::install(this); }
    ~BenchOperator() override { platform::Dialogs::install(nullptr); }
    QStringList messages;
    bool print = false;
    QStringList declined;

protected:
    int doMsgBox(const QString& prompt, int style, const QString&) override {
        messages << prompt;
        if (print)
            std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        switch (style & 7) {
        case platform::vbOKOnly:
        case platform::vbOKCancel: return platform::vbOK;
        case platform::vbAbortRetryIgnore: return platform::vbIgnore;
        case platform::vbYesNoCancel:
        case platform::vbYesNo:
            for (const QString& text : declined)
                if (prompt.contains(text, Qt::CaseInsensitive))
                    return platform::vbNo;
            return platform::vbYes;
        default: return platform::vbCancel;
        }
    }
    QString doInputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool doFile(platform::FileRequest&, bool) override { return false; }
    QString doPickFolder(const QString&, const QString&) override { return {}; }
    std::optional<platform::FontChoice> doPickFont(const platform::FontChoice&) override { return std::nullopt; }
    std::optional<long> doPickColor(long) override { return std::nullopt; }
};

// Runs the program's events until the condition holds or the time is up.
inline bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The error log's lines written since the last look, to stderr.
inline void printNewErrorLines(bool print) {
    static qint64 seen = 0;
    QFile errors(Common::ErrorLogPathname());
    if (!errors.open(QIODevice::ReadOnly))
        return;
    errors.seek(std::min(seen, errors.size()));
    const QByteArray added = errors.readAll();
    seen += added.size();
    if (print && !added.isEmpty())
        std::fprintf(stderr, "%s", added.constData());
}

// A station of the busiest entity worked between `least` and `most` times
// (the first such in the log's order), so that logs of different sizes are
// compared on lookups that show as many previous QSOs; the busiest entity's
// first station when none is.
inline QString stationWorked(const QString& log, int least, int most) {
    dao::Database db = dao::Engine::instance().openDatabase(log);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"));
    QHash<QString, int> counts;
    QStringList order;
    for (; !rs.eof(); rs.moveNext()) {
        const QString call = rs.value(QStringLiteral("Call")).toString();
        if (counts[call]++ == 0)
            order << call;
    }
    rs.close();
    db.close();
    for (const QString& call : order)
        if (counts.value(call) >= least && counts.value(call) <= most)
            return call;
    return order.isEmpty() ? QStringLiteral("W1AW") : order.first();
}

// The busiest entity's first station in the log's order, whatever its
// number of QSOs.
inline QString busyStation(const QString& log) { return stationWorked(log, 1, std::numeric_limits<int>::max()); }

} // namespace programbench
