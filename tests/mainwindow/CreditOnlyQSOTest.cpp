// Credit-only QSOs made through the main window's New and Save: the items
// the credit gives, the link written back to the credit, the command lock
// the save takes and gives up, and nothing left behind when the QSO cannot
// be saved.
#include "QSORecordFixture.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/CreditOnlyQSO.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "reference/entities/CallsignLookup.h"

namespace {

// Creates QSOs from rows of the log's DXCC credit table and checks both sides of the link between
// them. A test adds a credit with addCredit, which leaves the credit recordset standing on the new
// row, and passes that recordset to create, so that CreateCreditOnlyQSO can write the link back to
// it. qsoOf then finds the QSO by its credit number, and creditField reads the credit. The
// remaining tests cover the command lock during the save and the refusals: an unknown band, an
// unreadable date, no open log, and an invalid current QSO.
struct conlyCredit {
    const char *number, *call, *band, *freq, *mode;
};

class CreditOnlyQSOTest : public QSORecordTest {
protected:
    // A credit row of the log's credit table, the dynaset on it.
    static dao::Recordset& addCredit(const conlyCredit& c) {
        // A reference to the log's own credit recordset, not a copy: the position set below is the
        // one CreateCreditOnlyQSO works at.
        dao::Recordset& credits = CorvelModule::DXCCCreditBase();
        EXPECT_TRUE(credits.isOpen());
        credits.addNew();
        credits.setValue(QStringLiteral("ARRLQSONumber"), QString::fromLatin1(c.number));
        credits.setValue(QStringLiteral("Call"), QString::fromLatin1(c.call));
        credits.setValue(QStringLiteral("CountryCode"), QStringLiteral("291"));
        credits.setValue(QStringLiteral("Prefix"), QStringLiteral("K"));
        // (The table's band holds six characters: an unknown band is empty.)
        const QString band = QString::fromLatin1(c.band);
        // UNKNOWN has seven characters and is stored as empty, while 20M or 13M goes in unchanged.
        // create still passes the full word, so the creation sees a band name that the table could
        // not hold.
        credits.setValue(QStringLiteral("Band"), band.size() > 6 ? QString() : band);
        credits.setValue(QStringLiteral("Mode"), QString::fromLatin1(c.mode));
        credits.setValue(QStringLiteral("Date"), QStringLiteral("2023-06-01 12:34:56"));
        // LinkStatus 0 and Dup Y are the unlinked state. A successful creation turns them into 1
        // and N, and a failed one must leave them as they are.
        credits.setValue(QStringLiteral("LinkStatus"), qint16(0));
        credits.setValue(QStringLiteral("Dup"), QStringLiteral("Y"));
        credits.update();
        // After update() a DAO recordset is not on the row just added. Moving to lastModified puts
        // it there; without this the link would be checked on some other credit.
        credits.setBookmark(credits.lastModified());
        return credits;
    }
    // The default date equals the one addCredit stores. Country 291 and prefix K are fixed in both
    // helpers, so a credit row and its call agree.
    static bool create(const conlyCredit& c, dao::Recordset& credits,
                       const QString& date = QStringLiteral("2023-06-01 12:34:56")) {
        return CorvelModule::CreateCreditOnlyQSO(QStringLiteral("291"), QStringLiteral("K"),
                                                 QString::fromLatin1(c.band),
                                                 QString::fromLatin1(c.freq), QString::fromLatin1(c.mode),
                                                 QString::fromLatin1(c.call), date, QString::fromLatin1(c.number),
                                                 credits);
    }
    static QString creditField(dao::Recordset& credits, const char* field) {
        return credits.value(QString::fromLatin1(field)).toString();
    }
    // The stored QSO carrying the credit number, as field -> text.
    static std::map<QString, QString> qsoOf(const char* number) {
        for (const auto& row : rows())
            if (row.at(QStringLiteral("APP_Varnoke_DXCCCreditNumber")) == QString::fromLatin1(number))
                return row;
        // The failure is recorded here, and the empty map returned makes the caller's at() throw,
        // so a missing QSO cannot pass unnoticed.
        ADD_FAILURE() << "no QSO for credit " << number;
        return {};
    }
};

} // namespace

TEST_F(CreditOnlyQSOTest, EachCreditMakesItsQSOAndIsLinkedToIt) {
    startOnNewLog();
    // The outer values are what the QSO must hold. Card credits (numbers ending in C) set QSL_Rcvd
    // and LoTW credits (ending in L) set the LoTW status. DATA is logged as RTTY, and 77C shows
    // the satellite case: 10M, 28.5 and SATELLITE become 2M, 144 and CW with propagation mode SAT.
    const struct {
        conlyCredit credit;
        const char *band, *freq, *mode, *prop, *card, *lotw, *call, *pfx;
    } cases[] = {
        {{"1234C", "W1AW", "20M", "14.025", "CW"}, "20M", "14.025", "CW", "", "V", "", "W1AW", "W1"},
        {{"88L", "N2XYZ", "40M", "7.074", "DATA"}, "40M", "7.074", "RTTY", "", "", "V", "N2XYZ", "N2"},
        {{"77C", "K3SAT", "10M", "28.5", "SATELLITE"}, "2M", "144", "CW", "SAT", "V", "", "K3SAT", "K3"},
        // An unknown band on a card credit: 20M at 14.1, a partial credit.
        {{"99C", "K4ABC", "UNKNOWN", "0", "PHONE"}, "20M", "14.1", "SSB", "", "M", "", "K4ABC", "K4"},
        // A LoTW credit without band: no status, yet made and linked.
        {{"66L", "", "", "", "CW"}, "20M", "14.1", "CW", "", "", "", "UNKN0WN", ""},
    };
    // Switched off first, so that finding it on after the loop can only come from the creations;
    // 99C is the credit expected to get the partial status M.
    Options::SetDXCCPartialCreditCheck(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit.number);
        const qint32 before = CorvelModule::LogSize();
        dao::Recordset& credits = addCredit(c.credit);
        ASSERT_TRUE(create(c.credit, credits));
        EXPECT_EQ(CorvelModule::LogSize(), before + 1);

        const auto q = qsoOf(c.credit.number);
        EXPECT_EQ(q.at(QStringLiteral("Call")), QString::fromLatin1(c.call));
        EXPECT_EQ(q.at(QStringLiteral("PFX")), QString::fromLatin1(c.pfx));
        EXPECT_EQ(q.at(QStringLiteral("Band")), QString::fromLatin1(c.band));
        EXPECT_EQ(q.at(QStringLiteral("Mode")), QString::fromLatin1(c.mode));
        // Compared as numbers, since the stored text of a frequency need not be written the same
        // way as in the table.
        EXPECT_DOUBLE_EQ(q.at(QStringLiteral("Freq")).toDouble(), QString::fromLatin1(c.freq).toDouble());
        EXPECT_EQ(q.at(QStringLiteral("PROP_MODE")), QString::fromLatin1(c.prop));
        EXPECT_EQ(q.at(QStringLiteral("QSL_Rcvd")), QString::fromLatin1(c.card));
        EXPECT_EQ(q.at(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD")), QString::fromLatin1(c.lotw));
        EXPECT_EQ(q.at(QStringLiteral("DXCCID")), QStringLiteral("291"));
        EXPECT_EQ(q.at(QStringLiteral("DXCCPrefix")), QStringLiteral("K"));
        EXPECT_EQ(q.at(QStringLiteral("APP_Varnoke_CreditOnly")), QStringLiteral("Y"));
        EXPECT_EQ(q.at(QStringLiteral("QSO_Begin")), QStringLiteral("2023-06-01 12:34:56"));
        EXPECT_EQ(q.at(QStringLiteral("QSO_End")), q.at(QStringLiteral("QSO_Begin")));
        // An entry still carrying this mark in BROKEN was begun but never saved.
        EXPECT_NE(q.at(QStringLiteral("BROKEN")), CorvelModule::kUnsavedEntryMark) << "the entry was saved";

        EXPECT_EQ(creditField(credits, "LinkStatus"), QStringLiteral("1"));
        EXPECT_EQ(creditField(credits, "Dup"), QStringLiteral("N"));
        // The credit receives the values of the QSO as logged, not its own: for 77C that is 2M and
        // CW, although the credit says 10M and SATELLITE.
        EXPECT_EQ(creditField(credits, "LoggedBand"), QString::fromLatin1(c.band));
        EXPECT_EQ(creditField(credits, "LoggedMode"), QString::fromLatin1(c.mode));
        EXPECT_EQ(creditField(credits, "LoggedCallsign"), QString::fromLatin1(c.call));
        EXPECT_EQ(creditField(credits, "LoggedDateTime"), QStringLiteral("2023-06-01 12:34:56"));
        EXPECT_FALSE(CorvelModule::CreatingCreditOnlyQSO());
        EXPECT_FALSE(CorvelModule::SuppressLookup());
    }
    EXPECT_TRUE(Options::DXCCPartialCreditCheck()) << "the partial credit turned the option on";
    EXPECT_TRUE(errorLog().contains(
        QStringLiteral("LotW Credit with unknown band = True and unknown mode = False")));
}

// The save takes the command lock for its work and gives it up as it ends:
// after a creation the lock is clear, whoever held it before.
TEST_F(CreditOnlyQSOTest, TheSaveHoldsTheCommandLockAndLeavesItClear) {
    startOnNewLog();
    std::vector<bool> locked;
    std::vector<bool> creating;
    // Both vectors grow by one entry per call, so the same index in each describes the same
    // moment.
    qsoCommands().onAfterSaveState = [&](int) {
        locked.push_back(logSession().lock().commandInProgress());
        creating.push_back(CorvelModule::CreatingCreditOnlyQSO());
    };
    // The creation starts once with the lock free and once with it already held, and must succeed
    // and end with the lock clear both times.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        locked.clear();
        creating.clear();
        const conlyCredit credit{held ? "2C" : "1C", "W1AW", "20M", "14.025", "CW"};
        logSession().lock().SetCommandInProgress(held);
        ASSERT_TRUE(create(credit, addCredit(credit)));
        // Without a recorded call during the creation, the loop below would check nothing and
        // still pass.
        ASSERT_NE(std::count(creating.begin(), creating.end(), true), 0) << "the save ran its after-save processing";
        for (size_t i = 0; i < locked.size(); ++i)
            if (creating[i])
                EXPECT_TRUE(locked[i]) << "the save holds the lock";
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(qsoOf(credit.number).at(QStringLiteral("APP_Varnoke_CreditOnly")), QStringLiteral("Y"));
    }
    // The hook refers to this test's local vectors, so it is removed before they go out of scope.
    qsoCommands().onAfterSaveState = {};
}

TEST_F(CreditOnlyQSOTest, AFailedCreationLeavesNoQSOAndTheCreditAsItWas) {
    startOnNewLog();
    const conlyCredit good{"1C", "W1AW", "20M", "14.025", "CW"};
    // One good QSO is made first: it is the one the window must return to after the refused entry
    // is removed, and the log size is taken with it included.
    ASSERT_TRUE(create(good, addCredit(good)));
    const qint32 before = CorvelModule::LogSize();
    const auto unchanged = [&](dao::Recordset& credits) {
        EXPECT_EQ(CorvelModule::LogSize(), before) << "no empty QSO is left";
        EXPECT_EQ(creditField(credits, "LinkStatus"), QStringLiteral("0"));
        EXPECT_EQ(creditField(credits, "Dup"), QStringLiteral("Y"));
        EXPECT_EQ(creditField(credits, "LoggedCallsign"), QString());
        for (const auto& row : rows())
            EXPECT_NE(row.at(QStringLiteral("BROKEN")), CorvelModule::kUnsavedEntryMark);
        EXPECT_FALSE(CorvelModule::CreatingCreditOnlyQSO());
        EXPECT_FALSE(CorvelModule::SuppressLookup());
        EXPECT_FALSE(logSession().lock().commandInProgress());
    };

    // A band the band table does not know: the save refuses the QSO.
    const conlyCredit unsaved{"2C", "W1AW", "13M", "13.5", "CW"};
    // The answer is queued before the call because the refused save shows a message box.
    dialogs->answerMsgBox(platform::vbOK);
    dao::Recordset& credits = addCredit(unsaved);
    EXPECT_FALSE(create(unsaved, credits));
    unchanged(credits);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].text(), QStringLiteral("1C"))
        << "the QSO before the removed one is shown";

    // A date that is no date: nothing is even begun.
    const conlyCredit undated{"3C", "W1AW", "20M", "14.025", "CW"};
    dao::Recordset& again = addCredit(undated);
    // The date is turned down before a QSO is begun, so no message box answer is queued this time.
    EXPECT_FALSE(create(undated, again, QStringLiteral("sometime in June")));
    unchanged(again);
}

TEST_F(CreditOnlyQSOTest, WithoutALogNothingIsCreated) {
    startOnNewLog();
    CorvelModule::CloseLog();
    dialogs->answerMsgBox(platform::vbOK);
    // A recordset that was never opened is enough, as the creation has to give up for want of a
    // log before it needs a credit.
    dao::Recordset none;
    EXPECT_FALSE(create({"1C", "W1AW", "20M", "14.025", "CW"}, none));
    EXPECT_TRUE(messages().contains(
        QStringLiteral("Credit-only QSOs cannot be created because no log is currently open")));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(CreditOnlyQSOTest, AnInvalidCurrentQSOIsToldAndKept) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    // Only the callsign is typed, which leaves the new QSO incomplete and therefore invalid as the
    // current one.
    type(Item::Call, QStringLiteral("W1AW"));
    // Counted after New, so an unchanged size means the operator's unfinished entry was not
    // removed and no credit QSO was added beside it.
    const qint32 before = CorvelModule::LogSize();
    dialogs->answerMsgBox(platform::vbOK);
    const conlyCredit credit{"1C", "W1AW", "20M", "14.025", "CW"};
    dao::Recordset& credits = addCredit(credit);
    EXPECT_FALSE(create(credit, credits));
    EXPECT_TRUE(messages().contains(QStringLiteral("Credit-only QSOs cannot be created the current QSO is invalid")));
    EXPECT_EQ(CorvelModule::LogSize(), before);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW")) << "the operator's entry stays";
    EXPECT_EQ(creditField(credits, "LinkStatus"), QStringLiteral("0"));
}
