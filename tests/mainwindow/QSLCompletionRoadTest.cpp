// The QSL queue completed from the main window's QSL tab as the operator
// does: QSOs logged through the window, the queue filled, written to an ADIF
// file and marked sent with Update Log; and a queue cleared instead.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "common/Utc.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/QSLTab.h"

#include <QFile>
#include <QTest>

namespace {

// Follows queued QSOs from logging to either end of the queue: marked sent or cleared. QSOs are
// typed into the window, queued from the QSL tab and then completed or dropped, while the log rows
// and the cells of the Progress table are compared at each stage. A cell starts as W, becomes Q
// when its QSO is queued, and ends as R after Update Log or as W again after a clearing. The
// logging must come first, since the queue commands work on those rows.
class QSLCompletionRoad : public QSORecordTest {
protected:
    static void logQSO(const char* call, const char* prefix, const char* band, const char* mode, const char* begin) {
        logTypedQSO(QString::fromLatin1(call), QString::fromLatin1(prefix), QString::fromLatin1(band),
                    QString::fromLatin1(mode), QString::fromLatin1(begin));
    }
    // Clicks near the left edge because option buttons and check boxes may react only over their
    // mark and label, not in the empty space to the right. A control 200 wide is clicked at x = 8,
    // one 10 wide at x = 5.
    static void click(platform::forms::Control& control) {
        const QRect rect = control.widget()->rect();
        QTest::mouseClick(control.widget(), Qt::LeftButton, {}, QPoint(std::min(8, rect.width() / 2), rect.height() / 2));
    }
    static QString progressCell(const char* prefix, const char* field) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
            QStringLiteral("Progress"), CorvelModule::CriteriaEquals(QStringLiteral("Prefix"), QString::fromLatin1(prefix)));
        const QString v = rs.recordCount() == 1 ? rs.value(QString::fromLatin1(field)).toString() : QStringLiteral("<none>");
        rs.close();
        return v;
    }
    static QStringList items(const char* field) {
        QStringList out;
        for (const auto& row : rows())
            out << row.at(QString::fromLatin1(field));
        return out;
    }
    // Works for a count of 3 or 5 only; another number fails the row check. A failed assertion in
    // here leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void logQSOs(size_t count) {
        for (int column = 3; column <= 16; ++column)
            Options::SetAwardCheck(column, true);
        Options::SetAddNeededAwardCheck(0, true);
        logQSO("DL1AA", "DL", "20M", "CW", "2023-01-01 10:00:00");
        logQSO("EA1AA", "EA", "20M", "CW", "2023-01-02 10:00:00");
        logQSO("G1AA", "G", "20M", "CW", "2023-01-04 10:00:00");
        if (count > 3) {
            // Logged after G1AA but dated a day before it, so the order of typing and the order by
            // date differ.
            logQSO("F1AA", "F", "40M", "SSB", "2023-01-03 10:00:00");
            logQSO("I1AA", "I", "15M", "CW", "2023-01-05 10:00:00");
        }
        ASSERT_EQ(rows().size(), count);
        ASSERT_EQ(progressCell("DL", "M20"), QStringLiteral("W"));
    }
};

TEST_F(QSLCompletionRoad, AnADIFFileOfTheWholeDisplayMarkedSentByUpdateLog) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    ASSERT_NO_FATAL_FAILURE(logQSOs(5));
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    click(tab.QSLMode[5]);
    ASSERT_EQ(DXQSLModule::GetCurrentQSLMode(), 5);
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), QStringLiteral("Save ADIF file"));
    EXPECT_TRUE(tab.ProcessPrintedCmd.visible());
    EXPECT_FALSE(tab.QSLPrintPreviewCheck.visible());

    dialogs->answerMsgBox(platform::vbYes);
    click(tab.GenerateAllCmd);
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 5);
    EXPECT_EQ(progressCell("DL", "M20"), QStringLiteral("Q"));
    // F1AA is the one QSO in SSB, so it is the one that can show the PHONE column changing.
    EXPECT_EQ(progressCell("F", "PHONE"), QStringLiteral("Q"));
    // The queue holds entries: an online destination is refused.
    dialogs->answerMsgBox(platform::vbOK);
    click(tab.QSLMode[4]);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 5);
    EXPECT_TRUE(tab.QSLMode[5].value());
    // The refused click must leave the saved setting alone too, or a restart would bring up the
    // wrong mode.
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("QSLMode")), QStringLiteral("5"));

    // The clock counts milliseconds, so this is one day. The sent date then differs from the day
    // the QSOs were queued, and the check can tell which of the two was written.
    clock.advance(24 * 3600 * 1000);
    // The whole part of an OLE date is the day, so floor drops the time.
    const QString today = platform::ole::isoDate(std::floor(UTC::CurrentTime()));
    const QString adif = folder() + QStringLiteral("/queue.adi");
    dialogs->answerFile(adif);
    click(tab.PrintQSLQueueCmd);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(QFile::exists(adif));

    click(tab.ProcessPrintedCmd);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 0);
    EXPECT_FALSE(DXQSLModule::GetCurrentQSLModeFrozen());
    EXPECT_EQ(items("QSL_Sent"), QStringList(5, QStringLiteral("Y")));
    for (const QString& date : items("QSLSDATE"))
        EXPECT_TRUE(date.startsWith(today)) << date.toStdString();
    // Marking the cards sent also asks for one in return, so the received item of the five QSOs is
    // R.
    EXPECT_EQ(items("QSL_Rcvd"), QStringList(5, QStringLiteral("R")));
    EXPECT_EQ(progressCell("DL", "M20"), QStringLiteral("R"));
    EXPECT_EQ(progressCell("DL", "CW"), QStringLiteral("R"));
    EXPECT_EQ(progressCell("F", "PHONE"), QStringLiteral("R"));
    EXPECT_FALSE(main.caption().contains(QStringLiteral("[QSL queue:"))) << main.caption().toStdString();
    // The QSO on screen shows what Update Log wrote to its row.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Sent].text(), QStringLiteral("Y"));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::QSLSDATE].text().startsWith(today))
        << qsoItemPanels().Fieldbox[Item::QSLSDATE].text().toStdString();
    EXPECT_FALSE(CorvelModule::RecordModified());
    // Nothing left: the next Update Log says so.
    dialogs->answerMsgBox(platform::vbOK);
    click(tab.ProcessPrintedCmd);
}

TEST_F(QSLCompletionRoad, AQueueClearedPutsBackItsCellsAndReceivedItems) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    ASSERT_NO_FATAL_FAILURE(logQSOs(3));
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    click(tab.QSLMode[0]);
    click(tab.GenerateNeededCmd);
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 3);
    EXPECT_EQ(items("QSL_Rcvd"), QStringList(3, QStringLiteral("R")));
    EXPECT_EQ(progressCell("DL", "M20"), QStringLiteral("Q"));
    // A confirmation recorded since queueing stays.
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                      QStringLiteral("Call = 'G1AA'"));
    // A newly opened recordset stands on its first record, here the single G1AA row, so no move is
    // needed before the edit.
    rs.edit();
    rs.setValue(QStringLiteral("QSL_Rcvd"), QStringLiteral("Y"));
    rs.update();
    rs.close();

    dialogs->answerMsgBox(platform::vbYes);
    click(tab.ClearQSLDatabaseCmd);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 0);
    // G is included although its QSO is now confirmed: the edit above wrote only the QSO row, and
    // the clearing puts the cell back to what it was before queueing.
    for (const char* prefix : {"DL", "EA", "G"}) {
        EXPECT_EQ(progressCell(prefix, "M20"), QStringLiteral("W")) << prefix;
        EXPECT_EQ(progressCell(prefix, "CW"), QStringLiteral("W")) << prefix;
    }
    // Only the R set by queueing is taken back to null. G1AA comes last, and its Y, entered later,
    // must survive.
    EXPECT_EQ(items("QSL_Rcvd"), (QStringList{QStringLiteral("<null>"), QStringLiteral("<null>"), QStringLiteral("Y")}));
    const dao::Recordset& shown = CorvelModule::LogDisplayRecordset();
    // Compared with the row itself and not a fixed value, so the check holds whichever QSO is on
    // screen.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), CorvelModule::GetQSOField(shown, Item::QSL_Rcvd))
        << "the QSO on screen as the clearing left its row";
    EXPECT_FALSE(DXQSLModule::GetCurrentQSLModeFrozen());
}

} // namespace
