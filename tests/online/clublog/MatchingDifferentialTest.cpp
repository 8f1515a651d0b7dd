// The matching of a service's record to a logged QSO, as the log's indexed
// queries do it, against a plain walk through the Log Page Display's QSOs in
// their order: on a log of 5,000 QSOs where calls, bands and times crowd
// each other, every probe finds the same QSO (or none) both ways. Club Log
// matches a confirmation within 16 minutes of its begin, QRZ a record of the
// logbook within 60 seconds of its minute.
#include "online/clublog/ClubLogLog.h"

#include "online/clublog/ClubLogConfirmations.h"
#include "online/qrz/QRZLogbook.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace clublogtest {
namespace {

struct Logged {
    int number;
    QString call, band, mode, station;
    qint64 second; // seconds since the log's first day
};

constexpr int kQSOs = 5000;
const double kFirstDay = platform::ole::fromParts(2024, 3, 1, 0, 0, 0);

double oleAt(qint64 second) { return kFirstDay + static_cast<double>(second) / 86400.0; }

bool digital(const QString& mode) { return mode == u"FT8" || mode == u"RTTY"; }

class MatchingDifferentialTest : public ClubLogLogTest {
protected:
    // The log: 40 calls (one with "/", one with an apostrophe) on 3 bands in
    // 4 modes over one day, so that a call and band meet again within
    // minutes; one QSO in ten from another station, which the display's
    // filter leaves out.
    void SetUp() override {
        ClubLogLogTest::SetUp();
        std::mt19937 random(20240301);
        QStringList calls;
        for (int i = 0; i < 38; ++i)
            calls << QStringLiteral("K%1AB").arg(i);
        calls << QStringLiteral("VP2E/W1AW") << QStringLiteral("EI9O'B");
        const QStringList bands{QStringLiteral("20M"), QStringLiteral("40M"), QStringLiteral("15M")};
        const QStringList modes{QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FT8"), QStringLiteral("RTTY")};
        dao::WriteBatch batch(db);
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        for (int i = 0; i < kQSOs; ++i) {
            Logged q{i + 1,
                     calls[static_cast<int>(random() % calls.size())],
                     bands[static_cast<int>(random() % bands.size())],
                     modes[static_cast<int>(random() % modes.size())],
                     random() % 10 == 0 ? QStringLiteral("K1XYZ") : QStringLiteral("K1ABC"),
                     static_cast<qint64>(random() % 86400)};
            // Some QSOs share their begin with another of the call and band.
            if (i > 0 && random() % 8 == 0) {
                const Logged& twin = log[static_cast<size_t>(random() % log.size())];
                q.call = twin.call;
                q.band = twin.band;
                q.second = twin.second;
            }
            rs.addNew();
            rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER), dao::Value(q.number));
            rs.setValue(CorvelModule::QSOFieldName(Item::Call), dao::Value(q.call));
            rs.setValue(CorvelModule::QSOFieldName(Item::Band), dao::Value(q.band));
            rs.setValue(CorvelModule::QSOFieldName(Item::Mode), dao::Value(q.mode));
            rs.setValue(CorvelModule::QSOFieldName(Item::STATION_CALLSIGN), dao::Value(q.station));
            rs.setValue(CorvelModule::QSOFieldName(Item::QSO_Begin), dao::Value::date(oleAt(q.second)));
            rs.update();
            log.push_back(q);
        }
        rs.close();
        batch.commit();
        // The display: one station, by call, newest first within a call.
        CorvelModule::LogRecordset().setFilter(s("STATION_CALLSIGN = 'K1ABC'"));
        CorvelModule::LogRecordset().setSort(s("Call, QSO_Begin DESC, APP_Varnoke_QSO_NUMBER"));
        CorvelModule::LogRecordset().requery();
        // The same order as the walk goes.
        for (const Logged& q : log)
            if (q.station == u"K1ABC")
                shown.push_back(&q);
        std::stable_sort(shown.begin(), shown.end(), [](const Logged* a, const Logged* b) {
            if (a->call != b->call)
                return a->call < b->call;
            if (a->second != b->second)
                return a->second > b->second;
            return a->number < b->number;
        });
    }

    // Probes near logged QSOs, at the ends of the windows and just past
    // them, with the mode kept or changed, and a call the log lacks.
    struct Probe {
        QString call, band, mode;
        qint64 second;
    };
    std::vector<Probe> probes(unsigned seed) const {
        std::mt19937 random(seed);
        const qint64 offsets[] = {0, 1, -1, 59, -59, 60, -60, 61, 959, -959, 960, -960, 961, -961};
        const QStringList modes{QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FT8"), QStringLiteral("RTTY")};
        std::vector<Probe> out;
        for (int i = 0; i < 1500; ++i) {
            const Logged& near = log[static_cast<size_t>(random() % log.size())];
            Probe p{near.call, near.band, near.mode, near.second};
            p.second += i % 3 == 0 ? static_cast<qint64>(random() % 2401) - 1200
                                   : offsets[random() % std::size(offsets)];
            p.second = std::clamp<qint64>(p.second, 0, 86399); // the log's one day
            if (random() % 3 == 0)
                p.mode = modes[static_cast<int>(random() % modes.size())];
            if (i % 50 == 0)
                p.call = QStringLiteral("N0NE");
            out.push_back(p);
        }
        return out;
    }

    // The QSO number at the recordset's row.
    static int number(const dao::Recordset& rs) {
        return static_cast<int>(rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)).toLongLong());
    }

    std::vector<Logged> log;
    std::vector<const Logged*> shown;
};

// Club Log: the exact begin, else the first in display order within 16
// minutes whose mode agrees, else the first within them.
TEST_F(MatchingDifferentialTest, ClubLogFindsTheQSOAPlainWalkOfTheDisplayFinds) {
    int found = 0, fallbacks = 0;
    for (const Probe& p : probes(17)) {
        const Logged* exact = nullptr;
        const Logged* moded = nullptr;
        const Logged* first = nullptr;
        int candidates = 0;
        for (const Logged* q : shown) {
            if (q->call != p.call || q->band != p.band || std::abs(q->second - p.second) > 960)
                continue;
            ++candidates;
            if (!first)
                first = q;
            if (!exact && q->second == p.second)
                exact = q;
            if (!moded && (q->mode == p.mode || (digital(q->mode) && digital(p.mode))))
                moded = q;
        }
        const Logged* expected = exact ? exact : moded ? moded : first;
        fallbacks += expected && !exact && expected != first;

        ClubLogModule::ClubLogMatch match{p.call, s("291"), QString(), p.band, p.mode};
        dao::Recordset rs;
        int others = -1;
        const bool matched = ClubLogModule::FindConfirmedQSO(match, oleAt(p.second), rs, &others);
        const std::string what = (p.call + QLatin1Char(' ') + p.band + QLatin1Char(' ') + p.mode + QLatin1Char(' ') +
                                  QString::number(p.second)).toStdString();
        ASSERT_EQ(matched, expected != nullptr) << what;
        if (!matched)
            continue;
        ++found;
        ASSERT_EQ(number(rs), expected->number) << what;
        EXPECT_EQ(others, candidates - 1) << what;
    }
    EXPECT_GT(found, 900) << "most probes lie near a QSO";
    EXPECT_GT(fallbacks, 10) << "the mode decided some matches";
}

// QRZ: the first in display order of the record's call, band and mode
// within 60 seconds of its minute (both ends left out).
TEST_F(MatchingDifferentialTest, QRZFindsTheQSOAPlainWalkOfTheDisplayFinds) {
    dao::Recordset display = db.openRecordset(s("QSOs"), CorvelModule::LogRecordset().filter(),
                                              CorvelModule::LogRecordset().sort());
    int found = 0;
    for (const Probe& p : probes(29)) {
        const qint64 minute = (p.second / 60) * 60;
        const Logged* expected = nullptr;
        for (const Logged* q : shown)
            if (q->call == p.call && q->band == p.band && q->mode == p.mode && std::abs(q->second - minute) < 60) {
                expected = q;
                break;
            }
        // As the reply's reader hands it on: upper case, "/" again in the call.
        const QString record = QStringLiteral("<CALL:%1>%2 <BAND:3>%3 <MODE:%4>%5 <QSO_DATE:8>20240301 <TIME_ON:4>%6 <EOR>")
                                   .arg(p.call.size())
                                   .arg(p.call, p.band)
                                   .arg(p.mode.size())
                                   .arg(p.mode)
                                   .arg(QTime(0, 0).addSecs(static_cast<int>(minute)).toString(u"HHmm"));
        const std::string what = record.toStdString();
        const QString criteria = ADIF::GenerateADIFQuery(record);
        ASSERT_FALSE(criteria.isEmpty()) << what;
        display.findFirst(criteria);
        ASSERT_EQ(!display.noMatch(), expected != nullptr) << what;
        if (expected) {
            ++found;
            EXPECT_EQ(number(display), expected->number) << what;
        }
    }
    EXPECT_GT(found, 300);
}

} // namespace
} // namespace clublogtest
