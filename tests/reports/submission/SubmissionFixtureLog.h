#pragma once

// A 60-QSO log for the DXCC submission's files, open as the program's log
// and shown whole in the Log Page Display, with the generated entity
// database and mode table: five entities with a progress row (one of them
// deleted), one without, and a QSO without an entity. Twenty-three QSOs are
// marked "S" (cards with QSL numbers, three sharing 12 and two sharing 88,
// LoTW, one both ways); the others are cards "Y" or "N" and LoTW "Y", some
// on the QSL number 40 of a submitted single card. The clock stands at
// 2026-12-28 12:00 UTC, every yield runs at once, every band and mode slot
// but 30 m is tracked, and the station callsign is "vk9/kd2sub".
#include "reference/entities/EntityDatabase.h"
#include "reports/WAZReportLog.h"

#include <QFile>

#include <utility>
#include <vector>

namespace submissionfixture {

using Extras = std::vector<std::pair<const char*, const char*>>;

struct FixtureQSO {
    const char* call;
    const char* entity; // DXCCID
    const char* prefix; // DXCCPrefix
    const char* band;
    const char* mode;
    const char* freq;
    const char* begin;
    const char* card;   // QSL_Rcvd
    const char* lotw;   // APP_Varnoke_LotW_QSL_RCVD
    const char* number; // APP_Varnoke_QSL_NUMBER
    Extras extras = {};
};

// The QSOs marked for the submission, with what each shows.
inline const std::vector<FixtureQSO>& submittedQSOs() {
    static const std::vector<FixtureQSO> qsos = {
        // United States: 20 m verified.
        {"W1AA", "291", "K", "20M", "CW", "14.025", "2023-05-01 10:00:00", "S", "", "12",
         {{"QSO_End", "2023-05-01 10:05:30"}, {"State", "ME"}, {"CNTY", "Cumberland"}, {"CONT", "NA"},
          {"GRIDSQUARE", "FN43"}, {"STATION_CALLSIGN", "KD2SUB"}}},
        {"W1AB", "291", "K", "40M", "CW", "7.0105", "2023-05-02 11:00:00", "S", "", "12",
         {{"State", "ME"}, {"CNTY", "ME , Cumberland"}}},
        {"W1AC", "291", "K", "60M", "USB", "5.357", "2023-05-03 12:00:00", "S", "", "12", {{"CNTY", ",Cumberland"}}},
        {"K2AD", "291", "K", "20M", "USB", "14.25", "2023-06-01 13:00:00", "S", "", "40",
         {{"State", "NY"}, {"CNTY", "Albany"}}},
        {"K2AE", "291", "K", "15M", "RTTY", "21.08", "2023-06-02 14:00:00", "", "S", ""},
        {"K2AF", "291", "K", "60M", "CW", "5.355", "2023-06-03 15:00:00", "S", "", "55"},
        {"K2AG", "291", "K", "20M", "SSB", "14.2", "2023-06-04 16:00:00", "S", "", "1234567"},
        {"K2AH", "291", "K", "80M", "CW", "3.525", "2023-06-05 17:00:00", "S", "S", "17"},
        {"K2AI", "291", "K", "2M", "FM", "145.9", "2023-06-06 18:00:00", "S", "", "",
         {{"PROP_MODE", "SAT"}, {"SAT_NAME", "AO-91"}, {"SAT_MODE", "U/V"}}},
        {"K2AJ", "291", "K", "10M", "FT8", "28.074", "2023-06-07 19:00:00", "S", "", "0"},
        // England: CW verified.
        {"G3AA", "223", "G", "20M", "CW", "0", "2022-01-10 08:00:00", "S", "", "88", {{"CONT", "EU"}}},
        {"G3AB", "223", "G", "30M", "CW", "10.11", "2022-01-11 08:30:00", "", "S", ""},
        {"G3AC", "223", "G", "17M", "USB", "18.13", "2022-01-12 09:00:00", "S", "", "88"},
        // Argentina: nothing verified.
        {"LU1AA", "100", "LU", "20M", "CW", "14.03", "2021-03-01 22:00:00", "S", "", "7"},
        {"LU1AB", "100", "LU", "20M", "CW", "14.031", "2021-03-02 22:10:00", "", "S", ""},
        {"LU1AC", "100", "LU", "40M", "CW", "7.02", "1970-06-01 23:00:00", "S", "", ""},
        {"LU1AD", "100", "LU", "160M", "USB", "1.845", "2021-03-04 23:30:00", "S", "", "999999"},
        // Canada: the entity credit verified, no slot.
        {"VE3AA", "1", "VE", "20M", "USB", "14.3", "2020-07-01 01:00:00", "", "S", ""},
        {"VE3AB", "1", "VE", "6M", "CW", "50.09", "2020-07-02 02:00:00", "S", "", "300"},
        // Canal Zone, a deleted entity.
        {"KZ5AA", "28", "KZ5", "20M", "CW", "14.04", "1978-03-01 12:00:00", "S", "", "21"},
        // Australia: no progress row.
        {"VK2AA", "150", "VK", "20M", "CW", "14.05", "2019-09-09 09:09:09", "S", "", "30"},
        // No entity.
        {"N0ZZ", "", "", "20M", "CW", "14.06", "2019-10-10 10:10:10", "S", "", "500"},
        // On a band without a DXCC slot.
        {"LU1AE", "100", "LU", "70CM", "FM", "432.1", "2021-03-05 20:00:00", "", "S", ""},
    };
    return qsos;
}

// The progress letters of the entities, by slot (3-16 and 19 CountryStatus).
struct FixtureProgress {
    const char* code;
    const char* prefix;
    bool valid;
    std::vector<std::pair<int, const char*>> letters;
};

inline const std::vector<FixtureProgress>& fixtureProgress() {
    static const std::vector<FixtureProgress> rows = {
        {"291", "K", true, {{7, "V"}, {3, "S"}}},
        {"223", "G", true, {{15, "V"}}},
        {"100", "LU", true, {}},
        {"1", "VE", true, {{19, "V"}}},
        {"28", "KZ5", false, {}},
    };
    return rows;
}

class SubmissionFixtureLogTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        setProgressRows();
        testsupport::loadGeneratedModes();
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DXCC.mdb");
        ASSERT_TRUE(QFile::copy(from, dir.file(QStringLiteral("DXCC.mdb"))));
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(dir.file(QStringLiteral("DXCC.mdb"))));
        Options::SetMyCallsign(QStringLiteral("vk9/kd2sub"));
        for (int slot = 3; slot <= 16; ++slot)
            Options::SetAwardCheck(slot, slot != 6);
        for (const FixtureQSO& q : submittedQSOs())
            addFixtureQSO(q);
        addOthers();
        showLog();
    }
    void TearDown() override {
        if (!CorvelModule::LogDisplayRecordset().isOpen())
            showLog(); // the base closes the display a test may have closed

        CorvelModule::CloseDXCCDatabase();
        WAZReportLogTest::TearDown();
    }

    void addFixtureQSO(const FixtureQSO& q) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        const std::pair<const char*, const char*> items[] = {
            {"Call", q.call},   {"DXCCID", q.entity},      {"DXCCPrefix", q.prefix},
            {"Band", q.band},   {"Mode", q.mode},          {"Freq", q.freq},
            {"QSO_Begin", q.begin}, {"QSL_Rcvd", q.card}, {"APP_Varnoke_LotW_QSL_RCVD", q.lotw},
            {"APP_Varnoke_QSL_NUMBER", q.number}};
        for (const auto& [name, value] : items)
            if (*value)
                rs.setValue(QString::fromLatin1(name), QString::fromUtf8(value));
        for (const auto& [name, value] : q.extras)
            rs.setValue(QString::fromLatin1(name), QString::fromUtf8(value));
        rs.update();
    }
    // Thirty-seven QSOs outside the submission: cards "Y" and "N", LoTW "Y",
    // every fifth on QSL number 40.
    void addOthers() {
        static const char* const entities[][2] = {
            {"291", "K"}, {"1", "VE"}, {"100", "LU"}, {"223", "G"}, {"28", "KZ5"}};
        static const char* const bands[] = {"20M", "40M", "15M", "80M", "10M", "17M"};
        static const char* const modes[] = {"CW", "USB", "FT8"};
        for (int i = 0; i < 37; ++i) {
            const QByteArray call = QByteArray("W9F") + QByteArray::number(i).rightJustified(2, '0');
            const QByteArray begin = QByteArray("2018-") + QByteArray::number(1 + i % 12).rightJustified(2, '0') +
                                     QByteArray("-") + QByteArray::number(1 + i % 28).rightJustified(2, '0') +
                                     QByteArray(" 12:00:00");
            addFixtureQSO({call.constData(), entities[i % 5][0], entities[i % 5][1], bands[i % 6], modes[i % 3],
                           "14.1", begin.constData(), i % 2 == 0 ? "Y" : "N", i % 3 == 0 ? "Y" : "",
                           i % 5 == 0 ? "40" : ""});
        }
    }
    // The fixture's progress rows, added beside the log's own (291).
    void setProgressRows() {
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
        for (const FixtureProgress& p : fixtureProgress()) {
            const QString code = QString::fromLatin1(p.code);
            progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), code));
            if (progress.noMatch()) {
                progress.addNew();
                progress.setValue(0, code);
                progress.setValue(1, QString::fromLatin1(p.prefix));
                for (int i = 3; i < ProgressTableDefinitions::kProgressFieldCount; ++i)
                    progress.setValue(i, QString());
            } else {
                progress.edit();
            }
            progress.setValue(2, p.valid);
            for (const auto& [slot, letter] : p.letters)
                progress.setValue(slot, QString::fromLatin1(letter));
            progress.update();
        }
        CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    }
};

} // namespace submissionfixture
