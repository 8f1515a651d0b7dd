// The configuration window's load from its option table: the first start's
// callsign trimmed and upper-cased (a blank one refused), the defaults that
// follow other keys, the boxes that exclude each other, and stored values
// that name no value of their row: the control keeps its default, one error
// line names the key, the load goes on to its end, and the unload leaves the
// stored text alone.
#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/RunHeader.h"
#include "common/ProgramEnd.h"
#include "common/Settings.h"
#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/DefaultQTH.h"
#include "config/ConfigNotices.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/messages/QSLMessagesPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "interop/callbook/CallbookAccess.h"
#include "common/WindowPlacement.h"
#include "common/Link.h"
#include "interop/dde/DDEClientLinks.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sys/Shell.h"
#include "capture/QSOAudioLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"
#include "tools/QSOAudio.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include "logdb/LogDisplayNotices.h"

namespace {

// Typically a test fills one application's settings file, opens the configuration window so that
// its load runs, and compares controls, stored keys, notices and the error log with what the
// stored texts should give. The load asks questions on its way, so their answers are queued in a
// DialogScript beforehand. Link and notice objects record what reaches the other windows. Window
// instances and the loaded flag outlive a single test, so they are reset around each one, and
// again inside the tests that load the window repeatedly.
const QString kLoadApp = QStringLiteral("Varnoke");
const QString kLoadSection = QStringLiteral("Configuration");

// Every test gets a new fixture object, and with it a temporary folder for the error log and an
// end counter that starts at 0. The settings file is shared by all of them, which is why it is
// removed both before and after a test.
class SetupLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows go before the settings file does, so that anything a closing window writes is
        // removed with the file and cannot reach the test as a stored key. The loops further down
        // that reload the window keep the same order.
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        // The flag is held by the module and not by the window, so it is lowered separately.
        // GetSetupLoaded() being true later then proves that this test's load got to its end.
        CorvelModule::SetSetupLoaded(false);
        // Ending the program is replaced by counting, so a refused start returns to the test,
        // which can then look at what was left behind.
        Common::SetEndProgramHandler([this] { ++ended; });
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        // The handler captured this fixture object. It has to be replaced before the fixture goes,
        // or a later call would reach a destroyed object.
        Common::SetEndProgramHandler({});
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
    }
    // Writes to the "Configuration" section only. Keys of "Award", "Callbook", "SQLFilters" and
    // the like need Common::SaveSetting with their own section.
    static void store(const char* key, const char* value) {
        Common::SaveSetting(kLoadApp, kLoadSection, QString::fromLatin1(key), QString::fromLatin1(value));
    }
    // Reads through a settings store object of its own, so the check sees the stored text and no
    // default. "<absent>" keeps a missing key apart from an empty one, which matters for boxes
    // that store empty text when cleared.
    static QString stored(const char* key) {
        return platform::SettingsStore().getSetting(kLoadApp, kLoadSection, QString::fromLatin1(key)).value_or(QStringLiteral("<absent>"));
    }
    // The window loaded with a station callsign stored (the grid square and
    // the audio folder of a start answered).
    static CorvelSetup& loadWithCallsign() {
        store("Callsign", "DL1ABC");
        // The script lives only until this method returns, so a test that raises further dialogs
        // afterwards needs one of its own. The window returned is the shared instance and stays
        // valid until the default instances are destroyed.
        testsupport::DialogScript dialogs;
        dialogs.answerInput(QStringLiteral("JO62"));
        dialogs.answerMsgBox(1);
        CorvelSetup& setup = corvelSetup();
        setup.ensureLoaded();
        return setup;
    }
    // A log that cannot be opened reads as empty text, so a check that a line is present also
    // proves that the log was written.
    QString errorLog() {
        QFile file(dir.file(QStringLiteral("ErrorLog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    testsupport::TempDir dir;
    int ended = 0;
};

TEST_F(SetupLoadTest, FirstStartTakesTheCallsignTrimmedAndBadValuesKeepTheirDefaults) {
    // The general power is 50 and only band 7 has a key of its own, 400. Band 8 has none and must
    // fall back to 50, as must the first of the powers by mode.
    store("TransmitPower", "50");
    store("TransmitPower7", "400");
    // Both of two options that exclude each other are stored as set. The load takes them in order,
    // and setting the second clears the first, so by-band ends at 0 and by-mode at 1. The HD and
    // TT macro keys below form a second such pair, with TT winning.
    store("DefaultTXPowerByBand", "1");
    store("DefaultTXPowerByMode", "1");
    store("HDMacrosEnabled", "1");
    store("TTMacrosEnabled", "1");
    // Blanks alone count as no value: the box gets its default "59/599", and that default is also
    // written over the blanks in the store.
    store("DefaultRSTSentRcvd", "   ");
    // One of three values their controls cannot take: a word where a number belongs here, a check
    // state of 3 below, and a unit index of 7 where the test knows only 0 and 1.
    store("CaptureQuestionMarkDelay", "soon");
    store("AutoSetDateTime", "3");
    store("SpotGridsFormat", "1");
    store("DistanceUnit", "7");
    testsupport::DialogScript dialogs;
    dialogs.answerInput(QStringLiteral(" dl1abc "));
    dialogs.answerInput(QStringLiteral("JO62"));   // the grid square of a first start
    dialogs.answerMsgBox(1);                      // no folder for audio recordings here

    CorvelSetup& setup = corvelSetup();
    setup.ensureLoaded();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(setup.MyCallsign.text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(stored("Callsign"), QStringLiteral("DL1ABC"));
    // Neither of these two callsigns was stored, so both follow the station's callsign once it has
    // been trimmed and upper-cased. The name of the log file checked below is derived from it in
    // the same way.
    EXPECT_EQ(setup.OperatorCallsign.text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(setup.OwnerCallsign.text(), QStringLiteral("DL1ABC"));
    EXPECT_TRUE(setup.LogPathname.text().endsWith(QStringLiteral("Databases/DL1ABC.mdb"))) << setup.LogPathname.text().toStdString();

    EXPECT_EQ(setup.DefaultTXPowerByBand[7].text(), QStringLiteral("400"));
    EXPECT_EQ(setup.DefaultTXPowerByBand[8].text(), QStringLiteral("50")) << "a band without a key shows the general power";
    EXPECT_EQ(setup.DefaultTXPowerByMode[0].text(), QStringLiteral("50"));
    EXPECT_EQ(setup.DefaultByBandModeEnabled[0].value(), 0) << "power by mode, read later, wins";
    EXPECT_EQ(setup.DefaultByBandModeEnabled[1].value(), 1);
    // Clearing the losing box writes its key during the load itself, so the contradictory pair no
    // longer stands in the store even before the unload.
    EXPECT_EQ(stored("DefaultTXPowerByBand"), QStringLiteral("0"));
    EXPECT_EQ(setup.HDCommandsEnabledCheck.value(), 0);
    EXPECT_EQ(setup.TTMacrosEnabledCheck.value(), 1);
    EXPECT_EQ(setup.DefaultRSTSentRcvd.text(), QStringLiteral("59/599"));
    EXPECT_EQ(stored("DefaultRSTSentRcvd"), QStringLiteral("59/599"));
    EXPECT_EQ(setup.SpotGridsFormat[1].value(), true);

    // The refused values: defaults, one line each, and the load went on to its end.
    EXPECT_EQ(setup.CaptureQuestionMarkDelay.text(), QStringLiteral("2"));
    EXPECT_EQ(setup.AutoSetDateTimeCheck.value(), 1);
    EXPECT_TRUE(setup.DistanceUnit[0].value()) << "miles";
    const QString log = errorLog();
    // Each count is exactly 1: the refusal is reported, and reported once, with section, key and
    // offending text in the line.
    EXPECT_EQ(log.count(QStringLiteral("Configuration\\CaptureQuestionMarkDelay = \"soon\" is not a valid value")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Configuration\\AutoSetDateTime = \"3\" is not a valid value")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Configuration\\DistanceUnit = \"7\" is not a valid value")), 1);
    EXPECT_TRUE(CorvelModule::GetSetupLoaded());

    // A change made after the load, so that the "0" expected further down can only come from this
    // box and not from a default.
    setup.AutoSetQSOStartCheck.setValue(0);
    setup.unload();
    EXPECT_EQ(stored("AutoSetDateTime"), QStringLiteral("1")) << "a key of the unload's sweep is written every time";
    // Unlike the key above, these two are outside the sweep. Their refused texts survive the
    // unload, although the controls have been showing the defaults "2" and miles.
    EXPECT_EQ(stored("CaptureQuestionMarkDelay"), QStringLiteral("soon"));
    EXPECT_EQ(stored("DistanceUnit"), QStringLiteral("7"));
    EXPECT_EQ(stored("HDMacrosEnabled"), QStringLiteral("0"));
    EXPECT_EQ(stored("AutoSetQSOStart"), QStringLiteral("0"));
    EXPECT_EQ(stored("RequireEdit"), QStringLiteral("1")) << "the unload writes its rows";
}

TEST_F(SetupLoadTest, ACallsignOfBlanksIsRefusedAndTheProgramEnds) {
    testsupport::DialogScript dialogs;
    // Three blanks trim to nothing, which is treated like no answer at all. The message box that
    // follows announces the end and needs an answer queued as well.
    dialogs.answerInput(QStringLiteral("   "));
    dialogs.answerMsgBox(1);
    corvelSetup().ensureLoaded();
    // The end handler only counts here, so ensureLoaded() returns. The checks below show that the
    // load stopped at that point: no callsign was stored and the window does not count as loaded.
    EXPECT_EQ(ended, 1);
    // The input box is call 0 and the message is call 1. The size is asserted first because the
    // next line indexes into the list.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No station callsign specified; terminating"));
    EXPECT_EQ(stored("Callsign"), QStringLiteral("<absent>"));
    EXPECT_FALSE(CorvelModule::GetSetupLoaded());
}

// The item panels, the Online QSL panel and the QSL key are settled before
// the station callsign is asked for; the two-column switch lays the main
// window out once at the load's close, whatever is stored.
TEST_F(SetupLoadTest, TheItemPanelsAreRestoredBeforeTheCallsignAndTwoColumnsLayOutOnce) {
    // Empty text means that the key is not stored at all, see the condition below. Both passes
    // expect the same list of notices, so the layout request must not depend on the option's
    // value.
    for (const char* dual : {"", "1"}) {
        SCOPED_TRACE(dual);
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        CorvelModule::SetSetupLoaded(false);
        store("LogFrameVisible0", "0"); // LogFrameVisible1 absent: the QSL panel is shown
        store("LogFrameVisible2", "1");
        store("LogFrameVisible5", "1");
        store("DisplayClubQRZ", "1");
        if (*dual)
            store("MainDualColumns", dual);
        QStringList calls;
        // Context object of the connections below. The notices object is shared and outlives a
        // pass, so the connections must end with it. The receiver is declared after the list it
        // fills and is therefore destroyed first, so no notice can reach a list already gone.
        QObject receiver;
        CorvelSetup& setup = corvelSetup();
        // Each notice says whether the station callsign was given yet.
        auto note = [&](const QString& what) {
            // The callsign box stays empty until the load fills it, so the suffix marks each
            // notice that comes after that step. In the expected list only the final layout
            // request carries it.
            calls << what + (setup.MyCallsign.text().isEmpty() ? QString() : QStringLiteral(" (after the callsign)"));
        };
        ConfigNotices& notices = configNotices();
        QObject::connect(&notices, &ConfigNotices::logFrameVisibilityChanged, &receiver,
                         [&](int index, bool shown) { note(QStringLiteral("panel %1 = %2").arg(index).arg(shown)); });
        QObject::connect(&notices, &ConfigNotices::onlineQSLClubQRZShown, &receiver,
                         [&](bool shown) { note(QStringLiteral("club and QRZ = %1").arg(shown)); });
        QObject::connect(&notices, &ConfigNotices::qslKeyFramePlaced, &receiver,
                         [&](bool shown, double, std::optional<double>) { note(QStringLiteral("key = %1").arg(shown)); });
        QObject::connect(&notices, &ConfigNotices::mainWindowRelayoutRequested, &receiver,
                         [&] { note(QStringLiteral("relayout")); });
        testsupport::DialogScript dialogs;
        dialogs.answerInput(QStringLiteral("q1abc/p"));
        dialogs.answerInput(QStringLiteral("JO62"));
        dialogs.answerMsgBox(1);
        setup.ensureLoaded();
        ASSERT_TRUE(CorvelModule::GetSetupLoaded());
        // The order is part of the check. First all eight panels are reported hidden, then the
        // shown ones: 1 by its default, 2 and 5 from their keys. Panel 2 is then hidden and shown
        // again around each club and QRZ notice, twice over, before the key and the single layout
        // request.
        const QStringList expected{
            "panel 0 = 0", "panel 1 = 0", "panel 2 = 0", "panel 3 = 0", "panel 4 = 0", "panel 5 = 0", "panel 6 = 0",
            "panel 7 = 0", "panel 1 = 1", "panel 2 = 1", "panel 5 = 1",
            // The box's own click as it becomes set, then the load's call:
            // each lays the shown panel out anew.
            "panel 2 = 0", "club and QRZ = 1", "panel 2 = 1", "panel 2 = 0", "club and QRZ = 1", "panel 2 = 1",
            "key = 1", "relayout (after the callsign)"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(setup.MyCallsign.text(), QStringLiteral("Q1ABC/P"));
        // All eight keys are in the store afterwards, although only three were put there. Panel 1
        // gets "1" from its default and the absent others get "0".
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(stored(qPrintable(QStringLiteral("LogFrameVisible%1").arg(i))),
                      QLatin1String(i == 1 || i == 2 || i == 5 ? "1" : "0"))
                << i;
        EXPECT_EQ(stored("DisplayClubQRZ"), QStringLiteral("1"));
        // An absent key is written as "0", so the load leaves the option with a definite value in
        // either pass.
        EXPECT_EQ(stored("MainDualColumns"), QLatin1String(*dual ? dual : "0"));
    }
}

// A panel box takes a stored 0, 1 or 2 (greyed); another number is refused
// with one line, the box keeps what it held and the load goes on.
TEST_F(SetupLoadTest, APanelBoxTakesAGreyedStateAndRefusesAnotherNumber) {
    store("LogFrameVisible3", "2");
    store("LogFrameVisible4", "7");
    store("LogFrameVisible6", "1");
    CorvelSetup& setup = loadWithCallsign();
    ASSERT_TRUE(CorvelModule::GetSetupLoaded());
    EXPECT_EQ(setup.LogFrameVisible[3].value(), 2);
    // 7 lies outside the box's states 0 to 2, so the box stays at the 0 it held before, and the
    // line in the log names its key.
    EXPECT_EQ(setup.LogFrameVisible[4].value(), 0);
    EXPECT_EQ(setup.LogFrameVisible[6].value(), 1) << "the boxes after the refused one still load";
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelSetup.Form_Load, key = LogFrameVisible4")));
    // Greyed is a proper state of the box, so storing 2 must not produce an error line.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("key = LogFrameVisible3")));
}

TEST_F(SetupLoadTest, TheQSLMessageListsDebugLoggingAndReportPrecisionLoad) {
    // The first candidate is kept under "QSLMsg" and the others under a key with their number,
    // while entry 0 of the lists is empty. Candidate n therefore stands at entry n + 1: candidate
    // 2 is entry 3 and candidate 7 is entry 8, which makes nine entries. The stored index 3 counts
    // entries and so selects "PSE QSL".
    store("QSLMsg", "TNX QSO");
    store("QSLMsgCandidate2", "PSE QSL");
    store("QSLMsgCandidate7", "73");
    store("QSLMessageIndex", "3");
    store("DiagMode", "1");
    store("DisplayClubQRZ", "1");
    store("ReportFreqPrecision", "5");
    // Switched off beforehand, so that debugging found on after the load comes from the stored
    // "DiagMode".
    Common::SetDebug(false);
    CorvelSetup& setup = loadWithCallsign();
    ASSERT_TRUE(CorvelModule::GetSetupLoaded());
    EXPECT_EQ(setup.LogDebugInfo.value(), 1);
    EXPECT_TRUE(Common::GetDebug());
    EXPECT_EQ(setup.DisplayClubQRZCheck.value(), 1);
    EXPECT_EQ(setup.ReportFreqDecimals.text(), QStringLiteral("5"));
    // Nine entries in each list, empty candidates included; entry 3 selected.
    for (platform::forms::ComboBox* list : {&setup.QSLMsg, &capture().QSLMsg, &addressEditor().QSLMessage}) {
        ASSERT_EQ(list->listCount(), 9);
        EXPECT_EQ(list->list(0), QString());
        EXPECT_EQ(list->list(1), QStringLiteral("TNX QSO"));
        EXPECT_EQ(list->list(2), QString());
        EXPECT_EQ(list->list(3), QStringLiteral("PSE QSL"));
        EXPECT_EQ(list->list(8), QStringLiteral("73"));
        EXPECT_EQ(list->listIndex(), 3);
    }
    // The selection, the caption and the button agree: an entry other than 0 gives the update
    // button its number and enables it.
    EXPECT_EQ(setup.SelectedQSLMessageIndex(), 3);
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].caption(), QStringLiteral("Update Candidate Message #3"));
    EXPECT_TRUE(setup.UpdateReviewQSLMsgsCmd[0].enabled());

    // The operator's choice: kept, and followed by the Capture window.
    setup.QSLMsg.setListIndex(1);
    EXPECT_EQ(stored("QSLMessageIndex"), QStringLiteral("1"));
    EXPECT_EQ(capture().QSLMsg.listIndex(), 1);
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].caption(), QStringLiteral("Update Candidate Message #1"));
    // The edited text becomes candidate 1 in every list and in the store.
    setup.QSLMsg.setText(QStringLiteral("TNX FB QSO"));
    // The click writes the edited text over the entry selected last, which is 1, and keeps it
    // selected. Without that link between text and entry the update would have no candidate to go
    // to.
    setup.UpdateReviewQSLMsgsCmd[0].click();
    EXPECT_EQ(stored("QSLMsg"), QStringLiteral("TNX FB QSO"));
    EXPECT_EQ(addressEditor().QSLMessage.list(1), QStringLiteral("TNX FB QSO"));
    EXPECT_EQ(capture().QSLMsg.list(1), QStringLiteral("TNX FB QSO"));
    EXPECT_EQ(setup.QSLMsg.listIndex(), 1);
    // Entry 0 is the empty choice and belongs to no candidate, so the button loses its number and
    // is disabled.
    setup.QSLMsg.setListIndex(0);
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].caption(), QStringLiteral("Update Candidate Message"));
    EXPECT_FALSE(setup.UpdateReviewQSLMsgsCmd[0].enabled());

    setup.LogDebugInfo.setValue(0);
    EXPECT_FALSE(Common::GetDebug());
    EXPECT_EQ(stored("DiagMode"), QStringLiteral("0"));
    int key = 0;
    setup.ReportFreqDecimals.setText(QStringLiteral("4"));
    // Storing is checked through the box's key handler, which the test calls itself after placing
    // the text, as typing the digit would.
    setup.ReportFreqDecimals.onKeyUp(key, 0);
    EXPECT_EQ(stored("ReportFreqPrecision"), QStringLiteral("4"));
}

TEST_F(SetupLoadTest, AQSLMessageIndexOutsideItsRangeSelectsTheEmptyEntryAndStaysStored) {
    store("QSLMsg", "TNX QSO");
    // The lists have nine entries, numbered 0 to 8, so 9 is the first index past their end.
    store("QSLMessageIndex", "9");
    CorvelSetup& setup = loadWithCallsign();
    EXPECT_TRUE(CorvelModule::GetSetupLoaded());
    EXPECT_EQ(setup.QSLMsg.listCount(), 9);
    EXPECT_EQ(setup.QSLMsg.listIndex(), 0);
    EXPECT_FALSE(setup.UpdateReviewQSLMsgsCmd[0].enabled());
    EXPECT_EQ(errorLog().count(QStringLiteral("Configuration\\QSLMessageIndex = \"9\" is not a valid value")), 1);
    setup.unload();
    // The window shows entry 0, yet the unload does not write that over the refused index.
    EXPECT_EQ(stored("QSLMessageIndex"), QStringLiteral("9"));
}

// The Log Page Display as the chronological order reaches it.
class RecordedChronSort final {
public:
    RecordedChronSort() {
        // The connection ends with the receiver, which is declared after the list and so destroyed
        // before it. The lambda holds this object's address, so a recorder has to stay where it
        // was made while notices can arrive.
        QObject::connect(&configNotices(), &ConfigNotices::chronSortChanged, &receiver,
                         [this](int value, bool resort) { calls.emplace_back(value, resort); });
    }
    // Each pair is the order's index, followed by whether the log display is asked to sort again.
    std::vector<std::pair<int, bool>> calls;
    QObject receiver;
};

TEST_F(SetupLoadTest, CallbookUseAwardReportsBrowserAndChronologicalOrderLoadInTheirSections) {
    // One row for each key with the section it belongs to. Rows with nullptr are not written; they
    // name the keys whose defaults are checked below.
    const struct {
        const char* section;
        const char* key;
        const char* value; // nullptr: absent
    } cases[] = {
        {"Callbook", "CallbookEnabled", "1"},       {"Callbook", "CallbookLocationPreference", "1"},
        {"Award", "IotaBandCategory0", nullptr},    {"Award", "IotaBandCategory2", "1"},
        {"Award", "HideUnworkedTRGAGrids", nullptr}, {"Award", "WAEDX", "1"},
        {"Award", "VUCC", "5"},                     {"Configuration", "BrowserPathname", "/usr/bin/firefox"},
        {"SQLFilters", "ChronSort", "1"},
    };
    for (const auto& c : cases)
        if (c.value)
            Common::SaveSetting(kLoadApp, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                QString::fromLatin1(c.value));
    // Created before the load, because the load's own notice is one of those counted.
    RecordedChronSort sorts;
    CorvelSetup& setup = loadWithCallsign();
    ASSERT_TRUE(CorvelModule::GetSetupLoaded());

    EXPECT_EQ(setup.CallbookAutoFill.value(), 1);
    EXPECT_TRUE(setup.CallbookLocationPreference[1].value());
    EXPECT_EQ(setup.IOTABandCheck[0].value(), 1) << "Mixed by default";
    EXPECT_EQ(setup.IOTABandCheck[1].value(), 0);
    EXPECT_EQ(setup.IOTABandCheck[2].value(), 1);
    EXPECT_EQ(setup.HideUnworkedTRGAGridsCheck.value(), 1) << "hidden by default";
    EXPECT_EQ(setup.WAEDXCheck.value(), 1);
    EXPECT_EQ(setup.VUCCCheck.value(), 0) << "a state no box takes keeps the default";
    EXPECT_EQ(errorLog().count(QStringLiteral("Award\\VUCC = \"5\" is not a valid value")), 1);
    EXPECT_EQ(setup.BrowserPathname.text(), QStringLiteral("/usr/bin/firefox"));
    EXPECT_TRUE(setup.ChronOrder[1].value());
    ASSERT_EQ(sorts.calls.size(), 1u);
    EXPECT_EQ(sorts.calls[0], std::make_pair(1, false)) << "the load never re-sorts";

    // The operator's changes: each kept in its own section at once.
    setup.ChronOrder[0].setValue(true);
    ASSERT_EQ(sorts.calls.size(), 2u);
    // The same notice now asks for a new sort, since the order was changed after the load and not
    // restored by it.
    EXPECT_EQ(sorts.calls[1], std::make_pair(0, true));
    EXPECT_EQ(platform::SettingsStore().getSetting(kLoadApp, QStringLiteral("SQLFilters"), QStringLiteral("ChronSort")),
              QStringLiteral("0"));
    // The box's index is the number at the end of the key, so box 1 stores "IotaBandCategory1". It
    // had no key before this change.
    setup.IOTABandCheck[1].setValue(1);
    EXPECT_EQ(platform::SettingsStore().getSetting(kLoadApp, QStringLiteral("Award"), QStringLiteral("IotaBandCategory1")),
              QStringLiteral("1"));
    setup.BrowserPathname.setText(QString());
    // A cleared box stores empty text and does not remove the key, otherwise this would read
    // "<absent>".
    EXPECT_EQ(stored("BrowserPathname"), QString());
    setup.unload();
    EXPECT_EQ(platform::SettingsStore().getSetting(kLoadApp, QStringLiteral("Award"), QStringLiteral("VUCC")),
              QStringLiteral("5"))
        << "a refused value the operator left alone stays stored";
}

// The callbook folders, accounts and primary kind, the secondary source's
// warning, the two-column layout and the servers' transaction log load as
// rows; what their handlers hand on happens during the load, and a folder's
// handler stores the folder as it takes it.
TEST_F(SetupLoadTest, TheCallbookSourcesAndTheLateOptionsLoadAsRows) {
    const QString longFolder = QString(80, QLatin1Char('x')); // 81 with its backslash
    const struct {
        const char* secondary;
        const char* kind;
        bool warningEnabled;
        int warning;
        bool refused;
    } cases[] = {
        {"0", "-1", false, 0, false}, // no secondary source: the warning cleared whatever was stored
        {"1", "2", true, 1, true},    // a CD callbook whose library is away: refused with its message, -1 stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        // The callbook state is kept apart from the windows, so destroying them does not clear it.
        // A folder accepted in the first pass would otherwise still be there in the second.
        CallbookAccess::ResetCallbookAccessState();
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        auto callbook = [](const char* key, const QString& value) {
            Common::SaveSetting(kLoadApp, QStringLiteral("Callbook"), QString::fromLatin1(key), value);
        };
        callbook("RACFolderName1", QStringLiteral(" /media/rac "));
        callbook("RACFolderName3", longFolder);
        callbook("QRZUsername", QStringLiteral("K1ABC"));
        callbook("QRZPassword", QStringLiteral("pw 1"));
        callbook("CallbookKind", QString::fromLatin1(c.kind));
        store("SecondaryCallbookEnabled", c.secondary);
        store("NotifyPrimaryCallbookAccessFailure", "1");
        store("MainDualColumns", "1");
        store("LogServerTransactions", "1");
        store("DiagMode", "1"); // the debug lines too must not show a password
        store("Callsign", "DL1ABC");
        // The pointer carries the window out of the block below, so that the scripted dialogs end
        // with the load while the checks go on using the window.
        CorvelSetup* loaded = nullptr;
        {
            testsupport::DialogScript dialogs;
            // The answers follow the load: first the message about the folder that is too long,
            // then in the second case the one about the missing library, then the grid square and
            // finally the audio folder.
            dialogs.answerMsgBox(1);
            if (c.refused)
                dialogs.answerMsgBox(1); // "the selected callbook DLL is not installed"
            dialogs.answerInput(QStringLiteral("JO62"));
            dialogs.answerMsgBox(1);
            loaded = &corvelSetup();
            loaded->ensureLoaded();
            // Only the messages about the folder's length are counted, because the second case
            // raises another message of its own. Exactly one must come from folder 3.
            int refused = 0;
            for (const auto& call : dialogs.calls())
                refused += call.text == QStringLiteral("The length of the pathname of the folder containing Callbook.exe "
                                                       "cannot exceed 80 characters");
            EXPECT_EQ(refused, 1) << "a stored folder too long is refused as the load shows it";
        }
        CorvelSetup& setup = *loaded;
        ASSERT_TRUE(CorvelModule::GetSetupLoaded());
        EXPECT_EQ(setup.CallbookPathname[1].text(), QStringLiteral(" /media/rac "));
        // The box keeps the stored text with its blanks, while the callbook access gets it trimmed
        // and ended with a separator: " /media/rac " becomes "/media/rac/".
        EXPECT_EQ(CallbookAccess::GetCallbookPathname(1), QStringLiteral("/media/rac/"));
        EXPECT_EQ(setup.CallbookPathname[2].text(), QString()) << "no folder stored names none, no drive letter";
        EXPECT_EQ(CallbookAccess::GetCallbookPathname(2), QString());
        EXPECT_EQ(setup.CallbookPathname[3].text(), longFolder);
        // The box shows the folder that is too long, but the callbook access must not have taken
        // it over.
        EXPECT_NE(CallbookAccess::GetCallbookPathname(3), longFolder + QLatin1Char('/'));
        EXPECT_EQ(setup.QRZUsername.text(), QStringLiteral("K1ABC"));
        EXPECT_EQ(setup.QRZPassword.text(), QStringLiteral("pw 1"));
        // Both cases end without a source: the first stored -1 to begin with, the second had its
        // kind 2 refused.
        EXPECT_EQ(setup.SelectedCallbookKind(), -1);
        EXPECT_EQ(CallbookAccess::GetPrimaryCallbook(), -1);
        EXPECT_FALSE(setup.GetCallbookEnabled());
        // The warning was stored as 1 in both cases. Without a secondary source it is cleared and
        // disabled; with one it keeps its 1 and can be changed.
        EXPECT_EQ(setup.NotifyPrimaryCallbookAccessFailureCheck.enabled(), c.warningEnabled);
        EXPECT_EQ(setup.NotifyPrimaryCallbookAccessFailureCheck.value(), c.warning);
        EXPECT_EQ(setup.MainDualColumns.value(), 1);
        EXPECT_EQ(setup.LogServerTransactions.value(), 1);
        EXPECT_FALSE(capture().OpenDOKCmd.enabled()) << "no DOK lists without the option";

        // The folder's handler, run by the load, stored the folder as it
        // took it; the one refused as too long stays as it was.
        auto storedCallbook = [](const char* key) {
            return platform::SettingsStore().getSetting(kLoadApp, QStringLiteral("Callbook"), QString::fromLatin1(key));
        };
        EXPECT_EQ(storedCallbook("RACFolderName1"), QStringLiteral("/media/rac/"));
        EXPECT_EQ(storedCallbook("RACFolderName3"), longFolder);
        EXPECT_EQ(storedCallbook("CallbookKind"), QStringLiteral("-1"));
        // The password was put into the store as plain text. After the load the store holds its
        // protected form, while the box above still shows the readable one.
        EXPECT_TRUE(platform::SettingsStore::isProtectedText(storedCallbook("QRZPassword").value_or(QString())));

        // The operator's changes are saved at once: the folder ended with
        // its backslash, a password protected.
        setup.CallbookPathname[1].setText(QStringLiteral("/media/cd"));
        EXPECT_EQ(storedCallbook("RACFolderName1"), QStringLiteral("/media/cd/"));
        setup.HamQTHPassword.setText(QStringLiteral("s3cret"));
        // Only the absence of the plain text is checked, so the test does not depend on how the
        // protected form looks.
        EXPECT_FALSE(storedCallbook("HamQTHPassword").value_or(QString()).contains(QStringLiteral("s3cret")));
        setup.unload();
        // The unload writes what the box shows, so the stored 1 becomes 0 when there is no
        // secondary source.
        EXPECT_EQ(stored("NotifyPrimaryCallbookAccessFailure"), QString::number(c.warning));
        // This line has to be there before the two absences below mean anything, since an empty
        // log would contain no password either.
        ASSERT_TRUE(errorLog().contains(QStringLiteral("CorvelSetup.Form_Load: complete")));
        EXPECT_FALSE(errorLog().contains(QStringLiteral("pw 1")));
        EXPECT_FALSE(errorLog().contains(QStringLiteral("s3cret")));
    }
    // The last pass leaves folders set in the shared callbook state, and the fixture's TearDown
    // does not clear them.
    CallbookAccess::ResetCallbookAccessState();
}

namespace {

// The audio folder as the load's close prepares it: what the load had done
// by then.
class ObservedAudioFolder final : public QSOAudioLink {
public:
    bool CreateAudioFolder(QString&) override {
        ++created;
        // Taken at the moment of the call, because the flag is raised later in the load and would
        // read true once ensureLoaded() has returned.
        setupLoaded = CorvelModule::GetSetupLoaded();
        transactionLog = corvelSetup().LogServerTransactions.value();
        // Reports the folder as prepared. The test below accordingly queues only the grid square's
        // answer and none for a message about audio.
        return true;
    }
    int created = 0;
    // This field and the next start with values the test does not accept, so its checks cannot
    // pass unless the load has really called CreateAudioFolder.
    bool setupLoaded = true;
    int transactionLog = -1;
};

} // namespace

// Near its end the load disables the log-file buttons until the main
// window's start-up is over, and hands the browser to the web services even
// when its box kept its text; the servers' transaction log is read before
// audio recording is prepared, and the window counts as loaded only after.
TEST_F(SetupLoadTest, TheLoadsCloseHoldsTheLogFileButtonsHandsOnTheBrowserAndPreparesAudioBeforeItEnds) {
    const struct {
        const char* browser; // nullptr: absent, the box keeps its empty text
        const char* handedOn;
    } cases[] = {{nullptr, ""}, {"/opt/web/browser", "/opt/web/browser"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handedOn);
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        store("Callsign", "DL1ABC");
        store("LogServerTransactions", "1");
        if (c.browser)
            store("BrowserPathname", c.browser);
        // A path left over from earlier. With no key stored the load must replace it with empty
        // text, so finding it afterwards would mean that nothing was handed on.
        platform::sys::setBrowserPath(QStringLiteral("/stale/browser"));
        // Declared before the link that registers it, so the object outlives its registration.
        ObservedAudioFolder audio;
        ScopedLink<QSOAudioLink> link(audio);
        testsupport::DialogScript dialogs;
        dialogs.answerInput(QStringLiteral("JO62"));
        CorvelSetup& setup = corvelSetup();
        // The button is enabled before the load, so finding it disabled afterwards is the load's
        // doing.
        ASSERT_TRUE(setup.LogFileCmd[0].enabled());
        setup.ensureLoaded();
        ASSERT_TRUE(CorvelModule::GetSetupLoaded());

        EXPECT_FALSE(setup.LogFileCmd[0].enabled());
        EXPECT_FALSE(setup.LogFileCmd[1].enabled());
        EXPECT_FALSE(setup.BackupCmd.enabled());
        EXPECT_EQ(setup.LogFileCmd[1].caption(), QStringLiteral("Create")) << "the log named does not exist yet";
        EXPECT_EQ(platform::sys::browserPath(), QString::fromLatin1(c.handedOn));
        EXPECT_EQ(audio.created, 1);
        EXPECT_FALSE(audio.setupLoaded) << "audio is prepared before the window counts as loaded";
        EXPECT_EQ(audio.transactionLog, 1) << "after the transaction-log option";
    }
    // The browser path is shared by the whole program and no reset of the windows clears it, so it
    // is emptied for the tests that follow.
    platform::sys::setBrowserPath(QString());
}

TEST_F(SetupLoadTest, TheDateTimeFormatIsOneOfTwoFormsAndTheSecondsBoxAgrees) {
    const struct {
        const char* stored; // nullptr: absent
        bool seconds;
    } cases[] = {
        {nullptr, false},
        {"ddddd   hh:nn", false},
        {"ddddd   hh:nn:ss", true},
        {"yyyy-mm-dd hh:nn", false}, // a hyphen anywhere: minutes
        {"ddddd hh:nn:ss", true},    // one space: no form of the two, so seconds
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<absent>");
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        if (c.stored)
            store("DateTimeFormat", c.stored);
        CorvelSetup& setup = loadWithCallsign();
        // The stored text only decides between the two forms. "yyyy-mm-dd hh:nn" has a hyphen and
        // becomes the minutes form, while "ddddd hh:nn:ss" matches neither form exactly and
        // becomes the one with seconds. Empty text also gives seconds, but an absent key gives
        // minutes.
        const QString expected = c.seconds ? QStringLiteral("ddddd   hh:nn:ss") : QStringLiteral("ddddd   hh:nn");
        EXPECT_EQ(setup.DisplaySecondsCheckbox.value(), c.seconds ? 1 : 0);
        EXPECT_EQ(setup.GetDateTimeFormat(), expected);
        setup.unload();
        EXPECT_EQ(stored("DateTimeFormat"), expected) << "the corrected form is stored";
    }
    // The operator's choice changes the form at once.
    CorvelSetup& setup = corvelSetup();
    // The last pass stored empty text, which set the seconds box. Clearing it here is therefore a
    // real change, and so is setting it again below; a box set to the value it already has might
    // prove nothing.
    setup.DisplaySecondsCheckbox.setValue(0);
    EXPECT_EQ(PanelFormat::DateTimeFormat(), QStringLiteral("ddddd   hh:nn"));
    setup.DisplaySecondsCheckbox.setValue(1);
    EXPECT_EQ(PanelFormat::DateTimeFormat(), QStringLiteral("ddddd   hh:nn:ss"));
}

// The distance unit as the load restores it: its member selected, the
// distance item relabelled through the group's handler and the index written
// back; a missing key gives miles.
TEST_F(SetupLoadTest, TheDistanceUnitSelectsItsMemberRelabelsTheDistanceAndIsWrittenBack) {
    const struct {
        const char* stored; // nullptr: absent
        int member;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<absent>");
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        if (c.stored)
            store("DistanceUnit", c.stored);
        int relabels = 0;
        // The connection has no receiver object that would end it, and its lambda refers to a
        // local counter. It is therefore cut by hand before the pass ends, once the load has been
        // observed.
        const QMetaObject::Connection spy =
            QObject::connect(&configNotices(), &ConfigNotices::distanceUnitChanged, [&relabels] { ++relabels; });
        CorvelSetup& setup = loadWithCallsign();
        QObject::disconnect(spy);
        EXPECT_EQ(setup.DistanceUnit[c.member].value(), true);
        // With two members numbered 0 and 1, 1 - member is the other one: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(setup.DistanceUnit[1 - c.member].value(), false);
        // One relabel in each case, also when the key is absent and miles is merely the default.
        // The distance item thus gets its label from the load whatever was stored.
        EXPECT_EQ(relabels, 1);
        EXPECT_EQ(stored("DistanceUnit"), QString::number(c.member));
        EXPECT_EQ(CorvelModule::GetDistanceUnit(), c.member == 1 ? QStringLiteral("km") : QStringLiteral("mi"));
        setup.unload();
    }
}

// Asked for before the load settles it, the date-time format is read once,
// as stored (the load's corrections are not made), and kept.
TEST_F(SetupLoadTest, TheDateTimeFormatAskedBeforeTheLoadIsReadOnceAsStored) {
    // Empty text marks the format as not read yet, so the next call fetches it from the store.
    // Without this a format kept from an earlier test would be returned.
    PanelFormat::SetDateTimeFormat(QString());
    store("DateTimeFormat", "yyyy-mm-dd hh:nn");
    // The load would turn this text into the minutes form because of its hyphen. Here it comes
    // back unchanged.
    EXPECT_EQ(PanelFormat::DateTimeFormat(), QStringLiteral("yyyy-mm-dd hh:nn"));
    store("DateTimeFormat", "ddddd   hh:nn:ss");
    // The store now holds another format, but the one read first is kept; only SetDateTimeFormat
    // changes it.
    EXPECT_EQ(PanelFormat::DateTimeFormat(), QStringLiteral("yyyy-mm-dd hh:nn"));
    // Drops the kept format again, so that the next test does not inherit it.
    PanelFormat::SetDateTimeFormat(QString());
}

// A chronological order other than 0 and 1 is ascending, with no error
// line; the group's handler keeps the order it shows.
TEST_F(SetupLoadTest, AChronologicalOrderOutsideZeroAndOneIsAscending) {
    // Both numbers out of range and the text "x" select member 0. Only "1" selects the other one.
    const struct {
        const char* stored;
        int member;
    } cases[] = {{"2", 0}, {"-1", 0}, {"1", 1}, {"x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kLoadApp));
        Common::SaveSetting(kLoadApp, QStringLiteral("SQLFilters"), QStringLiteral("ChronSort"), QString::fromLatin1(c.stored));
        // A new recorder for each pass, so the count of one notice below covers this load alone.
        RecordedChronSort sorts;
        CorvelSetup& setup = loadWithCallsign();
        EXPECT_TRUE(setup.ChronOrder[c.member].value());
        EXPECT_FALSE(setup.ChronOrder[1 - c.member].value());
        ASSERT_EQ(sorts.calls.size(), 1u);
        EXPECT_EQ(sorts.calls[0], std::make_pair(c.member, false));
        // The index shown replaces the stored text, so "2", "-1" and "x" all read "0" afterwards.
        // A refused distance unit is treated differently: its text stays.
        EXPECT_EQ(platform::SettingsStore().getSetting(kLoadApp, QStringLiteral("SQLFilters"), QStringLiteral("ChronSort")),
                  QString::number(c.member));
        EXPECT_FALSE(errorLog().contains(QStringLiteral("ChronSort"))) << errorLog().toStdString();
        setup.unload();
    }
}

TEST_F(SetupLoadTest, TheQuestionMarkDelayHoldsOneDigitAndTheCaptureWindowFollowsItsBoxes) {
    CorvelSetup& setup = loadWithCallsign();
    EXPECT_EQ(setup.CaptureWindowFrame.caption(), QStringLiteral("Capture options"));
    EXPECT_EQ(setup.CustomizeCmd.caption(), QStringLiteral("Layout"));
    ASSERT_EQ(setup.CaptureQuestionMarkDelay.text(), QStringLiteral("2"));
    const struct {
        int key;
        const char* shown;
        const char* stored; // nullptr: nothing stored
    } keys[] = {{'x', "2", nullptr}, {'7', "7", "7"}, {'0', "0", "0"}, {8, "2", "2"}, {'9', "9", "9"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        // The marker is put back before every key, so a key that stores nothing leaves "-" and
        // cannot be mistaken for one that stores the same digit again.
        Common::SaveSetting(kLoadApp, kLoadSection, QStringLiteral("CaptureQuestionMarkDelay"), QStringLiteral("-"));
        int key = k.key;
        setup.CaptureQuestionMarkDelay_KeyPress(key);
        // The handler sets the box's text itself and clears the code it was given, so the key does
        // not also enter its character.
        EXPECT_EQ(key, 0) << "the key itself is discarded";
        EXPECT_EQ(stored("CaptureQuestionMarkDelay"), k.stored ? QString::fromLatin1(k.stored) : QStringLiteral("-"));
        EXPECT_EQ(setup.CaptureQuestionMarkDelay.text(), QString::fromLatin1(k.shown));
    }

    Capture& window = capture();
    setup.CaptureOnTopCheck.setValue(1);
    // The Capture window changes as soon as its box does, and the key is written at once, without
    // waiting for the unload.
    EXPECT_TRUE(window.topmost());
    EXPECT_EQ(stored("CaptureOnTop"), QStringLiteral("1"));
    setup.CaptureOnTopCheck.setValue(0);
    EXPECT_FALSE(window.topmost());
    EXPECT_EQ(stored("CaptureOnTop"), QStringLiteral("0"));
}

TEST_F(SetupLoadTest, MultipleMonitorsFollowTheirBoxAndQSLConfigOpensTheQSLWindowOnItsFirstTab) {
    // Set through Common and not as a key of this section; the load is expected to show that state
    // in its box.
    Common::SetDualMonitor(true);
    CorvelSetup& setup = loadWithCallsign();
    EXPECT_EQ(setup.DualMonitorCheck.value(), 1);
    setup.DualMonitorCheck.setValue(0);
    EXPECT_FALSE(Common::GetDualMonitor());
    // This option is stored in the "Windows" section as the word "False", not as the 0 or 1 that
    // the check boxes of the main section use.
    EXPECT_EQ(platform::SettingsStore().getSetting(kLoadApp, QStringLiteral("Windows"), QStringLiteral("DualMonitor")),
              QStringLiteral("False"));

    for (int button = 0; button < 3; ++button) {
        // Another tab is chosen before each click, so tab 0 afterwards is the button's doing.
        // Hiding the window at the end of each round does the same for its visibility.
        qslSetup().ConfigSetupTab.setTab(2);
        setup.ConfigQSLCmd[button].click();
        EXPECT_EQ(qslSetup().ConfigSetupTab.tab(), 0) << button;
        EXPECT_TRUE(qslSetup().window()->isVisible()) << button;
        qslSetup().hide();
    }
}


TEST_F(SetupLoadTest, BothConfigurationWindowsCarryTheProgramsNameInTheirCaptions) {
    CorvelSetup& setup = loadWithCallsign();
    EXPECT_EQ(setup.caption(), QStringLiteral("Varnoke Configuration"));
    EXPECT_EQ(qslSetup().caption(), QStringLiteral("Varnoke QSL Configuration"));
}

// A stored CD-ROM callbook whose library is missing is refused at the load
// as it would be when chosen: the message, no source, and -1 stored.
TEST_F(SetupLoadTest, AStoredCallbookWithoutItsLibraryIsRefusedAtTheLoad) {
    Common::SaveSetting(kLoadApp, QStringLiteral("Callbook"), QStringLiteral("CallbookKind"), QStringLiteral("2"));
    // The load is written out here because loadWithCallsign() queues no answer for the callbook
    // message, which comes before the grid square's question.
    store("Callsign", "DL1ABC");
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    dialogs.answerInput(QStringLiteral("JO62"));
    dialogs.answerMsgBox(1);
    CorvelSetup& setup = corvelSetup();
    setup.ensureLoaded();
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().front().text, QStringLiteral("The selected callbook DLL is not installed"));
    EXPECT_FALSE(setup.CallbookKind[2].value());
    // The refused 2 is replaced by -1, the number for no source, so the store agrees with the
    // buttons.
    EXPECT_EQ(Common::GetStringSetting(kLoadApp, QStringLiteral("Callbook"), QStringLiteral("CallbookKind"), QString()),
              QStringLiteral("-1"));
    EXPECT_TRUE(CorvelModule::GetSetupLoaded()) << "the load goes on";
}

// Captions and tool tips of the second half's options, blanks and all.
TEST_F(SetupLoadTest, TheLateOptionsShowTheirCaptionsAndToolTips) {
    CorvelSetup& setup = loadWithCallsign();
    // The doubled and trailing blanks belong to the expected texts. Tidying them here would make
    // the comparison fail.
    const std::pair<QString, const char*> shown[] = {
        {setup.DirectSubdivisionEntry.caption(), "Allow direct Subdivision entry"},
        {setup.CountLotWCheck.toolTipText(), "if checked, QSOs confirmed via LotW are included in  CQ DX, CQ Fields, CQ "
                                             "WAZ, and Maidenhead Grids award progress "},
        {setup.HideUnworkedTRGAGridsCheck.toolTipText(), "when checked, the TRGA progress report will not separately  "
                                                         "list unworked  TRGA grid squares and unconfirmed TRGA grid "
                                                         "squares"},
        {setup.IOTABandCheck[2].toolTipText(),
         "when checked, generated IOTA progress reports will show progress towards the VHF Category"},
        {setup.HamCallOnlinePassword.toolTipText(), "HamCall Online password"},
        {setup.MaintainARRLSectionCheck.toolTipText(), "when checked, automatically deduce ARRL Section items when "
                                                       "possible, and consider inconsistent ARRL Section items to be "
                                                       "broken"},
        {setup.RootQTHIDLabel.caption(), "root myQTH ID"},
        {setup.DefaultQTHIDLabel.caption(), "default myQTH ID"},
        {setup.IgnoreQRZGeocodeCheck.toolTipText(),
         "when checked, grid squares,  latitudes, and longitudes determined by geocoding will be ignored"},
        {setup.DefaultSatMode.toolTipText(),
         "default satellite mode   (new QSO records are initialized with this satellite mode)"},
        {setup.DefaultPropMode.toolTipText(),
         "default propagation mode   (new QSO records are initialized with this propagation mode)"},
    };
    for (const auto& [actual, expected] : shown)
        EXPECT_EQ(actual, QString::fromLatin1(expected));
}

TEST_F(SetupLoadTest, UncheckingRealtimeEntryByMouseSortsByQSONumberAndAnyUncheckEndsContestMode) {
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelSetup& setup = loadWithCallsign();
    // The recorders are declared ahead of the scopes that register them, so each one outlives its
    // registration.
    LogDisplayFilterLink filters;
    LogDisplayLink display;
    ScopedLink<LogDisplayFilterLink> filtersScope(filters);
    ScopedLink<LogDisplayLink> displayScope(display);
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    // The check box widget behind the control is needed for real mouse events. setValue() changes
    // the state without a press, and it is the press that decides whether a sort follows.
    QCheckBox* box = setup.AutoSetDateTimeCheck.checkBox();
    const QString byNumber = QStringLiteral("APP_Varnoke_QSO_NUMBER");

    // Unchecked by the space bar, no press since the load: contest mode ends, no sort.
    setup.AutoSetDateTimeCheck.setValue(1);
    setup.ContestOptionCheck[0].setValue(1);
    // Only the change from set to clear counts here. It ends contest mode whatever caused it, but
    // without a left press it leaves the sort order alone.
    setup.AutoSetDateTimeCheck.setValue(0);
    EXPECT_EQ(setup.ContestOptionCheck[0].value(), 0);
    EXPECT_TRUE(filters.sortedBy.isEmpty());

    // Checked by the mouse: neither a sort nor contest mode touched.
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(setup.AutoSetDateTimeCheck.value(), 1);
    EXPECT_TRUE(filters.sortedBy.isEmpty());

    // A right press on the set box marks nothing.
    setup.ContestOptionCheck[0].setValue(1);
    QTest::mousePress(box, Qt::RightButton);
    QTest::mouseRelease(box, Qt::RightButton);
    setup.AutoSetDateTimeCheck.setValue(0);
    EXPECT_TRUE(filters.sortedBy.isEmpty());
    EXPECT_EQ(setup.ContestOptionCheck[0].value(), 0);

    // Unchecked by the mouse: sorted by the unique number, contest mode off.
    setup.AutoSetDateTimeCheck.setValue(1);
    setup.ContestOptionCheck[0].setValue(1);
    // The box is set, so the click clears it, and this time the press came from the left button.
    // It is the only step in the test that sorts, hence the single entry in the list.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(setup.AutoSetDateTimeCheck.value(), 0);
    EXPECT_EQ(filters.sortedBy, QStringList{byNumber});
    EXPECT_EQ(logDisplayNotices().sortCaption(), QStringLiteral("Sort: Unique QSO #"));
    EXPECT_EQ(logDisplayNotices().sortButtonClears(), 1);
    EXPECT_EQ(setup.ContestOptionCheck[0].value(), 0);
}


TEST_F(SetupLoadTest, TheGeneralButtonsOpenTheirWindowsAndRecomputeKeepsItsModifiers) {
    CorvelSetup& setup = loadWithCallsign();
    CheckProgressLink checks;
    ScopedLink<CheckProgressLink> checksScope(checks);
    UrlCatcher opened;

    QTest::mouseClick(setup.GeneralCmd[4].widget(), Qt::LeftButton, Qt::ControlModifier);
    setup.GeneralCmd[4].click();
    // click() sends no mouse event and so brings no modifiers of its own. It runs with those of
    // the last mouse press, which is why the Ctrl value 2 appears twice; the plain mouse click
    // below sets it back to 0.
    EXPECT_EQ(checks.recomputeCommandShifts, (std::vector<int>{2, 2})) << "a Ctrl-click forces WPX";
    QTest::mouseClick(setup.GeneralCmd[4].widget(), Qt::LeftButton);
    EXPECT_EQ(checks.recomputeCommandShifts.back(), 0);

    QFile log(Common::ErrorLogPathname());
    // Opening for append creates the log if there is none and leaves its contents alone otherwise,
    // so the button has a file to open.
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.close();
    setup.GeneralCmd[2].click();
    EXPECT_EQ(opened.paths(), QStringList{Common::ErrorLogPathname()});

    setup.GeneralCmd[0].click();
    EXPECT_TRUE(qsoAudioConfig().window()->isVisible());
    qsoAudioConfig().hide();
    setup.GeneralCmd_Click(3); // no such button: nothing happens
}


// The main window's QSL message selector as the candidates reach it.
class MessageEntries final {
public:
    MessageEntries() {
        // Each notice is kept as the entry's number and its text, such as "5=CU AGN". The receiver
        // is declared after the list and so goes first, which ends the connection while the list
        // still exists.
        QObject::connect(&configNotices(), &ConfigNotices::qslMessageEntryChanged, &receiver,
                         [this](int entry, const QString& text) { entries << QString::number(entry) + QLatin1Char('=') + text; });
    }
    QStringList entries;
    QObject receiver;
};

TEST_F(SetupLoadTest, ACandidateEditReachesEveryQSLMessageListAndTirroletWhileTheLoadSendsNothing) {
    store("QSLMsg", "TNX QSO");
    store("QSLMsgCandidate2", "PSE QSL");
    QStringList sent;
    // Only the Tirrolet link reports itself connected. Connector and sender are both in place
    // before Initialize() runs, so they are there for whatever it does.
    DDEClientModule::SetConnector([](int index) { return index == DDEClientModule::kTirrolet; });
    DDEClientModule::SetSender([&sent](int, const QString& command, const QString& argument) {
        sent << command + QLatin1Char(' ') + argument;
    });
    DDEClientModule::Initialize();
    // Starts recording before the load, so the empty list checked below shows that loading the
    // candidates sent no notice to the main window.
    MessageEntries mainSelector;
    CorvelSetup& setup = loadWithCallsign();
    QSLSetup& qsl = qslSetup();
    EXPECT_EQ(qsl.messagesPage().QSLMsgCandidate[0].text(), QStringLiteral("TNX QSO"));
    EXPECT_EQ(qsl.messagesPage().QSLMsgCandidate[2].text(), QStringLiteral("PSE QSL"));
    EXPECT_EQ(qsl.messagesPage().QSLMsgCandidate[2].toolTipText(), QStringLiteral("QSL Message - - double-click for editor"));
    // The labels count from 1 and the array from 0, so the last candidate, index 7, is labelled 8.
    EXPECT_EQ(qsl.messagesPage().QSLMsgCandidateLabel[7].caption(), QStringLiteral("8"));
    // The flag has to be down once the load is over, or the edits made below would not be passed
    // on.
    EXPECT_FALSE(qsl.messagesPage().IgnoreQSLMsgCandidateChange);
    EXPECT_TRUE(sent.filter(QStringLiteral("conveyqslmsg")).isEmpty()) << "loaded candidates are not sent";
    EXPECT_TRUE(mainSelector.entries.isEmpty());

    // Candidate 4 is entry 5 in the lists, because entry 0 is the empty one. The command sent to
    // Tirrolet uses the candidate's own index, 4. The numbers after the colons are lengths: 1 for
    // "4" and 6 for "CU AGN".
    qsl.messagesPage().QSLMsgCandidate[4].setText(QStringLiteral("CU AGN"));
    EXPECT_EQ(stored("QSLMsgCandidate4"), QStringLiteral("CU AGN"));
    for (platform::forms::ComboBox* list : {&setup.QSLMsg, &capture().QSLMsg, &addressEditor().QSLMessage})
        EXPECT_EQ(list->list(5), QStringLiteral("CU AGN"));
    EXPECT_EQ(setup.QSLMsg.listIndex(), 5) << "the configuration window selects it";
    EXPECT_EQ(addressEditor().QSLMessage.listIndex(), 0) << "the QSL editor keeps its selection";
    EXPECT_EQ(mainSelector.entries, QStringList{QStringLiteral("5=CU AGN")});
    EXPECT_EQ(sent.filter(QStringLiteral("conveyqslmsg")),
              QStringList{QStringLiteral("conveyqslmsg <qslmsgindex:1>4<QSLMSGVALUE:6>CU AGN")});

    // The first candidate is "QSLMsg"; the button writes the selector's text into it.
    setup.QSLMsg.setListIndex(1);
    setup.QSLMsg.setText(QStringLiteral("TNX FB QSO"));
    setup.UpdateReviewQSLMsgsCmd[0].click();
    EXPECT_EQ(qsl.messagesPage().QSLMsgCandidate[0].text(), QStringLiteral("TNX FB QSO"));
    EXPECT_EQ(stored("QSLMsg"), QStringLiteral("TNX FB QSO"));
    // The first candidate has its own key, "QSLMsg", so updating it must not create one with the
    // number 0.
    EXPECT_EQ(stored("QSLMsgCandidate0"), QStringLiteral("<absent>"));
    // One command for the edit of candidate 4 and one for the button's update of candidate 0.
    // Selecting an entry and typing into the selector sent nothing.
    EXPECT_EQ(sent.filter(QStringLiteral("conveyqslmsg")).size(), 2);

    // A double-click edits the candidate in the item editor, which no longer
    // serves the Capture window's item.
    capture().SetFieldEditorActive(true);
    // Index 2 appears as "Msg 3" in the editor's caption, counting from 1 like the labels.
    qsl.messagesPage().QSLMsgCandidate[2].onDblClick();
    EXPECT_FALSE(capture().GetFieldEditorActive());
    EXPECT_EQ(fieldEditor().GetSource(), &qsl.messagesPage().QSLMsgCandidate[2]);
    EXPECT_TRUE(fieldEditor().caption().startsWith(QStringLiteral("Varnoke QSL Msg 3 editor")))
        << fieldEditor().caption().toStdString();
    fieldEditor().DeactivateFieldEditor();

    // The link state is shared by the whole program, and the sender refers to this test's local
    // list. Both functions have to be taken out before that list goes.
    DDEClientModule::ResetSiblingLinksState();
    DDEClientModule::SetConnector({});
    DDEClientModule::SetSender({});
}


TEST_F(SetupLoadTest, TheQSLWindowsUnloadStoresTheGridWidthsOnlyWithALogOpen) {
    QSignalSpy widthSaves(&configNotices(), &ConfigNotices::gridColumnWidthsSaveRequested);
    QSLSetup& qsl = qslSetup();
    int cancel = 0;
    // Called directly, with no log open. The spy's count must stay at 0.
    qsl.Form_Unload(cancel);
    EXPECT_EQ(widthSaves.count(), 0);
    CorvelModule::SetLogOpen(true);
    qsl.Form_Unload(cancel);
    // The flag is shared by the whole program, so it is lowered again before the check. The count
    // of 1 covers both unloads and so belongs to the second.
    CorvelModule::SetLogOpen(false);
    EXPECT_EQ(widthSaves.count(), 1);
}


TEST_F(SetupLoadTest, EveryQSLConfigurationHelpButtonOpensTheOneHelpPage) {
    QSLSetup& qsl = qslSetup();
    testsupport::DialogScript dialogs;
    // Every tab has its Help, "QSL Msgs" (11) too, standing on that tab's page.
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(qsl.HelpQSLConfigCmd.exists(i));
        EXPECT_EQ(qsl.HelpQSLConfigCmd[i].caption(), QStringLiteral("Help"));
        EXPECT_EQ(qsl.HelpQSLConfigCmd[i].toolTipText(), QStringLiteral("click to display online help"));
        QWidget* page = qsl.HelpQSLConfigCmd[i].widget()->parentWidget();
        // Asserted and not merely expected: comparing two null pointers below would otherwise pass
        // for a button without a page.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page, qsl.ConfigSetupTab.page(i)) << "the button stands on its tab's page";
        dialogs.answerMsgBox(platform::vbOK);
        qsl.HelpQSLConfigCmd[i].click();
        // The script keeps its calls across the loop, so after button i there must be i + 1 of
        // them, one message for each click.
        ASSERT_EQ(dialogs.calls().size(), static_cast<size_t>(i + 1));
        // Only the end of the path is compared, since the folder in front of it depends on where
        // the test runs.
        EXPECT_TRUE(dialogs.calls().back().text.endsWith(QStringLiteral("/QSLConfiguration.htm")))
            << dialogs.calls().back().text.toStdString();
    }
}


TEST_F(SetupLoadTest, AClubLogCallsignChangeIsShownOnTheQSLTabOnlyWithClubLogItsDestination) {
    // The two pages are declared before the tab built on them, so they are destroyed after it.
    QWidget qslPage, logPage;
    QSLTab tab(&qslPage, &logPage);
    DXQSLModule::SetQueueTab(&tab);
    QSLTabLink queueTab;
    ScopedLink<QSLTabLink> queueScope(queueTab);
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
    QSLSetup& qsl = qslSetup();

    // Club Log is not the queue's destination yet. The new callsign may change its own page, but
    // not the upload location shown on the tab.
    queueTab.qslMode = QSLTabLink::kQSLModeLotW;
    qsl.clubLogPage().ClubLogCallsign.setText(QStringLiteral("K1ABC"));
    EXPECT_EQ(qslTabNotices().uploadLocation(), QString()) << "another destination keeps its panel";

    queueTab.qslMode = QSLTabLink::kQSLModeClubLog;
    // A different callsign from the one above, so the box really changes and its handler runs with
    // the new destination.
    qsl.clubLogPage().ClubLogCallsign.setText(QStringLiteral("W1AW"));
    EXPECT_EQ(qslTabNotices().uploadLocation(), QStringLiteral("W1AW"));
    EXPECT_TRUE(tab.PrintQSLQueueCmd.toolTipText().startsWith(
        QStringLiteral("click to upload all W1AW QSOs to Club Log whose 'Club Log Sent' items")));
    EXPECT_TRUE(tab.PrintQSLQueueCmd.toolTipText().endsWith(QStringLiteral("Alt-click to upload all W1AW QSOs in the Log Page Display")));
    // The module was given the address of a local tab, which has to be withdrawn before the tab is
    // destroyed.
    DXQSLModule::SetQueueTab(nullptr, &tab);
}

} // namespace
