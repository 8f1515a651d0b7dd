// The item panels' model: the ignore flags and the Edit lock, the change
// reaction of the item boxes, the selector click reaction, the modification
// marks with their online-service warnings, the carried-over values and the
// QSL received list.
#include "QSORecordFixture.h"

#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "qsl/QSLTab.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"

#include <functional>
#include <QStringList>

namespace {

// Follows what happens when the text of a QSO item changes, from the box to its selector, overlay,
// frame caption and buttons, and what an operator's choice in a selector sets off beyond that. A
// write by code updates the display, while a choice also writes the box, marks the QSO modified
// and keeps the value to be carried over. How far a reaction goes depends on shared state:
// one-shot ignore flags, a general ignore switch and the Edit lock. Most tests begin with a saved,
// unlocked QSO, so that the modified flag starts out False. Where a message box is expected, its
// answer is queued before the change that raises it.
constexpr const char* kUploadedTitle = "Changed item in QSO already uploaded to one or more electronic QSLing service";

} // namespace

// Adds two starting states to the record fixture, an unsaved QSO and a saved one that can be
// edited, and a short name for choosing a selector entry.
class ItemPanelsTest : public QSORecordTest {
protected:
    // A new, unsaved QSO in a started window on a new log.
    CorvelMain& startWithNewQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd.click();
        return main;
    }
    // A new QSO that was saved, so that it counts as unmodified.
    CorvelMain& startWithSavedQSO() {
        CorvelMain& main = startWithNewQSO();
        // The tests below also rely on what this QSO holds besides the typed values: they expect
        // 20M and CW as the band and mode before a change.
        typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
        qsoCommands().SaveCmd[0].click();
        EXPECT_FALSE(CorvelModule::GetModified());
        // Logged QSOs are locked by default; these tests edit it.
        if (qsoItemPanels().GetEditVisible())
            qsoCommands().EditCmd_Click();
        return main;
    }
    // Stands for the operator's choice and runs the selector's click reaction, which a write to
    // the item's box by code does not.
    static void pick(int item, const QString& text) { choose(item, text); }
};

TEST_F(ItemPanelsTest, AWriteByCodeKeepsTheSelectorInStepAndItsClickIsConsumed) {
    startWithSavedQSO();
    // The box's change reaction selects the matching entry, and that selection raises a click like
    // the operator's. The ignore flag set for it is used up by the click, so the item is not
    // written a second time and the QSO stays unmodified.
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("ssb"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), QStringLiteral("SSB")) << "the entry of another letter case";
    // A flag still set here would swallow the operator's next real choice.
    EXPECT_FALSE(qsoItemPanels().GetIgnoreFieldComboClick(Item::Mode)) << "the selection's click consumed the flag";
    EXPECT_FALSE(CorvelModule::GetModified()) << "no click reaction ran";

    // A text no entry has: a list selector falls back to its first entry,
    // one that takes typed text shows the text itself.
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("NOSUCHMODE"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].listIndex(), 0);
    qsoItemPanels().Fieldbox[Item::SAT_NAME].setText(QStringLiteral("XY-1"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::SAT_NAME].text(), QStringLiteral("XY-1"));
}

TEST_F(ItemPanelsTest, AConsumedChangeGetsOnlyItsFirstReactions) {
    startWithSavedQSO();
    const QString before = qsoItemPanels().Fieldcombo[Item::Mode].text();
    // The flag covers the next change of this box and is cleared by it. The first "SSB" uses it
    // up, the repeated "SSB" is no change, and "FM" gets the full reaction again.
    qsoItemPanels().SetIgnoreFieldBoxChange(Item::Mode, true);
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("SSB"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), before) << "no selector update for a consumed change";
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("SSB"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), before) << "the same text raises no change at all";
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("FM"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), QStringLiteral("FM")) << "the flag served exactly one change";

    // The first group still runs for a consumed change: the QRZ frame caption.
    qsoItemPanels().SetIgnoreFieldBoxChange(Item::APP_Varnoke_QRZcom_LogID, true);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_QRZcom_LogID].setText(QStringLiteral("12345"));
    EXPECT_EQ(qsoItemPanels().OnlineQSLFrame[3].caption(), QStringLiteral("QRZ (LogID = 12345)"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_QRZcom_LogID].setText(QString());
    EXPECT_EQ(qsoItemPanels().OnlineQSLFrame[3].caption(), QStringLiteral("QRZ"));
}

TEST_F(ItemPanelsTest, WhileChangesAreIgnoredASelectorChoiceChangesNothingButItself) {
    startWithSavedQSO();
    // Unlike the one-shot flags, this switch covers a whole run of changes and has to be turned
    // off by the code that set it. Meanwhile selector and box may disagree: 40M is shown while the
    // item keeps 20M.
    qsoItemPanels().SetIgnoreFieldChanges(true);
    pick(Item::Band, QStringLiteral("40M"));
    qsoItemPanels().SetIgnoreFieldChanges(false);
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Band].text(), QStringLiteral("40M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Band].text(), QStringLiteral("20M"));
    EXPECT_FALSE(CorvelModule::GetModified());
}

TEST_F(ItemPanelsTest, ASelectorChoiceSetsTheItemItsMarksAndItsCarryOver) {
    startWithSavedQSO();
    // Empties the captured originals, so that the first choice below captures "CW" itself.
    qsoCommands().ResetOriginalValues();
    pick(Item::Mode, QStringLiteral("SSB"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), QStringLiteral("SSB"));
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_TRUE(CorvelModule::FieldIsModified(Item::Mode));
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Mode), QStringLiteral("CW")) << "the value before the first choice";
    EXPECT_EQ(qsoCommands().CurrentValue(Item::Mode), QStringLiteral("SSB"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Mode), QStringLiteral("SSB"));
    // The choice also puts the log's current record into edit mode, ready for the save.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::Edit);

    // The original is captured once. Taking it again here would give "SSB", and the value the QSO
    // had before editing would be lost.
    pick(Item::Mode, QStringLiteral("FM"));
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Mode), QStringLiteral("CW")) << "a second choice keeps the captured value";
}

TEST_F(ItemPanelsTest, ALockedQSOPutsTheSelectorBackUntilEdit) {
    startWithSavedQSO();
    qsoCommands().ShowEditLock(true);
    // The refused choice is undone by selecting the stored value, which raises another click. That
    // click has to be consumed as well, and the flag is down afterwards.
    pick(Item::Mode, QStringLiteral("SSB"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), QStringLiteral("CW")) << "restored to the stored value";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), QStringLiteral("CW"));
    EXPECT_FALSE(qsoItemPanels().GetIgnoreFieldComboClick(Item::Mode));
    EXPECT_FALSE(CorvelModule::GetModified());

    // Code still writes a locked QSO's boxes, and their reactions run.
    qsoItemPanels().Fieldbox[Item::Band].setText(QStringLiteral("40M"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Band].text(), QStringLiteral("40M"));

    qsoCommands().EditCmd_Click();
    pick(Item::Mode, QStringLiteral("SSB"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), QStringLiteral("SSB"));
}

TEST_F(ItemPanelsTest, ABandChoiceClearsAFrequencyOutsideIt) {
    startWithSavedQSO();
    // A frequency, the band chosen for it and the frequency left afterwards. 14.025 lies in 20M
    // and stays, but 40M turns it into "0"; an empty or unreadable frequency becomes "0" whatever
    // the band.
    struct Case {
        const char* freq;
        const char* band;
        const char* after;
    } cases[] = {{"14.025", "20M", "14.025"}, {"14.025", "40M", "0"}, {"", "20M", "0"}, {"abc", "40M", "0"}};
    for (const Case& c : cases) {
        qsoItemPanels().Fieldbox[Item::Freq].setText(QString::fromLatin1(c.freq));
        // Choosing 80M first makes the second choice a real change, even where the QSO is on 20M
        // already. It also clears 14.025, which lies outside 80M, so the frequency is written
        // again before the choice under test.
        pick(Item::Band, QStringLiteral("80M"));
        qsoItemPanels().Fieldbox[Item::Freq].setText(QString::fromLatin1(c.freq));
        pick(Item::Band, QString::fromLatin1(c.band));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QString::fromLatin1(c.after)) << c.freq << " " << c.band;
        // The carried-over frequency has to follow the correction, or the next QSO would start
        // with one that does not fit its band.
        EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Freq), QString::fromLatin1(c.after)) << c.freq << " " << c.band;
    }
    // The receive band and frequency form a pair of their own with the same rule: 7.1 lies in 40M
    // and is kept.
    qsoItemPanels().Fieldbox[Item::FREQ_RX].setText(QStringLiteral("7.1"));
    pick(Item::BAND_RX, QStringLiteral("40M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].text(), QStringLiteral("7.1"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::FREQ_RX), QStringLiteral("7.1"));
}

TEST_F(ItemPanelsTest, AModeChoiceFillsEmptyReportsWhenAReportOptionIsOn) {
    startWithSavedQSO();
    corvelSetup().DefaultRSTSentRcvd.setText(QStringLiteral("59/599"));
    // The default reports alone fill nothing; one of the report options has to be on as well.
    pick(Item::Mode, QStringLiteral("SSB"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].text(), QString()) << "both options off";

    corvelSetup().FiveNineRSTCheck.setValue(1);
    // One report is present and the other empty, so a single choice shows both cases: CW fills the
    // empty one with 599 and leaves the 57.
    qsoItemPanels().Fieldbox[Item::RST_Rcvd].setText(QStringLiteral("57"));
    pick(Item::Mode, QStringLiteral("CW"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].text(), QStringLiteral("599"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Rcvd].text(), QStringLiteral("57")) << "a report already present stays";
}

TEST_F(ItemPanelsTest, ASatelliteChoiceSelectsTheSatellitePropagationMode) {
    startWithSavedQSO();
    // Entry 0 is the empty one, so the list needs a second entry before there is a satellite to
    // choose.
    ASSERT_GT(qsoItemPanels().Fieldcombo[Item::SAT_NAME].listCount(), 1);
    qsoItemPanels().Fieldcombo[Item::SAT_NAME].setListIndex(1);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PROP_MODE].text().toUpper(), QStringLiteral("SAT"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SAT_NAME].text(), qsoItemPanels().Fieldcombo[Item::SAT_NAME].list(1));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::PROP_MODE).toUpper(), QStringLiteral("SAT"));

    // The propagation mode is emptied first, so that the check below can tell whether choosing the
    // empty satellite entry sets it again.
    qsoItemPanels().Fieldbox[Item::PROP_MODE].setText(QString());
    qsoItemPanels().Fieldcombo[Item::SAT_NAME].setListIndex(0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SAT_NAME].text(), QString()) << "the empty first entry empties the item";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PROP_MODE].text(), QString());
}

TEST_F(ItemPanelsTest, TheCallsignIsTrimmedAndGridSquaresNormalised) {
    startWithNewQSO();
    // The spaces go, but the letters keep their case; this reaction does not turn the callsign
    // into capitals.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral(" k1abc "));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("k1abc"));
    // Trimming writes to the box whose change is being handled. The guard for that has to be down
    // afterwards, or the next callsign would go unnoticed.
    EXPECT_FALSE(qsoItemPanels().IgnoreCallBoxChange);

    // Case goes by position: the first four characters become upper case and the rest lower case,
    // so "fn42AB" gives "FN42ab". A locator of two characters such as "fN" is treated the same
    // way.
    const std::pair<const char*, const char*> grids[] = {
        {"fn42", "FN42"}, {"fn42AB", "FN42ab"}, {"fN", "FN"}, {"fn42ab12", "FN42ab12"}};
    for (const auto& [typed, shown] : grids) {
        qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QString::fromLatin1(typed));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QString::fromLatin1(shown)) << typed;
    }
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_Grid2].setText(QStringLiteral("io91wm"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_Grid2].text(), QStringLiteral("IO91wm"));
}

TEST_F(ItemPanelsTest, TheQSOFrameCaptionShowsEntityDurationCommentAndCredit) {
    startWithSavedQSO();
    // Looked up by the prefix K, so that the expected caption uses the name the entity database
    // gives for W1AW.
    const QString name = CorvelModule::GetDXCCName(QStringLiteral("K"));
    // Measured from the begin at 11:30:00. Below one minute the caption has two zeros, as in
    // "00:45"; from there on it counts minutes without hours, so 12:45:00 gives "75:00". No
    // duration is shown for an end equal to the begin, before it, ten hours later or unreadable.
    struct Case {
        const char* end;
        const char* duration;
    } cases[] = {{"2023-12-31 11:30:45", " (00:45)"}, {"2023-12-31 11:31:00", " (1:00)"},
                 {"2023-12-31 11:32:05", " (2:05)"},  {"2023-12-31 12:45:00", " (75:00)"},
                 {"2023-12-31 11:30:00", ""},         {"2023-12-31 21:30:00", ""},
                 {"2023-12-31 11:00:00", ""},         {"no date", ""}};
    for (const Case& c : cases) {
        qsoItemPanels().Fieldbox[Item::QSO_End].setText(QString::fromLatin1(c.end));
        EXPECT_EQ(qsoItemPanels().QSOFrame.caption(), QStringLiteral("QSO: ") + name + QString::fromLatin1(c.duration)) << c.end;
    }
    // 200 seconds after the begin, hence "3:20". The parts keep a fixed order: entity, duration,
    // comment note, credit note.
    qsoItemPanels().Fieldbox[Item::QSO_End].setText(QStringLiteral("2023-12-31 11:33:20"));
    qsoItemPanels().Fieldbox[Item::Comment].setText(QStringLiteral("nice"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("17"));
    EXPECT_EQ(qsoItemPanels().QSOFrame.caption(),
              QStringLiteral("QSO: ") + name + QStringLiteral(" (3:20) (comment in Details panel) - linked to DXCC Credit"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_CreditOnly].setText(QStringLiteral("Y"));
    // With the credit number gone, the credit-only mark supplies the last part of the caption
    // instead of the link to a credit.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
    EXPECT_EQ(qsoItemPanels().QSOFrame.caption(),
              QStringLiteral("QSO: ") + name + QStringLiteral(" (3:20) (comment in Details panel) - credit only QSO"));
}

TEST_F(ItemPanelsTest, TheConfirmButtonsFollowTheReceivedStatuses) {
    startWithSavedQSO();
    // Here the buttons follow the change of the box itself, without a call that enables the items.
    // On this path a lower-case "v" counts as verified. "S" is enough to offer Verify for LoTW.
    const struct {
        int item;
        const char* status;
        bool cfm;
        bool vfy;
    } cases[] = {{Item::QSL_Rcvd, "", true, false},
                 {Item::QSL_Rcvd, "Y", false, true},
                 {Item::QSL_Rcvd, "v", false, false},
                 {Item::QSL_Rcvd, "R", true, false},
                 {Item::APP_Varnoke_EQSL_QSL_RCVD, "Y", false, true},
                 {Item::APP_Varnoke_EQSL_QSL_RCVD, "V", false, false},
                 {Item::APP_Varnoke_EQSL_QSL_RCVD, "R", true, false},
                 {Item::APP_Varnoke_LotW_QSL_RCVD, "S", false, true},
                 {Item::APP_Varnoke_LotW_QSL_RCVD, "V", false, false},
                 {Item::APP_Varnoke_LotW_QSL_RCVD, "", true, false}};
    for (const auto& c : cases) {
        qsoItemPanels().Fieldbox[c.item].setText(QString::fromLatin1(c.status));
        QSLTab::CommandButton &cfm = c.item == Item::QSL_Rcvd                    ? qslTab().ConfirmCmd
                                     : c.item == Item::APP_Varnoke_EQSL_QSL_RCVD ? qslTab().eQSL_CFMCmd
                                                                                 : qslTab().LoTW_CFMCmd;
        QSLTab::CommandButton &vfy = c.item == Item::QSL_Rcvd                    ? qslTab().VerifyCmd
                                     : c.item == Item::APP_Varnoke_EQSL_QSL_RCVD ? qslTab().eQSL_VFYCmd
                                                                                 : qslTab().LoTW_VFYCmd;
        EXPECT_EQ(cfm.enabled(), c.cfm) << c.item << " " << c.status;
        EXPECT_EQ(vfy.enabled(), c.vfy) << c.item << " " << c.status;
    }
    // The option must not be on yet, or the check after the write would say nothing about "B".
    EXPECT_NE(corvelSetup().DXCCPartialCreditCheck.value(), 1);
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("B"));
    EXPECT_EQ(corvelSetup().DXCCPartialCreditCheck.value(), 1) << "a partial-credit status turns partial credit on";
    // Turning partial credit on rebuilds the selector: the seven usual entries, counting the empty
    // one, and E, B and M make ten.
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::QSL_Rcvd].listCount(), 10);
}

TEST_F(ItemPanelsTest, NumericAndDateOverlaysShowTheItemForReading) {
    startWithSavedQSO();
    // Item, stored text and the text its overlay shows. The K index is rounded to a whole number
    // with halves going to the even one, so 3.5 gives 4 and 2.5 gives 2. Negative or unreadable
    // numbers, a zero frequency and the date 4000-01-01 leave the overlay empty.
    const struct {
        int item;
        const char* text;
        const char* shown;
    } cases[] = {{Item::K_INDEX, "3.5", "4"}, {Item::K_INDEX, "2.5", "2"}, {Item::K_INDEX, "-1", ""},
                 {Item::K_INDEX, "x", ""},    {Item::A_INDEX, "12", "12"}, {Item::Freq, "0", ""},
                 {Item::Freq, "abc", ""},     {Item::Freq, "", ""},        {Item::QSLSDATE, "4000-01-01", ""},
                 {Item::QSLSDATE, "", ""}};
    for (const auto& c : cases) {
        qsoItemPanels().Fieldbox[c.item].setText(QString::fromLatin1(c.text));
        // An item has its overlay in one of two control arrays, so the kind of item has to be
        // known before indexing.
        const QSOItemPanels::TextBox& overlay = ItemValueRules::IsDateBoxItem(c.item) ? qsoItemPanels().DateBox[c.item] : qsoItemPanels().FormatBox[c.item];
        EXPECT_EQ(overlay.text(), QString::fromLatin1(c.shown)) << c.item << " " << c.text;
    }
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("1296.1"));
    double mhz = 0;
    // Read back as a number, since the separators depend on the regional settings; the length then
    // shows that grouping and three decimals are there.
    EXPECT_TRUE(PanelFormat::ReadNumber(qsoItemPanels().FormatBox[Item::Freq].text(), mhz));
    EXPECT_DOUBLE_EQ(mhz, 1296.1);
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::Freq].text().size(), QStringLiteral("1,296.100").size()) << "grouped, three decimals";
    qsoItemPanels().Fieldbox[Item::QSLSDATE].setText(QStringLiteral("2023-05-06"));
    double date = 0;
    // The date is also read back, because the order of day, month and year depends on the regional
    // settings.
    EXPECT_TRUE(PanelFormat::ReadDate(qsoItemPanels().DateBox[Item::QSLSDATE].text(), date));
    EXPECT_EQ(platform::ole::isoDate(date), QStringLiteral("2023-05-06"));
}

TEST_F(ItemPanelsTest, TheEntityCodeMovesTheEntitySelector) {
    startWithSavedQSO();
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    const QString usa = CorvelModule::GetDXCCEntity(QStringLiteral("291"));
    // Selecting nothing would also give an empty text, so an empty name would make the comparison
    // with the selector below worthless.
    ASSERT_FALSE(usa.isEmpty());
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("999"));
    EXPECT_EQ(qsoItemPanels().DXCCEntityCombo.listIndex(), 0) << "a code not in the entity database";
    // Back to a known entity, so that the fall to entry 0 below comes from 40000, which is above
    // the 16-bit limit of 32767, and not from the 999 before it.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    EXPECT_EQ(qsoItemPanels().DXCCEntityCombo.text(), usa);
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("40000"));
    EXPECT_EQ(qsoItemPanels().DXCCEntityCombo.listIndex(), 0) << "no 16-bit code";
}

TEST_F(ItemPanelsTest, AnUploadedQSOsChangedItemTurnsItsStatusesAndWarnsOncePerService) {
    startWithSavedQSO();
    // Starting the window may already have shown dialogs, so the test counts from here and indexes
    // its own from 0.
    const size_t base = dialogs->calls().size();
    const auto shown = [this, base] { return dialogs->calls().size() - base; };
    const auto text = [this, base](size_t n) { return dialogs->calls()[base + n].text; };
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("Y"));
    // The third argument asks for the warning. The statuses turn from "Y" to "M" whether or not
    // the prompt option is on.
    CorvelModule::SetFieldModified(Item::Band, true, true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].text(), QStringLiteral("M"));
    EXPECT_EQ(shown(), 0u) << "no prompt while the option is off";

    qslSetup().generalPage().PrompteQSLLoTWChange.setValue(1);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSL_SENT].setText(QStringLiteral("Y"));
    // Queued beforehand, because the message box opens inside the next call.
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::SetFieldModified(Item::Band, true, true);
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(dialogs->calls()[base].title, QString::fromLatin1(kUploadedTitle));
    // The text names the item, then callsign, begin, band and mode, then the services. Band
    // concerns QRZ as well, but its status is already "M" from the first change, so it is not
    // listed.
    EXPECT_EQ(text(0),
              QStringLiteral("Changed Band item in QSO with W1AW at 2023-12-31 11:30:00 on 20M in CW\r\n\r\n"
                             "after completing and saving changes, resubmit this QSO to these electronic QSL "
                             "services: Club Log, LoTW"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    CorvelModule::SetFieldModified(Item::Call, true, true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("M")) << "M on every qualifying change";
    EXPECT_EQ(shown(), 1u) << "each service is named once";

    // Reset with the QSO's modified flag: the warnings may come again.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    EXPECT_FALSE(CorvelModule::FieldIsModified(Item::Band));
    // "U" counts as uploaded to eQSL just as "Y" does. The submode concerns eQSL and LoTW but not
    // Club Log, so the message names those two; LoTW still has its "Y" from above.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_QSL_SENT].setText(QStringLiteral("U"));
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::SetFieldModified(Item::APP_Varnoke_SUBMODE, true, true);
    ASSERT_EQ(shown(), 2u);
    EXPECT_TRUE(text(1).endsWith(QStringLiteral("these electronic QSL services: eQSL, LoTW")));
}

TEST_F(ItemPanelsTest, ServiceImpactFollowsItsTableAndTheTrackingOptions) {
    CorvelMain& main = startWithSavedQSO();
    Q_UNUSED(main);
    // Turns the four answers into digits in the order Club Log, eQSL, LoTW, QRZ, so "1101" means
    // that LoTW alone is not concerned.
    const auto impact = [](int item) {
        const CorvelModule::QSLServiceImpact i = CorvelModule::FieldImpactsQSLService(static_cast<qint16>(item));
        return QString::fromLatin1("%1%2%3%4").arg(i.ClubLog).arg(i.eQSL).arg(i.LoTW).arg(i.QRZ);
    };
    EXPECT_EQ(impact(Item::Band), QStringLiteral("1111"));
    EXPECT_EQ(impact(Item::DXCCID), QStringLiteral("1101"));
    EXPECT_EQ(impact(Item::STATION_CALLSIGN), QStringLiteral("1011"));
    EXPECT_EQ(impact(Item::APP_Varnoke_SUBMODE), QStringLiteral("0110"));
    EXPECT_EQ(impact(Item::GRIDSQUARE), QStringLiteral("1001"));
    EXPECT_EQ(impact(Item::APP_Varnoke_ClubLog_QSL_Rcvd), QStringLiteral("1000"));
    EXPECT_EQ(impact(Item::QSLSDATE), QStringLiteral("0001"));
    EXPECT_EQ(impact(Item::Name), QStringLiteral("0000"));
    EXPECT_EQ(impact(Item::CQZ), QStringLiteral("0000"));
    // Set as the log opening sets it, without the operator's questions.
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(true);
    // The CQ zone matters to a service just while WAZ progress is tracked: the same item goes from
    // "0000" to "1100".
    corvelSetup().WAZProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(false);
    EXPECT_EQ(impact(Item::CQZ), QStringLiteral("1100"));
}

TEST_F(ItemPanelsTest, WithoutWarnTheClubLogStatusStaysButQRZTurns) {
    startWithSavedQSO();
    const size_t base = dialogs->calls().size();
    const auto shown = [this, base] { return dialogs->calls().size() - base; };
    const auto text = [this, base](size_t n) { return dialogs->calls()[base + n].text; };
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSL_SENT].setText(QStringLiteral("Y"));
    qslSetup().generalPage().PrompteQSLLoTWChange.setValue(1);
    dialogs->answerMsgBox(platform::vbOK);
    // With the third argument False, Club Log keeps its "Y". QRZ is still turned to "M" and named
    // in the prompt, and with one service the text uses the singular.
    CorvelModule::SetFieldModified(Item::QSL_Rcvd, true, false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("Y"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].text(), QStringLiteral("M"));
    ASSERT_EQ(shown(), 1u);
    EXPECT_TRUE(text(0).endsWith(QStringLiteral("this electronic QSL service: QRZ")));

    // A change of item 3 concerns no LoTW upload; an unreadable begin shows "?".
    CorvelModule::SetModified(false, QStringLiteral("test"));
    // Both statuses are emptied so that LoTW, still at "Y", is the one upload left. The entity
    // code does not concern LoTW, so no message box comes and no answer is queued.
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QString());
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QString());
    CorvelModule::SetFieldModified(Item::DXCCID, true, true);
    EXPECT_EQ(shown(), 1u);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("later"));
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::SetFieldModified(Item::DXCCID, true, true);
    ASSERT_EQ(shown(), 2u);
    EXPECT_TRUE(text(1).startsWith(QStringLiteral("Changed DXCCID item in QSO with W1AW at ? on 20M")));
}

TEST_F(ItemPanelsTest, CarriedValuesSurviveTheRegistryAndForgetADeletedMyQTH) {
    startOnNewLog();
    // The number in a setting's name is the item number, as the checks below show: 4 is the
    // frequency, 39 the receive frequency, 33 the myQTH ID, 19 the begin and 1 the callsign.
    setting("Configuration", "PrevFieldValue4", QStringLiteral("14.2"));
    setting("Configuration", "PrevFieldValue39", QStringLiteral("7.0255"));
    setting("Configuration", "PrevFieldValue33", QStringLiteral("Home"));
    setting("Configuration", "PrevFieldValue19", QStringLiteral("not a date"));
    setting("Configuration", "PrevFieldValue1", QStringLiteral("W1AW"));
    CorvelModule::InitializePrevFieldValues();
    // Frequencies come back with at least three and at most six decimals: 14.2 becomes 14.200 and
    // 7.0255 stays as it is, six characters each.
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Freq), PanelFormat::FormatNumber(14.2, QStringLiteral("0.000###")));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Freq).size(), 6);
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::FREQ_RX).size(), 6);
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), QString()) << "a begin that is no date is not present";
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Call), QString()) << "the callsign is not carried";
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Mode), QString());

    // The callsign can be set in memory, but saving passes over it, so the registry keeps the
    // "W1AW" written above.
    CorvelModule::SetPrevFieldValue(Item::Call, QStringLiteral("K9X"));
    CorvelModule::SetPrevFieldValue(Item::Mode, QStringLiteral("CW"));
    CorvelModule::SavePrevFieldValues();
    EXPECT_EQ(stored("Configuration", "PrevFieldValue5"), QStringLiteral("CW"));
    EXPECT_EQ(stored("Configuration", "PrevFieldValue19"), QStringLiteral("not a date")) << "written back unchanged";
    EXPECT_EQ(stored("Configuration", "PrevFieldValue1"), QStringLiteral("W1AW")) << "not written";
    EXPECT_EQ(stored("Configuration", "PrevFieldValue94"), QString()) << "an empty carried value is written";

    // Another myQTH's name leaves the carried one alone. The match ignores case, so "HOME" clears
    // "Home", in memory and in the registry at once, without a separate save.
    CorvelModule::ClearDeletedMyQTHPrevFieldValue(QStringLiteral("Away"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::MYQTHID), QStringLiteral("Home"));
    CorvelModule::ClearDeletedMyQTHPrevFieldValue(QStringLiteral("HOME"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::MYQTHID), QString());
    EXPECT_EQ(stored("Configuration", "PrevFieldValue33"), QString());
}

TEST_F(ItemPanelsTest, TheQSLReceivedListFollowsPartialCredit) {
    startOnNewLog();
    // Joins the entries with commas; the empty first entry shows up as the comma at the start.
    const auto entries = [] {
        QStringList list;
        for (int i = 0; i < qsoItemPanels().Fieldcombo[Item::QSL_Rcvd].listCount(); ++i)
            list << qsoItemPanels().Fieldcombo[Item::QSL_Rcvd].list(i);
        return list.join(QLatin1Char(','));
    };
    corvelSetup().DXCCPartialCreditCheck.setValue(0);
    // Called directly for the starting list, since setting a box to the value it already has need
    // not set off its reaction. The later changes of the box rebuild the list by themselves.
    CorvelModule::InitializeQSLRcvdCombo();
    EXPECT_EQ(entries(), QStringLiteral(",R,Y,S,V,I,X"));
    EXPECT_FALSE(qsoItemPanels().QSLKey[12].visible());
    corvelSetup().DXCCPartialCreditCheck.setValue(1);
    EXPECT_EQ(entries(), QStringLiteral(",R,Y,S,V,I,X,E,B,M"));
    EXPECT_TRUE(qsoItemPanels().QSLKey[14].visible());
    corvelSetup().DXCCPartialCreditCheck.setValue(0);
    EXPECT_EQ(entries(), QStringLiteral(",R,Y,S,V,I,X"));
}

TEST_F(ItemPanelsTest, FlagsLeftSetAreGoneAfterARowChangeAndRowsKeepTheOverlaysInStep) {
    startOnNewLog();
    // The two QSOs are added with the log closed, and opening it again lands on the last of them,
    // BB2B. That leaves AA1A as a different row to move to.
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    // Set without a change or click to use them up, as an interrupted reaction would leave them.
    // The row change has to clear them, or the new row's values would not reach their selectors
    // and overlays.
    qsoItemPanels().SetIgnoreFieldBoxChange(Item::Name, true);
    qsoItemPanels().SetIgnoreFieldComboClick(Item::Mode, true);
    qsoItemPanels().SetIgnoreFormatBoxChange(Item::Freq, true);
    logPageDisplay().LogPosition.recordset().moveFirst();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    EXPECT_FALSE(qsoItemPanels().GetIgnoreFieldComboClick(Item::Mode));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain.ClearIgnoreFlags"))) << "one grid column per item";
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), QStringLiteral("CW")) << "the selector shows the row's value";
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Band].text(), QStringLiteral("20M"));
    EXPECT_FALSE(qsoItemPanels().QSOFrame.caption().isEmpty());

    // While changes are ignored (a bulk walk of the log) rows change the
    // boxes and nothing else.
    const QString firstBegin = qsoItemPanels().DateBox[Item::QSO_Begin].text();
    const QString firstBeginItem = qsoItemPanels().Fieldbox[Item::QSO_Begin].text();
    ASSERT_FALSE(firstBegin.isEmpty());
    qsoItemPanels().SetIgnoreFieldChanges(true);
    logPageDisplay().LogPosition.recordset().moveLast();
    qsoItemPanels().SetIgnoreFieldChanges(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    // The begins of the two rows must differ, or an unchanged date box would prove nothing.
    EXPECT_NE(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), firstBeginItem);
    EXPECT_EQ(qsoItemPanels().DateBox[Item::QSO_Begin].text(), firstBegin) << "the begin's date box was left alone";
    EXPECT_FALSE(CorvelModule::GetModified());
}

TEST_F(ItemPanelsTest, OnlyAContextMenuEditMarksTheQSOModifiedHere) {
    startWithSavedQSO();
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Hiram"));
    EXPECT_FALSE(CorvelModule::GetModified()) << "a write by code";
    // 2 stands for the right mouse button: a paste or cut from the context menu reaches the box as
    // a plain text change, and the button is what tells it from a write by code. Back at -1, later
    // writes count as code again.
    qsoItemPanels().FieldboxMouseButton = 2;
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Hiram Percy"));
    qsoItemPanels().FieldboxMouseButton = -1;
    EXPECT_TRUE(CorvelModule::GetModified());
}

namespace {

// An item number past the items is a subscript error that each operation
// reports under its own name; nothing is stored and the getters answer False.
TEST_F(ItemPanelsTest, AnItemNumberPastTheItemsIsReportedAndStoresNothing) {
    startOnNewLog();
    QSOItemPanels& p = qsoItemPanels();
    // The trace that the error log must contain, and the call that has to leave it there. The
    // getters check their answer inside the call.
    const struct {
        const char* trace;
        std::function<void()> call;
    } cases[] = {
        {"CorvelMain.SetIgnoreFieldBoxChange", [&p] { p.SetIgnoreFieldBoxChange(Item::Count, true); }},
        {"CorvelMain.SetIgnoreFieldComboClick", [&p] { p.SetIgnoreFieldComboClick(Item::Count, true); }},
        {"CorvelMain.SetIgnoreFormatBoxChange", [&p] { p.SetIgnoreFormatBoxChange(Item::Count, true); }},
        {"CorvelMain.SetFieldVisibility", [&p] { p.SetFieldVisibility(Item::Count, true); }},
        {"CorvelMain.GetIgnoreFieldComboClick", [&p] { EXPECT_FALSE(p.GetIgnoreFieldComboClick(Item::Count)); }},
        {"CorvelModule.SetFieldModified, theField = 126, theValue = True, Summary = ",
         [] { CorvelModule::SetFieldModified(Item::Count, true, true); }},
        {"CorvelModule.FieldIsModified", [] { EXPECT_FALSE(CorvelModule::FieldIsModified(Item::Count)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        // The trace must not be in the log yet, or finding it after the call would not show that
        // the call put it there.
        ASSERT_FALSE(errorLog().contains(QString::fromLatin1(c.trace)));
        c.call();
        EXPECT_TRUE(errorLog().contains(QString::fromLatin1(c.trace))) << errorLog().toStdString();
    }
    // The setter above was refused for this number, and the getter answers False for it too.
    EXPECT_FALSE(p.GetFieldVisibility(Item::Count));
}

} // namespace
