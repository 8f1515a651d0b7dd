// The area award reports on the award report frame: the Japanese city, gun
// and All Japan reports with their deleted areas, Worked All Britain,
// Holyland and the French departments, each against its golden file on the
// generated reference databases; the JCC code cuts; the rule by which an
// invalid area takes any QSO; a missing table of deleted areas told once;
// the gun report's error line with the statement it stopped in; a work
// database left behind.
#include "AwardListReportsLog.h"

#include "common/Link.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/OleDate.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/national/NationalReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using awardlists::AwardListLogTest;
using wazreports::readAll;

class AreaReports : public AwardListLogTest {
protected:
    // The operator's table of deleted areas of entity 339, with the given
    // (code, ISO date) rows, in the secondary database.
    void installDeletedAreas(std::initializer_list<std::pair<const char*, const char*>> rows) {
        CorvelModule::ResetSubdivisionDatabasesState();
        {
            dao::Database secondary = dao::Engine::instance().openDatabase(databases("SecondarySubdivisionDatabase.mdb"));
            dao::TableDef t = secondary.createTableDef(QStringLiteral("DeletedSecondary_339"));
            t.appendField(dao::FieldInfo::make(QStringLiteral("Code"), dao::FieldType::Memo));
            t.appendField(dao::FieldInfo::make(QStringLiteral("Date"), dao::FieldType::Memo));
            secondary.appendTableDef(t);
            dao::Recordset rs = secondary.openRecordset(QStringLiteral("DeletedSecondary_339"));
            for (const auto& [code, date] : rows) {
                rs.addNew();
                rs.setValue(QStringLiteral("Code"), QString::fromLatin1(code));
                rs.setValue(QStringLiteral("Date"), QString::fromLatin1(date));
                rs.update();
            }
            rs.close();
            secondary.close();
        }
        CorvelModule::OpenSubdivisionDatabases(databases("PrimarySubdivisionDatabase.mdb"),
                                               databases("SecondarySubdivisionDatabase.mdb"));
    }

    void japaneseLog() {
        // Sapporo: deleted 2005-03-01; a QSO of that day is invalid, the day
        // before valid. The confirmed invalid QSO loses to the older worked
        // valid one.
        qso("JA8AA", "339", "2005-03-01 00:00", {{"CNTY", "0101"}, {"QSL_Rcvd", "Y"}});
        qso("JA8AB", "339", "2005-02-28 23:59", {{"CNTY", "0101"}});
        // A deleted area with only invalid QSOs: the confirmed newest one is
        // replaced by an older worked one (the invalid-entry rule).
        qso("JA8AC", "339", "2010-01-01 00:00", {{"CNTY", "0102"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        qso("JA8AD", "339", "2009-01-01 00:00", {{"CNTY", "0102"}});
        // Tokyo's ku stay whole; 100124 and a non-number are cut to four.
        qso("JA1AA", "339", "2012-01-01 00:00", {{"CNTY", " 100101 "}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
        qso("JA1AB", "339", "2012-01-02 00:00", {{"CNTY", "100124"}});
        qso("JA1AC", "339", "2012-01-03 00:00", {{"CNTY", "12345A"}});
        // A gun, a three-character code, a seven-character code, Ogasawara.
        qso("JA1AD", "339", "2012-01-04 00:00", {{"CNTY", "01001"}, {"QSL_Rcvd", "I"}});
        qso("JA1AE", "339", "2012-01-05 00:00", {{"CNTY", "010"}});
        qso("JA1AF", "339", "2012-01-06 00:00", {{"CNTY", "0100101"}});
        qso("JD1AA", "192", "2012-01-07 00:00", {{"CNTY", "1001"}, {"QSL_Rcvd", "Y"}});
        qso("HL1AA", "137", "2012-01-08 00:00", {{"CNTY", "0101"}});
    }

    void areaLog() {
        // Britain: the same code in two entities makes two areas; LoTW only
        // works; a blank region is skipped; a lower-case code shares its
        // capital row.
        qso("G4AA", "223", "2018-01-01 00:00", {{"APP_Varnoke_REGION", "sk01"}, {"QSL_Rcvd", "Y"}});
        qso("G4AB", "223", "2018-01-02 00:00", {{"APP_Varnoke_REGION", "SK01"}});
        qso("GM4AA", "279", "2018-01-03 00:00", {{"APP_Varnoke_REGION", "SK01"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        qso("GW4AA", "294", "2018-01-04 00:00", {{"APP_Varnoke_REGION", "SH65"}, {"QSL_Rcvd", "I"}});
        qso("GI4AA", "265", "2018-01-05 00:00", {{"APP_Varnoke_REGION", "  "}});
        // Israel: 1992 on; the day before is left out.
        qso("4X4AA", "336", "1992-01-01 00:00", {{"APP_Varnoke_REGION", "TA"}, {"QSL_Rcvd", "Y"}});
        qso("4X4AB", "336", "1991-12-31 23:59", {{"APP_Varnoke_REGION", "HA"}, {"QSL_Rcvd", "Y"}});
        qso("4Z4AA", "336", "2000-05-05 05:05", {{"APP_Varnoke_REGION", "ha"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        // France and Corsica: names by the row's own entity.
        qso("F5AA", "227", "2019-01-01 00:00", {{"State", "75"}, {"QSL_Rcvd", "Y"}});
        qso("F5AB", "227", "2019-01-02 00:00", {{"State", "13"}});
        qso("TK5AA", "214", "2019-01-03 00:00", {{"State", "2a"}});
        qso("F5AC", "227", "2019-01-04 00:00", {{"State", "99"}});
    }
};

TEST_F(AreaReports, EachReportMatchesItsGoldenFile) {
    installDeletedAreas({{"0101", "2001-01-01"}, {"0101", "2005-03-01"}, {"0102", "2008-06-30"}});
    japaneseLog();
    areaLog();
    showLog();
    UrlCatcher desktop;
    const std::pair<const char*, void (*)(QString&)> cases[] = {
        {"area-jcc.txt", CorvelModule::GenerateJCCReport},     {"area-jcg.txt", CorvelModule::GenerateJCGReport},
        {"area-aja.txt", CorvelModule::GenerateAJAReport},     {"area-wab.txt", CorvelModule::GenerateWABReport},
        {"area-holyland.txt", CorvelModule::GenerateHolylandReport}, {"area-ddfm.txt", CorvelModule::GenerateDDFMReport},
    };
    QStringList written;
    for (const auto& [golden, run] : cases) {
        QString path = dir.file(QLatin1String(golden));
        run(path);
        wazreports::expectGolden(readAll(path), QLatin1String(golden));
        written << path;
    }
    EXPECT_EQ(desktop.paths(), written) << "each finished report is opened";
    // Ogasawara's tables are absent: its row's names stay empty, and each
    // table is told once in each run that lists the row (JCC and AJA).
    EXPECT_EQ(noticeRecorder.notices.size(), 4) << noticeRecorder.notices.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(noticeRecorder.notices.filter(QStringLiteral("The table Primary_192 is missing from ")).size(), 2);
    EXPECT_EQ(noticeRecorder.notices.filter(QStringLiteral("The table Secondary_192 is missing from ")).size(), 2);
}

// The progress display names each report and counts every QSO that the
// display shows, not only the QSOs of the report's entities.
TEST_F(AreaReports, TheProgressCaptionCountsTheDisplaysQSOs) {
    japaneseLog();
    areaLog();
    showLog();
    const QString shown = QString::number(CorvelModule::LogDisplayRecordset().recordCount());
    ReportFrameSpy frame;
    ScopedLink<LogReportLink> installed{frame};
    UrlCatcher desktop;
    testsupport::DialogScript dialogs; // the missing deleted areas, once per Japanese run
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    const struct {
        void (*run)(QString&);
        const char *caption, *name;
    } cases[] = {
        {CorvelModule::GenerateJCCReport, "Generating Japanese Century Cities Progress Report (", "Japan Century Cities"},
        {CorvelModule::GenerateJCGReport, "Generating Japanese Century Guns Progress Report (", "Japan Century Guns"},
        {CorvelModule::GenerateAJAReport, "Generating All Japan Progress Report (", "All Japan"},
        {CorvelModule::GenerateWABReport, "Generating Worked All Britain Progress Report (", "Worked All Britain"},
        {CorvelModule::GenerateHolylandReport, "Generating Holyland Progress Report (", "Holyland"},
        {CorvelModule::GenerateDDFMReport, "Generating Worked All French Departments Report (",
         "Worked All French Departments"},
    };
    for (const auto& c : cases) {
        QString path = dir.file(QStringLiteral("progress.txt"));
        c.run(path);
        EXPECT_EQ(frame.shownCaption, QLatin1String(c.caption) + shown + QStringLiteral(" QSOs)"));
        EXPECT_EQ(frame.shownToolTip,
                  QStringLiteral("Progress of ") + QLatin1String(c.name) + QStringLiteral(" Report generation"));
    }
}

// A work database left at a report's pathname is deleted before the walk;
// one that cannot be deleted is told under the report's own title, and the
// report keeps its header lines only, closed and not opened.
TEST_F(AreaReports, AWorkDatabaseLeftBehindIsDeletedOrTold) {
    areaLog();
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    const QString left = awardreports::WorkStorePathname(QStringLiteral("HolylandReport.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(left).absolutePath()));
    {
        QFile stale(left);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left by an earlier run");
    }
    QString path = dir.file(QStringLiteral("holyland.txt"));
    CorvelModule::GenerateHolylandReport(path);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("Holyland Areas confirmed:           1")));
    ASSERT_EQ(desktop.paths().size(), 1);

    // A folder in the store's place cannot be deleted (the box's text as the
    // dialogs show it, with its capital).
    const struct {
        void (*run)(QString&);
        const char *store, *text, *title;
        int headerLines;
    } cases[] = {
        {CorvelModule::GenerateJCGReport, "JCCJCGReport.mdb", "Unable to delete existing JCCJCGReport database",
         "Generate JCG Report", 4},
        {CorvelModule::GenerateWABReport, "WABReport.mdb", "Unable to delete existing WABReport database",
         "Generate CQ DX Report", 3},
        {CorvelModule::GenerateDDFMReport, "DepartmentReport.mdb", "Unable to delete existing DepartmentReport database",
         "Generate DDFM Progress Report", 3},
        {CorvelModule::GenerateYASMEReport, "YASMEProgress.mdb",
         "Unable to delete existing YASMEProgressReport database", "Generate YASME Progress Report", 3},
    };
    for (const auto& c : cases) {
        const QString store = awardreports::WorkStorePathname(QLatin1String(c.store));
        ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
        dialogs.answerMsgBox(platform::vbOK);
        path = dir.file(QStringLiteral("left.txt"));
        c.run(path);
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().text, QLatin1String(c.text));
        EXPECT_EQ(dialogs.calls().back().title, QLatin1String(c.title));
        EXPECT_EQ(readAll(path).count("\r\n"), c.headerLines) << c.store;
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
        QDir(store).removeRecursively();
    }
    EXPECT_EQ(dialogs.calls().size(), std::size(cases));
    EXPECT_EQ(desktop.paths().size(), 1) << "no report that stopped is opened";
}

// Without a table of deleted areas every area is current: the box says so
// once per run, scripted runs included, and the invalid total is 0.
TEST_F(AreaReports, AMissingTableOfDeletedAreasIsToldOncePerRun) {
    japaneseLog();
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("jcc.txt"));
    CorvelModule::GenerateJCCReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Your Secondary Subdivision Database does not contain a table of deleted cities, so this "
                             "report assumes that all cities are current"));
    EXPECT_TRUE(text.contains(QStringLiteral("Valid Japanese Cities worked or confirmed:   5\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Invalid Japanese Cities worked or confirmed: 0\r\n")));
    CorvelModule::GenerateAJAReport(path);
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

// An invalid area takes any QSO with a letter, valid or invalid, even an
// older, lower one; a QSO with no letter leaves it alone.
TEST_F(AreaReports, AnInvalidAreaTakesAnyQSOWithALetter) {
    installDeletedAreas({{"0201", "2000-01-01"}, {"0202", "2000-01-01"}, {"0203", "2000-01-01"}, {"0204", "2000-01-01"}});
    // 0201: a newer invalid confirmed QSO, then an older valid worked one.
    qso("JA7AA", "339", "2001-01-01 00:00", {{"CNTY", "0201"}, {"QSL_Rcvd", "Y"}});
    qso("JA7AB", "339", "1999-01-01 00:00", {{"CNTY", "0201"}});
    // 0202: invalid confirmed, then an older valid QSO with no letter.
    qso("JA7AD", "339", "2001-01-01 00:00", {{"CNTY", "0202"}, {"QSL_Rcvd", "Y"}});
    qso("JA7AE", "339", "1999-01-01 00:00", {{"CNTY", "0202"}, {"QSL_Rcvd", "I"}});
    // 0203: valid throughout, raised as the frame raises.
    qso("JA7AF", "339", "1999-06-01 00:00", {{"CNTY", "0203"}});
    qso("JA7AG", "339", "1999-05-01 00:00", {{"CNTY", "0203"}, {"QSL_Rcvd", "Y"}});
    // 0204: invalid confirmed, then an older invalid worked QSO.
    qso("JA7AH", "339", "2003-01-01 00:00", {{"CNTY", "0204"}, {"QSL_Rcvd", "Y"}});
    qso("JA7AI", "339", "2002-01-01 00:00", {{"CNTY", "0204"}});
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("jcc.txt"));
    CorvelModule::GenerateJCCReport(path);
    const QStringList lines = QString::fromUtf8(readAll(path)).split(QStringLiteral("\r\n"));
    const auto row = [&](const char* code) {
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String(code)))
                return line.mid(64, 16).trimmed() + QLatin1Char('|') + line.mid(116, 9).trimmed() +
                       QLatin1Char('|') + line.mid(125, 8).trimmed();
        return QString();
    };
    EXPECT_EQ(row("0201"), QStringLiteral("JA7AB||")) << "an invalid row takes a lower valid QSO";
    EXPECT_EQ(row("0202"), QStringLiteral("JA7AD|Y|Y")) << "a QSO without a letter leaves an invalid row";
    EXPECT_EQ(row("0203"), QStringLiteral("JA7AG||Y"));
    EXPECT_EQ(row("0204"), QStringLiteral("JA7AI|Y|")) << "an invalid row takes an older, lower invalid QSO";
    EXPECT_TRUE(lines.contains(QStringLiteral("Valid Japanese Cities worked or confirmed:   2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Valid Japanese Cities confirmed:             1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Invalid Japanese Cities worked or confirmed: 2")));
}

// An error in the walk ends the gun report on its error path: the error
// line names the statement it stopped in, the display comes back on its
// newest QSO, and the partial report is closed and not opened.
TEST_F(AreaReports, TheGunReportsErrorLineTellsTheStatementItStoppedIn) {
    japaneseLog(); // no table of deleted areas: the walk shows its box
    showLog();
    UrlCatcher desktop;
    // The box fails (no answer), at the deletion test of the first gun.
    platform::ScriptedDialogs failing(nullptr);
    platform::Dialogs::install(&failing);
    QString path = dir.file(QStringLiteral("jcg.txt"));
    CorvelModule::GenerateJCGReport(path);
    platform::Dialogs::install(nullptr);
    const QString errors = QString::fromUtf8(readAll(dir.file(QStringLiteral("ErrorLog.txt"))));
    EXPECT_TRUE(errors.contains(QStringLiteral(" in module CorvelModule.GenerateJCGReport, State = 56: ")))
        << errors.toStdString();
    EXPECT_EQ(filterLink.logPositionRestores, 1);
    EXPECT_EQ(QString::fromUtf8(readAll(path)).count(QStringLiteral("\r\n")), 4) << "the header lines only";
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

} // namespace
