// The import of a file chosen on the Import QSOs tab: header, records,
// rejections and their error file, the last record without <eor>, Abort.
#include "adif/import/FileImport.h"
#include "adif/import/CommandImports.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/PanelFormats.h"
#include "common/Options.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/session/CommandLock.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/core/PauseHooks.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "reference/BandTable.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"
#include "ImportLogFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace fileimporttest {

// Gives each test a loaded band table, saving of import errors switched on, and its own copy of
// the sample log. The tests run the real import on the inherited log and then compare the log, the
// import state, the progress window and the files written beside the input.
class FileImportTest : public adiftest::ImportLogTest<> {
protected:
    void SetUp() override {
        // Goes first, because the steps after it use members that the base class supplies.
        ImportLogTest::SetUp();
        loadBands();
        tab.options.SaveImportErrors = true;
        // The sample beside the test's own copy, so the report files land in the temporary folder.
        input = tmp.file(QStringLiteral("standard-small.adi"));
        // VARNOKE_SOURCE_DIR must name the source root. When it is unset the path begins at
        // /tests, nothing is copied, and the tests that choose this file have nothing to read.
        QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/standard-small.adi"),
                    input);
    }

    QString input;
    // The desktop that shows the import's report and error file.
    UrlCatcher opened;
};

} // namespace fileimporttest
using namespace fileimporttest;

// Follows the sample through one whole import and compares four results: the stored QSOs, the
// counts in the import state, the progress window and the error file.
TEST_F(FileImportTest, AFileIsImportedWithItsHeaderCountsAndErrorFile) {
    testsupport::DialogScript dialogs;
    // The answer is queued before the import starts, since ImportQSOs asks for the file within the
    // call and returns only when the import is over.
    dialogs.answerFile(input);
    ADIF::ImportQSOs(log);
    EXPECT_EQ(calls(), (QStringList{"K1ABC", "JA1XYZ", "F5ABC"}));
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'JA1XYZ'"));
    // A line break inside a field has to reach the log as CR LF, and the comma after it must not
    // cut the text short.
    EXPECT_EQ(rs.value(QStringLiteral("Comment")).toString(), QStringLiteral("first line\r\nsecond line, thanks"));
    rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'F5ABC'"));
    // The bytes C3 A9 and C3 B4 are é and ô in UTF-8, so eight bytes in the literal must come back
    // as six characters. A field read byte by byte would fail here.
    EXPECT_EQ(rs.value(QStringLiteral("Name")).toString(), QString::fromUtf8("J\xC3\xA9r\xC3\xB4me"));
    EXPECT_EQ(rs.value(QStringLiteral("QTH")).toString(), QStringLiteral("Lyon"));

    const ADIF::ImportState& s = ADIF::importState();
    // The counts must add up: 3 imported and 2 illegal make the 5 processed.
    EXPECT_EQ(s.ProcessedCount, 5);
    EXPECT_EQ(s.ImportedCount, 3);
    EXPECT_EQ(s.IllegalCount, 2);
    EXPECT_FALSE(s.ImportInProgress);
    EXPECT_TRUE(s.OperationName.isEmpty());
    EXPECT_TRUE(s.ImportHeader.startsWith(QStringLiteral("Log of DL1ABC")));
    EXPECT_EQ(importProgress().ImportRecordsImported.caption(), QStringLiteral("3"));
    // The error file takes the input's folder and base name, so standard-small.adi gives
    // standard-small_error.txt in the temporary folder.
    const QString errors = QString::fromUtf8(testsupport::readFile(tmp.file(QStringLiteral("standard-small_error.txt"))));
    EXPECT_TRUE(errors.contains(QStringLiteral("Illegal - missing callsign: ")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Illegal - bad start date or time: <CALL:6>OH2ABC")));
    EXPECT_TRUE(errors.contains(QStringLiteral("not ended by <eor>"))) << errors.toStdString();
    // The error file has to name this call, which the list of imported calls above does not hold.
    EXPECT_TRUE(errors.contains(QStringLiteral("G4ABC")));
}

// The progress window goes on top, and a Capture window kept on top above it.
TEST_F(FileImportTest, ACaptureWindowKeptOnTopStaysAboveTheProgressWindow) {
    // The import is handed only the log, so it has to find this window by itself.
    platform::forms::Form captureWindow(QStringLiteral("Capture"));
    captureWindow.load();
    for (const bool onTop : {false, true}) {
        Options::SetCaptureOnTopCheck(onTop);
        // Clears what the previous pass may have left, so that a true flag after the import can
        // only have been set during it.
        captureWindow.setTopmost(false);
        testsupport::DialogScript dialogs;
        dialogs.answerFile(input);
        ADIF::ImportQSOs(log);
        EXPECT_EQ(captureWindow.topmost(), onTop);
    }
    // The loop ends with the option on, so it is put back here.
    Options::SetCaptureOnTopCheck(false);
}

namespace fileimporttest {
// The current QSO as the main window keeps it: valid, its saves recorded.
class SavedCurrentQSO final : public CurrentQSOLink {
public:
    QStringList saves;
    bool ValidFields(bool) override { return true; }
    // Notes who asked for the save, which lets the test count the saves and check their origin. It
    // reports success and leaves the string behind the pointer untouched.
    bool UpdateLogPositionRecordset(const QString& caller, QString*) override {
        saves << caller;
        return true;
    }
};
// Offers a single item box, the QSO's end, with nothing entered in it. That is the state in which
// the import has to supply an end time.
class EmptyItemBoxes final : public ItemBoxesLink {
public:
    EmptyItemBoxes() { boxes.add(Item::QSO_End, &host); }
    platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override { return boxes; }
    // Declared before the boxes so that it is destroyed after them, as the one box is added with
    // this widget.
    QWidget host;
    platform::forms::ControlArray<platform::forms::TextBox> boxes;
};
} // namespace fileimporttest

// Before the file is asked for, the current QSO of a log with QSOs gets its
// empty end time and has its unsaved changes stored.
TEST_F(FileImportTest, TheCurrentQSOIsCompletedAndSavedBeforeTheFileIsAskedFor) {
    {
        // A first import puts QSOs into the log. It runs before the links below are installed, so
        // it adds nothing to their counts, and its script ends with this block.
        testsupport::DialogScript dialogs;
        dialogs.answerFile(input);
        ADIF::ImportQSOs(log);
    }
    SavedCurrentQSO current;
    // The link is declared after the object it refers to and therefore goes first when the test
    // ends. The same order holds for the notices and the boxes.
    ScopedLink<CurrentQSOLink> installedCurrent{current};
    CurrentQSONotices qsoTold;
    ScopedCurrentQSONotices qsoToldScope{qsoTold};
    EmptyItemBoxes boxes;
    ScopedLink<ItemBoxesLink> installedBoxes{boxes};
    logSession().display().bindDisplay(db.openRecordset(QStringLiteral("QSOs")));
    CorvelModule::SetLogOpen(true);
    // Set once for both passes; the stub's save does not touch this flag.
    CorvelModule::SetModified(true, QStringLiteral("test"));
    dao::Recordset withQSOs = db.openRecordset(QStringLiteral("QSOs"));
    // One pass for each source of the end time: with the option off it is taken from the QSO's
    // start, with it on from the present moment. Each of the two counters below must therefore end
    // at 1, not 2.
    for (const bool realtime : {false, true}) {
        Options::SetAutoSetDateTimeCheck(realtime);
        testsupport::DialogScript dialogs;
        // Cancelling is enough, because the end time and the save are due before the dialog
        // appears.
        dialogs.cancelFile();
        ADIF::ImportQSOs(withQSOs);
    }
    EXPECT_EQ(current.endTimesDefaulted, 1) << "the QSO's start";
    EXPECT_EQ(qsoTold.qsoEndTimeStamps(), 1) << "now, when optimized for realtime entry";
    // One save for each pass, so the same caller text is expected twice.
    EXPECT_EQ(current.saves, QStringList(2, QStringLiteral("ADIF.ImportQSOs save current QSO")));
    CorvelModule::SetModified(false, QStringLiteral("test"));
    CorvelModule::SetLogOpen(false);
    Options::SetAutoSetDateTimeCheck(false);
    logSession().display().bindDisplay(dao::Recordset());
}

// An error file that cannot be made is said with the system's reason, and
// nothing is imported.
TEST_F(FileImportTest, AnErrorFileThatCannotBeMadeIsSaidWithItsReason) {
    const QString name = tmp.file(QStringLiteral("standard-small_error.txt"));
    // A folder under that name makes creating the file fail without any need to change
    // permissions.
    ASSERT_TRUE(QDir().mkpath(name)) << "a folder in the error file's place";
    testsupport::DialogScript dialogs;
    dialogs.answerFile(input).answerMsgBox(platform::vbOK);
    ADIF::ImportQSOs(log);
    // Must hold before back() is used, which is undefined on an empty list.
    ASSERT_FALSE(dialogs.calls().empty());
    const QString text = dialogs.calls().back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot create import error file ") + name + QStringLiteral(" - ")))
        << text.toStdString();
    // The system's reason differs between platforms, so the test only requires that some text
    // follows the prefix.
    EXPECT_GT(text.size(), (QStringLiteral("Cannot create import error file ") + name + QStringLiteral(" - ")).size());
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
}

// The progress window's start and end: the locale's short date and the time
// with seconds, UTC.
TEST_F(FileImportTest, TheStartAndEndAreShownWithTheShortDateAndSeconds) {
    // A clock that stands still gives the start and the end the same time, so one expected text
    // serves for both captions.
    platform::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    platform::Clock::install(&clock);
    testsupport::DialogScript dialogs;
    dialogs.answerFile(input);
    ADIF::ImportQSOs(log);
    // The installed clock is a local object, so it has to be taken out before the test returns and
    // destroys it.
    platform::Clock::install(nullptr);
    // The short date depends on the locale, so the expected text is built with the same formatter.
    // Only the time is compared literally: hh:nn:ss, where nn is the minutes, gives 14:07:09.
    const QString shown = PanelFormat::FormatDate(platform::ole::fromParts(2024, 3, 5, 14, 7, 9),
                                                  QStringLiteral("ddddd hh:nn:ss")) +
                          QStringLiteral(" Z");
    EXPECT_TRUE(shown.contains(QStringLiteral("14:07:09"))) << shown.toStdString();
    EXPECT_EQ(importProgress().ImportStartTime.caption(), shown);
    EXPECT_EQ(importProgress().ImportCompleteTime.caption(), shown);
}

// The hourglass shows while the file is asked for and read, and goes on
// every way out: the end, the cancelled dialog.
TEST_F(FileImportTest, TheHourglassShowsWhileTheImportRunsAndGoesAfter) {
    QList<int> pointers;
    // Serves as the connection's context. It is declared after the list and destroyed before it,
    // which ends the connection while the list still exists.
    QObject watch;
    QObject::connect(&logSession().lock(), &CommandLock::mousePointerChanged, &watch,
                     [&pointers](int pointer) { pointers << pointer; });
    testsupport::DialogScript dialogs;
    // Two answers for two imports: the first reads the file, the second is cancelled.
    dialogs.answerFile(input).cancelFile();
    ADIF::ImportQSOs(log);
    ASSERT_FALSE(pointers.isEmpty());
    // Only the first and last pointer are fixed for a full import; changes in between are left
    // open. The cancelled one below must give exactly two, on and off.
    EXPECT_EQ(pointers.first(), CommandLock::kHourglass);
    EXPECT_EQ(pointers.last(), 0);
    pointers.clear();
    ADIF::ImportQSOs(log);
    EXPECT_EQ(pointers, (QList<int>{CommandLock::kHourglass, 0})) << "a cancelled dialog";
    EXPECT_EQ(logSession().lock().mousePointer(), 0);
}

// A cancelled dialog must leave no trace: no running import, no QSO and no error file.
TEST_F(FileImportTest, ACancelledDialogStartsNothing) {
    testsupport::DialogScript dialogs;
    dialogs.cancelFile();
    ADIF::ImportQSOs(log);
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("standard-small_error.txt"))));
}

// Abort is requested from a pause hook, in the middle of the import. Of the three QSOs the sample
// would give, only the first may be in the log.
TEST_F(FileImportTest, AbortKeepsWhatWasImportedAndEndsNormally) {
    testsupport::DialogScript dialogs;
    dialogs.answerFile(input);
    // The operator clicks Abort once the first QSO is counted.
    const int hook = platform::addPauseHook([] {
        // Compares with >= because the hook may run at several pauses; asking again changes
        // nothing for this test.
        if (ADIF::importState().ImportedCount >= 1)
            ADIF::RequestImportAbort();
    });
    ADIF::ImportQSOs(log);
    platform::removePauseHook(hook);
    EXPECT_EQ(calls(), QStringList{"K1ABC"});
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    // The request must be cleared at the end, or it would still stand when the next import begins.
    EXPECT_FALSE(ADIF::ImportAbortRequested());
    EXPECT_FALSE(importProgress().ImportCompleteTime.caption().isEmpty());
}

// A write to the log that fails (here as a full disk fails) stops the import
// at once: the log keeps the records before it, the counts shown are the
// log's, the operator is told once, and no error is logged per record left.
TEST_F(FileImportTest, AFailedWriteStopsTheImportAtOnceWithTheLogsCounts) {
    QByteArray text;
    QStringList first;
    for (int i = 0; i < 20; ++i) {
        // Two digits padded with zero keep each call at five characters, as <call:5> demands: i =
        // 7 gives K07AB with the time 1207.
        const QString call = QStringLiteral("K%1AB").arg(i, 2, 10, QLatin1Char('0'));
        if (i < 5)
            first << call;
        text += QStringLiteral("<call:5>%1<qso_date:8>20240115<time_on:4>12%2<eor>\n")
                    .arg(call)
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    const QString file = tmp.file(QStringLiteral("twenty.adi"));
    testsupport::writeFile(file, text);
    // The error log may already hold such entries, so the test compares the count before and
    // after.
    const auto errorsLogged = [] {
        return testsupport::readFile(Common::ErrorLogPathname()).count("3049");
    };
    const qsizetype errorsBefore = errorsLogged();
    testsupport::DialogScript dialogs;
    dialogs.answerFile(file).answerMsgBox([](const platform::ScriptedDialogs::Call&) {
        // Writes are let through again once the operator is being told, so the failure covers the
        // sixth record.
        dao::Engine::instance().failWritesAfter(-1); // room made
        return int(platform::vbOK);
    });
    const int hook = platform::addPauseHook([] {
        // With five QSOs counted the next write fails, which makes record 6 the one that stops the
        // import.
        if (ADIF::importState().ImportedCount == 5)
            dao::Engine::instance().failWritesAfter(0); // the disk is full
    });
    ADIF::ImportQSOs(log);
    platform::removePauseHook(hook);

    EXPECT_EQ(calls(), first);
    const ADIF::ImportState& s = ADIF::importState();
    // Five stored records and the one that failed; the 14 after it must not be processed.
    EXPECT_EQ(s.ProcessedCount, 6) << "stopped at once";
    EXPECT_EQ(s.ImportedCount, 5);
    EXPECT_FALSE(s.ImportInProgress);
    EXPECT_EQ(importProgress().ImportRecordsImported.caption(), QStringLiteral("5"));
    EXPECT_EQ(importProgress().ImportCompleteTime.caption(), QStringLiteral("disk full"));
    // The file dialog and one message box, so the message is at index 1 and was shown once.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const QString said = dialogs.calls()[1].text;
    EXPECT_TRUE(said.contains(QStringLiteral("stopped at record 6"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The log holds 5 QSOs, 5 of them imported from this file; nothing of "
                                             "the records after them went into the log")))
        << said.toStdString();
    // Allows a few entries for the one failure, but not one for each of the 14 records left.
    EXPECT_LE(errorsLogged() - errorsBefore, 3);
}

// Two ends of the error file: an input without records gets a file with just one line, while an
// input without errors must leave no file behind.
TEST_F(FileImportTest, AnEmptyFileIsReportedACleanOneLeavesNoErrorFile) {
    const QString empty = tmp.file(QStringLiteral("empty.adi"));
    testsupport::writeFile(empty, "");
    const QString clean = tmp.file(QStringLiteral("clean.adi"));
    testsupport::writeFile(clean, "<call:4>K1AB<qso_date:8>20240113<time_on:4>1402<eor>\n");
    testsupport::DialogScript dialogs;
    dialogs.answerFile(empty).answerFile(clean);
    ADIF::ImportQSOs(log);
    EXPECT_EQ(testsupport::readFile(tmp.file(QStringLiteral("empty_error.txt"))), "no valid ADIF records found\r\n");
    ADIF::ImportQSOs(log);
    EXPECT_EQ(calls(), QStringList{"K1AB"});
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("clean_error.txt"))));
    // The clean file starts directly with a record, so a fixed text stands in the header's place.
    EXPECT_TRUE(ADIF::importState().ImportHeader.startsWith(QStringLiteral("no Header present")));
}

// A missing prefix database must not stop an import in this style. The failure belongs in the
// program's error log, not in the import's own error file.
TEST_F(FileImportTest, ADXBaseImportWithoutItsPrefixDatabaseRunsAndLogsTheFailedOpen) {
    ASSERT_FALSE(QFile::exists(ADIF::DXBPrefixDatabasePath()));
    // Starts the log afresh, so that exactly one entry can be expected below: the open is tried
    // once, not for each record.
    QFile::remove(Common::ErrorLogPathname());
    tab.options.ImportStyle = ADIF::Style::DXBase;
    testsupport::DialogScript dialogs;
    dialogs.answerFile(input);
    ADIF::ImportQSOs(log);
    EXPECT_GT(rows(), 0);
    const QString errors = QString::fromUtf8(testsupport::readFile(ADIF::ImportReportingFilename(input, "_error.txt")));
    EXPECT_FALSE(errors.contains(QStringLiteral("DXBPrefix.mdb"))) << errors.toStdString();
    const QString logged = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()));
    EXPECT_EQ(logged.count(QStringLiteral("ADIF.OpenDXBDatabase")), 1) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("3024"))) << logged.toStdString();
    EXPECT_FALSE(QFile::exists(ADIF::DXBPrefixDatabasePath())) << "no empty database is made";
}

// A file import and an import by command that fail midway (a program error
// at a pause) end idle as every way out does: the flag clear and no operation
// named (so a close request is not refused), no file or recordset left open.
// The counts stay the failed import's until the next import starts, and the
// Stats button shows them in a progress window made anew.
TEST_F(FileImportTest, AFailedImportEndsIdleAndKeepsItsCountsForTheStatsButton) {
    // The import by command takes only a file name, so the log is set here for it. The last line
    // of the test releases it again.
    CorvelModule::LogRecordset() = log;
    const QString byCommand = tmp.file(QStringLiteral("by-command.adi"));
    testsupport::writeFile(byCommand, "<call:4>W1AA<qso_date:8>20240113<time_on:4>1402<eor>\n"
                                      "<call:4>W1BB<qso_date:8>20240113<time_on:4>1403<eor>\n"
                                      "<call:4>W1CC<qso_date:8>20240113<time_on:4>1404<eor>\n");
    const struct {
        const char* door;
        std::function<void()> run;
    } doors[] = {
        {"file import", [this] {
             testsupport::DialogScript dialogs;
             dialogs.answerFile(input);
             ADIF::ImportQSOs(log);
         }},
        {"import by command", [&byCommand] { ADIF::ExecuteDDEImport(byCommand); }},
    };
    for (const auto& door : doors) {
        bool failed = false;
        // Throws once per import, so pauses during the clean-up pass undisturbed. The count is
        // still 1 from the first import when the second begins, so the second has to reset it
        // before its first pause, or the error would come before any record was stored.
        const int hook = platform::addPauseHook([&failed] {
            if (!failed && ADIF::importState().ImportedCount >= 1) {
                failed = true;
                throw platform::Error(91, QStringLiteral("Object variable not set"));
            }
        });
        const qsizetype before = testsupport::readFile(Common::ErrorLogPathname()).count("program error 91");
        const int rowsBefore = rows();
        door.run();
        platform::removePauseHook(hook);
        // Without the error having been thrown, the checks below would say nothing about a failed
        // import.
        ASSERT_TRUE(failed) << door.door;

        const ADIF::ImportState& s = ADIF::importState();
        EXPECT_FALSE(ADIF::ImportInProgressFlag()) << door.door;
        EXPECT_EQ(ADIF::GetOperationInProgress(), QString()) << door.door;
        EXPECT_FALSE(s.ImportRecordsetOpen) << door.door;
        EXPECT_FALSE(s.ImportRecordset.isOpen()) << door.door;
        // Either no file object or a closed one will do.
        EXPECT_TRUE(!s.InputFile || !s.InputFile->isOpen()) << door.door;
        EXPECT_EQ(s.ErrorFile, nullptr) << door.door;
        EXPECT_FALSE(logSession().lock().commandInProgress()) << door.door;
        EXPECT_EQ(importProgress().ImportCompleteTime.caption(), QStringLiteral("program error")) << door.door;
        EXPECT_GT(testsupport::readFile(Common::ErrorLogPathname()).count("program error 91"), before) << door.door;
        EXPECT_EQ(s.ImportedCount, 1) << door.door;
        EXPECT_EQ(rows(), rowsBefore + 1) << door.door;

        // Drops the progress window with its captions, so the numbers shown after the click can
        // only come from the import state that was kept.
        platform::forms::destroyDefaultInstances();
        QWidget page;
        ImportQSOsTab importTab{&page};
        importTab.build();
        importTab.ImportStatsCommand_Click();
        EXPECT_TRUE(importProgress().visible()) << door.door;
        EXPECT_EQ(importProgress().ImportRecordsImported.caption(), QStringLiteral("1")) << door.door;
        EXPECT_GE(s.ProcessedCount, 1) << door.door;
        EXPECT_EQ(importProgress().ImportRecordsProcessed.caption(), QString::number(s.ProcessedCount)) << door.door;
    }
    CorvelModule::LogRecordset() = dao::Recordset();
}
