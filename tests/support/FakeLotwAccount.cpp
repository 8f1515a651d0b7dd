/*
 * Imitates a web site's award account from a list of credits: pages that list links to credits,
 * and a detail page behind each credit. answer() runs on the service's thread and tries the
 * scripted replies first, then the routes, then the built-in pages, which need the login. Tests
 * change credits, routes and scripts from their own thread, so mutex_ guards them; index(),
 * accountCredits() and creditDetail() take no lock and rely on the caller holding it.
 */
#include "support/FakeLotwAccount.h"

#include <QMutexLocker>
#include <QSet>

namespace {

// A query value as the web site reads it: "+" a blank, %XX decoded.
QString formValue(const QByteArray& target, const QString& key) {
    const qsizetype q = target.indexOf('?');
    if (q < 0)
        return QString();
    QByteArray query = target.mid(q + 1);
    const qsizetype hash = query.indexOf('#');
    if (hash >= 0)
        query.truncate(hash);
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        QByteArray name = eq < 0 ? pair : pair.left(eq);
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(name)) != key)
            continue;
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Blanks first, then percent decoding, so that an encoded plus survives: "a+b%2Bc" reads
        // "a b+c".
        value.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return QString();
}

QByteArray html(const QByteArray& title, const QByteArray& body) {
    return "<HTML>\r\n<HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n\r\n   \r\n" + body +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

FakeHttpService::Reply page(const QByteArray& body, int status = 200) { return {status, body, 0, "text/html"}; }

QByteArray detailRow(const char* label, const QString& value) {
    // A null value leaves the row out, as for credit 2002's frequency; an empty one still gives a
    // row with an empty cell.
    if (value.isNull())
        return QByteArray();
    // The row as the site writes it, split over lines the reader joins.
    return QByteArray("<TR><TD ALIGN=\"RIGHT\"><B>") + label + "</B></TD><TD>&nbsp;</TD><TD>" + value.toUtf8() +
           "</TD></TR>\r\n";
}

} // namespace

// The order matters: manyCredits() counts on the eleven band awards, DXCC-160 to DXCC-2, filling
// positions 4 to 14 in the order of its bands.
const QStringList& FakeLotwAccount::awardIds() {
    static const QStringList ids{"DXCC-M",  "DXCC-CW", "DXCC-PH", "DXCC-RTTY", "DXCC-160", "DXCC-80",
                                 "DXCC-40", "DXCC-30", "DXCC-20", "DXCC-17",   "DXCC-15",  "DXCC-12",
                                 "DXCC-10", "DXCC-6",  "DXCC-2",  "DXCC-CHAL", "DXCC-SAT"};
    return ids;
}

// Each credit is in DXCC-M, so that award lists all six in the "allc" view and 2003 and 1003 in
// "pend".
QList<FakeLotwAccount::Credit> FakeLotwAccount::sampleCredits() {
    QList<Credit> list;
    // A card on three award pages.
    list << Credit{"1001", true, "K1ABC", "UNITED STATES OF AMERICA (291)", "2020-01-05", "CW", "20M", "14.025", false,
                   {"DXCC-M", "DXCC-CW", "DXCC-20"}};
    // A band without "M", a frequency of 0, an entity with a remark first.
    list << Credit{"1002", true, "JA1XYZ", "JAPAN (incl. Ogasawara) (339)", "2019-07-14", "SSB", "40", "0", false,
                   {"DXCC-M", "DXCC-PH", "DXCC-40"}};
    // A LoTW credit: date and time, the mode in parentheses.
    list << Credit{"2001", false, "DL1AA", "FEDERAL REPUBLIC OF GERMANY (230)", "2021-03-04 12:34:56", "DATA (FT8)",
                   "20M", "14.074", false, {"DXCC-M", "DXCC-RTTY", "DXCC-20"}};
    // "UNKNOWN" in the date, mode and band; no frequency row.
    list << Credit{"2002", false, "F5AAA", "FRANCE (227)", "UNKNOWN", "unknown", "UNKNOWN", QString(), false, {"DXCC-M"}};
    // A LoTW credit still pending: in both views.
    list << Credit{"2003", false, "VK2ABC", "AUSTRALIA (150)", "2022-11-30 01:02:03", "CW", "15M", "21.020", true,
                   {"DXCC-M", "DXCC-CW", "DXCC-15"}};
    // A card still pending.
    list << Credit{"1003", true, "ZS6XX", "SOUTH AFRICA (462)", "2018-02-03", "RTTY", "10m", "28.080", true,
                   {"DXCC-M", "DXCC-RTTY", "DXCC-10"}};
    return list;
}

QList<FakeLotwAccount::Credit> FakeLotwAccount::manyCredits(int n) {
    static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    static const char* const freqs[] = {"1.830", "3.520", "7.020", "10.110", "14.020", "18.080",
                                        "21.020", "24.900", "28.020", "50.100", "144.100"};
    QList<Credit> list;
    list.reserve(n);
    const QStringList& ids = awardIds();
    // The values follow from i alone, so a test can compute what it expects. For i = 261: a LoTW
    // credit numbered 500261, callsign K1ABA1, dated 2016-10-10 10:20:30, CW on 10M at 28.020, in
    // DXCC-M and DXCC-10.
    for (int i = 0; i < n; ++i) {
        const int b = i % 11;
        const bool card = i % 2 == 0;
        Credit c;
        c.number = QString::number(500000 + i);
        c.card = card;
        c.callsign = QStringLiteral("K%1AB%2").arg(i % 10).arg(QChar('A' + (i / 10) % 26)) + QString::number(i / 260);
        c.entity = QStringLiteral("UNITED STATES OF AMERICA (291)");
        // Days stop at 28, so each date exists in its month.
        c.date = card ? QStringLiteral("2015-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'))
                      : QStringLiteral("2016-%1-%2 10:20:30")
                            .arg(1 + i % 12, 2, 10, QChar('0'))
                            .arg(1 + i % 28, 2, 10, QChar('0'));
        c.mode = i % 3 == 0 ? QStringLiteral("CW") : i % 3 == 1 ? QStringLiteral("SSB") : QStringLiteral("DATA (FT8)");
        c.band = QString::fromLatin1(bands[b]);
        c.frequency = QString::fromLatin1(freqs[b]);
        c.awards = {QStringLiteral("DXCC-M"), ids.value(4 + b)};
        list << c;
    }
    return list;
}

FakeLotwAccount::FakeLotwAccount() : FakeLotwAccount(sampleCredits()) {}

FakeLotwAccount::FakeLotwAccount(QList<Credit> credits)
    : credits_(std::move(credits)), service_([this](const Request& r) { return answer(r); }) {
    // The service's thread is already running at this point, and index() wants the lock.
    QMutexLocker lock(&mutex_);
    index();
}

// Maps "C" or "L" plus the number to a position in credits_, so a card and a LoTW credit may share
// a number; of two alike, the later one wins. The positions go stale when credits_ changes, so
// each change must be followed by index() under the same lock.
void FakeLotwAccount::index() {
    byNumber_.clear();
    for (qsizetype i = 0; i < credits_.size(); ++i)
        byNumber_.insert((credits_[i].card ? QStringLiteral("C") : QStringLiteral("L")) + credits_[i].number, i);
}

void FakeLotwAccount::setBadLinks(bool on) {
    QMutexLocker lock(&mutex_);
    badLinks_ = on;
}

void FakeLotwAccount::setCredits(QList<Credit> credits) {
    QMutexLocker lock(&mutex_);
    credits_ = std::move(credits);
    index();
}

// A route takes over its path before the login check, so it answers requests with a wrong password
// too.
void FakeLotwAccount::route(const QString& path, Route route) {
    QMutexLocker lock(&mutex_);
    routes_.insert(path, std::move(route));
}

// Each reply serves one request and is then gone. After script({A, B}, when) the first two
// matching requests get A and B, and the third gets the ordinary answer; an empty when matches any
// request.
void FakeLotwAccount::script(QList<Reply> replies, Match when) {
    QMutexLocker lock(&mutex_);
    for (Reply& r : replies)
        script_.append({std::move(r), when});
}

// With an empty key the path alone decides. An empty value also matches a request without the key,
// since formValue() then gives a null string, which equals an empty one.
FakeLotwAccount::Match FakeLotwAccount::on(const QString& path, const QString& key, const QString& value) {
    return [=](const Request& r) { return r.path == path && (key.isEmpty() || formValue(r.target, key) == value); };
}

// Sent with status 200, like rejectionPage(), so a client has to tell it by its text; notFound()
// and serverError() carry their status.
FakeLotwAccount::Reply FakeLotwAccount::maintenancePage() {
    return page(html("ARRL Logbook of the World",
                     "<H2>Logbook of the World</H2>\r\n<P>We are sorry: the system is off-line for maintenance.</P>"));
}

FakeLotwAccount::Reply FakeLotwAccount::rejectionPage() {
    return page(html("ARRL Logbook of the World", "<P><B>Username/password incorrect</B></P>"));
}

FakeLotwAccount::Reply FakeLotwAccount::notFound() {
    return page(html("404 Not Found", "<H1>Not Found</H1>"), 404);
}

FakeLotwAccount::Reply FakeLotwAccount::serverError() {
    return page(html("500 Internal Server Error", "<H1>Internal Server Error</H1>\r\n<P>The server is busy.</P>"), 500);
}

QByteArray FakeLotwAccount::awardPage(const QStringList& links) {
    QByteArray rows;
    for (const QString& link : links)
        rows += "<TR><TD><A HREF=\"" + link.toUtf8() + "\">details</A></TD></TR>\r\n";
    return html("DXCC Award Account",
                "<TABLE BORDER=\"1\">\r\n<TR><TH>Credit</TH></TR>\r\n" + rows + "</TABLE>\r\n<P>End of list</P>");
}

QByteArray FakeLotwAccount::detailPage(const Credit& c) {
    QByteArray rows = detailRow("Worked", c.callsign) + detailRow("DXCC", c.entity) +
                      detailRow(c.card ? "Date" : "Date/Time", c.date) + detailRow("Mode", c.mode) +
                      detailRow("Band", c.band) + detailRow("Frequency", c.frequency);
    return html(c.card ? "Card Detail" : "QSO Detail", "<TABLE>\r\n" + rows + "</TABLE>");
}

FakeLotwAccount::Reply FakeLotwAccount::accountCredits(const Request& request) const {
    const QString view = formValue(request.target, QStringLiteral("ac_view"));
    const QString award = formValue(request.target, QStringLiteral("aw_id"));
    // A wrong parameter gives a page without links, with status 200, not an HTTP error.
    if (formValue(request.target, QStringLiteral("awg_id")) != u"DXCC" ||
        formValue(request.target, QStringLiteral("ac_acct")) != kAccount || !awardIds().contains(award) ||
        (view != u"pend" && view != u"allc"))
        return page(html("DXCC Award Account", "<P>No such award account page</P>"));
    QStringList links;
    for (const Credit& c : credits_) {
        // A credit that names no award counts for DXCC-M. "pend" narrows the list to pending
        // credits, while "allc" keeps them as well.
        const QStringList awards = c.awards.isEmpty() ? QStringList{QStringLiteral("DXCC-M")} : c.awards;
        if (!awards.contains(award) || (view == u"pend" && !c.pending))
            continue;
        links << (c.card ? QStringLiteral("carddetail?card=") : QStringLiteral("qsodetail?qso=")) + c.number;
    }
    // Neither link holds a plain number: one has a path in its place, the other drags in a second
    // parameter. They show on one page only, the "allc" view of DXCC-M.
    if (badLinks_ && view == u"allc" && award == u"DXCC-M")
        links << QStringLiteral("carddetail?card=../x") << QStringLiteral("qsodetail?qso=12&a=b");
    return page(awardPage(links));
}

FakeLotwAccount::Reply FakeLotwAccount::creditDetail(const Request& request, bool card) const {
    const QString number = formValue(request.target, card ? QStringLiteral("card") : QStringLiteral("qso"));
    // The kind is part of the key: asking carddetail for 2001 looks up "C2001" and gets the page
    // without a credit, though "L2001" exists.
    const auto at = byNumber_.constFind((card ? QStringLiteral("C") : QStringLiteral("L")) + number);
    if (at != byNumber_.cend())
        return page(detailPage(credits_[at.value()]));
    return page(html(card ? "Card Detail" : "QSO Detail", "<P>No such credit</P>"));
}

FakeLotwAccount::Reply FakeLotwAccount::answer(const Request& request) {
    QMutexLocker lock(&mutex_);
    for (qsizetype i = 0; i < script_.size(); ++i) {
        // when runs with mutex_ held, so it must not call methods that lock, such as setCredits().
        // Entries that do not match keep their place for later requests.
        if (!script_[i].when || script_[i].when(request)) {
            const Reply reply = script_.takeAt(i).reply;
            return reply;
        }
    }
    if (const auto route = routes_.constFind(request.path); route != routes_.cend()) {
        // Copied so that it can run after the unlock; a route may then call setCredits() or
        // script(), and a slow one does not hold up the test's thread.
        const Route r = route.value();
        lock.unlock();
        return r(request);
    }
    const bool known = request.path == u"/lotwuser/accountcredits" || request.path == u"/lotwuser/carddetail" ||
                       request.path == u"/lotwuser/qsodetail";
    if (!known)
        return notFound();
    if (formValue(request.target, QStringLiteral("login")) != kLogin ||
        formValue(request.target, QStringLiteral("password")) != kPassword)
        return rejectionPage();
    if (request.path == u"/lotwuser/accountcredits")
        return accountCredits(request);
    return creditDetail(request, request.path == u"/lotwuser/carddetail");
}

QStringList FakeLotwAccount::urls() const {
    QStringList out;
    for (const QByteArray& t : service_.targets())
        out << QString::fromLatin1(t);
    return out;
}

QList<FakeLotwAccount::Request> FakeLotwAccount::requests(const QString& path) const {
    QList<Request> out;
    // r.path has no query, so "/lotwuser/carddetail" collects the requests for every card.
    for (const Request& r : service_.requests())
        if (r.path == path)
            out << r;
    return out;
}
