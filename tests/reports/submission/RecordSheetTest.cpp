/*
 * Checks the record sheets for submitted QSOs: how lines are numbered and broken into pages, which
 * QSOs are listed and in what order, and the text file that results. The paging tests drive
 * RecordSheet directly through sheetRunWrite and reduce the file to a short shape string. The log
 * tests add QSOs to a test database, set the recordset the display shows, and then run a generator
 * or CardSubmissionSet on it. TheReportFile, Options and LogDisplayRecordset are shared by the
 * whole program, so the tests close or reset what they use. A UrlCatcher has to exist before a
 * generator runs, because it records the files the generator opens.
 */
#include "reports/submission/CardSubmissionSet.h"
#include "reports/submission/RecordSheet.h"
#include "reports/submission/SubmissionReports.h"

#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/Items.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/WAZReportLog.h"
#include "support/Text.h"
#include "support/UrlCatcher.h"

#include <QFileInfo>
#include <QTimer>

// Texts shown as text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace of QString, whether or not Qt was built with one.
QT_END_NAMESPACE

namespace {

using CorvelModule::RecordSheet;
using CorvelModule::TheReportFile;

QStringList sheetLines(const QString& path) {
    QString text = QString::fromUtf8(wazreports::readAll(path));
    // The last line's own terminator would otherwise give an extra empty entry after the split.
    // Only one is removed, so a blank line that ends the header still counts.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// Writes count numbered lines under a five-line header ("HEAD" first) with
// the lines-per-page text; returns the file as one letter a line: H the
// header's first line, F the form feed, . a QSO line; and the QSO lines.
struct SheetRun {
    // The header's four blank lines match no branch below and leave no letter, so a page with two
    // QSOs reads "H..".
    QString shape;
    QStringList qsoLines;
};

SheetRun sheetRunWrite(const QString& path, int count, const std::function<QString()>& lpp) {
    // EXPECT rather than ASSERT, since GoogleTest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(CorvelModule::OpenReportFileForOutput(path));
    {
        // The inner block ends the closer's life before the file is read back below. The sheet is
        // declared after the closer, so it is destroyed first, while the file is still open.
        CorvelModule::ReportFileCloser closer;
        RecordSheet sheet(
            TheReportFile(),
            [] {
                TheReportFile().writeLine(QStringLiteral("HEAD"));
                for (int i = 0; i < 4; ++i)
                    TheReportFile().writeLine(QString());
            },
            lpp);
        // Writes the first page's header, even when no QSO line follows: a count of 0 gives the
        // shape "H".
        sheet.start();
        for (int i = 0; i < count; ++i)
            sheet.writeQSOLine(QStringLiteral("qso"));
    }
    SheetRun run;
    for (const QString& line : sheetLines(path)) {
        if (line == QLatin1String("HEAD"))
            run.shape += QLatin1Char('H');
        else if (line == QString(QChar(12)))
            run.shape += QLatin1Char('F');
        else if (line.endsWith(QLatin1String("qso"))) {
            run.shape += QLatin1Char('.');
            run.qsoLines << line;
        }
    }
    return run;
}

// The five header lines count towards the limit, the form feed does not. With 30 lines a page, 25
// QSOs fill the page exactly and the 26th causes the break; with 7, each page takes two. An empty
// or non-numeric limit acts as 30. A limit of 5 or 0 leaves no room after the header, yet one QSO
// is still written after each break, so paging always moves on.
TEST(RecordSheetPaging, BreaksBeforeTheLineThatWouldOverfillThePage) {
    testsupport::TempDir dir;
    const QString p25 = QString(25, QLatin1Char('.'));
    struct Case {
        const char* lpp;
        int count;
        QString shape;
    } cases[] = {
        {"30", 26, QStringLiteral("H") + p25 + QStringLiteral("FH.")},
        {"", 26, QStringLiteral("H") + p25 + QStringLiteral("FH.")},
        {"seven", 26, QStringLiteral("H") + p25 + QStringLiteral("FH.")},
        {"30", 25, QStringLiteral("H") + p25},
        {"7", 5, QStringLiteral("H..FH..FH.")},
        {"5", 2, QStringLiteral("HFH.FH.")},
        {"0", 2, QStringLiteral("HFH.FH.")},
        {"30", 0, QStringLiteral("H")},
    };
    for (const Case& c : cases) {
        const QString lpp = QString::fromLatin1(c.lpp);
        const SheetRun run = sheetRunWrite(dir.file(QStringLiteral("sheet.txt")), c.count, [lpp] { return lpp; });
        EXPECT_EQ(run.shape, c.shape) << "lines/page \"" << c.lpp << "\", " << c.count << " QSOs";
    }
    // Spaces around the number are ignored.
    EXPECT_EQ(RecordSheet::LinesPerPage(QStringLiteral(" 12 ")), 12);
}

TEST(RecordSheetPaging, ReadsTheLimitBeforeEveryLineAndNumbersOnAcrossPages) {
    testsupport::TempDir dir;
    int asked = 0;
    // 30 for the first page's lines, then 7: the change takes effect at once.
    const SheetRun run = sheetRunWrite(dir.file(QStringLiteral("sheet.txt")), 30, [&asked] {
        // The increment comes before the comparison, so calls 1 to 26 answer 30 and calls 27 to 30
        // answer 7.
        return ++asked <= 26 ? QStringLiteral("30") : QStringLiteral("7");
    });
    // One call for each QSO line and none for headers or page breaks.
    EXPECT_EQ(asked, 30);
    EXPECT_EQ(run.shape, QStringLiteral("H") + QString(25, QLatin1Char('.')) + QStringLiteral("FH..FH..FH."));
    EXPECT_EQ(run.qsoLines.first(), QStringLiteral("0001   qso"));
    // The number runs on over the page break; it does not restart with the new header.
    EXPECT_EQ(run.qsoLines.at(25), QStringLiteral("0026   qso"));
}

// Both the QSO count and the limit of 40000 lie above 32767, the largest signed 16-bit value. All
// 32770 lines plus the header fit on one page, so no break interferes.
TEST(RecordSheetPaging, CountsOnPastThe16BitRange) {
    testsupport::TempDir dir;
    const SheetRun run =
        sheetRunWrite(dir.file(QStringLiteral("sheet.txt")), 32770, [] { return QStringLiteral("40000"); });
    // Fatal, because the indexing below would run out of range on a shorter list.
    ASSERT_EQ(run.qsoLines.size(), 32770);
    EXPECT_EQ(run.qsoLines.at(9998), QStringLiteral("9999   qso"));
    // Four digits are a minimum width: from 10000 on the number grows and pushes the text one
    // place to the right.
    EXPECT_EQ(run.qsoLines.at(9999), QStringLiteral("10000   qso"));
    EXPECT_EQ(run.qsoLines.last(), QStringLiteral("32770   qso"));
}

// A small log shown in the display, the generated mode table loaded.
class RecordSheetLogTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        testsupport::loadGeneratedModes();
        Options::SetMyCallsign(QStringLiteral("w1aw/4"));
    }
    // The option outlives the test, so it goes back to empty, which pages like 30, before the next
    // test reads it.
    void TearDown() override {
        Options::SetRecordSheetLPP(QString());
        WAZReportLogTest::TearDown();
    }
    // A QSO on a card; an empty number leaves the QSL number Null.
    void card(const char* call, const char* band, const char* mode, const char* number, const char* freq = "14.2",
              const char* rcvd = "S") {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        const std::pair<const char*, const char*> items[] = {
            {"Call", call},           {"Band", band},          {"Mode", mode},
            {"Freq", freq},           {"DXCCID", "0"},         {"QSO_Begin", "2024-03-05 12:00"},
            {"QSL_Rcvd", rcvd},       {"APP_Varnoke_QSL_NUMBER", number}};
        // Items with an empty value are never set, which is how a QSO gets a Null card number
        // rather than an empty text.
        for (const auto& [name, value] : items)
            if (*value)
                rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
    }
    // The display without the QSOs of one callsign.
    void showLogWithout(const char* call) {
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        // In DAO a filter acts only on recordsets opened from the one it is set on. The display
        // therefore gets a second recordset that lacks the call but carries no filter text of its
        // own.
        all.setFilter(QStringLiteral("Call <> '%1'").arg(QString::fromLatin1(call)));
        CorvelModule::LogDisplayRecordset() = all.openRecordset();
    }
    // The fixture of the grouping: three QSOs on card 12 (one on 60 m), a
    // single card 40 whose number a non-"S" and an undisplayed QSO share, a
    // QSO without a number, a single on 60 m, two singles on 20 m.
    void addCards() {
        card("W1B", "20M", "USB", "12", "14.25");
        card("W1A", "40M", "CW", "12", "7.01");
        card("W1A", "60M", "CW", "12", "5.35");
        card("K2X", "20M", "USB", "40");
        card("K5Q", "20M", "USB", "40", "14.2", "Y");
        card("K6R", "20M", "USB", "40");
        card("K3Y", "80M", "CW", "");
        card("K4Z", "60M", "CW", "55");
        card("K7C", "20M", "CW", "0");
        showLogWithout("K6R");
    }
};

TEST_F(RecordSheetLogTest, GroupsCardsThatConfirmSeveralQSOsAndOrdersTheSet) {
    addCards();
    // Starts as true so that the check below proves the call clears it on success.
    bool failed = true;
    const std::vector<QSORecord> set = CorvelModule::CardSubmissionSet(failed);
    EXPECT_FALSE(failed);
    QStringList order;
    for (const QSORecord& q : set)
        order << q[Item::Call] + QLatin1Char('/') + q[Item::Band];
    // QSOs on single cards come first, then those that share card 12. K4Z is missing because a
    // single on 60 m is left out, while W1A on 60 m stays because its card also confirms other
    // QSOs. K7C before K2X shows that the callsign does not decide between two singles on one
    // band.
    EXPECT_EQ(order, QStringList({"K3Y/80M", "K7C/20M", "K2X/20M", "W1A/60M", "W1A/40M", "W1B/20M"}));

    // The set's marks are stored in the log: Y for a card with several QSOs, N for a single. K2X
    // gets N although K5Q and K6R carry the same number, since one is not "S" and the other is not
    // displayed. Those two get no mark at all. K4Z is marked N even though it is not listed.
    const struct {
        const char* call;
        const char* mark;
    } marks[] = {{"W1B", "Y"}, {"W1A", "Y"}, {"K2X", "N"}, {"K3Y", "N"}, {"K4Z", "N"}, {"K7C", "N"},
                 {"K5Q", ""},  {"K6R", ""}};
    for (const auto& m : marks)
        EXPECT_EQ(itemOf(m.call, "APP_Varnoke_TEMP"), QString::fromLatin1(m.mark)) << m.call;
    // Any filter used while building the set must be gone from the display afterwards.
    EXPECT_TRUE(CorvelModule::LogDisplayRecordset().filter().isEmpty());
}

TEST_F(RecordSheetLogTest, TheColumnsStandUnderTheirCaptions) {
    card("VP2V/W1ABC", "20M", "USB", "");
    card("K1A", "2M", "FT8", "");
    showLog();
    bool failed = false;
    const std::vector<QSORecord> set = CorvelModule::CardSubmissionSet(failed);
    ASSERT_EQ(set.size(), 2u);
    // The second argument decides whether the group column, here PHONE, is written; the card sheet
    // has it and the LotW sheet does not.
    EXPECT_EQ(CorvelModule::RecordSheetQSOColumns(set[0], true),
              QStringLiteral("VP2V/W1ABC        05-03-2024      20M    USB      PHONE   [none]"));
    EXPECT_EQ(CorvelModule::RecordSheetQSOColumns(set[1], false),
              QStringLiteral("K1A               05-03-2024       2M    FT8   [none]"));
    const QString captions = QStringLiteral("       Call              QSO Date       Band   Mode      Group   Entity");
    // The number and its three spaces take seven places, the same as the blanks in front of the
    // "Call" caption. Without this prefix every position compared below would be off by seven.
    const QString line = QStringLiteral("0001   ") + CorvelModule::RecordSheetQSOColumns(set[0], true);
    // Left-aligned columns start under their captions, right-aligned ones end there.
    const struct {
        const char* caption;
        const char* value;
        bool left;
    } columns[] = {{"Call", "VP2V", true},  {"QSO Date", "05-03", true}, {"Entity", "[none]", true},
                   {"Band", "20M", false},  {"Mode", "USB", false},      {"Group", "PHONE", false}};
    // Right-aligned columns are compared by the index just past their last character: "Band"
    // starts at 40 and "20M" at 41, and both end at 44.
    for (const auto& c : columns) {
        const QString caption = QString::fromLatin1(c.caption), value = QString::fromLatin1(c.value);
        if (c.left)
            EXPECT_EQ(captions.indexOf(caption), line.indexOf(value)) << c.caption;
        else
            EXPECT_EQ(captions.indexOf(caption) + caption.size(), line.indexOf(value) + value.size()) << c.caption;
    }
}

TEST_F(RecordSheetLogTest, TheCardSheetIsWrittenInCardOrderAndOpened) {
    addCards();
    // Eight lines less the five of the header leave three QSOs a page, so the six listed QSOs fill
    // two pages.
    Options::SetRecordSheetLPP(QStringLiteral("8"));
    UrlCatcher desktop;
    // The main window shows the hourglass while the sheet is written.
    QList<int> pointers;
    // The lambda holds a reference to the local list, so the connection is cut as soon as the
    // sheet is done.
    const QMetaObject::Connection watching = QObject::connect(
        &logSession().lock(), &CommandLock::mousePointerChanged, [&pointers](int pointer) { pointers << pointer; });
    const int before = logSession().lock().mousePointer();
    CorvelModule::GenerateDXCCCardRecordSheet();
    QObject::disconnect(watching);
    // Exactly two changes: the hourglass, then whatever pointer was there before, not a fixed
    // default.
    EXPECT_EQ(pointers, QList<int>({CommandLock::kHourglass, before}));
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().first();
    // The slash of the callsign becomes a hyphen in the file name, while the title keeps it and is
    // in upper case. The date is a literal, so the test relies on a fixed report date.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("w1aw-4 DXCC Record Sheet 2026-12-28.txt"));
    const QString title =
        QStringLiteral("W1AW/4 DXCC QSL Card Record Sheet ") + CorvelModule::ReportDateFormat(CorvelModule::ReportLocalNow(), QString());
    const QString captions = QStringLiteral("       Call              QSO Date       Band   Mode      Group   Entity");
    const QStringList header{title, QString(), QString(), captions, QString()};
    QStringList expected = header;
    expected << QStringLiteral("0001   K3Y               05-03-2024      80M     CW         CW   [none]")
             << QStringLiteral("0002   K7C               05-03-2024      20M     CW         CW   [none]")
             << QStringLiteral("0003   K2X               05-03-2024      20M    USB      PHONE   [none]")
             << QString(QChar(12)) << header
             << QStringLiteral("0004   W1A               05-03-2024      60M     CW         CW   [none]")
             << QStringLiteral("0005   W1A               05-03-2024      40M     CW         CW   [none]")
             << QStringLiteral("0006   W1B               05-03-2024      20M    USB      PHONE   [none]");
    EXPECT_EQ(sheetLines(path).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// Five lines a page: every QSO line comes after a form feed and a header.
TEST_F(RecordSheetLogTest, TheCardSheetMatchesItsGoldenFileAtFiveLinesAPage) {
    addCards();
    Options::SetRecordSheetLPP(QStringLiteral("5"));
    UrlCatcher desktop;
    CorvelModule::GenerateDXCCCardRecordSheet();
    ASSERT_EQ(desktop.paths().size(), 1);
    wazreports::expectGolden(wazreports::readAll(desktop.paths().first()), QStringLiteral("dxcc-card-sheet.txt"));
}

// With only a "Y" card in the log, no file is opened or shown. The LotW sheet differs: it still
// writes its header.
TEST_F(RecordSheetLogTest, NoCardSubmittedWritesNothing) {
    card("K2X", "20M", "USB", "40", "14.2", "Y");
    showLog();
    UrlCatcher desktop;
    CorvelModule::GenerateDXCCCardRecordSheet();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(TheReportFile().isOpen());
}

} // namespace

// The log with the generated entity database open.
class RecordSheetLotWTest : public RecordSheetLogTest {
protected:
    void SetUp() override {
        RecordSheetLogTest::SetUp();
        // Works on a copy in the test's own directory, so the generated database stays as it was.
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DXCC.mdb");
        ASSERT_TRUE(QFile::copy(from, dir.file(QStringLiteral("DXCC.mdb"))));
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(dir.file(QStringLiteral("DXCC.mdb"))));
    }
    void TearDown() override {
        // Closed before the base class tears down, the reverse of the order in SetUp.
        CorvelModule::CloseDXCCDatabase();
        RecordSheetLogTest::TearDown();
    }
    // Sets the LotW received status instead of the card's QSL_Rcvd; here too "S" marks a submitted
    // QSO.
    void lotw(const char* call, const char* entity, const char* band, const char* mode, const char* rcvd = "S") {
        add({{"Call", call},
             {"Band", band},
             {"Mode", mode},
             {"DXCCID", entity},
             {"QSO_Begin", "2024-03-05 12:00"},
             {"APP_Varnoke_LotW_QSL_RCVD", rcvd}});
    }
    // Five lines, as on the card sheet, but the captions have no Group column.
    QStringList header() const {
        return {QStringLiteral("W1AW/4 DXCC LotW Record Sheet ") +
                    CorvelModule::ReportDateFormat(CorvelModule::ReportLocalNow(), QString()),
                QString(), QString(), QStringLiteral("       Call              QSO Date       Band   Mode   Entity"),
                QString()};
    }
};

TEST_F(RecordSheetLotWTest, ListsEntitiesByNameThenBandsThenModeAndCall) {
    // The QSOs go in out of order, so the log's own sequence cannot pass for the sorted one. VE3E
    // on 60 m, VE3F with entity 0 and VE3G with status "Y" must not appear.
    lotw("VE3B", "1", "20M", "USB");
    lotw("VE3A", "1", "20M", "USB");
    lotw("VE3C", "1", "20M", "CW");
    lotw("VE3D", "1", "40M", "CW");
    lotw("LU1A", "100", "20M", "CW");
    lotw("VE3E", "1", "60M", "CW");
    lotw("VE3F", "0", "20M", "CW");
    lotw("VE3G", "1", "15M", "CW", "Y");
    showLog();
    UrlCatcher desktop;
    CorvelModule::GenerateLotWRecordSheet();
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().first();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("w1aw-4 LotW Record Sheet 2026-12-28.txt"));
    const QString canada = CorvelModule::GetDXCCEntity(QStringLiteral("1"));
    const QString argentina = CorvelModule::GetDXCCEntity(QStringLiteral("100"));
    // Code 1 is below code 100 but its name sorts after it. Were the names the other way round,
    // the list below could not tell sorting by name from sorting by code.
    ASSERT_LT(argentina, canada);
    QStringList expected = header();
    // Within an entity 40 m precedes 20 m, then CW precedes USB, and equal modes go by callsign:
    // VE3A before VE3B.
    expected << QStringLiteral("0001   LU1A              05-03-2024      20M     CW   ") + argentina
             << QStringLiteral("0002   VE3D              05-03-2024      40M     CW   ") + canada
             << QStringLiteral("0003   VE3C              05-03-2024      20M     CW   ") + canada
             << QStringLiteral("0004   VE3A              05-03-2024      20M    USB   ") + canada
             << QStringLiteral("0005   VE3B              05-03-2024      20M    USB   ") + canada;
    EXPECT_EQ(sheetLines(path).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    EXPECT_TRUE(CorvelModule::LogDisplayRecordset().filter().isEmpty());
}

// A deleted entity's name, bands out of the eleven left out, a page break.
TEST_F(RecordSheetLotWTest, TheLoTWSheetMatchesItsGoldenFile) {
    lotw("VE3B", "1", "20M", "USB");
    lotw("VE3A", "1", "20M", "FT8");
    lotw("VE3C", "1", "2M", "FM");
    lotw("VE3D", "1", "60M", "CW");
    lotw("LU1A", "100", "160M", "CW");
    lotw("1A0KM", "2", "40M", "RTTY");
    lotw("HV1A", "0", "20M", "CW");
    lotw("K1ABC", "291", "10M", "SSB", "Y");
    lotw("K1ABD", "291", "10M", "SSB");
    lotw("K1ABE", "291", "6M", "JT65");
    showLog();
    // Nine lines less the five-line header leave four QSOs a page, so the page break appears only
    // if at least five QSOs are listed.
    Options::SetRecordSheetLPP(QStringLiteral("9"));
    UrlCatcher desktop;
    CorvelModule::GenerateLotWRecordSheet();
    ASSERT_EQ(desktop.paths().size(), 1);
    wazreports::expectGolden(wazreports::readAll(desktop.paths().first()), QStringLiteral("dxcc-lotw-sheet.txt"));
}

TEST_F(RecordSheetLotWTest, NothingSubmittedGivesTheHeaderAlone) {
    lotw("VE3G", "1", "15M", "CW", "Y");
    showLog();
    UrlCatcher desktop;
    CorvelModule::GenerateLotWRecordSheet();
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_EQ(sheetLines(desktop.paths().first()), header());
}

// VE3D on 40 m would be listed in a normal run, so a sheet with the header alone shows that the
// abort took effect before the first QSO line.
TEST_F(RecordSheetLotWTest, AnAbortKeepsTheFileAndDoesNotOpenIt) {
    lotw("VE3D", "1", "40M", "CW");
    showLog();
    UrlCatcher desktop;
    // The Abort button's click, seen at the first yield.
    QTimer::singleShot(0, [] { CorvelModule::SetAbortLogReport(); });
    CorvelModule::GenerateLotWRecordSheet();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(TheReportFile().isOpen());
    // The catcher has no path after an abort, so the path is built here from the same callsign,
    // report name and date.
    const QString path = CorvelModule::DefaultReportPathname(
        QStringLiteral("w1aw/4"), QStringLiteral("LotW Record Sheet"), CorvelModule::ReportLocalNow(),
        QStringLiteral(".txt"));
    EXPECT_EQ(sheetLines(path), header());
}
