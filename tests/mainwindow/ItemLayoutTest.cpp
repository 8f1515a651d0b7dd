// The entity-dependent layout of the current QSO's items, the enabling of
// the item panel and its buttons, and the overflow marks of item labels.
#include "MainWindowFixture.h"

#include "capture/Capture.h"
#include "capture/CaptureSetup.h"
#include "config/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/ItemLayout.h"
#include "reference/EntityDatabase.h"
#include "reference/ItemAccess.h"

class ItemLayoutTest : public MainWindowTest {
protected:
    // Started on the default log, the item panel enabled and no entity laid out.
    CorvelMain& startEnabled() {
        CorvelMain& main = start();
        EXPECT_TRUE(CorvelModule::LogOpen());
        main.RowChangeLookupTimer.setEnabled(false);
        main.LogFirstCmd.setEnabled(true);
        CorvelModule::SetFieldEnable(true);
        CorvelModule::SetLastFieldVisibilityDXCC(-1);
        return main;
    }
    static void layOut(CorvelMain& main, qint16 entity) {
        main.Fieldbox[Item::DXCCID].setText(QString::number(entity));
        CorvelModule::UpdateFieldVisibility(entity);
    }
};

TEST_F(ItemLayoutTest, NoEntityGivesTheBaseLayout) {
    CorvelMain& main = startEnabled();
    layOut(main, 291);
    layOut(main, 0);
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("pri sub"));
    EXPECT_EQ(main.fieldlabel[Item::CNTY].caption(), QStringLiteral("sec sub"));
    EXPECT_FALSE(main.Fieldcombo[Item::State].enabled());
    EXPECT_FALSE(main.Fieldcombo[Item::CNTY].enabled());
    EXPECT_FALSE(main.OpenStateCmd.enabled());
    EXPECT_FALSE(main.OpenCountyCmd.enabled());
    EXPECT_EQ(main.Fieldbox[Item::State].toolTipText(), QStringLiteral("primary administrative subdivision"));
    EXPECT_EQ(main.fieldlabel[Item::CNTY].toolTipText(), QStringLiteral("secondary administrative subdivision"));
    for (int item : {49, 99, 100}) {
        EXPECT_FALSE(main.fieldlabel[item].visible()) << item;
        EXPECT_FALSE(main.Fieldbox[item].visible()) << item;
        EXPECT_FALSE(main.GetFieldVisibility(item)) << item;
    }
    EXPECT_FALSE(main.OpenDOKCmd.visible());
    EXPECT_FALSE(main.OpenCQWAECmd.visible());
    EXPECT_FALSE(main.fieldlabel[Item::PROVINCE].visible());
}

TEST_F(ItemLayoutTest, TheUSAHasStatesAndCountiesAndItsARRLSection) {
    CorvelMain& main = startEnabled();
    main.Fieldbox[Item::State].setText(QString());
    layOut(main, 291);
    const QString name = CorvelModule::GetDXCCEntity(QStringLiteral("291"));
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("state"));
    EXPECT_EQ(main.fieldlabel[Item::CNTY].caption(), QStringLiteral("county"));
    EXPECT_TRUE(main.Fieldcombo[Item::State].enabled());
    EXPECT_TRUE(main.OpenStateCmd.enabled());
    EXPECT_TRUE(main.OpenCountyCmd.enabled());
    EXPECT_FALSE(main.Fieldcombo[Item::CNTY].enabled()) << "no county selector without a state";
    EXPECT_EQ(main.Fieldbox[Item::State].toolTipText(), QStringLiteral("primary administrative subdivision (") + name +
                                                   QStringLiteral(": State)"));
    EXPECT_EQ(main.fieldlabel[Item::CNTY].toolTipText(), QStringLiteral("secondary administrative subdivision (") + name +
                                                     QStringLiteral(": County)"));
    EXPECT_TRUE(main.fieldlabel[Item::ARRL_SECT].visible());
    EXPECT_TRUE(main.Fieldcombo[Item::ARRL_SECT].visible());
    EXPECT_TRUE(main.GetFieldVisibility(Item::ARRL_SECT));
    EXPECT_FALSE(main.fieldlabel[Item::APP_Varnoke_DOK].visible());
    EXPECT_FALSE(main.fieldlabel[Item::APP_Varnoke_REGION].visible());

    // The same entity again: only the credit button follows item 112.
    main.fieldlabel[Item::State].setCaption(QStringLiteral("changed"));
    main.Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("7"));
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("changed"));
    EXPECT_TRUE(main.DisplayCreditCmd.enabled());

    // Codes out of range change nothing else and leave the record as it was.
    main.Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
    CorvelModule::UpdateFieldVisibility(1001);
    CorvelModule::UpdateFieldVisibility(-5);
    EXPECT_FALSE(main.DisplayCreditCmd.enabled());
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), 291);
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("changed"));

    // Forced: laid out again; with a state the county selector is usable.
    main.Fieldbox[Item::State].setText(QStringLiteral("CT"));
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("state"));
    EXPECT_TRUE(main.Fieldcombo[Item::CNTY].enabled());
}

TEST_F(ItemLayoutTest, NothingIsLaidOutWhileTheItemsAreDisabledOrTheRowMoves) {
    CorvelMain& main = startEnabled();
    main.Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("7"));
    main.DisplayCreditCmd.setEnabled(false);
    main.RowChangeLookupTimer.setEnabled(true);
    layOut(main, 291);
    main.RowChangeLookupTimer.setEnabled(false);
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), -1);
    EXPECT_FALSE(main.DisplayCreditCmd.enabled());

    Link<LogDisplayLink>::current().IgnoreLogReposition(true);
    CorvelModule::UpdateFieldVisibility(291);
    Link<LogDisplayLink>::current().IgnoreLogReposition(false);
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), -1);

    CorvelModule::SetFieldEnable(false);
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), -1);
    EXPECT_FALSE(main.DisplayCreditCmd.enabled());
}

TEST_F(ItemLayoutTest, TheRegionalItemsAndTheirButtonsFollowTheEntityGroup) {
    CorvelMain& main = startEnabled();
    CorvelSetup& setup = corvelSetup();
    setup.DOKCheck.setValue(0);
    setup.CQWAECheck.setValue(0);
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    layOut(main, 230);
    EXPECT_TRUE(main.fieldlabel[Item::APP_Varnoke_DOK].visible());
    EXPECT_TRUE(main.Fieldbox[Item::APP_Varnoke_DOK].visible());
    EXPECT_FALSE(main.fieldlabel[Item::ARRL_SECT].visible());
    EXPECT_TRUE(main.OpenDOKCmd.visible());
    EXPECT_FALSE(main.OpenDOKCmd.enabled()) << "the DOK option is not ticked";
    EXPECT_FALSE(main.OpenCQWAECmd.visible());

    struct Case {
        qint16 entity;
        const char* region;
        const char* tip;
        bool buttonEnabled;
    };
    const Case cases[] = {{106, "", "Worked All Britain code", false},
                          {248, "", "CQ and DARC WAE region", true},
                          {245, "", "Worked all Ireland code", false},
                          {279, "gm/s", "CQ and DARC WAE region (GM/S)", true},
                          {279, "GM/K", "Worked All Britain code", true},
                          {336, "", "Holyland region", true}};
    // Ticked without loading the region lists.
    const auto click = setup.CQWAECheck.onClick;
    setup.CQWAECheck.onClick = nullptr;
    setup.CQWAECheck.setValue(1);
    setup.CQWAECheck.onClick = click;
    for (const Case& c : cases) {
        main.Fieldbox[Item::APP_Varnoke_REGION].setText(QString::fromLatin1(c.region));
        layOut(main, 0);
        layOut(main, c.entity);
        EXPECT_TRUE(main.fieldlabel[Item::APP_Varnoke_REGION].visible()) << c.entity;
        EXPECT_TRUE(main.GetFieldVisibility(Item::APP_Varnoke_REGION)) << c.entity;
        EXPECT_FALSE(main.fieldlabel[Item::APP_Varnoke_DOK].visible()) << c.entity;
        EXPECT_EQ(main.Fieldbox[Item::APP_Varnoke_REGION].toolTipText(), QString::fromLatin1(c.tip)) << c.entity;
        EXPECT_TRUE(main.OpenCQWAECmd.visible()) << c.entity;
        EXPECT_EQ(main.OpenCQWAECmd.enabled(), c.buttonEnabled) << c.entity;
        EXPECT_FALSE(main.OpenDOKCmd.visible()) << c.entity;
    }
}

TEST_F(ItemLayoutTest, ASubdivisionCaptionWiderThanItsLabelIsCut) {
    CorvelMain& main = startEnabled();
    main.fieldlabel[Item::State].setWidth(200);
    layOut(main, 291);
    const QString caption = main.fieldlabel[Item::State].caption();
    EXPECT_LT(caption.size(), 5);
    EXPECT_TRUE(QStringLiteral("state").startsWith(caption));

    main.fieldlabel[Item::State].setWidth(3000);
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(291);
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("state")) << "a caption that fits stays whole";
}

TEST_F(ItemLayoutTest, DisablingTurnsOffTheItemsAndTheButtonsAndLeavesTheLayout) {
    CorvelMain& main = startEnabled();
    layOut(main, 291);
    CorvelModule::SetFieldEnable(false);
    EXPECT_FALSE(CorvelModule::GetFieldsEnabled());
    for (int item = 0; item <= 125; ++item) {
        EXPECT_FALSE(main.fieldlabel[item].enabled()) << item;
        if (main.Fieldcombo.exists(item) && CorvelModule::FieldIsCombo(static_cast<qint16>(item)))
            EXPECT_FALSE(main.Fieldcombo[item].enabled()) << item;
        else
            EXPECT_FALSE(main.Fieldbox[item].enabled()) << item;
    }
    EXPECT_FALSE(main.DXCCEntityCombo.enabled());
    EXPECT_FALSE(main.DXCCEntityComboLabel.enabled());
    for (auto* button : {&main.DeleteCmd, &main.ConfirmCmd, &main.VerifyCmd, &main.RRCmd, &main.eQSL_CFMCmd,
                         &main.eQSL_VFYCmd, &main.LoTW_CFMCmd, &main.LoTW_VFYCmd})
        EXPECT_FALSE(button->enabled()) << button->caption().toStdString();
    EXPECT_EQ(main.fieldlabel[Item::State].caption(), QStringLiteral("state"));
    EXPECT_EQ(CorvelModule::GetLastFieldVisibilityDXCC(), 291);

    // Enabled again while the first-QSO button is not: Delete stays off.
    main.LogFirstCmd.setEnabled(false);
    CorvelModule::SetFieldEnable(true);
    EXPECT_TRUE(main.fieldlabel[Item::Call].enabled());
    EXPECT_TRUE(main.DXCCEntityCombo.enabled());
    EXPECT_FALSE(main.DeleteCmd.enabled());
    EXPECT_TRUE(main.RRCmd.enabled());
}

TEST_F(ItemLayoutTest, TheQSLButtonsOfferWhatTheStatusLettersLackYet) {
    CorvelMain& main = startEnabled();
    struct Case {
        int item;
        const char* status;
        bool confirm;
        bool verify;
    };
    const Case cases[] = {{8, "V", false, false}, {8, "Y", false, true}, {8, "R", true, false}, {8, "", true, false},
                          {8, "y", true, false},  {46, "S", false, true}, {46, "V", false, false}, {46, "", true, false},
                          {42, "S", true, false}, {42, "Y", false, true}, {42, "V", false, false}};
    for (const Case& c : cases) {
        for (int item : {8, 42, 46})
            main.Fieldbox[item].setText(QString());
        main.Fieldbox[c.item].setText(QString::fromLatin1(c.status));
        CorvelModule::SetFieldEnable(true);
        platform::forms::CommandButton& confirm =
            c.item == 8 ? main.ConfirmCmd : c.item == 42 ? main.eQSL_CFMCmd : main.LoTW_CFMCmd;
        platform::forms::CommandButton& verify =
            c.item == 8 ? main.VerifyCmd : c.item == 42 ? main.eQSL_VFYCmd : main.LoTW_VFYCmd;
        EXPECT_EQ(confirm.enabled(), c.confirm) << c.item << " " << c.status;
        EXPECT_EQ(verify.enabled(), c.verify) << c.item << " " << c.status;
    }
}

TEST_F(ItemLayoutTest, AValueLongerThanItsTextItemMarksTheLabelRed) {
    CorvelMain& main = startEnabled();
    platform::forms::Label& label = main.fieldlabel[Item::Call];
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QStringLiteral("ABCDEFGHIJKLM"), 1, label, false));
    EXPECT_EQ(label.foreColor(), 0);
    EXPECT_TRUE(CorvelModule::CheckFieldOverflow(QStringLiteral("ABCDEFGHIJKLMN"), 1, label, false));
    EXPECT_EQ(label.foreColor(), 255);
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QString(2000, QLatin1Char('x')), 11, main.fieldlabel[Item::Comment], false))
        << "a memo item never overflows";
    EXPECT_EQ(main.fieldlabel[Item::Comment].foreColor(), 0);

    // An overflow on a Capture row that is not enabled enables it.
    Capture& window = capture();
    CaptureModule::SetCaptureWindowRow(window.DOKLabel, 4);
    CaptureSetup& layout = captureSetup();
    layout.CaptureRowEnable[4].setValue(0);
    EXPECT_TRUE(CorvelModule::CheckFieldOverflow(QString(14, QLatin1Char('D')), 1, window.DOKLabel, true));
    EXPECT_EQ(layout.CaptureRowEnable[4].value(), 1);
    EXPECT_EQ(stored("CaptureConfiguration", "CaptureRowEnable4"), QStringLiteral("1"));
    EXPECT_EQ(window.DOKLabel.foreColor(), 255);

    // A fitting value on a disabled row: black and hidden; row 1 is never switched.
    layout.CaptureRowEnable[4].setValue(0);
    window.DOKLabel.setVisible(true);
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QStringLiteral("D"), 1, window.DOKLabel, true));
    EXPECT_EQ(window.DOKLabel.foreColor(), 0);
    EXPECT_FALSE(window.DOKLabel.visible());
    layout.CaptureRowEnable[1].setValue(0);
    EXPECT_TRUE(CorvelModule::CheckFieldOverflow(QString(14, QLatin1Char('K')), 1, window.CallsignLabel, true));
    EXPECT_EQ(layout.CaptureRowEnable[1].value(), 0);

    // No log open: never an overflow, the colour untouched.
    CorvelModule::CloseLog();
    label.setForeColor(0);
    EXPECT_FALSE(CorvelModule::CheckFieldOverflow(QStringLiteral("ABCDEFGHIJKLMN"), 1, label, false));
    EXPECT_EQ(label.foreColor(), 0);
}
