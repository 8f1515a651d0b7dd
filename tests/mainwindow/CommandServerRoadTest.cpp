// A digital-mode sibling drives the shown main window over DDE: it logs a
// QSO, has a malformed message refused, holds the command lock while it
// sends more QSOs than the queue holds, and deletes one of them again.
#include "QSORecordFixture.h"

#include "awards/window/CallsignProgressUI.h"
#include "capture/Capture.h"
#include "reports/CallsignPopups.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPServer.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/MainFrame.h"
#include "online/OnlineModules.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/dde/Frames.h"
#include "platform/forms/DefaultInstance.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"
#include "platform/forms/RecordsetModel.h"
#include "qsl/print/PrintPreview.h"
#include "support/FakeDdePeer.h"
#include "support/FakeHttpService.h"
#include "support/ServicePort.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

namespace {

const QString kTopic = QStringLiteral("Varnoke|DDEServer");

QString logRecord(const QString& call, int minute) {
    const QString time = QStringLiteral("12%1%2").arg(minute, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("<call:%1>%2<qso_date:8>20261201<time_on:6>%3<band:3>20m<mode:2>CW<freq:6>14.025<eor>")
        .arg(call.size())
        .arg(call, time);
}

// The network service set to listen on a free port (0 when none) from the
// program's start.
quint16 serveOnAFreePort() {
    const quint16 port = testsupport::unusedServicePort();
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QString::number(port - 1));
    return port;
}

// Sends one message to the service and waits until it closes the connection.
bool sendMessage(quint16 port, const QByteArray& bytes) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 2000))
        return false;
    client.write(bytes);
    client.flush();
    return QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 4000);
}

QByteArray logMessage(const QByteArray& record) {
    return "<command:3>log<parameters:" + QByteArray::number(record.size()) + ">" + record;
}

std::vector<QString> loggedCalls() {
    std::vector<QString> calls;
    for (const auto& row : QSORecordTest::rows())
        calls.push_back(row.at(QStringLiteral("Call")));
    return calls;
}

} // namespace

// The main window on a new log, shown, its network service listening on a
// free port.
class TCPRoadTest : public QSORecordTest {
protected:
    CorvelMain& startListening() {
        port = serveOnAFreePort();
        EXPECT_NE(port, 0);
        CorvelMain& main = startOnNewLog();
        showActive(main);
        clock.advance(1000);
        EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 2);
        return main;
    }
    quint16 port = 0;
};

TEST_F(QSORecordTest, ASiblingLogsQSOsThroughTheCommandQueue) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    ASSERT_TRUE(DDEServerModule::Active());
    FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));

    // One QSO: accepted at once, logged at the next tick of the queue.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006log") + logRecord(QStringLiteral("W1AW"), 0)), 0);
    EXPECT_TRUE(loggedCalls().empty());
    clock.advance(250);
    ASSERT_EQ(loggedCalls(), std::vector<QString>{QStringLiteral("W1AW")});
    const auto first = rows().front();
    EXPECT_EQ(first.at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(first.at(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(ddeServer().NotLoggedTimer.enabled());

    // Immediate answers: the progress of a prefix the table lacks.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006getprogress<p:2>ZZ<b:1>7<m:2>15")), 0);
    EXPECT_EQ(tirrolet.request(kTopic, QStringLiteral("Progress")), QStringLiteral("?"));

    // The windows put back where a sibling wants them.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006resetwindows600")), 0);
    EXPECT_EQ(platform::forms::Forms::all().front()->left(), 600);
    EXPECT_EQ(main.windowState(), 0);
    EXPECT_TRUE(printPreview().visible()) << "the print preview is among the windows shown";
    // A number with a fraction is rounded (the window system places in
    // whole pixels of 15 twips, so the cases land on them).
    for (const auto& [argument, corner] : {std::pair{"299.6", 300}, std::pair{" 450.4 ", 450}}) {
        EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006resetwindows") + QLatin1String(argument)), 0) << argument;
        EXPECT_EQ(platform::forms::Forms::all().front()->left(), corner) << argument;
        EXPECT_EQ(platform::forms::Forms::all().front()->top(), corner) << argument;
    }

    // Iconified: every loaded window minimised, a hidden one too, which
    // stays hidden; "activate" brings the main window back, and the Capture
    // window, not minimised before, gets its normal state but is not shown.
    capture().hide();
    ASSERT_TRUE(platform::forms::hasDefaultInstance<Capture>());
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006iconify")), 0);
    EXPECT_EQ(main.windowState(), 1);
    EXPECT_EQ(capture().windowState(), 1);
    EXPECT_FALSE(capture().visible());
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006activate")), 0);
    EXPECT_EQ(main.windowState(), 0);
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(capture().windowState(), 0);
    EXPECT_FALSE(capture().visible()) << "a hidden window stays hidden";

    // The configuration window on the tab a sibling names by its number.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006showconfigtab5")), 0);
    EXPECT_TRUE(corvelSetup().visible());
    EXPECT_EQ(corvelSetup().SetupTab.tabCaption(corvelSetup().SetupTab.tab()), QStringLiteral("Contest"));
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006showconfigtab3")), 0); // "Reports": not here
    EXPECT_EQ(corvelSetup().SetupTab.tabCaption(corvelSetup().SetupTab.tab()), QStringLiteral("Contest"));

    // A malformed message is refused.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("abclog") + logRecord(QStringLiteral("K9X"), 1)),
              platform::dde::kRefused);

    // With the lock held by the sibling, 16 of 20 commands are queued.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006commandinprogress")), 0);
    int accepted = 0;
    int refused = 0;
    for (int i = 1; i <= 20; ++i) {
        const int answer =
            tirrolet.execute(kTopic, QStringLiteral("006log") + logRecord(QStringLiteral("K%1AA").arg(i), i));
        (answer == 0 ? accepted : refused) += 1;
        if (answer != 0)
            EXPECT_EQ(answer, platform::dde::kRefused);
    }
    EXPECT_EQ(accepted, 16);
    EXPECT_EQ(refused, 4);
    clock.advance(250);
    EXPECT_EQ(loggedCalls().size(), 1u) << "nothing runs while the sibling holds the lock";
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006commandcomplete")), 0);
    clock.advance(250);
    std::vector<QString> expected{QStringLiteral("W1AW")};
    for (int i = 1; i <= 16; ++i)
        expected.push_back(QStringLiteral("K%1AA").arg(i));
    EXPECT_EQ(loggedCalls(), expected);
    EXPECT_FALSE(main.MainCommandInProgress());

    // A record that the import rejects is reported to the operator.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006log<call:4>N0DT<band:3>20m<mode:2>CW<eor>")), 0);
    clock.advance(250);
    EXPECT_EQ(loggedCalls().size(), 17u);
    dialogs->answerMsgBox(platform::vbOK);
    clock.advance(100);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("Received ADIF record \r\n\r\n<call:4>N0DT")))
        << messages().back().toStdString();
    EXPECT_TRUE(messages().back().contains(QStringLiteral("could not be logged: ")));

    // The sibling deletes one QSO by its start and callsign.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006deleteqso") + logRecord(QStringLiteral("K3AA"), 3)), 0);
    clock.advance(250);
    EXPECT_EQ(loggedCalls().size(), 16u);
    // A start to the minute matches nothing: noted, nothing deleted.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006deleteqso<call:4>K4AA<qso_date:8>20261201<time_on:4>1204<eor>")), 0);
    clock.advance(250);
    EXPECT_EQ(loggedCalls().size(), 16u);
    ASSERT_FALSE(serverLog().Entries().isEmpty());
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("Err: request to delete QSO ignored because 0 QSOs selected {")));
    // Written and shown whatever "Log all transactions" says; the commands
    // themselves were not written.
    EXPECT_FALSE(Options::LogServerTransactions());
    EXPECT_TRUE(serverLog().visible());
    for (const QString& entry : serverLog().Entries())
        EXPECT_FALSE(entry.contains(QStringLiteral("DDE: "))) << entry.toStdString();

    // A rejected record and a good one drained together: the box names the
    // rejected record, not the good QSO checked after it.
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006commandinprogress")), 0);
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006log<call:4>N1DT<band:3>20m<mode:2>CW<eor>")), 0);
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006log") + logRecord(QStringLiteral("W2GD"), 30)), 0);
    EXPECT_EQ(tirrolet.execute(kTopic, QStringLiteral("006commandcomplete")), 0);
    const int shown = static_cast<int>(messages().size());
    dialogs->answerMsgBox(platform::vbOK);
    clock.advance(250);
    clock.advance(100);
    EXPECT_EQ(loggedCalls().size(), 17u);
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("Received ADIF record \r\n\r\n<call:4>N1DT")))
        << messages().back().toStdString();
}

TEST_F(QSORecordTest, RemoteLoggingRecordsItsUploadsOnTheWrittenRow) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    QStringList uploaded;
    ClubLogModule::SetRealtimeUploader([&](const QSORecord& qso) {
        uploaded << qso[Item::Call];
        return true;
    });
    Options::SetClubLogCallsign(QStringLiteral("k1abc"));

    // LoTW and eQSL cannot be reached in this build: both stay marked for a
    // later upload. Club Log only when asked.
    EXPECT_EQ(sibling.execute(kTopic, QStringLiteral("006eqsllotwlog") + logRecord(QStringLiteral("DL1AA"), 5)), 0);
    clock.advance(250);
    ASSERT_EQ(rows().size(), 1u);
    auto row = rows().front();
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_LotW_QSL_SENT")), QStringLiteral("R"));
    EXPECT_TRUE(row.at(QStringLiteral("APP_Varnoke_LotW_QSLSDATE")).startsWith(QStringLiteral("4000-01-01")));
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_EQSL_QSL_SENT")), QStringLiteral("R"));
    EXPECT_TRUE(uploaded.isEmpty());

    // A QSO logged with its Club Log upload asked for, and the item boxes
    // showing it with its marks.
    auto logToClubLog = [&](const QString& call, int minute) {
        const QString record = logRecord(call, minute);
        EXPECT_EQ(sibling.execute(kTopic, QStringLiteral("006externallog<adif:%1>%2<UploadClubLog:1>Y")
                                              .arg(record.size())
                                              .arg(record)),
                  0);
        clock.advance(250);
    };
    auto expectShownWithMarks = [&](const QString& call) {
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), call);
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("Y"));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog_QSL_Rcvd].text(), QStringLiteral("R"));
    };
    logToClubLog(QStringLiteral("G3AA"), 6);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(uploaded, QStringList{QStringLiteral("G3AA")});
    row = rows().back();
    EXPECT_EQ(row.at(QStringLiteral("Call")), QStringLiteral("G3AA"));
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_ClubLog")), QStringLiteral("Y"));
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_ClubLog_QSL_Rcvd")), QStringLiteral("R"));
    // The main window shows the logged QSO with its marks.
    expectShownWithMarks(QStringLiteral("G3AA"));

    // Also when the display is sorted otherwise than by time and so is not
    // moved to the newest QSO: the display stands on the logged row, and the
    // row's update shows its marks.
    main.logPageDisplay().SortCallButton.setValue(true);
    ASSERT_FALSE(main.logPageDisplay().SortUTCButton.value());
    logToClubLog(QStringLiteral("AA1A"), 7);
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(uploaded.back(), QStringLiteral("AA1A"));
    expectShownWithMarks(QStringLiteral("AA1A"));
    ClubLogModule::SetRealtimeUploader({});
}

TEST_F(QSORecordTest, TheCallsignProgressWindowShowingTheCallsignFollowsARemoteQSO) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    CorvelModule::UpdateCallsignProgress(QStringLiteral("G3AA"));
    ASSERT_TRUE(callsignProgressUI().visible());
    callsignProgressUI().setWindowState(1);
    EXPECT_EQ(sibling.execute(kTopic, QStringLiteral("006log") + logRecord(QStringLiteral("G3AA"), 8)), 0);
    clock.advance(250);
    ASSERT_EQ(loggedCalls(), std::vector<QString>{QStringLiteral("G3AA")});
    EXPECT_EQ(callsignProgressUI().windowState(), 0) << "brought up to date and shown";
    EXPECT_EQ(callsignProgressUI().caption(), QStringLiteral("Varnoke: G3AA Progress"));

    // A window showing another callsign is left as it is.
    callsignProgressUI().setWindowState(1);
    EXPECT_EQ(sibling.execute(kTopic, QStringLiteral("006log") + logRecord(QStringLiteral("K9AA"), 9)), 0);
    clock.advance(250);
    EXPECT_EQ(loggedCalls().size(), 2u);
    EXPECT_EQ(callsignProgressUI().windowState(), 1);
    callsignProgressUI().hide();
}

TEST_F(QSORecordTest, ASiblingsQSLMessageIsExpandedOverItsLoggedRowAndItsFaultTold) {
    FakeHttpService eqsl([](const FakeHttpService::Request&) {
        return FakeHttpService::Reply{200, "Result: 1 out of 1 records added"};
    });
    auto uploaded = [&eqsl] {
        QStringList bodies;
        for (const FakeHttpService::Request& r : eqsl.requests())
            bodies << QUrl::fromPercentEncoding(r.body);
        return bodies;
    };
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("eQSLBaseURL"),
                        eqsl.baseURL());
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Options::SeteQSLName(QStringLiteral("K1ABC"));
    Options::SeteQSLPassword(QStringLiteral("secret"));
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    auto logWithMessage = [&](const QString& call, int minute, const QString& message) {
        QString record = logRecord(call, minute);
        record.insert(record.indexOf(QStringLiteral("<eor>")),
                      QStringLiteral("<qslmsg:%1>%2").arg(message.size()).arg(message));
        EXPECT_EQ(sibling.execute(kTopic, QStringLiteral("006eqsllog") + record), 0);
        clock.advance(250);
        QTest::qWait(50);
    };

    logWithMessage(QStringLiteral("DL1AA"), 5, QStringLiteral("Tnx <callsign> on <band>"));
    QStringList uploads = uploaded();
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_TRUE(uploads[0].contains(QStringLiteral("Tnx DL1AA on 20M"))) << uploads[0].toStdString();
    EXPECT_EQ(rows().back().at(QStringLiteral("APP_Varnoke_EQSL_QSL_SENT")), QStringLiteral("Y"));

    // A tag the language lacks: told in a box that holds the command, and
    // the upload goes without the message.
    const auto shown = messages().size();
    dialogs->answerMsgBox(platform::vbOK);
    logWithMessage(QStringLiteral("G3AA"), 6, QStringLiteral("Tnx <nosuchtag>"));
    uploads = uploaded();
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_FALSE(uploads[1].contains(QStringLiteral("Tnx"))) << uploads[1].toStdString();
    ASSERT_EQ(messages().size(), shown + 1) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages().back(), QStringLiteral("Error in QSL command : unknown command: nosuchtag"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(TCPRoadTest, ATCPClientLogsAQSOAndGarbageLogsNothing) {
    startListening();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(corvelSetup().TCPServiceFrame.caption().endsWith(QStringLiteral("): Listening")));
    Options::SetLogServerTransactions(true);

    ASSERT_TRUE(sendMessage(port, logMessage(logRecord(QStringLiteral("W1AW"), 0).toLatin1())));
    clock.advance(250);
    ASSERT_EQ(loggedCalls(), std::vector<QString>{QStringLiteral("W1AW")});
    ASSERT_FALSE(serverLog().Entries().isEmpty());
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("TCP: <command:3>log")));
    EXPECT_TRUE(serverLog().Entries().back().endsWith(QStringLiteral("(from 127.0.0.1)")));

    ASSERT_TRUE(sendMessage(port, "GET / HTTP/1.0\r\n\r\n"));
    clock.advance(250);
    EXPECT_EQ(loggedCalls().size(), 1u);
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("no known command")));
}

// Values that a QSO's items cannot hold as sent are refused, not stored or
// cut: one server-log line each, and one notice for the QSOs of a drain. A
// value in UTF-8 is stored as the letters sent.
TEST_F(TCPRoadTest, ATCPClientsHostileValuesAreRefusedWithOneNotice) {
    startListening();
    ASSERT_FALSE(HasFailure());
    ResetServerLog();

    auto send = [this](const QByteArray& call, const QByteArray& more = QByteArray()) {
        return sendMessage(port, logMessage("<call:" + QByteArray::number(call.size()) + ">" + call + more +
                                            "<qso_date:8>20261201<time_on:6>120000<band:3>20m<mode:2>CW<eor>"));
    };
    const struct {
        QByteArray call;
        const char* reason;
    } refused[] = {
        {"K1\r\nAB", "Call holds a control character"},
        {"K1AB\xff\xfe", "Call holds a blank or a character other than printable ASCII"},
        {QByteArray(30000, 'A'), "Call is longer than 13 characters"},
    };
    for (const auto& r : refused)
        ASSERT_TRUE(send(r.call));
    ASSERT_TRUE(send(QByteArray("K1\0AB", 5))); // refused as it arrives
    ASSERT_TRUE(send("W1AW", "<name:6>Ren\xc3\xa9\x65"));
    const qsizetype shown = messages().size();
    dialogs->answerMsgBox(platform::vbOK);
    clock.advance(250);
    clock.advance(100);

    const auto logged = rows();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(logged[0].at(QStringLiteral("Name")), QString::fromUtf8("Ren\xc3\xa9\x65"));
    const QStringList entries = serverLog().Entries();
    ASSERT_EQ(entries.size(), 4) << entries.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(entries[0].contains(QStringLiteral("parameters hold a control character")));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(entries[i + 1].endsWith(QStringLiteral("QSO not logged: ") + QLatin1String(refused[i].reason)))
            << entries[i + 1].toStdString();
    // One notice, its records shown without their control characters.
    ASSERT_EQ(messages().size(), shown + 1);
    const QString notice = messages().back();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("3 QSOs received could not be logged"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("<call:6>K1\\r\\nAB<qso_date:8>")));
    EXPECT_TRUE(notice.contains(QStringLiteral("could not be logged: Call holds a control character")));
    EXPECT_LT(notice.size(), 3000);
}

TEST_F(QSORecordTest, ASiblingFiltersTheLogToACellOfTheProgressGrid) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    const auto logOn = [&](const QString& call, const QString& band, int minute) {
        QString record = logRecord(call, minute);
        record.replace(QStringLiteral("<band:3>20m"), QStringLiteral("<band:%1>%2").arg(band.size()).arg(band));
        EXPECT_EQ(pelvatch.execute(kTopic, QStringLiteral("001log") + record), 0);
        clock.advance(250);
    };
    logOn(QStringLiteral("W1AW"), QStringLiteral("20m"), 1);
    logOn(QStringLiteral("W1AB"), QStringLiteral("40m"), 2);
    logOn(QStringLiteral("DL1AB"), QStringLiteral("20m"), 3);
    ASSERT_EQ(loggedCalls().size(), 3u);
    LogPageDisplay& display = logPageDisplay();
    const auto shownCalls = [&] {
        const int column = display.LogGrid.model()->columnOf(QStringLiteral("Call"));
        QStringList calls;
        for (int row = 0; row < display.LogGrid.rowCount(); ++row)
            calls << display.LogGrid.cellText(row, column);
        calls.sort();
        return calls;
    };

    // The entity's 20M column: only that entity's QSOs on that band.
    EXPECT_EQ(pelvatch.execute(kTopic, QStringLiteral("001progressfilter<p:1>K<c:1>5<r:1>0")), 0);
    clock.advance(250);
    EXPECT_EQ(shownCalls(), QStringList{QStringLiteral("W1AW")});
    EXPECT_EQ(display.FilterFrame.caption(), QStringLiteral("Filter: DXCC=K and Band=20M"));

    // No cell (no prefix, or neither a band nor a mode): the filter stays.
    for (const char* command : {"001progressfilter<p:0><c:1>5<r:1>0", "001progressfilter<p:1>K<c:2>xx<r:0>",
                                "001progressfilter<p:1>K"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(pelvatch.execute(kTopic, QString::fromLatin1(command)), 0);
        clock.advance(250);
        EXPECT_EQ(shownCalls(), QStringList{QStringLiteral("W1AW")});
    }
    EXPECT_FALSE(main.MainCommandInProgress());
    pelvatch.quit();
}

TEST_F(QSORecordTest, ARemoteCommandLocksTheOperatorsLoggingControlsUntilItEnds) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));
    ASSERT_EQ(tirrolet.execute(kTopic, QStringLiteral("006log") + logRecord(QStringLiteral("W1AW"), 0)), 0);
    clock.advance(250);
    ASSERT_EQ(loggedCalls().size(), 1u);
    ASSERT_TRUE(capture().isLoaded());
    ASSERT_TRUE(DXQSLModule::GetQSLQueueOpen());
    QSLTab& qsl = main.qslTab();
    qslTabNotices().selectQSLMode(0);
    const auto controls = [&] {
        return std::vector<bool>{capture().LogCmd.enabled(),       corvelSetup().LogLayout.enabled(),
                                 qsl.GenerateRequestedCmd.enabled(), qsl.GenerateAllCmd.enabled(),
                                 qsl.ProcessPrintedCmd.enabled()};
    };
    // While a sibling's command runs the operator can neither log in the
    // Capture window, nor change the grid's layout, nor fill the QSL queue.
    DDEServerModule::EnableUserLoggingActions(false);
    EXPECT_EQ(controls(), std::vector<bool>(5, false));
    DDEServerModule::EnableUserLoggingActions(true);
    EXPECT_EQ(controls(), std::vector<bool>(5, true));
    // Club Log and QRZ take no requested QSLs: Add Requested and Add All stay off.
    for (int destination : {QSLTabLink::kQSLModeClubLog, QSLTabLink::kQSLModeQRZ}) {
        qslTabNotices().selectQSLMode(destination);
        DDEServerModule::EnableUserLoggingActions(false);
        DDEServerModule::EnableUserLoggingActions(true);
        EXPECT_EQ(controls(), (std::vector<bool>{true, true, false, false, true})) << destination;
    }
    qslTabNotices().selectQSLMode(0);
}

// Every road by which another program adds QSOs leaves the Log Page Display
// and the window's title true: an import a sibling orders, then a QSO sent
// over TCP, as the Import tab's import does.
TEST_F(TCPRoadTest, QSOsAddedByASiblingsImportAndOverTCPAreShownAndCounted) {
    // After the QSOs, so that the current QSO is valid and a new import may start.
    clock.setUtc(QDateTime(QDate(2027, 1, 1), QTime(9, 0), Qt::UTC));
    CorvelMain& main = startListening();
    ASSERT_FALSE(HasFailure());
    auto shown = [] { return logPageDisplay().LogPosition.recordset().recordCount(); };
    auto gridRows = [] { return logPageDisplay().LogGrid.rowCount(); };

    // A file of QSOs a sibling has imported.
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    auto import = [&](const QString& name, int from, int count) {
        const QString file = folder() + QLatin1Char('/') + name;
        {
            QFile adif(file);
            ASSERT_TRUE(adif.open(QIODevice::WriteOnly));
            adif.write("QSOs <eoh>\n");
            for (int i = from; i < from + count; ++i)
                adif.write((logRecord(QStringLiteral("K%1BB").arg(i), i) + QLatin1Char('\n')).toLatin1());
        }
        ASSERT_EQ(sibling.execute(kTopic, QStringLiteral("006import") + file), 0);
        clock.advance(250);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main.MainCommandInProgress(); }, 20000));
    };
    auto expectShown = [&](int count) {
        ASSERT_EQ(rows().size(), static_cast<size_t>(count));
        EXPECT_EQ(shown(), count);
        EXPECT_EQ(gridRows(), count);
        EXPECT_TRUE(MainFrame::Caption().contains(QStringLiteral(": %1 QSOs").arg(count)))
            << MainFrame::Caption().toStdString();
    };

    // Into the empty log, and over TCP after it.
    ASSERT_NO_FATAL_FAILURE(import(QStringLiteral("fifty.adi"), 0, 50));
    expectShown(50);
    ASSERT_TRUE(sendMessage(port, logMessage(logRecord(QStringLiteral("W1AW"), 59).toLatin1())));
    clock.advance(250);
    expectShown(51);
    // Into a log the display shows.
    ASSERT_NO_FATAL_FAILURE(import(QStringLiteral("ten.adi"), 100, 10));
    expectShown(61);
}

// A QSO sent over TCP that is not logged for want of a log, or of a whole
// record, is refused, and the operator is told why.
TEST_F(TCPRoadTest, AQSONotLoggedForWantOfALogOrARecordIsRefusedSayingWhy) {
    startListening();
    ASSERT_FALSE(HasFailure());
    auto refusedSaying = [&](const QString& record, const QString& reason) {
        ASSERT_TRUE(sendMessage(port, logMessage(record.toLatin1())));
        const qsizetype before = messages().size();
        dialogs->answerMsgBox(platform::vbOK);
        clock.advance(250);
        clock.advance(100);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().back().endsWith(QStringLiteral("could not be logged: ") + reason))
            << messages().back().toStdString();
        ASSERT_FALSE(serverLog().Entries().isEmpty());
        EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("QSO not logged: ") + reason))
            << serverLog().Entries().back().toStdString();
    };
    QString cut = logRecord(QStringLiteral("W1AW"), 0);
    cut.chop(5);
    refusedSaying(cut, QStringLiteral("the text holds no complete ADIF record (no <eor>)"));

    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    ASSERT_EQ(sibling.execute(kTopic, QStringLiteral("006closelog")), 0);
    ASSERT_FALSE(CorvelModule::LogOpen());
    refusedSaying(logRecord(QStringLiteral("W1AW"), 0), QStringLiteral("no log is open"));
}
