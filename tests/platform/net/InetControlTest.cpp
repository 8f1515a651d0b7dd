/*
 * Sends requests from an InetControl to a fake HTTP service in the same process and checks the
 * states, codes and body that come back. Execute starts a request, runToEnd turns the event loop
 * until a final state is reported, and body() then drains the received data. The service keeps the
 * requests it got, so the tests can also check what was really sent.
 */
#include "platform/net/InetControl.h"

#include "support/FakeHttpService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace platform::net;

namespace {

// Runs events until the control reports 12 or 11 (or 10 s pass).
QList<int> runToEnd(InetControl& control, QList<bool>* executingAtState = nullptr) {
    QList<int> states;
    control.onStateChanged = [&](int state) {
        states << state;
        // Sampled inside the handler, one entry per state, so an index into `states` is also valid
        // for this list.
        if (executingAtState)
            executingAtState->append(control.StillExecuting());
    };
    QElapsedTimer t;
    t.start();
    // On a timeout the list comes back without a final state, so the callers' check of the last
    // state fails instead of the test hanging.
    while (!states.contains(InetState::ResponseCompleted) && !states.contains(InetState::Error) && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return states;
}

QByteArray body(InetControl& control) {
    QByteArray all;
    // Each call returns the next piece, and an empty one means the end: 3000 bytes come as 1024,
    // 1024 and 952.
    for (QByteArray piece = control.GetChunk(1024); !piece.isEmpty(); piece = control.GetChunk(1024))
        all += piece;
    return all;
}

} // namespace

TEST(InetControl, GetHeadAndPostWithTheirStates) {
    FakeHttpService service([](const FakeHttpService::Request& r) {
        // Echoes the body and the content type, so the reply itself proves that both arrived.
        if (r.method == "POST")
            return FakeHttpService::Reply{200, "posted " + r.body + " as " + r.header("Content-Type")};
        return FakeHttpService::Reply{200, QByteArray(3000, 'x')};
    });
    InetControl control;

    QList<bool> executing;
    control.Execute(service.baseURL() + "/page?a=%3d%2B", "GET");
    QList<int> states = runToEnd(control, &executing);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), InetState::ResponseCompleted);
    EXPECT_TRUE(states.contains(InetState::Connecting));
    EXPECT_TRUE(states.contains(InetState::RequestSent));
    EXPECT_TRUE(states.contains(InetState::ReceivingResponse));
    // Still executing when the response is received, no longer at its completion.
    EXPECT_TRUE(executing[states.indexOf(InetState::ResponseReceived)]);
    EXPECT_FALSE(executing.last());
    EXPECT_EQ(control.FailureCode(), 0);
    EXPECT_EQ(control.ResponseCode(), 200);
    EXPECT_EQ(body(control).size(), 3000);
    // The query goes as the caller escaped it: "+" stays an escaped plus.
    EXPECT_EQ(service.requests().last().query.queryItemValue("a", QUrl::FullyDecoded), "=+");

    control.Execute(service.baseURL() + "/head", "HEAD");
    states = runToEnd(control);
    EXPECT_EQ(states.last(), InetState::ResponseCompleted);
    EXPECT_EQ(service.requests().last().method, "HEAD");
    EXPECT_TRUE(body(control).isEmpty());

    // Extra headers are passed as one block of text with a CRLF after each line.
    control.Execute(service.baseURL() + "/post", "POST", "ADIFData=x&EQSL_USER=u&",
                    "Accept: text/html, */*\r\nConnection: keep-alive\r\nContent-Type: application/x-www-form-urlencoded\r\n");
    states = runToEnd(control);
    EXPECT_EQ(states.last(), InetState::ResponseCompleted);
    EXPECT_EQ(service.requests().last().body, "ADIFData=x&EQSL_USER=u&");
    EXPECT_EQ(service.requests().last().header("Accept"), "text/html, */*");
    EXPECT_EQ(body(control), "posted ADIFData=x&EQSL_USER=u& as application/x-www-form-urlencoded");
}

TEST(InetControl, FailuresCarryTheirCodeAndErrorStatusesDoNot) {
    FakeHttpService service([](const FakeHttpService::Request&) { return FakeHttpService::Reply{404, "gone"}; });
    InetControl control;
    control.Execute(service.baseURL() + "/x", "GET");
    EXPECT_EQ(runToEnd(control).last(), InetState::ResponseCompleted);
    EXPECT_EQ(control.ResponseCode(), 404);
    EXPECT_EQ(control.FailureCode(), 0); // an answer, even an error status
    EXPECT_EQ(control.ResponseInfo(), "resource not found");

    QList<int> states;
    // The handler is set before Execute because the refusal is reported during the call. runToEnd
    // sets its own handler only afterwards and would miss it.
    control.onStateChanged = [&](int s) { states << s; };
    control.Execute(service.baseURL() + "/x", "DELETE");
    EXPECT_EQ(states, QList<int>{InetState::Error}); // refused at once
    EXPECT_EQ(control.FailureCode(), InetCode::UnrecognizedScheme);

    // The port is noted while the service runs; once it has stopped, nothing answers there and the
    // connection fails.
    const quint16 port = service.port();
    service.stop();
    control.Execute(QStringLiteral("http://127.0.0.1:%1/x").arg(port), "HEAD");
    EXPECT_EQ(runToEnd(control).last(), InetState::Error);
    EXPECT_EQ(control.FailureCode(), InetCode::CannotConnect);
}

TEST(InetControl, AReplyCutShortOfItsLengthIsToldFromAWholeOne) {
    FakeHttpService service([](const FakeHttpService::Request& r) {
        FakeHttpService::Reply reply{200, "OK whole", 0, "text/plain"};
        // Declares 100 bytes for /short while the body has 8, so the connection ends before the
        // promised length is reached.
        if (r.path == QLatin1String("/short"))
            reply.declaredLength = 100;
        return reply;
    });
    InetControl control;
    // HEAD on /short is not cut short: a HEAD answer may declare a length but carries no body, so
    // the missing 100 bytes are no loss.
    const struct {
        const char* path;
        const char* method;
        bool cutShort;
    } cases[] = {{"/whole", "GET", false}, {"/short", "GET", true}, {"/short", "POST", true}, {"/short", "HEAD", false}};
    for (const auto& c : cases) {
        control.Execute(service.baseURL() + QLatin1String(c.path), QLatin1String(c.method));
        // Its states are those of any answer; what arrived is kept.
        EXPECT_EQ(runToEnd(control).last(), InetState::ResponseCompleted) << c.path << " " << c.method;
        EXPECT_EQ(control.ResponseCode(), 200);
        EXPECT_EQ(control.ResponseCutShort(), c.cutShort) << c.path << " " << c.method;
        // The length is the one the header declares, 100 for /short, whatever really arrived; for
        // /whole it is the 8 bytes of "OK whole".
        EXPECT_EQ(control.DeclaredLength(), QLatin1String(c.path) == QLatin1String("/short") ? 100 : 8) << c.path;
        // Wrapping HEAD in a QByteArray compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(body(control), QByteArray(c.method == QByteArray("HEAD") ? "" : "OK whole")) << c.path << " " << c.method;
    }
}
