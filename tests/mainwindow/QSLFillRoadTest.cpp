// The QSL queue filled and saved from the main window's QSL tab as the
// operator does: twenty QSOs logged through the window, Add Needed, the
// ADIF and tab-delimited files, and a sibling's "addrequested".
#include "QSORecordFixture.h"

#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "interop/dde/DDEServerModule.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/forms/RecordsetModel.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "support/FakeDdePeer.h"

#include <QFile>
#include <QTest>

namespace {

const QString kTopic = QStringLiteral("Varnoke|DDEServer");

class QSLFillRoad : public QSORecordTest {
protected:
    // One QSO typed and saved as the operator does; items beyond the usual
    // ones are chosen from their selectors or typed.
    static void logQSO(const char* call, const char* prefix, const char* band, const char* mode, const char* begin,
                       const std::map<int, QString>& chosen = {}, const std::map<int, QString>& typed = {}) {
        qsoCommands().NewCmd_Click();
        typeQSOItems(QString::fromLatin1(call), QString::fromLatin1(prefix), QString::fromLatin1(band),
                     QString::fromLatin1(mode), QString::fromLatin1(begin));
        for (const auto& [item, text] : chosen)
            choose(item, text);
        for (const auto& [item, text] : typed) {
            const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
            type(item, ascii ? text : QString());
            // Other characters one at a time: QTest knows keys for ASCII only.
            if (!ascii)
                for (const QChar c : text)
                    QTest::sendKeyEvent(QTest::Click, qsoItemPanels().Fieldbox[item].lineEdit(), Qt::Key_unknown,
                                        QString(c), Qt::NoModifier);
        }
        qsoCommands().SaveCmd_Click(0);
    }
    static QStringList gridColumn(const char* field) {
        QSLTab& tab = qslTab();
        const int column = tab.QSLGrid.model()->columnOf(QString::fromLatin1(field));
        QStringList out;
        for (int row = 0; row < tab.QSLGrid.rowCount(); ++row)
            out << tab.QSLGrid.model()->storedText(row, column);
        return out;
    }
    static QByteArray golden(const char* name) {
        QFile f(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/mainwindow/golden/") +
                QString::fromLatin1(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll().replace("@VERSION@", Common::Version().toLatin1());
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // A click near the left edge: on an option button's circle, inside any button.
    static void click(platform::forms::Control& control) {
        const QRect rect = control.widget()->rect();
        QTest::mouseClick(control.widget(), Qt::LeftButton, {}, QPoint(std::min(8, rect.width() / 2), rect.height() / 2));
    }
};

TEST_F(QSLFillRoad, AddNeededTheFilesAndASiblingsRequest) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    for (int column = 3; column <= 16; ++column)
        Options::SetAwardCheck(column, true);
    // DXCC alone: WAZ, ticked by default, would queue its own needs too.
    for (int award = 0; award < 11; ++award)
        Options::SetAddNeededAwardCheck(award, award == 0);
    // One QSL per needed QSO, not every QSO with the same call (ticked by default).
    Options::SetAddNeededAllQSOs(false);
    Options::SetQSLDateFormatButton(2);

    // Six entities worked three times each; the older 20M CW QSO asks for a card.
    const struct {
        const char* call;
        const char* prefix;
    } stations[] = {{"DL1AA", "DL"}, {"EA1AA", "EA"}, {"F1AA", "F"}, {"G1AA", "G"}, {"I1AA", "I"}, {"JA1AA", "JA"}};
    int day = 1;
    for (const auto& st : stations) {
        const QByteArray first = QStringLiteral("2023-01-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray second = QStringLiteral("2023-02-%1 11:00:00").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray third = QStringLiteral("2023-03-%1 12:00:00").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        logQSO(st.call, st.prefix, "20M", "CW", first.constData(), {{Item::QSL_Sent, QStringLiteral("R")}});
        logQSO(st.call, st.prefix, "20M", "CW", second.constData(), {},
               {{Item::Name, QStringLiteral("José")}, {Item::Freq, QStringLiteral("14.0255")}});
        logQSO(st.call, st.prefix, "40M", "SSB", third.constData());
        ++day;
    }
    dialogs->answerMsgBox(platform::vbOK); // the card goes to the DXCC desk
    logQSO("K1AW", "K", "20M", "CW", "2023-04-01 10:00:00", {{Item::QSL_Rcvd, QStringLiteral("Y")}});
    logQSO("K2AW", "K", "40M", "SSB", "2023-04-02 10:00:00", {{Item::QSL_Sent, QStringLiteral("N")}});
    ASSERT_EQ(rows().size(), 20u);

    // 1. QSL cards, Add Needed.
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    click(tab.QSLMode[0]);
    ASSERT_EQ(DXQSLModule::GetCurrentQSLMode(), 0);
    click(tab.GenerateNeededCmd);
    EXPECT_FALSE(main.MainCommandInProgress());
    const QStringList calls{QStringLiteral("DL1AA"), QStringLiteral("DL1AA"), QStringLiteral("EA1AA"), QStringLiteral("EA1AA"),
                            QStringLiteral("F1AA"),  QStringLiteral("F1AA"),  QStringLiteral("G1AA"),  QStringLiteral("G1AA"),
                            QStringLiteral("I1AA"),  QStringLiteral("I1AA"),  QStringLiteral("JA1AA"), QStringLiteral("JA1AA")};
    EXPECT_EQ(gridColumn("CALL"), calls);
    EXPECT_EQ(gridColumn("DXCC_SORT"), (QStringList{QStringLiteral("DL"), QStringLiteral("DL"), QStringLiteral("EA"),
                                                   QStringLiteral("EA"), QStringLiteral("F"), QStringLiteral("F"),
                                                   QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("I"),
                                                   QStringLiteral("I"), QStringLiteral("JA"), QStringLiteral("JA")}));
    dao::Recordset progress = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("Progress"),
                                                                            QStringLiteral("Prefix = 'DL'"));
    ASSERT_EQ(progress.recordCount(), 1);
    for (const char* cell : {"M20", "M40", "CW", "PHONE"})
        EXPECT_EQ(progress.value(QString::fromLatin1(cell)).toString(), QStringLiteral("Q")) << cell;
    progress.close();
    EXPECT_TRUE(addUnconfirmedResults().Report.text().endsWith(QStringLiteral("DXCC").leftJustified(28) +
                                                               QStringLiteral("12").rightJustified(12)));
    EXPECT_TRUE(main.caption().contains(QStringLiteral("[QSL queue: 12 QSLs]"))) << main.caption().toStdString();

    // 2. ADIF file.
    click(tab.QSLMode[5]);
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), QStringLiteral("Save ADIF file"));
    const QString adif = folder() + QStringLiteral("/queue.adi");
    dialogs->answerFile(adif);
    click(tab.PrintQSLQueueCmd);
    EXPECT_EQ(readFile(adif), golden("qsl-queue.adi"));
    const QString today = platform::ole::isoDate(std::floor(UTC::CurrentTime()));
    for (const QString& stamp : gridColumn("QSL_DATE"))
        EXPECT_TRUE(stamp.startsWith(today)) << stamp.toStdString();

    // 3. Tab-delimited file with its header row.
    click(tab.QSLMode[6]);
    tab.QSLTDFHeaderCheck.setValue(1);
    const QString tdf = folder() + QStringLiteral("/queue.txt");
    dialogs->answerFile(tdf);
    click(tab.PrintQSLQueueCmd);
    EXPECT_EQ(readFile(tdf), golden("qsl-queue.txt"));

    // 4. A sibling asks for the requested QSLs.
    ASSERT_TRUE(DDEServerModule::Active());
    FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));
    EXPECT_EQ(tirrolet.request(kTopic, QStringLiteral("QSLMode")), QStringLiteral("6"));
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006addrequested")), 0);
    clock.advance(250);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 18);
    EXPECT_EQ(gridColumn("CALL").count(QStringLiteral("DL1AA")), 3);
}

} // namespace
