// The Capture lookup's sources without the window: the callbook's answer
// (which callsign the record answers for, how much of it the window takes,
// which message the operator sees) and the transceiver's frequencies.
#include "capture/lookup/CallsignLookup.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClient.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Builds the record the fake callbook hands back. The error text follows from the number: 0 leaves
// it empty, 1101 gives "not found", and any other number gives "expired", so the -9 used in the
// cases ends up as "Callbook error: expired".
CallbookAccess::CallbookRecord answer(const QString& call, qint16 error = 0) {
    CallbookAccess::CallbookRecord r;
    r.Callsign = call;
    r.ErrorNumber = error;
    r.ErrorText = error == 0 ? QString() : error == 1101 ? QStringLiteral("not found") : QStringLiteral("expired");
    return r;
}

// Puts a scripted source behind CallbookAccess, so each case decides what the callbook holds and
// can then check which callsigns were asked, in what order.
class CallsignLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        CallbookAccess::SetCallbook(4);
        // The lambda captures this, so it must not outlive the fixture; TearDown replaces it with
        // an empty source. A call is noted before it is looked up, so misses are counted too. A
        // call absent from the map gets error 1101 and an empty callsign.
        CallbookAccess::SetLookupSource([this](qint16, const QString& call) {
            asked << call;
            const auto it = callbook.find(call);
            return it == callbook.end() ? answer(QString(), 1101) : it->second;
        });
    }
    void TearDown() override {
        CallbookAccess::SetLookupSource({});
        CallbookAccess::SetCallbook(-1);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
    // Keyed by the callsign asked for, which need not match the Callsign inside the record: the
    // K1XX case depends on that difference.
    std::map<QString, CallbookAccess::CallbookRecord> callbook;
    QStringList asked;
};

} // namespace

TEST_F(CallsignLookupTest, TheCallbooksAnswerSaysHowMuchTheWindowTakesAndWhatItTells) {
    using Kind = CaptureLookup::CallbookAnswer::Kind;
    // Only the end of the caption is compared, so whatever precedes this suffix is not pinned down
    // by the test.
    const QString notFound = QStringLiteral(" callbook search");
    struct Case {
        const char* what;
        std::map<QString, CallbookAccess::CallbookRecord> book;
        const char* call;
        // Handed to AskCallbook as its second argument. W1AW/M is asked with it set and has a
        // record of its own, yet the result is still the base station's.
        bool mobile;
        // Goes into the option, while mayTell is an argument of the call. A plain "not found" is
        // told only when both are true; an error on the first callsign is told with both false.
        bool notify;
        bool mayTell;
        Kind kind;
        const char* asked; // the callsigns asked, space-separated
        const char* message;
        // False is checked as well: the caption must then not end in the suffix, which separates a
        // failed search from a callbook error.
        bool searchCaption;
    } cases[] = {
        {"found", {{"W1AW", answer("W1AW")}}, "W1AW", false, true, true, Kind::Full, "W1AW", "", false},
        {"a record for another call", {{"W1AW", answer("K1XX")}}, "W1AW", false, true, true, Kind::Told, "W1AW",
         "W1AW was not found", true},
        {"not found, not told", {}, "W1AW", false, false, true, Kind::Told, "W1AW", "", false},
        {"not found, a sibling asked", {}, "W1AW", false, true, false, Kind::Told, "W1AW", "", false},
        {"a failure is told always", {{"W1AW", answer("W1AW", -9)}}, "W1AW", false, false, false, Kind::Told, "W1AW",
         "Callbook error: expired", false},
        {"portable: the base station", {{"W1AW", answer("W1AW")}}, "W1AW/P", false, true, true, Kind::BaseStation,
         "W1AW/P W1AW", "", false},
        {"mobile found: still the base", {{"W1AW/M", answer("W1AW/M")}, {"W1AW", answer("W1AW")}}, "W1AW/M", true,
         true, true, Kind::BaseStation, "W1AW/M W1AW", "", false},
        {"neither", {}, "W1AW/P", false, true, true, Kind::Told, "W1AW/P W1AW", "neither W1AW/P nor W1AW were found",
         true},
        {"the base fails, told unless a sibling asked", {{"W1AW", answer("W1AW", -9)}}, "W1AW/P", false, false, true,
         Kind::Told, "W1AW/P W1AW", "Callbook error: expired", false},
        {"the base fails, a sibling asked", {{"W1AW", answer("W1AW", -9)}}, "W1AW/P", false, true, false, Kind::Told,
         "W1AW/P W1AW", "", false},
    };
    // The loop passes false as the third argument, meaning the lookup was not asked for. With
    // filling off, every case would come back as Skipped.
    Options::SetCallbookAutoFill(true);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        callbook = t.book;
        asked.clear();
        Options::SetNotifyCallsignLookupFailureCheck(t.notify);
        const auto a = CaptureLookup::AskCallbook(QString::fromLatin1(t.call), t.mobile, false, t.mayTell);
        EXPECT_EQ(a.kind, t.kind);
        // The joined list checks order and number together: W1AW/P must give "W1AW/P W1AW", the
        // full callsign first and the base second, with no repeats.
        EXPECT_EQ(asked.join(QLatin1Char(' ')), QString::fromLatin1(t.asked));
        EXPECT_EQ(a.message, QString::fromLatin1(t.message));
        EXPECT_EQ(a.caption.endsWith(notFound), t.searchCaption) << a.caption.toStdString();
        if (t.kind == Kind::BaseStation)
            EXPECT_EQ(a.asked, QStringLiteral("W1AW")) << "the record answers for the base callsign";
    }

    // No callbook, or filling is off and the lookup was not asked for.
    Options::SetCallbookAutoFill(false);
    callbook = {{QStringLiteral("W1AW"), answer(QStringLiteral("W1AW"))}};
    asked.clear();
    EXPECT_EQ(CaptureLookup::AskCallbook(QStringLiteral("W1AW"), false, false, true).kind, Kind::Skipped);
    EXPECT_EQ(CaptureLookup::AskCallbook(QStringLiteral("W1AW"), false, true, true).kind, Kind::Full);
    CallbookAccess::SetCallbook(-1);
    EXPECT_EQ(CaptureLookup::AskCallbook(QStringLiteral("W1AW"), false, true, true).kind, Kind::Skipped);
    // Three calls were made but only the middle one reached the source, so a skipped lookup
    // doesn't query the callbook at all.
    EXPECT_EQ(asked, QStringList{QStringLiteral("W1AW")});
}

// An empty split takes TX from Freq and blanks RX, "0" gives both items Freq, "1" reads TXFreq and
// RXFreq, and "2" writes nothing. With "1", an empty TXFreq falls back to RXFreq, so 14200 alone
// fills both with 14.200. Input in kHz comes out in MHz with at least three decimals: 7010 becomes
// 7.010 and 14025.5 becomes 14.0255.
TEST(CallsignLookupTransceiverTest, TheSplitDecidesWhichFrequencyEachItemTakes) {
    struct Case {
        const char* split;
        const char* freq;
        const char* txFreq;
        const char* rxFreq;
        // An empty string differs from nullptr: it means the item is written, and written as
        // blank. In the "n/a" case TX is left alone while RX is still cleared.
        const char* tx; // nullptr: not written
        const char* rx;
    } cases[] = {
        {"", "14025.5", "", "", "14.0255", ""},
        {"", "n/a", "", "", nullptr, ""},
        {"0", "7010", "", "", "7.010", "7.010"},
        {"0", "", "", "", nullptr, nullptr},
        {"1", "", "14195", "14200", "14.195", "14.200"},
        {"1", "", "", "14200", "14.200", "14.200"},
        {"1", "", "x", "", nullptr, nullptr},
        {"2", "14025", "", "", nullptr, nullptr},
    };
    // The program reads and writes numbers in the operator's notation.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    DDEClient& dde = ddeClient();
    // The line end is there on purpose: the reading must return plain "CW", which the loop checks
    // for each case.
    dde.Mode.setText(QStringLiteral("CW\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.split) + "/" + c.freq + "/" + c.txFreq + "/" + c.rxFreq);
        // The client is shared by all cases, so all four fields are set on each pass; otherwise a
        // frequency from the previous case could be picked up.
        dde.RadioSplit.setText(QString::fromLatin1(c.split));
        dde.Freq.setText(QString::fromLatin1(c.freq));
        dde.TXFreq.setText(QString::fromLatin1(c.txFreq));
        dde.RXFreq.setText(QString::fromLatin1(c.rxFreq));
        const CaptureLookup::TransceiverReading r = CaptureLookup::ReadTransceiver();
        EXPECT_EQ(r.setTx, c.tx != nullptr);
        if (c.tx)
            EXPECT_EQ(r.tx, QString::fromLatin1(c.tx));
        EXPECT_EQ(r.setRx, c.rx != nullptr);
        if (c.rx)
            EXPECT_EQ(r.rx, QString::fromLatin1(c.rx));
        EXPECT_EQ(r.mode, QStringLiteral("CW"));
    }
    // A plain TEST has no TearDown, so the default instances are dropped here to keep these texts
    // from reaching later tests.
    platform::forms::destroyDefaultInstances();
}
