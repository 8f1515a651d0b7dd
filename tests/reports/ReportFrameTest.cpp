// The report file, the HTML writer and the report run: the bytes that reach
// the file, the append convention and what a run gives back.
#include "WAZReportLog.h"

#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/dao/Memory.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/html/HtmlReport.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Checks the bytes a report leaves on disk and the state a run leaves behind. The file tests open
// the shared report file, write through the HTML writer or writeLine, close it and compare the
// whole content; CloseReportFile also decides whether the desktop gets the path. The run tests
// create a ReportRun in a block and look at frame, mouse pointer, display row and page cache after
// the block, since the run gives these back when it is destroyed.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one when bytes are
    // compared.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

class ReportFrameTest : public ::testing::Test {
protected:
    // The report file and both flags belong to the process, not to the fixture. A test that stops
    // at a failed ASSERT would otherwise hand an open file or a set flag to the next one.
    void TearDown() override {
        CorvelModule::TheReportFile().close();
        CorvelModule::SetReportAppendFlag(false);
        CorvelModule::ClearAbortLogReport();
    }
    testsupport::TempDir dir;
};

TEST_F(ReportFrameTest, HtmlIsWindows1252WithReferencesAndEscapedTexts) {
    const QString path = dir.file(QStringLiteral("page.htm"));
    ASSERT_TRUE(CorvelModule::OpenReportFileForOutput(path));
    // The title is escaped both in the head and in the h2 heading; the html::Raw preface goes out
    // as it is.
    CorvelModule::HTMLReportStart(QStringLiteral("K1<A> & \"B\" 'C'"), html::Raw{QStringLiteral("<p>mine</p>")});
    // é is in the page, € is 0x80 there, Ж and an emoji are not.
    CorvelModule::HTMLTableData(QString::fromUtf8("é€Ж😀"), 15, QStringLiteral("Arial"), QStringLiteral("-"));
    // Blanks alone give way to the default "-", but a text with a leading blank, as in the next
    // call, keeps it.
    CorvelModule::HTMLTableData(QStringLiteral("  "), 15, QStringLiteral("Arial"), QStringLiteral("-"));
    CorvelModule::HTMLTableData(QStringLiteral(" 5"), 15, QStringLiteral("Arial"), QStringLiteral("-"));
    CorvelModule::HTMLTableDataLink(QStringLiteral("20M SSB"), QStringLiteral("20M SSB"), 16, QStringLiteral("Arial"),
                                    QStringLiteral("0"));
    CorvelModule::HTMLTableDataBold(QString(), 10, QStringLiteral("Arial"));
    CorvelModule::HTMLData(QStringLiteral("(1 worked)"), QStringLiteral("H4"), QStringLiteral("Center"),
                           QStringLiteral("Arial"));
    CorvelModule::HTMLReportEnd();
    CorvelModule::TheReportFile().close();

    const QByteArray expected =
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"; Content - Language; \" content=\"; en - us; \">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<title>K1&lt;A&gt; &amp; &quot;B&quot; &#39;C&#39;</title>\r\n"
        "<style type=\"text/css\">\r\n  <!--\r\n  table { page-break-inside : avoid }\r\n  -->\r\n</style>\r\n"
        "</head>\r\n<body>\r\n<p>mine</p>\r\n"
        "<h2 align=\"center\"><font face=\"Arial\">K1&lt;A&gt; &amp; &quot;B&quot; &#39;C&#39;</font></h2>\r\n"
        "<td width=\"15%\" align=\"center\"><font face=\"Arial\">\xE9\x80&#1046;&#128512;</font></td>\r\n"
        "<td width=\"15%\" align=\"center\"><font face=\"Arial\">-</font></td>\r\n"
        "<td width=\"15%\" align=\"center\"><font face=\"Arial\"> 5</font></td>\r\n"
        "<td width=\"16%\" align=\"center\"><font face=\"Arial\"><a href=\"#20M SSB\">20M SSB</font></td>\r\n"
        "<td width=\"10%\" align=\"left\"><font face=\"Arial\"><b>-</b></font></td>\r\n"
        "<H4 align=\"Center\"><font face=\"Arial\">(1 worked)</font></H4>\r\n"
        "</BODY>\r\n</HTML>\r\n";
    // é and € come out as the single bytes E9 and 80. Ж becomes &#1046;, and the emoji one
    // reference, &#128512;, although a QString holds it as two units.
    EXPECT_EQ(fileBytes(path), expected);
}

TEST_F(ReportFrameTest, AppendFlagKeepsTheFileAddsTheSeparatorAndOpensNothing) {
    UrlCatcher desktop;
    const QString path = dir.file(QStringLiteral("report.txt"));
    // The first pass creates the file and opens it for the operator, the second adds to it and
    // opens nothing, the third replaces it and opens it again. The desktop has therefore seen 1
    // path after the second pass and 2 after the third.
    for (const bool append : {false, true, false}) {
        CorvelModule::SetReportAppendFlag(append);
        ASSERT_TRUE(CorvelModule::OpenReportFile(path));
        // One report file at a time.
        EXPECT_FALSE(CorvelModule::OpenReportFile(dir.file(QStringLiteral("other.txt"))));
        CorvelModule::TheReportFile().writeLine(append ? QStringLiteral("second") : QStringLiteral("first ü"));
        CorvelModule::CloseReportFile(path);
        if (!append)
            continue;
        // The append adds five empty lines after its last text. Plain text is UTF-8, so ü takes
        // the two bytes C3 BC, unlike the HTML page with its Windows-1252 bytes.
        EXPECT_EQ(fileBytes(path), QByteArray("first \xC3\xBC\r\nsecond\r\n\r\n\r\n\r\n\r\n\r\n"));
        EXPECT_EQ(desktop.paths().size(), 1) << "an appended report is not opened";
    }
    // Replaced again once the flag is cleared, and opened.
    EXPECT_EQ(fileBytes(path), QByteArray("first \xC3\xBC\r\n"));
    EXPECT_EQ(desktop.paths().size(), 2);

    // An aborted report stays closed.
    ASSERT_TRUE(CorvelModule::OpenReportFile(path));
    // Set between open and close, because CloseReportFile looks at the flag to decide whether to
    // open the report.
    CorvelModule::SetAbortLogReport();
    CorvelModule::CloseReportFile(path);
    EXPECT_EQ(desktop.paths().size(), 2);
}

TEST_F(ReportFrameTest, AFinishedFileOfAnotherKindIsWrittenButNotOpened) {
    UrlCatcher desktop;
    // The file name's extension decides: .htm goes to the desktop, .ini and .sh do not, yet the
    // three files are written in full.
    for (const char* name : {"notes.ini", "run.sh", "page.htm"}) {
        const QString path = dir.file(QString::fromLatin1(name));
        ASSERT_TRUE(CorvelModule::OpenReportFile(path));
        CorvelModule::TheReportFile().writeLine(QStringLiteral("line"));
        CorvelModule::CloseReportFile(path);
        EXPECT_EQ(fileBytes(path), QByteArray("line\r\n")) << name;
    }
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_TRUE(desktop.paths().front().endsWith(QStringLiteral("page.htm")));
}

// The frame a run shows, and the pointer and frame it gives back.
class FrameSpy final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        values.push_back(permille);
        if (abortAt >= 0 && permille >= abortAt)
            CorvelModule::SetAbortLogReport();
    }
    std::vector<int> values;
    // A negative value means no abort; 0 would set the flag at the first value reported.
    int abortAt = -1;
};

TEST_F(ReportFrameTest, ARunGivesBackFramePointerAndRowHoweverItEnds) {
    FrameSpy frame;
    ScopedLink<LogReportLink> installed(frame);
    // With a slice of 0 no progress call is held back by timing, so the list of values below is
    // exact. The -1 after the run undoes this.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    logSession().lock().SetMousePointer(0);
    // Left set on purpose, as if an earlier report had been aborted: the run has to clear it at
    // its start.
    CorvelModule::SetAbortLogReport();
    frame.abortAt = 500;
    try {
        CorvelModule::ReportRun run(QStringLiteral("Generating (3 QSOs)"), QStringLiteral("Progress of it"));
        EXPECT_FALSE(CorvelModule::GetAbortLogReport()) << "a run starts with the abort flag clear";
        EXPECT_TRUE(frame.reportProgressShown);
        EXPECT_EQ(frame.shownCaption, QStringLiteral("Generating (3 QSOs)"));
        EXPECT_EQ(frame.shownToolTip, QStringLiteral("Progress of it"));
        EXPECT_EQ(logSession().lock().mousePointer(), 11);
        EXPECT_FALSE(run.progress(1, 4));
        // 2 of 4 is 500 permille, which makes the spy set the abort flag; the same call already
        // returns true. The call before it, 1 of 4, reports 250 and returns false.
        EXPECT_TRUE(run.progress(2, 4)) << "the operator's abort is seen at the next row";
        // Leaves the block by an exception, so what the checks below find was given back by the
        // run's destructor.
        throw std::runtime_error("failed in the middle");
    } catch (const std::runtime_error&) {
    }
    platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(logSession().lock().mousePointer(), 0);
    // The 0 comes from the start of the run, the other two from the progress calls.
    EXPECT_EQ(frame.values, (std::vector<int>{0, 250, 500}));
}

// Where a run leaves the Log Page Display: on the QSO it was on, found by its
// row's key, whatever the run made current; a display the run opened anew
// (its sort restored) stays where that placed it, or, placed nowhere, goes
// to the QSO among its rows.
class ReportRunRowTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        for (const char* call : {"W1AA", "W2BB", "W3CC", "W4DD"})
            add({{"Call", call}, {"Band", "20m"}, {"Mode", "CW"}});
        showLog();
    }
    // Returned by reference, because the cases assign a new recordset to it to act out a rebuild
    // of the display.
    static dao::Recordset& display() { return CorvelModule::LogDisplayRecordset(); }
    static QString shownCall() {
        dao::Recordset& rs = display();
        // At either end there is no current row to read a callsign from.
        return rs.eof() || rs.bof() ? QStringLiteral("<none>") : rs.value(QStringLiteral("Call")).toString();
    }
};

TEST_F(ReportRunRowTest, TheDisplayEndsOnItsQSOOrWhereItsRebuildPlacedIt) {
    // The run starts on W3CC, the third row, and has to end there, whether the display was moved
    // or left past its end. A rebuilt display that already stands on a row keeps it, here W4DD;
    // one that stands on none is brought to W3CC.
    const struct {
        const char* what;
        std::function<void()> during;
        const char* shown;
    } cases[] = {
        {"moved", [] { display().moveFirst(); }, "W3CC"},
        {"past its end", [] { display().moveLast(); display().moveNext(); }, "W3CC"},
        {"rebuilt and placed",
         [] {
             dao::Recordset rebuilt = display().openRecordset();
             display() = rebuilt;
             display().moveLast();
         },
         "W4DD"},
        {"rebuilt and placed nowhere",
         [] {
             dao::Recordset rebuilt = display().openRecordset();
             display() = rebuilt;
             display().moveLast();
             display().moveNext();
         },
         "W3CC"},
    };
    for (const auto& c : cases) {
        // A case may leave the display on another row or on a new recordset, so the walk to the
        // third row starts at the first one again.
        display().moveFirst();
        display().moveNext();
        display().moveNext();
        ASSERT_EQ(shownCall(), QStringLiteral("W3CC"));
        {
            // The row is put back when the run is destroyed, so the block has to end before
            // shownCall looks.
            CorvelModule::ReportRun run(QStringLiteral("Scanning log (4 QSOs)"), QString());
            c.during();
        }
        EXPECT_EQ(shownCall(), QString::fromLatin1(c.shown)) << c.what;
    }
    // Finding the row again must not log a failure. If no log was written, the marker from
    // fileBytes passes as well.
    EXPECT_FALSE(fileBytes(dir.file(QStringLiteral("ErrorLog.txt"))).contains("ReportRun"));
}

// A run that read the whole log, outside any command (a script's report, a
// sibling's), gives back at its end the page cache the read filled.
TEST_F(ReportRunRowTest, ARunGivesBackTheCacheItsWholeLogReadFilled) {
    dao::Database db = CorvelModule::GetLogDatabase();
    ASSERT_TRUE(db.isOpen());
    dao::TableDef notes = db.createTableDef(QStringLiteral("Notes"));
    notes.appendField(dao::FieldInfo::make(QStringLiteral("Text"), dao::FieldType::Memo));
    db.appendTableDef(notes);
    dao::Recordset rows = db.openRecordset(QStringLiteral("Notes"));
    // One transaction around the inserts spares a commit for each of the 3000 rows.
    db.beginTrans();
    for (int i = 0; i < 3000; ++i) { // (some 24 MB of pages)
        rows.addNew();
        rows.setValue(QStringLiteral("Text"), QString(8000, QChar(u'a' + i % 26)));
        rows.update();
    }
    db.commitTrans();
    rows.close();
    // Emptied first, so the cache measured inside the run comes from the read and not from the
    // inserts.
    dao::releaseCache(db);
    constexpr qint64 kMB = qint64(1) << 20;
    // The case under test is a run outside a command, so this has to hold before it starts.
    ASSERT_FALSE(logSession().lock().commandInProgress());
    {
        CorvelModule::ReportRun run(QStringLiteral("Scanning log (3000 QSOs)"), QString());
        dao::Recordset all = db.openRecordset(QStringLiteral("Notes"));
        // Summing the lengths makes the loop fetch the texts themselves: 3000 rows of 8000
        // characters are 24,000,000.
        qint64 length = 0;
        for (; !all.eof(); all.moveNext())
            length += all.value(QStringLiteral("Text")).toString().size();
        all.close();
        EXPECT_EQ(length, qint64(3000) * 8000);
        // Shows that the read did fill the cache; without it the small figure after the run would
        // prove nothing.
        EXPECT_GT(dao::cacheBytes(db), 20 * kMB);
    }
    EXPECT_LT(dao::cacheBytes(db), 2 * kMB);
}

} // namespace
