// The DXCC verification report as the Check Progress tab's Compare runs it:
// the award account's status page fetched from the stand-in, its "DXCC Award
// Credit Report" table read and mapped to entities through the entity file,
// every band and mode mark compared with the log's progress, and the
// discrepancy report. The log's progress is made that of a log whose every
// worked cell has its credit ("V"); the page shows the same credits, except
// the 20 m cell of one entity in 25, whose lines the report must hold.
#include "DXCCCreditBenchCases.h"

#include "Checks.h"
#include "support/FakeLotwAccount.h"

#include "common/ReportFiles.h"
#include "reports/credits/DXCCCreditReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

namespace {

using namespace dxcccreditbench;

// The Progress fields compared and the table's cell of each.
struct Column {
    const char* field;
    int cell;
};
constexpr Column kColumns[] = {{"M160", 8},  {"M80", 9},  {"M40", 10},  {"M30", 11}, {"M20", 12},
                               {"M17", 13},  {"M15", 14}, {"M12", 15},  {"M10", 16}, {"M6", 17},
                               {"M2", 18},   {"PHONE", 4}, {"CW", 5},   {"RTTY", 6}, {"CountryStatus", 3}};
constexpr int kCells = 19;
constexpr int kPlantedCell = 12; // 20 m

// The log's credits by entity code: the cells marked "V" once every worked
// cell has its credit.
using Credited = QHash<QString, QList<int>>;

Credited creditedCells(dao::Database& db) {
    Credited credited;
    dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"));
    for (; !rs.eof(); rs.moveNext()) {
        QList<int>& cells = credited[rs.value(QStringLiteral("CountryCode")).toString()];
        for (const Column& c : kColumns)
            if (!rs.value(QLatin1String(c.field)).toString().trimmed().isEmpty())
                cells << c.cell;
    }
    rs.close();
    return credited;
}

// Every worked cell of the log's progress given its credit.
void creditEveryWorkedCell(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"));
    db.beginTrans();
    for (; !rs.eof(); rs.moveNext()) {
        rs.edit();
        for (const Column& c : kColumns)
            if (!rs.value(QLatin1String(c.field)).toString().trimmed().isEmpty())
                rs.setValue(QLatin1String(c.field), QStringLiteral("V"));
        rs.update();
    }
    db.commitTrans();
    rs.close();
}

// The status page: the account's callsigns and record, then the table with
// a row per line of the entity file, in its order; `planted` counts the
// cells that differ from the log.
QByteArray statusPage(const Credited& credited, const QString& entityFile, int& planted) {
    QFile file(entityFile);
    QByteArray rows;
    planted = 0;
    if (file.open(QIODevice::ReadOnly)) {
        int row = 0;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QList<QByteArray> parts = raw.trimmed().split('\t');
            if (parts.size() < 2)
                continue;
            const QString code = QString::fromLatin1(parts[1].trimmed());
            QList<int> marked = credited.value(code);
            if (credited.contains(code) && row % 25 == 0) {
                if (marked.contains(kPlantedCell))
                    marked.removeAll(kPlantedCell);
                else
                    marked << kPlantedCell;
                ++planted;
            }
            QByteArray cells = "<TD>" + QByteArray::number(row + 1) + "</TD><TD>" + parts[0] + "</TD><TD>" +
                               code.toLatin1() + "</TD>";
            for (int cell = 3; cell < kCells; ++cell)
                cells += marked.contains(cell) ? "<TD>X</TD>" : "<TD>&nbsp;</TD>";
            rows += "<TR class=\"" + QByteArray(row % 2 ? "bar2" : "bar1") + "\">" + cells + "</TR>\r\n";
            ++row;
        }
    }
    return "<HTML>\r\n<HEAD><TITLE>Award Account</TITLE></HEAD>\r\n<BODY>\r\n"
           "<P>This account includes credits for the following callsigns: <NOBR>K1ABC</NOBR> <NOBR>K1ABC/P</NOBR></P>\r\n"
           "<P>This account is linked with DXCC record <NOBR>K1ABC</NOBR></P>\r\n"
           "<TABLE class=\"dxccbingo\" BORDER=\"1\">\r\n"
           "<TR class=\"bar0\"><TD COLSPAN=\"19\">DXCC Award Credit Report<BR />all credits</TD></TR>\r\n" +
           rows + "</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
}

QStringList discrepancyReports() {
    return QDir(CorvelModule::ReportFolderName())
        .entryList({QStringLiteral("* DXCC Verification Discrepancies *.txt")}, QDir::Files);
}

} // namespace

void RunDXCCCreditVerificationBenchCases(const Log& log) {
    Credited credited;
    {
        dao::Database db = dao::Engine::instance().openDatabase(log.cached);
        credited = creditedCells(db);
        db.close();
    }
    int planted = 0;
    const QByteArray page = statusPage(
        credited, QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/DXCCVerification.txt"), planted);
    FakeLotwAccount account(QList<FakeLotwAccount::Credit>{});
    account.route(QStringLiteral("/lotwuser/awardaccount"), [page](const FakeLotwAccount::Request&) {
        return FakeLotwAccount::Reply{200, page, 0, "text/html"};
    });
    std::vector<Measure> measured;
    QString outcome;
    for (int r = 0; r < runs(); ++r) {
        const int before = account.attempts(QStringLiteral("/lotwuser/awardaccount"));
        Session session(log, account.baseURL(), creditEveryWorkedCell);
        for (const QString& old : discrepancyReports())
            QFile::remove(QDir(CorvelModule::ReportFolderName()).filePath(old));
        measured.push_back(measure([] { CorvelModule::RunDXCCVerificationReport(0); }));
        const int requests = account.attempts(QStringLiteral("/lotwuser/awardaccount")) - before;
        const QStringList reports = discrepancyReports();
        int lines = 0;
        QFile report(QDir(CorvelModule::ReportFolderName()).filePath(reports.value(0)));
        if (!reports.isEmpty() && report.open(QIODevice::ReadOnly))
            for (const QByteArray& line : report.readAll().split('\n'))
                lines += line.contains("20m") ? 1 : 0;
        outcome = QStringLiteral("%1 page requests, %2 entities on the page, %3 planted, %4 lines of 20 m reported")
                      .arg(requests)
                      .arg(page.count("<TR class=\"bar") )
                      .arg(planted)
                      .arg(lines);
        benchcheck::check(requests == 1 && lines == planted, QStringLiteral("verification: ") + outcome);
    }
    report("Verification report", log.rows, measured, goal(log.rows, 1, 1), outcome);
}
