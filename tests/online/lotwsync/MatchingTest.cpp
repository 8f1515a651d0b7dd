// Finding the logged QSO of a LoTW record: the exact time, then the window
// around its minute; the mode groups of the two importers; every candidate
// tried in the display's order; duplicates; the station callsign; quotes.
#include "LoTWReportFixture.h"

namespace lotwsynctest {
namespace {

class MatchingTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        ASSERT_TRUE(ADIF::OpenSyncResultsFile(resultsPath(), false));
    }
    // Matches the record against the Log Page Display; the matched QSO's
    // start, or "no match" / "mode mismatch".
    QString match(const QString& adif, bool accepted = false) {
        record(adif, accepted ? ADIF::ImportMode::LotWQSO : ADIF::ImportMode::LotWQSL);
        ADIF::LoTWRecord rec{importing.record};
        if (!ADIF::BuildQSOBegin(rec))
            return s("invalid start");
        dao::Recordset shown = showLog();
        const ADIF::MatchOutcome outcome = ADIF::MatchRecord(shown, rec, accepted, s("test"));
        if (outcome == ADIF::MatchOutcome::NoMatch)
            return s("no match");
        if (outcome == ADIF::MatchOutcome::ModeMismatch)
            return s("mode mismatch");
        return CorvelModule::GetQSOField(shown, Item::QSO_Begin) + s(" ") + CorvelModule::GetQSOField(shown, Item::Mode);
    }
    static QString rec(const char* call, const char* mode, const char* time, const char* station = "K1ABC",
                       const char* band = "20M") {
        return tag("CALL", s(call)) + tag("BAND", s(band)) + tag("MODE", s(mode)) + tag("QSO_DATE", s("20240305")) +
               tag("TIME_ON", s(time)) + tag("STATION_CALLSIGN", s(station));
    }
};

TEST_F(MatchingTest, TheExactTimeFirstThenTheMinuteWindowNarrowOrWideByGroupAndImporter) {
    addLogged("W1AW", "20M", "SSB", "2024-03-05 12:30:50");
    EXPECT_EQ(match(rec("W1AW", "SSB", "123020")), s("2024-03-05 12:30:50 SSB"));
    const struct {
        const char* logged;
        const char* mode;
        bool accepted;
        bool found;
    } cases[] = {
        {"2024-03-05 12:31:00", "SSB", false, true},   // the narrow window's end is included
        {"2024-03-05 12:31:05", "SSB", false, false},  // never found
        {"2024-03-05 12:29:30", "SSB", false, false},  // narrow window: before the minute
        {"2024-03-05 12:29:30", "CW", false, true},    // Family: the wide window
        {"2024-03-05 12:29:30", "SSB", true, true},    // the accepted-QSO importer: always wide
        {"2024-03-05 12:28:59", "CW", false, false},
    };
    for (const auto& c : cases) {
        clearLog();
        addLogged("W1AW", "20M", c.mode, c.logged);
        const QString got = match(rec("W1AW", c.mode, "123020"), c.accepted);
        EXPECT_EQ(got != s("no match"), c.found) << c.logged << " " << c.mode << " accepted=" << c.accepted;
    }
}

TEST_F(MatchingTest, ModeGroupsDifferBetweenTheImporters) {
    addLogged("W1AW", "20M", "SSB", "2024-03-05 12:00:00", {{Item::APP_Varnoke_SUBMODE, "USB"}});
    addLogged("W1AW", "20M", "MFSK", "2024-03-05 13:00:00", {{Item::APP_Varnoke_SUBMODE, "FT4"}});
    addLogged("W1AW", "20M", "PSK", "2024-03-05 14:00:00");
    addLogged("W1AW", "20M", "FT8", "2024-03-05 15:00:00");
    addLogged("W1AW", "20M", "CW", "2024-03-05 16:00:00");
    // Phone: the logged mode must count for DXCC phone; SSB is in the In list.
    EXPECT_EQ(match(rec("W1AW", "SSB", "1200")), s("2024-03-05 12:00:00 SSB"));
    EXPECT_EQ(match(rec("W1AW", "FM", "1200")), s("2024-03-05 12:00:00 SSB")) << "any phone mode of the list";
    EXPECT_EQ(match(rec("W1AW", "FM", "1600")), s("no match")) << "CW is not in the list";
    // Family: the logged submode is tried after the mode.
    EXPECT_EQ(match(rec("W1AW", "MFSK", "1300")), s("2024-03-05 13:00:00 MFSK"));
    EXPECT_EQ(match(rec("W1AW", "PSK", "1400")), s("2024-03-05 14:00:00 PSK"));
    // FT8 is a family of the confirmation importer and an exact mode of the other.
    EXPECT_EQ(match(rec("W1AW", "FT8", "1500")), s("2024-03-05 15:00:00 FT8"));
    EXPECT_EQ(match(rec("W1AW", "FT8", "1500"), true), s("2024-03-05 15:00:00 FT8"));
    EXPECT_EQ(match(rec("W1AW", "FT4", "1300"), true), s("2024-03-05 13:00:00 MFSK")) << "the submode is exact";
    // A family that does not cover the logged mode.
    EXPECT_EQ(match(rec("W1AW", "RTTY", "1600")), s("mode mismatch"));
    EXPECT_TRUE(resultMessages().contains(s("Error: mode RTTY reported by LotW doesn't match QSO's mode CW")));
    // DATA: the logged mode must count for DXCC digital.
    EXPECT_EQ(match(rec("W1AW", "DATA", "1500")), s("2024-03-05 15:00:00 FT8"));
    EXPECT_EQ(match(rec("W1AW", "DATA", "1600")), s("mode mismatch"));
    EXPECT_EQ(resultMessages().last(), s("Error: no matching QSO in log"));
}

TEST_F(MatchingTest, EveryCandidateIsTriedInTheDisplaysOrderAndTheOthersAreDuplicates) {
    addLogged("W1AW", "20M", "SSB", "2024-03-05 12:00:00");
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
    EXPECT_EQ(match(rec("W1AW", "CW", "1200")), s("2024-03-05 12:00:00 CW"))
        << "the first candidate's mode fails, the second passes";
    ADIF::LoTWRecord found{importing.record};
    record(rec("W1AW", "CW", "1200"));
    ASSERT_TRUE(ADIF::BuildQSOBegin(found));
    dao::Recordset shown = showLog();
    ASSERT_EQ(ADIF::MatchRecord(shown, found, false, s("test")), ADIF::MatchOutcome::Matched);
    EXPECT_EQ(ADIF::FindDuplicates(shown, found, s("test")).size(), 1u);
    EXPECT_EQ(resultMessages().last(), s("Error: duplicate QSO in log"));
}

TEST_F(MatchingTest, TheStationCallsignCountsUnlessExcludedAndQuotesAreSearchedAsText) {
    addLogged("O'BRIEN", "20M", "CW", "2024-03-05 12:00:00");
    EXPECT_EQ(match(rec("O'BRIEN", "CW", "1200")), s("2024-03-05 12:00:00 CW"));
    EXPECT_EQ(match(rec("O'BRIEN", "CW", "1200", "W9XYZ")), s("no match"));
    Options::SetExcludeOpCallsign(true);
    EXPECT_EQ(match(rec("O'BRIEN", "CW", "1200", "W9XYZ")), s("2024-03-05 12:00:00 CW"));
    EXPECT_EQ(match(rec("X') OR (1=1", "CW", "1200")), s("no match"));
    Options::SetReportUnmatchedQSLs(false);
    const int before = ADIF::importState().ErrorCount;
    EXPECT_EQ(match(rec("K9ZZZ", "CW", "1200")), s("no match"));
    EXPECT_EQ(ADIF::importState().ErrorCount, before) << "unmatched records reported only when asked";
}

TEST_F(MatchingTest, TheQSOStartTakesValidSecondsAndRefusesWhatIsNoDate) {
    const struct {
        const char* date;
        const char* time;
        const char* start;
    } cases[] = {{"20240305", "123075", "2024-03-05 12:30:00"}, {"20240305", "12307", "2024-03-05 12:30"},
                 {"20240305", "1230", "2024-03-05 12:30"},      {"20240305", "123015", "2024-03-05 12:30:15"},
                 {"20241305", "1230", ""},                      {"2024030", "1230", ""}};
    for (const auto& c : cases) {
        ADIF::ClearRecord(importing.record);
        importing.record.import().ImportedQSODate.set(s(c.date));
        importing.record.import().ImportedTimeOn.set(s(c.time));
        ADIF::LoTWRecord r{importing.record};
        const bool valid = ADIF::BuildQSOBegin(r);
        EXPECT_EQ(valid ? r.QSOBeginText : QString(), s(c.start)) << c.date << " " << c.time;
    }
}

} // namespace
} // namespace lotwsynctest
