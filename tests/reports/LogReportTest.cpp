// The log report of the Log Page Display: the whole file against its golden
// copy, the column widths, the cell rules the options change, and the ways
// a run ends (empty display, unopenable file, abort, appending).
#include "WAZReportLog.h"

#include "common/LocaleInfo.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/EntityFixture.h"
#include "reports/LogReport.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

// Two entities, one name with an "&".
QString writeEntities(const QString& path) {
    using namespace entitytest;
    using Row = QMap<QString, dao::Value>;
    // Builds one row of the DXCC table, with the entity's name doubling as its prime location.
    // EndDate is left out and so stays unset.
    const auto entity = [](const char* prefix, int code, const char* name) {
        return Row{{qs("DXCCPrefix"), qs(prefix)}, {qs("CountryCode"), code}, {qs("DXCCName"), qs(name)},
                   {qs("PrimeLocation"), qs(name)}};
    };
    // Each table is given as name, fields, key fields and rows. Prefix and Location have their
    // fields but no rows, so the two DXCC entities are all the data there is.
    writeDatabase(path, {{qs("DXCC"),
                          {textField("DXCCPrefix", 6), typedField("CountryCode", dao::FieldType::Integer),
                           textField("DXCCName"), typedField("EndDate", dao::FieldType::Date), textField("PrimeLocation")},
                          {qs("DXCCPrefix")},
                          {entity("K", 291, "United States"), entity("9Y", 90, "Trinidad & Tobago")}},
                         {qs("Prefix"), {textField("Prefix", 16), textField("DXCCPrefix", 6), textField("Location")},
                          {qs("Prefix")}, {}},
                         {qs("Location"),
                          {textField("Location"), textField("Continent", 2), textField("CQZone", 8),
                           textField("ITUZone", 8), textField("Iota", 16)},
                          {qs("Location")}, {}}});
    // Handing the path back lets a test write the database and open it in one expression.
    return path;
}

// A log grid with fixed columns; optionally the operator clicks Abort once
// the bar passes a share.
class FixedColumns final : public ReportFrameSpy {
public:
    std::vector<Column> ShownColumns() override { return columns; }
    // Works on the share itself, not on a count of calls. With five QSOs the bar moves in steps of
    // 200, so a limit of 400 is met once the second row is written.
    void SetLogReportProgress(int permille) override {
        if (abortAt >= 0 && permille >= abortAt)
            CorvelModule::SetAbortLogReport();
    }
    // The count tells a bar that was never shown from one shown and hidden again;
    // reportProgressShown is false in both cases.
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
        ++shows;
    }
    // Read when the report asks for its columns, so a test may replace the list at any time before
    // it generates.
    std::vector<Column> columns;
    // A negative value means no abort.
    int abortAt = -1;
    int shows = 0;
};

class LogReportTest : public wazreports::WAZReportLogTest {
protected:
    // The base SetUp runs first, so the callsign and columns set here are not undone by it.
    void SetUp() override {
        WAZReportLogTest::SetUp();
        // The decimal separator the program reads at start-up.
        LocaleInfo::Initialize();
        Options::SetMyCallsign(QStringLiteral("hb9/w1aw"));
        // A column gives its item, heading, width in characters, alignment and number format. An
        // empty format leaves a frequency as the stored text, which CellsFollowTheOptions relies
        // on.
        grid.columns = {{Item::Call, QStringLiteral("Call"), 10, 0, {}},
                        {Item::Band, QStringLiteral("Band"), 6, 1, {}},
                        {Item::Mode, QStringLiteral("Mode"), 7, 2, {}},
                        {Item::QSO_Begin, QStringLiteral("Begin"), 5, 0, {}},
                        {Item::Freq, QStringLiteral("Freq"), 12, 1, QStringLiteral("  0.000")},
                        {Item::TX_Power, QStringLiteral("Pwr"), 6, 1, QStringLiteral("  0")},
                        {Item::DISTANCE, QStringLiteral("Dist"), 8, 1, {}},
                        {Item::QSL_Rcvd, QStringLiteral("R"), 2, 2, {}},
                        {Item::QSLRDATE, QStringLiteral("Rcvd"), 11, 0, {}},
                        {Item::DXCCPrefix, QStringLiteral("Pfx"), 16, 0, {}},
                        {Item::DXCCID, QStringLiteral("Entity"), 3, 0, {}}};
    }
    // The rows come out in the order they are added, not by date: the QSO without a date is the
    // third row. Tests that pick lines or positions by number depend on this order.
    void fiveQSOs() {
        add({{"Call", "K1ABC"}, {"Band", "20m"}, {"Mode", "CW"}, {"QSO_Begin", "2020-03-01 10:00:07"},
             {"Freq", "14.0255"}, {"TX_Power", "100"}, {"DISTANCE", "100"}, {"QSL_Rcvd", "Y"},
             {"QSLRDATE", "2020-04-02"}, {"DXCCPrefix", "K"}, {"DXCCID", "291"}});
        // A callsign longer than its column is cut; nothing else is set.
        add({{"Call", "KH6/W1ABCDE"}, {"Band", "40M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-05-02 11:30"},
             {"QSLRDATE", "4000-01-01"}, {"DXCCID", "0"}});
        // A QSO_Begin that holds no date; a short distance.
        add({{"Call", "DL1<&X"}, {"Band", "6M"}, {"Mode", "FT8"}, {"DISTANCE", "0.44"}});
        add({{"Call", "JA1AA"}, {"Band", "160M"}, {"Mode", "RTTY"}, {"QSO_Begin", "2019-01-01 00:00"}});
        add({{"Call", "W2VHF"}, {"Band", "2M"}, {"Mode", "FM"}, {"QSO_Begin", "2019-01-02 00:00"}});
        // Opened after the last add, so the display holds these QSOs and also one added before the
        // call, as the golden test does.
        showLog();
    }
    // Runs after every test here, whether or not it opened the entity database, and closes it
    // before the base takes down the rest.
    void TearDown() override {
        CorvelModule::CloseDXCCDatabase();
        WAZReportLogTest::TearDown();
    }
    QString path(const char* name) { return dir.file(QString::fromLatin1(name)); }

    FixedColumns grid;
    ScopedLink<LogReportLink> gridInstalled{grid};
    // A fixed date keeps the report the same on any day, so it can be compared with a golden file.
    // An OLE date counts days from 30 December 1899, which makes this one 46384.
    const double reportDate = platform::ole::fromParts(2026, 12, 28);
};

TEST_F(LogReportTest, ReportMatchesItsGoldenFileAndIsOpened) {
    // An ASSERT, because without the entities the comparison with the golden file would say
    // nothing useful.
    ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(writeEntities(dir.file(QStringLiteral("Entities.mdb")))));
    // Added before fiveQSOs, whose last step opens the display. It becomes the first row and makes
    // the six QSOs of the caption.
    add({{"Call", "9Y4AA"}, {"Band", "15M"}, {"Mode", "CW"}, {"QSO_Begin", "2022-07-08 09:10"},
         {"Freq", "21.0005"}, {"DXCCPrefix", "9Y"}, {"DXCCID", "90"}});
    fiveQSOs();
    Options::SetDistanceUnit(1);
    Options::SetIncludeEntityNameCheck(true);
    // Takes the request to open the finished report, so the test can check its path.
    UrlCatcher desktop;
    const QString report = path("log.txt");
    CorvelModule::GenerateLogReport(report, reportDate);
    const QByteArray text = readAll(report);
    wazreports::expectGolden(text, QStringLiteral("log-report.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{report});
    EXPECT_EQ(grid.shows, 1);
    EXPECT_EQ(grid.shownCaption, QStringLiteral("Generating Log Report (6 QSOs)"));
    EXPECT_EQ(grid.shownToolTip, QStringLiteral("Progress of Log Report generation"));
    EXPECT_FALSE(grid.reportProgressShown) << "the frame is hidden again";
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(text.count("\r\n"), text.count("\n")) << "every line ends in CR LF";
}

// A QSO deleted behind the display (the display still holds its row) is left
// out and the report goes on: the file is the one of the display opened
// again without it.
TEST_F(LogReportTest, AQSODeletedBehindTheDisplayIsLeftOut) {
    fiveQSOs();
    {
        // Deleting through a second recordset leaves the display with a row whose record is gone.
        // The block ends this recordset before the report runs.
        dao::Recordset other = db.openRecordset(QStringLiteral("QSOs"));
        // Positions count from zero, so 2 is the third QSO, DL1<&X.
        other.setAbsolutePosition(2);
        other.deleteRow();
    }
    UrlCatcher desktop;
    CorvelModule::GenerateLogReport(path("behind.txt"), reportDate);
    // Opens the display again without the deleted row; the report made from it is the expected
    // text for the first one.
    showLog();
    CorvelModule::GenerateLogReport(path("reopened.txt"), reportDate);
    EXPECT_EQ(desktop.paths(), (QStringList{path("behind.txt"), path("reopened.txt")}));
    const QByteArray behind = readAll(path("behind.txt"));
    EXPECT_EQ(behind, readAll(path("reopened.txt")));
    EXPECT_FALSE(behind.contains("DL1<&X"));
    // W2VHF comes after the deleted QSO, so its presence shows that the report did not stop at the
    // gap.
    EXPECT_TRUE(behind.contains("W2VHF"));
}

TEST_F(LogReportTest, CellsFollowTheOptions) {
    fiveQSOs();
    // A frequency column without a number format shows the stored text.
    grid.columns = {{Item::QSO_Begin, QStringLiteral("Begin"), 5, 0, {}},
                    {Item::DISTANCE, QStringLiteral("Dist"), 8, 0, {}},
                    {Item::Freq, QStringLiteral("Freq"), 9, 0, {}}};
    struct Case {
        bool seconds;
        int unit;
        const char* firstRow;
        const char* thirdRow;
    };
    // Unit 1 keeps the stored 100 as 100.0, unit 0 gives miles: 100 times 0.6214 is 62.1, and 0.44
    // becomes 0.27, shown as .3. The begin cell comes out 22 characters wide with or without
    // seconds, though the grid gives that column 5, so the cells after it do not move.
    const Case cases[] = {
        {false, 1, "01-Mar-2020 10:00     100.0   14.0255  ", "??.??                 .4               "},
        {true, 1, "01-Mar-2020 10:00:07  100.0   14.0255  ", "??.??                 .4               "},
        {false, 0, "01-Mar-2020 10:00     62.1    14.0255  ", "??.??                 .3               "},
    };
    for (const Case& c : cases) {
        Options::SetDisplaySecondsCheckbox(c.seconds);
        Options::SetDistanceUnit(c.unit);
        // The same file serves each pass; with appending off, a new report replaces the one
        // before.
        const QString report = path("cells.txt");
        CorvelModule::GenerateLogReport(report, reportDate);
        const QList<QByteArray> lines = readAll(report).split('\n');
        ASSERT_GT(lines.size(), 8);
        // Seven heading lines take indexes 0 to 6, so the first QSO is at 7. Splitting at the line
        // feed leaves the carriage return on the line, hence the one added here.
        EXPECT_EQ(lines[7], QByteArray(c.firstRow) + '\r') << c.seconds << c.unit;
        // The QSO whose begin is no date; its distance has no leading zero.
        EXPECT_EQ(lines[9], QByteArray(c.thirdRow) + '\r') << c.seconds << c.unit;
    }
}

// Widths count characters: a character outside the basic plane is one,
// never split when a text is cut, and a text that fits is padded.
TEST_F(LogReportTest, CellsCountCharactersNotCodeUnits) {
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // U+1D11E, two UTF-16 units
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    // The first text has two characters in three UTF-16 units, the second five characters in six.
    // Counting units in a column of 3 would leave the first without its space and cut the second
    // through the middle of the clef.
    for (const QString& comment : {QStringLiteral("A") + clef, QStringLiteral("AB") + clef + QStringLiteral("CD")}) {
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QStringLiteral("K1ABC"));
        rs.setValue(QStringLiteral("Comment"), comment);
        rs.update();
    }
    // The rows are stored and this recordset closed before the display is opened on the table.
    rs.close();
    showLog();
    // The cells stand side by side with no gap, so K1ABC starts right after the third character of
    // the note.
    grid.columns = {{Item::Comment, QStringLiteral("Note"), 3, 1, {}}, {Item::Call, QStringLiteral("Call"), 5, 0, {}}};
    const QString report = path("astral.txt");
    CorvelModule::GenerateLogReport(report, reportDate);
    const QList<QByteArray> lines = readAll(report).split('\n');
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(QString::fromUtf8(lines[7]), QStringLiteral("A") + clef + QStringLiteral(" K1ABC\r"));
    EXPECT_EQ(QString::fromUtf8(lines[8]), QStringLiteral("AB") + clef + QStringLiteral("K1ABC\r"));
}

TEST(LogReportWidths, TwipsOverTheWidthOfAOneRoundHalvesToEven) {
    struct Case {
        double twips, digit;
        int characters;
    };
    // A plain round up of halves would give 15 for 1350. The case of 1350.5 needs the first
    // rounding, as 13.505 + 1 = 14.505 would also end at 15. A digit width of zero gives 1 and no
    // division.
    const Case cases[] = {
        {1500, 100, 16},   // 15 + 1
        {1450, 100, 16},   // 14.5 + 1 = 15.5 -> 16
        {1350, 100, 14},   // 13.5 + 1 = 14.5 -> 14
        {1350.5, 100, 14}, // the twips first: 1350, then 14.5 -> 14
        {0, 100, 1},
        {1000, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorvelModule::LogReportColumnWidth(c.twips, c.digit), c.characters) << c.twips << "/" << c.digit;
}

TEST_F(LogReportTest, EmptyDisplayUnopenableFileAbortAndAppend) {
    showLog();
    // Lives for the whole test, so the single call counted after the second report also proves
    // that the empty display showed no message.
    testsupport::DialogScript dialogs;
    UrlCatcher desktop;
    const QString none = path("none.txt");
    CorvelModule::GenerateLogReport(none, reportDate);
    EXPECT_FALSE(QFile::exists(none)) << "an empty display writes nothing and tells nothing";
    CorvelModule::LogDisplayRecordset().close();

    fiveQSOs();
    // The answer is laid ready before the report runs, since the message box comes up inside
    // GenerateLogReport.
    dialogs.answerMsgBox(platform::vbOK);
    const QString unwritable = path("no such folder/log.txt");
    CorvelModule::GenerateLogReport(unwritable, reportDate);
    // An ASSERT, because the next check reads the first call.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to open the file ") + unwritable +
                                           QStringLiteral(" for output; a log report cannot be generated"));
    // Still zero after two runs: neither the empty display nor the failed open got as far as the
    // progress bar.
    EXPECT_EQ(grid.shows, 0);

    // Abort after the second row: the rows so far stay, the file is not opened.
    grid.abortAt = 400;
    const QString aborted = path("aborted.txt");
    CorvelModule::GenerateLogReport(aborted, reportDate);
    QList<QByteArray> lines = readAll(aborted).split('\n');
    // Seven heading lines, two rows, and the empty piece that split leaves after the last line
    // feed.
    EXPECT_EQ(lines.size(), 7 + 2 + 1) << readAll(aborted).constData();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(grid.reportProgressShown);

    // Appending: after the old content, five empty lines, not opened.
    grid.abortAt = -1;
    // The flag belongs to the program, so it is taken back right after the run and does not reach
    // other tests.
    CorvelModule::SetReportAppendFlag(true);
    CorvelModule::GenerateLogReport(aborted, reportDate);
    CorvelModule::SetReportAppendFlag(false);
    const QByteArray appended = readAll(aborted);
    EXPECT_TRUE(appended.startsWith(readAll(aborted).left(40)));
    lines = appended.split('\n');
    // Nine lines from the aborted run, twelve from the full one, five empty ones and the piece
    // after the last line feed make 27.
    EXPECT_EQ(lines.size(), (7 + 2) + (7 + 5) + 5 + 1);
    EXPECT_TRUE(appended.endsWith("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::GetAbortLogReport()) << "the new run cleared the abort";
}

} // namespace
