// The update-or-replace rules of the CBA lookups: emptiness by item type,
// the three writers and the quiet one, the status filled from the QSO's
// confirmations, and the callbook lookup actions report.
#include "common/LocaleInfo.h"
#include "MainWindowFixture.h"

#include "common/ReportFiles.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/OleDate.h"
#include "support/UrlCatcher.h"

#include <QDir>

namespace {

// The tests drive the module's field writers, confirmation status and report functions against the
// item boxes of a started main window. A typical test fills boxes, makes a call, then reads back
// the box, the callbook marks, the status or the report file. The marks, the status, the
// actions-occurred flag and the autofill flag belong to the module and not to the window, so the
// fixture resets them. The first recorded action creates the report file and later ones add a line
// to it, until the operation ends or is abandoned.
int rulesItem(const char* name) {
    for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item)
        if (CorvelModule::QSOFieldName(item) == QLatin1String(name))
            return item;
    // ADD_FAILURE is not fatal and does not leave the test. A misspelt name therefore fails here,
    // and the caller goes on with item 0, so later mismatches in the same row may only follow from
    // this one.
    ADD_FAILURE() << "no item " << name;
    return 0;
}

} // namespace

class CallbookRulesTest : public MainWindowTest {
protected:
    // The report option is switched on after start(), and the flag and the marks are cleared last,
    // so nothing done while starting counts as an action of the test. Tests that need no report
    // call start() alone.
    CorvelMain& startWithReport() {
        CorvelMain& main = start();
        corvelSetup().CBAReportCheck.setValue(1);
        CorvelModule::SetCallbookQueryActionsOccurred(false);
        CorvelModule::ClearCallbookUpdateArray();
        return main;
    }
    // The module's state would outlive the window and reach the next test, so it is reset here,
    // before the base class takes the window down.
    void TearDown() override {
        CorvelModule::ClearCBAQSOStatus();
        CorvelModule::ClearCallbookUpdateArray();
        CorvelModule::SetCallbookQueryActionsOccurred(false);
        CorvelModule::SetCallbookAutoFillInProgress(false);
        MainWindowTest::TearDown();
    }
    // The report's lines so far (the report stays open).
    static QStringList reportLines() {
        return QString::fromUtf8(testsupport::readFile(CorvelModule::GetCallbookQueryActionReportFilename()))
            .split(QStringLiteral("\r\n"));
    }
    // The leading asterisk stands for the callsign part of the name, so reports are found whatever
    // callsign they were made for.
    static QStringList reportFiles() {
        return QDir(CorvelModule::ReportFolderName())
            .entryList({QStringLiteral("* Callbook Lookup Actions *.txt")}, QDir::Files, QDir::Name);
    }
};

TEST_F(CallbookRulesTest, EachItemTypeHasItsEmptinessAndEachWriteItsActionLine) {
    startWithReport();
    struct Case {
        const char* item;
        const char* held;
        const char* offered;
        bool precedence;
        const char* after;
        const char* action; // "" for none
    };
    // The rows run in order against one report that keeps growing. With precedence true a held
    // value gives way only if it counts as empty: 0 for Freq, -1 but neither 0 nor "x" for SFI,
    // blanks for Name. With precedence false the offer wins unless it is blank or, once trimmed,
    // equal to the held text including its letter case.
    const Case cases[] = {
        {"Freq", "0", "14.025", true, "14.025", "CBA Callbook Query set Freq to 14.025"},
        {"SFI", "-1", "150", true, "150", "CBA Callbook Query set SFI to 150"},
        {"SFI", "0", "150", true, "0", ""},
        {"SFI", "x", "150", true, "x", ""},
        {"Name", "   ", "Hiram", true, "Hiram", "CBA Callbook Query set Name to Hiram"},
        {"Name", "Hiram", " Hiram ", false, "Hiram", ""},
        {"Name", "Hiram", "   ", false, "Hiram", ""},
        {"Name", "hiram", "Hiram", false, "Hiram", "CBA Callbook Query changed Name from hiram to Hiram"},
        {"Name", "Percy", "Hiram", true, "Percy", ""},
        {"Call", "ABCDEFGHIJKLM", "ABCDEFGHIJKLMNO", false, "ABCDEFGHIJKLM",
         "CBA Callbook Query changed Call from ABCDEFGHIJKLM to ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) {
        const int item = rulesItem(c.item);
        qsoItemPanels().Fieldbox[item].setText(QString::fromLatin1(c.held));
        // Name and SFI come up in several rows, so a mark left by an earlier row would look like a
        // write in a row that must not write.
        CorvelModule::ClearCallbookUpdateArray();
        // The count is 0 while no report exists, because there is no file of this operation to
        // read yet.
        const int before = CorvelModule::GetCallbookQueryActionsOccurred() ? reportLines().size() : 0;
        CorvelModule::CallbookUpdateOrReplaceField(item, QString::fromLatin1(c.offered), c.precedence);
        // In the Call row the box keeps 13 of the 15 letters offered, while the action line still
        // names all 15.
        EXPECT_EQ(qsoItemPanels().Fieldbox[item].text(), QString::fromLatin1(c.after)) << c.item << " " << c.held;
        const bool written = *c.action != 0;
        EXPECT_EQ(CorvelModule::CallbookUpdateArray(item), written) << c.item << " " << c.held;
        if (written) {
            ASSERT_TRUE(CorvelModule::GetCallbookQueryActionsOccurred());
            const QStringList lines = reportLines();
            // The first write creates the header too: before is 0, so max(0, 11) + 0 gives 11. The
            // second finds 11 and expects 11 + 1 = 12, and the fifth and last ends at 15.
            ASSERT_EQ(lines.size(), std::max(before, 11) + (before ? 1 : 0)) << c.item;
            EXPECT_TRUE(lines[lines.size() - 2].endsWith(QString::fromLatin1(c.action)))
                << lines[lines.size() - 2].toStdString();
        } else if (CorvelModule::GetCallbookQueryActionsOccurred()) {
            EXPECT_EQ(reportLines().size(), before) << c.item << " " << c.held;
        }
    }
}

// Numbers are read as the operator's locale writes them.
TEST_F(CallbookRulesTest, ANumberItemIsEmptyByTheLocalesNumbers) {
    // Under the German locale "0,0" reads as zero, so Freq is empty and is filled although the
    // existing value has precedence. "0,5" is not zero and stays; a reader that stopped at the
    // comma would take it for 0 and overwrite it.
    start();
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("0,0"));
    CorvelModule::CallbookUpdateOrReplaceField(Item::Freq, QStringLiteral("14,025"), true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QStringLiteral("14,025"));
    qsoItemPanels().Fieldbox[Item::TX_Power].setText(QStringLiteral("0,5"));
    CorvelModule::CallbookUpdateOrReplaceField(Item::TX_Power, QStringLiteral("100"), true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::TX_Power].text(), QStringLiteral("0,5"));
    // The locale numbers are shared state, so they are set up afresh for the tests that follow.
    // The checks above are EXPECTs, which do not return early, so this line is reached even when
    // one fails.
    LocaleInfo::Initialize();
}

TEST_F(CallbookRulesTest, TheEntityDatabaseLeavesWhatTheCallbookSetAndTheDistrictDatabaseDoesNot) {
    start();
    CorvelModule::ClearCallbookUpdateArray();
    CorvelModule::CallbookUpdateOrReplaceField(Item::State, QStringLiteral("MA"), false);
    // Precedence is false, so CT would replace MA if State were not marked. The mark from the
    // callbook's write is what stops this writer.
    CorvelModule::DXCCUpdateOrReplaceField(Item::State, QStringLiteral("CT"), false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("MA"));
    CorvelModule::DXCCUpdateOrReplaceField(Item::CONT, QStringLiteral("NA"), false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CONT].text(), QStringLiteral("NA")) << "an item the callbook did not set";
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::CONT));
    // The district writer does not look at the mark and replaces MA. The mark on State stays, and
    // the write to CNTY below shows that this writer sets none of its own.
    CorvelModule::RDAUpdateOrReplaceField(Item::State, QStringLiteral("MO"), false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("MO"));
    EXPECT_TRUE(CorvelModule::CallbookUpdateArray(Item::State));
    CorvelModule::RDAUpdateOrReplaceField(Item::CNTY, QStringLiteral("MO-01"), false);
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::CNTY));

    // The quiet write: no equality test, no mark.
    EXPECT_FALSE(CorvelModule::DXCCUpdateOrReplaceFieldSucceeded(Item::LAT, QStringLiteral("  "), false));
    // CONT already holds NA, yet the result is true, since this writer does not compare the old
    // and new text. The refusals below have two different causes: State is still marked by the
    // callbook, and CONT is not empty while precedence is true.
    EXPECT_TRUE(CorvelModule::DXCCUpdateOrReplaceFieldSucceeded(Item::CONT, QStringLiteral("NA"), false));
    EXPECT_FALSE(CorvelModule::DXCCUpdateOrReplaceFieldSucceeded(Item::State, QStringLiteral("CT"), false));
    EXPECT_FALSE(CorvelModule::DXCCUpdateOrReplaceFieldSucceeded(Item::CONT, QStringLiteral("EU"), true));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CONT].text(), QStringLiteral("NA"));
    // LAT is emptied so that the next write passes even with precedence true.
    qsoItemPanels().Fieldbox[Item::LAT].setText(QString());
    EXPECT_TRUE(CorvelModule::DXCCUpdateOrReplaceFieldSucceeded(Item::LAT, QStringLiteral("41 0' 0\" N"), true));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), QStringLiteral("41 0' 0\" N"));
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::LAT));
}

TEST_F(CallbookRulesTest, ConfirmationsOfTheQSOProtectTheItemsTheyVouchFor) {
    start();
    auto fill = [&](std::initializer_list<std::pair<int, const char *>> items) {
        // Every item a case below sets is blanked first, so that no confirmation leaks from one
        // case into the next. A case that uses a further item needs it added here.
        for (int item : {Item::DXCCID, Item::QSL_Rcvd, Item::State, Item::CQZ, Item::IOTA, Item::CNTY, Item::GRIDSQUARE,
                         Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_RCVD,
                         Item::APP_Varnoke_EQSL_MEMBER, Item::WAZVerified, Item::IOTAVerified, Item::VUCCVerified,
                         Item::APP_Varnoke_LotWConfirmation, Item::WASVerified})
            qsoItemPanels().Fieldbox[item].setText(QString());
        for (const auto& [item, text] : items)
            qsoItemPanels().Fieldbox[item].setText(QString::fromLatin1(text));
        CorvelModule::PopulateCBAQSOStatus(false);
        // The lambda returns by value, so s is a snapshot and does not change when the module's
        // status is filled again or cleared.
        return CorvelModule::CBAQSOStatus();
    };
    auto s = fill({{Item::DXCCID, "291"},
                   {Item::QSL_Rcvd, "y"},
                   {Item::GRIDSQUARE, "FN31pr"},
                   {Item::CQZ, "5"},
                   {Item::IOTA, "NA-001"},
                   {Item::State, "CT"},
                   {Item::CNTY, "CT,Hartford"}});
    // The lower-case "y" counts as a received card, and that card confirms each of the six items
    // because each one is filled in.
    EXPECT_TRUE(s.Populated);
    EXPECT_FALSE(s.ExistingHasPrecedence);
    EXPECT_TRUE(s.DXCCConfirmed && s.GridConfirmed && s.CQConfirmed && s.IOTAConfirmed && s.PrimaryConfirmed &&
                s.SecondaryConfirmed);

    // A later source has the last word: a LoTW confirmation without "G"
    // takes back the card's grid, and an eQSL from a member who is not
    // Authenticity Guaranteed the card's CQ zone.
    s = fill({{Item::DXCCID, "291"},
              {Item::QSL_Rcvd, "Y"},
              {Item::GRIDSQUARE, "FN31pr"},
              {Item::APP_Varnoke_LotW_QSL_RCVD, "Y"},
              {Item::APP_Varnoke_LotWConfirmation, "SZ"},
              {Item::State, "CT"}});
    EXPECT_FALSE(s.GridConfirmed);
    // CQZ is blank in this case, so the zone is confirmed by the LoTW detail "SZ" and not by the
    // content of the zone box.
    EXPECT_TRUE(s.CQConfirmed);
    EXPECT_TRUE(s.PrimaryConfirmed);
    s = fill({{Item::DXCCID, "291"},
              {Item::QSL_Rcvd, "Y"},
              {Item::CQZ, "5"},
              {Item::GRIDSQUARE, "FN31pr"},
              {Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"},
              {Item::APP_Varnoke_EQSL_MEMBER, "Y"}});
    EXPECT_FALSE(s.CQConfirmed);
    EXPECT_TRUE(s.GridConfirmed) << "eQSL says nothing of the grid";
    s = fill({{Item::DXCCID, "291"},
              {Item::QSL_Rcvd, "Y"},
              {Item::GRIDSQUARE, "FN31pr"},
              {Item::APP_Varnoke_LotW_QSL_RCVD, "Y"},
              {Item::APP_Varnoke_LotWConfirmation, "SZ"},
              {Item::State, "CT"}});
    EXPECT_TRUE(s.CQConfirmed);
    EXPECT_TRUE(s.PrimaryConfirmed);
    s = fill({{Item::DXCCID, "291"},
              {Item::GRIDSQUARE, "FN31pr"},
              {Item::APP_Varnoke_LotW_QSL_RCVD, "Y"},
              {Item::APP_Varnoke_LotWConfirmation, "SZ"},
              {Item::State, "CT"}});
    // Without a card the LoTW confirmation gives the same flags as with one, so here it decides
    // these three by itself.
    EXPECT_FALSE(s.GridConfirmed);
    EXPECT_TRUE(s.CQConfirmed);
    EXPECT_TRUE(s.PrimaryConfirmed);

    // No entity: the entity is never confirmed; Canada has no secondary.
    s = fill({{Item::DXCCID, "x"}, {Item::QSL_Rcvd, "Y"}});
    // "x" cannot be read as an entity number, so even a received card leaves the entity
    // unconfirmed.
    EXPECT_FALSE(s.DXCCConfirmed);
    s = fill({{Item::DXCCID, "1"}, {Item::QSL_Rcvd, "Y"}, {Item::State, "ON"}, {Item::CNTY, "anything"}});
    EXPECT_TRUE(s.PrimaryConfirmed);
    EXPECT_FALSE(s.SecondaryConfirmed);
    s = fill({{Item::DXCCID, "1"}, {Item::QSL_Rcvd, "Y"}, {Item::State, "on"}});
    EXPECT_FALSE(s.PrimaryConfirmed) << "province codes in capitals only";

    // eQSL: the CQ zone only for an Authenticity Guaranteed member.
    s = fill({{Item::DXCCID, "291"},
              {Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"},
              {Item::CQZ, "5"},
              {Item::APP_Varnoke_EQSL_MEMBER, "a"},
              {Item::GRIDSQUARE, "FN31"},
              {Item::CNTY, "CT,Hartford"}});
    // The member code "a" works in lower case. The county is confirmed while the primary is not,
    // because State is blank here; the filled grid and the entity show that an eQSL confirms
    // neither.
    EXPECT_TRUE(s.CQConfirmed);
    EXPECT_TRUE(s.SecondaryConfirmed);
    EXPECT_FALSE(s.DXCCConfirmed || s.GridConfirmed || s.IOTAConfirmed || s.PrimaryConfirmed);
    s = fill({{Item::DXCCID, "291"},
              {Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"},
              {Item::CQZ, "5"},
              {Item::APP_Varnoke_EQSL_MEMBER, "Y"}});
    EXPECT_FALSE(s.CQConfirmed);

    // Award verifications.
    s = fill({{Item::DXCCID, "291"},
              {Item::VUCCVerified, "V"},
              {Item::GRIDSQUARE, "FN31"},
              {Item::WAZVerified, "s"},
              {Item::CQZ, "41"},
              {Item::WASVerified, "V"},
              {Item::State, "CT"},
              {Item::IOTAVerified, "V"},
              {Item::IOTA, "EU-005"}});
    // No card, LoTW or eQSL is set in this case, so the confirmed flags come from the award
    // verification items alone.
    EXPECT_TRUE(s.GridConfirmed);
    EXPECT_FALSE(s.CQConfirmed) << "41 is no CQ zone";
    EXPECT_TRUE(s.PrimaryConfirmed);
    EXPECT_TRUE(s.IOTAConfirmed);
    // An IOTA reference is read in every form the IOTA award reads.
    for (const char* iota : {"EU005", "eu 5"}) {
        // The first form lacks the hyphen; the second is in lower case, with a blank and a number
        // not padded to three digits.
        s = fill({{Item::DXCCID, "291"}, {Item::QSL_Rcvd, "Y"}, {Item::IOTA, iota}});
        EXPECT_TRUE(s.IOTAConfirmed) << iota;
    }
    // The form is right, but XX is not a continent, so the card cannot confirm the reference.
    s = fill({{Item::DXCCID, "291"}, {Item::QSL_Rcvd, "Y"}, {Item::IOTA, "XX-005"}});
    EXPECT_FALSE(s.IOTAConfirmed);

    CorvelModule::ClearCBAQSOStatus();
    // The status is read from the module again, because s would still hold the values from before
    // the clearing.
    EXPECT_FALSE(CorvelModule::CBAQSOStatus().Populated);
    EXPECT_FALSE(CorvelModule::CBAQSOStatus().PrimaryConfirmed);
}

TEST_F(CallbookRulesTest, IncludeCountryAddsTheSeparatorOnlyForACountry) {
    // No window is started, as the function works on its two strings alone. It tests for an empty
    // string and not for a blank one, so two spaces count as a country and get the separator.
    EXPECT_EQ(CorvelModule::IncludeCountry(QString(), QStringLiteral("\r\n")), QString());
    EXPECT_EQ(CorvelModule::IncludeCountry(QStringLiteral("Canada"), QStringLiteral("\r\n")),
              QStringLiteral("\r\nCanada"));
    EXPECT_EQ(CorvelModule::IncludeCountry(QStringLiteral("  "), QStringLiteral(", ")), QStringLiteral(",   "));
}

TEST_F(CallbookRulesTest, TheReportLinesDescribeTheQSOInFixedColumns) {
    startWithReport();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("not a date"));
    qsoItemPanels().Fieldbox[Item::Band].setText(QStringLiteral("20M"));
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("ABCDEFGHIJKL"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString());
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("first"));
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("second"));
    const QStringList lines = reportLines();
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[2], QStringLiteral("   Log pathname: ") + corvelSetup().LogPathname.text());
    // The call and the date take 18 characters each and the band 9, so the mode starts at 45. An
    // unreadable date leaves just its two hyphens. The twelve-letter mode is printed whole with
    // three blanks after it, which moves the later columns to the right.
    EXPECT_EQ(lines[9], QStringLiteral("W1AW              ") + QStringLiteral("    -  -          ") +
                            QStringLiteral("20M      ABCDEFGHIJKL   ") + QStringLiteral("         ") +
                            QStringLiteral("[none]").leftJustified(35) + QStringLiteral("first"));
    // The name comes from the entity lookup, so the test does not depend on its spelling. Cut to
    // 32 characters and padded to 35, it leaves at least three blanks before the action.
    const QString entity = CorvelModule::GetDXCCEntity(QStringLiteral("291")).left(32).trimmed();
    EXPECT_EQ(lines[10].mid(45), QStringLiteral("CW          291      ") + entity.leftJustified(35) +
                                     QStringLiteral("second"));
}

TEST_F(CallbookRulesTest, AReportIsMadeOnlyWhenAskedForAndNeverReplacesAnother) {
    startWithReport();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    CorvelModule::SetCallbookAutoFillInProgress(true);
    // The option is still checked here, so the autofill flag alone holds the action back. The next
    // action is held back by the unchecked option alone.
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("autofill"));
    CorvelModule::SetCallbookAutoFillInProgress(false);
    corvelSetup().CBAReportCheck.setValue(0);
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("unchecked"));
    EXPECT_FALSE(CorvelModule::GetCallbookQueryActionsOccurred());
    EXPECT_TRUE(reportFiles().isEmpty());

    // Two operations starting in the same second: two reports.
    corvelSetup().CBAReportCheck.setValue(1);
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("one"));
    const QString first = CorvelModule::GetCallbookQueryActionReportFilename();
    // Abandoning clears the flag but leaves the file in place, so the next action has to find a
    // free name, and both files are counted below.
    CorvelModule::AbandonCallbookQueryActions();
    EXPECT_FALSE(CorvelModule::GetCallbookQueryActionsOccurred());
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("two"));
    const QString second = CorvelModule::GetCallbookQueryActionReportFilename();
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.endsWith(QStringLiteral(" (2).txt"))) << second.toStdString();
    EXPECT_EQ(reportFiles().size(), 2);
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(first)).contains(QStringLiteral("one")));

    // Unchecked before the end: closed without being shown, the flag kept
    // until the next operation clears it.
    corvelSetup().CBAReportCheck.setValue(0);
    // The flag is still set from "two", yet the unchecked option keeps this text out of the open
    // report.
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("not written"));
    CorvelModule::ReportCallbookQueryActions();
    EXPECT_TRUE(CorvelModule::GetCallbookQueryActionsOccurred());
    EXPECT_FALSE(QString::fromUtf8(testsupport::readFile(second)).contains(QStringLiteral("not written")));
}

TEST_F(CallbookRulesTest, TheHeaderNamesTheLogAndFilterAndTheReportOpensWhenTheOperationEnds) {
    UrlCatcher opened;
    startWithReport();
    // The slash cannot stand in a file name, so the name has "k1abc-p", while the heading shows
    // the callsign in capitals with its slash.
    corvelSetup().MyCallsign.setText(QStringLiteral("k1abc/p"));
    logPageDisplay().FilterFrame.setCaption(QStringLiteral("Filter: Band = 20M"));
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("set Name to Hiram"));
    const QString file = CorvelModule::GetCallbookQueryActionReportFilename();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("k1abc-p Callbook Lookup Actions ")))
        << file.toStdString();
    const QStringList lines = reportLines();
    ASSERT_EQ(lines.size(), 11);
    // The time stamp is 10 + 1 + 8 = 19 characters long and ends the base name, as long as no "
    // (2)" follows it. The heading is then checked against this same time rather than the current
    // one.
    const QString created = QFileInfo(file).completeBaseName().right(19); // yyyy-mm-dd hh-nn-ss
    const QDateTime when = QDateTime::fromString(created, QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    ASSERT_TRUE(when.isValid()) << created.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("K1ABC/P Callbook Lookup Actions Report ") +
                            CorvelModule::ReportDateFormat(platform::ole::fromQDateTime(when), QString()));
    EXPECT_EQ(lines[4], QStringLiteral("   Filter: Band = 20M"));
    for (int blank : {1, 3, 5, 6, 8})
        EXPECT_EQ(lines[blank], QString()) << blank;
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("set Name to Hiram")));
    EXPECT_TRUE(opened.paths().isEmpty()) << "shown only when the operation ends";

    CorvelModule::ReportCallbookQueryActions();
    EXPECT_EQ(opened.paths(), QStringList{file});
    // A report that was shown clears the flag, unlike one closed with the option unchecked, so the
    // next action starts a new file.
    EXPECT_FALSE(CorvelModule::GetCallbookQueryActionsOccurred());
    // The next operation's first action makes a report of its own.
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("next"));
    EXPECT_NE(CorvelModule::GetCallbookQueryActionReportFilename(), file);
    CorvelModule::AbandonCallbookQueryActions();
    EXPECT_EQ(opened.paths().size(), 1) << "an abandoned report is not shown";
}

TEST_F(CallbookRulesTest, AReportThatCannotBeCreatedIsReportedAndTriedAgainWithTheNextAction) {
    startWithReport();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    corvelSetup().MyCallsign.setText(QString(300, QLatin1Char('K'))); // a name too long for the file system
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("lost"));
    // The name is kept after the failed creation, which lets the test look for it in the error
    // log.
    const QString failed = CorvelModule::GetCallbookQueryActionReportFilename();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.ReportCallbookQueryAction, "
                                                   "CallbookQueryActionReportFilename = ") +
                                    failed + QStringLiteral(", State = 2")))
        << errorLog().toStdString();
    // The flag stays clear after the failure, and that is why the next action tries to create a
    // report again instead of adding to one that does not exist.
    EXPECT_FALSE(CorvelModule::GetCallbookQueryActionsOccurred());

    corvelSetup().MyCallsign.setText(QStringLiteral("K1ABC"));
    CorvelModule::ReportCallbookQueryAction(QStringLiteral("kept"));
    EXPECT_TRUE(CorvelModule::GetCallbookQueryActionsOccurred());
    const QStringList lines = reportLines();
    // Nine header lines, one action and the empty end: the lost action is not carried over into
    // the new report.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("kept")));
}
