// The entity-dependent layout of the current QSO's items, the enabling of
// the item panel and its buttons, and the overflow marks of item labels.
#include "MainWindowFixture.h"
#include "reference/subdivisions/RegionalAwards.h"

#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "qsl/QSLTab.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ItemAccess.h"

// Drives the layout of the current QSO's items through CorvelModule and checks what the panel's
// labels, boxes, selectors and buttons show afterwards. The tests share one start: startEnabled
// clears what would block a layout and forgets the last entity, then layOut writes an entity code
// and asks for its layout. The module remembers the entity it laid out last and skips a repeated
// one, so a test that wants the same entity laid out again first sets that record to -1. Further
// tests cover switching the whole panel on and off, the confirm and verify buttons, and the red
// label of a value too long for its item.
class ItemLayoutTest : public MainWindowTest {
protected:
    // Started on the default log, the item panel enabled and no entity laid out.
    CorvelMain& startEnabled() {
        CorvelMain& main = start();
        EXPECT_TRUE(CorvelModule::LogOpen());
        // A running row-change timer holds the layout back, so it is stopped here. The first-QSO
        // button is switched on because enabling the items leaves Delete off without it.
        logPageDisplay().RowChangeLookupTimer.setEnabled(false);
        logPageDisplay().LogFirstCmd.setEnabled(true);
        CorvelModule::SetFieldEnable(true);
        // Reset after the other calls, whatever they laid out: -1 matches no entity code, so the
        // first layOut of a test counts as a change of entity.
        CorvelModule::SetLastFieldVisibilityDXCC(-1);
        return main;
    }
    // The code goes into the item's box before the update, so that the item and the argument name
    // the same entity when the layout runs.
    static void layOut(qint16 entity) {
        qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString::number(entity));
        CorvelModule::UpdateFieldVisibility(entity);
    }
};

TEST_F(ItemLayoutTest, NoEntityGivesTheBaseLayout) {
    startEnabled();
    // The USA goes first so that the base layout has captions, tips and visible items to undo;
    // starting from 0 would not show that they are put back.
    layOut(291);
    layOut(0);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("pri sub"));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::CNTY].caption(), QStringLiteral("sec sub"));
    EXPECT_FALSE(qsoItemPanels().Fieldcombo[Item::State].enabled());
    EXPECT_FALSE(qsoItemPanels().Fieldcombo[Item::CNTY].enabled());
    EXPECT_FALSE(qsoItemPanels().OpenStateCmd.enabled());
    EXPECT_FALSE(qsoItemPanels().OpenCountyCmd.enabled());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].toolTipText(), QStringLiteral("primary administrative subdivision"));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::CNTY].toolTipText(), QStringLiteral("secondary administrative subdivision"));
    // Label, box and the recorded visibility are checked together, because code can ask
    // GetFieldVisibility instead of the control, and the answers have to agree.
    for (int item : {Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION}) {
        EXPECT_FALSE(qsoItemPanels().fieldlabel[item].visible()) << item;
        EXPECT_FALSE(qsoItemPanels().Fieldbox[item].visible()) << item;
        EXPECT_FALSE(qsoItemPanels().GetFieldVisibility(item)) << item;
    }
    EXPECT_FALSE(qsoItemPanels().OpenDOKCmd.visible());
    EXPECT_FALSE(qsoItemPanels().OpenCQWAECmd.visible());
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::PROVINCE].visible());
}

TEST_F(ItemLayoutTest, TheUSAHasStatesAndCountiesAndItsARRLSection) {
    startEnabled();
    // The county selector depends on the state, so the state is emptied before the layout; line by
    // line the rest of the USA layout is the same with or without one.
    qsoItemPanels().Fieldbox[Item::State].setText(QString());
    layOut(291);
    // Read from the entity database, so that the tool tips are compared with whatever name it
    // holds for 291.
    const QString name = CorvelModule::GetDXCCEntity(QStringLiteral("291"));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("state"));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::CNTY].caption(), QStringLiteral("county"));
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::State].enabled());
    EXPECT_TRUE(qsoItemPanels().OpenStateCmd.enabled());
    EXPECT_TRUE(qsoItemPanels().OpenCountyCmd.enabled());
    EXPECT_FALSE(qsoItemPanels().Fieldcombo[Item::CNTY].enabled()) << "no county selector without a state";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].toolTipText(), QStringLiteral("primary administrative subdivision (") + name +
                                                   QStringLiteral(": State)"));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::CNTY].toolTipText(), QStringLiteral("secondary administrative subdivision (") + name +
                                                     QStringLiteral(": County)"));
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::ARRL_SECT].visible());
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::ARRL_SECT].visible());
    EXPECT_TRUE(qsoItemPanels().GetFieldVisibility(Item::ARRL_SECT));
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::APP_Varnoke_DOK].visible());
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::APP_Varnoke_REGION].visible());

    // The same entity again: only the credit button follows item 112.
    qsoItemPanels().fieldlabel[Item::State].setCaption(QStringLiteral("changed"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("7"));
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("changed"));
    EXPECT_TRUE(qslTab().DisplayCreditCmd.enabled());

    // Codes out of range change nothing else and leave the record as it was.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
    CorvelModule::UpdateFieldVisibility(1001);
    CorvelModule::UpdateFieldVisibility(-5);
    EXPECT_FALSE(qslTab().DisplayCreditCmd.enabled());
    // The record still says 291 after 1001 and -5, so a rejected code does not make the next call
    // for 291 look like a new entity.
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), 291);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("changed"));

    // Forced: laid out again; with a state the county selector is usable.
    qsoItemPanels().Fieldbox[Item::State].setText(QStringLiteral("CT"));
    // Without this reset the next call would find 291 already laid out and leave "changed" in the
    // caption.
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("state"));
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::CNTY].enabled());
}

TEST_F(ItemLayoutTest, NothingIsLaidOutWhileTheItemsAreDisabledOrTheRowMoves) {
    startEnabled();
    // With a credit number present, an update that got through would switch the credit button on.
    // The button is switched off after the number is written, so that a reaction to the write
    // cannot spoil the starting state.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("7"));
    qslTab().DisplayCreditCmd.setEnabled(false);
    logPageDisplay().RowChangeLookupTimer.setEnabled(true);
    layOut(291);
    logPageDisplay().RowChangeLookupTimer.setEnabled(false);
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), -1);
    EXPECT_FALSE(qslTab().DisplayCreditCmd.enabled());

    // The second condition on its own: the timer is off again, and the display is told to ignore
    // repositioning just for this one call. The record staying at -1 shows that nothing was laid
    // out.
    logSession().display().ignoreDisplayReposition(true);
    CorvelModule::UpdateFieldVisibility(291);
    logSession().display().ignoreDisplayReposition(false);
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), -1);

    CorvelModule::SetFieldEnable(false);
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), -1);
    EXPECT_FALSE(qslTab().DisplayCreditCmd.enabled());
}

TEST_F(ItemLayoutTest, TheRegionalItemsAndTheirButtonsFollowTheEntityGroup) {
    startEnabled();
    CorvelSetup& setup = corvelSetup();
    // With both options off, the entity alone decides which regional button is visible, and the
    // option decides whether it can be used: 230 shows the DOK button, but disabled.
    setup.DOKCheck.setValue(0);
    setup.CQWAECheck.setValue(0);
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    layOut(230);
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::APP_Varnoke_DOK].visible());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::APP_Varnoke_DOK].visible());
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::ARRL_SECT].visible());
    EXPECT_TRUE(qsoItemPanels().OpenDOKCmd.visible());
    EXPECT_FALSE(qsoItemPanels().OpenDOKCmd.enabled()) << "the DOK option is not ticked";
    EXPECT_FALSE(qsoItemPanels().OpenCQWAECmd.visible());

    // An entity, the region already in its box, and the tool tip and button state expected from
    // the two together.
    struct Case {
        qint16 entity;
        const char* region;
        const char* tip;
        bool buttonEnabled;
    };
    // 279 appears twice because its tip depends on the region too: "gm/s" is matched without
    // regard to case and gives the WAE tip with "(GM/S)", while "GM/K" gives the Worked All
    // Britain tip. For 106 and 245 the button stays disabled even with the option ticked.
    const Case cases[] = {{106, "", "Worked All Britain code", false},
                          {248, "", "CQ and DARC WAE region", true},
                          {245, "", "Worked all Ireland code", false},
                          {279, "gm/s", "CQ and DARC WAE region (GM/S)", true},
                          {279, "GM/K", "Worked All Britain code", true},
                          {336, "", "Holyland region", true},
                          {206, "", "CQ and DARC WAE region", true}};
    // Some of the lists loaded, the box ticked without loading the others:
    // the "?" follows the box, whatever was loaded (206 has no list here).
    for (const char* entity : {"248", "279", "336"}) {
        // The loader finds a list by entity code, so "248" becomes Award248.txt in the databases
        // folder, here with the single region R1.
        testsupport::writeFile(databases() + QStringLiteral("/Award%1.txt").arg(QLatin1String(entity)), "R1,Region one\r\n");
        ASSERT_TRUE(RegionalAwardModule::LoadAwardCombos(QString::fromLatin1(entity).toShort())) << entity;
    }
    // Setting the value of a check box raises its click, so the handler is taken off while the box
    // is ticked and put back afterwards.
    const auto click = setup.CQWAECheck.onClick;
    setup.CQWAECheck.onClick = nullptr;
    setup.CQWAECheck.setValue(1);
    setup.CQWAECheck.onClick = click;
    for (const Case& c : cases) {
        // The region has to be in its box before the layout, since the tip is built from it. The
        // layout of 0 in between makes each case a change of entity; without it the second 279 row
        // would be skipped as a repeat and keep the "(GM/S)" tip.
        qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setText(QString::fromLatin1(c.region));
        layOut(0);
        layOut(c.entity);
        EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::APP_Varnoke_REGION].visible()) << c.entity;
        EXPECT_TRUE(qsoItemPanels().GetFieldVisibility(Item::APP_Varnoke_REGION)) << c.entity;
        EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::APP_Varnoke_DOK].visible()) << c.entity;
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].toolTipText(), QString::fromLatin1(c.tip)) << c.entity;
        EXPECT_TRUE(qsoItemPanels().OpenCQWAECmd.visible()) << c.entity;
        EXPECT_EQ(qsoItemPanels().OpenCQWAECmd.enabled(), c.buttonEnabled) << c.entity;
        EXPECT_FALSE(qsoItemPanels().OpenDOKCmd.visible()) << c.entity;
    }
}

TEST_F(ItemLayoutTest, ASubdivisionCaptionWiderThanItsLabelIsCut) {
    startEnabled();
    qsoItemPanels().fieldlabel[Item::State].setWidth(200);
    layOut(291);
    const QString caption = qsoItemPanels().fieldlabel[Item::State].caption();
    // How many letters fit depends on the font, so the test asks just for fewer than the five of
    // "state" and for a beginning of that word.
    EXPECT_LT(caption.size(), 5);
    EXPECT_TRUE(QStringLiteral("state").startsWith(caption));

    // The wider label gets the full word back, so the caption is built anew from the subdivision's
    // name and not from the cut text. The record is reset because 291 is already laid out.
    qsoItemPanels().fieldlabel[Item::State].setWidth(3000);
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("state")) << "a caption that fits stays whole";
}

TEST_F(ItemLayoutTest, DisablingTurnsOffTheItemsAndTheButtonsAndLeavesTheLayout) {
    startEnabled();
    layOut(291);
    CorvelModule::SetFieldEnable(false);
    EXPECT_FALSE(CorvelModule::GetFieldsEnabled());
    for (int item = 0; item < Item::Count; ++item) {
        EXPECT_FALSE(qsoItemPanels().fieldlabel[item].enabled()) << item;
        // An item is edited through its selector or its box, and the one in use is the one
        // checked. The selector's existence is tested first, because not every item number has one
        // to index.
        if (qsoItemPanels().Fieldcombo.exists(item) && CorvelModule::FieldIsCombo(static_cast<qint16>(item)))
            EXPECT_FALSE(qsoItemPanels().Fieldcombo[item].enabled()) << item;
        else
            EXPECT_FALSE(qsoItemPanels().Fieldbox[item].enabled()) << item;
    }
    EXPECT_FALSE(qsoItemPanels().DXCCEntityCombo.enabled());
    EXPECT_FALSE(qsoItemPanels().DXCCEntityComboLabel.enabled());
    for (auto* button : {&qsoCommands().DeleteCmd, &qslTab().ConfirmCmd, &qslTab().VerifyCmd, &qslTab().RRCmd, &qslTab().eQSL_CFMCmd,
                         &qslTab().eQSL_VFYCmd, &qslTab().LoTW_CFMCmd, &qslTab().LoTW_VFYCmd})
        EXPECT_FALSE(button->enabled()) << button->caption().toStdString();
    // Disabling changes what can be used, not what is shown: caption and entity record survive, so
    // enabling again needs no new layout.
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::State].caption(), QStringLiteral("state"));
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), 291);

    // Enabled again while the first-QSO button is not: Delete stays off.
    logPageDisplay().LogFirstCmd.setEnabled(false);
    CorvelModule::SetFieldEnable(true);
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Call].enabled());
    EXPECT_TRUE(qsoItemPanels().DXCCEntityCombo.enabled());
    EXPECT_FALSE(qsoCommands().DeleteCmd.enabled());
    EXPECT_TRUE(qslTab().RRCmd.enabled());
}

TEST_F(ItemLayoutTest, TheQSLButtonsOfferWhatTheStatusLettersLackYet) {
    startEnabled();
    struct Case {
        int item;
        const char* status;
        bool confirm;
        bool verify;
    };
    // A card or eQSL at "Y" and a LoTW record at "S" can still be verified, and "V" leaves nothing
    // to offer. The same "S" on eQSL still offers Confirm, and so does a lower-case "y" on a card,
    // since this path compares letters exactly.
    const Case cases[] = {{Item::QSL_Rcvd, "V", false, false},
                          {Item::QSL_Rcvd, "Y", false, true},
                          {Item::QSL_Rcvd, "R", true, false},
                          {Item::QSL_Rcvd, "", true, false},
                          {Item::QSL_Rcvd, "y", true, false},
                          {Item::APP_Varnoke_LotW_QSL_RCVD, "S", false, true},
                          {Item::APP_Varnoke_LotW_QSL_RCVD, "V", false, false},
                          {Item::APP_Varnoke_LotW_QSL_RCVD, "", true, false},
                          {Item::APP_Varnoke_EQSL_QSL_RCVD, "S", true, false},
                          {Item::APP_Varnoke_EQSL_QSL_RCVD, "Y", false, true},
                          {Item::APP_Varnoke_EQSL_QSL_RCVD, "V", false, false}};
    for (const Case& c : cases) {
        // The three statuses are emptied first, so that no letter of the previous case is left to
        // decide a button.
        for (int item : {Item::QSL_Rcvd, Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_RCVD})
            qsoItemPanels().Fieldbox[item].setText(QString());
        qsoItemPanels().Fieldbox[c.item].setText(QString::fromLatin1(c.status));
        // The call works out the buttons again even though the items are enabled already.
        CorvelModule::SetFieldEnable(true);
        platform::forms::CommandButton &confirm = c.item == Item::QSL_Rcvd                    ? qslTab().ConfirmCmd
                                                  : c.item == Item::APP_Varnoke_EQSL_QSL_RCVD ? qslTab().eQSL_CFMCmd
                                                                                              : qslTab().LoTW_CFMCmd;
        platform::forms::CommandButton &verify = c.item == Item::QSL_Rcvd                    ? qslTab().VerifyCmd
                                                 : c.item == Item::APP_Varnoke_EQSL_QSL_RCVD ? qslTab().eQSL_VFYCmd
                                                                                             : qslTab().LoTW_VFYCmd;
        EXPECT_EQ(confirm.enabled(), c.confirm) << c.item << " " << c.status;
        EXPECT_EQ(verify.enabled(), c.verify) << c.item << " " << c.status;
    }
}

TEST_F(ItemLayoutTest, AValueLongerThanItsTextItemMarksTheLabelRed) {
    startEnabled();
    platform::forms::Label& label = qsoItemPanels().fieldlabel[Item::Call];
    // Item 1 holds 13 characters: A to M fits and the label is black (0), while adding N makes 14,
    // which returns True and turns it red (255).
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QStringLiteral("ABCDEFGHIJKLM"), 1, label, false));
    EXPECT_EQ(label.foreColor(), 0);
    EXPECT_TRUE(CorvelModule::CheckFieldOverflow(QStringLiteral("ABCDEFGHIJKLMN"), 1, label, false));
    EXPECT_EQ(label.foreColor(), 255);
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QString(2000, QLatin1Char('x')), 11, qsoItemPanels().fieldlabel[Item::Comment], false))
        << "a memo item never overflows";
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Comment].foreColor(), 0);

    // An overflow on a Capture row that is not enabled enables it.
    Capture& window = capture();
    CaptureSetup& layout = captureSetup();
    // The label decides the Capture row and the item number the limit: 14 letters are too long for
    // item 1, and because QTHLabel sits on row 4, that row is switched on and the setting stored
    // at once.
    layout.CaptureRowEnable[4].setValue(0);
    EXPECT_TRUE(CorvelModule::CheckFieldOverflow(QString(14, QLatin1Char('D')), 1, window.QTHLabel, true));
    EXPECT_EQ(layout.CaptureRowEnable[4].value(), 1);
    EXPECT_EQ(stored("CaptureConfiguration", "CaptureRowEnable4"), QStringLiteral("1"));
    EXPECT_EQ(window.QTHLabel.foreColor(), 255);

    // A fitting value on a disabled row: black and hidden; row 1 is never switched.
    layout.CaptureRowEnable[4].setValue(0);
    // Shown by hand first, so that finding it hidden afterwards is the work of the check.
    window.QTHLabel.setVisible(true);
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QStringLiteral("D"), 1, window.QTHLabel, true));
    EXPECT_EQ(window.QTHLabel.foreColor(), 0);
    EXPECT_FALSE(window.QTHLabel.visible());
    layout.CaptureRowEnable[1].setValue(0);
    // The overflow is still reported for the callsign, although its row stays off.
    EXPECT_TRUE(CorvelModule::CheckFieldOverflow(QString(14, QLatin1Char('K')), 1, window.CallsignLabel, true));
    EXPECT_EQ(layout.CaptureRowEnable[1].value(), 0);

    // No log open: never an overflow, the colour untouched.
    CorvelModule::CloseLog();
    // The earlier overflow left this label red, so it is set to black before the same 14 letters
    // are checked again without a log.
    label.setForeColor(0);
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QStringLiteral("ABCDEFGHIJKLMN"), 1, label, false));
    EXPECT_EQ(label.foreColor(), 0);
}
