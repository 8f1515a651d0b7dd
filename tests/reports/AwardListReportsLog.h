#pragma once

// The log of the award list report tests (DOKs, WAE, CQ countries, ARRL
// entities, SRR oblasts): the WAZ report log with a program folder of the
// test's own, whose Databases folder holds a ten-line DOK list, the WAE
// country list and CQ-WAE region list the build generated, the generated
// band table, entity database and subdivision databases.
#include "WAZReportLog.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/marathon/RegionModule.h"
#include "logdb/links/NotificationLink.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardListReports.h"

#include <QDir>

namespace awardlists {

// The notices shown while a run goes on.
class NoticeRecorder final : public NotificationLink {
public:
    void NotifyUser(const QString&, const QString& message) override { notices << message; }
    QStringList notices;
};

class AwardListLogTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        hadHome = qEnvironmentVariableIsSet("VARNOKE_HOME");
        oldHome = qgetenv("VARNOKE_HOME");
        qputenv("VARNOKE_HOME", dir.path().toUtf8());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Databases")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Reports")));
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
        for (const char* name : {"WAE Report Driver.csv", "CQWAE.txt", "PrimarySubdivisionDatabase.mdb",
                                 "SecondarySubdivisionDatabase.mdb"})
            ASSERT_TRUE(QFile::copy(from + QLatin1String(name), databases(name))) << name;
        writeFile(databases("Award230.txt"), "A01, Aachen\r\n"
                                             "B01 ,Berlin, Mitte\r\n"
                                             "C1,\r\n"
                                             "no comma here\r\n"
                                             "10, Ten\r\n"
                                             "9, Nine\r\n"
                                             "O'1, Apostrophe\r\n"
                                             "Z99, Zulu\r\n"
                                             "A01, Aachen again\r\n"
                                             "X,\r\n");
        CorvelModule::LoadBandTable(from + QStringLiteral("DefaultBands.txt"));
        RegionModule::Initialize();
        CorvelModule::OpenDXCCDatabase(from + QStringLiteral("DXCC.mdb"));
        CorvelModule::OpenSubdivisionDatabases(databases("PrimarySubdivisionDatabase.mdb"),
                                               databases("SecondarySubdivisionDatabase.mdb"));
        Options::SetMyCallsign(QStringLiteral("dl/W1aw"));
    }
    void TearDown() override {
        // The entity database is closed for the tests after, which open
        // their own or none.
        CorvelModule::CloseDXCCDatabase();
        CorvelModule::ResetSubdivisionDatabasesState();
        RegionModule::ResetRegionState();
        CorvelModule::ResetBandTableState();
        CorvelModule::SetReportAppendFlag(false);
        CorvelModule::ResetAddUnconfirmedState();
        CorvelModule::ClearAbortLogReport();
        WAZReportLogTest::TearDown();
        if (hadHome)
            qputenv("VARNOKE_HOME", oldHome);
        else
            qunsetenv("VARNOKE_HOME");
    }
    QString databases(const char* name) const { return dir.file(QStringLiteral("Databases/") + QLatin1String(name)); }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A QSO of the entity on 20M CW, with further items.
    void qso(const char* call, const char* entity, const char* begin, wazreports::Items more = {},
             const char* band = "20M", const char* mode = "CW") {
        add({{"Call", call}, {"DXCCID", entity}, {"QSO_Begin", begin}, {"Band", band}, {"Mode", mode}});
        setLast(more);
    }
    // Items of the QSO added last.
    void setLast(wazreports::Items items) {
        if (items.size() == 0)
            return;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.moveLast();
        rs.edit();
        for (const auto& [item, value] : items)
            rs.setValue(QString::fromLatin1(item), QString::fromLatin1(value));
        rs.update();
        rs.close();
    }
    // Every QSO of the log deleted.
    void clearQSOs() {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            rs.deleteRow();
        rs.close();
    }
    QString report(void (*generate)(QString&), const char* name) {
        QString path = dir.file(QLatin1String(name));
        generate(path);
        return QString::fromUtf8(wazreports::readAll(path));
    }

    NoticeRecorder noticeRecorder;
    ScopedLink<NotificationLink> noticesInstalled{noticeRecorder};
    bool hadHome = false;
    QByteArray oldHome;
};

} // namespace awardlists
