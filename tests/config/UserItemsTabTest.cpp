// The User Items tab: its row handlers, the log's definitions loaded into
// it, the reference bindings that follow its captions, the conveying of the
// definitions to the digital-mode sibling and the definition files.
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserDefinedFields.h"
#include "config/useritemawards/UserItemAwardsFrame.h"
#include "config/useritems/UserItemBindings.h"
#include "config/useritems/UserItemDefinitionFile.h"
#include "config/useritems/UserItemsTab.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/SiblingCommands.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/ItemAccess.h"
#include "reference/ReferenceFiles.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Drives the User Items tab as an operator would, by setting its captions, styles, defaults and
// boxes, and checks what follows in the log's settings, the reference bindings, the dialogs and
// the commands sent to a sibling program. The fixture opens a real log in a temporary folder and
// replaces the link to the sibling with one that collects the commands in sent. Switching logs
// goes through LoadSettings, which fills the rows from the log just opened. The bindings, the open
// log and the sibling link are process-wide, so SetUp and TearDown both reset them.
QString s8(const char* text) { return QString::fromUtf8(text); }

using Dialog = platform::ScriptedDialogs::Kind;

// Rows run from 0 to 7. A reference bound to a row is reported as field 86 + row, so row 2 is 88
// and row 5 is 91; -1 means that no row holds it.
class UserItemsTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(s8("ErrorLog.txt")));
        // The table definitions are set up before openLog, which creates the log on its first use
        // in a test.
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        QDir().mkpath(CorvelModule::DatabasesFolder());
        openLog(s8("Log.mdb"));
        CorvelModule::ResetUserItemBindings();
        // Only this one sibling answers as connected, so a command conveyed shows up once in sent.
        DDEClientModule::SetConnector([](int index) { return index == DDEClientModule::kTirrolet; });
        // The lambda keeps a pointer to the fixture, so it must not be called once the fixture is
        // gone.
        DDEClientModule::SetSender([this](int, const QString& command, const QString& argument) {
            sent << command + QLatin1Char(' ') + argument;
        });
        DDEClientModule::Initialize();
        UserDefinedFieldsModule::LoadSettings();
        // Whatever was sent while setting up is dropped; the tests count only their own commands.
        sent.clear();
    }
    void TearDown() override {
        // The forms are destroyed while the log is still open, then the log is closed.
        platform::forms::destroyDefaultInstances();
        closeLog();
        DDEClientModule::ResetSiblingLinksState();
        CorvelModule::ResetUserItemBindings();
        Options::resetNeutralStore();
    }
    void openLog(const QString& name) {
        const QString path = dir.file(name);
        // A log is created once per test folder. Opened again by the same name, it keeps the
        // definitions stored earlier.
        if (!QFile::exists(path))
            ASSERT_TRUE(CorvelModule::CreateLog(path));
        db = dao::Engine::instance().openDatabase(path);
        CorvelModule::SetLogPathname(path);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(s8("Settings"));
        CorvelModule::SetLogOpen(true);
    }
    void closeLog() {
        // The recordset belongs to the log database, so it is closed before the database is.
        CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
        CorvelModule::SetLogOpen(false);
        CorvelModule::CloseLogDatabase();
        // Drops the fixture's own handle too, so that no reference to the closed log stays behind.
        db = dao::Database();
    }
    // Another log opened, its definitions loaded into the tab.
    void switchLog(const QString& name) {
        // The old log must be closed before the next is opened, and the bindings cleared before
        // LoadSettings sets those of the new log; otherwise a binding of the old log could pass
        // for one of the new.
        closeLog();
        openLog(name);
        CorvelModule::ResetUserItemBindings();
        UserDefinedFieldsModule::LoadSettings();
    }
    // Reads the setting from the log, not from the tab: key "UDFCaption" and row 2 give
    // "UDFCaption2".
    static QString stored(const char* key, int row) {
        return CorvelModule::GetLogSetting(QString::fromLatin1(key) + QString::number(row));
    }
    QString writeFile(const char* name, const QByteArray& text) {
        const QString path = dir.file(s8(name));
        QFile f(path);
        // EXPECT, as ASSERT cannot be used in a function that returns a value. The file is closed,
        // and its text written out, when f goes out of scope.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // The single-parameter commands sent, as "name=value".
    QStringList singleParameters() const {
        // The prefix "conveyudfparameter " is 19 characters with its blank, so mid(19) leaves the
        // parameter itself. Commands carrying the whole set start differently and are left out.
        QStringList out;
        for (const QString& s : sent)
            if (s.startsWith(s8("conveyudfparameter ")))
                out << s.mid(19);
        return out;
    }

    testsupport::TempDir dir;
    dao::Database db;
    testsupport::DialogScript dialogs;
    QStringList sent;
    // Bound when the fixture is constructed, before SetUp runs, and kept through the log switches
    // within a test.
    UserItemsTab& tab = userItemsTab();
};

// The title of messages about a reference claimed twice; the ADIF box uses the next one.
const QString kUserItems = QStringLiteral("Varnoke User Items");
const QString kUserDefinedItems = QStringLiteral("Varnoke User-defined Items");

// A reference is held by one row at a time. A later claimant is told and gets nothing until the
// holder gives the reference up, whichever row number is lower.
TEST_F(UserItemsTabTest, CaptionsBindTheReferencesAndTheFirstHolderKeepsEach) {
    using namespace CorvelModule;
    tab.UDFCaption[2].setText(s8("npota "));
    // Row 2 gives 86 + 2 = 88. Neither the small letters nor the blank at the end keep the caption
    // from matching.
    EXPECT_EQ(GetReferenceField(NPOTABinding), 88);
    EXPECT_EQ(stored("UDFCaption", 2), s8("npota ")) << "stored as typed";
    // The numbers are lengths: "UDFCaption-2" has 12 characters and "npota " has 6, its blank
    // included.
    EXPECT_EQ(singleParameters().last(), s8("<UDFPARAMETERNAME:12>UDFCaption-2<UDFPARAMETERVALUE:6>npota "));

    // A second WWFF caption keeps its text but not the binding.
    tab.UDFCaption[5].setText(s8("WWFF"));
    // The answer is queued before the caption is set, because the message appears while setText
    // runs.
    dialogs.answerMsgBox(platform::vbOK);
    tab.UDFCaption[3].setText(s8(" wwff"));
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().title, kUserItems);
    EXPECT_EQ(dialogs.calls().back().text, DuplicateReferenceMessage(WWFFBinding, false));
    // Still row 5, though row 3 comes before it: the holder is not displaced.
    EXPECT_EQ(GetReferenceField(WWFFBinding), 91);
    EXPECT_EQ(stored("UDFCaption", 3), s8(" wwff"));

    // The holder's caption changes: the first other claimant takes over.
    tab.UDFCaption[1].setText(s8("POTA"));
    dialogs.answerMsgBox(platform::vbOK);
    tab.UDFCaption[6].setText(s8("pota_ref"));
    EXPECT_EQ(dialogs.calls().back().text, DuplicateReferenceMessage(POTABinding, false));
    EXPECT_TRUE(dialogs.calls().back().text.contains(s8("'POTA' or 'POTA-REF'")));
    EXPECT_EQ(GetReferenceField(POTABinding), 87);
    tab.UDFCaption[1].setText(s8("Club"));
    // Row 6, refused the binding a moment ago, gets it without its caption being touched again: 86
    // + 6 = 92.
    EXPECT_EQ(GetReferenceField(POTABinding), 92);
    tab.UDFCaption[6].setText(s8("POTA-REF"));
    EXPECT_EQ(GetReferenceField(POTABinding), -1);
    EXPECT_FALSE(POTAActive());
    // No caption in this test names this reference, so it has been unbound throughout.
    EXPECT_EQ(GetReferenceField(MySOTARefBinding), -1);
    // Blanks around a caption do not count, a tab does.
    tab.UDFCaption[2].setText(s8("POTA\t"));
    EXPECT_EQ(GetReferenceField(POTABinding), -1);
    tab.UDFCaption[2].setText(s8(" POTA "));
    EXPECT_EQ(GetReferenceField(POTABinding), 88);
    tab.UDFCaption[2].setText(s8("Club"));

    // The Init box's tip names the caption; without one it is the design's.
    EXPECT_TRUE(tab.UDFHarvest[1].toolTipText().contains(s8("with the Club item extracted")));
    // A caption of blanks counts as none: the tip goes back to the general one and the item's name
    // to "User Item 1".
    tab.UDFCaption[1].setText(s8("  "));
    EXPECT_EQ(tab.UDFHarvest[1].toolTipText(), UserItemsTab::HarvestToolTip(QString()));
    EXPECT_EQ(UserDefinedFieldsModule::GetUDICaption(1), s8("User Item 1"));
    // Row 8 is past the last item and gives an empty name, not "User Item 8".
    EXPECT_EQ(UserDefinedFieldsModule::GetUDICaption(8), QString());
}

// Ticking the box is undone at once when the caption cannot serve as an ADIF tag, so neither the
// box nor the log keeps a 1.
TEST_F(UserItemsTabTest, TheADIFBoxRefusesAnEmptyCaptionAndAnADIFName) {
    const struct {
        const char* caption;
        const char* message;
    } cases[] = {
        {"", "You must specify a Caption before ADIF import/export of this item can be enabled"},
        {"   ", "You must specify a Caption before ADIF import/export of this item can be enabled"},
        {"call", "Varnoke uses call when importing and exporting an ADIF file, thus it cannot be used to import or "
                 "export a user-defined item"},
    };
    for (const auto& c : cases) {
        tab.UDFCaption[4].setText(s8(c.caption));
        dialogs.answerMsgBox(platform::vbOK);
        tab.UDFADIF[4].setValue(1);
        // The box is back at 0 by the time setValue returns, and the stored flag agrees with it.
        EXPECT_EQ(tab.UDFADIF[4].value(), 0) << c.caption;
        EXPECT_EQ(stored("UDFADIF", 4), s8("0")) << c.caption;
        EXPECT_EQ(dialogs.calls().back().text, s8(c.message));
        EXPECT_EQ(dialogs.calls().back().title, kUserDefinedItems);
    }
    // The same row takes the tick once its caption is neither empty nor a name Varnoke uses.
    tab.UDFCaption[4].setText(s8("Club"));
    tab.UDFADIF[4].setValue(1);
    EXPECT_EQ(stored("UDFADIF", 4), s8("1"));
    EXPECT_TRUE(UserDefinedFieldsModule::UDFADIF(4));
}

TEST_F(UserItemsTabTest, AUserItemIsASelectorWhileItsStyleSelectorShowsExactlyList) {
    tab.UDFStyle[2].setText(s8("List"));
    EXPECT_TRUE(CorvelModule::FieldIsCombo(Item::FirstUserDefined + 2));
    tab.UDFStyle[2].setText(s8("Comma-delimited List"));
    // A comma-delimited list is typed as text, so it does not count as a selector although its
    // name contains "List".
    EXPECT_FALSE(CorvelModule::FieldIsCombo(Item::FirstUserDefined + 2));
    // The selector, not the log: with no log open the item still follows it.
    tab.UDFStyle[2].setText(s8("List"));
    // TearDown closes the log once more, so closeLog must bear being called with none open.
    closeLog();
    EXPECT_TRUE(CorvelModule::FieldIsCombo(Item::FirstUserDefined + 2));
    EXPECT_FALSE(CorvelModule::FieldIsCombo(Item::FirstUserDefined + 3));
}

// A List item is chosen from a selector, so its alignment is emptied and locked, and its pathname
// box and Select button open. The two default controls swap places.
TEST_F(UserItemsTabTest, TheListStyleSwitchesTheBoxesAndTheAlignment) {
    tab.UDFAlign[0].setText(s8("C"));
    EXPECT_EQ(stored("UDFAlign", 0), s8("C"));
    tab.UDFStyle[0].setText(s8("List"));
    EXPECT_EQ(stored("UDFStyle", 0), s8("List"));
    EXPECT_EQ(tab.UDFAlign[0].text(), QString());
    // The alignment is emptied in the log as well, not just in the box.
    EXPECT_EQ(stored("UDFAlign", 0), QString());
    EXPECT_FALSE(tab.UDFAlign[0].enabled());
    EXPECT_TRUE(tab.UDFPathname[0].enabled());
    EXPECT_TRUE(tab.UDFSelCmd[0].enabled());
    EXPECT_TRUE(tab.UDFDefaultCombo[0].visible());
    EXPECT_FALSE(tab.UDFDefault[0].visible());
    tab.UDFStyle[0].setText(s8("Number"));
    EXPECT_TRUE(tab.UDFAlign[0].enabled());
    // Leaving List unlocks the alignment but does not bring the earlier "C" back.
    EXPECT_EQ(tab.UDFAlign[0].text(), QString());
    EXPECT_FALSE(tab.UDFPathname[0].enabled());
    EXPECT_TRUE(tab.UDFDefault[0].visible());

    // The default box filters keys as the item's style says.
    tab.UDFDefault[0].setText(s8("1.5"));
    int key = '.';
    tab.UDFDefault_KeyPress(0, key);
    // The handler refuses a key by setting its argument to 0. The box already holds "1.5", so
    // another '.' is refused while '7' passes.
    EXPECT_EQ(key, 0) << "a second decimal separator";
    key = '7';
    tab.UDFDefault_KeyPress(0, key);
    EXPECT_EQ(key, '7');
    // The handler only judges the key; the text, and with it the stored default, is unchanged.
    EXPECT_EQ(stored("UDFDefault", 0), s8("1.5"));
}

// The text box and the selector hold separate values, and the style decides which one is the
// item's default. Index 1 counts from 0, so it is "beta".
TEST_F(UserItemsTabTest, AListItemsDefaultIsTheEntryChosenInItsSelector) {
    tab.UDFStyle[1].setText(s8("List"));
    tab.UDFDefaultCombo[1].addItem(s8("alpha"));
    tab.UDFDefaultCombo[1].addItem(s8("beta"));
    tab.UDFDefaultCombo[1].setListIndex(1);
    tab.UDFDefault[1].setText(s8("stale")); // the hidden text box
    EXPECT_EQ(Options::UDFDefault(1), s8("beta"));
    tab.UDFStyle[1].setText(s8("Alphanumeric"));
    EXPECT_EQ(Options::UDFDefault(1), s8("stale"));
}

// Each row of the table sets up one rule of loading: trimming, letter case, an unknown style or
// alignment, a missing flag, or two rows that claim one reference.
TEST_F(UserItemsTabTest, AnOpenedLogsDefinitionsFillTheRows) {
    // Supplies the ADIF flag of a captioned row that has none stored, as row 7 here.
    Common::SaveSetting(s8("Varnoke"), s8("Configuration"), s8("ImportUnrecognized"), s8("1"));
    const QString list = writeFile("clubs.txt", "a\nb\nc\n");
    const struct {
        const char* key;
        int row;
        const char* value;
    } rows[] = {
        {"UDFCaption", 0, " wwff "}, {"UDFCaption", 1, "CALL"},   {"UDFADIF", 1, "1"},
        {"UDFCaption", 2, "Club"},   {"UDFStyle", 2, "list"},     {"UDFDefault", 2, "b"},
        {"UDFCaption", 3, "WWFF"},   {"UDFAlign", 3, "c"},        {"UDFStyle", 4, "bogus"},
        {"UDFAlign", 4, "X"},        {"UDFCaption", 5, "POTA_REF"}, {"UDFInitialize", 5, "1"},
        {"UDFAwardEnable", 6, "1"},  {"UDFAwardLoTW", 6, "1"},    {"UDFCaption", 7, "Grid"},
    };
    // The definitions are written straight into the log, past the tab's handlers. The log is then
    // closed and opened again, so that what the tab shows can only come from LoadSettings.
    openLog(s8("Other.mdb"));
    for (const auto& r : rows)
        CorvelModule::CreateUpdateLogSetting(QString::fromLatin1(r.key) + QString::number(r.row), s8(r.value));
    CorvelModule::CreateUpdateLogSetting(s8("UDFPathname2"), list);
    // Rows 0 and 3 both name WWFF, so loading shows a message that needs its answer ready.
    dialogs.answerMsgBox(platform::vbOK); // the second WWFF caption
    // The trace lines checked below are wanted from this load only, so debugging is on just around
    // it.
    Common::SetDebug(true);
    switchLog(s8("Other.mdb"));
    Common::SetDebug(false);
    EXPECT_EQ(dialogs.calls().back().text, CorvelModule::DuplicateReferenceMessage(CorvelModule::WWFFBinding, false));
    {
        // The rows bind POTA by "POTA" alone: POTA_REF is bound by its
        // caption's own handling and by the pass over the captions after
        // the rows, each once, and the loading then reports its end.
        QFile log(dir.file(s8("ErrorLog.txt")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // POTA_REF stands in row 5, hence field 86 + 5 = 91.
        EXPECT_EQ(text.count(s8("CorvelModule.SetPOTAField: POTAField = 91")), 2) << text.toStdString();
        EXPECT_LT(text.indexOf(s8("CorvelModule.UpdatePOTAField: POTAField = 91")),
                  text.indexOf(s8("UserDefinedFieldsModule.LoadSettings complete")));
    }

    EXPECT_EQ(tab.UDFCaption[0].text(), s8("wwff"));
    EXPECT_EQ(stored("UDFCaption", 0), s8("wwff")) << "the trimmed caption written back";
    EXPECT_EQ(CorvelModule::GetWWFFField(), 86) << "the first of two WWFF captions";
    EXPECT_EQ(CorvelModule::GetPOTAField(), 91) << "POTA_REF binds after the rows";
    // The log holds a 1 for this row, but its caption "CALL" is a tag of Varnoke's own, so the box
    // is cleared.
    EXPECT_EQ(tab.UDFADIF[1].value(), 0) << "a tag the importer reads itself";
    EXPECT_EQ(tab.UDFADIF[7].value(), 1) << "no stored flag: ImportUnrecognized";
    // Row 6 stores award flags but no caption, so ImportUnrecognized does not tick its box.
    EXPECT_EQ(tab.UDFADIF[6].value(), 0) << "no caption";
    // The stored "list" matches in any case and is shown in the selector's own spelling; the "c"
    // of row 3 likewise becomes "C".
    EXPECT_EQ(tab.UDFStyle[2].text(), s8("List"));
    EXPECT_EQ(tab.UDFDefaultCombo[2].listCount(), 3);
    // The default can be selected only after the list file has filled the selector with its three
    // entries.
    EXPECT_EQ(tab.UDFDefaultCombo[2].text(), s8("b"));
    EXPECT_EQ(tab.UDFAlign[3].text(), s8("C"));
    EXPECT_EQ(tab.UDFStyle[4].text(), s8("Alphanumeric")) << "an unknown style leaves the selector";
    EXPECT_EQ(tab.UDFAlign[4].text(), QString());
    EXPECT_EQ(tab.UDFHarvest[5].value(), 1);
    EXPECT_TRUE(UserItemAwardsFrame::Checked(userItemAwardsFrame().UDIAwardEnable, 6));
    EXPECT_TRUE(UserItemAwardsFrame::Checked(userItemAwardsFrame().UDIAwardLoTW, 6));
    // No eQSL flag was stored for row 6, and a missing award flag leaves its box clear.
    EXPECT_FALSE(UserItemAwardsFrame::Checked(userItemAwardsFrame().UDIAwardeQSL, 6));
    EXPECT_EQ(UserDefinedFieldsModule::GetUDICaption(2), s8("Club"));

    // Back to a log without definitions: nothing of the other log stays.
    switchLog(s8("Log.mdb"));
    EXPECT_EQ(tab.UDFCaption[0].text(), QString());
    // "Alphanumeric" is the style of a row whose log stores none.
    EXPECT_EQ(tab.UDFStyle[2].text(), s8("Alphanumeric"));
    EXPECT_FALSE(tab.UDFDefaultCombo[2].visible());
    EXPECT_EQ(CorvelModule::GetWWFFField(), -1);
    EXPECT_EQ(CorvelModule::GetPOTAField(), -1);
    EXPECT_FALSE(UserItemAwardsFrame::Checked(userItemAwardsFrame().UDIAwardEnable, 6));
}

// The sibling gets the entries of a list, not the name of the file. Setting the pathname sends
// nothing; LoadUDFCombo reads the file and sends what it found.
TEST_F(UserItemsTabTest, TheDefinitionsGoToTheSiblingWholeAndField) {
    const QString list = writeFile("list.txt", "a\r\nb\r\nc\r\n");
    tab.UDFCaption[0].setText(s8("Club"));
    tab.UDFStyle[1].setText(s8("List"));
    sent.clear();
    tab.UDFPathname[1].setText(list);
    EXPECT_TRUE(singleParameters().isEmpty()) << "the pathname itself is not conveyed";
    UserDefinedFieldsModule::LoadUDFCombo(1);
    // Each entry is written as number, length and text: "<1:1>a" is 6 characters, so three of them
    // make the value 18 long. Entries are numbered from 1 here.
    EXPECT_EQ(singleParameters(),
              (QStringList{s8("<UDFPARAMETERNAME:13>UDFPathname-1<UDFPARAMETERVALUE:18><1:1>a<2:1>b<3:1>c")}));
    // No list file: the selectors empty, the sibling keeps its list; an
    // empty file is an empty list.
    for (const QString& none : {s8("   "), dir.file(s8("missing.txt"))}) {
        // Cleared on each pass, so that a command from the pass before cannot hide or cause a
        // failure.
        sent.clear();
        tab.UDFPathname[1].setText(none);
        UserDefinedFieldsModule::LoadUDFCombo(1);
        EXPECT_TRUE(singleParameters().isEmpty()) << none.toStdString();
        EXPECT_EQ(tab.UDFDefaultCombo[1].listCount(), 0);
    }
    // A pathname that can name no file is told, and nothing is conveyed.
    const QString unnamable = dir.file(QString(300, u'x'));
    // File systems in common use limit a name to about 255 characters, so 300 fail to open in
    // another way than a file that is merely absent.
    sent.clear();
    tab.UDFPathname[1].setText(unnamable);
    dialogs.answerMsgBox(platform::vbOK);
    UserDefinedFieldsModule::LoadUDFCombo(1);
    EXPECT_EQ(dialogs.calls().back().text,
              s8("Unable to open list definition file for user-defined item 1: ") + unnamable);
    EXPECT_TRUE(singleParameters().isEmpty());
    sent.clear();
    tab.UDFPathname[1].setText(writeFile("empty.txt", ""));
    UserDefinedFieldsModule::LoadUDFCombo(1);
    // Length 0 tells the sibling that the list is empty, unlike the cases above, where no command
    // goes out and it keeps its old list.
    EXPECT_EQ(singleParameters(), (QStringList{s8("<UDFPARAMETERNAME:13>UDFPathname-1<UDFPARAMETERVALUE:0>")}));
    tab.UDFPathname[1].setText(list);
    UserDefinedFieldsModule::LoadUDFCombo(1);
    tab.UDFDefaultCombo[1].setText(s8("b"));
    tab.UDFStyle[2].setText(s8("Comma-delimited List"));
    tab.UDFDefault[2].setText(s8("x,y"));

    const QString record = UserDefinedFieldsModule::AllUDFSettingsRecord();
    // The record runs row by row, and an empty value is still written, with length 0.
    EXPECT_TRUE(record.startsWith(s8("<UDFCaption-0:4>Club<UDFInitialize-0:1>0<UDFAlign-0:0><UDFStyle-0:12>"
                                     "Alphanumeric<UDFDefault-0:0><UDFCaption-1:0>")));
    // In the whole set the entries are numbered from 0, where the single command starts at 1. The
    // default comes from the selector.
    EXPECT_TRUE(record.contains(s8("<UDFStyle-1:4>List<UDFDefault-1:1>b<UDFPathname-1:18><0:1>a<1:1>b<2:1>c"
                                   "<UDFCaption-2:0>")));
    EXPECT_TRUE(record.contains(s8("<UDFDefault-2:3>x,y<UDFCaption-3:0>"))) << "a comma list is text";
    // Of the eight rows only the one with style List carries a pathname part.
    EXPECT_EQ(record.count(s8("<UDFPathname-")), 1);

    // Suppressed single settings are not sent; the whole set still is.
    sent.clear();
    DDEClientModule::SuppressUDFSettingUpdates(true);
    tab.UDFCaption[0].setText(s8("Other"));
    UserDefinedFieldsModule::ConveyAllUDFSettings();
    DDEClientModule::SuppressUDFSettingUpdates(false);
    // One command in all: the caption change sent none of its own, yet its new text is in the set.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith(s8("conveyalludfparameters <UDFCaption-0:5>Other")));
}

// Saves the rows of one log and loads them into another. The caption with commas in it shows that
// a value is all that follows the second comma of a line.
TEST_F(UserItemsTabTest, ADefinitionFileCarriesTheRowsToAnotherLog) {
    const QString list = writeFile("list.txt", "K1\nK2\n");
    tab.UDFCaption[0].setText(s8("Club, local, 1"));
    tab.UDFStyle[0].setText(s8("Upper Alphanumeric"));
    tab.UDFAlign[0].setText(s8("R"));
    tab.UDFDefault[0].setText(s8("ABC"));
    tab.UDFHarvest[0].setValue(1);
    tab.UDFADIF[0].setValue(1);
    tab.UDFCaption[3].setText(s8("POTA"));
    tab.UDFStyle[3].setText(s8("List"));
    tab.UDFPathname[3].setText(list);
    // The selector has to be filled from the file before "K2" can be chosen in it.
    UserDefinedFieldsModule::LoadUDFCombo(3);
    tab.UDFDefaultCombo[3].setText(s8("K2"));
    const QString udif = dir.file(s8("items.udif"));
    dialogs.answerFile(udif);
    tab.UDFSaveCmd_Click();
    QFile saved(udif);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    // 8 rows of 7 settings are 56 lines; splitting after the last line end adds an empty piece,
    // the 57th.
    ASSERT_EQ(lines.size(), 57) << "56 lines, each ended by CR LF";
    EXPECT_EQ(lines[0], "UDFCaption,0,Club, local, 1\r");
    EXPECT_EQ(lines[1], "UDFDefault,0,ABC\r");
    // Seven lines a row with the default second: 3 * 7 + 1 = 22.
    EXPECT_EQ(lines[22], "UDFDefault,3,K2\r") << "a List row's default from its selector";
    // The ADIF flag is the last of a row's seven lines: 7 * 7 + 6 = 55.
    EXPECT_EQ(lines[55], "UDFADIF,7,0\r");

    switchLog(s8("Other.mdb"));
    // Set before the load to show that the load leaves the award boxes alone, as the file has no
    // line for them.
    userItemAwardsFrame().UDIAwardEnable[3].setValue(1);
    EXPECT_EQ(tab.UDFCaption[0].text(), QString());
    sent.clear();
    dialogs.answerFile(udif);
    tab.UDFLoadCmd_Click();
    EXPECT_EQ(tab.UDFCaption[0].text(), s8("Club, local, 1"));
    EXPECT_EQ(stored("UDFCaption", 0), s8("Club, local, 1"));
    EXPECT_EQ(tab.UDFStyle[0].text(), s8("Upper Alphanumeric"));
    EXPECT_EQ(tab.UDFAlign[0].text(), s8("R"));
    EXPECT_EQ(tab.UDFDefault[0].text(), s8("ABC"));
    EXPECT_EQ(tab.UDFHarvest[0].value(), 1);
    EXPECT_EQ(tab.UDFADIF[0].value(), 1);
    EXPECT_EQ(stored("UDFADIF", 0), s8("1"));
    EXPECT_EQ(tab.UDFDefaultCombo[3].listCount(), 2);
    EXPECT_EQ(tab.UDFDefaultCombo[3].text(), s8("K2"));
    // The default survives only if the list is loaded before it is chosen, and it is stored in the
    // new log as well.
    EXPECT_EQ(stored("UDFDefault", 3), s8("K2"));
    // Loading the captions binds the references too: POTA in row 3 is 86 + 3 = 89.
    EXPECT_EQ(CorvelModule::GetPOTAField(), 89);
    EXPECT_TRUE(UserItemAwardsFrame::Checked(userItemAwardsFrame().UDIAwardEnable, 3)) << "not in the file";
    EXPECT_TRUE(singleParameters().isEmpty()) << "single settings suppressed while loading";
    // The whole set goes out once after the load, in place of one command for each setting
    // changed.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith(s8("conveyalludfparameters <UDFCaption-0:14>Club, local, 1")));
    // The folder of the file chosen is remembered in the settings.
    EXPECT_EQ(Common::GetStringSetting(s8("Varnoke"), s8("Configuration"), s8("UDFMetaDirectory"), QString()),
              QDir::cleanPath(dir.path()));
    // The flag that marks a load in progress must be down again afterwards; the failed load in the
    // next test checks the same.
    EXPECT_FALSE(corvelSetup().GetConfigSelectorInProgress());
}

// Lines of the wrong form are passed over, but a row number above 7 rejects the whole file. The
// check comes before the first change, so a rejected file leaves the rows as they were.
TEST_F(UserItemsTabTest, ADefinitionFileIsCheckedWholeBeforeAnyRowChanges) {
    tab.UDFCaption[1].setText(s8("Keep"));
    tab.UDFHarvest[1].setValue(1);
    tab.UDFDefault[2].setText(s8("old"));
    // Lines of the wrong form are skipped; a key in any case is taken.
    const QString mixed = writeFile("mixed.udif", "udfcaption,0,Club\n"
                                                  "UDFCaption;1;Lost\r\n"
                                                  "UDFCaption,x,Lost\r"
                                                  "UDFCaption,-1,Lost\r\n"
                                                  "UDFColour,1,Lost\r\n"
                                                  "UDFCaption,1\r\n"
                                                  "UDFCaption,5,NPOTA\r\n"
                                                  "UDFCaption,2,NPOTA\r\n"
                                                  "UDFCaption,4,Call\r\n"
                                                  "UDFADIF,4,1\r\n"
                                                  "UDFADIF,4,1\r\n");
    dialogs.answerFile(mixed);
    // Three messages are expected, two about NPOTA and one about the ADIF box, so three answers
    // are queued in advance.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    tab.UDFLoadCmd_Click();
    EXPECT_EQ(tab.UDFCaption[0].text(), s8("Club"));
    EXPECT_EQ(tab.UDFCaption[1].text(), s8("Keep")) << "a caption the file does not name stays";
    EXPECT_EQ(tab.UDFHarvest[1].value(), 0) << "every Init box ends as the file says, or clear";
    EXPECT_EQ(tab.UDFDefault[2].text(), QString()) << "a default the file does not give is emptied";
    // Row 5 is 86 + 5 = 91. The order of lines in the file decides, not the row number, as row 2
    // claims NPOTA one line later.
    EXPECT_EQ(CorvelModule::GetNPOTAField(), 91) << "the first caption line claims it";
    EXPECT_EQ(tab.UDFADIF[4].value(), 0);
    QStringList shown;
    for (const auto& call : dialogs.calls())
        if (call.kind == Dialog::MsgBox)
            shown << call.text;
    // The repeated UDFADIF line does not repeat its message: all refused boxes are told together,
    // once.
    EXPECT_EQ(shown, (QStringList{
                         CorvelModule::DuplicateReferenceMessage(CorvelModule::NPOTABinding, false),
                         CorvelModule::DuplicateReferenceMessage(CorvelModule::NPOTABinding, true),
                         s8("The ADIF setting of one or more user-defined items was disabled because its caption is "
                            "used by Varnoke for importing and exporting ADIF files"),
                     }));

    // A row above 7 spoils the file: nothing of it is taken.
    const QString bad = writeFile("bad.udif", "UDFCaption,0,Changed\r\nUDFInitialize,0,1\r\nUDFStyle,9,List\r\n");
    dialogs.answerFile(bad).answerMsgBox(platform::vbOK);
    Common::SetDebug(true);
    tab.UDFLoadCmd_Click();
    Common::SetDebug(false);
    EXPECT_EQ(tab.UDFCaption[0].text(), s8("Club"));
    EXPECT_EQ(tab.UDFHarvest[0].value(), 0);
    {
        // The failure is logged under the load's name, and the load does
        // not report an end it did not reach.
        QFile log(dir.file(s8("ErrorLog.txt")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(s8("in module CorvelSetup.UDFLoadCmd_Click:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(s8("CorvelSetup.UDFLoadCmd_Click: ") + bad));
        EXPECT_FALSE(text.contains(s8("CorvelSetup.UDFLoadCmd_Click complete")));
    }
    // Lines are counted from 1 in the message. Row -1 in the file before was merely skipped; row 9
    // is an error.
    EXPECT_TRUE(dialogs.calls().back().text.contains(s8("line 3 names row 9")));
    EXPECT_TRUE(dialogs.calls().back().text.endsWith(s8("nothing was changed")));
    // The flag is lowered when the load fails as well, not just at its normal end.
    EXPECT_FALSE(corvelSetup().GetConfigSelectorInProgress());

    // A file that is not there.
    dialogs.answerFile(dir.file(s8("none.udif"))).answerMsgBox(platform::vbOK);
    tab.UDFLoadCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, s8("Specified file does not exist"));
    EXPECT_EQ(tab.UDFCaption[0].text(), s8("Club"));
}

// Tests Parse and BoxState by themselves, without a log, a tab or the fixture.
TEST(UserItemDefinitionFileLines, RowsAndValuesAsTheFileGivesThem) {
    using namespace UserItemDefinitionFile;
    // Blanks around the row number are allowed, and the value keeps its commas, even the last. An
    // unknown key and the row "1.5" drop their lines, so two of four remain.
    const Parsed p = Parse({s8("UDFDefault, 3 ,a,b,"), s8("UDFAlign,0,"), s8("x,1,y"), s8("UDFStyle,1.5,List")});
    ASSERT_EQ(p.lines.size(), 2);
    EXPECT_EQ(p.lines[0].key, Default);
    EXPECT_EQ(p.lines[0].row, 3);
    EXPECT_EQ(p.lines[0].value, s8("a,b,"));
    // A line that ends at its second comma is valid and gives an empty value.
    EXPECT_EQ(p.lines[1].value, QString());
    // 0 stands for no bad line, which is clear of real ones because they count from 1.
    EXPECT_EQ(p.badLine, 0);
    const struct {
        const char* value;
        int state;
    } states[] = {{"0", 0}, {"1", 1}, {" 1 ", 1}, {"2", -1}, {"", -1}, {"yes", -1}};
    for (const auto& s : states)
        EXPECT_EQ(BoxState(s8(s.value)), s.state) << s.value;
}

} // namespace
