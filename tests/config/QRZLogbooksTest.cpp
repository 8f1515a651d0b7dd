// Adding a QRZ logbook: the QSL configuration's "New" opens the station
// callsign and key dialog, whose typed letters become capitals (a paste keeps
// its own), whose key is masked, and whose OK adds the pair as the boxes hold
// it, once per callsign, storing the keys protected with the log; and the
// user items' ADIF options the QRZ record reads, which are the log's own.
#include "QSLOpenLogFixture.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "config/ConfigLinks.h"
#include "config/options/ConfigurationOptions.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/useritems/UserDefinedFields.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/QSLTabNotices.h"
#include "online/ServiceNotices.h"
#include "online/qrz/QRZLogbook.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"
#include "online/qrz/QRZStationCallsignKey.h"
#include "platform/dao/Database.h"
#include "reference/ReferenceFiles.h"
#include "platform/forms/DefaultInstance.h"
#include "support/Text.h"
#include "support/DialogScript.h"
#include "support/OpenedLog.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using testsupport::q;

// Each test starts with an open log holding one logbook, K1ABC with KEY-ONE, already loaded into
// the QSL configuration's QRZ page. The tests act on that page or on the callsign and key dialog,
// by real clicks and keys or by calling a handler directly. They read the result back from the
// selector, from QRZModule::LogbookKey, and from the log's settings. The forms and the QSL tab
// link are reached through shared accessors, so a test that changes the link's destination sets it
// back to 0 before it ends.
class QRZLogbooksTest : public QSLOpenLogTest {
protected:
    // The base set-up has to come first, because the row is written into the log it opens, and the
    // page can load the keys only once the row is there. The row is given in clear here, and a
    // later test relies on the loader giving KEY-ONE back from it.
    void SetUp() override {
        QSLOpenLogTest::SetUp();
        CorvelModule::CreateUpdateLogSetting(q("QRZLogKeys"), q("<K1ABC|KEY-ONE>"));
        qslSetup().qrzPage().LoadQRZLogbookKeys();
    }
    // Gives the callsigns in the order the selector lists them, so a comparison with it checks the
    // sorting as well as the content.
    QStringList calls() {
        QStringList out;
        for (int i = 0; i < qslSetup().qrzPage().QRZLogbookStationCallsignCombo.listCount(); ++i)
            out << qslSetup().qrzPage().QRZLogbookStationCallsignCombo.list(i);
        return out;
    }
    // Reads the row straight from the Settings table, so that a test sees the text as it is stored
    // and not a key already turned back into clear.
    static QString storedKeys(dao::Database& db) {
        dao::Recordset rs = db.openRecordset(q("Settings"), q("Name = 'QRZLogKeys'"));
        return rs.value(q("Value")).toString();
    }
};

TEST_F(QRZLogbooksTest, NewOpensTheDialogWhoseTextsAreCapitalsAndWhoseKeyIsMasked) {
    qslSetup().show();
    // The click returns while the dialog is still showing, which is what lets the test go on to
    // type into it.
    QTest::mouseClick(qslSetup().qrzPage().AddQRZLogbookKeyCmd.widget(), Qt::LeftButton);
    QRZStationCallsignKey& dialog = qrzStationCallsignKey();
    ASSERT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.caption(), q("New QRZ Logbook Station Callsign and API Key"));
    EXPECT_EQ(dialog.QRZLogbookAPIKey.lineEdit()->echoMode(), QLineEdit::Password);

    // The keys are sent one at a time to the line edit, because the conversion to capitals happens
    // on typing: w1aw-7 arrives as W1AW-7, with digits and hyphen unchanged.
    QTest::keyClicks(dialog.StationCallsign.lineEdit(), q("w1aw-7"));
    EXPECT_EQ(dialog.StationCallsign.text(), q("W1AW-7"));
    dialog.StationCallsign.lineEdit()->clear();
    // The box was emptied first, so the text compared is the paste alone.
    QApplication::clipboard()->setText(q("k9paste"));
    dialog.StationCallsign.lineEdit()->paste();
    EXPECT_EQ(dialog.StationCallsign.text(), q("k9paste")) << "a paste is not converted";
    QTest::keyClicks(dialog.QRZLogbookAPIKey.lineEdit(), q("ab-12"));
    EXPECT_EQ(dialog.QRZLogbookAPIKey.text(), q("AB-12"));

    // Cancel keeps the texts for the next showing.
    QTest::mouseClick(dialog.CancelCmd.widget(), Qt::LeftButton);
    EXPECT_FALSE(dialog.visible());
    QTest::mouseClick(qslSetup().qrzPage().AddQRZLogbookKeyCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(dialog.StationCallsign.text(), q("k9paste"));

    QTest::mouseClick(dialog.OKCmd.widget(), Qt::LeftButton);
    EXPECT_FALSE(dialog.visible());
    // Unlike Cancel, OK empties both boxes once the pair has been added, so the next showing
    // starts blank.
    EXPECT_TRUE(dialog.StationCallsign.text().isEmpty());
    EXPECT_TRUE(dialog.QRZLogbookAPIKey.text().isEmpty());
    EXPECT_EQ(calls(), (QStringList{q("K1ABC"), q("k9paste")}));
    // The new logbook also becomes the selected one, and its key is put into the page's key box.
    EXPECT_EQ(qslSetup().qrzPage().QRZLogbookStationCallsignCombo.text(), q("k9paste"));
    EXPECT_EQ(qslSetup().qrzPage().QRZLogbookAPIKey.text(), q("AB-12"));
    // The lookup ignores case: the callsign was added as k9paste and is found as K9PASTE.
    EXPECT_EQ(QRZModule::LogbookKey(q("K9PASTE")), q("AB-12"));
    EXPECT_FALSE(storedKeys(db).contains(q("AB-12"))) << "the keys are stored protected";
}

// Covers the checks OK makes before it adds a pair. A missing callsign or key leaves the dialog
// open so the operator can complete it, while a callsign already listed closes it. In all three
// cases the selector still holds K1ABC alone.
TEST_F(QRZLogbooksTest, OKRefusesEmptyTextsAndACallsignAlreadyListed) {
    QRZStationCallsignKey& dialog = qrzStationCallsignKey();
    dialog.Open();
    struct Case {
        const char* call;
        const char* key;
        const char* box;
        bool stays;
    };
    const Case cases[] = {
        {"", "KEY", "No station callsign is specified", true},
        {"W1AW", "", "No QRZ Logbook API Key is specified", true},
        {"K1ABC", "KEY-TWO", "K1ABC is already present in the Station Callsign selector", false},
    };
    for (const Case& c : cases) {
        dialog.Open();
        dialog.StationCallsign.setText(q(c.call));
        dialog.QRZLogbookAPIKey.setText(q(c.key));
        // The answer is set before the click, because the message box is shown and answered inside
        // OKCmd_Click.
        dialogs.answerMsgBox(platform::vbOK);
        dialog.OKCmd_Click();
        // Stops the test here when no message was shown, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().text, q(c.box)) << c.call;
        EXPECT_EQ(dialog.visible(), c.stays) << c.call;
        EXPECT_EQ(calls(), QStringList{q("K1ABC")}) << c.call;
    }
    // The third case offered KEY-TWO for K1ABC; the refusal must leave the first key in place and
    // not replace it.
    EXPECT_EQ(QRZModule::LogbookKey(q("K1ABC")), q("KEY-ONE"));

    // The texts are not trimmed: a callsign of blanks passes and is added
    // unchanged, and the dialog empties and hides.
    dialog.Open();
    dialog.StationCallsign.setText(q("   "));
    dialog.QRZLogbookAPIKey.setText(q("KEY-3"));
    // The count taken before the click shows that no further message appears, since the earlier
    // cases have already left theirs in the list.
    const size_t shown = dialogs.calls().size();
    dialog.OKCmd_Click();
    EXPECT_EQ(dialogs.calls().size(), shown) << "no message";
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(dialog.StationCallsign.text().isEmpty());
    // Three blanks sort ahead of the letter K, so the new entry comes first.
    EXPECT_EQ(calls(), (QStringList{q("   "), q("K1ABC")}));
}

// The decoder returns true only when the row could be read through, and keeps the entries found
// before a fault. Only the first bar divides callsign from key, so <N2B|T|WO> gives the key T|WO,
// and text after the last > is passed over. Anything before an opening <, even one blank, is
// malformed: "<K1ABC|ONE> <N2B|SECRET>" yields K1ABC's entry and then a piece starting " <N2B|".
// An entry with no bar also ends the reading, but is not reported as a malformed piece.
TEST_F(QRZLogbooksTest, TheLogKeysRowReadsEntryByEntryUpToAMalformedPieceWhoseKeyIsMasked) {
    struct Case {
        const char* text;
        QStringList entries;
        bool whole;
        const char* malformed;
    } cases[] = {
        {"", {}, true, ""},
        {"<K1ABC|ONE>", {q("K1ABC|ONE")}, true, ""},
        {"<K1ABC|ONE><N2B|T|WO>tail", {q("K1ABC|ONE"), q("N2B|T|WO")}, true, ""},
        {"x<K1ABC|SECRET>", {}, false, "x<K1ABC|"},
        {"<K1ABC|ONE> <N2B|SECRET>", {q("K1ABC|ONE")}, false, " <N2B|"},
        {"<NOBAR>", {}, false, ""},
    };
    for (const Case& c : cases) {
        QStringList entries;
        QString malformed;
        EXPECT_EQ(QSLSetupQRZ::DecodeQRZLogKeys(q(c.text), entries, malformed), c.whole) << c.text;
        EXPECT_EQ(entries, c.entries) << c.text;
        // Only the beginning is compared, up to the bar, because what follows is the mask. The
        // next check makes sure the key itself is not in it.
        EXPECT_EQ(malformed.left(int(strlen(c.malformed))), q(c.malformed)) << c.text;
        EXPECT_FALSE(malformed.contains(q("SECRET"))) << c.text;
        // A row read through must encode back to the same text up to its last >, so "tail" is left
        // off. For the empty row lastIndexOf gives -1, which makes the expected text zero
        // characters long.
        if (c.whole)
            EXPECT_EQ(QSLSetupQRZ::EncodeQRZLogKeys(entries), q(c.text).left(q(c.text).lastIndexOf(u'>') + 1));
    }
}

// The faults the logbooks' row and buttons meet are written to the error
// log under their procedures' names, and change nothing.
TEST_F(QRZLogbooksTest, AnEntryWithoutABarAndARemoveWithNoneSelectedChangeNothing) {
    QSLQRZPage& page = qslSetup().qrzPage();
    // The file is read again at each call, so entries written by later steps are seen.
    const auto errorLog = [] { return QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname())); };
    EXPECT_EQ(page.UpdateQRZLogbookKeyCmd.toolTipText(),
              q("click to update the selected Station Callsign's  QRZ Logbook API Key "));

    page.ClearQRZLogbookKeys();
    // The entry without a bar stands in the middle on purpose: K1ABC is loaded, the reading ends
    // at NOBAR, and N2B after it is not reached.
    CorvelModule::UpdateLogSetting(q("QRZLogKeys"), q("<K1ABC|ONE><NOBAR><N2B|TWO>"));
    page.LoadQRZLogbookKeys();
    EXPECT_EQ(calls(), QStringList{q("K1ABC")}) << "the logbooks before the fault stay";
    EXPECT_TRUE(errorLog().contains(q("QSLSetup.LoadQRZLogbookKeys"))) << errorLog().toStdString();
    EXPECT_FALSE(errorLog().contains(q("malformed"))) << "an entry without | is no malformed piece";

    // With index -1 no logbook is selected, so both handlers have nothing to work on. They must
    // log the fault and leave the list alone.
    page.QRZLogbookStationCallsignCombo.setListIndex(-1);
    page.DeleteQRZLogbookKeyCmd_Click();
    page.UpdateQRZLogbookKeyCmd_Click();
    EXPECT_EQ(calls(), QStringList{q("K1ABC")});
    EXPECT_TRUE(errorLog().contains(q("QSLSetup.DeleteQRZLogbookKeyCmd_Click")));
    EXPECT_TRUE(errorLog().contains(q("QSLSetup.UpdateQRZLogbookKeyCmd_Click")));
}

// Follows one logbook through its whole life: added, given a new key, read back from the stored
// row, and left after its neighbour is removed. Along the way it checks that neither the first key
// nor its replacement can be found in clear.
TEST_F(QRZLogbooksTest, AKeyIsAddedUpdatedAndRemovedOnlyItsProtectedFormStoredAndAKeyWithAnAngleRefused) {
    QSLSetup& w = qslSetup();
    dialogs.answerMsgBox(platform::vbOK);
    // The row marks each entry as <callsign|key>, so a > inside the key would end the entry early:
    // <W1AW|BAD>KEY> would read back as the key BAD.
    w.qrzPage().AddQRZLogbookKey(q("W1AW"), q("BAD>KEY"));
    EXPECT_EQ(dialogs.calls().back().text, q("A QRZ Logbook API Key cannot contain < or >"));
    EXPECT_EQ(calls(), QStringList{q("K1ABC")});

    w.qrzPage().AddQRZLogbookKey(q("AA1A"), q("FIRST-SECRET"));
    EXPECT_EQ(calls(), (QStringList{q("AA1A"), q("K1ABC")})) << "sorted by callsign";
    EXPECT_EQ(w.qrzPage().QRZLogbookAPIKey.text(), q("FIRST-SECRET"));
    // The update handler takes the new key from the box and the callsign from the selector. It
    // works here without a selection step because adding AA1A has just selected it.
    w.qrzPage().QRZLogbookAPIKey.setText(q("SECOND-SECRET"));
    w.qrzPage().UpdateQRZLogbookKeyCmd_Click();
    EXPECT_TRUE(storedKeys(db).startsWith(q("enc1:")));
    // Reopened: the row read back gives the keys.
    w.qrzPage().ClearQRZLogbookKeys();
    // Clearing the page first means that the key found next must have come from the stored row,
    // which proves that the protected form can be turned back.
    w.qrzPage().LoadQRZLogbookKeys();
    EXPECT_EQ(QRZModule::LogbookKey(q("AA1A")), q("SECOND-SECRET"));
    // Index 1 is K1ABC, as the list is sorted AA1A, K1ABC. Selecting it replaces the key in the
    // box with its own.
    w.qrzPage().QRZLogbookStationCallsignCombo.setListIndex(1);
    EXPECT_EQ(w.qrzPage().QRZLogbookAPIKey.text(), q("KEY-ONE"));
    w.qrzPage().DeleteQRZLogbookKeyCmd_Click();
    EXPECT_EQ(calls(), QStringList{q("AA1A")});
    // After the selected logbook is removed, the selection passes to the one that remains.
    EXPECT_EQ(w.qrzPage().QRZLogbookStationCallsignCombo.text(), q("AA1A"));

    // Nowhere in clear: the log file, the settings and the error log.
    db.checkpoint();
    // Both files are searched as raw bytes, so a key left anywhere in them would show, even
    // outside the settings row. A file that cannot be opened is passed over.
    for (const QString& file : {dir.file(q("Log.mdb")), dir.file(q("ErrorLog.txt"))}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            EXPECT_FALSE(bytes.contains("SECOND-SECRET")) << file.toStdString();
            // The replaced key is looked for too, since an earlier write of the row could have
            // left it behind.
            EXPECT_FALSE(bytes.contains("FIRST-SECRET")) << file.toStdString();
        }
    }
}

// Holds four reveal buttons to the same behaviour: pressing one shows the text of its box and
// moves the focus away from that box, and releasing it masks the text again.
TEST_F(QRZLogbooksTest, AKeyOrPasswordShowsOnlyWhileItsShowButtonIsHeld) {
    QSLSetup& w = qslSetup();
    w.show();
    // The window must really be on screen before the focus checks below, or the focus changes
    // could not be relied on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    QWidget* tabs = w.ConfigSetupTab.widget();
    // The password buttons' captions and tips.
    for (auto [button, tip] : {std::pair{&w.lotwPage().DisplayLotWPassword, "click to display your LotW password"},
                               std::pair{&w.clubLogPage().DisplayClubLogPassword, "click to display your ClubLog password"},
                               std::pair{&w.eqslPage().DisplayeQSLPassword, "click to display your eQSL password"}}) {
        EXPECT_EQ(button->caption(), QStringLiteral("?"));
        EXPECT_EQ(button->toolTipText(), QString::fromLatin1(tip));
    }
    for (auto [button, box] : {std::pair{&w.qrzPage().QRZLogbookKeyRevealCmd, &w.qrzPage().QRZLogbookAPIKey},
                               std::pair{&w.lotwPage().DisplayLotWPassword, &w.lotwPage().LotWPassword},
                               std::pair{&w.clubLogPage().DisplayClubLogPassword, &w.clubLogPage().ClubLogPassword},
                               std::pair{&w.eqslPage().DisplayeQSLPassword, &w.eqslPage().eQSLPassword}}) {
        EXPECT_EQ(box->lineEdit()->echoMode(), QLineEdit::Password);
        // The focus is put into the box first, so that finding it on the tabs afterwards shows
        // that the button moved it.
        box->lineEdit()->setFocus();
        button->onMouseDown(2, 0, 0, 0); // any mouse button
        EXPECT_EQ(box->lineEdit()->echoMode(), QLineEdit::Normal);
        // This asks the window for its own focus widget, which does not depend on the window being
        // the active one on the desktop.
        QWidget* focused = w.window()->focusWidget();
        // A widget with a focus proxy hands the focus on, so the proxy counts as the tabs as well.
        EXPECT_TRUE(focused == tabs || (focused && focused == tabs->focusProxy())) << "the focus goes to the tabs";
        button->onMouseUp(1, 0, 0, 0);
        EXPECT_EQ(box->lineEdit()->echoMode(), QLineEdit::Password);
    }
}

// Closing the dialog by its window only hides it: the form stays loaded and keeps the typed
// callsign, as Cancel does.
TEST_F(QRZLogbooksTest, TheCloseBoxHidesTheDialog) {
    QRZStationCallsignKey& dialog = qrzStationCallsignKey();
    dialog.Open();
    dialog.StationCallsign.setText(q("W1AW"));
    dialog.window()->close();
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(dialog.StationCallsign.text(), q("W1AW"));
}

// The options read and write the log's own settings through an installed store. The caption " POTA
// " comes back without its blanks, and an item with no caption gives false.
TEST_F(QRZLogbooksTest, TheUserItemsADIFOptionsAreTheLogsDefinitions) {
    ConfigurationOptions::Install();
    CorvelModule::CreateUpdateLogSetting(q("UDFCaption1"), q(" POTA "));
    CorvelModule::CreateUpdateLogSetting(q("UDFADIF1"), q("1"));
    // As the log's opening loads them into the User Items tab.
    UserDefinedFieldsModule::LoadSettings();
    EXPECT_EQ(Options::UDFCaption(1), q("POTA"));
    EXPECT_TRUE(Options::UDFADIF(1));
    EXPECT_FALSE(Options::UDFADIF(2)) << "an item without a caption";
    // A change made through the options must reach the log's row at once, as 0, and also be what
    // the next read returns.
    Options::SetUDFADIF(1, false);
    EXPECT_EQ(CorvelModule::GetLogSetting(q("UDFADIF1")), q("0"));
    EXPECT_FALSE(Options::UDFADIF(1));
    // The store is shared by the whole process, so it is taken out again and does not stay
    // installed for the tests that follow.
    Options::installStore(nullptr);
}

// Storing the choice and showing the button are separate effects. While setting changes are
// ignored, the button still follows the box but the row is left alone; with LotW as the
// destination the row is written but the button stays hidden. The order of the cases matters: the
// third expects the 0 that the second one stored.
TEST_F(QRZLogbooksTest, TheSyncQSOsBoxIsStoredAndShowsTheSyncButtonOnlyWithQRZAsTheDestination) {
    QSLTabLink& tab = Link<QSLTabLink>::current();
    QSLSetup& w = qslSetup();
    CorvelModule::CreateUpdateLogSetting(q("QRZEnableSyncQSOs"), q("0")); // made as the log opens
    struct Case {
        int destination;
        bool ignoring, checked;
        const char* stored;
        bool shown;
    } cases[] = {
        {QSLTabLink::kQSLModeQRZ, false, true, "1", true},
        {QSLTabLink::kQSLModeQRZ, false, false, "0", false},
        {QSLTabLink::kQSLModeQRZ, true, true, "0", true},
        {QSLTabLink::kQSLModeLotW, false, true, "1", false},
    };
    for (const Case& c : cases) {
        tab.qslMode = c.destination;
        // Hidden before each case, so that a button shown by the case before cannot pass for this
        // one's result.
        qslTabNotices().setQRZSyncQSOsShown(false);
        w.IgnoreLogSettingChanges(c.ignoring);
        w.qrzPage().QRZSyncQSOsEnabled.setValue(c.checked ? 1 : 0);
        // Called directly so that the handler runs even when the box already holds the value, as
        // between the third and fourth cases, which are both checked.
        w.qrzPage().QRZSyncQSOsEnabled_Click();
        w.IgnoreLogSettingChanges(false);
        EXPECT_EQ(CorvelModule::GetLogSetting(q("QRZEnableSyncQSOs")), q(c.stored)) << c.destination;
        EXPECT_EQ(qslTabNotices().qrzSyncQSOsShown(), c.shown) << c.destination << c.ignoring;
    }
    tab.qslMode = 0;
}

// Selecting a logbook with QRZ as the QSL destination turns the QSL tab's QRZ
// panel to it: its caption, station callsign, dates (made when the logbook
// has none, shown as dates) and the upload button's tip; the log grid's
// pop-up menu is brought up to date whatever the destination.
TEST_F(QRZLogbooksTest, SelectingALogbookTurnsTheQRZPanelAndThePopupMenuToIt) {
    QWidget qslPage, logPage;
    // A real QSL tab is built on two bare widgets, because the upload button whose tip is checked
    // below belongs to it.
    QSLTab tab{&qslPage, &logPage};
    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
    tab.build(frames, keys, online);
    DXQSLModule::SetQueueTab(&tab);
    QSLTabNotices notices;
    // Each scope object is declared after the notices it puts in place, so it is destroyed before
    // them and they are not used after their end.
    ScopedQSLTabNotices scope{notices};
    Online::ServiceNotices services;
    Online::ScopedServiceNotices servicesScope{services};
    LogDisplayNotices display;
    ScopedLogDisplayNotices displayScope{display};
    int menuUpdates = 0;
    QObject::connect(&display, &LogDisplayNotices::popupLogMenuUpdateAsked, [&] { ++menuUpdates; });
    QSLTabLink& link = Link<QSLTabLink>::current();
    QSLQRZPage& page = qslSetup().qrzPage();
    page.AddQRZLogbookKey(q("W1AW"), q("KEY-TWO"));
    ASSERT_EQ(calls(), (QStringList{q("K1ABC"), q("W1AW")}));

    link.qslMode = QSLTabLink::kQSLModeLotW;
    services.setOperationCaption(q("LotW operations"));
    // Set back to zero because adding W1AW above has already selected a logbook, and only the
    // selections made from here on are to be counted.
    menuUpdates = 0;
    page.QRZLogbookStationCallsignCombo.setListIndex(0);
    EXPECT_EQ(services.operationCaption(), q("LotW operations")) << "another destination's panel stays";
    EXPECT_EQ(menuUpdates, 1);

    link.qslMode = QSLTabLink::kQSLModeQRZ;
    // Index 1 is W1AW, which has no dates yet, so this selection must both create its rows and
    // show them.
    page.QRZLogbookStationCallsignCombo.setListIndex(1);
    EXPECT_EQ(services.operationCaption(), q("QRZ operations for W1AW"));
    EXPECT_EQ(notices.uploadLocation(), q("W1AW"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("W1AW_QRZUploadDate")), q("1900-01-01"));
    // The same stored date is shown in two forms, chosen by the second argument: one for the
    // upload information and one for the QSL date.
    EXPECT_EQ(services.uploadInfo(0), CorvelModule::SettingDateText(q("1900-01-01"), true));
    EXPECT_EQ(notices.qslDate(), CorvelModule::SettingDateText(q("1900-01-01"), false));
    EXPECT_NE(notices.qslDate(), q("1900-01-01")) << "shown as a date, not as stored";
    EXPECT_TRUE(tab.PrintQSLQueueCmd.toolTipText().startsWith(q("click to upload all W1AW QSOs to QRZ")));
    EXPECT_EQ(menuUpdates, 2);
    link.qslMode = 0;
    // The tab is a local object, so the module has to let go of its pointer before the test
    // returns.
    DXQSLModule::SetQueueTab(nullptr, &tab);
}

// The three rows are named after the callsign. One is written beforehand with a real time and the
// other two are absent, which shows that the selection fills only the gaps: the missing rows get
// 1900-01-01 and the existing one keeps its value. LotW is the destination throughout, so the rows
// cannot depend on QRZ being chosen.
TEST_F(QRZLogbooksTest, ALogbookSelectedForTheFirstTimeGetsItsStampRowsWhateverTheDestination) {
    Online::ServiceNotices services;
    Online::ScopedServiceNotices servicesScope{services};
    QSLTabLink& link = Link<QSLTabLink>::current();
    link.qslMode = QSLTabLink::kQSLModeLotW;
    QSLQRZPage& page = qslSetup().qrzPage();
    CorvelModule::CreateUpdateLogSetting(q("W1AW_QRZGetQSODate"), q("2024-03-05 07:08:09"));
    // Adding the logbook selects it.
    page.AddQRZLogbookKey(q("W1AW"), q("KEY-TWO"));
    ASSERT_EQ(page.QRZLogbookStationCallsignCombo.text(), q("W1AW"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("W1AW_QRZGetQSLDate")), q("1900-01-01"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("W1AW_QRZUploadDate")), q("1900-01-01"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("W1AW_QRZGetQSODate")), q("2024-03-05 07:08:09")) << "a row kept";
    link.qslMode = 0;
}

// Pins the texts and the layout the operator sees. The two labels share one tip, while the
// selector has its own.
TEST_F(QRZLogbooksTest, TheSelectorAndKeyBoxAreLabelledAsTheOperatorKnowsThem) {
    QSLQRZPage& page = qslSetup().qrzPage();
    const QString labelTip = q("select a Station Callsign whose QRZ Logbool API Key you wish to display or delete");
    EXPECT_EQ(page.QRZFrame.caption(), q("QRZ Logbook Selection"));
    EXPECT_FALSE(page.QRZFrame.widget()->isAncestorOf(page.QRZAutoUploadCheck.widget())) << "the options stand beneath it";
    EXPECT_EQ(page.QRZLogbookStationCallsignLabel.caption(), q("QRZ Logbook Selector"));
    EXPECT_EQ(page.QRZLogbookKeyLabel.caption(), q("Logbook API Key"));
    EXPECT_EQ(page.QRZLogbookStationCallsignLabel.toolTipText(), labelTip);
    EXPECT_EQ(page.QRZLogbookKeyLabel.toolTipText(), labelTip);
    EXPECT_EQ(page.QRZLogbookStationCallsignCombo.toolTipText(),
              q("Station Callsign associated with the displayed QRZ Logbook API Key"));
}

} // namespace
