#pragma once

// The LoTW award account's status page ("/lotwuser/awardaccount", the DXCC
// status with its credit report table), for the tests of the DXCC
// verification: the page built from rows, and its route on the fake award
// account (FakeLotwAccount.h).
#include "support/FakeLotwAccount.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

// The status page's route on the fake award account: the DXCC status to the
// account's login, the site's rejection to any other. The site's
// maintenance notice and failures are the account's scripts.
class FakeLotwStatus {
public:
    explicit FakeLotwStatus(FakeLotwAccount& account);

    // Set before the request: the route reads it on the service's thread.
    LotwStatusPage page;
    FakeHttpService::Reply answer(const FakeHttpService::Request& request) const;
    // The status requests received, in order.
    QList<FakeHttpService::Request> requests() const;

private:
    FakeLotwAccount& account_;
};

} // namespace testsupport
