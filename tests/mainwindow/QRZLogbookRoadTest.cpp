// The QRZ logbook from the main window, against the fake logbook: a saved
// QSO goes to the logbook of its station callsign and is marked with the log
// ID the logbook gave it, and the log grid's pop-up commands delete it there
// and tell a refusal.
#include "MainWindowFixture.h"

#include "common/MessageWindows.h"
#include "common/Options.h"
#include "config/QSLSetup.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "support/FakeQrzLogbook.h"

#include <QTest>

namespace {

QString qrzText(const char* text) { return QString::fromUtf8(text); }

class QRZLogbookRoadTest : public MainWindowTest {
protected:
    void TearDown() override {
        ResetRealtimeUploadState();
        MainWindowTest::TearDown();
    }
    static QString stored(int item) {
        return CorvelModule::GetQSOField(logPageDisplay().LogPosition.recordset(), item);
    }
    static QString message() { return Message::instance().Display.text().trimmed(); }
};

TEST_F(QRZLogbookRoadTest, ASavedQSOGoesToTheLogbookAndTheLogGridDeletesItThere) {
    FakeQrzLogbook fake;
    fake.setInsert(FakeQrzLogbook::Insert::Ok, qrzText("4242"));
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, qrzText("W1AW")}}}, platform::ole::fromParts(2024, 3, 5, 12, 0, 0));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    setting("Services", "QRZLogbookBaseURL", fake.baseURL());
    CorvelModule::CreateUpdateLogSetting(qrzText("QRZLogKeys"), qrzText("<K1ABC|ABCD-1234>"));
    qslSetup().QRZLogbookStationCallsignCombo.addItem(qrzText("K1ABC"));
    Options::SetQRZLogbookStationCallsignCombo(qrzText("K1ABC"));
    ASSERT_EQ(stored(Item::STATION_CALLSIGN), qrzText("K1ABC"));

    // Saved with the upload: the QSO as stored goes out, and its items then
    // record the logbook's answer.
    qsoItemPanels().Fieldbox[Item::Comment].setText(qrzText("tnx & 73"));
    CorvelModule::SetModified(true, qrzText("QRZLogbookRoadTest"));
    qsoCommands().SaveQSO(false, true);
    ASSERT_EQ(fake.attempts(), 1);
    EXPECT_TRUE(fake.form(0).queryItemValue(qrzText("ADIF"), QUrl::FullyDecoded).contains(qrzText("<NOTES:8>tnx & 73 ")));
    EXPECT_EQ(fake.form(0).queryItemValue(qrzText("KEY"), QUrl::FullyDecoded), qrzText("ABCD-1234"));
    EXPECT_EQ(stored(Item::Comment), qrzText("tnx & 73"));
    EXPECT_EQ(stored(Item::QRZcom_QSO_Upload_Status), qrzText("Y"));
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_LogID), qrzText("4242"));
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_QSL_Rcvd), qrzText("R"));
    EXPECT_FALSE(main.MainCommandInProgress());

    // Deleted from the logbook by its log ID.
    dialogs->answerMsgBox(platform::vbOK);
    logPageDisplay().popQRZDelete_Click();
    ASSERT_EQ(fake.attempts(), 2);
    EXPECT_EQ(fake.form(1).queryItemValue(qrzText("LOGIDS")), qrzText("4242"));
    EXPECT_EQ(dialogs->calls().back().text, qrzText("QSO deleted from QRZ"));
    EXPECT_TRUE(stored(Item::APP_Varnoke_QRZcom_LogID).isEmpty());
    EXPECT_TRUE(stored(Item::QRZcom_QSO_Upload_Status).isEmpty());

    // Sent again from the pop-up menu, refused: told, nothing marked.
    fake.setInsert(FakeQrzLogbook::Insert::Duplicate);
    logPageDisplay().popQRZUpload_Click();
    EXPECT_EQ(fake.attempts(), 3);
    EXPECT_EQ(message(), qrzText("Upload of QSO to QRZ Log did not succeed: Unable to add QSO to database: duplicate"));
    EXPECT_TRUE(stored(Item::QRZcom_QSO_Upload_Status).isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(errorLog().contains(qrzText("ABCD-1234"))) << "the key never reaches the error log";
}

} // namespace
