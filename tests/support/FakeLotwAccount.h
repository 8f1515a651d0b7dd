#pragma once

#include "support/FakeHttpService.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

// The LoTW award account for tests: a route table on a FakeHttpService that
// serves the account's award pages (/lotwuser/accountcredits, both views) and
// its credits' detail pages (/lotwuser/carddetail, /lotwuser/qsodetail) from
// a list of credits, as the web site writes them. A request whose login or
// password is not the account's gets the site's rejection page. Every
// request is kept, so a test reads the URLs the program sent.
//
// Other routes (the account's status page) are added with route(); a
// scripted reply (maintenance, a 404, a 500) is served ahead of the route
// with script().
class FakeLotwAccount {
public:
    using Reply = FakeHttpService::Reply;
    using Request = FakeHttpService::Request;
    using Route = std::function<Reply(const Request&)>;
    using Match = std::function<bool(const Request&)>;

    static inline const QString kLogin = QStringLiteral("W1TST");
    // Characters a query value must carry encoded.
    static inline const QString kPassword = QStringLiteral("s3cr&t pa+ss=");
    static inline const QString kAccount = QStringLiteral("40001");

    // One credit of the account. A null text (QString()) leaves its row out
    // of the detail page; any text, "UNKNOWN" included, is shown as given.
    struct Credit {
        QString number;       // the card or QSO number of the links
        bool card = true;     // carddetail (card credit) or qsodetail (LoTW)
        QString callsign;     // "Worked"
        QString entity;       // "DXCC": the name, the code in parentheses
        QString date;         // "Date" of a card, "Date/Time" of a QSO
        QString mode;         // "Mode"
        QString band;         // "Band"
        QString frequency;    // "Frequency", as the page writes it
        bool pending = false; // shown in the pending view too
        QStringList awards;   // the award pages that list it (default: DXCC-M)
    };

    // The 17 award ids, in the order the program reads them.
    static const QStringList& awardIds();
    // A few credits with the cases a reader must handle: a card on several
    // award pages, a LoTW credit, a pending LoTW credit, a pending card,
    // "UNKNOWN" values, a band without "M", a frequency of 0, a mode in
    // parentheses, an entity with a remark in parentheses before its code.
    static QList<Credit> sampleCredits();
    // n plain credits (alternately card and LoTW, numbers from 500000 on),
    // spread over the award pages.
    static QList<Credit> manyCredits(int n);

    FakeLotwAccount();
    explicit FakeLotwAccount(QList<Credit> credits);

    QString baseURL() const { return service_.baseURL(); }
    FakeHttpService& service() { return service_; }
    const FakeHttpService& service() const { return service_; }
    void stop() { service_.stop(); }

    // The award page of the "allc" view of DXCC-M also lists two links whose
    // keys are no numbers ("../x" and "12&a=b"); on by default.
    void setBadLinks(bool on);
    // Replaces the list of credits served.
    void setCredits(QList<Credit> credits);

    // The route of a path, added or replacing the account's own.
    void route(const QString& path, Route route);
    // The next requests that `when` accepts (any request when empty) get
    // these replies in turn, ahead of the routes; then the routes again.
    void script(QList<Reply> replies, Match when = {});
    // A Match on the path and, when given, one query value.
    static Match on(const QString& path, const QString& key = QString(), const QString& value = QString());

    // The site's answers.
    static Reply maintenancePage();
    static Reply rejectionPage();
    static Reply notFound();
    static Reply serverError(); // 500 with an HTML page
    static QByteArray awardPage(const QStringList& links);
    static QByteArray detailPage(const Credit& credit);

    // Every request target received, in order, as sent.
    QStringList urls() const;
    // The requests a path received, in order.
    QList<Request> requests(const QString& path) const;
    int attempts(const QString& path) const { return static_cast<int>(requests(path).size()); }

private:
    Reply answer(const Request& request);
    Reply accountCredits(const Request& request) const;
    Reply creditDetail(const Request& request, bool card) const;

    struct Scripted {
        Reply reply;
        Match when;
    };

    void index();

    mutable QMutex mutex_;
    QList<Credit> credits_;
    QHash<QString, qsizetype> byNumber_; // "C1001", "L2001": the credit's place in credits_
    bool badLinks_ = true;
    QHash<QString, Route> routes_;
    QList<Scripted> script_;
    FakeHttpService service_;
};
