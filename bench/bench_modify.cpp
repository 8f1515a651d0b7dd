// bench_modify: the script's modify command on generated logs (the benches'
// log generator): a comment made of each QSO's callsign and band over every
// QSO, and a script of ten filter-and-modify pairs over a tenth of the log;
// and the user item progress report of a comma-delimited item holding two
// of 50,000 distinct values in every QSO.
//
// The advanced window's Mod command is measured too: the same comment over
// every QSO, and "<compute>" DISTANCE over every QSO (each given a short
// path and a grid square first).
//
// A list file of 32,767 lines is loaded into a user item's selectors once,
// before the sizes.
//
// Usage: bench_modify [sizes, e.g. 100000,1000000] [cache folder] [runs]
// With VARNOKE_BENCH_MODIFY_CASES=window only the window's cases run (one
// generated log at the largest size); with =list only the list file's.
// A generated log is kept in the cache folder and copied for each case. Each
// case prints its wall time, the time per QSO and the peak memory, and
// checks its work: every selected QSO holds its new comment. Before the
// sizes, on a 2,000-QSO log, the command must leave the same comments as a
// plain loop that writes each row's callsign and band itself; a case that
// fails prints FAILED, and the bench ends non-zero.
#include "BenchGoals.h"
#include "LogCopy.h"
#include "Checks.h"
#include "GeneratedLog.h"
#include "Memory.h"

#include "common/ErrorLog.h"
#include "capture/Capture.h"
#include "config/useritems/UserDefinedFields.h"
#include "config/useritems/UserItemsTab.h"
#include "logdb/logfile/LogFile.h"
#include "platform/settings/SettingsStore.h"
#include "reports/ReportFile.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tools/AdvancedFilter.h"
#include "tools/ScriptRunner.h"
#include "tools/advanced/modifier/ModifierEntry.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using benchcheck::check;
using benchmem::peakMB;

// A fresh copy of the cached log, open as the program's log and shown whole.
dao::Database openWork(const QString& cached, const QString& work) {
    benchlog::freshCopy(cached, work);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogPathname(work);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() =
        db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
    return db;
}

void closeWork(dao::Database& db, const QString& work) {
    CorvelModule::LogDisplayRecordset() = dao::Recordset();
    CorvelModule::SetLogOpen(false);
    CorvelModule::SetLogDatabase(dao::Database());
    db.close();
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(work + QLatin1String(side));
}

// Runs the script text and gives its wall time in seconds.
double runScript(const QString& folder, const QString& text) {
    const QString script = QDir(folder).filePath(QStringLiteral("bench-modify.txt"));
    QFile f(script);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    f.close();
    QElapsedTimer t;
    t.start();
    const bool ran = CorvelModule::RunScript(script, QStringLiteral("1"));
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    check(ran, QStringLiteral("the script ran"));
    QFile::remove(CorvelModule::ScriptLogPathname(script, UTC::CurrentTime()));
    return seconds;
}

// How many QSOs whose comment is the text made of their callsign and band
// (with the prefix), among those the filter selects.
int commentsMade(dao::Database& db, const QString& filter, const QString& prefix) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), filter);
    rs.setReadFields({QStringLiteral("Call"), QStringLiteral("Band"), QStringLiteral("Comment")});
    int made = 0;
    for (; !rs.eof(); rs.moveNext())
        made += rs.value(QStringLiteral("Comment")).toString() ==
                prefix + rs.value(QStringLiteral("Call")).toString() + QLatin1Char(' ') +
                    rs.value(QStringLiteral("Band")).toString();
    rs.close();
    return made;
}

// The QSO_Begin that a tenth of the log lies before.
QString tenthBoundary(dao::Database& db, int rows) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
    rs.setAbsolutePosition(rows / 10);
    const QString at = platform::ole::isoDateTime(rs.value(QStringLiteral("QSO_Begin")).toDouble());
    rs.close();
    return at;
}

double windowMod(platform::ScriptedDialogs& dialogs, int item, const QString& templ);

// The engine, by a script and by the window's Mod, against a plain loop on a
// small log: the same comments.
void checkAgainstPlainLoop(const QString& folder, platform::ScriptedDialogs& dialogs) {
    const QString cached = QDir(folder).filePath(QStringLiteral("modify-log-2000.mdb"));
    if (!QFileInfo::exists(cached))
        lpdgen::makeProgramLog(cached, 2000);
    const QString work = QDir(folder).filePath(QStringLiteral("modify-work.mdb"));
    dao::Database db = openWork(cached, work);
    runScript(folder, QStringLiteral("filter QSO_Begin > #1900-01-01#\nmodifywithoutbackup comment <call> <band>\n"));
    QStringList engine;
    {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            engine << rs.value(QStringLiteral("Comment")).toString();
    }
    closeWork(db, work);
    db = openWork(cached, work);
    windowMod(dialogs, Item::Comment, QStringLiteral("<call> <band>"));
    QStringList window;
    {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            window << rs.value(QStringLiteral("Comment")).toString();
    }
    closeWork(db, work);
    db = openWork(cached, work);
    QStringList plain;
    {
        dao::WriteBatch batch(db);
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString comment =
                rs.value(QStringLiteral("Call")).toString() + QLatin1Char(' ') + rs.value(QStringLiteral("Band")).toString();
            rs.edit();
            rs.setValue(QStringLiteral("Comment"), comment);
            rs.update();
            plain << comment;
        }
        batch.end();
    }
    closeWork(db, work);
    check(engine == plain && engine.size() == 2000,
          QStringLiteral("the engine's comments equal the plain loop's on %1 QSOs").arg(engine.size()));
    std::printf("    2000  engine and plain loop: %s\n", engine == plain ? "identical" : "DIFFERENT");
    check(window == plain, QStringLiteral("the window Mod's comments equal the plain loop's"));
    std::printf("    2000  window Mod and plain loop: %s\n", window == plain ? "identical" : "DIFFERENT");
}

// A log whose user item 2 is a comma-delimited list of two of 50,000 values.
void makeUserItemLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [](dao::Database& db) {
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int i) {
            rs.setValue(QStringLiteral("APP_Varnoke_USER_DEFINED_2"),
                        QStringLiteral("v%1, w%2").arg(i % 50000).arg((i * 7) % 50000));
        });
        dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
        for (const auto& [name, value] : {std::pair{"UDFCaption2", "Club"}, {"UDFStyle2", "Comma-delimited List"}}) {
            settings.addNew();
            settings.setValue(QStringLiteral("Name"), QString::fromLatin1(name));
            settings.setValue(QStringLiteral("Value"), QString::fromLatin1(value));
            settings.update();
        }
        settings.close();
    });
}

void userItemReport(const QString& folder, int n) {
    const QString cached = QDir(folder).filePath(QStringLiteral("udi-log-%1.mdb").arg(n));
    if (!QFileInfo::exists(cached)) {
        std::printf("%d: generating %s\n", n, qPrintable(cached));
        std::fflush(stdout);
        makeUserItemLog(cached, n);
    }
    const QString work = QDir(folder).filePath(QStringLiteral("udi-work.mdb"));
    dao::Database db = openWork(cached, work);
    CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
    const int rows = CorvelModule::LogDisplayRecordset().recordCount();
    QString report = QDir(folder).filePath(QStringLiteral("udi-report.txt"));
    // Appended, so that no viewer opens it.
    CorvelModule::SetReportAppendFlag(true);
    QFile::remove(report);
    QElapsedTimer t;
    t.start();
    UserDefinedFieldsModule::GenerateUDIReport(2, report);
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    CorvelModule::SetReportAppendFlag(false);
    QFile f(report);
    int lines = 0;
    if (f.open(QIODevice::ReadOnly))
        while (!f.atEnd())
            lines += f.readLine().startsWith('v') ? 1 : 0;
    std::printf("%8d  user item report, 50000 comma-listed values %8.2f s  %6.2f us/QSO  peak %.0f MB\n", rows,
                seconds, seconds * 1e6 / rows, peakMB());
    std::fflush(stdout);
    benchgoals::recordScaling(QStringLiteral("user item report, 50000 comma-listed values"), rows, seconds);
    check(lines == std::min(rows, 50000), QStringLiteral("%1 v-values listed of %2").arg(lines).arg(std::min(rows, 50000)));
    CorvelModule::SettingsRecordset().close();
    closeWork(db, work);
    QFile::remove(report);
}

// A list file of the most entries a list takes, read into user item 0's
// selectors (the tab's default and the Capture window's; the main window's
// shows the same list) and conveyed.
void listFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("list-32767.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            check(false, QStringLiteral("the list file could not be written"));
        for (int i = 0; i < UserDefinedFieldsModule::kMaxUserItemListEntries; ++i)
            f.write(QStringLiteral("Entry number %1\r\n").arg(i).toLatin1());
    }
    UserItemsTab& tab = userItemsTab();
    Capture& window = capture();
    tab.UDFPathname[0].setText(path);
    QElapsedTimer t;
    t.start();
    UserDefinedFieldsModule::LoadUDFCombo(0);
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    std::printf("   32767  list file into the selectors          %8.3f s  peak %.0f MB\n", seconds, peakMB());
    std::fflush(stdout);
    benchgoals::record(QStringLiteral("list file of 32767 into the selectors"), 0, seconds, 0.2);
    const int shown = UserDefinedFieldsModule::kMaxUserItemListEntries;
    check(tab.UDFDefaultCombo[0].listCount() == shown && window.CaptureUDFCombo[0].listCount() == shown &&
              window.CaptureUDFCombo[0].list(shown - 1) == QStringLiteral("Entry number 32766"),
          QStringLiteral("every entry in both selectors"));
    QFile::remove(path);
}

// The window's Mod of item with the template, its question answered Yes;
// the wall time in seconds.
double windowMod(platform::ScriptedDialogs& dialogs, int item, const QString& templ) {
    AdvancedFilter& window = advancedFilter();
    ModifierPanel& m = window.modifier;
    m.ModifierItemIndex = static_cast<qint16>(item);
    m.NewFieldValue = templ;
    m.ModifyCmd.setToolTipText(AdvancedModifier::ListToolTip(CorvelModule::QSOFieldName(item), templ));
    dialogs.answerMsgBox(platform::vbYes);
    QElapsedTimer t;
    t.start();
    m.ModifyCmd_Click();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

int distancesMade(dao::Database& db) {
    const dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DISTANCE > 0"));
    return rs.recordCount();
}

// The operator's home QTH and distances in kilometres. (The windows the
// bench makes load their configuration, none here, into the options: the
// home is given again after them.)
void useHome() {
    Options::SetDistanceUnit(1);
    Options::SetDefaultQTHLatitude(QStringLiteral("42 30' 0\" N"));
    Options::SetDefaultQTHLongitude(QStringLiteral("71 0' 0\" W"));
}

void windowCases(platform::ScriptedDialogs& dialogs, const QString& cached, const QString& work) {
    {
        dao::Database db = openWork(cached, work);
        const int rows = CorvelModule::LogDisplayRecordset().recordCount();
        const double seconds = windowMod(dialogs, Item::Comment, QStringLiteral("<call> <band>"));
        std::printf("%8d  window Mod comment <call> <band>, every QSO %8.2f s  %6.2f us/QSO  peak %.0f MB\n", rows,
                    seconds, seconds * 1e6 / rows, peakMB());
        std::fflush(stdout);
        benchgoals::recordScaling(QStringLiteral("window Mod comment, every QSO"), rows, seconds);
        const int made = commentsMade(db, QString(), QString());
        check(made == rows, QStringLiteral("%1 of %2 window comments made").arg(made).arg(rows));
        closeWork(db, work);
    }
    {
        dao::Database db = openWork(cached, work);
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int) {
            rs.setValue(QStringLiteral("ANT_PATH"), QStringLiteral("S"));
            rs.setValue(QStringLiteral("GRIDSQUARE"), QStringLiteral("JO31ab"));
            rs.setValue(QStringLiteral("LAT"), QString());
            rs.setValue(QStringLiteral("LON"), QString());
            rs.setValue(QStringLiteral("MYQTHID"), QString());
            rs.setValue(QStringLiteral("DISTANCE"), 0.0);
        }, 5000);
        CorvelModule::LogDisplayRecordset().requery();
        const int rows = CorvelModule::LogDisplayRecordset().recordCount();
        useHome();
        const double seconds = windowMod(dialogs, Item::DISTANCE, QStringLiteral("<compute>"));
        std::printf("%8d  window Mod DISTANCE <compute>, every QSO   %8.2f s  %6.2f us/QSO  peak %.0f MB\n", rows,
                    seconds, seconds * 1e6 / rows, peakMB());
        std::fflush(stdout);
        benchgoals::recordScaling(QStringLiteral("window Mod DISTANCE, every QSO"), rows, seconds);
        const int made = distancesMade(db);
        check(made == rows, QStringLiteral("%1 of %2 distances computed").arg(made).arg(rows));
        closeWork(db, work);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of its own, not the operator's.
    QTemporaryDir settings;
    qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    lpdgen::initializeLogDefinitions();
    Common::Initialize(QDir(given.cache).filePath(QStringLiteral("bench-modify-errors.txt")));
    platform::ScriptedDialogs dialogs([](const QString& m) { check(false, QStringLiteral("unexpected box: ") + m); });
    platform::Dialogs::install(&dialogs);
    Options::SetAutoProgressRecomputeCheck(false);
    useHome();
    const bool windowOnly = qgetenv("VARNOKE_BENCH_MODIFY_CASES") == "window";
    if (!windowOnly)
        listFile(given.cache);
    if (qgetenv("VARNOKE_BENCH_MODIFY_CASES") == "list") {
        platform::Dialogs::install(nullptr);
        platform::forms::destroyDefaultInstances();
        return benchcheck::exitCode();
    }
    if (!windowOnly)
        checkAgainstPlainLoop(given.cache, dialogs);
    for (int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("modify-log-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            std::printf("%d: generating %s\n", n, qPrintable(cached));
            std::fflush(stdout);
            lpdgen::makeProgramLog(cached, n);
        }
        const QString work = QDir(given.cache).filePath(QStringLiteral("modify-work.mdb"));
        for (int run = 0; run < given.runs; ++run) {
            windowCases(dialogs, cached, work);
            if (windowOnly)
                continue;
            userItemReport(given.cache, n);
            {
                dao::Database db = openWork(cached, work);
                const int rows = CorvelModule::LogDisplayRecordset().recordCount();
                const double seconds = runScript(
                    given.cache,
                    QStringLiteral("filter QSO_Begin > #1900-01-01#\nmodifywithoutbackup comment <call> <band>\n"));
                std::printf("%8d  modify comment <call> <band>, every QSO   %8.2f s  %6.2f us/QSO  peak %.0f MB\n", rows,
                            seconds, seconds * 1e6 / rows, peakMB());
                std::fflush(stdout);
                benchgoals::recordScaling(QStringLiteral("script modify comment, every QSO"), rows, seconds);
                const int made = commentsMade(db, QString(), QString());
                check(made == rows, QStringLiteral("%1 of %2 comments made").arg(made).arg(rows));
                closeWork(db, work);
            }
            {
                dao::Database db = openWork(cached, work);
                const int rows = CorvelModule::LogDisplayRecordset().recordCount();
                const QString filter = QStringLiteral("QSO_Begin < #") + tenthBoundary(db, rows) + QLatin1Char('#');
                QString script;
                for (int k = 0; k < 10; ++k)
                    script += QStringLiteral("filter ") + filter + QStringLiteral("\nmodifywithoutbackup comment ") +
                              QStringLiteral("pass%1 <call> <band>\n").arg(k);
                const double seconds = runScript(given.cache, script);
                const dao::Recordset tenth = db.openRecordset(QStringLiteral("QSOs"), filter);
                const int selected = tenth.recordCount();
                std::printf("%8d  10 filter-and-modify lines over %d QSOs  %8.2f s  %6.2f us/QSO-line  peak %.0f MB\n",
                            rows, selected, seconds, seconds * 1e6 / (10.0 * selected), peakMB());
                std::fflush(stdout);
                benchgoals::recordScaling(QStringLiteral("10 filter-and-modify lines over a tenth"), rows, seconds);
                const int made = commentsMade(db, filter, QStringLiteral("pass9 "));
                check(made == selected && selected > 0,
                      QStringLiteral("%1 of %2 comments of the last pass made").arg(made).arg(selected));
                closeWork(db, work);
            }
        }
    }
    platform::Dialogs::install(nullptr);
    // The script's progress window goes with the application, as at the
    // program's end.
    platform::forms::destroyDefaultInstances();
    benchgoals::print();
    return benchcheck::exitCode();
}
