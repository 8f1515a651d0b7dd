// The Capture lookup's phases as the items show them: the previous QSO and
// the callbook fill only what is empty, a portable call's base callsign
// brings only who the station is, a clearing lookup starts afresh, and a
// callsign of no entity skips the sources.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/callbook/CallbookAccess.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The main window's previous QSO with the callsign.
// The display's filter to them is told through the Capture window's notices,
// which the fake answers as the main window does.
class PreviousQSOs final : public CaptureMainLink {
public:
    // The connection has no receiver object, so the lambda runs inside the emitting call. The
    // valid flag is therefore set before the lookup goes on to read any field, and it is true only
    // when the test has given values.
    PreviousQSOs() {
        QObject::connect(&told, &CaptureNotices::prevQSOsShowAsked, [this](const QString& callsign) {
            shown << callsign;
            CorvelModule::SetPrevQSOValid(!values.empty());
        });
    }
    // An item the test did not list reads as an empty string, so a test names only the items it
    // wants filled.
    QString GetPrevQSOField(int item) override {
        const auto it = values.find(item);
        return it == values.end() ? QString() : it->second;
    }
    QString GetLastQSOInfo() override { return QStringLiteral("2024-01-01 14.025 CW (599)"); }
    std::map<int, QString> values;
    QStringList shown;
    CaptureNotices told;
    // Declared after told because it refers to it: members are built in this order and destroyed
    // in reverse, so the scope ends while told still exists.
    ScopedCaptureNotices toldScope{told};
};

// The record mixes who the station is (name, address, e-mail) with where it is (QTH, grid, CQ
// zone), so the portable test can tell which half was taken.
CallbookAccess::CallbookRecord found(const QString& call) {
    CallbookAccess::CallbookRecord r;
    r.Callsign = call;
    r.FirstName = QStringLiteral("Hiram");
    r.QTH = QStringLiteral("Newington");
    r.Address = QStringLiteral("225 Main St");
    r.Email = QStringLiteral("w1aw@example.org");
    r.Grid = QStringLiteral("FN31pr");
    r.CQ = QStringLiteral("5");
    return r;
}

// The error number decides the message: this one leads to "was not found", while the -9 used
// further down leads to "Callbook error:" followed by the record's own text.
CallbookAccess::CallbookRecord notFound() {
    CallbookAccess::CallbookRecord r;
    r.ErrorNumber = 1101;
    r.ErrorText = QStringLiteral("not found");
    return r;
}

class CaptureLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        Link<CaptureMainLink>::install(&previous);
        CallbookAccess::SetCallbook(4);
        // Each callsign is noted before the search, so asked shows the order of the questions,
        // including those without an answer. The lambda holds this fixture, which is why TearDown
        // has to take it out again.
        CallbookAccess::SetLookupSource([this](qint16, const QString& call) {
            asked << call;
            const auto it = callbook.find(call);
            return it == callbook.end() ? notFound() : it->second;
        });
    }
    void TearDown() override {
        CallbookAccess::SetLookupSource({});
        CallbookAccess::SetCallbook(-1);
        // The windows go while the main link is still installed, and only then is the link taken
        // away; the fake itself lives until the fixture is destroyed.
        platform::forms::destroyDefaultInstances();
        Link<CaptureMainLink>::install(nullptr);
        CorvelModule::SetPrevQSOValid(false);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
    PreviousQSOs previous;
    std::map<QString, CallbookAccess::CallbookRecord> callbook;
    QStringList asked;
};

} // namespace

TEST_F(CaptureLookupTest, ThePreviousQSOFillsOnlyEmptyItemsAndAMobileCallOnlyWhoItIs) {
    Options::SetLookupPrevQSOCheck(true);
    previous.values = {{Item::Name, QStringLiteral("Joe")}, {Item::QTH, QStringLiteral("Boston")},
                       {Item::QSL_Via, QStringLiteral("W1XX")}, {Item::GRIDSQUARE, QStringLiteral("FN42")},
                       {Item::EMAIL, QStringLiteral("joe@example.org")}};
    Capture& c = capture();
    c.Callsign.setText(QStringLiteral("K1ABC"));
    // One item is filled beforehand and the others left empty, so a single lookup shows both the
    // keeping and the filling.
    c.QTH.setText(QStringLiteral("typed"));
    c.DoLookup(false, false, false, false);
    EXPECT_EQ(previous.shown, QStringList{QStringLiteral("K1ABC")});
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Joe"));
    EXPECT_EQ(c.QTH.text(), QStringLiteral("typed")) << "what the operator typed stays";
    EXPECT_EQ(c.Grid.text(), QStringLiteral("FN42"));
    // The info is cut at the bracket: "(599)" goes and the space before it stays.
    EXPECT_EQ(c.LastQSOInfo.caption(), QStringLiteral("2024-01-01 14.025 CW "));
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call (0)"));

    // Without this the first lookup's Joe and FN42 would still stand, and the checks below would
    // prove nothing about the second.
    c.ClearCaptureFields();
    c.Callsign.setText(QStringLiteral("K1ABC/MM"));
    c.DoLookup(false, false, false, false);
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Joe"));
    EXPECT_EQ(c.QSLVia.text(), QStringLiteral("W1XX"));
    EXPECT_EQ(c.eMail.text(), QStringLiteral("joe@example.org"));
    EXPECT_TRUE(c.QTH.text().isEmpty()) << "a mobile station is not where it was";
    EXPECT_TRUE(c.Grid.text().isEmpty());
}

TEST_F(CaptureLookupTest, TheCallbookFillsEmptyItemsAndAPortableCallTakesOnlyItsBaseCallsignsStation) {
    Options::SetCallbookAutoFill(true);
    callbook[QStringLiteral("W1AW")] = found(QStringLiteral("W1AW"));
    Capture& c = capture();
    c.Callsign.setText(QStringLiteral("W1AW"));
    c.OpName.setText(QStringLiteral("Op"));
    c.DoLookup(false, false, false, false);
    // A callsign found at once is asked for only once.
    EXPECT_EQ(asked, QStringList{QStringLiteral("W1AW")});
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Op"));
    EXPECT_EQ(c.QTH.text(), QStringLiteral("Newington"));
    EXPECT_EQ(c.Grid.text(), QStringLiteral("FN31pr"));
    EXPECT_EQ(c.CQ.text(), QStringLiteral("5"));

    c.ClearCaptureFields();
    asked.clear();
    c.Callsign.setText(QStringLiteral("W1AW/P"));
    c.DoLookup(false, false, false, false);
    // The callbook has no W1AW/P, so the full callsign fails first and the base callsign is asked
    // next. The order matters, since a record for the full callsign would describe the station
    // where it is now.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("W1AW/P"), QStringLiteral("W1AW")}));
    // Clearing removed "Op", so the name is empty and the base callsign's record may fill it.
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Hiram"));
    EXPECT_EQ(c.QSLAddress.text(), QStringLiteral("225 Main St"));
    EXPECT_TRUE(c.QTH.text().isEmpty()) << "the base callsign's station is elsewhere";
    EXPECT_TRUE(c.Grid.text().isEmpty());

    // Not found with the option on: the operator is told; a failure always.
    Options::SetNotifyCallsignLookupFailureCheck(true);
    testsupport::DialogScript dialogs;
    // The answer is queued before the lookup because the message box opens inside DoLookup.
    dialogs.answerMsgBox(platform::vbOK);
    c.ClearCaptureFields();
    c.Callsign.setText(QStringLiteral("K9ZZZ"));
    c.DoLookup(false, false, false, false);
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("K9ZZZ was not found"));
    CallbookAccess::CallbookRecord failure;
    // A negative number with a text of its own is a failed lookup, not an unknown callsign. The
    // same callsign is looked up again, now with this record as its answer.
    failure.ErrorNumber = -9;
    failure.ErrorText = QStringLiteral("session expired");
    callbook[QStringLiteral("K9ZZZ")] = failure;
    dialogs.answerMsgBox(platform::vbOK);
    c.DoLookup(false, false, false, false);
    // The script keeps both boxes in order, so this one is at index 1.
    EXPECT_EQ(dialogs.calls().at(1).text, QStringLiteral("Callbook error: session expired"));
}

TEST_F(CaptureLookupTest, AClearingLookupStartsAfreshAndACallWithoutEntitySkipsTheSources) {
    Options::SetCallbookAutoFill(true);
    callbook[QStringLiteral("W1AW")] = found(QStringLiteral("W1AW"));
    Capture& c = capture();
    c.Callsign.setText(QStringLiteral("W1AW"));
    c.OpName.setText(QStringLiteral("Op"));
    // With this set to 1, the next lookup empties the items before it fills them. "Op", which a
    // plain lookup would keep, therefore gives way to "Hiram".
    c.LookupShift = 1;
    c.DoLookup(false, false, false, false);
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Hiram"));
    // The lookup uses the value up; if it stayed at 1, the following lookup would also wipe what
    // the operator had typed.
    EXPECT_EQ(c.LookupShift, 0);
    // The callbook record sets no WPX, so "W1" is worked out from the callsign.
    EXPECT_EQ(c.WPX.text(), QStringLiteral("W1"));

    // The first lookup left W1AW in the list, which has to be empty for the check that no source
    // was asked.
    asked.clear();
    c.ClearCaptureFields();
    c.Callsign.setText(QStringLiteral("!TEST"));
    c.DoLookup(true, false, false, false);
    EXPECT_TRUE(asked.isEmpty());
    // No entity is written as "0" rather than left empty, and the label keeps its normal colour.
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("0"));
    EXPECT_EQ(c.DXCCLabel.foreColor(), 0);

    // An empty callsign: the red label, nothing else.
    c.Callsign.setText(QString());
    // A value is planted here so that a lookup which went on past the empty callsign would show by
    // changing or emptying it.
    c.WPX.setText(QStringLiteral("K1"));
    c.DoLookup(true, false, false, false);
    EXPECT_EQ(c.CallsignLabel.foreColor(), Capture::kInvalidColour);
    EXPECT_EQ(c.WPX.text(), QStringLiteral("K1"));
}
