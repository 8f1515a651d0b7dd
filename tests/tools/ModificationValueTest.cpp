// The value language of bulk modifications, the date offsets, whether an
// item's change calls for a recompute, and the script's comments and log name.
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "tools/ModificationValue.h"
#include "tools/RecomputeRelevance.h"
#include "tools/ScriptRunner.h"

#include <QHash>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Reads the literal as UTF-8, so the accented French month name in the log-name test arrives as
// one character.
QString vt(const char* text) { return QString::fromUtf8(text); }

// Positions count from one and 0 means not found. In the second case the match at 3 has a
// backslash right before it, so the search goes on to 5. Only the character just before a match is
// looked at: after two backslashes the match still counts as escaped.
TEST(ModificationValue, FindUnescapedPassesOverEscapedMatches) {
    struct Case {
        int start;
        const char *text, *target;
        int found;
    } const cases[] = {
        {1, "<call>", "<", 1},   {1, "a\\<b<c", "<", 5}, {3, "<a<b", "<", 3},
        {1, "abc", "<", 0},      {1, "\\\\<", "<", 0},   {1, "x>", ">", 2},
        {2, "<current>", "<current>", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorvelModule::FindUnescaped(c.start, vt(c.text), vt(c.target)), c.found) << c.text;
}

// A backslash is dropped only where it stands right before an angle bracket, one per bracket;
// before another letter or at the end of the text it stays. The file item makes one exception: the
// backslash before its filename tag is a folder separator, so dropping it would join the drive and
// the name.
TEST(ModificationValue, RemoveEscapeKeepsTheFileSeparatorBeforeFilename) {
    EXPECT_EQ(CorvelModule::RemoveEscape(vt("\\<call\\>"), Item::Comment), vt("<call>"));
    EXPECT_EQ(CorvelModule::RemoveEscape(vt("a\\b\\"), Item::Comment), vt("a\\b\\"));
    EXPECT_EQ(CorvelModule::RemoveEscape(vt("\\\\<"), Item::Comment), vt("\\<"));
    EXPECT_EQ(CorvelModule::RemoveEscape(vt("d:\\<filename>"), Item::APP_Varnoke_FILE), vt("d:\\<filename>"));
    EXPECT_EQ(CorvelModule::RemoveEscape(vt("d:\\<filename>"), Item::Comment), vt("d:<filename>"));
}

class Expansion : public ::testing::Test {
protected:
    // The item definitions are set up before the name table is taken from them; the table is what
    // turns a reference such as band into an item number.
    void SetUp() override {
        CorvelModule::InitializeQSOTableDefinitions();
        names = CorvelModule::LowerCaseItemNames();
    }
    // The source reads row at the moment of expansion, so a test can change an item's value
    // between two calls. An item that row does not hold gives an empty string, and the date text
    // is fixed, so no result depends on the day of the run.
    QString expand(const char* templ, int item = Item::Comment) {
        const CorvelModule::ModificationSource source{[this](int i) { return row.value(i); }, vt("2024-05-06")};
        return CorvelModule::ExpandModificationValue(vt(templ), item, source, names);
    }
    QHash<QString, int> names;
    QHash<int, QString> row{{Item::Call, vt("K1ABC")},   {Item::Band, vt("20M")}, {Item::Mode, vt("CW")},
                            {Item::Name, vt("john")},    {Item::Comment, vt("old")},
                            {Item::APP_Varnoke_FILE, vt("/home/op/qsl/card.jpg")}};
};

// Reference names match in either case, and an unclosed or unknown tag stays as typed. Only the
// first unescaped current tag is replaced, which is why the second one survives in one row. The
// filename tag works for the file item alone and inserts the last part of the stored pathname.
TEST_F(Expansion, TagsReferencesAndEscapesAsATable) {
    struct Case {
        const char *templ, *expected;
        int item;
    } const cases[] = {
        {"Worked on <band> in <MODE>", "Worked on 20M in CW", Item::Comment},
        {"<call> x <grid", "K1ABC x <grid", Item::Comment},
        {"<nosuch> stays", "<nosuch> stays", Item::Comment},
        {"\\<call\\> is literal", "<call> is literal", Item::Comment},
        {"<capitalized>", "John", Item::Name},
        {"Dear <capitalized>!", "Dear John!", Item::Name},
        {"<current> and <current>", "old and <current>", Item::Comment},
        {"\\<current> <current>", "<current> old", Item::Comment},
        {"line1<newline>line2", "line1\r\nline2", Item::Comment},
        {"on <today>", "on 2024-05-06", Item::Comment},
        {"/srv/<filename>", "/srv/card.jpg", Item::APP_Varnoke_FILE},
        {"<filename>", "<filename>", Item::Comment},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expand(c.templ, c.item), vt(c.expected)) << c.templ;
}

TEST_F(Expansion, AnEmptyCurrentValueEmptiesACapitalizedValue) {
    row[Item::Name] = QString();
    // The fixed text goes too: the result is empty, not the greeting with a gap after it.
    EXPECT_EQ(expand("Dear <capitalized>", Item::Name), QString());
}

// Text that a tag inserts takes part in the later steps; an item's value
// that a reference inserts is only unescaped.
TEST_F(Expansion, InsertedTextTakesPartInTheLaterSteps) {
    // The current tag is replaced first, so the call and newline tags and the escapes it brings in
    // are then handled as if they had been typed in the template.
    row[Item::Comment] = vt("ask <call> \\<x\\> <newline>");
    EXPECT_EQ(expand("<current>"), vt("ask K1ABC <x> \r\n"));
    // The band tag in this value stays literal, because the scan for references does not go back
    // over what a reference inserted.
    row[Item::QTH] = vt("<band> \\<x>");
    EXPECT_EQ(expand("at <qth>"), vt("at <band> <x>"));
    // Capitalizing leaves the tag usable, and the later reference step turns it into the mode.
    row[Item::Name] = vt("<mode>");
    EXPECT_EQ(expand("<capitalized> <call>", Item::Name), vt("CW K1ABC"));
    // A remainder after the last reference is unescaped twice.
    EXPECT_EQ(expand("\\\\<call>"), vt("<call>"));
}

// An offset is a sign, a count and a unit, where n is minutes and m is months. The fraction of a
// count is cut, so +1.9d moves one day. A month or year step that lands past the end of a month
// stops on its last day: January 31 plus one month is February 28, or 29 in 2024.
TEST(DateOffset, UnitsCountsAndMonthEnds) {
    using platform::ole::fromParts;
    using platform::ole::isoDateTime;
    struct Case {
        const char* offset;
        double from;
        const char* expected; // "" when refused
    } const cases[] = {
        {"+2h", fromParts(2021, 3, 4, 12, 0, 0), "2021-03-04 14:00:00"},
        {"-90n", fromParts(2021, 3, 4, 12, 0, 0), "2021-03-04 10:30:00"},
        {"+1.9d", fromParts(2021, 3, 4, 12, 0, 0), "2021-03-05 12:00:00"},
        {"+30s", fromParts(2021, 3, 4, 23, 59, 45), "2021-03-05 00:00:15"},
        {"+1m", fromParts(2021, 1, 31, 8, 0, 0), "2021-02-28 08:00:00"},
        {"+1m", fromParts(2024, 1, 31, 8, 0, 0), "2024-02-29 08:00:00"},
        {"-1y", fromParts(2024, 2, 29, 8, 0, 0), "2023-02-28 08:00:00"},
        {"+ 2 d", fromParts(2021, 3, 4, 0, 0, 0), "2021-03-06 00:00:00"},
        {"+0d", fromParts(2021, 3, 4), ""},
        {"+xd", fromParts(2021, 3, 4), ""},
        {"+5q", fromParts(2021, 3, 4), ""},
        {"+d", fromParts(2021, 3, 4), ""},
        {"2d", fromParts(2021, 3, 4), ""},
    };
    for (const Case& c : cases) {
        // The offset works on the variable in place, so each case starts from its own copy and the
        // original is left to compare with.
        double date = c.from;
        const bool applied = CorvelModule::ApplyDateOffset(vt(c.offset), date);
        EXPECT_EQ(applied, *c.expected != 0) << c.offset;
        EXPECT_EQ(applied ? isoDateTime(date) : QString(), vt(c.expected)) << c.offset;
        // A refused offset, such as a zero count or a missing sign, must leave the date untouched.
        if (!applied)
            EXPECT_EQ(date, c.from) << c.offset;
    }
}

TEST(RecomputeRelevance, TheMasterSwitchAndEachAwardsBoxes) {
    using CorvelModule::FieldChangeMayRequireRecompute;
    // With the master switch off even a callsign change asks for nothing.
    Options::SetAutoProgressRecomputeCheck(false);
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::Call));
    Options::SetAutoProgressRecomputeCheck(true);
    // The options are shared by the whole program, so every box is cleared first; what still
    // answers true below depends on the master switch alone.
    for (int award = 0; award < 4; ++award)
        Options::SetRealtimeProgressDisplayCheck(award, false);
    Options::SetWAZProgressDisplayCheck(false);
    Options::SetMarathonProgressDisplayCheck(false);
    Options::SetCounteQSLCheck(false);
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::Call));
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::Band));
    // A new frequency rewrites Band.
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::Freq));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::State));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::CQZ));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::APP_Varnoke_EQSL_QSL_RCVD));
    // User-defined items and numbers outside the item range are answered with false, so a caller
    // may pass them.
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::FirstUserDefined));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(-1));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::Count));
    Options::SetCounteQSLCheck(true);
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::APP_Varnoke_EQSL_QSL_RCVD));
    Options::SetCounteQSLCheck(false);
    // The Marathon box alone brings in the zone and region items, while the eQSL item follows its
    // own box.
    Options::SetMarathonProgressDisplayCheck(true);
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::CQZ));
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::WAZVerified));
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::APP_Varnoke_REGION));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::APP_Varnoke_EQSL_QSL_RCVD));
    Options::SetMarathonProgressDisplayCheck(false);
    // Each award box covers its own items: box 2 makes State count but not IOTA.
    Options::SetRealtimeProgressDisplayCheck(2, true);
    EXPECT_TRUE(FieldChangeMayRequireRecompute(Item::State));
    EXPECT_FALSE(FieldChangeMayRequireRecompute(Item::IOTA));
    Options::SetRealtimeProgressDisplayCheck(2, false);
    Options::SetAutoProgressRecomputeCheck(false);
}

TEST(ScriptLines, CommentsAndTheLogFileName) {
    // A comment that is not closed empties the whole line, the filter before it included. A closed
    // pair is cut out and the text on both sides kept, and only the first pair is handled.
    EXPECT_EQ(CorvelModule::RemoveScriptComment(vt("filter CONT = 'EU' // Europe only")), QString());
    EXPECT_EQ(CorvelModule::RemoveScriptComment(vt("filter CONT = 'EU' //Europe// and BAND = '20m'")),
              vt("filter CONT = 'EU'  and BAND = '20m'"));
    EXPECT_EQ(CorvelModule::RemoveScriptComment(vt("a //b// c // d")), vt("a  c // d"));
    EXPECT_EQ(CorvelModule::RemoveScriptComment(vt("plot")), vt("plot"));

    // Holds the default locale of the moment, which is put back at the end because the default
    // applies to the whole process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const double utc = platform::ole::fromParts(2026, 12, 3, 23, 30, 0);
    // Only the last extension gives way to the log suffix, and the month is abbreviated in the
    // default locale's language, as the French case shows.
    EXPECT_EQ(CorvelModule::ScriptLogPathname(vt("/home/op/Scripts/clean.up.txt"), utc),
              vt("/home/op/Scripts/clean.up_log_2026_Dec_03.log"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(CorvelModule::ScriptLogPathname(vt("/s/weekly"), utc), vt("/s/weekly_log_2026_d\u00e9c._03.log"));
    QLocale::setDefault(before);
}

} // namespace
