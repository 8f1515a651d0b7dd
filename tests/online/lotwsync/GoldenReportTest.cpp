// A confirmation report of several hundred records applied to a log of
// 5,000 QSOs, checked against golden files: the items LoTW changed, the
// confirmation letters, the DXCC progress cells and the results
// file. VARNOKE_UPDATE_GOLDEN=1 writes the files anew from a run.
#include "LoTWReportFixture.h"

#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"

namespace lotwsynctest {
namespace {

// The state is tested through its first character, as in *st.state, so a station without one needs
// an empty string and not a null pointer.
struct Station {
    const char* prefix;
    const char* entity;
    const char* zone;
    const char* state;
};

// The loops pick a row with i % 5, so a further row means changing callOf and both loops of the
// test too. W1 and K4 share entity 291, which leaves four Progress rows for five stations.
const Station kStations[] = {{"W1", "291", "5", "MA"}, {"K4", "291", "5", "GA"}, {"VE3", "1", "4", ""},
                             {"DL", "230", "14", ""},   {"JA1", "339", "25", ""}};
const char* const kBands[] = {"20M", "40M", "15M", "2M", "6M"};
const char* const kModes[] = {"CW", "SSB", "FT8", "RTTY"};

// The three letters count i / 5 in base 26, lowest digit first, so calls stay unique for 5 * 26 *
// 26 * 26 QSOs. For i = 16 the station is K4 and i / 5 is 3, giving K4DAA; i = 4999 gives JA1LMB.
QString callOf(int i) {
    const Station& st = kStations[i % 5];
    return QString::fromLatin1(st.prefix) + QChar(u'A' + (i / 5) % 26) + QChar(u'A' + (i / 130) % 26) +
           QChar(u'A' + (i / 3380) % 26);
}

// QSOs start 17 minutes apart, so no two share a start. The last, i = 4999, begins 84,983 minutes
// in, on 1 March 2023 at 00:23.
double beginOf(int i) { return platform::ole::fromParts(2023, 1, 1) + i * 17.0 / 1440.0; }

// All six parts are passed whatever the format asks for; those beyond its last specifier are
// ignored. One function thus serves the log's full date and time and the report's date alone.
QString ymd(double date, const char* format) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    return QString::asprintf(format, p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// A format cannot skip the date arguments that ymd passes first, so the time alone needs its own
// call.
QString hms(double date) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    return QString::asprintf("%02d%02d%02d", p.hour, p.minute, p.second);
}

// VARNOKE_SOURCE_DIR has to name the source tree; when unset it reads as empty and the path starts
// at /tests.
QString goldenPath(const char* name) {
    return qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/online/lotwsync/golden/") +
           QString::fromLatin1(name);
}

class GoldenReportTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        platform::Clock::install(&clock);
        QStringList entities;
        for (const Station& st : kStations) {
            // K4 finds 291 already entered through W1 and is skipped, so that entity's row carries
            // the prefix W1.
            if (entities.contains(s(st.entity)))
                continue;
            entities << s(st.entity);
            dao::Recordset rs = db.openRecordset(s("Progress"));
            rs.addNew();
            rs.setValue(s("CountryCode"), s(st.entity));
            rs.setValue(s("Prefix"), s(st.prefix));
            rs.update();
            rs.close();
        }
        CorvelModule::SetProgressRecordset(db.openRecordset(s("Progress")));
    }
    void TearDown() override {
        // The installed clock is a member of this fixture, so it has to be uninstalled before the
        // fixture is destroyed.
        platform::Clock::install(nullptr);
        LoTWReportTest::TearDown();
    }
    // The golden file's text, or the run's text written as the golden file.
    void compare(const char* name, const QString& text) {
        // A run that updates the files compares nothing, so a difference cannot fail it.
        if (qEnvironmentVariableIntValue("VARNOKE_UPDATE_GOLDEN") == 1) {
            testsupport::writeFile(goldenPath(name), text.toUtf8());
            return;
        }
        const QStringList golden = QString::fromUtf8(testsupport::readFile(goldenPath(name))).split(s("\n"));
        const QStringList got = text.split(s("\n"));
        // Past the end of a list value(i) gives an empty string, which lets the loop run to the
        // longer length. A failed ASSERT_EQ leaves only this function, so the test still goes on
        // to its later comparisons.
        for (qsizetype i = 0; i < std::max(golden.size(), got.size()); ++i)
            ASSERT_EQ(got.value(i), golden.value(i)) << name << " line " << i + 1;
    }
    platform::ManualClock clock{QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC)};
};

TEST_F(GoldenReportTest, AReportOfSeveralHundredRecordsOnAFiveThousandQSOLog) {
    {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        for (int i = 0; i < 5000; ++i) {
            const Station& st = kStations[i % 5];
            // The band changes after 5 QSOs and the mode after 25, so 100 QSOs in a row hold each
            // combination of station, band and mode once.
            const QString band = QString::fromLatin1(kBands[(i / 5) % 5]);
            rs.addNew();
            auto set = [&rs](int item, const QString& value) { rs.setValue(CorvelModule::QSOFieldName(item), value); };
            set(Item::Call, callOf(i));
            set(Item::Band, band);
            set(Item::Mode, QString::fromLatin1(kModes[(i / 25) % 4]));
            set(Item::QSO_Begin, ymd(beginOf(i), "%04d-%02d-%02d %02d:%02d:%02d"));
            set(Item::STATION_CALLSIGN, s("K1ABC"));
            set(Item::DXCCID, s(st.entity));
            set(Item::APP_Varnoke_LotW_QSLSDATE, s("4000-01-01"));
            set(Item::APP_Varnoke_LotW_QSLRDATE, s("4000-01-01"));
            if (i % 3 == 0)
                set(Item::CQZ, s(st.zone));
            if (*st.state && i % 4 != 1)
                set(Item::State, s(st.state));
            if (band == QLatin1String("2M") || band == QLatin1String("6M"))
                set(Item::GRIDSQUARE, i % 2 ? s("FN42") : s("FN31pr"));
            if (i % 17 == 0)
                set(Item::APP_Varnoke_ClubLog, s("Y"));
            rs.update();
        }
        rs.close();
    }
    QStringList records;
    // Every eighth QSO gets a record, from i = 0 to 4992, which makes 625 records.
    for (int i = 0; i < 5000; i += 8) {
        const Station& st = kStations[i % 5];
        // DL records start 20 seconds later than the logged QSO, so the two times differ. For i =
        // 8 the log has 02:16:00 and the report 021620.
        const double begin = beginOf(i) + (i % 5 == 3 ? 20.0 / 86400 : 0);
        // N0NE has a prefix that callOf never produces, so these records name a call absent from
        // the log; at i = 16 it stands in place of K4DAA. Every thirteenth QSO, such as i = 104,
        // is reported with QSL_RCVD N.
        QString r = tag("STATION_CALLSIGN", s("K1ABC")) +
                    tag("CALL", i % 50 == 16 ? s("N0NE") : callOf(i)) + tag("BAND", s(kBands[(i / 5) % 5])) +
                    tag("MODE", s(kModes[(i / 25) % 4])) + tag("QSO_DATE", ymd(begin, "%04d%02d%02d")) +
                    tag("TIME_ON", hms(begin)) +
                    tag("QSL_RCVD", i % 13 == 0 ? s("N") : s("Y")) + tag("QSLRDATE", s("20240315")) +
                    tag("DXCC", s(st.entity));
        if (i % 3 == 0)
            r += tag("CREDIT_GRANTED", s("DXCC:LOTW"));
        // Zone 3 belongs to no station in the table, so it contradicts a logged zone. At i = 168
        // the log has 14 for DL and the report says 3.
        r += tag("CQZ", i % 7 == 0 ? s("3") : s(st.zone));
        // NH contradicts the logged MA or GA: at i = 360 the log has MA. Stations without a state
        // send no STATE tag.
        if (*st.state)
            r += tag("STATE", i % 9 == 0 ? s("NH") : s(st.state));
        if (i % 11 == 0)
            r += tag("VUCC_GRIDS", s("FN42,FN43"));
        else
            r += tag("GRIDSQUARE", i % 2 ? s("FN42hn") : s("FN31"));
        records << r + s("<eor>\r\n");
    }
    // The pointer from constData() lives until the end of this statement, which is enough because
    // qslHeader copies the text.
    writeReport(qslHeader(QByteArray::number(records.size()).constData()), records);
    ADIF::SetLotWQSLMismatchMode(3);
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetWAZMixedCheck(true);
    Options::SetRealtimeProgressDisplayCheck(1, true);
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Options::SetWASCheck(true);
    for (int column : {3, 5, 8})
        Options::SetVUCCBandCheck(column, true);
    for (int column : {4, 5, 7, 9, 14, 15, 16})
        Options::SetAwardCheck(column, true);
    importQSLs();

    QString items;
    // Start times are distinct, so ordering by QSO_Begin leaves no ties that could shuffle the
    // lines between runs.
    dao::Recordset log = db.openRecordset(s("QSOs"), QString(), s("QSO_Begin"));
    for (log.moveFirst(); !log.eof(); log.moveNext()) {
        auto v = [&log](int item) { return CorvelModule::GetQSOField(log, item); };
        // A QSO with all three items empty is left out, which keeps the golden file to the rows
        // the import marked.
        if (v(Item::APP_Varnoke_LotW_QSL_RCVD).isEmpty() && v(Item::APP_Varnoke_SELECT).isEmpty() &&
            v(Item::APP_Varnoke_LotW_MEMBER).isEmpty())
            continue;
        items += QStringList{v(Item::Call),
                             v(Item::QSO_Begin),
                             v(Item::APP_Varnoke_LotW_QSL_SENT),
                             v(Item::APP_Varnoke_LotW_QSL_RCVD),
                             v(Item::APP_Varnoke_LotW_QSLSDATE),
                             v(Item::APP_Varnoke_LotW_QSLRDATE),
                             v(Item::APP_Varnoke_LotWConfirmation),
                             v(Item::GRIDSQUARE),
                             v(Item::CQZ),
                             v(Item::State),
                             v(Item::APP_Varnoke_SELECT),
                             v(Item::APP_Varnoke_LotW_MEMBER),
                             v(Item::APP_Varnoke_ClubLog)}
                     .join(s("|")) +
                 s("\n");
    }
    log.close();
    compare("items.txt", items);

    QString progress;
    dao::Recordset rs = db.openRecordset(s("Progress"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        // Cells are taken by position across all fields, so a column added to Progress changes
        // every line of the golden file.
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << rs.value(c).toString();
        progress += cells.join(s("|")) + s("\n");
    }
    rs.close();
    compare("progress.txt", progress);
    // resultLines has split the text at CRLF, so the golden file holds plain line feeds.
    compare("results.txt", resultLines().join(s("\n")) + s("\n"));
}

} // namespace
} // namespace lotwsynctest
