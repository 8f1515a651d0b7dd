// The callbook's answer for the Capture lookup, without the window: which
// callsign the record answers for, how much of it the window takes, and
// which message the operator sees.
#include "capture/lookup/CallsignLookup.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/CallbookAccess.h"

#include <gtest/gtest.h>
#include <map>

namespace {

CallbookAccess::CallbookRecord answer(const QString& call, qint16 error = 0) {
    CallbookAccess::CallbookRecord r;
    r.Callsign = call;
    r.ErrorNumber = error;
    r.ErrorText = error == 0 ? QString() : error == 1101 ? QStringLiteral("not found") : QStringLiteral("expired");
    return r;
}

class CallsignLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        CallbookAccess::SetCallbook(4);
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
    std::map<QString, CallbookAccess::CallbookRecord> callbook;
    QStringList asked;
};

} // namespace

TEST_F(CallsignLookupTest, TheCallbooksAnswerSaysHowMuchTheWindowTakesAndWhatItTells) {
    using Kind = CaptureLookup::CallbookAnswer::Kind;
    const QString notFound = QStringLiteral(" callbook search");
    struct Case {
        const char* what;
        std::map<QString, CallbookAccess::CallbookRecord> book;
        const char* call;
        bool mobile;
        bool notify;
        bool mayTell;
        Kind kind;
        const char* asked; // the callsigns asked, space-separated
        const char* message;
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
    Options::SetCallbookAutoFill(true);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        callbook = t.book;
        asked.clear();
        Options::SetNotifyCallsignLookupFailureCheck(t.notify);
        const auto a = CaptureLookup::AskCallbook(QString::fromLatin1(t.call), t.mobile, false, t.mayTell);
        EXPECT_EQ(a.kind, t.kind);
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
    EXPECT_EQ(asked, QStringList{QStringLiteral("W1AW")});
}
