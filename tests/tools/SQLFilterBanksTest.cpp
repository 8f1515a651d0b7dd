// The SQL Query Filters frame of the advanced filter window: its banks, the
// expression boxes' aids, the Filter buttons' refine rule, and the filters
// saved to and restored from a text file.
#include "tools/AdvancedFilter.h"

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "tools/AdvancedFilterNotices.h"
#include "tools/advanced/sqlfilters/SQLFilterFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Both the settings lookups and the removal of the settings file go by this name, so the two must
// stay the same for a test to start without stored values.
const QString kFiltersApp = QStringLiteral("Varnoke");

// The window and its banks are reached through advancedFilter() and are not members, so texts, key
// state and the visible bank outlive a test. SetUp writes the texts and the key state anew, but
// not the visible bank: a test that depends on it first sets it, displays a bank or calls
// Form_Load.
class SQLFilterBanksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        clearSettings();
        for (int n = 0; n < 16; ++n) {
            // Captions c0 to c15 and queries q0 to q15 tell the filters apart. None is empty or
            // begins with A or B, and the short-file test relies on that to tell a replaced text
            // from an untouched one.
            banks().SQLCaption[n].setText(QStringLiteral("c%1").arg(n));
            banks().SQLquery[n].setText(QStringLiteral("q%1").arg(n));
        }
        // A Ctrl press left over from an earlier test would otherwise turn the next click into a
        // refine.
        window().FilterShiftState = 0;
        // The commands move the focus, which a hidden window refuses.
        window().show();
    }
    void TearDown() override {
        window().hide();
        clearSettings();
    }
    // Runs before and after each test, so that neither a stored bank nor a stored filter filename
    // reaches the next one.
    static void clearSettings() {
        QFile::remove(platform::SettingsStore().applicationFile(kFiltersApp));
        Common::ResetSettingsState();
    }
    static AdvancedFilter& window() { return advancedFilter(); }
    static SQLFilterBanks& banks() { return advancedFilter().sqlFilterBanks; }
    static QString setting(const char* section, const char* key) {
        return Common::GetStringSetting(kFiltersApp, QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
    }
    // Gives an empty text both for an empty log and for one that cannot be opened, so a test that
    // expects no errors also passes when no log was written.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The filters whose rows are shown.
    static std::vector<int> shownRows() {
        // The query box decides whether a row counts as shown. The caption, button and label must
        // agree with it, so every call also checks that rows appear and vanish as a whole.
        std::vector<int> shown;
        for (int n = 0; n < 16; ++n) {
            const bool row = banks().SQLquery[n].visible();
            EXPECT_EQ(banks().SQLCaption[n].visible(), row) << n;
            EXPECT_EQ(banks().SQLFilterCmd[n].visible(), row) << n;
            EXPECT_EQ(banks().SQLQueryLabel[n].visible(), row) << n;
            if (row)
                shown.push_back(n);
        }
        return shown;
    }
    testsupport::TempDir dir;
};

TEST_F(SQLFilterBanksTest, EachBankShowsItsFourRowsAndNamesTheNext) {
    const struct {
        int bank;
        std::vector<int> rows;
        const char* caption;
        const char* switchTip;
    } cases[] = {
        {0, {0, 1, 2, 3}, "SQL Query Filters 1-4", "click to display SQL Query Filters 5-8"},
        {1, {4, 5, 6, 7}, "SQL Query Filters 5-8", "click to display SQL Query Filters 9-12"},
        {2, {8, 9, 10, 11}, "SQL Query Filters 9-12", "click to display SQL Query Filters 13-16"},
        {3, {12, 13, 14, 15}, "SQL Query Filters 13-16", "click to display SQL Query Filters 1-4"},
    };
    // Bank b holds rows 4b to 4b+3, its caption counts from 4b+1, and the tip names bank (b+1) mod
    // 4. Bank 3 gives rows 12 to 15, the caption 13-16 and, wrapping round, the tip for 1-4.
    for (const auto& c : cases) {
        banks().DisplaySQLQueryBank(c.bank);
        EXPECT_EQ(shownRows(), c.rows) << c.bank;
        EXPECT_EQ(banks().SQLQueryFilterFrame.caption(), QLatin1String(c.caption));
        EXPECT_EQ(banks().SwitchSQLQueryBankCmd.toolTipText(), QLatin1String(c.switchTip));
    }
}

TEST_F(SQLFilterBanksTest, SwitchCyclesAndStoresTheBank) {
    // Starting at 2 makes three clicks pass through the wrap from 3 to 0. The setting is read
    // after each click, since it must be stored every time and not just at the end.
    banks().VisibleSQLQueryBank = 2;
    for (const char* expected : {"3", "0", "1"}) {
        banks().SwitchSQLQueryBankCmd_Click();
        EXPECT_EQ(setting("Configuration", "SQLQueryBank"), QLatin1String(expected));
    }
    EXPECT_EQ(shownRows(), (std::vector<int>{4, 5, 6, 7}));
    // The window's load shows the stored bank.
    banks().VisibleSQLQueryBank = 0;
    // The field was put at 0 just before, so the 1 found afterwards can only come from the setting
    // that the last click stored.
    banks().Form_Load();
    EXPECT_EQ(banks().VisibleSQLQueryBank, 1);
    EXPECT_EQ(shownRows(), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(SQLFilterBanksTest, TheIndexBringsUpItsBank) {
    // The bank is the index divided by four without remainder: 7 gives 1, 11 gives 2 and 12 gives
    // 3. The first row shown is then four times the bank, so index 7 brings up rows from 4.
    for (const auto& [index, bank] : {std::pair{7, 1}, {12, 3}, {0, 0}, {11, 2}}) {
        banks().DisplaySQLQueryBankForIndex(index);
        EXPECT_EQ(banks().VisibleSQLQueryBank, bank) << index;
        EXPECT_EQ(setting("Configuration", "SQLQueryBank"), QString::number(bank));
        EXPECT_EQ(shownRows().front(), bank * 4);
    }
}

// A damaged stored bank: every row hidden and logged; the next switch keeps
// its two low bits plus one.
TEST_F(SQLFilterBanksTest, ADamagedBankHidesEveryRowUntilTheNextSwitch) {
    // Valid banks run from 0 to 3. With 5 the caption is still worked out by the usual sum, 5 * 4
    // + 1 = 21 up to 24, although no such rows exist. The switch then takes the low two bits of 5,
    // which are 1, adds one and lands on bank 2 with rows 8 to 11.
    Common::SaveSetting(kFiltersApp, QStringLiteral("Configuration"), QStringLiteral("SQLQueryBank"), QStringLiteral("5"));
    banks().Form_Load();
    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(banks().SQLQueryFilterFrame.caption(), QStringLiteral("SQL Query Filters 21-24"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("AdvancedFilter.DisplaySQLQueryBank")));
    banks().SwitchSQLQueryBankCmd_Click();
    EXPECT_EQ(banks().VisibleSQLQueryBank, 2);
    EXPECT_EQ(shownRows(), (std::vector<int>{8, 9, 10, 11}));
}

TEST_F(SQLFilterBanksTest, OnlyCtrlAloneRefinesEvenFromTheKeyboard) {
    std::vector<std::pair<int, bool>> applied;
    const auto connection = QObject::connect(&advancedFilterNotices(), &AdvancedFilterNotices::sqlFilterApplied,
                                             [&applied](int n, bool refine) { applied.emplace_back(n, refine); });
    // (key state of the press, mouse button, refines)
    const struct {
        // The state is compared as a whole: 2 is Ctrl alone, while 3 and 6 also contain that bit
        // but have another key with it and do not refine. The last row shows that the mouse button
        // plays no part.
        int shift;
        int button;
        bool refine;
    } cases[] = {{0, 1, false}, {2, 1, true}, {3, 1, false}, {6, 1, false}, {1, 1, false}, {2, 2, true}};
    for (const auto& c : cases) {
        applied.clear();
        // The press only records the key state; the click that follows sends the notice and
        // decides from that state whether to refine.
        banks().SQLFilterCmd_MouseDown(5, c.button, c.shift);
        EXPECT_TRUE(applied.empty()) << "a press applies nothing";
        banks().SQLFilterCmd_Click(5);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], std::make_pair(5, c.refine)) << c.shift;
    }
    // A keyboard press of another Filter button keeps the last press's state.
    window().FilterShiftState = 2;
    applied.clear();
    // One FilterShiftState serves all the Filter buttons. No press comes before this click, so the
    // 2 set above still counts and filter 9 refines.
    banks().SQLFilterCmd_Click(9);
    EXPECT_EQ(applied, (std::vector<std::pair<int, bool>>{{9, true}}));
    // The handler writes to a vector local to this test, so the connection must not outlive it.
    QObject::disconnect(connection);
}

TEST_F(SQLFilterBanksTest, DoubleClickAppendsTheItemNameAndCtrlASelectsAll) {
    window().FieldNameCombo.clear();
    window().FieldNameCombo.addItem(QStringLiteral("BAND"));
    window().FieldNameCombo.setListIndex(0);
    platform::forms::TextBox& box = banks().SQLquery[3];
    box.setText(QStringLiteral("Call = "));
    // The caret stands inside the text to show that the name goes to the end and not to the caret.
    // Two double-clicks turn the 7 characters into 15, and the caret ends up at 15.
    box.setSelStart(2);
    banks().SQLquery_DblClick(3);
    banks().SQLquery_DblClick(3);
    EXPECT_EQ(box.text(), QStringLiteral("Call = BANDBAND"));
    EXPECT_EQ(box.selStart(), static_cast<int>(box.text().size()));
    EXPECT_EQ(setting("SQLFilters", "SQLQuery3"), QStringLiteral("<none>")) << "stored by the main window";

    // The selection is cleared before each key because the first case selects everything, and the
    // later ones must find that their key selected nothing. Code 65 is the letter A; Ctrl with
    // Shift is not Ctrl+A here.
    for (const auto& [shift, selected] : {std::pair{2, true}, {3, false}, {0, false}}) {
        box.setSelStart(0);
        box.setSelLength(0);
        banks().SQLquery_KeyDown(3, 65, shift);
        EXPECT_EQ(box.selLength(), selected ? static_cast<int>(box.text().size()) : 0) << shift;
    }
}

// Without the Help folder each button names the page it opens.
TEST_F(SQLFilterBanksTest, EachHelpButtonOpensItsPage) {
    // The position in this table is the index of the button. Captions and pages repeat, so a row
    // can be recognised only by its place.
    const std::pair<const char*, const char*> buttons[] = {
        {"Help (Log Items)", "Items.htm"},
        {"Help (Filtering)", "FilterLog.htm"},
        {"Help", "SortLog.htm"},
        {"Help (Modify QSOs)", "ModifyLog.htm"},
        {"Help (Duplicate QSOs)", "FilterLog.htm"},
        {"Help", "FilterLog.htm"},
    };
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(window().HelpCmd[k].caption(), QLatin1String(buttons[k].first));
        // A new script for each button keeps calls() down to the one message of this click.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        window().HelpCmd_Click(k);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("Missing help file: ")));
        EXPECT_TRUE(dialogs.calls()[0].text.endsWith(QLatin1String(buttons[k].second))) << dialogs.calls()[0].text.toStdString();
    }
}

TEST(SQLFilterFileTest, LineBreaksAreMarkedAndRestored) {
    const struct {
        const char* text;
        const char* marked;
    } cases[] = {
        {"", ""},
        {"a\r\nb", "a<CRLF>b"},
        {"\r\n\r\nx\r\n", "<CRLF><CRLF>x<CRLF>"},
        {"lone\rcr\nlf", "lone\rcr\nlf"},
        {"\r\r\n\n", "\r<CRLF>\n"},
    };
    // Each row is checked in both directions. Only a carriage return directly followed by a line
    // feed is marked: in the last row the first \r and the last \n stand alone and stay, and the
    // pair between them becomes the marker.
    for (const auto& c : cases) {
        EXPECT_EQ(SQLFilterFile::ReplaceCRLF(QString::fromLatin1(c.text)), QString::fromLatin1(c.marked)) << c.text;
        EXPECT_EQ(SQLFilterFile::RestoreCRLF(QString::fromLatin1(c.marked)), QString::fromLatin1(c.text)) << c.text;
    }
    // Typed marker text comes back as a break; the lower-case form is no marker.
    EXPECT_EQ(SQLFilterFile::RestoreCRLF(QStringLiteral("a<CRLF>b<crlf>c<CRLF")), QStringLiteral("a\r\nb<crlf>c<CRLF"));
}

TEST_F(SQLFilterBanksTest, SaveThenRestoreGivesTheFiltersBack) {
    // The marker typed into the caption shows that captions are written and read without
    // conversion, and the accented letter shows that the file is UTF-8.
    banks().SQLCaption[0].setText(QStringLiteral("DX <CRLF> \u00e9"));
    banks().SQLquery[0].setText(QStringLiteral("Band = '20M'\r\nand Mode = 'CW'\r\n"));
    // An empty query still gets its own line. Without it the file would end after c15, and the
    // restore would read past the end.
    banks().SQLquery[15].setText(QString());
    const QString path = dir.file(QStringLiteral("filters.txt"));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerFile(path);
        banks().SaveSQLFiltersCmd_Click();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        const platform::FileRequest& asked = dialogs.calls()[0].file;
        EXPECT_EQ(asked.fileName, QStringLiteral("SQLLogFilters"));
        EXPECT_EQ(asked.defaultExt, QStringLiteral(".txt"));
        EXPECT_EQ(asked.filter, QStringLiteral("Text (*.txt)|*.txt"));
        EXPECT_TRUE(asked.overwritePrompt);
    }
    const QByteArray written = testsupport::readFile(path);
    EXPECT_TRUE(written.startsWith("DX <CRLF> \xc3\xa9\r\nBand = '20M'<CRLF>and Mode = 'CW'<CRLF>\r\nc1\r\nq1\r\n"));
    EXPECT_TRUE(written.endsWith("c15\r\n\r\n"));
    // Sixteen filters with two lines each make 32 line ends. The breaks inside query 0 are not
    // among them, because a real break there would shift every later line to the wrong box.
    EXPECT_EQ(written.count("\r\n"), 32);
    EXPECT_EQ(setting("Configuration", "SQLFilterFilename"), path);
    EXPECT_EQ(setting("Configuration", "SQLFilterDirectory"), dir.path());

    // Every box is overwritten first, so a text found after the restore must come from the file.
    for (int n = 0; n < 16; ++n) {
        banks().SQLCaption[n].setText(QStringLiteral("x"));
        banks().SQLquery[n].setText(QStringLiteral("y"));
    }
    testsupport::DialogScript dialogs;
    dialogs.answerFile(path);
    banks().RestoreSQLFiltersCmd_Click();
    EXPECT_EQ(dialogs.calls()[0].file.fileName, path) << "the next dialog proposes the last file";
    EXPECT_EQ(dialogs.calls()[0].file.initDir, dir.path());
    EXPECT_TRUE(dialogs.calls()[0].file.fileMustExist);
    EXPECT_EQ(banks().SQLCaption[0].text(), QStringLiteral("DX <CRLF> \u00e9")) << "captions are not escaped";
    EXPECT_EQ(banks().SQLquery[0].text(), QStringLiteral("Band = '20M'\r\nand Mode = 'CW'\r\n"));
    EXPECT_EQ(banks().SQLCaption[7].text(), QStringLiteral("c7"));
    EXPECT_EQ(banks().SQLquery[15].text(), QString());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("RestoreSQLFiltersCmd_Click")));
}

// A short file replaces the filters it reaches; a read past its end is
// logged, never shown.
TEST_F(SQLFilterBanksTest, AShortFileReplacesOnlyTheFiltersItReaches) {
    // Ending between two filters is silent, as after the ten lines of the second row. Ending
    // between a caption and its query is logged, and so is an empty file. The last row shows that
    // a lone \r ends a line too and that the final line needs no line end: A0, B0, A1 and B1 fill
    // two filters.
    const struct {
        QByteArray content;
        int replaced;      // filters 0..replaced-1 replaced whole
        bool lastCaption;  // the caption of filter `replaced` replaced too
        bool logged;
    } cases[] = {
        {"", 0, false, true},
        {"A0\r\nB0\r\nA1\r\nB1\r\nA2\r\nB2\r\nA3\r\nB3\r\nA4\r\nB4\r\n", 5, false, false},
        {"A0\r\nB0\r\nA1", 1, true, true},
        {"A0\r\nB0\r\n\r\n", 1, true, true},
        {"A0\rB0\r\nA1\r\nB1", 2, false, false},
    };
    for (const auto& c : cases) {
        // Called again by hand to put the starting texts back, since the row before has replaced
        // some of them.
        SetUp();
        const QString path = dir.file(QStringLiteral("short.txt"));
        testsupport::writeFile(path, c.content);
        testsupport::DialogScript dialogs;
        dialogs.answerFile(path);
        banks().RestoreSQLFiltersCmd_Click();
        for (int n = 0; n < 16; ++n) {
            const bool whole = n < c.replaced;
            const bool caption = whole || (c.lastCaption && n == c.replaced);
            // An empty caption counts as replaced because the fourth row has an empty third line,
            // which becomes the caption of filter 1.
            EXPECT_EQ(banks().SQLCaption[n].text().startsWith(QLatin1Char('A')) || banks().SQLCaption[n].text().isEmpty(),
                      caption)
                << c.content.constData() << " filter " << n;
            EXPECT_EQ(banks().SQLquery[n].text().startsWith(QLatin1Char('B')), whole) << c.content.constData() << n;
        }
        EXPECT_EQ(errorLog().contains(QStringLiteral("AdvancedFilter.RestoreSQLFiltersCmd_Click")), c.logged)
            << c.content.constData();
        // An entry left by this row would answer the check of the next one.
        QFile::remove(Common::ErrorLogPathname());
    }
}

TEST_F(SQLFilterBanksTest, LinesAfterTheThirtySecondAreNeverRead) {
    QByteArray content;
    for (int n = 0; n < 16; ++n)
        content += "A" + QByteArray::number(n) + "\r\nB" + QByteArray::number(n) + "\r\n";
    content += "\r\nextra\r\n";
    const QString path = dir.file(QStringLiteral("long.txt"));
    testsupport::writeFile(path, content);
    testsupport::DialogScript dialogs;
    dialogs.answerFile(path);
    banks().RestoreSQLFiltersCmd_Click();
    EXPECT_EQ(banks().SQLCaption[15].text(), QStringLiteral("A15"));
    EXPECT_EQ(banks().SQLquery[15].text(), QStringLiteral("B15"));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("RestoreSQLFiltersCmd_Click")));
}

TEST_F(SQLFilterBanksTest, CancelChangesNothing) {
    testsupport::DialogScript dialogs;
    // One cancel for the save dialog and one for the restore dialog, used in that order.
    dialogs.cancelFile().cancelFile();
    banks().SaveSQLFiltersCmd_Click();
    banks().RestoreSQLFiltersCmd_Click();
    EXPECT_EQ(setting("Configuration", "SQLFilterFilename"), QStringLiteral("<none>"));
    EXPECT_EQ(banks().SQLquery[4].text(), QStringLiteral("q4"));
    EXPECT_EQ(errorLog(), QString());
}

} // namespace
