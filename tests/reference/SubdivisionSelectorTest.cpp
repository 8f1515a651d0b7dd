// The subdivision selector windows of the main and the Capture window, over
// small hand-made subdivision databases: refreshing from the owner, picks by
// code, name and oblast written back, the re-entrant refresh a pick causes,
// the Edit lock, and look-ups of texts holding apostrophes and wildcards.
#include "EntityFixture.h"

#include "capture/Capture.h"
#include "reference/locations/QTHArrays.h"
#include "support/ShippedQTHFile.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "ProgramWindows.h"
#include "mainwindow/frame/CorvelMain.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "reference/subdivisions/SubdivisionSelectors.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

using namespace CorvelModule;
using namespace entitytest;
using dao::FieldType;
using dao::Value;
using platform::forms::ComboBox;

namespace selectortest {

using Row = QMap<QString, Value>;

int entryOf(const ComboBox& box, const char* text) {
    for (int i = 0; i < box.listCount(); ++i)
        if (box.list(i) == qs(text))
            return i;
    return -1;
}

// Picks the entry as the operator would: the list's Click follows.
void pick(ComboBox& box, const char* text) {
    const int i = entryOf(box, text);
    ASSERT_GE(i, 0) << text;
    box.setListIndex(i);
}

QStringList entriesOf(const ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.listCount(); ++i)
        out << box.list(i);
    return out;
}

// Hand-made subdivision databases:
//  291 USA     MA, NY, IA and RI (no county rows); counties MA,Middlesex (Aux ema),
//              MA,Suffolk (blank Aux), NY,Kings (NLI), IA,O'Brien
//  54          oblasts 7, 9 and 12; names with apostrophes and wildcard
//              characters, each after a decoy row that the name, with its
//              wildcards live, would also match
//  339 Japan   prefecture #01; city #12 Sapporo-shi
//  230         no subdivisions at all
class SelectorDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir_.file(qs("ErrorLog.txt")));
        Common::SetDebug(false);
        Common::SetEndProgramHandler([] {});
        auto entity = [](int id, const char* country, const char* kind, const char* oblasts, const char* secondaries) {
            return Row{{qs("DXCCID"), Value(id)},
                       {qs("Country"), qs(country)},
                       {qs("PrimarySubdivision"), qs(kind)},
                       {qs("HasOblasts"), qs(oblasts)},
                       {qs("HasSecondaries"), qs(secondaries)}};
        };
        auto primary = [](int id, std::initializer_list<Row> rows) {
            return TableSpec{SubdivisionDatabaseModule::GetPrimaryTableName(qint16(id)),
                             {textField("Code", 16), typedField("Name", FieldType::Memo), textField("Oblast", 16)},
                             {},
                             rows};
        };
        auto row = [](const char* code, const char* name, const char* oblast = "") {
            Row r{{qs("Code"), qs(code)}, {qs("Name"), qs(name)}};
            if (*oblast)
                r.insert(qs("Oblast"), qs(oblast));
            return r;
        };
        TableSpec settings{qs("Settings"),
                           {textField("Version", 32), typedField("Date", FieldType::Date),
                            typedField("SourceFolder", FieldType::Memo)},
                           {},
                           {{{qs("Version"), qs("1.0")}}}};
        writeDatabase(
            dir_.file(qs("Primary.mdb")),
            {settings,
             {qs("Primaries"),
              {typedField("DXCCID", FieldType::Long), typedField("Country", FieldType::Memo),
               textField("PrimarySubdivision"), textField("HasOblasts", 1), textField("HasSecondaries", 1),
               textField("SecondarySubdivision")},
              {qs("DXCCID")},
              {entity(291, "United States", "State", "N", "Y"), entity(54, "European Russia", "Oblast", "Y", "N"),
               entity(339, "Japan", "Prefecture", "N", "Y")}},
             primary(291, {row("MA", "Massachusetts"), row("NY", "New York"), row("IA", "Iowa"),
                           row("RI", "Rhode Island")}),
             primary(54, {row("ZA", "Amurskaya oblast' (Amur Oblast) D", "30"),
                          row("AM", "Amurskaya oblast' (Amur Oblast) [DELETED]", "12"),
                          row("ZB", "Kray's Big Okrug", "31"), row("KR", "Kray's * Okrug", "9"),
                          row("ZC", "Oblast' 1", "32"), row("OB", "Oblast' #", "7")}),
             primary(339, {row("#01", "Hokkaido")})});
        auto county = [](int id, const char* state, const char* code, const char* name, const char* aux) {
            Row r{{qs("DXCCID"), Value(id)}, {qs("PrimaryCode"), qs(state)}, {qs("Code"), qs(code)},
                  {qs("Name"), qs(name)}};
            if (*aux)
                r.insert(qs("Aux"), qs(aux));
            return r;
        };
        auto secondary = [](int id, std::initializer_list<Row> rows) {
            return TableSpec{SubdivisionDatabaseModule::GetSecondaryTableName(qint16(id)),
                             {typedField("DXCCID", FieldType::Long), textField("PrimaryCode", 16),
                              typedField("Name", FieldType::Memo), typedField("Code", FieldType::Memo),
                              typedField("Aux", FieldType::Memo)},
                             {},
                             rows};
        };
        writeDatabase(dir_.file(qs("Secondary.mdb")),
                      {settings,
                       {qs("Secondaries"),
                        {typedField("DXCCID", FieldType::Long), textField("SecondarySubdivision")},
                        {qs("DXCCID")},
                        {{{qs("DXCCID"), Value(291)}, {qs("SecondarySubdivision"), qs("County")}},
                         {{qs("DXCCID"), Value(339)}, {qs("SecondarySubdivision"), qs("City")}}}},
                       secondary(291, {county(291, "MA", "MA,Middlesex", "Middlesex", "ema"),
                                       county(291, "MA", "MA,Suffolk", "Suffolk", "  "),
                                       county(291, "NY", "NY,Kings", "Kings", "NLI"),
                                       county(291, "IA", "IA,O'Brien", "O'Brien", "")}),
                       secondary(339, {county(339, "#01", "#12", "Sapporo-shi", "")})});
        OpenSubdivisionDatabases(dir_.file(qs("Primary.mdb")), dir_.file(qs("Secondary.mdb")));
        ResetSubdivisionMarkers();
        // The main window names the QSO's entity from the entity database,
        // open whenever a log is.
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") +
                                                   qs("/Databases/DXCC.mdb")));
        SetLogOpen(true);
        // The shipped QTH definitions, which accept the states the selectors pick.
        const QString qthFile = testsupport::InstallShippedQTHFile();
        ASSERT_FALSE(qthFile.isEmpty());
        CorvelModule::InitializeQTHArrays();
        QFile::remove(qthFile);
        CorvelMain& main = reftest::makeProgramWindows();
        main.qsoItemPanels().SetEditVisible(false);
        for (const int item : {Item::Call, Item::DXCCID, Item::State, Item::CNTY})
            main.qsoItemPanels().Fieldbox[item].setText(QString());
        main.qsoItemPanels().Fieldcombo[Item::State].clear();
        main.qsoItemPanels().Fieldcombo[Item::CNTY].clear();
        SetModified(false, qs("test"));
    }
    void TearDown() override {
        mainSubdivisionSelector().unload(0);
        captureSubdivisionSelector().unload(0);
        capture().DXCCID.setText(QString());
        qsoItemPanels().SetEditVisible(false);
        SetLogOpen(false);
        CloseSubdivisionDatabases();
        CorvelModule::CloseDXCCDatabase();
        CorvelModule::ResetQTHArraysState();
        Common::SetEndProgramHandler({});
    }

    // The main window's QSO: callsign, entity, State and CNTY.
    static void mainQSO(const char* entity, const char* state, const char* county) {
        CorvelMain& main = corvelMain();
        main.qsoItemPanels().Fieldbox[Item::Call].setText(qs("K1ABC"));
        main.qsoItemPanels().Fieldbox[Item::DXCCID].setText(qs(entity));
        main.qsoItemPanels().Fieldbox[Item::State].setText(qs(state));
        main.qsoItemPanels().Fieldbox[Item::CNTY].setText(qs(county));
    }
    static QString item(int i) { return qsoItemPanels().Fieldbox[i].text(); }
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir_;
    testsupport::DialogScript dialogs;
};

} // namespace selectortest

using selectortest::entriesOf;
using selectortest::entryOf;
using selectortest::pick;
using selectortest::SelectorDatabases;

TEST_F(SelectorDatabases, OpenedFromTheMainWindowShowsTheQSOAndASecondOpenReloadsNothing) {
    mainQSO("291", "MA", "MA,Middlesex");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(qsoItemPanels().GetMainSubdivisionSelectorLoaded());
    EXPECT_EQ(w.caption(), qs("Main Administrative Subdivision Selector (United States)"));
    EXPECT_EQ(w.PrimaryFrame.caption(), qs("Primary Administrative Subdivision (State)"));
    EXPECT_EQ(w.SecondaryFrame.caption(), qs("Secondary Administrative Subdivision (County)"));
    EXPECT_EQ(w.PrimaryCombo.text(), qs("MA"));
    EXPECT_EQ(w.PrimaryNameCombo.text(), qs("Massachusetts"));
    EXPECT_EQ(w.SecondaryCombo.text(), qs("MA,Middlesex"));
    EXPECT_EQ(w.SecondaryNameCombo.text(), qs("Middlesex"));
    EXPECT_TRUE(w.AuxLabel.visible());
    EXPECT_EQ(w.AuxLabel.caption(), qs("ema"));
    EXPECT_FALSE(w.OblastCombo.visible());
    // The owner's empty State and County selectors were filled and set.
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::State].text(), qs("MA"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::CNTY].text(), qs("MA,Middlesex"));
    // The refresh's own selections are not picks: nothing written.
    EXPECT_EQ(item(Item::State), qs("MA"));
    EXPECT_FALSE(GetModified());
    EXPECT_TRUE(w.SuppressionFlagsClear());

    // The County "?" while the window is loaded: the same window, the lists
    // as they were (a marker entry survives), P and S selected again.
    w.PrimaryNameCombo.addItem(qs("zz marker"));
    qsoItemPanels().SetEditVisible(true); // a pick that stays in the window
    pick(w.SecondaryCombo, "MA,Suffolk");
    qsoItemPanels().SetEditVisible(false);
    qsoItemPanels().OpenCountyCmd.click();
    EXPECT_GE(entryOf(w.PrimaryNameCombo, "zz marker"), 0);
    EXPECT_EQ(w.SecondaryCombo.text(), qs("MA,Middlesex"));
    EXPECT_EQ(w.GetLoadedDXCCID(), 291);
    EXPECT_EQ(w.GetLoadedPrimary(), qs("MA"));
    EXPECT_TRUE(w.SuppressionFlagsClear());
}

TEST_F(SelectorDatabases, MainPicksWriteStateAndCountyAndTheNestedRefreshLoadsTheCounties) {
    mainQSO("291", "MA", "");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();

    pick(w.PrimaryCombo, "NY");
    EXPECT_EQ(item(Item::State), qs("NY"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::State].text(), qs("NY"));
    EXPECT_TRUE(GetModified());
    EXPECT_EQ(w.PrimaryNameCombo.text(), qs("New York"));
    // Writing State re-entered Update, which loaded New York's counties.
    EXPECT_EQ(entriesOf(w.SecondaryCombo), (QStringList{QString(), qs("NY,Kings")}));
    EXPECT_EQ(w.GetLoadedPrimary(), qs("NY"));

    pick(w.SecondaryNameCombo, "Kings");
    EXPECT_EQ(w.SecondaryCombo.text(), qs("NY,Kings"));
    EXPECT_EQ(item(Item::CNTY), qs("NY,Kings"));
    EXPECT_TRUE(w.AuxLabel.visible());
    EXPECT_EQ(w.AuxLabel.caption(), qs("NLI"));

    // By name, then the empty name entry: an empty State.
    pick(w.PrimaryNameCombo, "Iowa");
    EXPECT_EQ(item(Item::State), qs("IA"));
    EXPECT_EQ(w.PrimaryCombo.text(), qs("IA"));
    w.PrimaryNameCombo.setListIndex(0);
    EXPECT_EQ(item(Item::State), QString());
    EXPECT_EQ(w.PrimaryCombo.text(), QString());
    EXPECT_TRUE(w.SuppressionFlagsClear());
    EXPECT_FALSE(errorLog().contains(qs("program error")));
}

TEST_F(SelectorDatabases, OwnerChangesRefreshTheLoadedSelectorUntilTheOperatorClosesIt) {
    mainQSO("291", "MA", "MA,Middlesex");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    qsoItemPanels().Fieldbox[Item::State].setText(qs("NY"));
    qsoItemPanels().Fieldbox[Item::CNTY].setText(qs("NY,Kings"));
    EXPECT_EQ(w.PrimaryCombo.text(), qs("NY"));
    EXPECT_EQ(w.SecondaryCombo.text(), qs("NY,Kings"));
    EXPECT_EQ(w.SecondaryNameCombo.text(), qs("Kings"));

    // A blank Aux hides the label; an empty S selects the empty entry.
    qsoItemPanels().Fieldbox[Item::State].setText(qs("MA"));
    qsoItemPanels().Fieldbox[Item::CNTY].setText(qs("MA,Suffolk"));
    EXPECT_FALSE(w.AuxLabel.visible());
    qsoItemPanels().Fieldbox[Item::CNTY].setText(QString());
    EXPECT_EQ(w.SecondaryCombo.listIndex(), 0);

    // A primary without county rows: plain caption, not selected, the next
    // refresh tries again.
    qsoItemPanels().Fieldbox[Item::State].setText(qs("RI"));
    EXPECT_EQ(w.SecondaryFrame.caption(), qs("Secondary Administrative Subdivision"));
    EXPECT_EQ(w.PrimaryCombo.text(), qs("MA"));
    EXPECT_EQ(w.GetLoadedPrimary(), qs("MA"));

    // Closed by the operator: unloaded, no longer refreshed.
    ASSERT_TRUE(w.unload(0));
    EXPECT_FALSE(qsoItemPanels().GetMainSubdivisionSelectorLoaded());
    qsoItemPanels().Fieldbox[Item::State].setText(qs("NY"));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.PrimaryCombo.text(), qs("MA"));
    // Reopened: every list reloaded for the QSO of that moment.
    w.PrimaryNameCombo.addItem(qs("zz marker"));
    qsoItemPanels().OpenStateCmd.click();
    EXPECT_EQ(entryOf(w.PrimaryNameCombo, "zz marker"), -1);
    EXPECT_EQ(w.PrimaryCombo.text(), qs("NY"));
}

TEST_F(SelectorDatabases, TheEditLockKeepsPicksOutOfTheQSO) {
    mainQSO("291", "MA", "MA,Middlesex");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    qsoItemPanels().SetEditVisible(true);
    pick(w.PrimaryCombo, "NY");
    pick(w.SecondaryCombo, "MA,Suffolk");
    EXPECT_EQ(w.PrimaryNameCombo.text(), qs("New York"));
    EXPECT_EQ(item(Item::State), qs("MA"));
    EXPECT_EQ(item(Item::CNTY), qs("MA,Middlesex"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::State].text(), qs("MA"));
    EXPECT_FALSE(GetModified());
}

TEST_F(SelectorDatabases, EntitiesWithoutSubdivisionsOrOutsideTheTables) {
    mainQSO("230", "", "");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    EXPECT_EQ(w.caption(), qs("Main Administrative Subdivision Selector"));
    EXPECT_EQ(w.PrimaryCombo.listCount(), 0);
    EXPECT_EQ(w.SecondaryCombo.listCount(), 0);
    EXPECT_FALSE(w.OblastCombo.visible());

    // No entity at all.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString());
    w.Update(QString(), QString());
    EXPECT_EQ(w.GetLoadedDXCCID(), 0);
    EXPECT_EQ(w.PrimaryNameCombo.listCount(), 0);

    // An entity beyond the tables: the plain state, and an error for a
    // refresh that also changes the primary code.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(qs("1500"));
    w.Update(QString(), QString());
    EXPECT_EQ(w.caption(), qs("Main Administrative Subdivision Selector"));
    EXPECT_EQ(w.GetLoadedDXCCID(), 1500);
    w.Update(qs("MA"), QString());
    EXPECT_TRUE(errorLog().contains(qs("in module MainSubdivisionSelector.Update")));
    EXPECT_EQ(w.GetLoadedPrimary(), QString());
    EXPECT_TRUE(w.SuppressionFlagsClear());
}

TEST_F(SelectorDatabases, OblastsInNumericOrderAndPickedByNumber) {
    mainQSO("54", "", "");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    EXPECT_TRUE(w.OblastCombo.visible());
    EXPECT_TRUE(w.OblastLabel.visible());
    EXPECT_EQ(w.PrimaryFrame.caption(), qs("Primary Administrative Subdivision (Oblast)"));
    EXPECT_EQ(entriesOf(w.OblastCombo),
              (QStringList{QString(), qs("007"), qs("009"), qs("012"), qs("030"), qs("031"), qs("032")}));

    pick(w.OblastCombo, "009");
    EXPECT_EQ(w.PrimaryCombo.text(), qs("KR"));
    EXPECT_EQ(w.PrimaryNameCombo.text(), qs("Kray's * Okrug"));
    EXPECT_EQ(item(Item::State), qs("KR"));

    // A code pick selects the oblast as three digits.
    pick(w.PrimaryCombo, "OB");
    EXPECT_EQ(w.OblastCombo.text(), qs("007"));

    // The empty oblast entry writes an empty State.
    w.OblastCombo.setListIndex(0);
    EXPECT_EQ(item(Item::State), QString());
    EXPECT_EQ(w.PrimaryCombo.text(), QString());
    EXPECT_EQ(w.PrimaryNameCombo.text(), QString());
    EXPECT_TRUE(w.SuppressionFlagsClear());
}

TEST_F(SelectorDatabases, NamesWithApostrophesMatchTheirOtherCharactersLiterally) {
    mainQSO("54", "", "");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    // Each name's decoy comes first in its table and would match the name
    // with "[...]", "*" or "#" left as wildcards.
    const struct {
        const char* name;
        const char* code;
    } cases[] = {{"Amurskaya oblast' (Amur Oblast) [DELETED]", "AM"}, {"Kray's * Okrug", "KR"}, {"Oblast' #", "OB"}};
    for (const auto& c : cases) {
        pick(w.PrimaryNameCombo, c.name);
        EXPECT_EQ(w.PrimaryCombo.text(), qs(c.code)) << c.name;
        EXPECT_EQ(item(Item::State), qs(c.code)) << c.name;
    }
    EXPECT_EQ(w.ReplaceApostrophes(qs("O'Brien's")), qs("O?Brien?s"));
    EXPECT_EQ(EscapeLikeWildcards(qs("a*b?c#d[e]f")), qs("a[*]b[?]c[#]d[[]e]f"));

    // A county name with an apostrophe, picked by name.
    mainQSO("291", "IA", "");
    pick(w.SecondaryNameCombo, "O'Brien");
    EXPECT_EQ(item(Item::CNTY), qs("IA,O'Brien"));
    EXPECT_FALSE(errorLog().contains(qs("program error")));
}

TEST_F(SelectorDatabases, NumericCodesAreLookedUpWithTheirHash) {
    mainQSO("339", "01", "12");
    qsoItemPanels().OpenStateCmd.click();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    EXPECT_EQ(w.PrimaryCombo.text(), qs("01"));
    EXPECT_EQ(w.PrimaryNameCombo.text(), qs("Hokkaido"));
    EXPECT_EQ(w.SecondaryCombo.text(), qs("12"));
    EXPECT_EQ(w.SecondaryNameCombo.text(), qs("Sapporo-shi"));
    EXPECT_EQ(w.SecondaryFrame.caption(), qs("Secondary Administrative Subdivision (City)"));

    // By name: the stored #12 is selected and written as 12; the stored #01
    // as 01.
    w.SecondaryCombo.setListIndex(0);
    EXPECT_EQ(item(Item::CNTY), QString());
    pick(w.SecondaryNameCombo, "Sapporo-shi");
    EXPECT_EQ(w.SecondaryCombo.text(), qs("12"));
    EXPECT_EQ(item(Item::CNTY), qs("12"));
    w.PrimaryNameCombo.setListIndex(0);
    pick(w.PrimaryNameCombo, "Hokkaido");
    EXPECT_EQ(item(Item::State), qs("01"));
}

TEST_F(SelectorDatabases, CaptureTwinWritesCountiesWithoutTheirState) {
    Capture& c = capture();
    c.DXCCID.setText(QString());
    c.DXCCID.setText(qs("291"));
    ASSERT_GE(entryOf(c.State, "MA"), 0);
    pick(c.State, "MA");
    EXPECT_EQ(entriesOf(c.County), (QStringList{QString(), qs("Middlesex"), qs("Suffolk")}));
    pick(c.County, "Middlesex");

    c.OpenCountyCmd.click();
    CaptureSubdivisionSelector& w = captureSubdivisionSelector();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(c.GetCaptureSubdivisionSelectorLoaded());
    EXPECT_EQ(w.caption(), qs("Capture Administrative Subdivision Selector (United States)"));
    EXPECT_EQ(w.SecondaryCombo.text(), qs("MA,Middlesex")); // arrived as MA,Middlesex
    EXPECT_EQ(w.SecondaryNameCombo.text(), qs("Middlesex"));

    pick(w.SecondaryCombo, "MA,Suffolk");
    EXPECT_EQ(c.County.text(), qs("Suffolk"));
    pick(w.PrimaryCombo, "NY");
    EXPECT_EQ(c.State.text(), qs("NY"));
    EXPECT_EQ(entriesOf(w.SecondaryCombo), (QStringList{QString(), qs("NY,Kings")}));
    pick(w.SecondaryNameCombo, "Kings");
    EXPECT_EQ(c.County.text(), qs("Kings"));
    EXPECT_EQ(w.SecondaryCombo.text(), qs("NY,Kings"));

    // An empty secondary code leaves the secondary selection as it was.
    w.Update(qs("NY"), QString());
    EXPECT_EQ(w.SecondaryCombo.text(), qs("NY,Kings"));
    // An empty primary code clears the primary selection.
    w.Update(QString(), QString());
    EXPECT_EQ(w.PrimaryCombo.listIndex(), -1);
    EXPECT_EQ(w.PrimaryNameCombo.listIndex(), -1);
    EXPECT_EQ(w.GetLoadedPrimary(), QString());
    EXPECT_TRUE(w.SuppressionFlagsClear());

    ASSERT_TRUE(w.unload(0));
    EXPECT_FALSE(c.GetCaptureSubdivisionSelectorLoaded());
    // The Capture QSO is never marked as a main window change.
    EXPECT_FALSE(GetModified());
}
