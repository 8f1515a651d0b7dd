// The check of the Capture items before Log: which items it marks, the rows
// it shows, and the IOTA reference's normal form.
#include "capture/Capture.h"
#include "capture/lookup/CaptureLocationText.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>

namespace {

class CaptureValidationTest : public ::testing::Test {
protected:
    // Fills the two lists itself, so the tests can choose by index: Mode 0 is the empty mode, 1 is
    // CW and 2 is SSB; DXCC 0 is no entity and 1 is K. Clearing first keeps entries already there
    // from shifting these numbers.
    void SetUp() override {
        Options::installStore(nullptr);
        Capture& c = capture();
        c.Mode.clear();
        for (const char* mode : {"", "CW", "SSB"})
            c.Mode.addItem(QString::fromLatin1(mode));
        c.DXCC.clear();
        c.DXCC.addItem(QString());
        c.DXCC.addItem(QStringLiteral("K"));
        c.DXCC.setItemData(1, 291);
    }
    // The windows go before the options and settings are reset, so no window outlives the state it
    // was made under.
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
    // A Capture QSO every check passes.
    static void validQSO(Capture& c) {
        // Only these four items are set. Grids, zones and the IOTA reference keep what an earlier
        // step wrote, so a caller that spoiled one of them has to clear it as well.
        c.Callsign.setText(QStringLiteral("K1ABC"));
        c.SetCaptureBand(QStringLiteral("20M"));
        c.Mode.setListIndex(1);
        c.DXCC.setListIndex(1);
    }
};

} // namespace

TEST(CaptureIOTATest, ReferencesTakeTheirNormalFormOrStayAsTyped) {
    // A known continent and up to three digits become upper case, a hyphen and three digits: "eu5"
    // gains the hyphen and two zeros. Four digits, an unknown continent such as XX, a trailing
    // letter or a missing number leave the text alone, its case included, as "na" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"eu5", "EU-005"},   {"eu-5", "EU-005"}, {"Oc-12", "OC-012"},   {"EU-", "EU-"},     {"EU1234", "EU1234"},
        {"XX-123", "XX-123"}, {"EU-12A", "EU-12A"}, {"AN-016", "AN-016"}, {"na", "na"},       {"", ""},
        {"EU--5", "EU--005"}};
    for (const auto& [typed, logged] : cases)
        EXPECT_EQ(CaptureModule::NormalizeIOTA(QString::fromLatin1(typed)), QString::fromLatin1(logged)) << typed;
}

TEST_F(CaptureValidationTest, EachCheckMarksItsItemAndShowsItsRow) {
    Capture& c = capture();
    CaptureSetup& layout = captureSetup();
    layout.NoResizeOnCaptureRowEnableClick(true);
    validQSO(c);
    // The unspoiled QSO has to pass first; otherwise a failure below would not prove that the
    // spoiled item caused it.
    EXPECT_FALSE(c.BadFields());
    for (auto* label : {&c.CallsignLabel, &c.ModeLabel, &c.DXCCLabel})
        EXPECT_EQ(label->foreColor(), 0);

    // One spoiled item: what to do to a valid QSO, the label that must take the invalid colour,
    // and the row that must be switched on. A row of 0 means that no row is checked.
    struct Case {
        const char* what;
        std::function<void(Capture&)> spoil;
        platform::forms::Label* label;
        int row;
    };
    const Case cases[] = {
        {"no band", [](Capture& w) { w.SetCaptureBand(QString()); }, &c.FrequencyLabel, 3},
        {"the empty mode", [](Capture& w) { w.Mode.setListIndex(0); }, &c.ModeLabel, 2},
        {"no entity", [](Capture& w) { w.DXCC.setListIndex(0); }, &c.DXCCLabel, 0},
        {"a blank before the grid", [](Capture& w) { w.Grid.setText(QStringLiteral(" FN42")); }, &c.GridLabel, 7},
        {"a grid of five", [](Capture& w) { w.Grid3.setText(QStringLiteral("FN42a")); }, &c.Grid3Label, 12},
        {"a CQ zone of letters", [](Capture& w) { w.CQ.setText(QStringLiteral("AB")); }, &c.CQLabel, 7},
        {"an empty callsign", [](Capture& w) { w.Callsign.setText(QString()); }, &c.CallsignLabel, 0},
    };
    for (const Case& t : cases) {
        // All rows from 2 up are switched off before each case, so a 1 afterwards can only come
        // from this case's check.
        for (int row = 2; row <= 18; ++row)
            layout.CaptureRowEnable[row].setValue(0);
        // The order matters: validQSO leaves the grids and the zone alone, so they are emptied
        // here, or the blank before the grid in one case would make the next case fail too. The
        // spoiling comes last, so that nothing repairs it.
        validQSO(c);
        c.Grid.setText(QString());
        c.Grid3.setText(QString());
        c.CQ.setText(QString());
        t.spoil(c);
        // BadFields does more than answer: the same call colours the label and switches the row
        // on, which the next checks rely on.
        EXPECT_TRUE(c.BadFields()) << t.what;
        EXPECT_EQ(t.label->foreColor(), Capture::kInvalidColour) << t.what;
        if (t.row >= 2)
            EXPECT_EQ(layout.CaptureRowEnable[t.row].value(), 1) << t.what;
    }
}

TEST_F(CaptureValidationTest, CallsignsWithoutAnEntityNeedNoPrefixAndTheLocatorsTheirWidth) {
    Capture& c = capture();
    // A leading "!" and the endings /MM and /AM, in either case, let a QSO pass without an entity.
    // The entity is removed after validQSO, which would otherwise choose K again.
    for (const char* call : {"!TEST", "K1ABC/MM", "k1abc/am"}) {
        validQSO(c);
        c.Callsign.setText(QString::fromLatin1(call));
        c.DXCC.setListIndex(0);
        EXPECT_FALSE(c.BadFields()) << call;
        EXPECT_EQ(c.DXCCLabel.foreColor(), 0) << call;
    }
    // An eight-character locator is a grid 1; grids 2-4 are held to six
    // characters once a log is open, and "fn42ab" is a locator as typed.
    validQSO(c);
    c.Grid.setText(QStringLiteral("FN42AB12"));
    c.Grid2.setText(QStringLiteral("fn42ab"));
    EXPECT_FALSE(c.BadFields());
    // The normal form is written back.
    c.IOTA.setText(QStringLiteral("eu5"));
    EXPECT_FALSE(c.BadFields());
    EXPECT_EQ(c.IOTA.text(), QStringLiteral("EU-005"));
    // "Flag Invalid Callsigns" off: any callsign; on: one of a callsign's form.
    Options::SetFlagCallsignCheck(true);
    // The other items are still those that passed just above, so the verdict turns on the
    // callsign: "XYZ" has no digit.
    c.Callsign.setText(QStringLiteral("XYZ"));
    EXPECT_TRUE(c.BadFields());
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call"));
}

TEST_F(CaptureValidationTest, AnItemCorrectedAfterAFailedCheckLosesItsMarkAndATooLongOneGetsIt) {
    // Done before any item is filled, since the widths that some items are held to depend on an
    // open log.
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::SetLogOpen(true);
    Capture& c = capture();
    captureSetup().NoResizeOnCaptureRowEnableClick(true);
    validQSO(c);
    c.Grid.setText(QStringLiteral(" FN42"));
    c.Grid2.setText(QStringLiteral("FN4"));
    c.CQ.setText(QStringLiteral("AB"));
    // Asserted rather than expected: the later check for colour 0 would prove nothing if the marks
    // had never been set.
    ASSERT_TRUE(c.BadFields());
    for (auto* label : {&c.GridLabel, &c.Grid2Label, &c.CQLabel})
        ASSERT_EQ(label->foreColor(), Capture::kInvalidColour);
    // No second BadFields call follows. Setting the text is enough to check the item again and
    // take its mark away.
    c.Grid.setText(QStringLiteral("FN42"));
    c.Grid2.setText(QStringLiteral("fn43"));
    c.CQ.setText(QStringLiteral("5"));
    for (auto* label : {&c.GridLabel, &c.Grid2Label, &c.CQLabel})
        EXPECT_EQ(label->foreColor(), 0) << label->caption().toStdString();

    // Longer than the logged item: marked as it is typed.
    const std::pair<platform::forms::TextBox*, platform::forms::Label*> tooLong[] = {
        {&c.IOTA, &c.IOTALabel}, {&c.ITU, &c.ITULabel}, {&c.SOTA, &c.SOTALabel}};
    for (const auto& [box, label] : tooLong) {
        // Seventeen characters are too many for each of the three items, and a single one fits, so
        // the mark comes and goes with the text alone.
        box->setText(QStringLiteral("12345678901234567"));
        EXPECT_EQ(label->foreColor(), Capture::kInvalidColour) << label->caption().toStdString();
        box->setText(QStringLiteral("1"));
        EXPECT_EQ(label->foreColor(), 0) << label->caption().toStdString();
    }
    // TearDown has no call that closes the log, so it is closed here for the tests that follow.
    CorvelModule::SetLogOpen(false);
}
