// QSO numbers stay unique whatever the log's counter says, and QSOs of an
// older log that share a number are never taken for one another: a
// sibling's search and its next logged QSO leave every stored QSO as it was.
#include "QSORecordFixture.h"

#include "interop/dde/DDEServer.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "qsl/FieldEditor.h"
#include "support/FakeDdePeer.h"

namespace {

const QString kServerTopic = QStringLiteral("Varnoke|DDEServer");

class QSONumberTest : public QSORecordTest {
protected:
    // The default log holding only the QSOs given, with the numbers given, and
    // the counter's text; opened in the started main window.
    void openLogWith(const QStringList& calls, const std::vector<int>& numbers, const QString& counter) {
        CorvelModule::CloseLog();
        {
            dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
            dao::Recordset old = db.openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table);
            while (old.recordCount() > 0) {
                old.moveFirst();
                old.deleteRow();
            }
            old.close();
            db.close();
        }
        addValidQSOs(defaultLog(), calls);
        {
            dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
            dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table);
            for (int r = 0; r < rs.recordCount(); ++r) {
                rs.setAbsolutePosition(r);
                rs.edit();
                rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(numbers.at(static_cast<size_t>(r))));
                rs.update();
            }
            rs.close();
            db.close();
        }
        CorvelModule::UpdateClosedLogSetting(QStringLiteral("LastQSONumber"), counter);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        qsoCommands().ResetOriginalValues();
    }

    // A sibling's command, run at the queue's next tick.
    void command(FakeDdePeer& sibling, const QString& text) {
        ASSERT_EQ(sibling.execute(kServerTopic, QStringLiteral("006") + text), 0) << text.toStdString();
        clock.advance(250);
    }

    // Each stored QSO as its callsign, start and number, in the order added.
    static std::vector<std::string> storedQSOs() {
        std::vector<std::string> out;
        for (const auto& row : rows())
            out.push_back((row.at(QStringLiteral("Call")) + QLatin1Char(' ') + row.at(QStringLiteral("QSO_Begin")) +
                           QStringLiteral(" #") + row.at(QStringLiteral("APP_Varnoke_QSO_NUMBER")))
                              .toStdString());
        return out;
    }
    // The row the Log Page Display stands on.
    static qint64 shownRow() { return logPageDisplay().LogPosition.recordset().bookmark().rowid; }
};

} // namespace

TEST_F(QSONumberTest, NewQSOsAndRemoteLogsNumberAfterTheHighestStoredNumber) {
    // The log's highest number is 7 (not its newest QSO's); the counter lags,
    // is zero, damaged or ahead.
    struct Case {
        const char* counter;
        int first; // the number the first added QSO gets
    };
    const Case cases[] = {{"00000002", 8}, {"0", 8}, {"abc", 8}, {"-00000001", 8}, {"00000041", 42}};
    CorvelMain& main = startOnNewLog();
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        openLogWith({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")}, {1, 7, 3},
                    QString::fromLatin1(c.counter));
        ASSERT_FALSE(main.MainCommandInProgress());
        // New in the window.
        qsoCommands().NewCmd.click();
        ASSERT_EQ(rows().size(), 4u);
        EXPECT_EQ(rows().back().at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QString::number(c.first));
        EXPECT_EQ(lastQSONumber(), QStringLiteral("%1").arg(c.first, 8, 10, QLatin1Char('0')));
        qsoCommands().RevertCmd.click();
        // A sibling's QSO continues after it.
        command(sibling, QStringLiteral("log<call:5>W9AAA<qso_date:8>20261201<time_on:6>120000<band:3>20m<mode:2>CW<eor>"));
        ASSERT_EQ(rows().size(), 5u) << errorLog().toStdString();
        EXPECT_EQ(rows().back().at(QStringLiteral("Call")), QStringLiteral("W9AAA"));
        EXPECT_EQ(rows().back().at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QString::number(c.first + 1));
        EXPECT_EQ(lastQSONumber(), QStringLiteral("%1").arg(c.first + 1, 8, 10, QLatin1Char('0')));
    }
}

TEST_F(QSONumberTest, QSOsSharingANumberKeepTheirItemsThroughASearchAndARemoteLog) {
    // An older log whose newest QSO, CC3C, took the number of the oldest.
    startOnNewLog();
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    openLogWith({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")}, {1, 2, 1},
                QStringLiteral("00000003"));
    const std::vector<std::string> before = storedQSOs();
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("CC3C"));
    const qint64 shown = shownRow();

    // The search's previous-QSO filter shows exactly the searched station's
    // QSO: the display moves to that row, and no QSO is stored or changed.
    command(sibling, QStringLiteral("searchcallbookBB2B"));
    EXPECT_EQ(ddeServer().SearchComplete.text(), QStringLiteral("S"));
    EXPECT_NE(shownRow(), shown);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    EXPECT_EQ(storedQSOs(), before);

    // The next logged QSO is a row of its own; no QSO is stored twice or
    // written over.
    command(sibling, QStringLiteral("log<call:5>W9AAA<qso_date:8>20261201<time_on:6>120000<band:3>20m<mode:2>CW<eor>"));
    const std::vector<std::string> after = storedQSOs();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3), before);
    EXPECT_EQ(after[3], "W9AAA 2026-12-01 12:00:00 #4");
}

TEST_F(QSONumberTest, AFailedNewReturnsToTheRowThatWasCurrentWhenItsNumberRepeats) {
    startOnNewLog();
    openLogWith({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")}, {1, 2, 1},
                QStringLiteral("00000003"));
    // New clears the filter first (the display opened anew), then cannot
    // store the new QSO's number.
    CorvelModule::FilterDisplay(QStringLiteral("Call = 'CC3C'"), QStringLiteral("Filter: CC3C"), true, false);
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("CC3C"));
    const qint64 shown = shownRow();
    const std::vector<std::string> before = storedQSOs();
    dialogs->answerMsgBox(platform::vbOK);
    dao::Engine::instance().failWritesAfter(0);
    qsoCommands().NewCmd.click();
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_EQ(storedQSOs(), before);
    EXPECT_EQ(shownRow(), shown);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("CC3C"));
}

TEST_F(QSONumberTest, TheCommentEditorWritesOnlyIntoTheRowItOpenedOn) {
    startOnNewLog();
    openLogWith({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")}, {1, 2, 1},
                QStringLiteral("00000003"));
    qsoCommands().ShowEditLock(false);
    FieldEditor& editor = fieldEditor();
    qsoItemPanels().Fieldbox_DblClick(Item::Comment);
    ASSERT_TRUE(editor.window()->isVisible());
    editor.Field.setText(QStringLiteral("for CC3C"));
    // The operator moves to the oldest QSO, which has the same number.
    logPageDisplay().LogPosition.recordset().moveFirst();
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    dialogs->answerMsgBox(platform::vbOK);
    editor.SaveCmd_Click();
    EXPECT_TRUE(editor.window()->isVisible()) << "the editor stays open on its own QSO";
    EXPECT_NE(qsoItemPanels().Fieldbox[Item::Comment].text(), QStringLiteral("for CC3C"));
    editor.CancelCmd_Click();
}
