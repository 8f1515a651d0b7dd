// Which pursued awards still want a logged QSO's confirmation, read from the
// award progress tables as the award options track them.
#include "ProgressLog.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/ErrorLog.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds a temporary log whose award progress tables hold known letters, asks which labels one QSO
// would earn and compares the joined text. The fixture sets the tracking options and the table
// rows together, because a label needs both a tracked slot and an unconfirmed letter in it.
// Options and the open log are reached through static calls, not handed to the query, so each test
// depends on what SetUp left there. Two plain tests check the text joining and the need codes
// without a log. The last test shows that a pass object keeps answering from older rows until it
// is told which ones to read again.
QString t(const char* text) { return QString::fromLatin1(text); }

// A QSO as the query is given it.
struct NeedQSO {
    // An empty key leaves its award out of the answer: with only iota set to "EU-005" the labels
    // are IOTA's alone, although 20 m and CW, the defaults here, are tracked for other awards too.
    // A case therefore names just the fields it is about.
    const char* dxccId = "";
    const char* band = "20M";
    const char* mode = "CW";
    const char* zone = "";
    const char* iota = "";
    const char* grids[4] = {"", "", "", ""};
    const char* state = "";
    const char* prefix = "";
    const char* begin = "2020-06-01 12:00";
};

// The query takes its fourteen texts by position, so two swapped arguments would still compile.
// The call sign and the empty text after the zone are the same for every case.
QString needed(const NeedQSO& q) {
    return CorvelModule::GetNeededButUnconfirmed(t("X1X"), t(q.dxccId), t(q.band), t(q.mode), t(q.zone), QString(),
                                                 t(q.iota), t(q.grids[0]), t(q.grids[1]), t(q.grids[2]),
                                                 t(q.grids[3]), t(q.state), t(q.prefix), t(q.begin));
}

class NeededButUnconfirmedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error log goes into the test's own directory, where errorLog() reads it back after a
        // failing query.
        Common::Initialize(dir.file(t("ErrorLog.txt")));
        // Checks left on by an earlier test would add labels to the expected texts, so the options
        // are cleared before any is set.
        Options::resetNeutralStore();
        // WAZ has a display switch of its own and is not reached by these indexes, hence the
        // separate call after the loop.
        for (int award : {0, 1, 2, 3})
            Options::SetRealtimeProgressDisplayCheck(award, true);
        Options::SetWAZProgressDisplayCheck(true);
        db = testsupport::makeProgressLog(dir.file(t("needed.mdb")), {{"230", "DL"}, {"1", "VE"}, {"291", "K"}});
        // This also opens the award recordsets, on tables that are still empty; they are opened
        // again at the end of SetUp so that they hold the rows added in between.
        testsupport::addAwardProgressTables(db);

        // DXCC: DL confirmed, worked on 20 m, requested in CW, confirmed in
        // phone and on 40 m; VE worked; K verified everywhere.
        setRow("Progress", "CountryCode", "230", {{"CountryStatus", "F"}, {"M20", "W"}, {"CW", "R"},
                                                  {"PHONE", "C"}, {"M40", "C"}});
        setRow("Progress", "CountryCode", "1", {{"CountryStatus", "W"}});
        std::vector<std::pair<const char*, const char*>> verified = {{"CountryStatus", "V"}};
        for (const char* f : {"M160", "M80", "M40", "M30", "M20", "M17", "M15", "M12", "M10", "M6", "M2", "PHONE",
                              "CW", "RTTY"})
            verified.push_back({f, "V"});
        setRow("Progress", "CountryCode", "291", verified);
        // The checks are numbered like the columns of table Progress, where 3 is 160 m: 5 is 40 m
        // and 7 is 20 m. 15 m, column 9, stays unchecked, which is why the 15M case in SSB gives
        // no label.
        for (int field : {5, 7, 15})
            Options::SetAwardCheck(field, true); // 40 m, 20 m, CW

        // A 20 m QSO is held against MIXED and HF, so W and R here give two labels, while the VHF
        // letter plays no part.
        setRow("IOTAProgress", "GROUP", "EU-005", {{"MIXED", "W"}, {"HF", "R"}, {"VHF", "F"}});
        setRow("IOTAProgress", "GROUP", "NA-001", {{"MIXED", "C"}, {"HF", ""}, {"VHF", " "}});

        // Each award numbers its bands and modes in its own way: 20 m is 7 for WAS and WAZ but 5
        // for WPX, and CW is 20 for WAS but 16 for WAZ. A number cannot be carried over from one
        // award to another.
        Options::SetVUCCBandCheck(2, true); // 6 m
        // The keys are four characters long while a case gives "FN20aa" and "FN31pr", so the query
        // has to shorten a grid before it looks for the row. FN20 is confirmed and passed over,
        // FN31 gives the label, and FN42 adds no second one.
        setRow("VUCCProgress", "GRID", "FN20", {{"MIXED", "C"}, {"M6", "C"}});
        setRow("VUCCProgress", "GRID", "FN31", {{"MIXED", "C"}, {"M6", "W"}});
        setRow("VUCCProgress", "GRID", "FN42", {{"MIXED", "C"}, {"M6", "R"}});

        Options::SetWASBandCheck(7, true);  // 20 m
        Options::SetWASModeCheck(20, true); // CW
        // The WAS cases use the entities 6 and 110, which have no Progress row here, so DXCC adds
        // nothing to their labels.
        setRow("WASProgress", "STATE", "CO", {{"MIXED", "W"}, {"M20", "W"}, {"CW", "R"}});
        setRow("WASProgress", "STATE", "ME", {{"MIXED", "C"}, {"M20", "C"}, {"CW", "W"}});

        Options::SetWAZBandCheck(7, true);  // 20 m
        Options::SetWAZModeCheck(16, true); // CW
        Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 16), true);
        QString bandModes(88, QLatin1Char('F'));
        // GetIndex counts from 1 and QString from 0, hence the subtraction. The other 87 slots are
        // confirmed, so a band-mode label can come from this one slot only.
        bandModes[WAZStatusString::GetIndex(7, 16) - 1] = QLatin1Char('W');
        setRow("WAZProgress", "ZONE", "5", {{"MIXED", "W"}});
        // The band is needed and the mode is confirmed, so the default QSO gets the zone-band
        // label. With the band check off neither of them asks for anything, and only then does the
        // W in BandModes yield the zone-band-mode label.
        setRow("WAZProgress", "ZONE", "14", {{"MIXED", "C"}, {"M20", "W"}, {"CW", "C"}});
        setText("WAZProgress", "ZONE", "14", "BandModes", bandModes);

        Options::SetWPXBandCheck(5, true); // 20 m
        Options::SetWPXModeCheck(1, true); // SSB
        Options::SetWPXModeCheck(3, true); // digital
        // DIGITAL is tracked and unconfirmed, so when the FT8 case gets no mode label the reason
        // is that FT8 is not matched to this column, not that the data is missing.
        setRow("WPXProgress", "PREFIX", "DL1", {{"MIXED", "C"}, {"M20", "W"}, {"SSB", "W"}, {"DIGITAL", "R"}});
        setRow("WPXProgress", "PREFIX", "W2", {{"MIXED", "W"}, {"M20", "W"}});

        // The awards' progress recordsets as the open log keeps them.
        testsupport::openAwardProgressRecordsets(db);
    }
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        // Options outlive the fixture object, so they are cleared for whichever test runs next.
        Options::resetNeutralStore();
    }

    // Sets cells of the row whose key field holds the key, adding the row
    // when the table has none.
    void setRow(const char* table, const char* keyField, const char* key,
                const std::vector<std::pair<const char*, const char*>>& cells) {
        for (const auto& [field, value] : cells)
            setText(table, keyField, key, field, t(value));
    }
    // Opens and closes a recordset for each cell, so a change reaches the table at once, even
    // while a pass still answers from what it read earlier.
    void setText(const char* table, const char* keyField, const char* key, const char* field, const QString& value) {
        testsupport::setProgressCell(db, t(table), t(keyField), t(key), t(field), value);
    }
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The directory is declared before the database, so it exists when SetUp builds the paths and
    // is destroyed after the database object.
    testsupport::TempDir dir;
    dao::Database db;
};

// The cases expect the broadest tracked need to replace the narrower ones: CO gives "WAS (state)"
// alone once Mixed is tracked, although its band and mode are unconfirmed too. Cases meant to be
// free of DXCC labels use an entity without a row, or DL on 15M in SSB, where the band is not
// tracked and phone is confirmed.
TEST_F(NeededButUnconfirmedTest, EachPursuedAwardNamesItsUnconfirmedSlots) {
    const struct Case {
        const char* name;
        NeedQSO qso;
        const char* expected;
        // Runs just before the query. It may change only the options that the loop sets back
        // afterwards; any other change would carry over into the later cases.
        void (*options)() = nullptr;
    } cases[] = {
        {"entity confirmed, band and mode slots not", {.dxccId = "230"},
         "DXCC (entity-band), DXCC (entity-mode)"},
        {"the mode slot confirmed", {.dxccId = "230", .mode = "SSB"}, "DXCC (entity-band)"},
        {"the band slot confirmed", {.dxccId = "230", .band = "40M"}, "DXCC (entity-mode)"},
        {"a band slot not tracked", {.dxccId = "230", .band = "15M", .mode = "SSB"}, ""},
        {"entity worked", {.dxccId = "1", .band = "15M"}, "DXCC (entity)"},
        {"no DXCC band", {.dxccId = "1", .band = "60M"}, ""},
        {"entity verified", {.dxccId = "291"}, ""},
        {"no Progress row", {.dxccId = "999"}, ""},
        {"IOTA mixed and HF", {.iota = "EU-005"}, "IOTA (mixed), IOTA (HF)"},
        {"IOTA confirmed, a blank slot", {.iota = "NA-001"}, ""},
        {"IOTA before its start", {.iota = "EU-005", .begin = "1945-11-14 12:00"}, ""},
        {"VUCC: the first unconfirmed grid only",
         {.band = "6M", .grids = {"FN20aa", "FN31pr", "FN42", ""}}, "VUCC (grid-band)"},
        {"VUCC: the band is no VUCC band", {.grids = {"FN31", "", "", ""}}, ""},
        {"VUCC before 1983", {.band = "6M", .grids = {"FN31", "", "", ""}, .begin = "1982-12-31 12:00"}, ""},
        {"WAS Mixed tracked", {.dxccId = "6", .state = "CO"}, "WAS (state)", [] { Options::SetWASCheck(true); }},
        {"WAS band and mode", {.dxccId = "6", .state = "CO"}, "WAS (state-band), WAS (state-mode)"},
        {"WAS mode only", {.dxccId = "110", .state = "ME"}, "WAS (state-mode)"},
        {"WAS outside the US", {.dxccId = "230", .band = "15M", .mode = "SSB", .state = "CO"}, ""},
        {"WAS: DC has no row", {.dxccId = "6", .state = "DC"}, ""},
        {"WAS: no WAS band", {.dxccId = "6", .band = "60M", .state = "CO"}, ""},
        {"WAZ Mixed tracked", {.zone = "5"}, "WAZ (zone)", [] { Options::SetWAZMixedCheck(true); }},
        {"WAZ band, the mode confirmed", {.zone = "14"}, "WAZ (zone-band)"},
        {"WAZ band-mode when neither band nor mode", {.zone = "14"}, "WAZ (zone-band-mode)",
         [] { Options::SetWAZBandCheck(7, false); }},
        {"WAZ: a zone that is no number", {.zone = "x4"}, ""},
        {"WAZ before its start", {.zone = "14", .begin = "1945-11-13 12:00"}, ""},
        {"WPX band and mode", {.mode = "SSB", .prefix = "DL1"}, "WPX (prefix-band), WPX (prefix-mode)"},
        {"WPX: a mode it does not name", {.mode = "FT8", .prefix = "DL1"}, "WPX (prefix-band)"},
        {"WPX Mixed tracked", {.prefix = "W2"}, "WPX (prefix)", [] { Options::SetWPXCheck(true); }},
        {"WPX: no WPX band", {.band = "2M", .prefix = "DL1"}, ""},
        {"every award in order",
         {.dxccId = "230", .zone = "14", .iota = "EU-005", .grids = {"", "", "", ""}, .prefix = "DL1"},
         "DXCC (entity-band), DXCC (entity-mode), IOTA (mixed), IOTA (HF), WAZ (zone-band), WPX (prefix-band)"},
    };
    for (const Case& c : cases) {
        if (c.options)
            c.options();
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so the options are
        // restored and the remaining cases still run.
        EXPECT_EQ(needed(c.qso), t(c.expected)) << c.name;
        // Back to the fixture's options.
        Options::SetWASCheck(false);
        Options::SetWAZMixedCheck(false);
        Options::SetWAZBandCheck(7, true);
        Options::SetWPXCheck(false);
    }
}

TEST_F(NeededButUnconfirmedTest, AnAwardSwitchedOffIsNotAsked) {
    const NeedQSO all{.dxccId = "230", .zone = "14", .iota = "EU-005", .prefix = "DL1"};
    for (int award : {0, 3})
        Options::SetRealtimeProgressDisplayCheck(award, false);
    Options::SetWAZProgressDisplayCheck(false);
    EXPECT_EQ(needed(all), t("DXCC (entity-band), DXCC (entity-mode)"));
    // The DXCC display itself stays on here; it is the missing band and mode checks that silence
    // it. The 40 m check is still set but does not matter to a 20 m QSO.
    Options::SetAwardCheck(7, false);
    Options::SetAwardCheck(15, false);
    EXPECT_EQ(needed(all), QString());
}

TEST_F(NeededButUnconfirmedTest, NoLogOrAFailureGivesNothing) {
    // A date that is no date fails the query when an award needs it, and the
    // labels collected before are dropped.
    EXPECT_EQ(needed({.dxccId = "230", .iota = "EU-005", .begin = ""}), QString());
    EXPECT_TRUE(errorLog().contains(t("CorvelModule.GetNeededButUnconfirmed")));
    EXPECT_EQ(needed({.dxccId = "230", .begin = ""}), t("DXCC (entity-band), DXCC (entity-mode)"))
        << "DXCC needs no date";
    // The outcome tells the failure from an answer of nothing needed.
    auto find = [](const char* dxccId, const char* iota, const char* begin) {
        // The six empty texts after the IOTA reference stand for the four grids, the state and the
        // prefix, so only DXCC and IOTA can add labels.
        return CorvelModule::FindNeededButUnconfirmed(t("X1X"), t(dxccId), t("20M"), t("CW"), QString(), QString(),
                                                      t(iota), QString(), QString(), QString(), QString(), QString(),
                                                      QString(), t(begin));
    };
    EXPECT_FALSE(find("230", "EU-005", "").answered);
    // K is verified everywhere, so the labels are empty just as after a failure; only the answered
    // flag tells the two apart.
    const CorvelModule::NeededAnswer nothing = find("291", "", "2020-06-01 12:00");
    EXPECT_TRUE(nothing.answered);
    EXPECT_EQ(nothing.labels, QString());

    CorvelModule::SetLogOpen(false);
    EXPECT_EQ(needed({.dxccId = "230"}), QString());
    EXPECT_FALSE(find("230", "", "2020-06-01 12:00").answered);
}

// A text of blanks counts as empty; otherwise the second check would give the blanks followed by
// ", A".
TEST(AppendResult, JoinsWithACommaUnlessTheTextIsBlank) {
    EXPECT_EQ(CorvelModule::AppendResult(QString(), t("A")), t("A"));
    EXPECT_EQ(CorvelModule::AppendResult(t("  "), t("A")), t("A"));
    EXPECT_EQ(CorvelModule::AppendResult(t("A"), t("B")), t("A, B"));
}

// The codes rise with the standing: 2 for worked or requested, 4 for confirmed, 7 for verified. An
// empty letter is 0 for IOTA but 1 for VUCC.
TEST(AwardNeedCodes, LettersGiveTheirNeed) {
    const std::pair<const char*, int> iota[] = {{"V", 7}, {"F", 4}, {"C", 4}, {"W", 2}, {"R", 2},
                                                {"Q", 0}, {" ", 0}, {"", 0}};
    for (const auto& [letter, need] : iota)
        EXPECT_EQ(IOTAModule::GetIOTAProgress(t(letter)), need) << letter;

    Options::resetNeutralStore();
    // Only column 3 is tracked, so the band letter counts there and is ignored for column 2. When
    // it counts, the lower need wins: mixed V with band C gives 4, while mixed W with an untracked
    // band C stays at 2.
    Options::SetVUCCBandCheck(3, true);
    const struct {
        const char* mixed;
        int column;
        const char* band;
        int need;
    } vucc[] = {{"", 2, "C", 1},  {"C", 3, "", 1},  {"C", 2, "", 4},  {"W", 2, "C", 2},
                {"C", 3, "R", 2}, {"V", 2, "", 7},  {"V", 3, "V", 7}, {"V", 3, "C", 4}};
    for (const auto& c : vucc)
        EXPECT_EQ(VUCCModule::GetVUCCProgress(t(c.mixed), c.column, t(c.band)), c.need)
            << c.mixed << " " << c.column << " " << c.band;
    Options::resetNeutralStore();

    QString bandModes(88, QLatin1Char('F'));
    bandModes[WAZStatusString::GetIndex(13, 22) - 1] = QLatin1Char('W');
    // Bands 3 to 13 and modes 15 to 22 make 11 times 8 slots, so the two corners are 1 and 88. A
    // text of any other length, such as the 44 letters below, gives an empty answer.
    EXPECT_EQ(WAZStatusString::GetIndex(3, 15), 1);
    EXPECT_EQ(WAZStatusString::GetIndex(13, 22), 88);
    EXPECT_EQ(WAZStatusString::GetProgress(bandModes, 13, 22), t("W"));
    EXPECT_EQ(WAZStatusString::GetProgress(bandModes, 2, 15), QString()) << "no band";
    EXPECT_EQ(WAZStatusString::GetProgress(bandModes.left(44), 3, 15), QString()) << "a text of another length";
}

} // namespace

TEST_F(NeededButUnconfirmedTest, APassReadsAgainOnlyTheRowsItIsToldOf) {
    const NeedQSO germany{.dxccId = "230"};
    const QString before = t("DXCC (entity-band), DXCC (entity-mode)");
    // The pass is not handed to needed(); its existence alone changes how the query reads. It ends
    // with the test body, before TearDown closes the log.
    CorvelModule::NeededButUnconfirmedPass pass;
    ASSERT_EQ(needed(germany), before);
    setRow("Progress", "CountryCode", "230", {{"M20", "C"}});
    EXPECT_EQ(needed(germany), before) << "the pass answers from its snapshot";
    pass.RefreshRows(AwardDisplays::DXCC, {t("1")});
    EXPECT_EQ(needed(germany), before) << "another entity's row read again";
    // The blank key in the list must do no harm. Once row 230 is read again 20 m is confirmed, and
    // only the requested CW slot remains.
    pass.RefreshRows(AwardDisplays::DXCC, {t(""), t("230")});
    EXPECT_EQ(needed(germany), t("DXCC (entity-mode)"));
}
