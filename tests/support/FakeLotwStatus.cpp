/*
 * Renders a status page from rows of marks and serves it as one route of a fake award account. The
 * constructor registers the route with the account, whose requests then reach answer(): it checks
 * the login first, the query next, and renders `page` anew for each accepted request. requests()
 * reads back what the account recorded for the path.
 */
#include "support/FakeLotwStatus.h"

namespace testsupport {

namespace {
// The first three columns number and name the row; the other 16 stand over the marks, which gives
// the 19 of the title row's colspan.
const char* const kHeadings[] = {"#",  "Entity", "Prefix", "Mixed", "Phone", "CW",  "Digital", "Sat",  "160M", "80M",
                                 "40M", "30M",   "20M",    "17M",   "15M",   "12M", "10M",     "6M",   "2M"};
} // namespace

// "x._" gives "x", "&nbsp;" and an empty string. Letters keep their case, and the length is not
// checked, so a short text makes a short row. The text must be a non-null, terminated string.
QStringList lotwMarks(const char* cells) {
    QStringList marks;
    for (const char* c = cells; *c; ++c)
        marks << (*c == '.' ? QStringLiteral("&nbsp;") : *c == '_' ? QString() : QString(QLatin1Char(*c)));
    return marks;
}

// Names, callsigns and marks go into the page unescaped, so a test can plant markup in them.
QByteArray LotwStatusPage::html() const {
    QStringList lines = {
        QStringLiteral("<HTML><HEAD><TITLE>Award Account</TITLE></HEAD>"),
        QStringLiteral("<BODY>"),
        QStringLiteral("<TABLE width=\"100%\"><TR><TD>Logbook of The World</TD></TR></TABLE>"),
        QString(),
        QStringLiteral("   "),
    };
    if (!callsigns.isEmpty()) {
        QString calls = QStringLiteral("<P>This account includes credits for the following callsigns: ");
        for (const QString& call : callsigns)
            calls += QStringLiteral("<NOBR>") + call + QStringLiteral("</NOBR> ");
        lines << calls + QStringLiteral("</P>");
    }
    if (!record.isEmpty())
        lines << QStringLiteral("<P>This account is linked with DXCC record <NOBR>") + record +
                     QStringLiteral("</NOBR></P>");
    lines << QStringLiteral("<TABLE class=\"dxccbingo\" cellspacing=\"0\">")
          << QStringLiteral("<TR class=\"bar0\"><TH colspan=\"19\">DXCC Award Credit Report<BR />as of today</TH></TR>");
    QString headings = QStringLiteral("<TR class=\"bar0\">");
    for (const char* h : kHeadings)
        headings += QStringLiteral("<TH>") + QLatin1String(h) + QStringLiteral("</TH>");
    lines << headings + QStringLiteral("</TR>");
    int n = 0;
    for (const LotwStatusRow& row : rows) {
        // The class uses n before the increment and the cell uses it after: the first row is
        // "bar1" numbered 1, the second "bar2" numbered 2, the third "bar1" again.
        QString tr = QStringLiteral("<TR class=\"bar") + QString::number(1 + n % 2) + QStringLiteral("\">");
        tr += QStringLiteral("<TD>") + QString::number(++n) + QStringLiteral("</TD><TD>") + row.name +
              QStringLiteral("</TD><TD>&nbsp;</TD>");
        lines << tr;
        for (const QString& mark : row.marks)
            lines << QStringLiteral("<TD>") + mark + QStringLiteral("</TD>");
        lines << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>") << QStringLiteral("</BODY></HTML>");
    // The join puts CR LF between lines only; the last line needs its own.
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

namespace {
const QString kStatusPath = QStringLiteral("/lotwuser/awardaccount");
} // namespace

FakeLotwStatus::FakeLotwStatus(FakeLotwAccount& account) : account_(account) {
    // The route captures this object, so it must stay alive and in place while the account can
    // still receive requests.
    account.route(kStatusPath, [this](const FakeHttpService::Request& r) { return answer(r); });
}

FakeHttpService::Reply FakeLotwStatus::answer(const FakeHttpService::Request& request) const {
    const QUrlQuery& q = request.query;
    // Full decoding is needed because the account's password holds "&", which the default decoding
    // leaves as "%26".
    if (q.queryItemValue(QStringLiteral("login"), QUrl::FullyDecoded) != FakeLotwAccount::kLogin ||
        q.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded) != FakeLotwAccount::kPassword)
        return FakeLotwAccount::rejectionPage();
    FakeHttpService::Reply reply;
    reply.contentType = "text/html";
    // A known login with any other query gets a 400 and an empty body, so a wrongly built URL
    // cannot pass for a page.
    if (q.queryItemValue(QStringLiteral("awardaccountcmd")) != u"status" ||
        q.queryItemValue(QStringLiteral("awg_id")) != u"DXCC" || q.queryItemValue(QStringLiteral("bingo")) != u"1") {
        reply.status = 400;
        return reply;
    }
    reply.body = page.html();
    return reply;
}

QList<FakeHttpService::Request> FakeLotwStatus::requests() const { return account_.requests(kStatusPath); }

} // namespace testsupport
