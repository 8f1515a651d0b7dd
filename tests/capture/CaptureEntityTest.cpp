// The entity's award item (and its list when it is missing), the hidden
// items that siblings write, and the keys of the location items.
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/subdivisions/RegionalAwards.h"
#include "reference/EntityFixture.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Has no SetUp: the window comes into being at a test's first call of capture(), so whatever must
// exist before it, such as options or a loaded list, is prepared ahead of that call.
class CaptureEntityTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
    }
};

} // namespace

// Runs entity codes through InitializeCaptureAward and checks both the flags and the controls. At
// most one of section, DOK and region applies to an entity, and the slash label appears whenever
// one of them does.
TEST_F(CaptureEntityTest, TheEntityChoosesItsAwardItem) {
    Options::installStore(nullptr);
    Options::SetCQWAECheck(true);
    // Scotland's region list loaded; Israel's Holyland list is not, so its
    // "?" offers nothing.
    const QString list = RegionalAwardModule::AwardListPathname(279);
    // The folder may not exist yet, and QFile does not create it.
    QDir().mkpath(QFileInfo(list).absolutePath());
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A single entry is enough to make the list count as loaded, and its code GM/S is the
        // example that the tip for 279 shows.
        file.write("GM/S,Shetland Islands\r\n");
    }
    ASSERT_TRUE(RegionalAwardModule::LoadAwardCombos(279));
    // The entries are in memory by now. Removing the file keeps it from reaching tests that need a
    // missing list.
    QFile::remove(list);
    Capture& c = capture();
    // The award items belong to row 6. With the row hidden the flags would still be set but no
    // control would show, as the end of this test demonstrates.
    captureSetup().CaptureRowEnable[6].setValue(1);
    // The region button needs a loaded list as well as a region: 279 has one and shows it, while
    // 336 and 106 show the item alone.
    const struct {
        const char* code;
        bool section, dok, region, regionButton;
        QString regionTip;
    } cases[] = {
        {"291", true, false, false, false, ""},
        {"6", true, false, false, false, ""},
        {"81", false, true, false, false, ""},
        {"336", false, false, true, false, "Holyland region"},
        {"279", false, false, true, true, "CQ and DARC WAE region (GM/S) or Worked All Britain code"},
        {"106", false, false, true, false, "Worked All Britain or Worked All Ireland code"},
        {"0291", false, false, false, false, ""},
        {"0", false, false, false, false, ""},
    };
    for (const auto& t : cases) {
        // The code counts as text and not as a number: "291" brings up the section, "0291" brings
        // up nothing. "0" stands for no entity.
        c.DXCCID.setText(QString::fromLatin1(t.code));
        c.InitializeCaptureAward(c.EntityCode());
        EXPECT_EQ(c.ARRLSectionShown, t.section) << t.code;
        EXPECT_EQ(c.DOKShown, t.dok) << t.code;
        EXPECT_EQ(c.RegionShown, t.region) << t.code;
        EXPECT_EQ(c.ArrlSectionCombo.visible(), t.section) << t.code;
        EXPECT_EQ(c.DOK.visible(), t.dok) << t.code;
        EXPECT_EQ(c.Region.visible(), t.region) << t.code;
        EXPECT_EQ(c.OpenCQWAECmd.visible(), t.regionButton) << t.code;
        EXPECT_EQ(c.AwardSlashLabel.visible(), t.section || t.dok || t.region) << t.code;
        if (t.region)
            EXPECT_EQ(c.Region.toolTipText(), t.regionTip) << t.code;
    }
    // With row 6 hidden (its "QSL requested" label stands for it) the flags
    // follow the entity and nothing is shown.
    c.QSLRequestLabel.setVisible(false);
    // An entity with a DOK, so a flag that is set can be told apart from a control that stays
    // hidden.
    c.DXCCID.setText(QStringLiteral("230"));
    c.InitializeCaptureAward(c.EntityCode());
    EXPECT_TRUE(c.DOKShown);
    EXPECT_FALSE(c.DOK.visible());
}

// Siblings write to DXCCText and Cont, and the visible lists must follow. Choosing a prefix then
// writes its entity code on to DXCCID, so one write travels through two items.
TEST_F(CaptureEntityTest, HiddenPrefixAndContinentSelectAndThePrefixWritesTheEntity) {
    Capture& c = capture();
    c.DXCC.clear();
    c.DXCC.addItem(QString());
    c.DXCC.addItem(QStringLiteral("DL"));
    // The item data carries the entity code. It is what turns the choice of "DL" into 230 below.
    c.DXCC.setItemData(1, 230);
    // Lower case on purpose: the match ignores case and the list's own spelling is shown.
    c.DXCCText.setText(QStringLiteral("dl"));
    EXPECT_EQ(c.DXCC.text(), QStringLiteral("DL"));
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("230"));
    EXPECT_EQ(c.DXCCLabel.foreColor(), 0);
    // The blank entry means no entity, so the code becomes 0 and the label takes the invalid
    // colour.
    c.DXCC.setListIndex(0);
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("0"));
    EXPECT_EQ(c.DXCCLabel.foreColor(), Capture::kInvalidColour);
    c.Callsign.setText(QStringLiteral("K1ABC/MM"));
    // The list already stands at 0. Moving to 1 and back makes the blank choice anew, this time
    // with the /MM callsign in place.
    c.DXCC.setListIndex(1);
    c.DXCC.setListIndex(0);
    EXPECT_EQ(c.DXCCLabel.foreColor(), 0) << "a maritime-mobile callsign needs no entity";

    c.ContCombo.clear();
    for (const char* cont : {"", "EU", "NA"})
        c.ContCombo.addItem(QString::fromLatin1(cont));
    c.Cont.setText(QStringLiteral("na"));
    EXPECT_EQ(c.ContCombo.text(), QStringLiteral("NA"));
    c.Cont.setText(QStringLiteral("XX"));
    EXPECT_EQ(c.ContCombo.text(), QStringLiteral("NA")) << "no match keeps the choice";
}

// Sends real key strokes, because the filtering happens as keys arrive. The two items differ:
// "b-01" becomes "B01" without its dash, while the region keeps it and "ne-1" becomes "NE-1".
TEST_F(CaptureEntityTest, DOKIsUpperCaseWithoutDashesAndEnterMovesOn) {
    Capture& c = capture();
    c.load();
    c.show();
    c.window()->activateWindow();
    // Keyboard focus exists only in the active window. Without this wait the focus checks could
    // fail for reasons outside the code under test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.window()));
    // No entity has been chosen, so the item is shown by hand. A hidden control cannot take the
    // focus.
    c.DOK.setVisible(true);
    c.DOK.setFocus();
    QTest::keyClicks(c.DOK.lineEdit(), QStringLiteral("b-01"));
    EXPECT_EQ(c.DOK.text(), QStringLiteral("B01"));
    QTest::keyClick(c.DOK.lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(c.CQ.hasFocus());
    c.Region.setVisible(true);
    c.Region.setFocus();
    QTest::keyClicks(c.Region.lineEdit(), QStringLiteral("ne-1"));
    EXPECT_EQ(c.Region.text(), QStringLiteral("NE-1"));
}

// Without a list the operator is told where the file was looked for and may still type the code.
// The notice is given once a run for each list.
TEST_F(CaptureEntityTest, AMissingAwardListIsToldOnceAndTheItemTakesItsCode) {
    Options::installStore(nullptr);
    Capture& c = capture();
    c.DXCCID.setText(QStringLiteral("230"));
    c.InitializeCaptureAward(c.EntityCode());
    const QString list = RegionalAwardModule::AwardListPathname(230);
    // The test depends on the file being absent, so a leftover stops it here with a clear cause.
    ASSERT_FALSE(QFileInfo::exists(list));
    c.OpenDOKCmd_Click();
    EXPECT_TRUE(Message::instance().visible());
    EXPECT_TRUE(Message::instance().Display.text().contains(list)) << Message::instance().Display.text().toStdString();
    EXPECT_TRUE(Message::instance().Display.text().contains(QStringLiteral("DARC DOK")));
    // Hidden before the second click, because a window still open from the first would look like a
    // second notice.
    Message::instance().hide();
    c.OpenDOKCmd_Click();
    EXPECT_FALSE(Message::instance().visible()) << "once a run";
    c.DOK.setText(QStringLiteral("B01"));
    EXPECT_EQ(c.DOK.text(), QStringLiteral("B01"));
    // Another entity's list is another file.
    c.DXCCID.setText(QStringLiteral("336"));
    c.InitializeCaptureAward(c.EntityCode());
    c.OpenCQWAECmd_Click();
    EXPECT_TRUE(Message::instance().visible());
    EXPECT_TRUE(Message::instance().Display.text().contains(RegionalAwardModule::AwardListPathname(336)));
}

// The kind names of the subdivisions are kept for the entity codes 0-1000: an
// entity beyond them with a list of its own gets its selector in front, and
// the failed look-up of its kind name leaves the label and "?" as the reset
// made them.
TEST_F(CaptureEntityTest, AnEntityBeyondTheKindNamesGetsItsSelectorButNoCaption) {
    using namespace entitytest;
    Options::installStore(nullptr);
    testsupport::TempDir dir;
    // Both flags are "N", so such an entity has a primary subdivision called "Area" and nothing
    // below it.
    const auto catalogRow = [](int id) {
        return QMap<QString, dao::Value>{{qs("DXCCID"), dao::Value(id)},
                                         {qs("Country"), qs("Test")},
                                         {qs("PrimarySubdivision"), qs("Area")},
                                         {qs("HasOblasts"), qs("N")},
                                         {qs("HasSecondaries"), qs("N")}};
    };
    // Both databases get this same version table.
    const TableSpec settings{qs("Settings"),
                             {textField("Version", 32), typedField("Date", dao::FieldType::Date),
                              typedField("SourceFolder", dao::FieldType::Memo)},
                             {},
                             {{{qs("Version"), qs("9.1")}}}};
    // Each entity keeps its subdivisions in a table of its own, named by its code, so both
    // entities of this test need one.
    const auto areas = [](int id) {
        return TableSpec{SubdivisionDatabaseModule::GetPrimaryTableName(qint16(id)),
                         {textField("Code", 16), typedField("Name", dao::FieldType::Memo), textField("Oblast", 16)},
                         {qs("Code")},
                         {{{qs("Code"), qs("A1")}, {qs("Name"), qs("Area one")}}}};
    };
    // One entity within the range of the kind names and one just past its end. All else about them
    // is equal, so any difference in the window comes from the code number.
    writeDatabase(dir.file(qs("Primary.mdb")),
                  {settings,
                   {qs("Primaries"),
                    {typedField("DXCCID", dao::FieldType::Long), typedField("Country", dao::FieldType::Memo),
                     textField("PrimarySubdivision"), textField("HasOblasts", 1), textField("HasSecondaries", 1),
                     textField("SecondarySubdivision")},
                    {qs("DXCCID")},
                    {catalogRow(100), catalogRow(1001)}},
                   areas(100),
                   areas(1001)});
    writeDatabase(dir.file(qs("Secondary.mdb")),
                  {settings,
                   {qs("Secondaries"),
                    {typedField("DXCCID", dao::FieldType::Long), textField("SecondarySubdivision")},
                    {qs("DXCCID")},
                    {}}});
    int ends = 0;
    // Counts requests to end the program while the databases are opened. The handler is taken out
    // again straight afterwards, and a count above 0 fails the test with the error log as the
    // explanation.
    Common::SetEndProgramHandler([&ends] { ++ends; });
    CorvelModule::OpenSubdivisionDatabases(dir.file(qs("Primary.mdb")), dir.file(qs("Secondary.mdb")));
    Common::SetEndProgramHandler({});
    ASSERT_EQ(ends, 0) << testsupport::readFile(Common::ErrorLogPathname()).toStdString();
    // The log may already hold text. Its length is remembered so that only what is added from here
    // on is searched.
    const QString errorsBefore = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()));
    Capture& c = capture();

    // The normal case for comparison: the kind name "Area" is found and becomes the caption
    // "area".
    c.DXCCID.setText(qs("100"));
    EXPECT_EQ(c.StateLabel.caption(), qs("area"));
    EXPECT_TRUE(c.StateLabel.enabled() && c.OpenStateCmd.enabled());

    c.DXCCID.setText(qs("1001"));
    // The list is usable and the free-text item is off, even though the name look-up fails. The
    // caption stays at "pri sub".
    EXPECT_TRUE(c.State.enabled());
    EXPECT_FALSE(c.Primary.enabled());
    EXPECT_EQ(c.StateLabel.caption(), qs("pri sub"));
    EXPECT_FALSE(c.StateLabel.enabled());
    EXPECT_FALSE(c.OpenStateCmd.enabled());
    const QString errors = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname())).mid(errorsBefore.size());
    EXPECT_TRUE(errors.contains(qs("Capture.InitializeCapturePrimary"))) << errors.toStdString();
    // Closed before the temporary folder is destroyed at the end of the test, since the open
    // databases lie in it.
    CorvelModule::CloseSubdivisionDatabases();
}
