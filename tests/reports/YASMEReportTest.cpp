// The YASME operations report: against its golden file with a fixture
// YASME.mdb (periods with PRESENT, empty bounds, an inclusive end, two
// periods of one call, a date that is not a date told for each QSO whose
// search reaches it),
// and without the database: the header, zero counts and one notice.
#include "AwardListReportsLog.h"

#include "reference/YASMEDatabase.h"
#include "reports/national/NationalReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>

namespace {

using awardlists::AwardListLogTest;
using wazreports::readAll;

class YASMEReport : public AwardListLogTest {
protected:
    // YASME.mdb with its last update and the (call, start, end) rows; a
    // null pointer stores a Null.
    void installYASME(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
        dao::Database db = dao::Engine::instance().createDatabase(CorvelModule::GetYASMEDatabasePathname());
        const auto table = [&](const char* name, const QStringList& fields) {
            dao::TableDef t = db.createTableDef(QLatin1String(name));
            for (const QString& field : fields)
                t.appendField(dao::FieldInfo::make(field, dao::FieldType::Memo));
            db.appendTableDef(t);
        };
        table("Settings", {QStringLiteral("Name"), QStringLiteral("Value")});
        table("Callsigns", {QStringLiteral("Callsign"), QStringLiteral("StartDate"), QStringLiteral("EndDate")});
        dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
        settings.addNew();
        settings.setValue(QStringLiteral("Name"), QStringLiteral("LastUpdate"));
        settings.setValue(QStringLiteral("Value"), QStringLiteral("2026-10-01"));
        settings.update();
        settings.close();
        dao::Recordset calls = db.openRecordset(QStringLiteral("Callsigns"));
        for (const auto& [call, start, end] : rows) {
            calls.addNew();
            calls.setValue(QStringLiteral("Callsign"), QString::fromLatin1(call));
            if (start)
                calls.setValue(QStringLiteral("StartDate"), QString::fromLatin1(start));
            if (end)
                calls.setValue(QStringLiteral("EndDate"), QString::fromLatin1(end));
            calls.update();
        }
        calls.close();
        db.close();
    }

    void yasmeLog() {
        // The first and the last day of a period; the day after it.
        qso("VP2VAA", "96", "2010-01-31 23:59");
        qso("vp2vaa", "96", "2010-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        qso("VP2VAA", "96", "2010-02-01 00:00", {{"QSL_Rcvd", "Y"}});
        // Two periods of one call, and a QSO between them.
        qso("VP2VAB", "96", "2009-06-01 00:00");
        qso("VP2VAB", "96", "2010-06-01 00:00", {{"QSL_Rcvd", "Y"}});
        qso("VP2VAB", "96", "2011-01-31 12:00", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        // No start, an end of "present": up to the end of today (UTC).
        qso("3D2AA", "176", "1980-01-01 00:00", {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
        qso("3D2AB", "176", "2026-12-29 00:00");
        // From today on.
        qso("T30AA", "301", "2026-12-27 23:59");
        qso("T30AA", "301", "2026-12-28 00:00");
        // Dates that are not dates: told for every QSO that meets them, under
        // the QSO's call; an end is read only for a QSO not before its start.
        qso("ZZ1AA", "291", "2005-01-01 00:00");
        qso("zz1aa", "291", "2006-01-01 00:00");
        qso("ZZ2AA", "291", "2019-01-01 00:00");
        qso("ZZ2AA", "291", "2021-01-01 00:00");
        // An invalid card: an entry counted in neither total.
        qso("H44AA", "185", "2015-01-01 00:00", {{"QSL_Rcvd", "I"}});
        // Ignored, and a call with no operation.
        qso("!H44AA", "185", "2015-01-01 00:00");
        qso("W1AW", "291", "2015-01-01 00:00");
        showLog();
    }
};

TEST_F(YASMEReport, MatchesItsGoldenFile) {
    installYASME({{"VP2VAA", "2010-01-01", "2010-01-31"},
                  {"VP2VAB", "2009-01-01", "2009-12-31"},
                  {"VP2VAB", "2011-01-01", "2011-01-31"},
                  {"3D2AA", "", "present"},
                  {"3D2AB", nullptr, "PRESENT"},
                  {"T30AA", "PRESENT", ""},
                  {"ZZ1AA", "01/01/2005", ""},
                  {"ZZ2AA", "2020-01-01", "someday"},
                  {"H44AA", "2014-01-01", nullptr},
                  {"!H44AA", "", ""}});
    yasmeLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("area-yasme.txt"));
    CorvelModule::GenerateYASMEReport(path);
    wazreports::expectGolden(readAll(path), QStringLiteral("area-yasme.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    EXPECT_TRUE(noticeRecorder.notices.isEmpty()) << noticeRecorder.notices.join(QLatin1Char('\n')).toStdString();
    // Both QSOs of the call whose start is not a date, each under its own
    // call; of the other call only the QSO that is not before the start.
    QStringList told;
    for (const auto& call : dialogs.calls()) {
        EXPECT_EQ(call.title, QStringLiteral("Generate YASME Progress Report"));
        EXPECT_EQ(call.buttons(), platform::vbOKOnly);
        told << call.text;
    }
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('\n')).toStdString();
    for (const char* text : {"Invalid start date in YASME database for ZZ1AA : 01/01/2005",
                             "Invalid start date in YASME database for zz1aa : 01/01/2005",
                             "Invalid end date in YASME database for ZZ2AA : someday"})
        EXPECT_TRUE(told.contains(QLatin1String(text))) << text;
}

TEST_F(YASMEReport, WithoutTheDatabaseTheReportHasItsHeaderAndZeroCounts) {
    yasmeLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("yasme.txt"));
    CorvelModule::GenerateYASMEReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nYASME Database:                       \r\n"
                                             "YASME Operations worked or confirmed: 0\r\n"
                                             "YASME Operations confirmed:           0\r\n\r\n\r\n"
                                             "#       Callsign        Date & Time         Band    Mode    Card    "
                                             "LotW    eQSL    \r\n")))
        << text.toStdString();
    EXPECT_EQ(desktop.paths(), QStringList{path});
    ASSERT_EQ(noticeRecorder.notices.size(), 1);
    EXPECT_TRUE(noticeRecorder.notices[0].contains(CorvelModule::GetYASMEDatabasePathname()));
    EXPECT_TRUE(noticeRecorder.notices[0].contains(databases("")));
}

} // namespace
