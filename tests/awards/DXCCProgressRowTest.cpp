// The DXCC progress row: field captions and values, the 44-letter band-mode
// string, its detail grid, and the raise rules of one row.
#include "ProgressLog.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "common/Options.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/VbColor.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::forms::FlexGrid;

// Bands take fields 3 to 13 and modes 14 to 17. The lookup ignores case but does not trim, so "
// 20m" fails just as an unknown band does, with -1; callers have to expect that value.
TEST(DXCCProgressFieldsTest, BandAndModeFieldsAndTheirCaptions) {
    using namespace CorvelModule;
    struct BandCase {
        const char* band;
        qint16 field;
    } const bands[] = {{"20m", 7}, {"20M", 7}, {"160m", 3}, {"2m", 13}, {"60m", -1}, {" 20m", -1}, {"", -1}};
    for (const BandCase& c : bands)
        EXPECT_EQ(BandProgressField(QString::fromLatin1(c.band)), c.field) << c.band;

    Options::SetUserMode1Combo(QStringLiteral("PSK"));
    // Voice and picture modes share field 14 with phone, so several mode names lead to one field.
    EXPECT_EQ(ModeProgressField(QStringLiteral("SSTV")), 14);
    EXPECT_EQ(ModeProgressField(QStringLiteral("DIGVOICE")), 14);
    EXPECT_EQ(ModeProgressField(QStringLiteral("cw")), 15);
    EXPECT_EQ(ModeProgressField(QStringLiteral("rtty")), 16); // whatever the family
    EXPECT_EQ(ModeProgressField(QStringLiteral("NOSUCHMODE")), -1);

    EXPECT_EQ(BandProgressName(3), QStringLiteral("160M"));
    EXPECT_EQ(StatusString::BandProgressName(13), QStringLiteral("2M"));
    EXPECT_EQ(BandFieldName(12).toString(), QStringLiteral("6M"));
    EXPECT_EQ(BandProgressName(14), QString());
    // ModeFieldName gives the fixed name PSK31 for field 17, whatever the option says.
    // ProgressReportModeFieldName follows the user's mode instead: FT8 when that is set, and empty
    // when the option is empty.
    EXPECT_EQ(ModeFieldName(17).toString(), QStringLiteral("PSK31"));
    EXPECT_EQ(ModeFieldName(7).toString(), QString());
    EXPECT_EQ(ProgressReportModeFieldName(16).toString(), QStringLiteral("DIGI"));
    Options::SetUserMode1Combo(QStringLiteral("FT8"));
    EXPECT_EQ(ProgressReportModeFieldName(17).toString(), QStringLiteral("FT8"));
    EXPECT_EQ(ModeFieldName(17).toString(), QStringLiteral("PSK31"));
    Options::SetUserMode1Combo(QString());
    EXPECT_EQ(ProgressReportModeFieldName(17).toString(), QString());
}

// Q ranks with W, and C with F. E, B and M count as 0 here, although the band-mode string ranks
// them above blank by rules of its own.
TEST(DXCCProgressFieldsTest, LetterValuesIgnoreCase) {
    const struct {
        const char* letter;
        qint16 value;
    } cases[] = {{"", 0}, {" ", 0}, {"w", 1}, {"Q", 1}, {"R", 2}, {"F", 3}, {"C", 3},
                 {"V", 4}, {"E", 0}, {"B", 0}, {"M", 0}, {"X", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::ProgressValue(QString::fromLatin1(c.letter)), c.value) << c.letter;
}

TEST(StatusStringTest, PositionsReadsAndWrites) {
    using namespace StatusString;
    // Positions count from 1, eleven bands to a mode: (mode - 14) * 11 + (band - 3) + 1. Band 7 in
    // mode 15 gives 11 + 4 + 1 = 16, and the last pair, 13 and 17, gives 33 + 10 + 1 = 44.
    EXPECT_EQ(GetIndex(3, 14), 1);
    EXPECT_EQ(GetIndex(13, 14), 11);
    EXPECT_EQ(GetIndex(3, 15), 12);
    EXPECT_EQ(GetIndex(7, 15), 16);
    EXPECT_EQ(GetIndex(13, 17), 44);

    QString s(44, QLatin1Char(' '));
    // Index 15 of the QString is position 16, since GetIndex counts from 1.
    s[15] = QLatin1Char('F');
    EXPECT_EQ(GetProgress(s, 7, 15), QStringLiteral("F"));
    EXPECT_EQ(GetProgress(s, 14, 14), QStringLiteral(" ")); // position 12, no range test
    EXPECT_EQ(GetProgress(s, 2, 14), QString());           // position 0
    EXPECT_EQ(GetProgress(s, -1, 14), QString());
    // Only a string of exactly 44 letters is read; any other length gives an empty result instead
    // of a letter from a shifted position.
    for (int length : {0, 43, 45})
        EXPECT_EQ(GetProgress(QString(length, QLatin1Char('F')), 7, 15), QString()) << length;

    const QString pattern = SetProgress(QString(44, QLatin1Char('?')), 7, 15, QStringLiteral("F"));
    // Only position 16 changes: 15 letters before it and 28 after it keep the length at 44.
    EXPECT_EQ(pattern, QString(15, QLatin1Char('?')) + QLatin1Char('F') + QString(28, QLatin1Char('?')));
    // Only the first letter of the text is stored, in upper case, so a longer word cannot lengthen
    // the string.
    EXPECT_EQ(SetProgress(Initialize(), 3, 14, QStringLiteral("worked")).at(0), QLatin1Char('W'));
    const QString blank = Initialize();
    EXPECT_EQ(SetProgress(blank, 3, 14, QString()), blank);
    EXPECT_EQ(SetProgress(blank, -1, 14, QStringLiteral("W")), blank);
    EXPECT_EQ(SetProgress(QString(43, QLatin1Char(' ')), 3, 14, QStringLiteral("W")), QString(43, QLatin1Char(' ')));
    EXPECT_EQ(SetProgress(blank, 2, 14, QStringLiteral("W")), blank); // position 0: reported, unchanged
}

// The options are reset before the grid is formatted and again afterwards, so the awards one test
// pursues do not colour the next test's cells.
class DetailGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgressTableDefinitions::Initialize();
        Options::resetNeutralStore();
        StatusString::FormatGrid(grid, false);
    }
    void TearDown() override { Options::resetNeutralStore(); }
    bool white(int row, int col) const { return grid.cellBackColor(row, col) == 0xFFFFFF; }
    // Whether every data cell of a row is white.
    bool rowWhite(int row) const {
        // Column 0 holds the mode captions, so the data cells are columns 1 to 11, for band fields
        // 3 to 13.
        for (int col = 1; col < 12; ++col)
            if (!white(row, col))
                return false;
        return true;
    }
    // Declared before the grid, so the parent widget is built first and destroyed last.
    QWidget window;
    FlexGrid grid{&window};
};

TEST_F(DetailGridTest, LayoutCaptionsAndLetters) {
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.cols(), 12);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("160m"));
    EXPECT_EQ(grid.textMatrix(0, 11), QStringLiteral("2m"));
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("PHONE"));
    EXPECT_EQ(grid.textMatrix(3, 0), QStringLiteral("DIGI"));
    EXPECT_EQ(grid.textMatrix(4, 0), QStringLiteral("PSK"));

    QString s = StatusString::Initialize();
    s = StatusString::SetProgress(s, 7, 15, QStringLiteral("F"));
    s = StatusString::SetProgress(s, 3, 14, QStringLiteral("W"));
    s = StatusString::SetProgress(s, 4, 14, QStringLiteral("R"));
    s = StatusString::SetProgress(s, 5, 16, QStringLiteral("B"));
    // The painted grid lets the events waiting run.
    bool ran = false;
    // A zero timer fires only when events are processed. Finding it run after UpdateGrid shows
    // that the update processes events itself, so other handlers can run before it returns.
    QTimer::singleShot(0, [&ran] { ran = true; });
    StatusString::UpdateGrid(grid, s, QString());
    EXPECT_TRUE(ran);
    // Row is mode - 13 and column is band - 2, so field 7 in mode 15 lands in row 2, column 5. The
    // stored F is shown as C, in black; W is red and R is blue.
    EXPECT_EQ(grid.textMatrix(2, 5), QStringLiteral("C"));
    EXPECT_EQ(grid.cellForeColor(2, 5), 0);
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("W"));
    EXPECT_EQ(grid.cellForeColor(1, 1), platform::forms::rgb(255, 0, 0));
    EXPECT_EQ(grid.cellForeColor(1, 2), platform::forms::rgb(0, 0, 255));
    EXPECT_EQ(grid.textMatrix(3, 3), QStringLiteral("B"));
    EXPECT_EQ(grid.textMatrix(4, 4), QString());
    EXPECT_FALSE(white(1, 1)); // nothing pursued: nothing white
}

TEST_F(DetailGridTest, NeededRowsAndColumnsAreWhite) {
    // The award checks use the same numbers as the progress fields: 14 and 16 are modes, 7 is a
    // band.
    Options::SetAwardCheck(14, true); // phone
    Options::SetAwardCheck(16, true); // digital
    Options::SetAwardCheck(7, true);  // 20 m
    QString s = StatusString::Initialize();
    s = StatusString::SetProgress(s, 3, 14, QStringLiteral("W"));
    s = StatusString::SetProgress(s, 9, 15, QStringLiteral("F")); // 15 m CW confirmed
    StatusString::UpdateGrid(grid, s, QStringLiteral("PSK"));
    EXPECT_TRUE(rowWhite(1)); // phone: worked but not confirmed anywhere
    EXPECT_TRUE(rowWhite(3)); // digital needed
    EXPECT_TRUE(rowWhite(4)); // and so the family row under it
    EXPECT_FALSE(white(2, 1)); // CW not pursued, 160 m not pursued
    EXPECT_TRUE(white(2, 5));  // 20 m column: no confirmation on any mode

    // One confirmation in the phone block keeps the row from the row rule.
    s = StatusString::SetProgress(s, 11, 14, QStringLiteral("V"));
    StatusString::UpdateGrid(grid, s, QString());
    EXPECT_FALSE(white(1, 1));
    EXPECT_TRUE(white(1, 5)); // still white through its band column
    EXPECT_TRUE(rowWhite(3));
    EXPECT_FALSE(white(4, 1)); // no family: its row is not whitened for digital

    // An empty or all-blank string whitens every data cell even with no award pursued, unlike the
    // first grid test, where letters were present and nothing was pursued.
    for (const QString& empty : {QString(), StatusString::Initialize()}) {
        Options::resetNeutralStore();
        StatusString::UpdateGrid(grid, empty, QString());
        for (int row = 1; row < 5; ++row)
            EXPECT_TRUE(rowWhite(row)) << row;
        EXPECT_EQ(grid.textMatrix(2, 5).trimmed(), QString());
    }
}

// A log with one entity, its progress row made current. UpdateProgressRecord takes no recordset,
// so it works on the one GetProgressRecordset gives; the helpers therefore open the edit first,
// read the written value, and only then store the row.
class RaiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/raise.mdb"), {{"291", "K"}});
        progress = CorvelModule::GetProgressRecordset();
        progress.moveFirst();
    }
    void TearDown() override { testsupport::closeProgressLog(); }
    // Stores a field, raises it with a level, and gives what was written.
    QString raise(qint16 field, const char* stored, qint16 level) {
        progress.edit();
        progress.setValue(field, QString::fromLatin1(stored));
        progress.setValue(19, QString());
        CorvelModule::UpdateProgressRecord(level, field);
        const QString written = progress.value(field).toString();
        progress.update();
        return written;
    }
    // Field 18 holds the 44-letter string. The defaults, band 7 and mode 15, are the cell that the
    // test's own helper fills.
    QString raiseBandModes(const QString& stored, qint16 level, qint16 band = 7, qint16 mode = 15) {
        progress.edit();
        progress.setValue(18, stored);
        CorvelModule::UpdateProgressBandModes(progress, level, band, mode);
        const QString written = progress.value(18).toString();
        progress.update();
        return written;
    }
    testsupport::TempDir dir;
    dao::Database db;
    dao::Recordset progress;
};

// Levels 1 to 3 write W, R and F. Above that the letter depends on the field: level 4 verifies
// only the entity field 19, 5 also a band, 6 a mode, and 7 all three kinds; elsewhere they give F.
// Equal rank is not rewritten, so Q stays at level 1, while E ranks 0 and becomes W.
TEST_F(RaiseTest, FieldsRiseByRankAndNeverFall) {
    const struct {
        qint16 field;
        const char* stored;
        qint16 level;
        const char* written;
    } cases[] = {
        {7, "", 0, ""},   {7, "", -1, ""},  {7, "R", 1, "R"}, {7, "R", 3, "F"}, {7, "Q", 1, "Q"},
        {7, "q", 2, "R"}, {7, "F", 4, "F"}, {19, "F", 4, "V"}, {15, "", 5, "F"}, {15, "", 6, "V"},
        {7, "V", 1, "V"}, {7, "V", 7, "V"}, {7, "E", 1, "W"},  {15, "", 7, "V"}, {19, "", 7, "V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raise(c.field, c.stored, c.level), QString::fromLatin1(c.written))
            << c.field << " " << c.stored << " " << c.level;
    // A band raised to entity-and-band credit verifies the entity too.
    raise(7, "F", 5);
    EXPECT_EQ(progress.value(7).toString(), QStringLiteral("V"));
    EXPECT_EQ(progress.value(19).toString(), QStringLiteral("V"));
    // No field: nothing changes.
    const QStringList before = testsupport::progressRow(QStringLiteral("291"));
    // The edit is open, so a stray write would be stored by update() and show up in the row
    // comparison. -1 is what the field lookups return for an unknown band or mode.
    progress.edit();
    CorvelModule::UpdateProgressRecord(3, -1);
    CorvelModule::UpdateProgressRecord(3, 25);
    progress.update();
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("291")), before);
}

TEST_F(RaiseTest, BandModeLettersRiseByTheirOwnRanking) {
    // Builds a whole string with one letter set, so each comparison also checks that the other 43
    // positions stayed blank.
    auto at = [](const QString& letter) {
        return StatusString::SetProgress(StatusString::Initialize(), 7, 15, letter);
    };
    // An empty field is first filled out to 44 blanks, then the letter is set.
    const QString worked = raiseBandModes(QString(), 1);
    EXPECT_EQ(worked.size(), 44);
    EXPECT_EQ(worked, at(QStringLiteral("W")));
    // Unlike in the single fields, Q gives way to W at level 1. Level 5 turns E into B but leaves
    // M, level 6 turns B into M, and level 7 turns M into V.
    const struct {
        const char* stored;
        qint16 level;
        const char* written;
    } cases[] = {{"E", 5, "B"}, {"M", 5, "M"}, {"B", 6, "M"}, {"Q", 1, "W"}, {"F", 4, "F"},
                 {"V", 7, "V"}, {"M", 7, "V"}, {" ", 0, " "}, {"W", 2, "R"}};
    for (const auto& c : cases)
        EXPECT_EQ(raiseBandModes(at(QString::fromLatin1(c.stored)), c.level), at(QString::fromLatin1(c.written)))
            << c.stored << " " << c.level;
    // A string of the wrong length is left as it is, even at the highest level. Without a band, an
    // empty field stays empty and is not filled with blanks.
    const QString odd(43, QLatin1Char(' '));
    EXPECT_EQ(raiseBandModes(odd, 7), odd);
    EXPECT_EQ(raiseBandModes(QString(), 3, -1, 15), QString());
}

} // namespace
