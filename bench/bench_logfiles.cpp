// The configuration window's log-file commands in the program, offscreen, on
// bench_window's generated logs (100,000 and 1,000,000 QSOs by default):
// Compact, Backup, Recover (from that backup), Reset Unique #s and the DXCC
// digital-mode family switch (drop, reopen, recompute), each
// clicked on the window as the operator does, with its wall time, its cost
// per QSO and the peak resident memory it reached. A check runs first on a
// 5,000-QSO log and fails the bench: after Compact, and after Backup then
// Recover, every table equals the original row for row, and Reset Unique #s
// numbers the QSOs as a plain numbering in begin-time order does.
// Usage: bench_logfiles [sizes, e.g. 100000,1000000] [cache folder]
// BENCH_LOGFILES_VERBOSE set writes the messages to stderr.
// BENCH_LOGFILES_SWITCH_ONLY set skips the check and times the family switch
// alone (for a profile of it).
// On the same log, the display options an operator flips while the grid shows
// every QSO: a frequency-decimals change, the seconds box and a panel shown
// and hidden again (the median of 9 of each, the event loop run after each).
#include "Checks.h"
#include "BenchGoals.h"
#include "DisplayFlips.h"
#include "Memory.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "common/Settings.h"
#include "common/SettingsBatch.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Clock.h"
#include "platform/dao/Database.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

bool verbose() { return qEnvironmentVariableIsSet("BENCH_LOGFILES_VERBOSE"); }

// The operator: Yes and OK to every question; the backup goes where the
// program proposes, and the recovery picks the last backup made.
class LogFileOperator final : public platform::Dialogs {
public:
    LogFileOperator() { platform::Dialogs::install(this); }
    ~LogFileOperator() override { platform::Dialogs::install(nullptr); }
    QString lastBackup;
    QStringList messages;

protected:
    int doMsgBox(const QString& prompt, int style, const QString&) override {
        messages << prompt;
        if (verbose())
            std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        const int buttons = style & 7;
        return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
    }
    QString doInputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool doFile(platform::FileRequest& request, bool save) override {
        if (save) {
            if (!request.initDir.isEmpty() && !request.fileName.contains(QLatin1Char('/')))
                request.fileName = request.initDir + QLatin1Char('/') + request.fileName;
            lastBackup = request.fileName;
        } else {
            request.fileName = lastBackup;
        }
        return !request.fileName.isEmpty();
    }
    QString doPickFolder(const QString&, const QString&) override { return {}; }
    std::optional<platform::FontChoice> doPickFont(const platform::FontChoice&) override { return std::nullopt; }
    std::optional<long> doPickColor(long) override { return std::nullopt; }
};

// Every table of the log, each as the digest of its rows in key order.
std::map<QString, QByteArray> tableDigests(const QString& path) {
    std::map<QString, QByteArray> digests;
    dao::Database db = dao::Engine::instance().openDatabase(path);
    for (const QString& table : db.tableNames()) {
        dao::Recordset rs = db.openRecordset(table);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QString row;
            for (int f = 0; f < rs.fieldCount(); ++f)
                row += rs.value(f).toString() + QLatin1Char('\x1f');
            rows << row;
        }
        rs.close();
        rows.sort();
        digests[table] = QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1);
    }
    db.close();
    return digests;
}

void fail(const char* what) {
    std::fprintf(stderr, "bench_logfiles check failed: %s\n", what);
    benchcheck::stop(1);
}

// Ends the bench when a table differs, naming it.
void expectSameTables(const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after,
                      const char* what) {
    bool same = before.size() == after.size();
    for (const auto& [table, digest] : before) {
        const auto it = after.find(table);
        if (it == after.end() || it->second != digest) {
            std::fprintf(stderr, "table %s differs\n", qPrintable(table));
            same = false;
        }
    }
    if (!same)
        fail(what);
}

struct Timing {
    double ms = 0;
    double peakMB = 0;
};

Timing timed(const std::function<void()>& run) {
    benchmem::resetPeak();
    QElapsedTimer t;
    t.start();
    run();
    return {programbench::ms(t), benchmem::peakMB()};
}

void compact() { corvelSetup().LogFileCmd[3].click(); }
void backup() {
    corvelSetup().BackupCmd.setEnabled(true);
    corvelSetup().BackupCmd.click();
}
void recover() {
    // Recover gives the pathname box the focus: the window is open on its
    // Log Files page, as the operator has it.
    corvelSetup().show();
    corvelSetup().SetupTab.setTab(1);
    corvelSetup().RecoverCmd.setEnabled(true);
    corvelSetup().RecoverCmd.click();
    programbench::printNewErrorLines(verbose());
}
void resequence() { corvelSetup().ResequenceCmd.click(); }
// The DXCC digital-mode family switched end to end (the operator's Yes; no
// sibling runs): the family recorded, the log closed, its DXCC progress
// table dropped, the log reopened and award progress rebuilt.
void switchFamily() {
    CorvelSetup& setup = corvelSetup();
    setup.UserMode1Combo.setText(setup.UserMode1Combo.text() == u"FT8" ? QStringLiteral("JT65") : QStringLiteral("FT8"));
    if (setup.FamilySwitchRunning() || !CorvelModule::LogOpen())
        fail("the family switch did not end with the log open");
}

struct DisplayFlips {
    double decimals = 0, seconds = 0, panel = 0;
};

// The Log Page Display page's frequency decimals typed, the Start-up page's
// seconds box and the Contest panel's box clicked, with the settings' saves
// deferred as the program defers them once it has started (a keystroke's
// save is written shortly after the burst, not at each key).
DisplayFlips flipDisplayOptions() {
    DisplayFlips f;
    Common::DeferSettingsWrites();
    f.decimals = displayflips::medianFlipMs(displayflips::typeFrequencyDecimals);
    f.seconds = displayflips::medianFlipMs(displayflips::clickSeconds);
    f.panel = displayflips::medianFlipMs(displayflips::clickContestPanel);
    Common::StopDeferringSettingsWrites();
    return f;
}

// The QSO numbers as Reset Unique #s leaves them: 1 to n in begin-time order.
bool numberedInBeginOrder(const QString& path) {
    dao::Database db = dao::Engine::instance().openDatabase(path);
    dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
    all.setSort(QStringLiteral("QSO_Begin"));
    dao::Recordset rs = all.openRecordset();
    all.close();
    int expected = 1;
    bool ok = true;
    for (; !rs.eof() && ok; rs.moveNext(), ++expected)
        ok = rs.value(QStringLiteral("APP_Varnoke_QSO_NUMBER")).toLongLong() == expected;
    rs.close();
    db.close();
    return ok;
}

// The check of the 5,000-QSO log.
void check(const QString& cache, const QString& databases, LogFileOperator& op) {
    const QString log = programbench::installLog(cache, databases, 5000);
    // The log as the program leaves it after an opening (its settings of the
    // session written), the state the commands start from.
    programbench::startMain();
    programbench::stopMain();
    const auto original = tableDigests(log);
    programbench::startMain();
    compact();
    programbench::stopMain();
    expectSameTables(original, tableDigests(log), "a table differs after Compact");
    programbench::startMain();
    backup();
    recover();
    programbench::stopMain();
    if (op.lastBackup.isEmpty() || !QFile::exists(op.lastBackup))
        fail("no backup was written");
    expectSameTables(original, tableDigests(log), "a table differs after Backup and Recover");
    programbench::startMain();
    resequence();
    programbench::stopMain();
    if (!numberedInBeginOrder(log))
        fail("Reset Unique #s did not number the QSOs in begin-time order");
    std::printf("check on 5000 QSOs: Compact, Backup+Recover and Reset Unique #s as expected\n");
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    const QString databases = programbench::prepareProgramFolder(folders.home());
    LogFileOperator op;
    platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    platform::Clock::install(&clock);
    const QString backups = folders.home() + QStringLiteral("/Backups");
    QDir().mkpath(backups);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("BackupDirectory"),
                        backups);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QStringLiteral("off"));

    const bool switchOnly = qEnvironmentVariableIsSet("BENCH_LOGFILES_SWITCH_ONLY");
    if (!switchOnly)
        check(given.cache, databases, op);
    std::printf("%-10s %12s %10s %12s %10s %12s %10s %14s %10s %14s %10s\n", "QSOs", "Compact", "(MB)", "Backup", "(MB)",
                "Recover", "(MB)", "Reset Unique", "(MB)", "Family switch", "(MB)");
    std::map<int, std::array<double, 5>> perQSO;
    for (const int n : given.sizes) {
        programbench::installLog(given.cache, databases, n);
        programbench::startMain();
        const Timing none{};
        const Timing c = switchOnly ? none : timed(compact);
        const Timing b = switchOnly ? none : timed(backup);
        const Timing r = switchOnly ? none : timed(recover);
        const Timing u = switchOnly ? none : timed(resequence);
        const Timing f = timed(switchFamily);
        const DisplayFlips flips = flipDisplayOptions();
        programbench::stopMain();
        QFile::remove(op.lastBackup);
        std::printf("%-10d %9.0f ms %7.0f MB %9.0f ms %7.0f MB %9.0f ms %7.0f MB %11.0f ms %7.0f MB %11.0f ms %7.0f MB\n",
                    n, c.ms, c.peakMB, b.ms, b.peakMB, r.ms, r.peakMB, u.ms, u.peakMB, f.ms, f.peakMB);
        std::printf("%-10d display flips (median of 9): frequency decimals %.1f ms, seconds %.1f ms, Contest panel %.1f ms\n",
                    n, flips.decimals, flips.seconds, flips.panel);
        std::fflush(stdout);
        if (!switchOnly) {
            benchgoals::recordScaling(QStringLiteral("Compact"), n, c.ms / 1000);
            benchgoals::recordScaling(QStringLiteral("Backup"), n, b.ms / 1000);
            benchgoals::recordScaling(QStringLiteral("Recover"), n, r.ms / 1000);
            benchgoals::recordScaling(QStringLiteral("Reset Unique #s"), n, u.ms / 1000);
        }
        benchgoals::recordScaling(QStringLiteral("Family switch"), n, f.ms / 1000);
        benchgoals::record(QStringLiteral("Display flip: frequency decimals"), n, flips.decimals / 1000, 0.05);
        benchgoals::record(QStringLiteral("Display flip: seconds"), n, flips.seconds / 1000, 0.05);
        benchgoals::record(QStringLiteral("Display flip: Contest panel"), n, flips.panel / 1000, 0.05);
        perQSO[n] = {c.ms / n, b.ms / n, r.ms / n, u.ms / n, f.ms / n};
    }
    if (perQSO.size() >= 2) {
        const auto& small = perQSO.begin()->second;
        const auto& large = perQSO.rbegin()->second;
        std::printf("per-QSO cost, largest log / smallest: Compact %.2f, Backup %.2f, Recover %.2f, Reset Unique #s %.2f, "
                    "Family switch %.2f\n",
                    large[0] / small[0], large[1] / small[1], large[2] / small[2], large[3] / small[3],
                    large[4] / small[4]);
    }
    benchgoals::print();
    platform::Clock::install(nullptr);
    return 0;
}
