// The callsign pop-ups: the Callsign Progress window filled from the whole
// log for exactly the callsign, the pop-up refused while a command runs, and
// the Callsign Need window's text when nothing is needed.
#include "reports/CallsignPopups.h"

#include "../awards/ProgressLog.h"
#include "awards/window/CallsignProgressLink.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Each QSO counted, as "band|mode"; the cell raised to W.
class CellRecorder final : public CallsignProgressLink {
public:
    // Returns the status with this QSO's cell set to W. The caller has to carry that string into
    // its next call, or earlier marks are lost.
    QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                                   const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                                   const QString& status) override {
        (void)qslRcvd, (void)qslSent, (void)lotwRcvd, (void)eqslRcvd;
        counted << band + QLatin1Char('|') + mode;
        return StatusString::SetProgress(status, CorvelModule::BandProgressField(band),
                                         CorvelModule::ModeProgressField(mode), QStringLiteral("W"));
    }
    QStringList counted;
};

// Link, session and clock are installed for the whole program, and windows and options also
// outlive a test, so whatever SetUp or a member installs must be undone before the next test.
class CallsignPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        // With PSK as the user mode, a PSK31 QSO is counted a second time, under RTTY. The tests
        // that log only CW are not affected.
        Options::SetUserMode1Combo(QStringLiteral("PSK"));
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("calls.mdb")), {{"291", "K"}});
    }
    void TearDown() override {
        // Only some tests open the display recordset. It belongs to the log's database, so it is
        // closed before the log itself.
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        // The pop-ups are default instances: one left alive would carry its text and visible state
        // into the next test.
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    }
    void add(const char* call, const char* band, const char* mode) {
        testsupport::addQSO(db, {{"Call", call}, {"Band", band}, {"Mode", mode}});
    }

    // Members are destroyed in reverse order, so each object stands above its installer: the link,
    // session or clock is uninstalled before the object it points to goes away. The directory
    // likewise outlives the database inside it.
    testsupport::TempDir dir;
    dao::Database db;
    CellRecorder cells;
    ScopedLink<CallsignProgressLink> cellsInstalled{cells};
    LogSession session;
    ScopedLogSession sessionInstalled{session};
    // The time stands still here, which lets a caption containing it be compared exactly.
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 34), Qt::UTC)};
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

TEST_F(CallsignPopupsTest, ACallsignWithoutQSOsShowsAnEmptyGrid) {
    // The log is not empty, so the blank grid comes from the callsign finding no match.
    add("K1ABC", "20m", "CW");
    CorvelModule::UpdateCallsignProgress(QStringLiteral("W9XYZ"));
    CallsignProgressUI& window = callsignProgressUI();
    EXPECT_EQ(window.caption(), QStringLiteral("Varnoke: W9XYZ Progress"));
    EXPECT_EQ(window.Callsign.text(), QStringLiteral("W9XYZ"));
    EXPECT_EQ(window.StatusString.text(), QString(44, QLatin1Char(' ')));
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.windowState(), 0);
    EXPECT_TRUE(cells.counted.isEmpty());
}

// The callsign is compared as the log compares text, case ignored: a QSO
// logged as "k1abc" is the same station's; a longer callsign is not.
TEST_F(CallsignPopupsTest, TheWholeLogCountsForTheCallsignInAnyCaseAndTheUserModeTwice) {
    add("K1ABC", "20m", "CW");
    add("K1ABC", "40m", "PSK31");
    add("K1ABCD", "20m", "SSB");
    add("k1abc", "80m", "SSB");
    // The Log Page Display shows none of them.
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    // If the count came from the display instead of the log, this filter would leave the recorder
    // empty.
    CorvelModule::LogDisplayRecordset().setFilter(QStringLiteral("Call = 'NONE'"));
    CorvelModule::UpdateCallsignProgress(QStringLiteral("K1ABC"));
    // Three QSOs match but four cells are counted, because the 40m one appears as PSK31 and as
    // RTTY. The comparison also fixes the order, which is the order of adding.
    EXPECT_EQ(cells.counted,
              (QStringList{QStringLiteral("20m|CW"), QStringLiteral("40m|PSK31"), QStringLiteral("40m|RTTY"),
                           QStringLiteral("80m|SSB")}));
    const QString status = callsignProgressUI().StatusString.text();
    // Both positions of the 40m field hold W only if the second count started from the string the
    // first one returned.
    EXPECT_EQ(StatusString::GetProgress(status, CorvelModule::BandProgressField(QStringLiteral("40m")), 17),
              QStringLiteral("W"));
    EXPECT_EQ(StatusString::GetProgress(status, CorvelModule::BandProgressField(QStringLiteral("40m")), 16),
              QStringLiteral("W"));
}

TEST_F(CallsignPopupsTest, AQuoteInTheCallsignIsMatchedAsText) {
    add("K1'X", "20m", "CW");
    add("K1ABC", "40m", "CW");
    CorvelModule::UpdateCallsignProgress(QStringLiteral("K1'X"));
    EXPECT_EQ(cells.counted, QStringList{QStringLiteral("20m|CW")});
    // Pasted unescaped between quotes, this would read 'X' OR '1'='1' and match both QSOs. The
    // recorder is not cleared between calls, so an unchanged list means nothing more was counted.
    CorvelModule::UpdateCallsignProgress(QStringLiteral("X' OR '1'='1"));
    EXPECT_EQ(cells.counted, QStringList{QStringLiteral("20m|CW")});
}

TEST_F(CallsignPopupsTest, ShowCallsignProgressIsRefusedWhileACommandRuns) {
    add("K1ABC", "20m", "CW");
    session.lock().SetCommandInProgress(true);
    EXPECT_FALSE(CorvelModule::ShowCallsignProgress(QStringLiteral("K1ABC")));
    // The refusal must not release a lock that the running command holds.
    EXPECT_TRUE(session.lock().commandInProgress());
    EXPECT_TRUE(cells.counted.isEmpty());
    // Asking for the window would create it, so its existence is tested first.
    EXPECT_FALSE(platform::forms::hasDefaultInstance<CallsignProgressUI>() && callsignProgressUI().visible());

    session.lock().SetCommandInProgress(false);
    bool lockedWhileFilling = false;
    // Connected after the lock is released, so only the pop-up's own locking is seen. The |= keeps
    // the true when the unlocking signal follows with false.
    QObject::connect(&session.lock(), &CommandLock::commandLockChanged, [&](bool locked) { lockedWhileFilling |= locked; });
    EXPECT_TRUE(CorvelModule::ShowCallsignProgress(QStringLiteral("K1ABC")));
    EXPECT_TRUE(lockedWhileFilling);
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_EQ(cells.counted, QStringList{QStringLiteral("20m|CW")});
    EXPECT_TRUE(callsignProgressUI().visible());
}

TEST_F(CallsignPopupsTest, NothingNeededSaysSoWithTheQSOInTheTipAndCaption) {
    CorvelModule::NeedItems items;
    items.call = QStringLiteral("K1ABC");
    items.band = QStringLiteral("20m");
    items.mode = QStringLiteral("CW");
    // Only the QSO's identity is filled in; every need keeps its default, which selects the "not
    // needed" text.
    CorvelModule::ShowConfirmationNeed(items);
    CallsignNeedUI& window = callsignNeedUI();
    EXPECT_EQ(window.NeedDisplay.text(), QStringLiteral("confirmation not needed for awards being pursued"));
    EXPECT_EQ(window.NeedDisplay.toolTipText(), QStringLiteral(" Confirmation Needed for K1ABC on 20m in CW"));
    // The tip begins with a blank, and the caption has two blanks after the program name. The time
    // at its end is the fixture's clock.
    EXPECT_EQ(window.caption(), QStringLiteral("Varnoke  Confirmation Needed for K1ABC on 20m in CW @ 2026-12-28 12:34"));
    EXPECT_TRUE(window.visible());
}

} // namespace
