// The general options the configuration window writes as it unloads: every
// key of the sweep, in its form, a stored value the load refused with what
// its control holds; nothing after a failed load.
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ProgramEnd.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/SetupOptionRows.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "reference/ReferenceFiles.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kSweepApp = QStringLiteral("Varnoke");
const QString kSweepSection = QStringLiteral("Configuration");

QString sweptValue(const char* key) {
    return platform::SettingsStore().getSetting(kSweepApp, kSweepSection, QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
}

// Puts a value into the section the window loads from; the tests call it before ensureLoaded so
// that the load finds it.
void storeValue(const char* key, const QString& value) {
    Common::SaveSetting(kSweepApp, kSweepSection, QString::fromLatin1(key), value);
}

} // namespace

// Gives each test a new window, an empty settings file and a setup marked as not loaded, because
// the unload's result depends on what the load found and whether it finished.
class ConfigurationSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window left by an earlier test would already hold its values. With it gone,
        // corvelSetup() makes a new one that loads what this test stores.
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(kSweepApp));
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        CorvelModule::SetSetupLoaded(false);
        // A request to end the program is only counted, so the test can go on and inspect the
        // settings afterwards.
        Common::SetEndProgramHandler([this] { ++ended; });
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        // The handler captures this fixture, so it is taken out before the fixture is destroyed.
        Common::SetEndProgramHandler({});
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kSweepApp));
    }
    testsupport::TempDir dir;
    int ended = 0;
};

TEST_F(ConfigurationSweepTest, TheUnloadWritesSeventyFiveKeysOfTheSectionEachOnce) {
    const auto& rows = SetupOptionRows::Rows();
    QSet<QString> keys;
    int atUnload = 0;
    for (const auto& row : rows) {
        // Section and key are joined in lower case, so two rows that differ only in case count as
        // duplicates. The test comes before the insert, or each row would find itself.
        EXPECT_FALSE(keys.contains(row.section.toLower() + QLatin1Char('\\') + row.key.toLower())) << row.key.toStdString();
        keys.insert(row.section.toLower() + QLatin1Char('\\') + row.key.toLower());
        // Rows of other sections take part in the duplicate check but not in the count of 75.
        if (OptionTable::AtUnload(row) && row.section == kSweepSection)
            ++atUnload;
    }
    EXPECT_EQ(atUnload, 75);
    // The keys whose loads are not the general options' own, in their forms.
    const struct {
        const char* key;
        OptionTable::Form form;
    } others[] = {{"QRZTimeout", OptionTable::Form::Text},
                  {"HamCallOnlineTimeout", OptionTable::Form::Text},
                  {"HamQTHTimeout", OptionTable::Form::Text},
                  {"SecondaryCallbookEnabled", OptionTable::Form::Flag},
                  {"NotifyPrimaryCallbookAccessFailure", OptionTable::Form::Flag},
                  {"DateTimeFormat", OptionTable::Form::Text}};
    for (const auto& other : others) {
        const int row = SetupOptionRows::RowOf(kSweepSection, QString::fromLatin1(other.key));
        // A key that is not found gives a negative row. The test must stop here, since the cast to
        // size_t below would turn it into a huge index.
        ASSERT_GE(row, 0) << other.key;
        EXPECT_EQ(rows[static_cast<size_t>(row)].key, QString::fromLatin1(other.key));
        EXPECT_EQ(rows[static_cast<size_t>(row)].form, other.form) << other.key;
        EXPECT_TRUE(OptionTable::AtUnload(rows[static_cast<size_t>(row)])) << other.key;
    }
}

TEST_F(ConfigurationSweepTest, WritesEveryKeyARefusedValueWithWhatItsControlHolds) {
    storeValue("Callsign", QStringLiteral("DL1ABC"));
    // Neither this text nor "maybe" below can be read as a flag, so the load refuses both and
    // their boxes keep the default, unchecked.
    storeValue("FiveNineRST", QStringLiteral("yes please"));
    storeValue("NotifyPrimaryCallbookAccessFailure", QStringLiteral("maybe"));
    storeValue("CountLotW", QStringLiteral("1"));
    storeValue("MyGrid", QStringLiteral("FN42"));
    storeValue("MyOfftimeEnd", QString());
    storeValue("UseContestID", QStringLiteral("1"));
    storeValue("DefaultFocus", QStringLiteral("0"));
    storeValue("QRZTimeout", QStringLiteral("45"));
    storeValue("SecondaryCallbookEnabled", QStringLiteral("1"));
    testsupport::DialogScript dialogs;
    // The answers are queued before ensureLoaded because the load itself asks the questions.
    dialogs.answerInput(QStringLiteral("FN42")); // the grid square of a first start
    dialogs.answerMsgBox(1);                     // no folder for audio recordings here
    CorvelSetup& setup = corvelSetup();
    setup.ensureLoaded();
    ASSERT_TRUE(CorvelModule::GetSetupLoaded());
    EXPECT_EQ(setup.QRZTimeout.text(), QStringLiteral("45"));
    // No timeout was stored for HamQTH, so the control shows its default of 30, while the QRZ
    // timeout shows the stored 45.
    EXPECT_EQ(setup.HamQTHTimeout.text(), QStringLiteral("30"));
    EXPECT_EQ(setup.SecondaryCallbookCheck.value(), 1);
    EXPECT_EQ(setup.NotifyPrimaryCallbookAccessFailureCheck.value(), 0);
    EXPECT_EQ(sweptValue("NotifyPrimaryCallbookAccessFailure"), QStringLiteral("maybe")) << "the load writes nothing back";

    // This box holds UseContestID, which was stored and loaded as 1; the unload has to replace it
    // with 0.
    setup.ContestOptionCheck[4].setValue(0);
    // This key has no stored value, so the 20 found after the unload can come only from the
    // control.
    setup.HamCallOnlineTimeout.setText(QStringLiteral("20"));
    int cancel = 0;
    // The unload is called as a method and the window stays alive, which lets the test change
    // controls and unload again.
    setup.Form_Unload(cancel);
    // Refused at load and left alone: the control's default is written.
    EXPECT_EQ(sweptValue("FiveNineRST"), QStringLiteral("0"));
    EXPECT_EQ(sweptValue("NotifyPrimaryCallbookAccessFailure"), QStringLiteral("0"));
    EXPECT_EQ(sweptValue("CountLotW"), QStringLiteral("1"));
    EXPECT_EQ(sweptValue("UseContestID"), QStringLiteral("0"));
    EXPECT_EQ(sweptValue("MyGrid"), QStringLiteral("FN42"));
    EXPECT_EQ(sweptValue("MyOfftimeEnd"), QString());
    EXPECT_EQ(sweptValue("DefaultFocus"), QStringLiteral("0"));
    EXPECT_EQ(sweptValue("QRZTimeout"), QStringLiteral("45"));
    EXPECT_EQ(sweptValue("HamQTHTimeout"), QStringLiteral("30")) << "absent, it loaded its default";
    EXPECT_EQ(sweptValue("HamCallOnlineTimeout"), QStringLiteral("20"));
    EXPECT_EQ(sweptValue("SecondaryCallbookEnabled"), QStringLiteral("1"));
    EXPECT_EQ(sweptValue("DateTimeFormat"), setup.GetDateTimeFormat());
    EXPECT_EQ(sweptValue("DateTimeFormat"), PanelFormat::DateTimeFormat());
    // The two comparisons above would also hold if both sides were empty, so a real format is
    // asked for here.
    EXPECT_FALSE(sweptValue("DateTimeFormat").isEmpty());

    // Changed by the operator, the refused keys are written too.
    setup.FiveNineRSTCheck.setValue(1);
    // Both boxes stood at 0 in the previous unload, so the "1" found next shows that the new state
    // was written.
    setup.NotifyPrimaryCallbookAccessFailureCheck.setValue(1);
    setup.Form_Unload(cancel);
    EXPECT_EQ(sweptValue("FiveNineRST"), QStringLiteral("1"));
    EXPECT_EQ(sweptValue("NotifyPrimaryCallbookAccessFailure"), QStringLiteral("1"));

    // No button of a group selected: the grids' format keeps its stored
    // key, the default focus is written as the filter box's.
    storeValue("SpotGridsFormat", QStringLiteral("1"));
    // The groups are reached by pointer so that the real buttons are cleared, and indexes()
    // supplies their element numbers without assuming that they run from 0 without gaps.
    for (platform::forms::ControlArray<platform::forms::OptionButton>* group :
         {&setup.SpotGridsFormat, &setup.DefaultFocusButton})
        for (int i : group->indexes())
            (*group)[i].setValue(false);
    setup.Form_Unload(cancel);
    EXPECT_EQ(sweptValue("SpotGridsFormat"), QStringLiteral("1"));
    // The key held "0" after the first unload and the test stored nothing else there, so this "1"
    // comes from the unload with no button selected.
    EXPECT_EQ(sweptValue("DefaultFocus"), QStringLiteral("1"));
}

// A sweep the store refuses (a text longer than a stored value may be) is
// reported under the unload's name and ends its work: the backup folder is
// not written after it.
TEST_F(ConfigurationSweepTest, AFailedSweepEndsTheUnloadBeforeTheBackupFolder) {
    storeValue("Callsign", QStringLiteral("DL1ABC"));
    storeValue("BackupDirectory", QStringLiteral("/old/backups"));
    storeValue("MyGrid", QStringLiteral("FN42"));
    testsupport::DialogScript dialogs;
    dialogs.answerInput(QStringLiteral("FN42"));
    dialogs.answerMsgBox(1);
    CorvelSetup& setup = corvelSetup();
    setup.ensureLoaded();
    ASSERT_TRUE(CorvelModule::GetSetupLoaded());
    // The new folder differs from the stored one, so writing it would show.
    setup.BackupDirectory.setText(QStringLiteral("/new/backups"));
    // One character more than the store accepts, which is the smallest text that makes the sweep
    // fail.
    setup.myAddress.setText(QString(platform::SettingsStore::kMaxValueLength + 1, QLatin1Char('x')));
    // A perfectly storable change in the same section as the oversized address. It shows that one
    // refused value keeps the others from being written as well.
    setup.FiveNineRSTCheck.setValue(1);
    int cancel = 0;
    setup.Form_Unload(cancel);
    // This is the log that SetUp passed to Common::Initialize. Exactly one entry is expected, so
    // the error must not be reported a second time further up.
    QFile file(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_EQ(log.count(QStringLiteral("program error 5 in module CorvelSetup.Form_Unload:")), 1) << log.toStdString();
    EXPECT_EQ(sweptValue("FiveNineRST"), QStringLiteral("<none>")) << "the section is written in one";
    EXPECT_EQ(sweptValue("BackupDirectory"), QStringLiteral("/old/backups"));
}

TEST_F(ConfigurationSweepTest, AfterAFailedLoadTheUnloadWritesNoOption) {
    storeValue("MyGrid", QStringLiteral("JO22"));
    testsupport::DialogScript dialogs;
    // No callsign is stored, so the load asks for one; an answer of blanks counts as none.
    dialogs.answerInput(QStringLiteral("   ")); // no station callsign: the load ends here
    dialogs.answerMsgBox(1);
    CorvelSetup& setup = corvelSetup();
    setup.ensureLoaded();
    // The counting handler shows that the load asked for the program's end, and the setup is still
    // marked as not loaded, the state this test is about.
    ASSERT_EQ(ended, 1);
    ASSERT_FALSE(CorvelModule::GetSetupLoaded());

    // The control now differs from the stored JO22, so a write at unload would be visible.
    setup.MyGrid.setText(QStringLiteral("FN42"));
    int cancel = 0;
    setup.Form_Unload(cancel);
    EXPECT_EQ(sweptValue("MyGrid"), QStringLiteral("JO22"));
    EXPECT_EQ(sweptValue("BackupDirectory"), QStringLiteral("<none>"));
    // MyGrid is left out because the test stored it; the other keys written at unload must still
    // be absent.
    for (const auto& row : SetupOptionRows::Rows())
        if (OptionTable::AtUnload(row) && row.key != u"MyGrid")
            EXPECT_EQ(sweptValue(row.key.toLatin1().constData()), QStringLiteral("<none>")) << row.key.toStdString();
}

TEST_F(ConfigurationSweepTest, TheUnloadClosesTheOpenLog) {
    // The table definitions are set up first, ahead of CreateLog making the log's tables.
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
    // Creates missing parent folders too, and an existing folder is no error.
    QDir().mkpath(CorvelModule::DatabasesFolder());
    const QString path = dir.file(QStringLiteral("Main.mdb"));
    ASSERT_TRUE(CorvelModule::CreateLog(path));
    dao::Database db = dao::Engine::instance().openDatabase(path);
    // The module gets the path, the database and the Settings recordset before the log is marked
    // open, so the open state is never seen without them.
    CorvelModule::SetLogPathname(path);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
    CorvelModule::SetLogOpen(true);

    storeValue("Callsign", QStringLiteral("DL1ABC"));
    testsupport::DialogScript dialogs;
    dialogs.answerInput(QStringLiteral("FN42")); // the grid square of a first start
    dialogs.answerMsgBox(1);
    CorvelSetup& setup = corvelSetup();
    setup.ensureLoaded();
    // The log must have survived the load, or the closed log found below would prove nothing about
    // the unload.
    ASSERT_TRUE(CorvelModule::LogOpen());
    int cancel = 0;
    setup.Form_Unload(cancel);
    EXPECT_FALSE(CorvelModule::LogOpen());
    EXPECT_FALSE(CorvelModule::GetLogDatabase().isOpen());
    EXPECT_EQ(sweptValue("DateTimeFormat"), setup.GetDateTimeFormat()) << "the sweep follows the close";
}
