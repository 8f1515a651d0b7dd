#pragma once

// The LoTW award account's status page ("/lotwuser/awardaccount", the DXCC
// status with its credit report table), for the tests of the DXCC
// verification: the page built from rows, and the route that serves it to
// the account's login only, or the site's maintenance notice or its refusal
// of the login.
#include "support/FakeHttpService.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

// One row of the credit report table: the entity's name as the site shows
// it and its 16 status cells (Mixed, Phone, CW, Digital, an unused cell,
// 160m ... 2m), each "X", "" or anything a test plants.
struct LotwStatusRow {
    QString name;
    QStringList marks;
};

struct LotwStatusPage {
    QStringList callsigns = {QStringLiteral("K9XYZ")};
    QString record = QStringLiteral("K9XYZ - Pat Sample");
    QList<LotwStatusRow> rows;
    // The page as the site sends it: one tag a line, CR LF, a layout table
    // before the status table.
    QByteArray html() const;
};

// The marks of a row from a compact text: one letter per cell in the order
// above, "x" or "X" credit, "." none (as "&nbsp;"), "_" an empty cell.
QStringList lotwMarks(const char* cells);

class FakeLotwStatus {
public:
    FakeLotwStatus(QString login, QString password);

    LotwStatusPage page;
    bool maintenance = false;
    // The DXCC status answer to a request of the account's login, the
    // refusal to any other; nothing (404) for any other path.
    FakeHttpService::Reply answer(const FakeHttpService::Request& request) const;
    // Serves the route on a service of its own.
    FakeHttpService& serve();
    QString baseURL() { return serve().baseURL(); }
    QList<FakeHttpService::Request> requests() { return serve().requests(); }

private:
    QString login_, password_;
    std::unique_ptr<FakeHttpService> service_;
};

} // namespace testsupport
