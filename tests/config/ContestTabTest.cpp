// The Contest tab: contest mode and the controls that follow it, the contest
// ID with its Cabrillo contest, typed length limits, the offered lists, and
// the settings' restore and store.
#include "adif/cabrillo/Cabrillo.h"
#include "adif/import/ImportQSOsTab.h"
#include "capture/Capture.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "tools/AdvancedFilter.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString stored(const char* key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                    QString::fromLatin1(key), QStringLiteral("<none>"));
}

// Seeds the same section, as an earlier run of the program would have left it.
void store(const char* key, const QString& value) {
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(key), value);
}

} // namespace

// Runs each test against its own settings folder, with fresh Cabrillo state and the options tied
// to the configuration window.
class ContestTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old settings root is kept and the temporary folder put in its place before a test
        // creates a window or reads a setting.
        previousRoot = qgetenv("VARNOKE_SETTINGS_ROOT");
        qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
        // The current Cabrillo template is kept outside the windows, so it would carry over from
        // one test to the next; it is reset on both sides.
        Cabrillo::ResetCabrilloState();
        ConfigurationOptions::Install();
    }
    void TearDown() override {
        // The installed store works on the controls of the windows, so it is removed before those
        // windows are destroyed.
        Options::installStore(nullptr);
        Options::resetNeutralStore();
        Cabrillo::ResetCabrilloState();
        platform::forms::destroyDefaultInstances();
        qputenv("VARNOKE_SETTINGS_ROOT", previousRoot);
    }
    testsupport::TempDir settings;
    QByteArray previousRoot;
};

TEST_F(ContestTabTest, ContestModeDrivesRunModeRealtimeEntryAndTheCaptureMirror) {
    CorvelSetup& setup = corvelSetup();
    // The Capture window is created first so that its contest box is there to follow the option.
    Capture& window = capture();
    // Realtime entry starts off; only then does the 1 found below show that contest mode switched
    // it on.
    setup.AutoSetDateTimeCheck.setValue(0);
    setup.ContestOptionCheck[0].setValue(1);
    EXPECT_EQ(setup.RunCheck.value(), 1);
    EXPECT_EQ(setup.AutoSetDateTimeCheck.value(), 1);
    EXPECT_EQ(window.ContestCheck.value(), 1);

    setup.ContestOptionCheck[0].setValue(0);
    EXPECT_EQ(setup.RunCheck.value(), 0);
    EXPECT_EQ(setup.AutoSetDateTimeCheck.value(), 1) << "ending contest mode leaves realtime entry on";
    EXPECT_EQ(window.ContestCheck.value(), 0);

    // The link also works from the other side: the Capture window's box sets the option.
    window.ContestCheck.setValue(1);
    EXPECT_EQ(setup.ContestOptionCheck[0].value(), 1) << "the Capture window's box sets contest mode";
    // Contest mode needs realtime entry, so switching that off ends contest mode, and run mode and
    // the Capture box go with it.
    setup.AutoSetDateTimeCheck.setValue(0);
    EXPECT_EQ(setup.ContestOptionCheck[0].value(), 0) << "no realtime entry, no contest mode";
    EXPECT_EQ(setup.RunCheck.value(), 0);
    EXPECT_EQ(window.ContestCheck.value(), 0);

    // These options must leave run mode and contest mode alone. Box 3 has a test of its own below.
    for (int index : {1, 2, 4}) {
        setup.ContestOptionCheck[index].setValue(1);
        EXPECT_EQ(setup.RunCheck.value(), 0);
        EXPECT_EQ(setup.ContestOptionCheck[0].value(), 0);
    }
}

TEST_F(ContestTabTest, SettingTheCaptureMirrorLetsPendingEventsRun) {
    CorvelSetup& setup = corvelSetup();
    capture();
    bool ran = false;
    // A queued call runs only when events are processed. The test does not do so itself before
    // checking the flag, so finding it set means that events ran inside setValue.
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    setup.ContestOptionCheck[0].setValue(1);
    EXPECT_TRUE(ran) << "the Capture box was set, then pending events ran";

    // With the mirror already equal nothing is set and nothing yields.
    ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    // Box 3 leaves contest mode as it is, so the Capture box already agrees and the queued call
    // stays pending.
    setup.ContestOptionCheck[3].setValue(1);
    EXPECT_FALSE(ran);
    // Shows that the call was really waiting, and also runs it while the local flag it refers to
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST_F(ContestTabTest, RunModeReminderOnlyWhileContestModeIsOn) {
    testsupport::DialogScript dialogs;
    CorvelSetup& setup = corvelSetup();
    setup.ContestOptionCheck[0].setValue(1);
    // The answer is queued first because the message box opens inside the setValue that follows.
    dialogs.answerMsgBox(platform::vbOK);
    setup.RunCheck.setValue(0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, "Reminder: Contest Mode is currently enabled; as a result, Run Mode will be "
                                       "enabled when Varnoke next starts");
    EXPECT_EQ(setup.RunCheck.value(), 0) << "the reminder changes nothing";
    setup.RunCheck.setValue(1);
    // Ending contest mode also clears run mode, and that must not raise the reminder.
    setup.ContestOptionCheck[0].setValue(0);
    // Run mode is set again so that the next line is a real change from 1 to 0, this time without
    // contest mode; the count of message boxes stays at 1.
    setup.RunCheck.setValue(1);
    setup.RunCheck.setValue(0);
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_F(ContestTabTest, CaptureContestItemsFollowTheDontLogOption) {
    CorvelSetup& setup = corvelSetup();
    Capture& window = capture();
    // Takes the state of one item, requires the other six to agree with it, and returns it for the
    // caller to judge.
    const auto itemsEnabled = [&window] {
        const bool contest = window.Contest.enabled();
        for (platform::forms::Control* c :
             std::initializer_list<platform::forms::Control*>{&window.ContestTX, &window.ContestRX, &window.ContestLabel,
                                                              &window.TestLabel, &window.TXNumberLabel,
                                                              &window.RXNumberLabel})
            EXPECT_EQ(c->enabled(), contest);
        // This box stays enabled in each state, since it is the way from the Capture window back
        // into contest mode.
        EXPECT_TRUE(window.ContestCheck.enabled());
        return contest;
    };
    // The steps pass through the combinations of box 3 and contest mode. The items are disabled
    // only with box 3 checked and contest mode off: checked and off disables, checked and on
    // enables, off again disables, unchecked enables.
    setup.ContestOptionCheck[3].setValue(1);
    EXPECT_FALSE(itemsEnabled());
    window.ContestCheck.setValue(1);
    EXPECT_TRUE(itemsEnabled());
    setup.ContestOptionCheck[0].setValue(0);
    EXPECT_FALSE(itemsEnabled());
    setup.ContestOptionCheck[3].setValue(0);
    EXPECT_TRUE(itemsEnabled());
}

TEST_F(ContestTabTest, ContestIDSelectsTheCabrilloContestAndNamesIt) {
    CorvelSetup& setup = corvelSetup();
    // The lists are filled first, as the empty entry is selected by its index further down.
    setup.InitializeContestCombos();
    // The lower-case text still finds its contest and template, while the text itself is passed on
    // as typed.
    setup.ContestNameCombo.setText(QStringLiteral("naqp-cw"));
    EXPECT_EQ(setup.CabrilloContestName.text(), "naqp-cw");
    EXPECT_EQ(Cabrillo::GetCurrentCabrilloTemplate(), "4");
    EXPECT_TRUE(Cabrillo::OmitSerialNumbers());
    EXPECT_EQ(setup.ContestOptionCheck[1].value(), 1);
    setup.ContestNameCombo.setText(QStringLiteral("CQ-WW-CW"));
    // Box 1 was checked by the contest before, which omits serial numbers; choosing this one
    // unchecks it again.
    EXPECT_EQ(setup.ContestOptionCheck[1].value(), 0);

    const int empty = 0;
    ASSERT_EQ(setup.ContestNameCombo.list(empty), QString());
    // Another entry is selected first so that going to the empty one is a real change, which then
    // clears the Cabrillo name too.
    setup.ContestNameCombo.setListIndex(5);
    setup.ContestNameCombo.setListIndex(empty);
    EXPECT_EQ(setup.ContestNameCombo.text(), QString());
    EXPECT_EQ(setup.CabrilloContestName.text(), QString());

    // The sibling's contest ID: the same text runs nothing.
    setup.ContestNameCombo.setText(QStringLiteral("SAC-CW"));
    // A name unlike the contest ID serves as a marker: if giving the sibling the same text ran the
    // change handling, the ID would overwrite it.
    setup.CabrilloContestName.setText(QStringLiteral("my own name"));
    setup.ContestIDDDE.setText(QStringLiteral("SAC-CW"));
    EXPECT_EQ(setup.CabrilloContestName.text(), "my own name");
    // The text has 46 characters, above the limit of 32 for typing. Set from code it arrives
    // whole, in both the contest ID and the Cabrillo name.
    setup.ContestIDDDE.setText(QStringLiteral("A-CONTEST-ID-LONGER-THAN-THIRTY-TWO-CHARACTERS"));
    EXPECT_EQ(setup.ContestNameCombo.text(), "A-CONTEST-ID-LONGER-THAN-THIRTY-TWO-CHARACTERS");
    EXPECT_EQ(setup.CabrilloContestName.text(), setup.ContestNameCombo.text());
}

TEST_F(ContestTabTest, TypedTextStopsAtItsLimitButBackspaceGoesThrough) {
    CorvelSetup& setup = corvelSetup();
    // Pairs each box with its key handler and limit, so that both go through the same steps. The
    // handler takes the key by reference and sets it to 0 to swallow it.
    struct Case {
        std::function<void(const QString&)> set;
        std::function<void(int&)> press;
        int limit;
    } cases[] = {
        {[&](const QString& t) { setup.ContestNameCombo.setText(t); },
         [&](int& k) { setup.ContestNameCombo_KeyPress(k); }, 32},
        {[&](const QString& t) { setup.ContestTXSerialNumber.setText(t); },
         [&](int& k) { setup.ContestTXSerialNumber_KeyPress(k); }, 16},
    };
    for (const Case& c : cases) {
        // One below the limit there is room for one more key: with 31 characters in the contest ID
        // the 'B' passes, with 32 it becomes 0. For the serial number the same happens at 15 and
        // 16.
        c.set(QString(c.limit - 1, QLatin1Char('A')));
        int key = 'B';
        c.press(key);
        EXPECT_EQ(key, 'B');
        c.set(QString(c.limit, QLatin1Char('A')));
        // The same variable is used again; it still holds 'B' because the first press left it
        // alone.
        c.press(key);
        EXPECT_EQ(key, 0);
        // Key code 8 is the backspace. It must pass while the box is full, or the operator could
        // not shorten the text.
        int backspace = 8;
        c.press(backspace);
        EXPECT_EQ(backspace, 8);
    }
    setup.ContestTXSerialNumber.setText(QStringLiteral("57"));
    // The button goes back to 1 whatever number was there.
    setup.ResetTXSerialNumberCmd_Click();
    EXPECT_EQ(setup.ContestTXSerialNumber.text(), "1");
}

TEST_F(ContestTabTest, ListsAreOfferedHereInTheImportOptionsAndTheAdvancedFilter) {
    CorvelSetup& setup = corvelSetup();
    QWidget importPage;
    ImportQSOsTab importTab{&importPage};
    // The import tab is built before the lists are filled, so its combo box is there to receive
    // them.
    importTab.build();
    setup.InitializeContestCombos();
    // One empty entry and 233 contest IDs.
    ASSERT_EQ(setup.ContestNameCombo.listCount(), 234);
    EXPECT_EQ(setup.ContestNameCombo.list(0), QString());
    QStringList shown;
    // Starts at 1 to leave out the empty entry, which is checked separately and would say nothing
    // about the order.
    for (int i = 1; i < setup.ContestNameCombo.listCount(); ++i)
        shown << setup.ContestNameCombo.list(i);
    // A copy is sorted without regard to case and compared with the list as shown, so any entry
    // out of place fails the test.
    QStringList sorted = shown;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(shown, sorted);
    // The commas belong to the name; the text is one entry and must not be split into three.
    EXPECT_TRUE(shown.contains(QStringLiteral("RAC, CANADA DAY, CANADA WINTER"))) << "offered as written";
    EXPECT_TRUE(shown.contains(QStringLiteral("WA-State-Salmon-Run")));

    // Joins the entries with commas to compare a whole list at once. An empty first entry shows as
    // a leading comma, so ",CW,MIXED,RTTY,SSB" stands for five entries.
    const auto entries = [](const platform::forms::ComboBox& c) {
        QStringList list;
        for (int i = 0; i < c.listCount(); ++i)
            list << c.list(i);
        return list.join(QLatin1Char(','));
    };
    // The import options' replacement contest ID and the advanced filter's
    // selector get the same entries, in the same order.
    const QString contestIDs = entries(setup.ContestNameCombo);
    EXPECT_EQ(entries(importTab.ImportContestID), contestIDs);
    EXPECT_EQ(entries(advancedFilter().ContestNameCombo), contestIDs);

    EXPECT_EQ(entries(setup.MyModeCategory), ",CW,MIXED,RTTY,SSB");
    EXPECT_EQ(entries(setup.myOperatorCategory), ",CHECKLOG,MULTI-OP,SINGLE-OP");
    EXPECT_EQ(entries(setup.myTimeCategory), ",6-HOURS,12-HOURS,24-HOURS");
    // The bands keep the order in which they were added, whereas the mode list above is
    // alphabetical.
    EXPECT_EQ(entries(setup.MyBandCategory), ",ALL,160M,80M,40M,20M,15M,10M,6M,2M,222,432,902,1.2G") << "as added";
    EXPECT_EQ(entries(setup.myStationCategory), ",FIXED,MOBILE,PORTABLE,ROVER,EXPEDITION,HQ,SCHOOL");
    // One empty entry and 87 sections, so the last index is 87.
    EXPECT_EQ(setup.myARRLSection.listCount(), 88);
    EXPECT_EQ(setup.myARRLSection.list(0), QString());
    EXPECT_EQ(setup.myARRLSection.list(1), QStringLiteral("AB")) << "sorted";
    EXPECT_EQ(setup.myARRLSection.list(87), QStringLiteral("YUK"));
}

// A contest ID typed by the operator that no list offers stays the contest
// ID after the next start, but no list takes it in.
TEST_F(ContestTabTest, ATypedContestIDIsRestoredWithoutJoiningTheLists) {
    // Stored before the restore, as if the operator had typed it in an earlier run.
    store("ContestName", QStringLiteral("MY-CLUB-SPRINT"));
    CorvelSetup& setup = corvelSetup();
    QWidget importPage;
    ImportQSOsTab importTab{&importPage};
    importTab.build();
    // The test makes no separate call to fill the lists; they must be complete once the restore
    // has returned.
    setup.RestoreContestOptions();
    EXPECT_EQ(setup.ContestNameCombo.text(), QStringLiteral("MY-CLUB-SPRINT"));
    for (const platform::forms::ComboBox* list :
         {&setup.ContestNameCombo, &importTab.ImportContestID, &advancedFilter().ContestNameCombo}) {
        // The count equals that of the list test above, and the loop makes sure that the typed ID
        // has not taken the place of an offered one.
        EXPECT_EQ(list->listCount(), 234);
        for (int i = 0; i < list->listCount(); ++i)
            EXPECT_NE(list->list(i), QStringLiteral("MY-CLUB-SPRINT"));
    }
}

// Each station and Cabrillo header box says what it holds.
TEST_F(ContestTabTest, EveryCabrilloHeaderBoxSaysWhatItHolds) {
    CorvelSetup& setup = corvelSetup();
    // The texts are compared character for character, so the two blanks in the postal address tip
    // count as well.
    const std::pair<platform::forms::Control*, const char*> tips[] = {
        {&setup.MyGrid, "Operator's Gridsquare"},
        {&setup.MyState, "Operator's US State or Canadian Province (2-letter abbreviation)"},
        {&setup.myIOTA, "Operator's IOTA Island Name"},
        {&setup.myCQZone, "Operator's 2-digit CQ Zone"},
        {&setup.MyRDA, "Operator's RDA number"},
        {&setup.myFirstName, "Operator's first name"},
        {&setup.myFullName, "Submitter's full name (for Cabrillo header)"},
        {&setup.myAddress, "Submitter's full postal address  (for Cabrillo header)"},
        {&setup.myCategory, "Category"},
        {&setup.mySoapBox, "Soapbox (for Cabrillo header)"},
        {&setup.myClub, "Contest/Radio club name (for Cabrillo header)"},
        {&setup.myOperators, "Contest operator callsigns (for Cabrillo header)"},
        {&setup.myOfftimeBegin, "Off time begin date and time (yyyy-mm-dd nnnn)"},
        {&setup.myOfftimeEnd, "Off time end date and time (yyyy-mm-dd nnnn)"},
    };
    for (const auto& [box, tip] : tips)
        EXPECT_EQ(box->toolTipText(), QString::fromLatin1(tip));
}

TEST_F(ContestTabTest, RestoreSurvivesABadValueAndOnlyRestoredValuesAreStoredBack) {
    CorvelSetup& setup = corvelSetup();
    // Saving before any restore must write nothing; otherwise the defaults of a new window would
    // replace the operator's stored values.
    setup.SaveContestOptions();
    EXPECT_EQ(stored("ContestName"), "<none>") << "nothing restored, nothing stored";

    // The values that follow cover different cases: a flag that cannot be read, plain flags and
    // texts, a category in lower case, a band that is not offered, and a text of two lines.
    store("CaptureMode", QStringLiteral("yes please"));
    store("Run", QStringLiteral("1"));
    store("ContestName", QStringLiteral("Virginia QSO Party"));
    store("ContestTXSerial", QStringLiteral("17"));
    store("UseContestID", QStringLiteral("1"));
    store("MyPowerCategory", QStringLiteral("low"));
    store("MyBandCategory", QStringLiteral("17M"));
    store("CabrilloContestName", QStringLiteral("VAQP"));
    store("MyAddress", QStringLiteral("1 Main St\r\nTown"));
    setup.RestoreContestOptions();
    EXPECT_EQ(setup.ContestOptionCheck[0].value(), 0) << "a bad stored value keeps its control as it was";
    EXPECT_EQ(setup.RunCheck.value(), 1);
    EXPECT_EQ(setup.ContestNameCombo.text(), "Virginia QSO Party");
    // Restoring the contest ID also selects its Cabrillo template and checks box 1, neither of
    // which was stored here.
    EXPECT_EQ(Cabrillo::GetCurrentCabrilloTemplate(), "7");
    EXPECT_EQ(setup.ContestOptionCheck[1].value(), 1);
    EXPECT_EQ(setup.ContestTXSerialNumber.text(), "17");
    EXPECT_EQ(setup.ContestOptionCheck[4].value(), 1);
    // The stored "low" is shown in the spelling of the offered entry.
    EXPECT_EQ(setup.MyPowerCategory.text(), "LOW");
    EXPECT_EQ(setup.MyBandCategory.text(), QString()) << "a category not offered is shown empty";
    EXPECT_EQ(setup.CabrilloContestName.text(), "VAQP") << "its own stored value replaces the mirrored ID";
    // Either kind of line ending is accepted; what counts is that both address lines come back in
    // order.
    EXPECT_EQ(setup.myAddress.text().split(QRegularExpression("\r?\n")), QStringList({"1 Main St", "Town"}));

    // Changed after the restore, so the save must write 18 in place of the stored 17.
    setup.ContestTXSerialNumber.setText(QStringLiteral("18"));
    setup.SaveContestOptions();
    EXPECT_EQ(stored("ContestTXSerial"), "18");
    EXPECT_EQ(stored("CaptureMode"), "yes please") << "a refused value left alone stays stored";
    // This key was not seeded, so the "1" is what its control held when the options were saved.
    EXPECT_EQ(stored("ContestAutoIncrement"), "1");
    EXPECT_EQ(stored("ContestName"), "Virginia QSO Party");
}
