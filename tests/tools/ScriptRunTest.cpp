// Scripts run over a 200-QSO log: their log file, the filter, sort and modify
// commands, the files they write, delete and open, and the refusals of
// hostile lines.
#include "tools/ScriptRunner.h"

#include "../awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/settings/SettingsStore.h"
#include "reports/ReportFile.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"
#include "tools/ScriptDisplayLink.h"
#include "tools/ScriptProgress.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Reads the literal as UTF-8. The report test needs this for its Arabic-Indic digit, which Latin-1
// would turn into two characters.
QString ts(const char* text) { return QString::fromUtf8(text); }

// The display link of the tests: the neutral filter and sort over the log,
// and whether the command lock was held when the script filtered.
class RecordingDisplay : public ScriptDisplayLink {
public:
    // Both readings are taken before the call is passed on, because after the run the lock is
    // given back and the progress text has grown. A script with several filter lines leaves the
    // readings of the last one.
    bool FilterSQLExpression(const QString& expression) override {
        lockedWhileFiltering = logSession().lock().commandInProgress();
        progressWhileFiltering = scriptProgress().Text();
        return ScriptDisplayLink::FilterSQLExpression(expression);
    }
    bool lockedWhileFiltering = false;
    QString progressWhileFiltering;
};

// Each test builds a script, hands it to run() and compares the lines of the script's log. The
// linked members take the place of the surroundings: dialogs answers the message boxes in the
// order queued, filter and display hold the display's state, and opened collects the files the
// script opens. The changes to the data are then read from the log database through column().
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        // Expected texts such as 14.025 need a decimal point, so the locale must not depend on the
        // machine. TearDown sets the C locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // With the check on, a modify of an award item would ask one more question than the tests
        // have answers for. The one test about that question turns it on itself.
        Options::SetAutoProgressRecomputeCheck(false);
        Options::SetDistanceUnit(1);
        logPath = dir.file(QStringLiteral("log.mdb"));
        db = testsupport::makeProgressLog(logPath, {{"291", "K"}, {"230", "DL"}});
        CorvelModule::SetLogPathname(logPath);
        // 200 QSOs: even ones on 20 m, odd ones on 40 m.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        // Calls run from K0AB to K199AB and comments from c0 to c199, with 100 QSOs on each band.
        // The day 1 + i % 28 stays within January: QSO 27 falls on the 28th and QSO 28 on the 1st
        // again.
        for (int i = 0; i < 200; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1AB").arg(i));
            rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
            rs.setValue(QStringLiteral("Band"), i % 2 ? QStringLiteral("40M") : QStringLiteral("20M"));
            rs.setValue(QStringLiteral("Freq"), i % 2 ? 7.025 : 14.025);
            rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
            rs.setValue(QStringLiteral("Comment"), QStringLiteral("c%1").arg(i));
            rs.setValue(QStringLiteral("QSO_Begin"),
                        dao::Value::date(platform::ole::fromParts(2024, 1, 1 + i % 28, 12, 0, 0)));
            rs.update();
        }
        rs.close();
        // The script's commands work on this recordset, so it must be open before a run. Tests
        // that add QSOs or run a table of scripts open it again.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
        scriptPath = dir.file(QStringLiteral("job.txt"));
    }
    void TearDown() override {
        // A run leaves the append flag as its last report command set it, so a later test could
        // otherwise append to a file it means to create.
        CorvelModule::SetReportAppendFlag(false);
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        // The display's recordset reads from this log and is therefore closed before it.
        testsupport::closeProgressLog();
        QLocale::setDefault(QLocale::c());
    }

    // Runs the script and gives its log file's lines (without the last
    // empty one).
    QStringList run(const QString& script) {
        testsupport::writeFile(scriptPath, script.toUtf8());
        ran = CorvelModule::RunScript(scriptPath, QStringLiteral("1"));
        // The log's name is derived from the script's path and the time, so it is asked for
        // through the same function and not spelled out here.
        QFile log(CorvelModule::ScriptLogPathname(scriptPath, UTC::CurrentTime()));
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no log file>")};
        QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
        // The final line end leaves one empty piece after the split. Only that one is dropped; the
        // empty line the script writes after an outcome stays and appears as "" in the expected
        // lists.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Each QSO's item, in the order added.
    QStringList column(const char* field) {
        QStringList values;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            values << rs.value(QString::fromLatin1(field)).toString();
        rs.close();
        return values;
    }
    int qsoCount() { return db.tableDef(QStringLiteral("QSOs")).recordCount(); }
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Members are destroyed in reverse order. The folder comes first so that it outlasts
    // everything that uses files in it, and each scoped link follows the object it was given, so
    // that the link ends before the object does.
    testsupport::TempDir dir;
    QString logPath;
    QString scriptPath;
    dao::Database db;
    // The result of RunScript. It is false after an unexpected error, but a script ended by a
    // refused line still gives true, so the log and not this flag tells whether all the lines ran.
    bool ran = false;
    LogSession session;
    ScopedLogSession sessionLink{session};
    testsupport::DialogScript dialogs;
    LogDisplayFilterLink filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    RecordingDisplay display;
    ScopedLink<ScriptDisplayLink> displayLink{display};
    UrlCatcher opened;
};

TEST_F(ScriptRunTest, AFilterModifyExportAndAppendRunWritesEachLineAndItsOutcome) {
    const QString out = dir.file(QStringLiteral("out"));
    QDir().mkpath(out);
    filter.displayFilter = QStringLiteral("Mode = 'CW'");
    filter.displayFilterCaption = QStringLiteral("Filter: CW only");
    dialogs.answerMsgBox(platform::vbNo); // no backup
    // The filter picks the 100 even QSOs and the modify fills in each one's own call and band, so
    // QSO 0 gets "K0AB 20M". The export and the appended note then act on what is left selected.
    // Command words are accepted in either case.
    const QStringList log = run(ts("// weekly tidy-up\n"
                                   "FILTER Band='20M'\n"
                                   "modify comment <call> <band>\n"
                                   "export ADIF ") +
                                out + ts("/20m.adi\nappendtext \"  done  \" ") + out +
                                ts("/notes.txt\nretain nothing\n"));
    EXPECT_TRUE(ran);
    // Filter, modify and export each add an outcome and an empty line, whereas the // line,
    // appendtext and retain nothing add none. A modify selects again after storing, which gives
    // its second count; here the comment is no part of the filter, so it is still 100.
    EXPECT_EQ(log, (QStringList{"// weekly tidy-up", "FILTER Band='20M'", "   Selected 100 QSOs", "",
                                "modify comment <call> <band>", "   Modified 100 QSOs", "   Selected 100 QSOs", "",
                                "export ADIF " + out + "/20m.adi", "   succeeded", "",
                                "appendtext \"  done  \" " + out + "/notes.txt", "retain nothing"}));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, ts("This script contains one or more Modify commands; would you like to "
                                          "backup your log before running it (recommended)?"));
    const QStringList comments = column("Comment");
    EXPECT_EQ(comments[0], ts("K0AB 20M"));
    // QSO 1 is on 40 m, outside the filter, and must keep its comment.
    EXPECT_EQ(comments[1], ts("c1"));
    EXPECT_EQ(comments[198], ts("K198AB 20M"));
    EXPECT_TRUE(QFile::exists(out + ts("/20m.adi")));
    // The quotes only delimit the text, and the spaces inside them at either end are trimmed
    // before it is written with a line end.
    EXPECT_EQ(testsupport::readFile(out + ts("/notes.txt")), QByteArray("done\r\n"));
    // The display's filter and caption at the start are put back; the
    // script held the command lock and gave it back.
    EXPECT_EQ(filter.displayFilter, ts("Mode = 'CW'"));
    EXPECT_EQ(filter.displayFilterCaption, ts("Filter: CW only"));
    EXPECT_TRUE(display.lockedWhileFiltering);
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(errorLog(), QString());
}

TEST_F(ScriptRunTest, AFileThatCannotBeAppendedToEndsTheRunAtOnce) {
    // Unexpected: the error log names the runner, the run ends there and
    // says so, and the display is left as the script made it.
    filter.displayFilterCaption = QStringLiteral("Filter: as the script left it");
    dialogs.answerMsgBox(platform::vbOK); // the summary
    // The folder is never created, so opening the file for appending fails.
    const QString target = dir.file(QStringLiteral("no such folder/notes.txt"));
    const QStringList log = run(ts("filter Band='20M'\nappendtext \"done\" ") + target + ts("\nsort call\n"));
    EXPECT_FALSE(ran);
    // Three lines for the filter, then the appendtext line, the reason, an empty line and the
    // closing line. The sort line does not appear, since the run ended before it.
    ASSERT_EQ(log.size(), 7) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log[3], ts("appendtext \"done\" ") + target);
    EXPECT_TRUE(log[4].startsWith(ts("   the script stopped: cannot append to ") + target)) << log[4].toStdString();
    EXPECT_EQ(log[6], ts("   script terminated"));
    EXPECT_TRUE(errorLog().contains(ts("program error 75 in module CorvelModule.RunScript: "))) << errorLog().toStdString();
    EXPECT_EQ(filter.displayFilterCaption, ts("Filter: as the script left it")) << "the display is not put back";
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, ts("One or more script commands failed or generated warnings"));
    // The lock must come back on this way out too, or it would still be held after the script has
    // ended.
    EXPECT_FALSE(session.lock().commandInProgress());
}

TEST_F(ScriptRunTest, HostileLinesAreRefusedAndTheLogStaysWhole) {
    // Another name for the log in the same folder. The refusal has to look at what the link leads
    // to, since the name alone does not match.
    QFile::link(logPath, dir.file(QStringLiteral("link.mdb")));
    QDir().mkpath(dir.file(QStringLiteral("folder")));
    testsupport::writeFile(dir.file(QStringLiteral("run.desktop")), "[Desktop Entry]\nExec=rm -rf ~\n");
    const QString program = dir.file(QStringLiteral("tool.txt"));
    testsupport::writeFile(program, "#!/bin/sh\n");
    // The name ends in .txt, so only the execute permission marks this file as a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString settings = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    // Each row has one line, the outcome expected directly below it, and whether the run stops
    // there. A refused or unopened file and a bad sort let the script go on; an invalid filter, an
    // unknown command or a filename without a folder ends it. SQLite uses the endings -wal and
    // -journal for the files it keeps beside a database, so those count as the log's own.
    struct Case {
        QString line;
        QString outcome;
        bool ends;
    } const cases[] = {
        {"delete " + logPath + "-wal", "   refused: " + logPath + "-wal is the open log's file", false},
        {"delete " + logPath + "-journal", "   refused: " + logPath + "-journal is the open log's file", false},
        {"delete " + dir.file("link.mdb"), "   refused: " + dir.file("link.mdb") + " is the open log's file", false},
        {"delete " + dir.file("folder"), "   refused: " + dir.file("folder") + " is a folder", false},
        {"delete " + scriptPath, "   refused: " + scriptPath + " is in use by the script", false},
        {"delete log.mdb", "   filename does not specify a containing folder: log.mdb", true},
        {"export ADIF " + logPath, "   refused: " + logPath + " is the open log's file", false},
        {"appendtext \"x\" " + settings, "   refused: " + settings + " is in the settings folder", false},
        {"display " + dir.file("run.desktop"),
         "   " + dir.file("run.desktop") + " was not opened: it is missing, a folder or a program", false},
        {"display " + program, "   " + program + " was not opened: it is missing, a folder or a program", false},
        {"sort (select call from qsos)", "   erroneous sort expression", false},
        {"filter Band = '20M'; DROP TABLE QSOs", "   Invalid filter expression", true},
        {"filter Band IN (SELECT Band FROM QSOs)", "   Invalid filter expression", true},
        {"filter NoSuchField = 1", "   Invalid filter expression", true},
        {"plot now", "   unrecognized command: plot", true},
        {"format c:", "   unrecognized command: format", true},
    };
    for (const Case& c : cases) {
        dialogs.answerMsgBox(platform::vbOK); // the failure summary
        // The second line shows whether the run continued: its text follows in the log after a
        // refusal, and is replaced by the closing line when the run ended.
        const QStringList log = run(c.line + ts("\nappendtext \"after\" ") + dir.file("after.txt") + ts("\n"));
        QStringList expected{c.line, c.outcome, ""};
        if (c.ends)
            expected << "   script terminated";
        else
            expected << "appendtext \"after\" " + dir.file("after.txt");
        EXPECT_EQ(log, expected) << c.line.toStdString();
        EXPECT_EQ(dialogs.calls().back().text, ts("One or more script commands failed or generated warnings"));
        // Checked after every row, so that a line which got through to the data is named by the
        // failure message.
        EXPECT_EQ(qsoCount(), 200) << c.line.toStdString();
    }
    EXPECT_TRUE(QFile::exists(logPath));
    // Asks about the link itself, since exists() would follow it and report on the log.
    EXPECT_TRUE(QFileInfo(dir.file("link.mdb")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.file("folder")).isDir());
    EXPECT_EQ(column("Band").count(ts("20M")), 100);
    // Only the script's own log file was shown, never the refused documents.
    for (const QString& path : opened.paths())
        EXPECT_TRUE(path.endsWith(ts(".log"))) << path.toStdString();
}

// A failed script's log that no program of the desktop opens is named with
// its full path before the failure summary.
TEST_F(ScriptRunTest, AFailedScriptsLogThatDoesNotOpenIsNamedWithItsPath) {
    // Opening a file no longer goes to the fixture's catcher but to the desktop, where the test
    // expects it to fail.
    QDesktopServices::unsetUrlHandler(ts("file"));
    // The first answer is for the message naming the log, the second for the failure summary.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    const QStringList log = run(ts("plot now\n"));
    ASSERT_EQ(log.value(1), ts("   unrecognized command: plot"));
    // The message must give a full path, so the expected one is made absolute as well.
    const QString logFile = QFileInfo(CorvelModule::ScriptLogPathname(scriptPath, UTC::CurrentTime())).absoluteFilePath();
    const auto& calls = dialogs.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].text.startsWith(ts("No program on this desktop opened the file")));
    EXPECT_TRUE(calls[0].text.contains(ts("\n\n") + logFile + ts("\n\n"))) << calls[0].text.toStdString();
    EXPECT_EQ(calls[1].text, ts("One or more script commands failed or generated warnings"));
}

TEST_F(ScriptRunTest, DeleteTakesOnlyTheRegularFilesItsPatternMatches) {
    const QString folder = dir.file(QStringLiteral("old"));
    // A folder whose name ends like the files, to be matched by the second pattern and yet left in
    // place.
    QDir().mkpath(folder + ts("/sub.adi"));
    for (const char* name : {"a.adi", "b.adi", "c.ADI", "keep.txt", "ab.adi"})
        testsupport::writeFile(folder + QLatin1Char('/') + QString::fromLatin1(name), "x");
    // A link matching the second pattern. Neither it nor the log it points to may go.
    QFile::link(logPath, folder + ts("/log.adi"));
    // The question mark stands for exactly one character, so a.adi and b.adi go and ab.adi stays.
    // Letter case counts, which keeps c.ADI. A delete that works adds no outcome to the log.
    const QStringList log = run(ts("delete ") + folder + ts("/?.adi\n"));
    EXPECT_EQ(log, (QStringList{"delete " + folder + "/?.adi"}));
    EXPECT_FALSE(QFile::exists(folder + ts("/a.adi")));
    EXPECT_FALSE(QFile::exists(folder + ts("/b.adi")));
    EXPECT_TRUE(QFile::exists(folder + ts("/c.ADI")));
    EXPECT_TRUE(QFile::exists(folder + ts("/ab.adi")));
    // The backslash is accepted as a folder separator. The star now matches ab.adi, sub.adi and
    // log.adi, of which only the first is a regular file.
    run(ts("delete ") + folder + ts("\\*.adi\n"));
    EXPECT_FALSE(QFile::exists(folder + ts("/ab.adi")));
    EXPECT_TRUE(QFileInfo(folder + ts("/sub.adi")).isDir());
    EXPECT_TRUE(QFileInfo(folder + ts("/log.adi")).isSymLink());
    EXPECT_TRUE(QFile::exists(logPath));
    EXPECT_TRUE(QFile::exists(folder + ts("/keep.txt")));
}

TEST_F(ScriptRunTest, AModifyStoresItsValueAsWrittenAndDerivesOnlyTheBandAndTheMarks) {
    // A distance in miles is not converted, nor is the entity's prefix
    // kept in step with a new entity number.
    Options::SetDistanceUnit(0);
    dialogs.answerMsgBox(platform::vbNo).answerMsgBox(platform::vbNo); // no backup, twice
    // The first three lines belong to the filter: the command, its count and the empty line.
    EXPECT_EQ(run(ts("filter Band='20M'\nmodify distance 100\n")).mid(3),
              (QStringList{"modify distance 100", "   Modified 100 QSOs", "   Selected 100 QSOs", ""}));
    EXPECT_EQ(column("DISTANCE")[0], ts("100"));
    // Read before the entity number changes from 291 to 230, so that the comparison afterwards
    // shows the prefix was not touched.
    const QString prefix = column("DXCCPrefix")[0];
    run(ts("filter Band='20M'\nmodify dxccid 230\n"));
    EXPECT_EQ(column("DXCCID")[0], ts("230"));
    EXPECT_EQ(column("DXCCPrefix")[0], prefix);
}

TEST_F(ScriptRunTest, ModifyLinesAsATable) {
    // A new frequency brings its band with it, which explains the counts of 0: 14.025 x 1000 =
    // 14025 and 14.025 + 14.025 = 28.05 both leave 20 m, so the filter on that band finds nothing
    // afterwards. In the second case the comment first becomes +14.025, and the reference to it
    // then acts as an addition.
    struct Case {
        const char* lines;
        QStringList outcome; // the log's lines after the filter's three
        const char* field;
        // An empty value is stored as 0 in tx_power but as an empty text in comment. The continent
        // row shows that the width is checked after references are filled in: c0xxxxx has 7
        // characters for a width of 2. Rows with an empty outcome are lines that change nothing
        // and add nothing to the log.
        const char* first; // the first QSO's item afterwards
    } const cases[] = {
        {"modify freq x1000", {"   Modified 100 QSOs", "   Selected 0 QSOs", ""}, "Freq", "14025"},
        {"modify freq /0", {"   can't divide by 0", "   command aborted after modifying 0 QSOs", "", "   script terminated"},
         "Freq", "14.025"},
        {"modify freq abc",
         {"   abc is not appropriate for the QSO item freq; no QSOs modified", "", "   script terminated"}, "Freq",
         "14.025"},
        // A reference that gives a signed number adds it to the frequency.
        {"modify comment +14.025\nmodify freq <comment>",
         {"   Modified 100 QSOs", "   Selected 100 QSOs", "", "modify freq <comment>", "   Modified 100 QSOs",
          "   Selected 0 QSOs", ""},
         "Freq", "28.05"},
        {"modify Call n0call", {"   Modified 100 QSOs", "   Selected 100 QSOs", ""}, "Call", "n0call"},
        {"modify callsign X",
         {"   callsign is not a valid QSO item; no QSOs modified", "", "   script terminated"}, "Call", "K0AB"},
        {"modify call", {}, "Call", "K0AB"},
        {"modify tx_power ''", {"   Modified 100 QSOs", "   Selected 100 QSOs", ""}, "TX_Power", "0"},
        {"modify comment ''", {"   Modified 100 QSOs", "   Selected 100 QSOs", ""}, "Comment", ""},
        {"modify qso_begin 5", {}, "QSO_Begin", "2024-01-01 12:00:00"},
        {"modify qso_begin +2h", {"   Modified 100 QSOs", "   Selected 100 QSOs", ""}, "QSO_Begin",
         "2024-01-01 14:00:00"},
        {"modify qso_begin +0d",
         {"   +0d is not a valid date, as is required for qso_begin", "   command aborted after modifying 0 QSOs", "",
          "   script terminated"},
         "QSO_Begin", "2024-01-01 12:00:00"},
        // No offset without one of the six units: the run ends at the first QSO.
        {"modify qso_begin +5q",
         {"   the script stopped: +5q cannot be stored in qso_begin", "", "   script terminated"}, "QSO_Begin",
         "2024-01-01 12:00:00"},
        {"modify qso_begin 1925-03-04",
         {"   1925-03-04 is not a valid date as required for the QSO item qso_begin; no QSOs modified", "",
          "   script terminated"},
         "QSO_Begin", "2024-01-01 12:00:00"},
        {"modify cont <comment>xxxxx",
         {"   c0xxxxx is too large for cont, whose width is 2", "   command aborted after modifying 0 QSOs", "",
          "   script terminated"},
         "CONT", ""},
        {"modify distance 100", {"   Modified 100 QSOs", "   Selected 100 QSOs", ""}, "DISTANCE", "100"},
    };
    for (const Case& c : cases) {
        // The run of the previous row left its own selection here, so the full set of QSOs is
        // opened again.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
        dao::Recordset reset = db.openRecordset(QStringLiteral("QSOs"));
        // Puts back the items that several rows change or compare. The band has to be set along
        // with the frequency, because a row that moved the QSOs off 20 m would leave the next
        // filter with nothing to select.
        for (int i = 0; !reset.eof(); reset.moveNext(), ++i) {
            reset.edit();
            reset.setValue(QStringLiteral("Call"), QStringLiteral("K%1AB").arg(i));
            reset.setValue(QStringLiteral("Freq"), i % 2 ? 7.025 : 14.025);
            reset.setValue(QStringLiteral("Band"), i % 2 ? QStringLiteral("40M") : QStringLiteral("20M"));
            reset.setValue(QStringLiteral("Comment"), QStringLiteral("c%1").arg(i));
            reset.setValue(QStringLiteral("QSO_Begin"),
                           dao::Value::date(platform::ole::fromParts(2024, 1, 1 + i % 28, 12, 0, 0)));
            reset.update();
        }
        reset.close();
        // No backup; the failure summary when the line failed.
        dialogs.answerMsgBox(platform::vbNo);
        // A summary is expected only when the outcome reports something other than modified QSOs.
        // The rows with an empty outcome count as no failure either, so no answer is queued for
        // them.
        if (!c.outcome.isEmpty() && !c.outcome[0].startsWith(ts("   Modified")))
            dialogs.answerMsgBox(platform::vbOK);
        QStringList log = run(ts("filter Band = '20M'\n") + QString::fromLatin1(c.lines) + ts("\n"));
        ASSERT_GE(log.size(), 4) << c.lines;
        // Skips the filter's three lines and the first modify line itself, so the outcome starts
        // at index 4.
        EXPECT_EQ(log.mid(4), c.outcome) << c.lines;
        QString first = column(c.field).value(0);
        // A date is compared in one fixed form, made from its stored number, and not as the text
        // the recordset would give.
        if (QString::fromLatin1(c.field) == QLatin1String("QSO_Begin")) {
            dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
            first = platform::ole::isoDateTime(rs.value(QStringLiteral("QSO_Begin")).toDouble());
        }
        EXPECT_EQ(first, QString::fromLatin1(c.first)) << c.lines;
        // QSO 1 is never selected by the 20 m filter, so a changed frequency here would mean that
        // a modify reached beyond the selection.
        EXPECT_EQ(column("Freq").value(1), ts("7.025")) << c.lines;
    }
}

TEST_F(ScriptRunTest, AModifyNeedsAFilterAndAScriptThatCannotBeReadNamesItself) {
    // The first answer declines the backup; the second closes the summary, since an ignored modify
    // counts as a warning. The script still goes on to its sort line.
    dialogs.answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK);
    EXPECT_EQ(run(ts("modify comment x\nsort call desc\n")),
              (QStringList{"modify comment x", "   Ignored: no valid filter established", "", "sort call desc",
                           "   succeeded", ""}));
    EXPECT_EQ(display.sort, ts("call desc"));
    EXPECT_EQ(column("Comment")[0], ts("c0"));

    dialogs.answerMsgBox(platform::vbOK);
    // The script file does not exist. The run gives false and a message with the full pathname,
    // and no log is looked for here.
    EXPECT_FALSE(CorvelModule::RunScript(dir.file(QStringLiteral("none.txt")), QStringLiteral("1")));
    EXPECT_EQ(dialogs.calls().back().text, ts("Cannot execute the script because the script filename is invalid: "
                                              "\r\n\r\n") +
                                               dir.file(QStringLiteral("none.txt")));
    EXPECT_EQ(dialogs.calls().back().title, ts("Varnoke Script Execution"));
}

TEST_F(ScriptRunTest, RefineFilterRefinesTheFilterOfTheStartAndRetainKeepsTheScripts) {
    // The starting filter is set both in the filter link and in the display, because the refine
    // lines build on it.
    filter.displayFilter = QStringLiteral("Mode = 'CW'");
    display.filter = QStringLiteral("Mode = 'CW'");
    const QStringList log =
        run(ts("refinefilter Band = '40M'\nRefineFilter Call = 'K1AB'\nretain filter\n"));
    EXPECT_EQ(log, (QStringList{"refinefilter Band = '40M'", "   Selected 100 QSOs", "", "RefineFilter Call = 'K1AB'",
                                "   Selected 1 QSO", "", "retain filter", "   succeeded", ""}));
    // The second refine replaces the first instead of adding to it, so the band condition is gone.
    // The starting filter and the new condition each stand in parentheses, which keeps an "or" in
    // either of them from spreading into the other.
    EXPECT_EQ(display.filter, ts("(Mode = 'CW') and (Call = 'K1AB')"));
    // After retain filter the display is not put back, so the one selected QSO is still what it
    // shows.
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);
}

// A layout line hands its pathname, as written, to the Log Page Display's
// layout loader and adds no line of its own.
TEST_F(ScriptRunTest, LoadLayoutHandsItsPathnameAsWrittenToTheLayoutLoader) {
    const QStringList log = run(ts("loadlayout Layouts\\Contest <date>.TXT\n"));
    EXPECT_EQ(log, (QStringList{"loadlayout Layouts\\Contest <date>.TXT"}));
    // The backslash arrives as a slash, while letter case and the text <date> pass through without
    // being replaced.
    EXPECT_EQ(display.layoutFile, ts("Layouts/Contest <date>.TXT"));
    EXPECT_EQ(errorLog(), QString());
}

TEST_F(ScriptRunTest, AModifyOfAnItemAwardsCountByOffersARecomputeAfterTheLockIsGivenBack) {
    Options::SetAutoProgressRecomputeCheck(true);
    // Starts as true, so the check below also fails if the question is never asked.
    bool lockedWhenAsked = true;
    // The second answer is a function, run at the moment the question appears. Only there can the
    // lock be observed, because by the time run() returns it has been given back in any case.
    dialogs.answerMsgBox(platform::vbNo) // no backup
        .answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
            lockedWhenAsked = session.lock().commandInProgress();
            return platform::vbNo;
        });
    run(ts("filter Band = '40M'\nmodify call <call>/P\n"));
    EXPECT_EQ(dialogs.calls().back().title, ts("Varnoke Modify QSOs"));
    EXPECT_EQ(dialogs.calls().back().text,
              ts("The script's actions may require recomputation of realtime award progress in Varnoke and Pelvatch; "
                 "do you want Varnoke to perform a recompute operation now?"));
    EXPECT_FALSE(lockedWhenAsked);
    // The reference takes each QSO's own call, so the first one on 40 m becomes K1AB/P.
    EXPECT_EQ(column("Call")[1], ts("K1AB/P"));
    // A comment changes no award: no question.
    dialogs.answerMsgBox(platform::vbNo);
    run(ts("filter Band = '40M'\nmodify comment x\n"));
    // Tells the two questions apart by their beginnings: the backup question starts with "This
    // script", the recompute question with "The script's". The last dialog being the backup
    // question means that nothing was asked after the run.
    EXPECT_EQ(dialogs.calls().back().text.left(10), ts("This scrip"));
}

TEST_F(ScriptRunTest, TheProgressTextKeepsItsNewestPart) {
    ScriptProgress& window = scriptProgress();
    // The progress window is shared, and text from earlier runs would upset the lengths counted
    // below.
    window.Clear();
    for (int i = 0; i < 64; ++i)
        window.AppendLine(QString(998, QLatin1Char('x')));
    window.AppendLine(QString(997, QLatin1Char('x')));
    // Each line gains a two-character line end: 64 * 1000 + 999 = 64999, which is still kept
    // whole. The empty line adds 2 and makes 65001, and that is over the limit, so the oldest 7999
    // characters are dropped and 57002 remain. The end of the text must survive the cut.
    EXPECT_EQ(window.Text().size(), 64999);
    window.AppendLine(QString());
    EXPECT_EQ(window.Text().size(), 65001 - 7999);
    EXPECT_TRUE(window.Text().endsWith(QStringLiteral("x\r\n\r\n")));
}

TEST_F(ScriptRunTest, TheProgressWindowClosesByItsCloseBox) {
    ScriptProgress& window = scriptProgress();
    window.show();
    // Closes the underlying window as its close box would. The progress object itself lives on and
    // is asked for its state afterwards.
    window.window()->close();
    EXPECT_FALSE(window.visible());
}

TEST_F(ScriptRunTest, ALineLongerThanAnyCommandIsRefusedAndALongOneIsShownInPart) {
    // A filter of 60,000 characters runs, and the progress window shows its
    // beginning; a line of two million characters is refused at once.
    const QString longFilter = ts("filter Band = '20M' and Call <> '") + QString(60000, QLatin1Char('x')) + ts("'");
    // Seven characters of command and two million of filler make the 2000007 named in the refusal,
    // well over the limit of 131072. The long filter above stays under it.
    const QString huge = ts("filter ") + QString(2000000, QLatin1Char('y'));
    dialogs.answerMsgBox(platform::vbOK); // the failure summary
    QElapsedTimer timer;
    timer.start();
    const QStringList log = run(longFilter + ts("\n") + huge + ts("\nretain filter\n"));
    // A generous limit, meant to catch work that grows out of proportion with the length of a
    // line.
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_TRUE(ran);
    // The accepted line is logged in full, whereas the refused one is cut to its first 1000
    // characters and three dots. The progress window cuts the accepted line in the same way.
    EXPECT_EQ(log, (QStringList{longFilter, "   Selected 100 QSOs", "", huge.left(1000) + "...",
                                "   line refused: it holds 2000007 characters, and a script line may hold at most 131072",
                                "", "   script terminated"}));
    EXPECT_EQ(display.progressWhileFiltering, longFilter.left(1000) + ts("...\r\n"));
    EXPECT_EQ(dialogs.calls().back().text, ts("One or more script commands failed or generated warnings"));
    EXPECT_EQ(filter.displayFilter, QString()) << "the display is put back: retain filter was not run";
}

TEST_F(ScriptRunTest, ReportLinesByName) {
    const QString out = dir.file(QStringLiteral("reports"));
    QDir().mkpath(out);
    dialogs.answerMsgBox(platform::vbOK); // the failure summary
    // A folder name longer than any the system takes names no folder.
    const QString unnamable = out + ts("/") + QString(300, u'x');
    // The names run through the ways a report line can go wrong. An unknown name, a folder that
    // does not exist or a failed report lets the script go on, while a filename without any folder
    // ends it. user3 is a valid name whose report fails; userx is no name at all.
    const QStringList log = run(ts("appendreport waz ") + out + ts("/waz.htm\n") + ts("report NoSuch ") + out +
                                ts("/x.txt\nreport user٣ ") + out + ts("/v.txt\nreport userx ") + out +
                                ts("/v.txt\nreport user3 ") + out + ts("/u.txt\nreport log ") + out +
                                ts("/missing/log.txt\nreport log ") + unnamable +
                                ts("/log.txt\nreport log\nreport LOG log.txt\n"));
    // Report names are shown in lower case in the messages, so NoSuch comes back as nosuch. The
    // overlong folder name draws two complaints, first as invalid and then as not existing. A
    // report line without a filename adds nothing.
    EXPECT_EQ(log, (QStringList{"appendreport waz " + out + "/waz.htm", "   succeeded", "",
                                "report NoSuch " + out + "/x.txt", "   nosuch is not a valid report name", "",
                                // A digit of another script converts to no item number.
                                ts("report user٣ ") + out + "/v.txt", ts("   user٣ is not a valid report name"), "",
                                "report userx " + out + "/v.txt", "   userx is not a valid report name", "",
                                "report user3 " + out + "/u.txt",
                                "   failed", "",
                                "report log " + out + "/missing/log.txt", "   folder does not exist: " + out + "/missing",
                                "", "report log " + unnamable + "/log.txt", "   folder pathname is invalid: " + unnamable,
                                "", "   folder does not exist: " + unnamable, "", "report log", "report LOG log.txt",
                                "   filename does not specify a containing folder: log.txt", "",
                                "   script terminated"}));
    // The success line for waz does not mean that a file was written.
    EXPECT_FALSE(QFile::exists(out + ts("/waz.htm")));

    // Two appended log reports collect in one file, which no one opens; a
    // logreport line after them appends too, the flag being still set.
    const QStringList appended = run(ts("appendreport log ") + out + ts("/all.txt\nappendreport log ") + out +
                                     ts("/all.txt\nlogreport ") + out + ts("/all.txt\n"));
    EXPECT_EQ(appended, (QStringList{"appendreport log " + out + "/all.txt", "   succeeded", "",
                                     "appendreport log " + out + "/all.txt", "   succeeded", "",
                                     "logreport " + out + "/all.txt", "   succeeded", ""}));
    const QByteArray all = testsupport::readFile(out + ts("/all.txt"));
    // Three reports went into the file, so a third of the mentions belongs to each. The division
    // drops a remainder, which is why the product is compared with the full count below.
    const qsizetype once = all.count("K0AB") / 3;
    EXPECT_GT(once, 0);
    EXPECT_EQ(all.count("K0AB"), 3 * once);
    for (const QString& path : opened.paths())
        EXPECT_FALSE(path.endsWith(ts("all.txt"))) << path.toStdString();
    // The run leaves the flag as its last report command set it.
    EXPECT_TRUE(CorvelModule::GetReportAppendFlag());
    // A report line clears it: the file is made anew and opened.
    EXPECT_EQ(run(ts("report log ") + out + ts("/all.txt\n")),
              (QStringList{"report log " + out + "/all.txt", "   succeeded", ""}));
    // Back to the mentions of a single report, which shows that the three collected before were
    // overwritten.
    EXPECT_EQ(testsupport::readFile(out + ts("/all.txt")).count("K0AB"), once);
    EXPECT_TRUE(opened.paths().contains(out + ts("/all.txt")));
    EXPECT_FALSE(CorvelModule::GetReportAppendFlag());
}

// The area award reports run under their script names; two "appendreport
// wab" lines on one pathname give two complete reports, each followed by
// five empty lines, and neither is opened.
TEST_F(ScriptRunTest, TheAreaReportsRunByTheirScriptNames) {
    {
        // One confirmed QSO with a region gives the Britain report an area to count. The recordset
        // is closed and the display's opened again afterwards, so that the reports see the added
        // QSO.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QStringLiteral("G4AA"));
        rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("223"));
        rs.setValue(QStringLiteral("APP_Varnoke_REGION"), QStringLiteral("SK01"));
        rs.setValue(QStringLiteral("QSL_Rcvd"), QStringLiteral("Y"));
        rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2024, 2, 1, 12, 0, 0)));
        rs.update();
        rs.close();
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    }
    const QString out = dir.file(QStringLiteral("area"));
    QDir().mkpath(out);
    const std::pair<const char*, const char*> reports[] = {
        {"jcc", "Japan Century Cities"}, {"jcg", "Japan Century Guns"},
        {"aja", "All Japan"},            {"holyland", "Holyland"},
        {"ddfm", "Worked All French Departments"}, {"yasme", "Worked All YASME Operations"},
    };
    QString script;
    for (const auto& [name, title] : reports)
        script += ts("report ") + QLatin1String(name) + QLatin1Char(' ') + out + QLatin1Char('/') + QLatin1String(name) +
                  ts(".txt\n");
    const QString wab = out + ts("/wab.txt");
    // Both lines name the same file, so the second report must follow the first and not replace
    // it.
    script += ts("appendreport wab ") + wab + ts("\nappendreport wab ") + wab + ts("\n");
    const QStringList log = run(script);
    for (const auto& [name, title] : reports) {
        const QString path = out + QLatin1Char('/') + QLatin1String(name) + ts(".txt");
        // Finds the command in the log; the outcome is the line right after it. A command that is
        // not in the log gives -1 and stops the test here.
        const int at = static_cast<int>(log.indexOf(ts("report ") + QLatin1String(name) + QLatin1Char(' ') + path));
        ASSERT_GE(at, 0) << name;
        EXPECT_EQ(log.value(at + 1), ts("   succeeded")) << name;
        // Only the first line of the report is taken, where its title stands between other text.
        const QString first = QString::fromUtf8(testsupport::readFile(path)).section(ts("\r\n"), 0, 0);
        EXPECT_TRUE(first.contains(QLatin1Char(' ') + QLatin1String(title) + ts(" Report "))) << first.toStdString();
    }
    const QString both = QString::fromUtf8(testsupport::readFile(wab));
    const QString separator = ts("\r\n").repeated(6); // a line's end and five empty lines
    // The search starts at the first separator, past the first report's title, so it finds the
    // second one.
    const qsizetype second = both.indexOf(ts(" Worked All Britain Report "), both.indexOf(separator));
    ASSERT_GT(second, 0) << both.toStdString();
    // The title does not begin its line, so the cut goes back to the line end before it. Adding 2
    // keeps that line end with the first report, and the rest then begins exactly where the second
    // report does.
    const QString firstReport = both.left(both.lastIndexOf(ts("\r\n"), second) + 2);
    EXPECT_TRUE(firstReport.endsWith(separator)) << both.toStdString();
    EXPECT_EQ(firstReport.count(ts("Worked All Britain Areas confirmed:           1\r\n")), 1);
    // Comparing the remainder in full also checks that the second report ends with the same five
    // empty lines.
    EXPECT_EQ(both.mid(firstReport.size()), firstReport) << "the second report is the first one again";
    for (const QString& path : opened.paths())
        EXPECT_FALSE(path.endsWith(ts("wab.txt"))) << path.toStdString();
}

} // namespace
