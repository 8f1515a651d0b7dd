// The web callbooks against a fake service on this machine: the transfer
// control's states, the shared transfer and its countdown, QRZ XML, HamQTH
// and HamCall Online, and what each makes of bad answers.
#include "CallbookWebFixture.h"
#include "logdb/Items.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "platform/core/Error.h"

#include "platform/forms/EventLoop.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QTimer>

namespace {

using CallbookAccess::CallbookRecord;
using Reply = FakeHttpService::Reply;
using Params = QMap<QString, QString>;

// One whole answer, entry and session together, with capitals, a lower-case state and a "via" in
// the manager so that the clean-up shows in the record. One test edits a copy by replacing the
// exact geoloc and grid elements; spelled differently here, they would stay unreplaced.
const QByteArray kQRZEntry =
    "<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>K1ABC</call><aliases>K1ABC/M</aliases><dxcc>291</dxcc>"
    "<fname>JOHN R</fname><name>DOE</name><addr1>12 MAIN ST</addr1><addr2>NEWINGTON, CT 06111</addr2>"
    "<state>ct</state><county>Hartford</county><country>United States</country><zip>06111</zip>"
    "<qslmgr>via W1AW</qslmgr><email>k1abc@example.org</email><cqzone>5</cqzone><ituzone>8</ituzone>"
    "<grid>FN31pr</grid><geoloc>user</geoloc><lat>41.714775</lat><lon>-72.727260</lon><iota>NA-999</iota>"
    "</Callsign><Session><Key>abc123key</Key><Count>5</Count></Session></QRZDatabase>";

QByteArray qrzSession(const QByteArray& inner) {
    return "<QRZDatabase><Session>" + inner + "</Session></QRZDatabase>";
}

// A QRZ XML service: the log-in gives the key, a lookup with it the entry.
Reply qrzService(const QString& path, const Params& p, int& logins) {
    if (path != u"/xml/current")
        return {404, "<html><title>404 Not Found</title></html>"};
    // A log-in is told from a lookup by its username parameter alone. The count shows a test
    // whether a kept key was used again or a new one was asked for.
    if (p.contains(QStringLiteral("username"))) {
        ++logins;
        return {200, qrzSession("<Key>abc123key</Key>")};
    }
    if (p.value(QStringLiteral("s")) != u"abc123key")
        return {200, qrzSession("<Error>Invalid session key</Error>")};
    if (p.value(QStringLiteral("callsign")) == u"K1ABC")
        return {200, kQRZEntry};
    return {200, qrzSession("<Error>Not found: " + p.value(QStringLiteral("callsign")).toUtf8() + "</Error>")};
}

} // namespace

// Drives the transfer control directly, without a lookup: a large body, a 404 with a body, a
// request that hangs and a server that is gone. One control serves all four, and the service is
// stopped last because the other parts need it.
TEST_F(CallbookWebTest, TransferControlReportsQtsStatesAndHttpErrorBodies) {
    handler = [](const QString& path, const Params&) {
        return path == u"/missing" ? Reply{404, "gone"} : Reply{200, QByteArray(40 * 1024, 'x')};
    };
    platform::net::InetControl inet;
    QList<int> states;
    // Both start at the opposite of what is expected, so a state that never arrives fails the
    // test. They are sampled inside the callback because the transfer has moved on by the time run
    // returns.
    bool executingAt8 = false, executingAt12 = true;
    inet.onStateChanged = [&](int state) {
        states << state;
        if (state == 8)
            executingAt8 = inet.StillExecuting();
        if (state == 12)
            executingAt12 = inet.StillExecuting();
    };
    auto run = [&](const QString& url) {
        states.clear();
        inet.Execute(url, QStringLiteral("GET"));
        QElapsedTimer clock;
        clock.start();
        // Events have to be kept running here for the state callbacks to arrive. A transfer that
        // reaches neither 12 nor 11 is given up after 5 seconds, and the checks after run then
        // fail.
        while (!states.contains(12) && !states.contains(11) && clock.elapsed() < 5000)
            platform::forms::doEventsWait(10);
    };
    run(service->baseURL() + QStringLiteral("/big"));
    ASSERT_TRUE(states.contains(12)) << states.size();
    EXPECT_LT(states.indexOf(6), states.indexOf(7));
    EXPECT_EQ(states.mid(states.size() - 2), (QList<int>{8, 12}));
    EXPECT_TRUE(executingAt8);
    EXPECT_FALSE(executingAt12);
    QByteArray body;
    // An empty chunk marks the end. The 40 KB body needs at least 40 pieces of 1024 bytes; a
    // shorter piece is allowed, but the total must come out exactly.
    for (QByteArray piece; !(piece = inet.GetChunk(1024)).isEmpty();) {
        EXPECT_LE(piece.size(), 1024);
        body += piece;
    }
    EXPECT_EQ(body.size(), 40 * 1024);

    // A 404 is a finished transfer, not a failed one: it reaches state 12 like the large body, and
    // the text sent with it is read in the same way.
    run(service->baseURL() + QStringLiteral("/missing"));
    EXPECT_TRUE(states.contains(12));
    EXPECT_EQ(inet.ResponseCode(), 404);
    EXPECT_EQ(inet.ResponseInfo(), QStringLiteral("resource not found"));
    EXPECT_EQ(inet.GetChunk(1024), QByteArray("gone"));

    // The control's own time-out (shortened here) ends a request that hangs.
    handler = [](const QString&, const Params&) { return Reply{200, "late", 3000}; };
    // The time-out of 2 becomes 2 x 50 = 100 ms, far below the 3000 ms the reply is held back, so
    // the request ends by the control's own limit.
    platform::net::InetControl::setMillisecondsPerSecond(50);
    inet.setRequestTimeout(2);
    run(service->baseURL() + QStringLiteral("/slow"));
    // The scale is set on the class, not on this one control, so it is put back at once; otherwise
    // the shortened seconds would outlast this part of the test.
    platform::net::InetControl::setMillisecondsPerSecond(0);
    EXPECT_EQ(states.last(), 11);
    EXPECT_EQ(inet.ResponseCode(), 12002);
    EXPECT_EQ(inet.ResponseInfo(), QStringLiteral("The request has timed out."));

    const QString stopped = service->baseURL();
    service->stop();
    run(stopped + QStringLiteral("/big"));
    EXPECT_EQ(states.last(), 11);
    EXPECT_EQ(inet.ResponseCode(), 12029);
    EXPECT_FALSE(inet.StillExecuting());
}

TEST_F(CallbookWebTest, QRZLogsInOnceAndFillsTheRecord) {
    int logins = 0;
    handler = [&](const QString& path, const Params& p) { return qrzService(path, p, logins); };
    CallbookAccess::SetCallbook(4);
    // With this option on, a position derived from the postal code is dropped. This entry's geoloc
    // is user, so its grid and latitude must survive.
    Options::SetIgnoreQRZGeocodeCheck(true);
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, 0) << r.ErrorText.toStdString();
    EXPECT_EQ(r.Callsign, QStringLiteral("K1ABC"));
    EXPECT_EQ(r.FirstName, QStringLiteral("John"));
    EXPECT_EQ(r.QTH, QStringLiteral("Newington, CT"));
    EXPECT_EQ(r.State, QStringLiteral("CT"));
    EXPECT_EQ(r.Address, QStringLiteral("John R Doe\r\n12 Main St\r\nNewington, CT 06111\r\nUSA"));
    EXPECT_EQ(r.QSLVia, QStringLiteral("W1AW"));
    EXPECT_EQ(r.Grid, QStringLiteral("FN31pr"));
    EXPECT_EQ(r.CQ + r.ITU, QStringLiteral("58"));
    EXPECT_EQ(r.DXCCID, 291);
    EXPECT_EQ(r.IOTA, QStringLiteral("NA-999"));
    EXPECT_FALSE(r.Latitude.isEmpty());

    // The key is kept: the next lookup asks without logging in; the
    // service's "not found" is 1101.
    const CallbookRecord missing = CallbookAccess::Lookup(QStringLiteral("W9ZZZ"));
    EXPECT_EQ(missing.ErrorNumber, 1101);
    EXPECT_EQ(logins, 1);
    // The password arrived whole, every reserved character escaped on the way.
    const Params login = params(service->targets().first());
    EXPECT_EQ(login.value(QStringLiteral("password")), QStringLiteral("pa ss&w=o;rd%+"));
    EXPECT_EQ(login.value(QStringLiteral("agent")), QStringLiteral("Varnoke"));
}

// The first Lookup takes log-in, time-out, log-in, entry: two log-ins and success. The second
// starts with the kept key, meets a time-out, logs in a third time, meets another and gives up
// with -9. Allowing one new log-in per lookup keeps a session that always expires from looping.
TEST_F(CallbookWebTest, QRZSessionErrorsLogInAgainOnce) {
    int logins = 0;
    int lookups = 0;
    bool expireAlways = false;
    handler = [&](const QString& path, const Params& p) {
        if (p.contains(QStringLiteral("username")))
            return qrzService(path, p, logins);
        if (++lookups == 1 || expireAlways)
            return Reply{200, qrzSession("<Error>Session Timeout</Error>")};
        return qrzService(path, p, logins);
    };
    CallbookAccess::SetCallbook(4);
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).ErrorNumber, 0);
    EXPECT_EQ(logins, 2);
    expireAlways = true;
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, -9);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Unrecoverable session timeout or invalid session key"));
    EXPECT_EQ(logins, 3);
}

TEST_F(CallbookWebTest, QRZEntriesOfOtherCallsignsAndGeocodedPositions) {
    QByteArray entry = kQRZEntry;
    // The same entry comes back whatever callsign is asked, so comparing callsigns is left to the
    // lookup. The entry is captured by reference: each replacement further down changes the next
    // answer.
    handler = [&](const QString& path, const Params& p) {
        if (p.contains(QStringLiteral("username")))
            return Reply{200, qrzSession("<Key>abc123key</Key>")};
        return path == u"/xml/current" ? Reply{200, entry} : Reply{404, ""};
    };
    CallbookAccess::SetCallbook(4);
    // K1ABC/4 is asked as K1ABC; its entry is another callsign's unless listed as an alias.
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC/4"));
    EXPECT_EQ(params(service->targets().last()).value(QStringLiteral("callsign")), QStringLiteral("K1ABC"));
    // Not found carries no text of its own, while the members are filled.
    EXPECT_EQ(r.ErrorNumber, 1101);
    EXPECT_TRUE(r.ErrorText.isEmpty()) << r.ErrorText.toStdString();
    EXPECT_EQ(r.Name, QStringLiteral("Doe"));
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC/M"));
    EXPECT_EQ(r.ErrorNumber, 0);
    EXPECT_EQ(r.Name, QStringLiteral("Doe"));
    // Matched through the alias list, the entry gives its name but not its state, grid, zones,
    // position or entity number, although the answer holds them all.
    EXPECT_TRUE(r.State.isEmpty() && r.Grid.isEmpty() && r.CQ.isEmpty() && r.Latitude.isEmpty());
    EXPECT_EQ(r.DXCCID, 0);

    // A position the service derived from the postal code is dropped with the option on.
    entry.replace("<geoloc>user</geoloc>", "<geoloc>zip</geoloc>");
    Options::SetIgnoreQRZGeocodeCheck(true);
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_TRUE(r.Grid.isEmpty() && r.Latitude.isEmpty() && r.Longitude.isEmpty());
    Options::SetIgnoreQRZGeocodeCheck(false);
    // With the grid element gone, the square has to come from lat 41.71 and lon -72.73. Longitude
    // plus 180 is 107.27: 5 x 20 gives F, and 7.27 / 2 gives 3. Latitude plus 90 is 131.71: 13 x
    // 10 gives N, and the rest gives 1.
    entry.replace("<grid>FN31pr</grid>", "");
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.Grid.left(4), QStringLiteral("FN31"));
    // Without a geoloc element the position is not used at all, though lat and lon are still in
    // the answer and the option is off.
    entry.replace("<geoloc>zip</geoloc>", "");
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_TRUE(r.Grid.isEmpty() && r.Latitude.isEmpty());
}

// Two failures met before any answer exists: no account name, then no service. The message box
// opens and closes inside Lookup, so its answer has to be queued before the call.
TEST_F(CallbookWebTest, MissingAccountAndUnreachableServiceAreToldAndFail) {
    int logins = 0;
    handler = [&](const QString& path, const Params& p) { return qrzService(path, p, logins); };
    CallbookAccess::SetCallbook(4);
    // Blanks alone count as no name. The box gives the reason while the record says just "Program
    // Error", and the request count of 0 shows that nothing was sent.
    Options::SetQRZUsername(QStringLiteral("   "));
    dialogs.answerMsgBox(platform::vbOK);
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, -9);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Program Error"));
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No QRZ callsign specified"));
    EXPECT_EQ(service->requestCount(), 0);

    Options::SetQRZUsername(QStringLiteral("K1XX"));
    const QString site = QStringLiteral("127.0.0.1:") + QString::number(service->port());
    service->stop();
    dialogs.answerMsgBox(platform::vbOK);
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("Unable to connect to ") + site + QStringLiteral("; verify that this site is responsive"));
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_FALSE(r.ErrorText.isEmpty());

    // An unattended lookup puts the text in the callbook window instead of a box.
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"), CallbookAccess::LookupOrigin::Unattended);
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_TRUE(callbook().visible());
    EXPECT_TRUE(callbook().Message.caption().startsWith(QStringLiteral("Unable to connect to ")));
}

TEST_F(CallbookWebTest, ASlowServiceTimesOutAfterTheConfiguredSeconds) {
    handler = [](const QString&, const Params& p) {
        return p.contains(QStringLiteral("u")) ? Reply{200, "<session_id>sid1</session_id>"}
                                               : Reply{200, "<search><callsign>K1ABC</callsign></search>", 3000};
    };
    CallbookAccess::SetCallbook(7);
    Options::SetHamQTHTimeout(QStringLiteral("2")); // two ticks of 50 ms here
    QElapsedTimer clock;
    clock.start();
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    // The reply is held back 3000 ms and the limit is about 100 ms, so a return within 2000 ms
    // shows that the countdown ended the wait, not the answer.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_EQ(r.ErrorText, QStringLiteral("timeout"));
    EXPECT_EQ(CallbookAccess::Transfer().FailureText, QStringLiteral("timeout"));
}

// A lookup that QRZ never answers: after a second the callbook window shows
// the wait with Abort, which ends it at once; the window then says the
// lookup was aborted, and no second callbook is asked.
TEST_F(CallbookWebTest, AnUnansweredLookupIsAbortedFromTheCallbookWindow) {
    // Guards the two counters, which the handler writes and the timer callback and the last check
    // read.
    QMutex mutex;
    int lookups = 0, others = 0;
    handler = [&](const QString& path, const Params& p) {
        QMutexLocker locked(&mutex);
        if (path != u"/xml/current") {
            ++others;
            return Reply{200, "<session_id>sid1</session_id>"};
        }
        if (p.contains(QStringLiteral("username")))
            return Reply{200, qrzSession("<Key>abc123key</Key>")};
        ++lookups;
        return Reply{200, kQRZEntry, 600000}; // no answer within the test
    };
    CallbookAccess::SetCallbook(4);
    Options::SetQRZTimeout(QStringLiteral("600")); // half a minute of 50 ms ticks
    Options::SetSecondaryCallbookCheck(true);
    Options::SetSecondaryCallbookCombo(QStringLiteral("HamQTH"));
    CallbookAccess::SetSecondaryCallbook(5);
    bool offered = false;
    QTimer press;
    press.setInterval(20);
    // Lookup does not return until its wait is over, so the press has to come from a timer that
    // fires during it. The callback does nothing until every condition holds.
    QObject::connect(&press, &QTimer::timeout, [&] {
        {
            // Waits until the lookup request itself has reached the service, so that the abort
            // does not hit the log-in. The inner block frees the mutex before the window is
            // touched and clicked.
            QMutexLocker locked(&mutex);
            if (lookups == 0)
                return;
        }
        Callbook& window = callbook();
        if (!window.visible() || !window.AbortCmd.visible() || !window.AbortCmd.enabled())
            return;
        offered = window.Message.caption().startsWith(QStringLiteral("Waiting for 127.0.0.1:"));
        // Stopped before the click, so that events handled during the click cannot press a second
        // time.
        press.stop();
        QTest::mouseClick(window.AbortCmd.widget(), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    press.start();
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    press.stop();
    EXPECT_TRUE(offered) << "Abort was offered while QRZ was waited for";
    EXPECT_LT(clock.elapsed(), 10000) << "the countdown is half a minute";
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_EQ(r.ErrorText, QStringLiteral("aborted"));
    EXPECT_TRUE(callbook().visible());
    EXPECT_FALSE(callbook().AbortCmd.visible());
    EXPECT_EQ(callbook().Message.caption(), QStringLiteral("The 127.0.0.1:") + QString::number(service->port()) +
                                                QStringLiteral(" callbook lookup was aborted"));
    QMutexLocker locked(&mutex);
    EXPECT_EQ(others, 0) << "the secondary callbook was asked after the abort";
}

TEST_F(CallbookWebTest, HamQTHEntriesAddressesAndSessions) {
    // Stays at 1 through the entries and the not-found answers, since the session id is used
    // again. The session error raises it to 2, and the lookup answered with a web page raises it
    // to 3.
    int logins = 0;
    QByteArray reply;
    handler = [&](const QString& path, const Params& p) {
        if (path != u"/xml.php")
            return Reply{404, ""};
        if (p.contains(QStringLiteral("u"))) {
            ++logins;
            return Reply{200, "<HamQTH><session><session_id>sid-" + QByteArray::number(logins) + "</session_id></session></HamQTH>"};
        }
        return Reply{200, reply};
    };
    CallbookAccess::SetCallbook(7);
    // This entry has no second street line and no position: the address must close the gap, and
    // latitude and longitude must come from the grid. The lower-case callsign must still match
    // K2ABC.
    reply = "<HamQTH><search><callsign>k2abc</callsign><nick>Joe</nick><adr_name>JOE BLOGGS</adr_name>"
            "<adr_street1>1 Elm St</adr_street1><adr_street3>Apt 2</adr_street3><adr_city>Albany</adr_city>"
            "<adr_zip>12203</adr_zip><adr_country>United States</adr_country><us_state>ny</us_state>"
            "<us_county>Albany</us_county><grid>FN32</grid><adif>291</adif><itu>8</itu><cq>5</cq></search></HamQTH>";
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K2ABC"));
    EXPECT_EQ(r.ErrorNumber, 0) << r.ErrorText.toStdString();
    EXPECT_EQ(r.Address, QStringLiteral("Joe Bloggs\r\n1 Elm St\r\nApt 2\r\nAlbany, NY 12203\r\nUSA"));
    EXPECT_EQ(r.State, QStringLiteral("NY"));
    EXPECT_EQ(r.QTH, QStringLiteral("Albany, NY"));
    // The middle of FN32: N and 2 give -90 + 130 + 2 = 42, and half a degree more is 42.5. F and 3
    // give -180 + 100 + 6 = -74, and half of the 2 degree width more is -73.
    EXPECT_EQ(r.Latitude, QStringLiteral("42.5"));
    EXPECT_EQ(r.Longitude, QStringLiteral("-73"));
    EXPECT_EQ(params(service->targets().last()).value(QStringLiteral("prg")), QStringLiteral("Varnoke"));

    Common::SetDebug(true);
    reply = "<HamQTH><session><error>Callsign not found</error></session></HamQTH>";
    r = CallbookAccess::Lookup(QStringLiteral("K2ABC/4"));
    EXPECT_EQ(r.ErrorNumber, 1101);
    // This wording yields a text with the callsign as asked, suffix included. The "Not found:"
    // wording below yields the same number without text, so a caller must go by 1101, not by the
    // text.
    EXPECT_EQ(r.ErrorText, QStringLiteral("Callsign K2ABC/4 not found"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CallbookAccess.HamQTHLookup Message = callsign not found")));
    reply = "<HamQTH><session><error>Not found: K2ABC</error></session></HamQTH>";
    r = CallbookAccess::Lookup(QStringLiteral("K2ABC"));
    EXPECT_EQ(r.ErrorNumber, 1101);
    EXPECT_TRUE(r.ErrorText.isEmpty()) << r.ErrorText.toStdString();
    // Another callsign's entry: not found, its members read, its entity number not taken.
    reply = "<HamQTH><search><callsign>k2xyz</callsign><adr_name>X Y</adr_name><adif>291</adif></search></HamQTH>";
    r = CallbookAccess::Lookup(QStringLiteral("K2ABC"));
    EXPECT_EQ(r.ErrorNumber, 1101);
    EXPECT_TRUE(r.ErrorText.isEmpty()) << r.ErrorText.toStdString();
    EXPECT_FALSE(r.Name.isEmpty());
    EXPECT_EQ(r.DXCCID, 0);
    EXPECT_TRUE(r.Callsign.isEmpty());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CallbookAccess.HamQTHLookup: callbook returned information for K2XYZ")));

    reply = "<HamQTH><session><error>Session does not exist or expired</error></session></HamQTH>";
    r = CallbookAccess::Lookup(QStringLiteral("K2ABC"));
    EXPECT_EQ(r.ErrorNumber, -9);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Unrecoverable session error"));
    EXPECT_EQ(logins, 2);
    reply = "<html><head><title>404 Not Found</title></head></html>";
    r = CallbookAccess::Lookup(QStringLiteral("K2ABC"));
    EXPECT_EQ(logins, 3); // the id was given up: a fresh log-in
    EXPECT_EQ(r.ErrorText, QStringLiteral("HamQTH lookup service unavailable"));
}

TEST_F(CallbookWebTest, HamCallOnlineAnswers) {
    QByteArray body;
    handler = [&](const QString& path, const Params&) { return path == u"/call" ? Reply{200, body, 0, "text/plain"} : Reply{404, ""}; };
    CallbookAccess::SetCallbook(6);
    // Each field is one high byte followed by its text. The literals are split where the text
    // begins with a hex digit, as in DOE or 15201, because C++ would otherwise read that digit as
    // part of the escape.
    body = "\xB5K3ABC\xB7I\xB8JOHN\xBA" "DOE\xBC" "1 OAK RD\xBFPITTSBURGH\xC0PA\xC1" "15201\xCA" "fn00AB";
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K3ABC/4"));
    EXPECT_EQ(r.ErrorNumber, 0) << r.ErrorText.toStdString();
    const Params asked = params(service->targets().last());
    EXPECT_EQ(asked.value(QStringLiteral("callsign")), QStringLiteral("K3ABC"));
    EXPECT_EQ(asked.value(QStringLiteral("password")), QStringLiteral("hc=secret"));
    EXPECT_EQ(asked.value(QStringLiteral("rawlookup")), QStringLiteral("1"));
    EXPECT_EQ(r.Callsign, QStringLiteral("K3ABC"));
    EXPECT_EQ(r.Country, QStringLiteral("USA"));
    // Here the first name alone changes case; surname, street and city stay in capitals, unlike in
    // the QRZ address.
    EXPECT_EQ(r.Address, QStringLiteral("John DOE\r\n1 OAK RD\r\nPITTSBURGH, PA 15201\r\nUSA"));
    EXPECT_EQ(r.Grid, QStringLiteral("FN00ab"));
    EXPECT_EQ(r.QTH, QStringLiteral("PITTSBURGH, PA"));

    // An entry whose body stops before its declared length is a failed
    // transfer, not the start of an entry.
    handler = [&](const QString&, const Params&) {
        // The body has 1 + 5 + 1 + 2 = 9 bytes against a declared 200, hence the "9 of 200" in the
        // error text. Taken as complete, it would pass for an entry named DO.
        Reply reply{200, "\xB5K3ABC\xBA" "DO", 0, "text/plain"};
        reply.declaredLength = 200;
        return reply;
    };
    r = CallbookAccess::Lookup(QStringLiteral("K3ABC"));
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_EQ(r.ErrorText.toStdString(),
              "The connection with the server was terminated abnormally. (9 of 200 bytes received)");
    handler = [&](const QString& path, const Params&) { return path == u"/call" ? Reply{200, body, 0, "text/plain"} : Reply{404, ""}; };

    body = "Not Found: K3ABC";
    r = CallbookAccess::Lookup(QStringLiteral("K3ABC"));
    EXPECT_EQ(r.ErrorNumber, 1101);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Callsign K3ABC not found"));
    body = "error: account expired";
    r = CallbookAccess::Lookup(QStringLiteral("K3ABC"));
    EXPECT_EQ(r.ErrorNumber, -9);
    EXPECT_EQ(r.ErrorText, QStringLiteral("error: account expired"));

    Options::SetHamCallOnlinePassword(QString());
    dialogs.answerMsgBox(platform::vbOK);
    // Earlier lookups have already raised the count, so it is compared with itself: unchanged
    // means that the lookup stopped before anything was sent.
    const int before = service->requestCount();
    r = CallbookAccess::Lookup(QStringLiteral("K3ABC"));
    EXPECT_EQ(r.ErrorNumber, -5);
    EXPECT_EQ(r.ErrorText, QStringLiteral("no HamCall Online password specified"));
    EXPECT_EQ(service->requestCount(), before);
}

TEST_F(CallbookWebTest, AHamCallOnlineFaultIsLoggedWithItsFieldAndTheAnswer) {
    // The grid check meets a fault: the error log names the field being
    // read and holds the answer; the lookup fails as a program error.
    struct FaultyQSO : CurrentQSOLink {
        // Throws while the lookup is in the middle of reading a field, so the lookup itself has to
        // catch the error, log it and still return a record.
        bool CorrectCallbookErrors() override { throw platform::Error(13, QStringLiteral("Type mismatch")); }
    } faulty;
    Link<CurrentQSOLink>::install(&faulty);
    const QString grid = CallbookAccess::CBGrid(QStringLiteral("42.5"), QStringLiteral("-71"));
    // The longitude is 71 but the grid is that of -71, and this mismatch brings the lookup to
    // CorrectCallbookErrors. The grid stands last, so the fault falls on the final field.
    const QByteArray body = "\xB5K3ABC\xBA" "DOE\xC8" "42.5\xC9" "71\xCA" + grid.toLatin1();
    handler = [&](const QString&, const Params&) { return Reply{200, body, 0, "text/plain"}; };
    CallbookAccess::SetCallbook(6);
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K3ABC"));
    // Taken out straight after the lookup: faulty is a local object, and the ASSERT further down
    // can leave the test early, with the link still pointing to it.
    Link<CurrentQSOLink>::uninstall(&faulty);
    EXPECT_EQ(r.ErrorNumber, -5);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Program error: Type mismatch"));
    const QString log = errorLog();
    // 202 is 0xCA, the byte in front of the grid, so the logged index leads back to the field in
    // the answer.
    EXPECT_TRUE(log.contains(QStringLiteral("CallbookAccess.HamCallOnlineLookup, callsign = K3ABC, FieldIndex = 202, FieldValue = ") + grid))
        << log.toStdString();
    // The answer as it came, byte for byte (the log is written in the ANSI code page).
    QFile file(Common::ErrorLogPathname());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("I = " + QByteArray::number(body.size() + 1) + ", Info = " + body))
        << log.toStdString();
}

TEST_F(CallbookWebTest, ASecondaryWebLookupWhoseTransferFailsIsAFailure) {
    // HamQTH does not know the callsign; HamCall Online, the secondary, is
    // cut off in the middle of its answer: the caller gets the transfer's failure.
    handler = [&](const QString& path, const Params& p) {
        if (path == u"/xml.php")
            return p.contains(QStringLiteral("u")) ? Reply{200, "<session_id>s</session_id>"}
                                                   : Reply{200, "<HamQTH><session><error>Callsign not found</error></session></HamQTH>"};
        Reply reply{200, "\xB5K3ABC\xBA" "DO", 0, "text/plain"};
        reply.declaredLength = 200;
        return reply;
    };
    CallbookAccess::SetCallbook(7);
    Options::SetSecondaryCallbookCheck(true);
    // SetSecondaryCallbook is given a position in this list, whereas SetCallbook is given the
    // kind, so the place of kind 6 has to be searched for.
    const std::vector<CallbookAccess::SecondaryEntry> list = CallbookAccess::SecondaryCallbookList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == 6)
            CallbookAccess::SetSecondaryCallbook(static_cast<qint16>(i));
    Options::SetSecondaryCallbookCombo(QStringLiteral("HamCall Online"));
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K3ABC"));
    // Shows that HamCall Online was asked last, so the 21 is its own failure and takes the place
    // of the primary's not found.
    EXPECT_EQ(service->targets().last().left(5), QByteArrayLiteral("/call"));
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_EQ(r.ErrorText.toStdString(),
              "The connection with the server was terminated abnormally. (9 of 200 bytes received)");
    EXPECT_EQ(CallbookAccess::GetPrimaryCallbook(), 7);
}

TEST_F(CallbookWebTest, AHamCallGridCorrectionEmptiesTheMainGridOnlyForTheMainWindowsLookup) {
    // A grid square that is the one of the position with the longitude's sign
    // turned is a callbook error: dropped, and the main window's grid box
    // emptied when the main window asked; a Capture lookup leaves the QSO the
    // main window shows alone.
    struct Correcting : CurrentQSOLink {
        bool CorrectCallbookErrors() override { return true; }
    } correcting;
    struct GridBox : ItemBoxesLink {
        // The host is declared before boxes, so it is built first and destroyed last, and outlives
        // the array its box is added to.
        GridBox() { boxes.add(Item::GRIDSQUARE, &host); }
        platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override { return boxes; }
        QWidget host;
        platform::forms::ControlArray<platform::forms::TextBox> boxes;
    } grid;
    // Both links are declared after the objects they are given, so they are destroyed before those
    // objects.
    ScopedLink<CurrentQSOLink> installedQSO{correcting};
    ScopedLink<ItemBoxesLink> installedBoxes{grid};
    const QString square = CallbookAccess::CBGrid(QStringLiteral("42.5"), QStringLiteral("-71"));
    const QByteArray body = "\xB5K3ABC\xBA" "DOE\xC8" "42.5\xC9" "71\xCA" + square.toLatin1();
    handler = [&](const QString&, const Params&) { return Reply{200, body, 0, "text/plain"}; };
    CallbookAccess::SetCallbook(6);
    for (const auto origin : {CallbookAccess::LookupOrigin::Capture, CallbookAccess::LookupOrigin::MainWindow}) {
        // Filled again on each pass, so a box found empty was emptied by this pass's lookup.
        grid.boxes[Item::GRIDSQUARE].setText(QStringLiteral("FN31"));
        const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K3ABC"), origin);
        EXPECT_EQ(r.ErrorNumber, 0) << r.ErrorText.toStdString();
        EXPECT_TRUE(r.Grid.isEmpty()) << r.Grid.toStdString();
        EXPECT_EQ(grid.boxes[Item::GRIDSQUARE].text().isEmpty(), origin == CallbookAccess::LookupOrigin::MainWindow);
    }
}

TEST_F(CallbookWebTest, BadAnswersFailClearlyInEverySource) {
    // Each answer goes to all three sources, 15 lookups in total. The "other callsign" body holds
    // a QRZ record and a HamQTH record, so both readers find an entry in their own format that is
    // not the one asked for.
    const struct {
        const char* what;
        QByteArray body;
    } answers[] = {
        {"garbage", "%%%<<<>>>&&&"},
        {"html page", "<html><body><h1>Service error</h1></body></html>"},
        {"empty", ""},
        {"truncated", "<QRZDatabase><Callsign><call>K1ABC</call><name>DOE</na"},
        {"other callsign", "<QRZDatabase><Callsign><call>W9XYZ</call><name>X</name></Callsign></QRZDatabase>"
                           "<HamQTH><search><callsign>W9XYZ</callsign><nick>X</nick></search></HamQTH>"},
    };
    QByteArray body;
    // The QRZ and HamQTH log-ins succeed, so the bad body meets the lookup itself and not the
    // session.
    handler = [&](const QString&, const Params& p) {
        if (p.contains(QStringLiteral("username")))
            return Reply{200, qrzSession("<Key>k</Key>")};
        if (p.contains(QStringLiteral("u")))
            return Reply{200, "<session_id>s</session_id>"};
        return Reply{200, body};
    };
    for (const qint16 source : {4, 7, 6}) {
        CallbookAccess::SetCallbook(source);
        for (const auto& a : answers) {
            body = a.body;
            const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
            const bool found = r.ErrorNumber == 0 && r.Callsign.trimmed().toUpper() == u"K1ABC";
            EXPECT_FALSE(found) << source << ' ' << a.what;
            // Error 0 with no text, callsign or name would look to a caller like a valid but blank
            // entry, so that is ruled out as well.
            EXPECT_FALSE(r.ErrorNumber == 0 && r.ErrorText.isEmpty() && r.Callsign.isEmpty() && r.Name.isEmpty())
                << source << ' ' << a.what << ": failure reported as an empty entry";
            // A failure other than not found says what went wrong.
            if (r.ErrorNumber != 0 && r.ErrorNumber != 1101)
                EXPECT_FALSE(r.ErrorText.isEmpty()) << source << ' ' << a.what;
        }
    }
}

TEST_F(CallbookWebTest, SecretsNeverReachTheDebugLog) {
    int logins = 0;
    handler = [&](const QString& path, const Params& p) {
        if (path == u"/xml.php")
            return p.contains(QStringLiteral("u")) ? Reply{200, "<session_id>hamqth-session-77</session_id>"}
                                                   : Reply{200, "<search><callsign>K1ABC</callsign><nick>A</nick></search>"};
        if (path == u"/call")
            return Reply{200, "\xB5K1ABC\xBA" "DOE"};
        return qrzService(path, p, logins);
    };
    Common::SetDebug(true);
    for (const qint16 source : {4, 7, 6}) {
        CallbookAccess::SetCallbook(source);
        CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    }
    const QString log = errorLog();
    // Without this the test could pass on an empty or unreadable log. A known debug line has to be
    // there before the absence of the secrets means anything.
    ASSERT_TRUE(log.contains(QStringLiteral("QRZ response received")));
    // Passwords are looked for both as typed and as escaped in a request, where "pa ss" becomes
    // "pa%20ss". The session keys have no reserved characters, so one form is enough.
    for (const char* secret : {"pa ss&w=o;rd%+", "pa%20ss%26w%3Do%3Brd%25%2B", "abc123key", "hq&secret", "hq%26secret",
                               "hamqth-session-77", "hc=secret", "hc%3Dsecret"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
}
