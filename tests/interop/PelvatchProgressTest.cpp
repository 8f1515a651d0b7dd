// The award-progress notice to the spot collector: its filters, the joining
// of recompute filters in one notice, and what closing the notice sends.
#include "InteropFixture.h"

#include "common/ErrorLogProbe.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/SiblingProgressLink.h"
#include "interop/InteropLinks.h"
#include "interop/siblings/PelvatchProgressLink.h"
#include "interop/siblings/SiblingNotices.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "logdb/SiblingRequests.h"

#include <algorithm>

using namespace DDEClientModule;

// Drives the award-progress notice through a whole cycle: it is started, filters and progress are
// recorded into it, and completing it sends the messages and closes it. The filter builders are
// checked first by their exact text, since their results are what the notice joins and sends.
// Messages are caught by the fixture's sender, which writes each as sibling number, command and
// argument, so expected strings start with "4 " for the spot collector. State lies in module-wide
// records, options and links, so the order matters: links are started before anything can be sent,
// a notice is started before anything can be queued, and a suppression is lifted before the next
// close.
class PelvatchProgressTest : public InteropTest {};

namespace {

// The Marathon risk filter the main window's after-save left.
class MarathonRisk final : public PelvatchProgressLink {
public:
    // Gives the same text at each call, so every notice that asks for the risk filter gets it
    // again; the deferred test relies on this to show that repeats are joined once.
    QString GetPLMarathonRiskRecomputeFilter() override { return filter; }
    QString filter;
};

} // namespace

// The expected texts are exact because the spot collector receives them as they stand. An empty
// key gives an empty filter, not one that matches empty fields, and an empty filter adds nothing
// when filters are joined.
TEST_F(PelvatchProgressTest, FiltersQuoteTheirValues) {
    EXPECT_EQ(GetPLCQZoneFilter(QStringLiteral("5")), QStringLiteral("(CQ='5')"));
    EXPECT_EQ(GetPLCQZoneFilter(QString()), QString());
    EXPECT_EQ(GetPLIOTAFilter(QStringLiteral("EU-005")), QStringLiteral("(IOTA='EU-005')"));
    // HI is a special case with its own entity number, 110, and without the outer parentheses of
    // the other states. The match is case-sensitive: "hi" on the next line falls through to the
    // general form with 291.
    EXPECT_EQ(GetPLStateFilter(QStringLiteral("HI")), QStringLiteral("(DXCCID='110') and (PRIMARY='HI')"));
    EXPECT_EQ(GetPLStateFilter(QStringLiteral("hi")), QStringLiteral("((DXCCID='291') and (PRIMARY='hi'))"));
    // A quote inside a value is doubled, O'X becoming 'O''X', so that it stays part of the value
    // and does not end the literal.
    EXPECT_EQ(GetPLStateFilter(QStringLiteral("O'X")), QStringLiteral("((DXCCID='291') and (PRIMARY='O''X'))"));
    // YU with no region code gives two alternatives: YU with an empty REGCODE, or the prefix Z6.
    // Without a prefix the region code alone gives no filter, as the next check shows.
    EXPECT_EQ(GetPLMarathonCodeFilter(QStringLiteral("YU"), QString()),
              QStringLiteral("(((DXCCPREFIX='YU') and (REGCODE='')) or (DXCCPREFIX='Z6'))"));
    EXPECT_EQ(GetPLMarathonCodeFilter(QString(), QStringLiteral("X")), QString());
    // Each square is cut to the four characters that MID compares, so FN42ab becomes FN42. The
    // empty and the blank arguments are dropped and leave no empty entry in the list.
    EXPECT_EQ(GetPLGridFilter(QStringLiteral("FN42ab"), QStringLiteral("FN43"), QString(), QStringLiteral(" ")),
              QStringLiteral("(MID(DXGrid,1,4) in ('FN42', 'FN43'))"));
    EXPECT_EQ(GetPLGridFilter(QString(), QString(), QString(), QString()), QString());
}

// The award updates ask for an award's filter by its keys: VUCC's one comma
// list is a list, else up to four grid squares; awards without one give "".
TEST_F(PelvatchProgressTest, AnAwardsKeysGiveItsFilter) {
    // The installed link outlives this test, so the one found here is kept and put back at the
    // end; otherwise later tests would run with the link installed below.
    SiblingProgressLink* before = Link<SiblingProgressLink>::installed();
    InstallAwardSiblingLinks();
    SiblingProgressLink& pl = Link<SiblingProgressLink>::current();
    // The spacing tells the two VUCC forms apart: one key holding "FN42,FN43" comes out without a
    // space after the comma, two separate keys come out with one. IOTA gives an empty filter here,
    // although a builder for single IOTA references exists.
    const struct {
        AwardDisplays::Award award;
        QStringList keys;
        QString filter;
    } cases[] = {
        {AwardDisplays::DXCC, {QStringLiteral("VE")}, GetPLEntityPrefixFilter(QStringLiteral("VE"))},
        {AwardDisplays::WAZ, {QStringLiteral("5")}, QStringLiteral("(CQ='5')")},
        {AwardDisplays::VUCC, {QStringLiteral("FN42,FN43")}, QStringLiteral("(MID(DXGrid,1,4) in ('FN42','FN43'))")},
        {AwardDisplays::VUCC, {QStringLiteral("FN42ab"), QStringLiteral("FN43")},
         QStringLiteral("(MID(DXGrid,1,4) in ('FN42', 'FN43'))")},
        {AwardDisplays::WAS, {QStringLiteral("HI")}, QStringLiteral("(DXCCID='110') and (PRIMARY='HI')")},
        {AwardDisplays::WPX, {QStringLiteral("W1")}, GetPLWPXFilter(QStringLiteral("W1"))},
        {AwardDisplays::IOTA, {QStringLiteral("EU-005")}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pl.GetPLFilter(c.award, c.keys), c.filter) << c.keys.join(QLatin1Char(' ')).toStdString();
    // The DXCC case takes its expected text from the builder itself, so two empty strings would
    // also compare equal; this check rules that out.
    EXPECT_FALSE(cases[0].filter.isEmpty());
    Link<SiblingProgressLink>::install(before);
}

TEST_F(PelvatchProgressTest, RecomputeFiltersAreJoinedOnceEach) {
    // The links are not started in this test, so it reads the open record through
    // GetPLProgressUpdate and does not look at sent messages.
    Options::SetAutoProgressRecomputeCheck(true);
    PelvatchRecomputeProgress(QStringLiteral("(CQ='5')"));
    EXPECT_EQ(GetPLProgressUpdate().PLRecomputeFilter, QString()) << "no notification is open";
    StartPelvatchProgressUpdate();
    // Five filters go in and three stay, in order of arrival: the second (CQ='1') is a repeat and
    // the empty one adds nothing. (CQ='1') is still taken after (CQ='14'), so zones that begin
    // alike are kept apart.
    for (const char* filter : {"(CQ='14')", "(CQ='1')", "(CQ='1')", "", "(IOTA='EU-005')"})
        PelvatchRecomputeProgress(QString::fromLatin1(filter));
    EXPECT_EQ(GetPLProgressUpdate().PLRecomputeFilter, QStringLiteral("(CQ='14')OR(CQ='1')OR(IOTA='EU-005')"));
    // Band and mode come from the first recorder; a later one that disagrees records nothing.
    PelvatchUpdateDXCCProgress(QStringLiteral("W1AW"), QStringLiteral("20M"), QStringLiteral("CW"), QStringLiteral("K"),
                               QString(), QString());
    PelvatchUpdateWASProgress(QStringLiteral("W1AW"), QStringLiteral("40M"), QStringLiteral("CW"),
                              QStringLiteral("CT"), QString());
    EXPECT_EQ(GetPLProgressUpdate().PLUpdateDXCCPrefix, QStringLiteral("K"));
    EXPECT_EQ(GetPLProgressUpdate().PLUpdateWASState, QString());
    // Suppression blocks the close itself, not just the sending. The record stays open until the
    // flag is lowered and the notice is completed a second time.
    IgnorePLUpdate(true);
    CompletePelvatchProgressUpdate();
    EXPECT_TRUE(GetPLProgressUpdate().PLUpdateInProgress) << "a suppressed close leaves it open";
    IgnorePLUpdate(false);
    CompletePelvatchProgressUpdate();
    EXPECT_FALSE(GetPLProgressUpdate().PLUpdateInProgress);

    // The option counts when a filter is queued: with it off, even an open notice does not take
    // the filter.
    Options::SetAutoProgressRecomputeCheck(false);
    StartPelvatchProgressUpdate();
    PelvatchRecomputeProgress(QStringLiteral("(CQ='5')"));
    EXPECT_EQ(GetPLProgressUpdate().PLRecomputeFilter, QString()) << "nothing is queued without automatic recompute";
}

// Closing sends the queued filters, the recorded progress and the main
// window's Marathon risk filter; the filters only with automatic recompute.
TEST_F(PelvatchProgressTest, ClosingSendsTheQueuedFiltersTheProgressAndTheMarathonRisk) {
    // The risk object is declared before the scoped link, so it is destroyed after it and the link
    // does not outlast the object it was given.
    MarathonRisk risk;
    risk.filter = QStringLiteral("(CQ='14')");
    ScopedLink<PelvatchProgressLink> riskLink(risk);
    startLinks({kPelvatch});
    // A field is written as name, length and value: W1AW has 4 characters, 20M has 3. Only the
    // start of the progress message is given, because the loop compares with startsWith and leaves
    // the fields after the band open.
    const QString updated = QStringLiteral("4 updateprogress <UpdatedCallsign:4>W1AW<UpdatedBand:3>20M");
    const struct {
        bool autoRecompute;
        // The order is part of the check: queued filters, then the progress record, then the risk
        // filter as a recompute of its own. With automatic recompute off, only the progress record
        // is left.
        QStringList starts;
    } cases[] = {
        {true,
         {QStringLiteral("4 recomputeprogress <RecomputeFilter:15>(IOTA='EU-005')"), updated,
          QStringLiteral("4 recomputeprogress <RecomputeFilter:9>(CQ='14')")}},
        {false, {updated}},
    };
    for (const auto& c : cases) {
        Options::SetAutoProgressRecomputeCheck(c.autoRecompute);
        sent.clear();
        StartPelvatchProgressUpdate();
        PelvatchRecomputeProgress(QStringLiteral("(IOTA='EU-005')"));
        PelvatchUpdateDXCCProgress(QStringLiteral("W1AW"), QStringLiteral("20M"), QStringLiteral("CW"),
                                   QStringLiteral("K"), QStringLiteral("W"), QString());
        CompletePelvatchProgressUpdate();
        // This must stop the test on a mismatch, because the loop below indexes the expected list
        // by the positions of the sent one.
        ASSERT_EQ(sent.size(), c.starts.size()) << sent.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(sent[i].startsWith(c.starts[i])) << sent[i].toStdString();
        EXPECT_FALSE(GetPLProgressUpdate().PLUpdateInProgress);
    }

    // Nothing goes to a spot collector that is not linked.
    SetServerConnected(kPelvatch, false);
    sent.clear();
    StartPelvatchProgressUpdate();
    PelvatchUpdateDXCCProgress(QStringLiteral("W1AW"), QStringLiteral("20M"), QStringLiteral("CW"), QStringLiteral("K"),
                               QString(), QString());
    CompletePelvatchProgressUpdate();
    EXPECT_EQ(sent, QStringList());
    // The notice is closed even though nothing could be sent, so a missing spot collector does not
    // leave a record open for the next start.
    EXPECT_FALSE(GetPLProgressUpdate().PLUpdateInProgress);
}

// A loop of notifications inside a deferred refresh (aging's expiries) asks
// the spot collector once, when the outermost scope ends, for all their
// filters and the Marathon risk filter together; the progress records still
// go one per notification.
TEST_F(PelvatchProgressTest, NotificationsInADeferredRefreshAskForOneRecomputeAtItsEnd) {
    MarathonRisk risk;
    risk.filter = QStringLiteral("(CQ='14')");
    ScopedLink<PelvatchProgressLink> riskLink(risk);
    InstallSiblingNoticeLinks();
    startLinks({kPelvatch});
    Options::SetAutoProgressRecomputeCheck(true);
    // One complete notification: two filters, one progress record, then the close. With the risk
    // filter that makes three filters for each call, some of which repeat across calls.
    auto notify = [](const char* prefix, const char* zone) {
        StartPelvatchProgressUpdate();
        PelvatchRecomputeProgress(GetPLEntityPrefixFilter(QString::fromLatin1(prefix)));
        PelvatchRecomputeProgress(GetPLCQZoneFilter(QString::fromLatin1(zone)));
        PelvatchUpdateDXCCProgress(QStringLiteral("W1AW"), QStringLiteral("20M"), QStringLiteral("CW"),
                                   QString::fromLatin1(prefix), QStringLiteral("W"), QString());
        CompletePelvatchProgressUpdate();
    };
    // Searching for the bare command name is enough, since neither "recomputeprogress" nor
    // "updateprogress" contains the other.
    auto count = [this](const char* command) {
        return std::count_if(sent.cbegin(), sent.cend(),
                             [command](const QString& s) { return s.contains(QLatin1String(command)); });
    };
    {
        AwardDisplays::DeferredProgressRefresh outer;
        notify("K", "5");
        {
            // The inner scope ends before the third notification. The count of 0 after it shows
            // that leaving a nested scope does not release the held filters; only the outer one
            // does.
            AwardDisplays::DeferredProgressRefresh inner;
            notify("VE", "5");
        }
        notify("K", "4");
        EXPECT_EQ(count("recomputeprogress"), 0) << sent.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(count("updateprogress"), 3);
    }
    // Order of first arrival: the first notification brings K, zone 5 and the risk filter
    // (CQ='14'); the second adds only VE, the third only zone 4. The repeated K, zone 5 and risk
    // filter are dropped.
    const QString joined = QStringLiteral("(DXCCPrefix='K')OR(CQ='5')OR(CQ='14')OR(DXCCPrefix='VE')OR(CQ='4')");
    // Stops the test if the request is missing or doubled, before the last message is read; back()
    // on an empty list is not allowed.
    ASSERT_EQ(count("recomputeprogress"), 1) << sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sent.back(), QStringLiteral("4 recomputeprogress <RecomputeFilter:%1>").arg(joined.size()) + joined);

    // Nothing held, nothing asked; without a scope each notification asks at once.
    sent.clear();
    { AwardDisplays::DeferredProgressRefresh idle; }
    EXPECT_EQ(sent, QStringList());
    notify("K", "5");
    // The two requests are the queued filters joined into one, and the risk filter sent separately
    // after the progress record.
    EXPECT_EQ(count("recomputeprogress"), 2);
}

// A stand-alone recompute goes to a connected spot collector at once: forced,
// or with automatic recompute; never while notifications are suppressed.
TEST_F(PelvatchProgressTest, AStandAloneRecomputeIsSentWhenConnectedAndForcedOrAutomatic) {
    // An empty filter is still sent as a field, with length 0, so the request can be told from no
    // request at all.
    const QString request = QStringLiteral("4 recomputeprogress <RecomputeFilter:0>");
    const struct {
        // Force stands in for automatic recompute only: the fourth case shows that it does not get
        // past a missing connection, the fifth that it does not get past suppression.
        bool connected, autoRecompute, force, ignored, sends;
    } cases[] = {
        {true, true, false, false, true},  {true, false, false, false, false}, {true, false, true, false, true},
        {false, true, true, false, false}, {true, true, true, true, false},
    };
    startLinks({kPelvatch});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.connected << c.autoRecompute << c.force << c.ignored);
        SetServerConnected(kPelvatch, c.connected);
        Options::SetAutoProgressRecomputeCheck(c.autoRecompute);
        IgnorePLUpdate(c.ignored);
        sent.clear();
        StandalonePLFilteredRecompute(QString(), c.force);
        EXPECT_EQ(sent, c.sends ? QStringList{request} : QStringList());
        // The last case raises the flag; if it stayed up, the two recomputes after the loop would
        // be suppressed as well.
        IgnorePLUpdate(false);
    }
    // The filter travels as the record's field; a failed request leaves the link connected.
    SetServerConnected(kPelvatch, true);
    sent.clear();
    StandalonePLFilteredRecompute(QStringLiteral("(CQ='5')"), true);
    EXPECT_EQ(sent, QStringList{QStringLiteral("4 recomputeprogress <RecomputeFilter:8>(CQ='5')")});
    // Error 282 loses the link when a notice's progress record fails, as the test of resends
    // shows. Here the same error neither leaves the call nor marks the spot collector
    // disconnected.
    DDEClientModule::SetSender([](int, const QString&, const QString&) { throw platform::Error(282, QStringLiteral("busy")); });
    StandalonePLFilteredRecompute(QString(), true);
    EXPECT_TRUE(ServerConnected(kPelvatch));
}

TEST_F(PelvatchProgressTest, ABusySpotCollectorIsAskedAgainUpToTenTimesOneSecondApart) {
    platform::ManualClock clock;
    platform::Clock::install(&clock);
    QList<int> sleeps;
    // Replaces the real waiting: each sleep is noted and moves the manual clock on by the same
    // time, so ten waits of a second pass at once while code that reads the clock still sees them.
    platform::forms::setSleepHook([&](int ms) {
        sleeps << ms;
        clock.advance(ms);
    });
    const struct {
        int error;
        int failures;        // sends that fail before one goes through
        qint64 sendTakesMs;  // how long each failing send waits
        // The first send plus the resends: three failures and one success make 4, while giving up
        // after ten resends makes 11. In the slow case the failing sends alone take 55 s on the
        // clock, so the limit is on resends and not on time passed.
        int sends;           // sends made in all
        bool stillConnected;
    } cases[] = {
        {285, 3, 0, 4, true},        // refused three times, the third resend goes
        {286, 100, 0, 11, false},    // ten resends, then given up
        {286, 100, 5000, 11, false}, // each send hangs 5 s: still ten resends
        {282, 1, 0, 1, false},       // the link is gone: no resend
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.error << " x " << c.failures);
        startLinks({kPelvatch});
        sleeps.clear();
        int sends = 0;
        DDEClientModule::SetSender([&](int, const QString& command, const QString&) {
            // Other commands go through uncounted, so the numbers below are those of the progress
            // record alone.
            if (command != QLatin1String("updateprogress"))
                return;
            // Counted before the comparison: with 3 failures, sends 1 to 3 throw and the fourth
            // returns normally.
            if (++sends <= c.failures) {
                clock.advance(c.sendTakesMs);
                throw platform::Error(c.error, QStringLiteral("busy"));
            }
        });
        StartPelvatchProgressUpdate();
        PelvatchUpdateDXCCProgress(QStringLiteral("W1AW"), QStringLiteral("20M"), QStringLiteral("CW"),
                                   QStringLiteral("K"), QString(), QString());
        CompletePelvatchProgressUpdate();
        EXPECT_EQ(sends, c.sends);
        EXPECT_EQ(sleeps.size(), c.sends - 1) << "a wait before each resend";
        EXPECT_EQ(sleeps.count(1000), sleeps.size()) << "of one second";
        EXPECT_EQ(ServerConnected(kPelvatch), c.stillConnected);
        EXPECT_FALSE(GetPLProgressUpdate().PLUpdateInProgress);
        // The connector is set again after the reset, before the next turn's startLinks needs it
        // to tell which siblings run. The sender is replaced inside each turn.
        ResetSiblingLinksState();
        DDEClientModule::SetConnector([this](int index) { return running.contains(index); });
    }
    // The hook and the clock refer to locals of this test, so both are taken out before those go
    // out of scope.
    platform::forms::setSleepHook(nullptr);
    platform::Clock::install(nullptr);
}

TEST_F(PelvatchProgressTest, ListFiltersTakeOnlyValuesOfTheirKindEachQuotedAgain) {
    ErrorLogProbe log;
    // Values may come quoted or bare and are quoted anew. The third list has no comma, so it
    // counts as one value, which is no grid square: the filter is empty and one value is reported.
    // A blank list is empty without a report.
    const struct {
        QString (*build)(const QString&);
        const char* list;
        const char* filter;
        int leftOut;
    } cases[] = {
        {GetPLGridListFilter, "FN42,FN43", "(MID(DXGrid,1,4) in ('FN42','FN43'))", 0},
        {GetPLGridListFilter, "'FN42'", "(MID(DXGrid,1,4) in ('FN42'))", 0},
        {GetPLGridListFilter, "'FN42') or (1=1) or ('x", "", 1},
        {GetPLGridListFilter, "FN42,'x'')--'", "(MID(DXGrid,1,4) in ('FN42'))", 1},
        {GetPLGridListFilter, " ", "", 0},
        {GetPLIOTAListFilter, "'EU-005','OC-001'", "(IOTA in ('EU-005','OC-001'))", 0},
        {GetPLIOTAListFilter, "'EU-005','EU-5'", "(IOTA in ('EU-005'))", 1},
        {GetPLWPXListFilter, "'K1','VP2E'", "(WPX in ('K1','VP2E'))", 0},
        {GetPLWPXListFilter, "'K1''", "", 1},
    };
    // The probe gathers over the whole loop, so the expected count is a running total: 0, 0, 1, 2,
    // 2, 2, 3, 3, 4.
    qsizetype reported = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.build(QString::fromLatin1(c.list)), QString::fromLatin1(c.filter)) << c.list;
        reported += c.leftOut;
        EXPECT_EQ(log.count(QStringLiteral("left out")), reported) << c.list;
    }
}

// The reports hand their spot filters over through the award sibling link.
TEST_F(PelvatchProgressTest, TheAwardLinkPassesANamedFilterOn) {
    InstallAwardSiblingLinks();
    startLinks({kPelvatch});
    Link<SiblingProgressLink>::current().UpdatePLFilter(QStringLiteral("NPOTA"),
                                                        QStringLiteral("(NPOTA not in ('O''NE'))"));
    // The length 24 counts the doubled quote as two characters: the filter goes out exactly as it
    // was handed over, with no further quoting.
    EXPECT_EQ(sent, QStringList{QStringLiteral("4 updatefilter <filtername:5>NPOTA<filtervalue:24>(NPOTA not in ('O''NE'))")});
}

TEST_F(PelvatchProgressTest, StationAndNamedFilterCommandsCarryTheirFields) {
    SpotStation(QStringLiteral("K1ABC"));
    UpdatePLFilter(QStringLiteral("NPOTA"), QStringLiteral("len(NPOTA)>0"));
    EXPECT_TRUE(sent.isEmpty()) << "the spot collector is not running";
    startLinks({kPelvatch});
    // Suppression is raised on purpose: it holds back progress notices and recomputes, but these
    // two commands still go out.
    IgnorePLUpdate(true);
    SpotStation(QStringLiteral("K1ABC"));
    UpdatePLFilter(QStringLiteral("NPOTA"), QStringLiteral("len(NPOTA)>0"));
    IgnorePLUpdate(false);
    EXPECT_EQ(sent, (QStringList{QStringLiteral("4 spotstation <SpotStationCallsign:5>K1ABC"),
                                 QStringLiteral("4 updatefilter <filtername:5>NPOTA<filtervalue:12>len(NPOTA)>0")}));
    DDEClientModule::SetSender([](int, const QString&, const QString&) { throw platform::Error(285, QStringLiteral("busy")); });
    SpotStation(QStringLiteral("K1ABC"));
    EXPECT_TRUE(ServerConnected(kPelvatch)) << "a failed station notice is dropped";
}
