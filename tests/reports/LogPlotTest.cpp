// The log plot: its confirmation letters, the frequency it sends, the time
// filters of the modifier keys, the messages per QSO and square, and the
// frame, end message and pointer on every way out.
#include "reports/LogPlot.h"

#include "../awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using CorvelModule::PlotConfirmation;

// One row of the letter table: the five stored texts and the eQSL option in the order
// PlotConfirmation takes them, then the two letters it must give. The rows are filled by position,
// so a field moved here shifts the meaning of the whole table.
struct LetterCase {
    const char* card;
    const char* cardSent;
    const char* lotw;
    const char* eqsl;
    const char* lotwConfirmation;
    bool eqslCounts;
    const char* progress;
    const char* gridProgress;
};

// Rows that differ in one input show which input decides. With LoTW "Y" and confirmation "D" the
// QSO gets C and its square W; the same row with the eQSL option on gives C for both, though the
// eQSL item itself is empty. An empty letter is a result too and is compared like the others.
TEST(PlotConfirmationTest, TheLettersFollowThePlotsOwnTables) {
    const LetterCase cases[] = {
        // an invalid card or LoTW item gives no letters, whatever the rest
        {"I", "", "Y", "Y", "G", true, "", ""},
        {"Y", "", "I", "", "G", false, "", ""},
        {"", "", "", "I", "", true, "", ""},
        // a requested card: R only when the card was sent
        {"R", "Y", "", "", "", false, "R", "R"},
        {"r", "y", "", "", "", false, "R", "R"},
        {"R", "N", "", "", "", false, "W", "W"},
        {"R", "", "", "", "", false, "W", "W"},
        // LoTW confirms the square only with a G in its confirmation
        {"", "", "Y", "", "D", false, "C", "W"},
        {"", "", "Y", "", "dg", false, "C", "C"},
        {"", "", "Y", "", "D", true, "C", "C"},
        // eQSL counts only with the option
        {"", "", "", "Y", "", true, "C", "C"},
        {"", "", "", "Y", "", false, "W", "W"},
        {"", "", "", "S", "", true, "W", "W"},
        // the card's own letters: E/B/M verified, U not counted, S confirmed
        {"E", "", "", "", "", false, "V", "V"},
        {"b", "", "", "", "", false, "V", "V"},
        {"U", "", "", "", "", false, "W", ""}, // LoTW empty (worked) above card U (0)
        {"S", "", "", "", "", false, "C", "C"},
        {"V", "", "Y", "", "", false, "V", "V"},
        {"X", "", "X", "", "", false, "", ""},
        {" ", "", "Q", "N", "", true, "W", "W"},
        {"Z", "", "ZZ", "", "", false, "", ""},
        // LoTW E/B/M and U: not counted and worked
        {"X", "", "E", "", "", false, "", ""},
        {"X", "", "U", "", "", false, "W", ""},
    };
    // EXPECT lets the table run on after a wrong row. The text printed holds the five inputs
    // without the option, so for the two eQSL "Y" rows the expected letters tell which one failed.
    for (const LetterCase& c : cases) {
        const auto letters = PlotConfirmation(QString::fromLatin1(c.card), QString::fromLatin1(c.cardSent),
                                              QString::fromLatin1(c.lotw), QString::fromLatin1(c.eqsl),
                                              QString::fromLatin1(c.lotwConfirmation), c.eqslCounts);
        EXPECT_EQ(letters.progress, QString::fromLatin1(c.progress))
            << c.card << "|" << c.cardSent << "|" << c.lotw << "|" << c.eqsl << "|" << c.lotwConfirmation;
        EXPECT_EQ(letters.gridProgress, QString::fromLatin1(c.gridProgress))
            << c.card << "|" << c.cardSent << "|" << c.lotw << "|" << c.eqsl << "|" << c.lotwConfirmation;
    }
}

// "7.0123456" has seven decimals and is rounded to 7.012346, "14025.5" is filled up to three
// decimals and grouped as 14,025.500, and an empty text counts as zero.
TEST(PlotFrequencyTest, GroupsDigitsWithThreeToSixDecimals) {
    // The expected texts have a comma between groups and a point before the decimals, so the
    // locale is set here; this test has no fixture to do it.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    const std::pair<const char*, const char*> cases[] = {
        {"14.025", "14.025"},   {"14025.5", "14,025.500"}, {"0", "0.000"},
        {"7.0123456", "7.012346"}, {"1296.1", "1,296.100"}, {"", "0.000"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CorvelModule::PlotFrequency(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

// The display filter the fake applies to the display recordset, as the Log
// Page Display does.
class DisplayFilter final : public LogDisplayFilterLink {
public:
    explicit DisplayFilter(dao::Database& db) : db_(db) {}
    // The base call keeps the filter and caption that the tests read back from filterLink, so it
    // must stay. The new filter replaces the one in force, because the recordset is opened from
    // the whole table again; combine goes to the base and changes nothing here.
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
        dao::Recordset table = db_.openRecordset(QStringLiteral("QSOs"));
        // A filter set on a DAO recordset does not change the rows it already holds. It takes
        // effect on a recordset opened from it, which is why that second one becomes the display.
        table.setFilter(filter);
        CorvelModule::LogDisplayRecordset() = table.openRecordset();
        return true;
    }

private:
    // Refers to the fixture's db member, which SetUp assigns after this object is built; through
    // the reference the filter sees the assigned database.
    dao::Database& db_;
};

// The frame as the plot drives it; the abort clicked after the given share.
class FrameRecorder final : public ReportFrameSpy {
public:
    // The click comes from inside the progress call, while the plot is running. The share is
    // recorded before the flag is set, so the share that triggered the abort is in the list as
    // well.
    void SetLogReportProgress(int permille) override {
        progress << permille;
        if (abortAfter >= 0 && static_cast<int>(progress.size()) >= abortAfter)
            CorvelModule::SetAbortLogReport();
    }
    // The base call keeps reportProgressShown up to date. The count shows a bar hidden twice,
    // which that flag alone could not.
    void HideReportProgress() override {
        ReportFrameSpy::HideReportProgress();
        ++hides;
    }
    QList<int> progress;
    // Counts calls, not permille: 2 means the second share sent. A negative value means no abort.
    int abortAfter = -1;
    int hides = 0;
};

// Members are built in the order written and destroyed in reverse. Each scoped installation stands
// after the object it installs and so ends before that object does; keep this order when adding a
// member.
class LogPlotTest : public ::testing::Test {
protected:
    // The abort flag, the options, the locale and the time slice belong to the program, not to the
    // fixture, so they are set afresh here and nothing a former test left behind reaches the next
    // one.
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("plot.mdb")), {{"291", "K"}});
        CorvelModule::ClearAbortLogReport();
    }
    // The display recordset is closed first, since it was opened on the database that is closed
    // after it.
    void TearDown() override {
        CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    }
    void add(std::initializer_list<std::pair<const char*, const char*>> items) { testsupport::addQSO(db, items); }
    // Opens the whole table afresh, which drops a filter that an earlier plot left on the display.
    // The filter text kept in filterLink is not touched.
    void showLog() { CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs")); }
    // Three QSOs: an hour, three days and twenty days old.
    void addThreeAges() {
        // The ages count from the fixture's clock, noon on 28 December 2026. K1A falls into all
        // three time windows, K1B into those of 7 and 30 days, K1C into the one of 30 days alone.
        add({{"Call", "K1A"}, {"Band", "20m"}, {"Mode", "CW"}, {"QSO_Begin", "2026-12-28 11:00:00"}});
        add({{"Call", "K1B"}, {"Band", "40m"}, {"Mode", "SSB"}, {"QSO_Begin", "2026-12-25 12:00:00"}});
        add({{"Call", "K1C"}, {"Band", "80m"}, {"Mode", "FT8"}, {"QSO_Begin", "2026-12-08 12:00:00"}});
    }
    // Section 4, counted from zero, is the call: the message name is 0, prefix 1, band 2, mode 3.
    // A QSO with further squares would appear once per message; the tests that use this give their
    // QSOs no squares.
    QStringList plottedCalls() const {
        QStringList calls;
        for (const QString& m : siblings.plotMessages)
            if (m.startsWith(QStringLiteral("plotloggedqso|")))
                calls << m.section(QLatin1Char('|'), 4, 4);
        return calls;
    }

    // Declared first and so destroyed last: the database and the error log lie in this folder.
    testsupport::TempDir dir;
    dao::Database db;
    DisplayFilter filterLink{db};
    ScopedLink<LogDisplayFilterLink> filterInstalled{filterLink};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    // The messages as the entity-lookup sibling would be sent them, kept as
    // "displayloggedqsos|filter",
    // "plotloggedqso|prefix|band|mode|call|freq|grid|progress|gridprogress"
    // and "completeloggedqsos".
    struct Recorder {
        QStringList plotMessages;
    } siblings;
    // The three callbacks write into one list, so a test can check the order of filter, QSO and
    // end messages as well as their content.
    void plot(int kind) {
        QStringList& sent = siblings.plotMessages;
        CorvelModule::PlotLog(
            kind, {[&sent](const QString& filter) { sent << QStringLiteral("displayloggedqsos|") + filter; },
                   [&sent](const QString& call, const QString& freq, const QString& band, const QString& mode,
                           const QString& prefix, const QString& grid, const QString& progress,
                           const QString& gridProgress) {
                       // The callback gets call and frequency first, while the text puts prefix,
                       // band and mode before them. plottedCalls and the expected texts rely on
                       // the order used here.
                       sent << QStringList{QStringLiteral("plotloggedqso"), prefix, band, mode, call, freq, grid,
                                           progress, gridProgress}
                                   .join(QLatin1Char('|'));
                   },
                   [&sent] { sent << QStringLiteral("completeloggedqsos"); }});
    }
    FrameRecorder frame;
    ScopedLink<LogReportLink> frameInstalled{frame};
    LogSession session;
    ScopedLogSession sessionInstalled{session};
    // The time stands still, so the windows have exact bounds: 24 hours back is 2026-12-27
    // 12:00:00, the very text the filter test expects.
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)};
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

TEST_F(LogPlotTest, AnEmptyDisplayDoesNothingNotEvenTheHourglass) {
    showLog();
    int pointerChanges = 0;
    // Counting the signal catches an hourglass that is set and taken back within the plot; a look
    // at the pointer afterwards would miss it.
    QObject::connect(&session.lock(), &CommandLock::mousePointerChanged, [&] { ++pointerChanges; });
    plot(2);
    EXPECT_TRUE(siblings.plotMessages.isEmpty());
    EXPECT_EQ(pointerChanges, 0);
    // Kind 2 would filter to the last 24 hours, so an empty filter shows that the plot ended
    // before it came to filtering.
    EXPECT_TRUE(filterLink.displayFilter.isEmpty());
}

TEST_F(LogPlotTest, EachModifierFiltersTheDisplayToItsWindowAndTheFilterStays) {
    addThreeAges();
    struct Case {
        int kind;
        const char* filter;
        const char* caption;
        QStringList calls;
    };
    // Seven days before 28 December is the 21st, thirty days before is 28 November. The 30-day
    // case must stay last, because the loop after this one starts from the filter it leaves.
    const Case cases[] = {
        {2, "QSO_BEGIN >= #2026-12-27 12:00:00#", "Last 24 hours", {"K1A"}},
        {1, "QSO_BEGIN >= #2026-12-21 12:00:00#", "Last 7 days", {"K1A", "K1B"}},
        {4, "QSO_BEGIN >= #2026-11-28 12:00:00#", "Last 30 days", {"K1A", "K1B", "K1C"}},
    };
    for (const Case& c : cases) {
        // Needed on every pass: the plot before left the display filtered, and a wider window
        // could not bring the missing rows back by itself.
        showLog();
        siblings.plotMessages.clear();
        plot(c.kind);
        EXPECT_EQ(filterLink.displayFilter, QString::fromLatin1(c.filter));
        EXPECT_EQ(filterLink.displayFilterCaption, QString::fromLatin1(c.caption));
        EXPECT_EQ(siblings.plotMessages.first(), QStringLiteral("displayloggedqsos|") + QString::fromLatin1(c.filter));
        EXPECT_EQ(plottedCalls(), c.calls) << c.kind;
        EXPECT_EQ(siblings.plotMessages.last(), QStringLiteral("completeloggedqsos"));
    }
    // A combination of keys and no key plot the display as it stands: the
    // 30-day filter of the last plot stays.
    for (const int kind : {0, 3, 6, 7}) {
        // There is no showLog here, so the display keeps its 30-day rows. Kinds 3, 6 and 7 are
        // sums of the single values 1, 2 and 4.
        siblings.plotMessages.clear();
        plot(kind);
        EXPECT_EQ(filterLink.displayFilterCaption, QStringLiteral("Last 30 days"));
        EXPECT_EQ(siblings.plotMessages.first(),
                  QStringLiteral("displayloggedqsos|QSO_BEGIN >= #2026-11-28 12:00:00#"));
        EXPECT_EQ(plottedCalls().size(), 3) << kind;
    }
}

// The one QSO is twenty days old, so the display has a row at the start and none once filtered.
// The plot has to look again after filtering and stop before the first message.
TEST_F(LogPlotTest, NoQSOInTheLastDayLeavesTheDisplayFilteredAndSendsNothing) {
    add({{"Call", "K1C"}, {"QSO_Begin", "2026-12-08 12:00:00"}});
    showLog();
    plot(2);
    EXPECT_EQ(filterLink.displayFilterCaption, QStringLiteral("Last 24 hours"));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 0);
    EXPECT_TRUE(siblings.plotMessages.isEmpty());
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
}

TEST_F(LogPlotTest, SendsOneRecordPerQSOAndOneMorePerValidFurtherSquare) {
    // With the option on, the letter table gives C to the square of a LoTW QSO that has no G,
    // which would change the W expected for W1AW.
    Options::SetCounteQSLCheck(false);
    // The blank main square still gets its message, with an empty grid. ZZ99 gets none, as the
    // letters of a square's field run from A to R, and JO31 gets a second message.
    add({{"Call", "DL1X"}, {"Band", "20m"}, {"Mode", "CW"}, {"DXCCPrefix", "DL"}, {"Freq", "14.025"},
         {"QSL_Rcvd", "Y"}, {"GRIDSQUARE", ""}, {"APP_Varnoke_Grid2", "ZZ99"}, {"APP_Varnoke_Grid3", "JO31"},
         {"QSO_Begin", "2026-12-28 11:00:00"}});
    // The lower-case fn32 is valid and goes out as stored, while "7.2" goes out as 7.200.
    add({{"Call", "W1AW"}, {"Band", "40m"}, {"Mode", "SSB"}, {"DXCCPrefix", "K"}, {"Freq", "7.2"},
         {"GRIDSQUARE", "FN31pr"}, {"APP_Varnoke_Grid4", "fn32"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"},
         {"QSO_Begin", "2026-12-28 11:30:00"}});
    showLog();
    plot(0);
    const QStringList expected{
        QStringLiteral("displayloggedqsos|"),
        QStringLiteral("plotloggedqso|DL|20m|CW|DL1X|14.025||C|C"),
        QStringLiteral("plotloggedqso|DL|20m|CW|DL1X|14.025|JO31|C|C"),
        QStringLiteral("plotloggedqso|K|40m|SSB|W1AW|7.200|FN31pr|C|W"),
        QStringLiteral("plotloggedqso|K|40m|SSB|W1AW|7.200|fn32|C|W"),
        QStringLiteral("completeloggedqsos"),
    };
    EXPECT_EQ(siblings.plotMessages, expected);
    EXPECT_EQ(frame.shownCaption, QStringLiteral("Plotting 2 QSOs"));
    EXPECT_EQ(frame.shownToolTip, QStringLiteral("Progress of Logged QSO plotting"));
    // The share counts QSOs, not messages: after the 0 at the start, 1 of 2 gives 500 and 2 of 2
    // gives 1000, though four QSO messages were sent.
    EXPECT_EQ(frame.progress, (QList<int>{0, 500, 1000}));
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
}

TEST_F(LogPlotTest, AnAbortStopsBeforeTheNextQSOAndStillSendsTheEnd) {
    for (const char* call : {"K1A", "K1B", "K1C", "K1D"})
        add({{"Call", call}, {"QSO_Begin", "2026-12-28 11:00:00"}});
    showLog();
    // With four QSOs the second share is 250, sent after K1A, so the flag is up before K1B has its
    // turn.
    frame.abortAfter = 2; // the 0 at the start, then one QSO
    plot(0);
    EXPECT_EQ(plottedCalls(), QStringList{QStringLiteral("K1A")});
    EXPECT_EQ(siblings.plotMessages.last(), QStringLiteral("completeloggedqsos"));
    EXPECT_EQ(frame.hides, 1);
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
}

// A failure part way (the frame's bar throws) still closes the plot.
class FailingFrame final : public ReportFrameSpy {
public:
    // The 0 at the start passes and the next share throws. With two QSOs that is 500, after the
    // first one has been sent.
    void SetLogReportProgress(int permille) override {
        if (permille > 0)
            throw std::runtime_error("frame gone");
    }
};

// A failure part-way is logged and ends the plot without the end message;
// the window is given back as after a plot that ran through.
TEST_F(LogPlotTest, AFailurePartWayIsLoggedAndSendsNoEndMessage) {
    FailingFrame failing;
    // Takes the place of the fixture's frame for this test, which is why reportProgressShown is
    // read from failing below.
    ScopedLink<LogReportLink> failingInstalled{failing};
    for (const char* call : {"K1A", "K1B"})
        add({{"Call", call}, {"QSO_Begin", "2026-12-28 11:00:00"}});
    showLog();
    plot(0);
    EXPECT_EQ(plottedCalls(), QStringList{QStringLiteral("K1A")});
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(siblings.plotMessages.isEmpty());
    EXPECT_TRUE(siblings.plotMessages.last().startsWith(QStringLiteral("plotloggedqso")))
        << qPrintable(siblings.plotMessages.last());
    EXPECT_FALSE(siblings.plotMessages.contains(QStringLiteral("completeloggedqsos")));
    EXPECT_FALSE(failing.reportProgressShown);
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    // This is the file SetUp named to Common::Initialize; the entry is found by the name of the
    // routine that failed.
    QFile log(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("CorvelModule.PlotLog"));
}

} // namespace
