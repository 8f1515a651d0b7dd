// The area award reports from the Check Progress tab in the shown main
// window, on a generated log of 300 QSOs with Japanese, British, Israeli,
// French and Corsican QSOs: JCC on the generated databases (the box about
// deleted cities once, the report against its golden file), JCG and AJA,
// Holyland and WAB, YASME without its database and with one, and DDFM with
// the written department names.
#include "QSORecordFixture.h"

#include "awards/NotificationWindow.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reference/YASMEDatabase.h"
#include "reports/CheckProgressTab.h"
#include "support/Golden.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QPushButton>

#include <iterator>
#include <tuple>
#include <vector>

namespace {

// A station of the log: its entity and the items its award keys on.
struct AreaStation {
    const char* call;
    const char* entity;
    const char* prefix;
    const char* county; // CNTY
    const char* state;
    const char* region; // APP_Varnoke_REGION
};
const AreaStation kAreaStations[] = {
    {"JA8AA", "339", "JA", "0101", "01", ""},   {"JA8BB", "339", "JA", "0102", "01", ""},
    {"JA8CC", "339", "JA", "01001", "01", ""},  {"JA1DD", "339", "JA", "100101", "10", ""},
    {"G4EE", "223", "G", "", "", "SK01"},       {"GM4FF", "279", "GM", "", "", "NT22"},
    {"4X4GG", "336", "4X", "", "", "TA"},       {"4Z4HH", "336", "4X", "", "", "HA"},
    {"F5II", "227", "F", "", "75", ""},         {"F6JJ", "227", "F", "", "13", ""},
    {"TK5KK", "214", "TK", "", "2A", ""},       {"VP2VLL", "65", "VP2V", "", "", ""},
};
constexpr int kAreaStationCount = int(std::size(kAreaStations));
const char* const kAreaBands[] = {"20M", "40M", "15M"};

// n QSOs from 2023-01-01 12:00, one an hour, numbered: station i % 12 on
// band (i / 12) % 3, its card received on every 4th round, its LoTW
// confirmation on every 5th.
void writeAreaRoadLog(const QString& file, int n) {
    std::vector<ItemValues> qsos;
    const double first = platform::ole::fromParts(2023, 1, 1, 12, 0, 0);
    for (int i = 0; i < n; ++i) {
        const AreaStation& st = kAreaStations[i % kAreaStationCount];
        const int round = i / kAreaStationCount;
        qsos.push_back({{Item::Call, QString::fromLatin1(st.call)},
                        {Item::DXCCID, QString::fromLatin1(st.entity)},
                        {Item::DXCCPrefix, QString::fromLatin1(st.prefix)},
                        {Item::CNTY, QString::fromLatin1(st.county)},
                        {Item::State, QString::fromLatin1(st.state)},
                        {Item::APP_Varnoke_REGION, QString::fromLatin1(st.region)},
                        {Item::Band, QString::fromLatin1(kAreaBands[round % 3])},
                        {Item::Freq, dao::Value::null()}, // no frequency to match the band
                        {Item::QSO_Begin, dao::Value::date(first + i / 24.0)},
                        {Item::QSL_Rcvd, round % 4 == 1 ? QStringLiteral("Y") : QString()},
                        {Item::APP_Varnoke_LotW_QSL_RCVD, round % 5 == 2 ? QStringLiteral("Y") : QString()}});
    }
    addLoggedQSOs(file, qsos, first, true);
}

// The operator's YASME database: its last update and two operations of
// VP2VLL, one of them ending on the log's third day.
void writeYASMEDatabase() {
    dao::Database db = dao::Engine::instance().createDatabase(CorvelModule::GetYASMEDatabasePathname());
    for (const auto& [name, fields] :
         {std::pair<const char*, QStringList>{"Settings", {QStringLiteral("Name"), QStringLiteral("Value")}},
          {"Callsigns", {QStringLiteral("Callsign"), QStringLiteral("StartDate"), QStringLiteral("EndDate")}}}) {
        dao::TableDef t = db.createTableDef(QLatin1String(name));
        for (const QString& field : fields)
            t.appendField(dao::FieldInfo::make(field, dao::FieldType::Memo));
        db.appendTableDef(t);
    }
    dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
    settings.addNew();
    settings.setValue(QStringLiteral("Name"), QStringLiteral("LastUpdate"));
    settings.setValue(QStringLiteral("Value"), QStringLiteral("2024-03-01"));
    settings.update();
    settings.close();
    dao::Recordset calls = db.openRecordset(QStringLiteral("Callsigns"));
    for (const auto& [call, start, end] : {std::tuple<const char*, const char*, const char*>{"vp2vll", "2022-12-01", "2023-01-03"},
                                           {"VP2VLL", "2023-01-10", "PRESENT"}}) {
        calls.addNew();
        calls.setValue(QStringLiteral("Callsign"), QString::fromLatin1(call));
        calls.setValue(QStringLiteral("StartDate"), QString::fromLatin1(start));
        calls.setValue(QStringLiteral("EndDate"), QString::fromLatin1(end));
        calls.update();
    }
    calls.close();
    db.close();
}

QString lastOpened(const UrlCatcher& opened) {
    QFile text(opened.paths().back());
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
}

QByteArray lastOpenedBytes(const UrlCatcher& opened) {
    QFile text(opened.paths().back());
    return text.open(QIODevice::ReadOnly) ? text.readAll() : QByteArray();
}

} // namespace

TEST_F(QSORecordTest, TheAreaReportButtonsOpenTheirReports) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    writeAreaRoadLog(defaultLog(), 300);
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    UrlCatcher opened;
    const auto click = [&tab](int button) {
        ASSERT_TRUE(tab.WorkedAllCmd[button].widget()->isVisible()) << button;
        QTest::mouseClick(tab.WorkedAllCmd[button].button(), Qt::LeftButton);
    };

    // 1. JCC on the generated databases, which hold no deleted cities: the
    // box says so once, and the report has the prefecture's and the city's
    // names.
    const size_t boxesBefore = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbOK);
    click(12);
    ASSERT_EQ(dialogs->calls().size(), boxesBefore + 1);
    EXPECT_TRUE(dialogs->calls().back().text.endsWith(QStringLiteral("so this report assumes that all cities are current")))
        << dialogs->calls().back().text.toStdString();
    ASSERT_EQ(opened.paths().size(), 1);
    testsupport::expectGolden(lastOpenedBytes(opened), QStringLiteral("mainwindow"), QStringLiteral("area-road-jcc.txt"));

    // 2. JCG, then AJA (each told once about the deleted cities too).
    dialogs->answerMsgBox(platform::vbOK);
    click(13);
    ASSERT_EQ(opened.paths().size(), 2);
    QString report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("01001"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Akan-gun")));
    EXPECT_FALSE(report.contains(QStringLiteral("Sapporo-shi"))) << "a gun report lists no cities";
    dialogs->answerMsgBox(platform::vbOK);
    click(14);
    ASSERT_EQ(opened.paths().size(), 3);
    report = lastOpened(opened);
    for (const char* name : {"Sapporo-shi", "Asahikawa-shi", "Akan-gun", "JA1DD"})
        EXPECT_TRUE(report.contains(QLatin1String(name))) << name;
    EXPECT_EQ(dialogs->calls().size(), boxesBefore + 3);

    // 3. Holyland, then WAB.
    click(22);
    ASSERT_EQ(opened.paths().size(), 4);
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nHA ")) && report.contains(QStringLiteral("\r\nTA ")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("4Z4HH")) && report.contains(QStringLiteral("4X4GG")));
    click(11);
    ASSERT_EQ(opened.paths().size(), 5);
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nScotland                        NT22            GM4FF ")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nEngland                         SK01            G4EE ")));
    EXPECT_FALSE(report.contains(QStringLiteral("4X4GG")));

    // 4. YASME without its database: the notice names the file and its
    // folder, and the report opens with its header and zero counts.
    const QString yasme = CorvelModule::GetYASMEDatabasePathname();
    ASSERT_FALSE(QFile::exists(yasme));
    click(33);
    ASSERT_EQ(opened.paths().size(), 6);
    EXPECT_TRUE(notificationWindow().Info.caption().contains(yasme)) << notificationWindow().Info.caption().toStdString();
    EXPECT_TRUE(notificationWindow().Info.caption().endsWith(QStringLiteral("goes in the folder ") + databases()));
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nYASME Database:                       \r\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nYASME Operations worked or confirmed: 0\r\n")));
    EXPECT_FALSE(report.contains(QStringLiteral("VP2VLL")));
    CorvelModule::RemoveUserNotification();
    // With the operator's database: its golden file.
    writeYASMEDatabase();
    click(33);
    ASSERT_EQ(opened.paths().size(), 7);
    testsupport::expectGolden(lastOpenedBytes(opened), QStringLiteral("mainwindow"), QStringLiteral("area-road-yasme.txt"));

    // 5. DDFM: the departments' names as written, a Corsican QSO named from
    // its own entity's list.
    click(18);
    ASSERT_EQ(opened.paths().size(), 8);
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("Paris"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromUtf8("Bouches-du-Rhône")));
    EXPECT_TRUE(report.contains(QStringLiteral("Corse-du-Sud")));
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}
