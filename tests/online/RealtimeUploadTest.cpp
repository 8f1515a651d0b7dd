// The realtime uploads of the current QSO to Club Log and to the QRZ logbook:
// the checks made before a QSO goes out, what the operator is told, and the
// QSO the uploader receives.
// The item boxes are the test's own, installed in place of the main window's.
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/qso/QSORecord.h"
#include "online/OnlineModules.h"
#include "support/DialogScript.h"
#include "TestItemBoxes.h"

#include <QWidget>
#include "PrintText.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>


namespace {

// Checks the two upload entry points, Club Log's and QRZ's, against uploaders that the tests
// install. showQSO fills the item boxes, UploadCurrentQSO takes the QSO from them, and the outcome
// is read back in three places: its return value, the message window and what the installed lambda
// received. Options, uploaders and the message window outlive a single test, so each test sets the
// account it needs, and the options are reset both before and after it.
class RealtimeUploadTest : public ::testing::Test {
protected:
    void SetUp() override { Options::resetNeutralStore(); }
    void TearDown() override {
        ResetRealtimeUploadState();
        Options::resetNeutralStore();
    }

    // The current QSO: W1AW on 20 m CW, logged by the station.
    void showQSO(const QString& call, const QString& station) {
        QSORecord qso;
        qso[Item::Call] = call;
        qso[Item::STATION_CALLSIGN] = station;
        qso[Item::Band] = QStringLiteral("20M");
        qso[Item::Mode] = QStringLiteral("CW");
        qso[Item::QSO_Begin] = QStringLiteral("2024-02-01 10:00:00");
        ShowQSOInItemBoxes(qso);
    }

    // The message window's text since the last call ("" when it was not shown).
    static QString windowMessage() {
        Message& window = Message::instance();
        const QString text = window.visible() ? window.Display.text().trimmed() : QString();
        // Hiding makes a text count once: without it a message left from one case would be read
        // again as the next case's, and an expected "" would fail.
        window.hide();
        return text;
    }
    // Declared before the link, which is built from it: members are destroyed in reverse order, so
    // the link goes first and doesn't outlive the boxes it was given.
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> installed{boxes};
    testsupport::DialogScript dialogs;
};

struct UploadCase {
    const char* what;
    const char* account; // the Club Log callsign, or the QRZ logbook's
    const char* station;
    const char* call;
    // Both the expected return value and whether the uploader is called at all, as a refused QSO
    // must stop before it.
    bool uploaded;
    const char* message; // "" for none
};

TEST_F(RealtimeUploadTest, ClubLogTakesOnlyTheStationsOwnQSOsAndReceivesTheWholeQSO) {
    // The accepted case must stay last. What follows the loop reads received[0] and the item boxes
    // as that case leaves them; a refused case at the end would leave the list empty.
    const UploadCase cases[] = {
        {"no callsign configured", "", "K1ABC", "W1AW", false,
         "Can't upload to Club Log: no Club Log callsign specified on the QSL Configuration window's Club Log tab"},
        {"another station", "k1abc", "K1XYZ", "W1AW", false,
         "Can't upload to Club Log: QSO's Station Callsign item K1XYZ doesn't match Club Log callsign specified on the "
         "QSL Configuration window's Club Log tab"},
        {"a QSO that counts for nothing", "K1ABC", "K1ABC", "!W1AW", false,
         "Can't upload to Club Log: callsigns that begin with ! are not enabled for upload"},
        // The item box's text counts as typed, the account's trimmed and in capitals.
        {"the station's callsign as typed", "K1ABC", " k1abc ", "W1AW", false,
         "Can't upload to Club Log: QSO's Station Callsign item  k1abc  doesn't match Club Log callsign specified on "
         "the QSL Configuration window's Club Log tab"},
        {"the station's QSO", " k1abc ", "K1ABC", "W1AW", true, ""},
    };
    std::vector<QSORecord> received;
    ClubLogModule::SetRealtimeUploader([&](const QSORecord& qso) {
        received.push_back(qso);
        return true;
    });
    for (const UploadCase& c : cases) {
        received.clear();
        Options::SetClubLogCallsign(QString::fromLatin1(c.account));
        showQSO(QString::fromLatin1(c.call), QString::fromLatin1(c.station));
        EXPECT_EQ(ClubLogModule::UploadCurrentQSO(), c.uploaded) << c.what;
        EXPECT_EQ(windowMessage(), QString::fromLatin1(c.message)) << c.what;
        ASSERT_EQ(received.size(), c.uploaded ? 1u : 0u) << c.what;
    }
    // Compares the whole record with what the boxes still hold, so an item lost on the way shows
    // even if no line here names it.
    EXPECT_EQ(received[0], QSOFromItemBoxes());
    EXPECT_EQ(received[0][Item::QSO_Begin], QStringLiteral("2024-02-01 10:00:00"));

    Options::SetUploadCallsignExclamationQSOs(true);
    showQSO(QStringLiteral("!W1AW"), QStringLiteral("K1ABC"));
    EXPECT_TRUE(ClubLogModule::UploadCurrentQSO()) << "a ! QSO once such uploads are on";

    // The boxes still hold !W1AW, which has just passed the checks, so this failure comes from the
    // uploader's answer.
    ClubLogModule::SetRealtimeUploader([](const QSORecord&) { return false; });
    EXPECT_FALSE(ClubLogModule::UploadCurrentQSO()) << "refused by the service";
    EXPECT_EQ(windowMessage(), QStringLiteral("Upload QSO to Club Log:"));
    ClubLogModule::SetRealtimeUploader({});
    EXPECT_FALSE(ClubLogModule::UploadCurrentQSO()) << "no uploader";
    EXPECT_EQ(windowMessage(), QStringLiteral("Upload QSO to Club Log: no Club Log uploader is installed"));
}

TEST_F(RealtimeUploadTest, QRZTakesOnlyTheLogbooksQSOsAndKeepsTheLastAcceptedLogID) {
    const UploadCase cases[] = {
        {"no logbook selected", " ", "K1ABC", "W1AW", false,
         "Can't upload to QRZ: no QRZ Logbook selected on the QSL Configuration window's QRZ tab"},
        {"another station", "K1ABC", "k1xyz", "W1AW", false,
         "Can't upload to QRZ: QSO's Station Callsign item k1xyz doesn't match the QRZ Logbook K1ABC specified on the "
         "QSL Configuration window's QRZ tab"},
        {"a ! call while such uploads are off", "K1ABC", "K1ABC", "!W1AW", false,
         "Can't upload to QRZ: callsigns that begin with ! are not enabled for upload"},
        {"the logbook's QSO", "k1abc", "K1ABC", "W1AW", true, ""},
    };
    QStringList received;
    bool accept = true;
    // Holds references to this test's locals, so it may be called only while the test body runs.
    // The later change of accept reaches the installed uploader the same way.
    QRZModule::SetRealtimeUploader([&](const QSORecord& qso, QString& logId) {
        received << qso[Item::Call];
        // A refusing uploader still fills in an ID. If the module stored logId before looking at
        // the result, the last check would read 9999 instead of 1042.
        logId = accept ? QStringLiteral("1042") : QStringLiteral("9999");
        return accept;
    });
    for (const UploadCase& c : cases) {
        received.clear();
        Options::SetQRZLogbookStationCallsignCombo(QString::fromLatin1(c.account));
        showQSO(QString::fromLatin1(c.call), QString::fromLatin1(c.station));
        EXPECT_EQ(QRZModule::UploadCurrentQSO(), c.uploaded) << c.what;
        EXPECT_EQ(windowMessage(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(received, c.uploaded ? QStringList{QStringLiteral("W1AW")} : QStringList()) << c.what;
    }
    EXPECT_EQ(QRZModule::GetLastQRZLogID(), QStringLiteral("1042"));

    accept = false;
    EXPECT_FALSE(QRZModule::UploadCurrentQSO());
    EXPECT_EQ(QRZModule::GetLastQRZLogID(), QStringLiteral("1042")) << "a refused QSO leaves the last ID";
}

} // namespace
