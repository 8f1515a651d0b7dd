// The content migration to state 27, its actions report and the US county
// rebuild with the subdivision validity marks.
#include "logdb/logfile/LogSession.h"
#include "LogDbFixture.h"

#include "logdb/logfile/ContentMigration.h"
#include "logdb/NotificationNotices.h"
#include "platform/core/Clock.h"
#include "platform/sys/Paths.h"
#include "reference/ItemAccess.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

using Row = QMap<QString, Value>;

// Catches the report the migration opens, so no program is started.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Sends QDesktopServices::openUrl for file URLs to the method named "open". Qt finds it by
    // that name, so it has to remain a slot and the class needs its moc output.
    UrlCatcher() { QDesktopServices::setUrlHandler(s("file"), this, "open"); }
    // The handler is registered for the whole process and would otherwise still point to this
    // object after its end.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(s("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// The command lock and the mouse pointer during the run, recorded.
struct RecordingShell {
    // Both signals are written to one list, so a test can check their order relative to each other
    // and not just that each came.
    explicit RecordingShell(LogSession& session) {
        QObject::connect(&session.lock(), &CommandLock::commandLockChanged,
                         [this](bool on) { events << s("command ") + (on ? s("on") : s("off")); });
        QObject::connect(&session.lock(), &CommandLock::mousePointerChanged,
                         [this](int p) { events << s("pointer ") + QString::number(p); });
    }
    QStringList events;
};

// Runs the migration on small logs made for the purpose. A test builds a log file at a given state
// with migrationLog(), runs migrate(), which opens, updates and closes it, and then reads the
// stored rows and settings back from the file. The clock stands still, so the report's name and
// heading are known in advance.
class ContentMigration : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        platform::Clock::install(&clock);
        // The clock gives each test the same date and the callsign is mostly the same, so a report
        // left by an earlier test would have the very name looked for here.
        QDir(reportFolder()).removeRecursively();
        corvelSetup().MyCallsign.setText(s("Q0QQQ"));
        // Each line gives a band's name and its lower and upper limit in MHz. A test that expects
        // a band from a frequency depends on this table: 7.1 lies between 7 and 7.3 and gives 40M.
        QFile bands(dir.file(s("Bands.txt")));
        ASSERT_TRUE(bands.open(QIODevice::WriteOnly));
        bands.write("160M,1.8,2\n40M,7,7.3\n20M,14,14.35\n");
        // Closing writes out what is still buffered, so the loader finds the complete file.
        bands.close();
        LoadBandTable(bands.fileName());
    }
    void TearDown() override {
        closeLog();
        // The clock is a member of the fixture, so the installed pointer must be cleared before
        // the fixture goes.
        platform::Clock::install(nullptr);
        LogDbTest::TearDown();
    }

    static QString reportFolder() { return platform::sys::programFolder() + s("/Reports"); }
    // The local date and not the UTC date: far enough east of Greenwich, noon UTC already falls on
    // the next day.
    QString today() const { return clock.nowUtc().toLocalTime().date().toString(s("yyyy-MM-dd")); }
    // Today as the report heading shows it (the default report date format, English months).
    QString reportToday() const { return clock.nowUtc().toLocalTime().date().toString(s("dd-MMM-yyyy")); }
    // With the default callsign and a local date of 5 March 2024 the name ends in "Q0QQQ Log
    // Update Actions 2024-03-05.txt".
    QString reportPath(const QString& call = s("Q0QQQ")) const {
        return reportFolder() + QLatin1Char('/') + call + s(" Log Update Actions ") + today() + s(".txt");
    }
    QStringList reportLines(const QString& call = s("Q0QQQ")) const {
        QFile f(reportPath(call));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // A line end after the last line gives one empty piece at the end, which is dropped; empty
        // lines inside the report stay and count. A missing report gives an empty list.
        QStringList lines = QString::fromUtf8(f.readAll()).split(s("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // A log at the given content state with these QSOs and myQTHs.
    void migrationLog(const QString& state, const std::vector<Row>& qsos, const std::vector<Row>& qths = {}) {
        // A test may call this more than once: the log still open is closed and its file removed,
        // so nothing from the earlier run remains.
        closeLog();
        QFile::remove(path());
        LogLayout layout;
        layout.settingRows = {{s("State"), state}, {s("Backup"), s("31")}, {s("LastQSONumber"), s("0")}};
        buildLog(path(), layout);
        if (!qsos.empty())
            addRows(path(), s("QSOs"), qsos);
        if (!qths.empty())
            addRows(path(), s("QTHs"), qths);
    }
    void migrate() {
        openLog(path());
        // Only what the migration itself binds counts.
        bool qthRebound = false;
        // Connected after openLog(), so a binding made by the opening itself is not counted. The
        // connection ends with this local object.
        QObject watcher;
        QObject::connect(&logSession().display(), &DisplayRecordsets::myQTHsBound, &watcher,
                         [&qthRebound] { qthRebound = logSession().display().myQTHsRecordset().isOpen(); });
        UpdateLog();
        // Both flags are taken while the log is still open, because closeLog() follows and the
        // tests look at them only afterwards.
        logBound = logSession().display().displayRecordset().isOpen();
        // Needs both: a binding signalled during the migration, and a recordset still open at its
        // end.
        qthBound = qthRebound && logSession().display().myQTHsRecordset().isOpen();
        closeLog();
    }
    QString setting(const QString& name) {
        for (const auto& row : rowsOf(path(), s("Settings")))
            if (row[s("NAME")].toString() == name)
                return row[s("VALUE")].toString();
        return s("<none>");
    }
    std::vector<Row> qsos() { return rowsOf(path(), s("QSOs")); }

    // The order of these members matters: the session is linked as the current one, and the
    // recorder after it connects to this session's lock.
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    RecordingShell shell{freshSession};
    bool logBound = false, qthBound = false;
    UrlCatcher catcher;
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC)};
};

// Items not named here are left out of the added row, which is how the tests get Null items. The
// tests write the names in mixed case and ask for them in upper case when they read rows back.
Row qso(std::initializer_list<std::pair<const char*, Value>> items) {
    Row r;
    for (const auto& [k, v] : items)
        r.insert(s(k), v);
    return r;
}

} // namespace

// A log at 27 is current: the run ends before the pointer and the lock are touched, and no
// completion is logged. A log at 28 goes through the run from start to end, yet its rows and its
// state stay as they are.
TEST_F(ContentMigration, CurrentAndNewerStates) {
    migrationLog(s("27"), {qso({{"Call", s("K1ABC")}})});
    migrate();
    EXPECT_TRUE(shell.events.isEmpty());
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateLog starting")));
    EXPECT_FALSE(errorLog().contains(s("CorvelModule.UpdateLog complete")));
    EXPECT_TRUE(qsos()[0][s("NAME")].isNull()); // untouched

    migrationLog(s("28"), {qso({{"Call", s("K1ABC")}})});
    migrate();
    // The list is complete because the first run added nothing to it. The pointer changes before
    // the lock is taken and is put back before the lock is released.
    EXPECT_EQ(shell.events, (QStringList{s("pointer 11"), s("command on"), s("pointer 0"), s("command off")}));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateLog complete")));
    EXPECT_EQ(setting(s("State")), s("28"));
    EXPECT_TRUE(qsos()[0][s("NAME")].isNull());
}

// A blank state stands for the oldest logs. QSOs are numbered by their start: W1A of 1 January
// gets 1, and W2B and W3C, which share 2 January, get 2 and 3 as they are stored.
TEST_F(ContentMigration, TheOldestLogsAreNumberedAndCompleted) {
    migrationLog(s(""), {qso({{"Call", s("W2B")}, {"Operator", s("Q0QQQ")}, {"QSO_Begin", Value::date(date(2020, 1, 2))}}),
                         qso({{"Call", s("W1A")}, {"Operator", s("Q0QQQ")}, {"QSO_Begin", Value::date(date(2020, 1, 1))},
                              {"STATION_CALLSIGN", s("Q0QQQ/P")}}),
                         qso({{"Call", s("W3C")}, {"Operator", s("Q0QQQ")}, {"QSO_Begin", Value::date(date(2020, 1, 2))}})});
    // One progress row without BANDMODES and one with it, to show that only the missing text is
    // filled in.
    addRows(path(), s("Progress"), {{{s("CountryCode"), s("1")}, {s("Prefix"), s("VE")}},
                                    {{s("CountryCode"), s("2")}, {s("Prefix"), s("VO")}, {s("BANDMODES"), s("W")}}});
    migrate();
    const auto rows = qsos();
    EXPECT_EQ(rows[1][s("APP_VARNOKE_QSO_NUMBER")], Value(1));
    EXPECT_EQ(rows[0][s("APP_VARNOKE_QSO_NUMBER")], Value(2)); // ties in stored order
    EXPECT_EQ(rows[2][s("APP_VARNOKE_QSO_NUMBER")], Value(3));
    for (const auto& r : rows) {
        EXPECT_EQ(r[s("APP_VARNOKE_QSL_NUMBER")], Value(-1));
        EXPECT_EQ(r[s("OWNER_CALLSIGN")], Value(s("Q0QQQ")));
        EXPECT_EQ(r[s("NAME")], Value(QString())); // no Text or Memo item stays Null
    }
    // The missing station callsign is filled in, while W1A keeps the one it was logged with.
    EXPECT_EQ(rows[0][s("STATION_CALLSIGN")], Value(s("Q0QQQ")));
    EXPECT_EQ(rows[1][s("STATION_CALLSIGN")], Value(s("Q0QQQ/P")));
    // The highest number given out is stored, replacing the 0 the log was built with.
    EXPECT_EQ(setting(s("LastQSONumber")), s("3"));
    EXPECT_EQ(setting(s("State")), s("27"));
    const auto progress = rowsOf(path(), s("Progress"));
    // A missing text becomes 44 blanks, but a shorter text that is present is not padded to that
    // length.
    EXPECT_EQ(progress[0][s("BANDMODES")], Value(QString(44, QLatin1Char(' '))));
    EXPECT_EQ(progress[1][s("BANDMODES")], Value(s("W")));
    EXPECT_FALSE(QFile::exists(reportPath())); // nothing reportable changed
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(logBound);
    EXPECT_TRUE(logSession().display().displayRepositionIgnored());

    // A log at state 5 is not numbered.
    migrationLog(s("5"), {qso({{"Call", s("W1A")}, {"Operator", s("Q0QQQ")}})});
    migrate();
    // The number stays Null and LastQSONumber stays 0, although the text items are still
    // completed: the empty station callsign below is no longer Null, but it is not filled with a
    // callsign either.
    EXPECT_TRUE(qsos()[0][s("APP_VARNOKE_QSO_NUMBER")].isNull());
    EXPECT_EQ(qsos()[0][s("STATION_CALLSIGN")], Value(QString()));
    EXPECT_EQ(setting(s("LastQSONumber")), s("0"));
}

TEST_F(ContentMigration, WithdrawnSubdivisionCodesAreReplacedAndReported) {
    // The two entities supply the names for the report's entity column. Their ids also go with the
    // wording of an action: "province" for 1, "subyekt" for 15.
    openEntities({{1, "VE", "Canada", std::nullopt}, {15, "UA9", "Asiatic Russia", std::nullopt}});
    // The dates are numbers of days, so begin + 1 is the same time on the next day. The offsets
    // put the QSOs in a known order for the report.
    const double begin = date(2003, 7, 4, 9, 5);
    migrationLog(s("20"), {qso({{"Call", s("VE2AA")}, {"DXCCID", s("1")}, {"State", s("PQ")}, {"QSO_Begin", Value::date(begin)},
                                {"Band", s("20M")}, {"Mode", s("CONTESTI")}}),
                           qso({{"Call", s("VE7BB")}, {"DXCCID", s("1")}, {"PROVINCE", s("BC")}, {"QSO_Begin", Value::date(begin + 1)}}),
                           qso({{"Call", s("VE3CC")}, {"DXCCID", s("1")}, {"PROVINCE", s("ON")}, {"State", s("QC")},
                                {"QSO_Begin", Value::date(begin + 2)}}),
                           qso({{"Call", s("UA9DD")}, {"DXCCID", s("15")}, {"State", s("CT")}, {"CNTY", s("CT-12")},
                                {"QSO_Begin", Value::date(begin + 3)}}),
                           qso({{"Call", s("UA9EE")}, {"DXCCID", s("15")}, {"State", s("CT")}}),
                           qso({{"Call", s("VE1FF")}, {"DXCCID", s("1")}, {"State", s("pq")}, {"QSO_Begin", Value::date(begin + 5)}})});
    migrate();
    const auto rows = qsos();
    EXPECT_EQ(rows[0][s("STATE")], Value(s("QC")));
    EXPECT_EQ(rows[1][s("STATE")], Value(s("BC")));
    // A province without a state moves to STATE, and its own item is emptied.
    EXPECT_EQ(rows[1][s("PROVINCE")], Value(QString()));
    // With both items present the state wins: QC stays and the province ON is dropped.
    EXPECT_EQ(rows[2][s("STATE")], Value(s("QC")));
    EXPECT_EQ(rows[2][s("PROVINCE")], Value(QString()));
    EXPECT_EQ(rows[3][s("STATE")], Value(s("ZK")));
    // The withdrawn code is also replaced at the front of the county, and the rest, "-12", is
    // kept.
    EXPECT_EQ(rows[3][s("CNTY")], Value(s("ZK-12")));
    EXPECT_EQ(rows[4][s("STATE")], Value(s("ZK")));
    EXPECT_EQ(rows[4][s("CNTY")], Value(QString()));
    EXPECT_EQ(rows[5][s("STATE")], Value(s("pq"))); // compared exactly

    const QStringList lines = reportLines();
    // Five lines of heading come first, then four actions: one each for UA9EE and VE2AA and two
    // for UA9DD, whose state and county both changed. Moving a province to STATE is not reported,
    // so VE7BB and VE3CC do not appear.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], s("Q0QQQ Log Update Actions Report ") + reportToday());
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[3], s("Call              Date              Band     Mode     DXCC ID  DXCC Entity                        "
                          "Error or Action"));
    // In QSO start order; a QSO without a valid start shows the date placeholder.
    EXPECT_TRUE(lines[5].startsWith(s("UA9EE             ") + s("    -  -          ") + s("         ")));
    EXPECT_TRUE(lines[5].contains(s("Asiatic Russia")));
    EXPECT_TRUE(lines[5].endsWith(s("Update: subyekt changed from CT to ZK")));
    // Call 18, date 15 + 3, band 6 + 3, mode 6 + 3 (a longer mode is written whole), id 6 + 3, entity 32 + 3.
    EXPECT_EQ(lines[6], s("VE2AA") + QString(13, QLatin1Char(' ')) + s("2003-07-04 0905   ") + s("20M      ") +
                            s("CONTESTI   ") + s("1        ") + s("Canada") + QString(26 + 3, QLatin1Char(' ')) +
                            s("Update: province changed from PQ to QC"));
    EXPECT_TRUE(lines[7].startsWith(s("UA9DD")));
    EXPECT_TRUE(lines[7].endsWith(s("Update: subyekt changed from CT to ZK")));
    EXPECT_TRUE(lines[8].endsWith(s("Update: district changed from CT-12 to ZK-12")));
    // One report is opened for the whole run, however many actions it lists.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), reportPath());
}

TEST_F(ContentMigration, DatesNumbersAndServiceMarks) {
    // The received and sent dates below are judged against this start, so moving it changes which
    // of them are exchanged.
    const Value begin = Value::date(date(2010, 6, 20, 14, 30));
    migrationLog(s("20"),
                 {qso({{"Call", s("K1ABC")}, {"QSO_Begin", begin},
                       {"QSLRDATE", Value::date(date(2010, 5, 3))},   // day 3 and two months before: exchanged
                       {"QSLSDATE", Value::date(date(2010, 6, 19))},  // a single day before: kept
                       {"APP_Varnoke_LotW_QSLRDATE", Value::date(date(2010, 6, 15, 8, 0))}, // day 15: kept
                       {"Freq", 14.0251234567}, {"FREQ_RX", 7.1}, {"TX_Power", -5.0}, {"DISTANCE", 1234.567},
                       {"APP_Varnoke_QSL_NUMBER", 0}, {"SFI", 120}, {"APP_Varnoke_EQSL_QSL_RCVD", s("y")},
                       {"APP_Varnoke_LotW_QSL_RCVD", s("V")}, {"ITUZ", s("08")}, {"CQZ", s("0")}}),
                  qso({{"Call", s("")}, {"APP_Varnoke_EQSL_QSL_RCVD", s("Y")}, {"APP_Varnoke_QSL_NUMBER", 7}}),
                  // A membership mark that holds a blank is not empty: it is kept.
                  qso({{"Call", s("")}, {"APP_Varnoke_EQSL_QSL_RCVD", s("Y")}, {"APP_Varnoke_EQSL_MEMBER", s(" ")},
                       {"APP_Varnoke_LotW_QSL_RCVD", s("V")}, {"APP_Varnoke_LotW_MEMBER", s(" ")}})});
    migrate();
    const auto rows = qsos();
    const Row& a = rows[0];
    // Day and month change places: 3 May becomes 5 March.
    EXPECT_EQ(a[s("QSLRDATE")], Value::date(date(2010, 3, 5)));
    EXPECT_EQ(a[s("QSLSDATE")], Value::date(date(2010, 6, 19)));
    // The day stays, but the 08:00 it was stored with is removed.
    EXPECT_EQ(a[s("APP_VARNOKE_LOTW_QSLRDATE")], Value::date(date(2010, 6, 15)));
    // The store gives a date item without a date the empty date.
    EXPECT_EQ(a[s("APP_VARNOKE_EQSL_QSLSDATE")], Value::date(platform::ole::kNoDate));
    EXPECT_EQ(a[s("APP_VARNOKE_CLUBLOGDATE")], Value::date(platform::ole::kNoDate));
    // Frequencies are rounded to six decimals, and the distance below to two: 1234.567 becomes
    // 1234.57.
    EXPECT_EQ(a[s("FREQ")], Value(14.025123));
    // The log had no receive band; it comes from FREQ_RX, 7.1 MHz, by way of the fixture's band
    // table.
    EXPECT_EQ(a[s("BAND_RX")], Value(s("40M")));
    // A negative power is not kept but becomes 0.
    EXPECT_EQ(a[s("TX_POWER")], Value(0.0));
    EXPECT_EQ(a[s("DISTANCE")], Value(1234.57));
    // A QSL number of 0 counts as not given and becomes -1; the 7 of the second QSO is kept.
    EXPECT_EQ(a[s("APP_VARNOKE_QSL_NUMBER")], Value(-1));
    EXPECT_EQ(a[s("SFI")], Value(120));
    // A missing index gets -1, while the SFI that was logged is left alone.
    EXPECT_EQ(a[s("K_INDEX")], Value(-1));
    EXPECT_EQ(a[s("APP_VARNOKE_LOTW_MEMBER")], Value(s("Y")));
    // No eQSL membership list is open: the mark is cleared for a callsign.
    EXPECT_EQ(a[s("APP_VARNOKE_EQSL_MEMBER")], Value(QString()));
    // The leading zero goes, so 08 becomes 8; a zone of 0 is no zone and becomes empty text.
    EXPECT_EQ(a[s("ITUZ")], Value(s("8")));
    EXPECT_EQ(a[s("CQZ")], Value(QString()));
    // This QSO was stored without any of these numbers, and they end as 0 instead of Null.
    const Row& b = rows[1];
    EXPECT_EQ(b[s("FREQ")], Value(0.0));
    EXPECT_EQ(b[s("FREQ_RX")], Value(0.0));
    EXPECT_EQ(b[s("DISTANCE")], Value(0.0));
    EXPECT_EQ(b[s("TX_POWER")], Value(0.0));
    // Without a callsign there is nothing to look up in a membership list, so the mark that
    // follows from the received QSL stays.
    EXPECT_EQ(b[s("APP_VARNOKE_EQSL_MEMBER")], Value(s("Y")));
    EXPECT_EQ(b[s("APP_VARNOKE_QSL_NUMBER")], Value(7));
    // Shows that two different numbers compare as unequal, so the equality checks above carry
    // weight.
    EXPECT_TRUE(b[s("APP_VARNOKE_QSL_NUMBER")] != Value(-1));
    EXPECT_EQ(rows[2][s("APP_VARNOKE_EQSL_MEMBER")], Value(s(" ")));
    EXPECT_EQ(rows[2][s("APP_VARNOKE_LOTW_MEMBER")], Value(s(" ")));
}

TEST_F(ContentMigration, TheNotificationWindowShowsThePassAndTheDebugLogFollowsIt) {
    // Four QSOs on a bar that runs from 0 to 1000 give steps of 250, which are the values expected
    // below.
    migrationLog(s("20"), {qso({{"Call", s("K1A")}}), qso({{"Call", s("K2B")}}), qso({{"Call", s("K3C")}}),
                           qso({{"Call", s("K4D")}})},
                 {{{s("MYQTHID"), s("Home")}, {s("Grid"), s("FN31")}}});
    // What the window shows after each QSO.
    QStringList seen;
    QObject watcher;
    // The handler reads the window while the migration is still running; once it has ended the
    // window is hidden and these states are gone.
    QObject::connect(&notificationNotices(), &NotificationNotices::progressAdvanced, &watcher, [&seen](int, int) {
        NotificationWindow& w = notificationWindow();
        const auto& bar = w.RecomputeProgress;
        seen << QStringList{w.caption(), w.Info.caption(), bar.toolTipText(), QString::number(bar.min()),
                            QString::number(bar.max()), QString::number(bar.value()),
                            bar.visible() ? s("shown") : s("hidden")}
                    .join(QLatin1Char('|'));
    });
    migrate();
    const QString head = s("Automatic Log Update|Updating 4 logged QSOs|Progress of logged QSO updating|0|1000|");
    EXPECT_EQ(seen, (QStringList{head + s("250|shown"), head + s("500|shown"), head + s("750|shown"),
                                 head + s("1000|shown")}));
    EXPECT_FALSE(notificationShown());

    const QString log = errorLog();
    qsizetype at = 0;
    for (const QString& line : {s("CorvelModule.UpdateLog starting"), s("   log requires updating, logstate = 20"),
                                s("   updating myQTHs"), s("   updating QSOs"), s("   QSO count = 4"),
                                s("CorvelModule.UpdateLog complete")}) {
        // Each search starts where the previous line was found, so the lines must come in this
        // order. A missing line gives -1, which is less than at and fails the check.
        const qsizetype found = log.indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString();
        // Keeps the last good position when a line is missing, so the lines after it are still
        // checked for their order.
        at = std::max(at, found);
    }
}

// Covers filling the grid from the coordinates and the coordinates from the grid, for QSOs and for
// myQTHs, and computing distances. One QSO lacks a longitude and one has a latitude that cannot be
// read, to show what happens when the input is not enough.
TEST_F(ContentMigration, GridsCoordinatesAndDistances) {
    const Row home{{s("MYQTHID"), s("Home")}, {s("Latitude"), s("41 30' 0\" N")}, {s("Longitude"), s("73 0' 0\" W")}};
    migrationLog(s("20"),
                 {qso({{"GRIDSQUARE", s("FN31")}}),
                  qso({{"GRIDSQUARE", s("XX")}, {"LAT", s("51 30' 0\" N")}, {"LON", s("0 7' 0\" W")}}),
                  qso({{"GRIDSQUARE", s("XX")}, {"LAT", s("51 30' 0\" N")}}),
                  qso({{"DISTANCE", 0.4}, {"LAT", s("51 30' 0\" N")}, {"LON", s("0 7' 0\" W")}, {"ANT_PATH", s("S")},
                       {"MYQTHID", s("Home")}, {"GRIDSQUARE", s("IO91")}}),
                  qso({{"LAT", s("somewhere")}, {"LON", s("0 7' 0\" W")}, {"ANT_PATH", s("S")}, {"MYQTHID", s("Home")}})},
                 {home, {{s("MYQTHID"), s("Grid only")}, {s("Grid"), s("FN31")}},
                  {{s("MYQTHID"), s("Coordinates only")}, {s("Latitude"), s("41 30' 0\" N")}, {s("Longitude"), s("73 0' 0\" W")}}});
    // Made visible first, so that finding it hidden at the end shows that the migration did it.
    corvelSetup().NoMyQTHsLabel.setVisible(true);
    migrate();
    const auto rows = qsos();
    // The centre of the square: FN31 runs from 41 to 42 degrees north and from 74 to 72 degrees
    // west, which gives 41 30' N and 73 W.
    EXPECT_EQ(rows[0][s("LAT")], Value(s("41 30' 0\" N")));
    EXPECT_EQ(rows[0][s("LON")], Value(s("73 0' 0\" W")));
    // XX is not a grid, so the coordinates replace it. The same rule leaves the next QSO's XX in
    // place, because a latitude alone fixes no square.
    EXPECT_EQ(rows[1][s("GRIDSQUARE")], Value(s("IO91wm")));
    EXPECT_EQ(rows[2][s("GRIDSQUARE")], Value(s("XX")));
    // Kept for the second half, which must reach the same number under another unit setting. The
    // 0.4 that was logged has been replaced by the computed distance.
    const double km = rows[3][s("DISTANCE")].toDouble();
    EXPECT_NEAR(km, 5451, 5); // FN31 to London
    // The latitude "somewhere" cannot be read, so there is no distance to compute and the item
    // ends as 0.
    EXPECT_EQ(rows[4][s("DISTANCE")], Value(0.0));
    const auto qths = rowsOf(path(), s("QTHs"));
    // Worked out from the coordinates: 41.5 N and 73 W lie in the middle of FN31, at the start of
    // the subsquare mm.
    EXPECT_EQ(qths[0][s("GRID")], Value(s("FN31mm")));
    EXPECT_EQ(qths[1][s("LATITUDE")], Value(s("41 30' 0\" N")));
    EXPECT_EQ(qths[1][s("LONGITUDE")], Value(s("73 0' 0\" W")));
    EXPECT_EQ(qths[2][s("GRID")], Value(s("FN31mm")));
    EXPECT_FALSE(corvelSetup().NoMyQTHsLabel.visible());

    // With miles selected the stored distance is still in kilometres.
    corvelSetup().DistanceUnit[0].setValue(true);
    // The two settings exclude each other like option buttons: choosing the first has cleared the
    // second.
    EXPECT_FALSE(corvelSetup().DistanceUnit[1].value());
    // The path is in lower case this time and must give the same distance as the S of the first
    // run.
    migrationLog(s("20"), {qso({{"DISTANCE", 0.4}, {"LAT", s("51 30' 0\" N")}, {"LON", s("0 7' 0\" W")},
                                {"ANT_PATH", s("s")}, {"MYQTHID", s("Home")}})},
                 {home});
    migrate();
    EXPECT_NEAR(qsos()[0][s("DISTANCE")].toDouble(), km, 0.05);
}

TEST_F(ContentMigration, UsCountiesAreRebuilt) {
    // One county as logged and as expected after the run, with the number of report lines it
    // causes. The numbers are summed below to check the length of the whole report.
    struct Case {
        const char* entity;
        const char* state;
        const char* county;
        const char* newState;
        const char* newCounty;
        int reports;
    };
    // Entities 291, 6 and 110 are rebuilt to "state,county"; 230 is left alone, and so is "006",
    // which does not count as 6. A prefix is removed only when it is the QSO's own state, so
    // AB-Kings keeps its AB. A missing state is taken from the county if one is there ("ny,Kings"
    // gives NY); a bare "Kings" offers none and stays.
    const Case cases[] = {
        {"291", "NY", "NY Kings County", "NY", "NY,Kings", 2},
        {"291", "", "ny,Kings", "NY", "ny,Kings", 1},
        {"291", "TX", "Harris", "TX", "TX,Harris", 1},
        {"6", "NY", "NY - Kings", "NY", "NY,Kings", 1},
        {"110", "NY", "AB-Kings", "NY", "NY,AB-Kings", 1},
        {"291", "NY", ",Kings", "NY", "NY,Kings", 1},
        {"291", "NY", "Harris", "NY", "NY,Harris", 1},
        {"291", "CA", "Kings County", "CA", "CA,Kings", 2},
        {"230", "BY", "Bayern County", "BY", "Bayern County", 0},
        {"006", "NY", "Kings", "NY", "Kings", 0},
        {"291", "", "Kings", "", "Kings", 0},
    };
    std::vector<Row> rows;
    for (const Case& c : cases)
        rows.push_back(qso({{"Call", s("K1ABC")}, {"DXCCID", s(c.entity)}, {"State", s(c.state)}, {"CNTY", s(c.county)}}));
    // Exactly 40 characters, with an ending that can be told from the rest. Putting "TX," in front
    // makes 43, and the result expected below is cut to 40, so the last three are lost.
    const QString forty = QString(38, QLatin1Char('x')) + s("yz");
    rows.push_back(qso({{"Call", s("K2L")}, {"DXCCID", s("291")}, {"State", s("TX")}, {"CNTY", forty}}));
    migrationLog(s("20"), rows);
    migrate();
    const auto out = qsos();
    int reports = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(out[i][s("STATE")].toString(), s(cases[i].newState)) << cases[i].county;
        EXPECT_EQ(out[i][s("CNTY")].toString(), s(cases[i].newCounty)) << cases[i].county;
        EXPECT_EQ(out[i][s("PRIMARYINVALID")], Value(s("N")));
        EXPECT_EQ(out[i][s("SECONDARYINVALID")], Value(s("N")));
        reports += cases[i].reports;
    }
    EXPECT_EQ(out.back()[s("CNTY")].toString(), s("TX,") + forty.left(37));
    const QStringList lines = reportLines();
    // Five heading lines, the 10 reports of the table and one for the long county make 16.
    ASSERT_EQ(lines.size(), 5 + reports + 1);
    // Both reports of one QSO name the county as it was read.
    EXPECT_TRUE(lines[5].endsWith(s("Update: county changed from NY Kings County to NY,Kings County")));
    EXPECT_TRUE(lines[6].endsWith(s("Update: county changed from NY Kings County to NY,Kings")));
    EXPECT_TRUE(lines[7].endsWith(s("Update: state changed from <missing> to NY")));
}

// Builds small subdivision databases with a known set of codes, so that each QSO's two marks
// follow from what the lists hold.
TEST_F(ContentMigration, SubdivisionValidityMarksAndTheAlert) {
    // Subdivision lists of the United States (291) and of Germany (230).
    const QString primary = dir.file(s("Primary.mdb")), secondary = dir.file(s("Secondary.mdb"));
    {
        dao::Database p = dao::Engine::instance().createDatabase(primary);
        // The entity id is part of the table name, so each entity has a code list of its own.
        for (const char* table : {"Primary_291", "Primary_230"}) {
            dao::TableDef t = p.createTableDef(s(table));
            t.appendField(FieldInfo::make(s("Code"), FieldType::Text, 16));
            p.appendTableDef(t);
        }
        // The catalogs: both entities have secondary subdivisions.
        dao::TableDef primarySettings = p.createTableDef(s("Settings"));
        primarySettings.appendField(FieldInfo::make(s("Version"), FieldType::Text, 32));
        primarySettings.appendField(FieldInfo::make(s("Date"), FieldType::Date));
        p.appendTableDef(primarySettings);
        dao::TableDef primaries = p.createTableDef(s("Primaries"));
        primaries.appendField(FieldInfo::make(s("DXCCID"), FieldType::Long));
        primaries.appendField(FieldInfo::make(s("Country"), FieldType::Memo));
        primaries.appendField(FieldInfo::make(s("HasOblasts"), FieldType::Text, 1));
        primaries.appendField(FieldInfo::make(s("HasSecondaries"), FieldType::Text, 1));
        p.appendTableDef(primaries);
        // Closed before addRows(), which is given the file's path and not this open database.
        p.close();
        addRows(primary, s("Settings"), {{{s("Version"), s("1")}}});
        addRows(primary, s("Primaries"), {{{s("DXCCID"), Value(291)}, {s("HasSecondaries"), s("Y")}},
                                          {{s("DXCCID"), Value(230)}, {s("HasSecondaries"), s("Y")}}});
        addRows(primary, s("Primary_291"), {{{s("Code"), s("NY")}}, {{s("Code"), s("TX")}}});
        addRows(primary, s("Primary_230"), {{{s("Code"), s("BY")}}});
        dao::Database q = dao::Engine::instance().createDatabase(secondary);
        for (const char* table : {"Secondary_291", "Secondary_230"}) {
            dao::TableDef t = q.createTableDef(s(table));
            t.appendField(FieldInfo::make(s("Code"), FieldType::Memo));
            t.appendField(FieldInfo::make(s("PrimaryCode"), FieldType::Text, 16));
            q.appendTableDef(t);
        }
        dao::TableDef secondarySettings = q.createTableDef(s("Settings"));
        secondarySettings.appendField(FieldInfo::make(s("Version"), FieldType::Text, 32));
        secondarySettings.appendField(FieldInfo::make(s("Date"), FieldType::Date));
        q.appendTableDef(secondarySettings);
        dao::TableDef catalog = q.createTableDef(s("Secondaries"));
        catalog.appendField(FieldInfo::make(s("DXCCID"), FieldType::Long));
        q.appendTableDef(catalog);
        q.close();
        addRows(secondary, s("Settings"), {{{s("Version"), s("1")}}});
        addRows(secondary, s("Secondaries"), {{{s("DXCCID"), Value(291)}}, {{s("DXCCID"), Value(230)}}});
        addRows(secondary, s("Secondary_291"), {{{s("Code"), s("NY,Kings")}, {s("PrimaryCode"), s("NY")}}});
        // The German code is stored as #01, while the QSOs below name 01 and 02: the first is
        // found in spite of the sign, the second is not.
        addRows(secondary, s("Secondary_230"), {{{s("Code"), s("#01")}, {s("PrimaryCode"), s("BY")}}});
    }
    OpenSubdivisionDatabases(primary, secondary);
    migrationLog(s("20"), {qso({{"DXCCID", s("291")}, {"State", s("NY")}, {"CNTY", s("NY,Kings")}}),
                           qso({{"DXCCID", s("291")}, {"State", s("NY")}, {"CNTY", s("NY,Queens")}}),
                           qso({{"DXCCID", s("230")}, {"State", s("BY")}, {"CNTY", s("02")}}),
                           qso({{"DXCCID", s("230")}, {"State", s("BY")}, {"CNTY", s("01")}})});
    // The answer must be waiting before the run starts, because the alert comes up inside
    // migrate().
    dialogs.answerMsgBox(platform::vbOK);
    migrate();
    const auto out = qsos();
    EXPECT_EQ(out[0][s("SECONDARYINVALID")], Value(s("N")));
    EXPECT_EQ(out[1][s("SECONDARYINVALID")], Value(s("Y")));
    // The two marks are independent: NY is a listed state even though NY,Queens is not a listed
    // county.
    EXPECT_EQ(out[1][s("PRIMARYINVALID")], Value(s("N")));
    EXPECT_EQ(out[2][s("SECONDARYINVALID")], Value(s("Y")));
    EXPECT_EQ(out[3][s("SECONDARYINVALID")], Value(s("N")));
    // One alert for the whole run, although two QSOs were marked.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, s("Varnoke Log Update"));
    EXPECT_EQ(dialogs.calls()[0].text, s("One or more QSOs specifies an invalid primary or secondary administrative "
                                         "subdivision\r\n\r\nactivate the Broke filter to view these QSOs in the Log "
                                         "Page Display"));

    // A non-US invalid county alone marks the QSO without the alert; with
    // checking switched off every QSO is valid.
    migrationLog(s("20"), {qso({{"DXCCID", s("230")}, {"State", s("BY")}, {"CNTY", s("02")}})});
    migrate();
    EXPECT_EQ(qsos()[0][s("SECONDARYINVALID")], Value(s("Y")));
    corvelSetup().EnableSubdivisionInvalidityCheck.setValue(0);
    migrationLog(s("20"), {qso({{"DXCCID", s("291")}, {"State", s("ZZ")}, {"CNTY", s("ZZ,Nowhere")}})});
    migrate();
    // ZZ is on neither list, so with checking on it would be marked; N here comes from the switch.
    EXPECT_EQ(qsos()[0][s("PRIMARYINVALID")], Value(s("N")));
    EXPECT_EQ(qsos()[0][s("SECONDARYINVALID")], Value(s("N")));
}

// Exchanging day and month is not a step that can be repeated: a second pass would turn 5 March
// back into 3 May. A run that fails halfway must therefore leave no QSO changed, and this test
// fails a run after its first store and then lets it succeed.
TEST_F(ContentMigration, AFailedRunChangesNothingSoTheNextRunExchangesDatesOnce) {
    const Value begin = Value::date(date(2010, 6, 20));
    migrationLog(s("20"), {qso({{"Call", s("K1ABC")}, {"QSO_Begin", begin}, {"QSLRDATE", Value::date(date(2010, 5, 3))}}),
                           qso({{"Call", s("W2XYZ")}, {"QSO_Begin", begin}, {"QSLRDATE", Value::date(date(2010, 4, 2))}})});
    // The migration gives both QSOs the RX_PWR -1: a unique index on it makes
    // the second QSO's store fail after the first one's was written.
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        db.tableDef(s("QSOs")).appendIndex({s("OneRXPower"), {s("RX_PWR")}, false, true});
        db.close();
    }
    migrate();
    // The error is logged twice on its way up: first with the callsign of the QSO that failed,
    // then by the run as a whole.
    EXPECT_TRUE(errorLog().contains(s("program error 3022 in module CorvelModule.UpdateQSORecordset, theCall = W2XYZ")));
    EXPECT_TRUE(errorLog().contains(s("program error 3022 in module CorvelModule.UpdateLog")));
    EXPECT_EQ(setting(s("State")), s("20"));
    // The first QSO had already been written when the second failed, yet its old date is back, and
    // its NAME is Null again.
    EXPECT_EQ(qsos()[0][s("QSLRDATE")], Value::date(date(2010, 5, 3)));
    EXPECT_TRUE(qsos()[0][s("NAME")].isNull());
    // The last two events show that the pointer and the lock are given back after a failure too.
    EXPECT_EQ(shell.events.mid(shell.events.size() - 2), (QStringList{s("pointer 0"), s("command off")}));
    EXPECT_FALSE(notificationShown());

    // The second QSO's own RX_PWR keeps the index satisfied.
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        rs.findFirst(s("[Call]='W2XYZ'"));
        rs.edit();
        // With 5 here the -1 given to the first QSO is the only one, so both rows can be stored.
        rs.setValue(s("RX_PWR"), Value(5));
        rs.update();
        rs.close();
        db.close();
    }
    migrate();
    EXPECT_EQ(setting(s("State")), s("27"));
    // Exchanged exactly once: 3 May to 5 March here, and 2 April to 4 February for the other QSO.
    EXPECT_EQ(qsos()[0][s("QSLRDATE")], Value::date(date(2010, 3, 5)));
    EXPECT_EQ(qsos()[1][s("QSLRDATE")], Value::date(date(2010, 2, 4)));
}

// A slash cannot be part of a file name, so the name has a hyphen in its place and keeps the
// letters as entered; the heading shows the callsign with its slash, in upper case.
TEST_F(ContentMigration, ReportNamesForCallsignsWithSlashes) {
    corvelSetup().MyCallsign.setText(s("q0qqq/p"));
    migrationLog(s("20"), {qso({{"Call", s("VE2AA")}, {"DXCCID", s("1")}, {"State", s("PQ")}})});
    migrate();
    const QStringList lines = reportLines(s("q0qqq-p"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], s("Q0QQQ/P Log Update Actions Report ") + reportToday());
    // A second run on the same day replaces the report.
    migrationLog(s("20"), {qso({{"Call", s("VE3BB")}, {"DXCCID", s("1")}, {"State", s("PQ")}})});
    migrate();
    // Five heading lines and one action: had the second run appended to the first report, there
    // would be more.
    EXPECT_EQ(reportLines(s("q0qqq-p")).size(), 6);
    EXPECT_TRUE(reportLines(s("q0qqq-p"))[5].startsWith(s("VE3BB")));
}

// With no QSOs and no myQTHs there is nothing to convert, but the state must still move to 27, or
// the log would be taken for an old one at each opening.
TEST_F(ContentMigration, ALogWithoutQSOsReachesTheCurrentState) {
    migrationLog(s("3"), {});
    migrate();
    EXPECT_EQ(setting(s("State")), s("27"));
    EXPECT_FALSE(logBound); // nothing rebound
    EXPECT_FALSE(qthBound); // no myQTH rows: the display is left as it was

    // At state 0 the empty progress table cannot be moved to its first row:
    // that step is reported on its own and the migration goes on.
    migrationLog(s("0"), {});
    migrate();
    EXPECT_TRUE(errorLog().contains(s("in module CorvelModule.NormalizeProgressTable")));
    // The failure of the one step does not reach the run itself, which goes on to store the new
    // state.
    EXPECT_FALSE(errorLog().contains(s("in module CorvelModule.UpdateLog")));
    EXPECT_EQ(setting(s("State")), s("27"));
    EXPECT_EQ(setting(s("LastQSONumber")), s("0"));
}

#include "ContentMigrationTest.moc"
