// The synchronisation results file: its header, the aligned lines of the
// confirmation, note and error writers, and the free format of a Sync All run.
#include "adif/import/ImportState.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/LoTWSyncResults.h"
#include "online/SyncRun.h"
#include "platform/core/Clock.h"
#include "support/TempDir.h"

#include "QStringPrint.h"

#include <QStringList>
#include <gtest/gtest.h>


namespace {

using lotwsynctest::s;

// Tests fill one import record, pass it to the writers and compare the file's lines through
// lines(). The writers also keep counts and header state outside the fixture, so SetUp and
// TearDown reset these around each test.
class SyncResultsTest : public ::testing::Test {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    void SetUp() override {
        CorvelModule::InitializeQSOTableDefinitions();
        ADIF::ResetSyncResultsState();
        ADIF::ClearRecord(importing.record);
        ADIF::ResetSyncResultsCounts();
        // A fatal check here keeps the test body from running without an open results file.
        ASSERT_TRUE(ADIF::OpenSyncResultsFile(path, false));
    }
    void TearDown() override {
        SyncAll::ResetSyncRunState();
        ADIF::ResetSyncResultsState();
        ADIF::ClearRecord(importing.record);
        // The error count belongs to the shared import state. Tests compare it with 1, so a count
        // left behind would spoil the next test.
        ADIF::importState().ErrorCount = 0;
    }

    // The record being imported.
    void record(const char* date, const char* time, const char* call, const char* band, const char* mode,
                const char* submode, const char* station) {
        // The record is reused within a test, so it is cleared first; otherwise the submode of one
        // call could show up in the line of the next.
        ADIF::ClearRecord(importing.record);
        QSORecord& r = importing.record;
        // Date and time go in as ADIF writes them, 20240305 and 0930 or 093015; the writers turn
        // them into 2024-03-05 and 09:30 or 09:30:15.
        r.import().ImportedQSODate.set(s(date));
        r.import().ImportedTimeOn.set(s(time));
        // A field counts as imported only with its valid flag set, so text and flag are set
        // together. An empty argument leaves both alone, like a field missing from the record.
        auto put = [&r](int item, const char* v) {
            if (*v) {
                r[item] = s(v);
                r.import().ImportedFieldValid[item] = true;
            }
        };
        put(Item::Call, call);
        put(Item::Band, band);
        put(Item::Mode, mode);
        put(Item::APP_Varnoke_SUBMODE, submode);
        put(Item::STATION_CALLSIGN, station);
    }
    QStringList lines() {
        // The file is closed before it is read, so that everything written is on disk. This ends
        // the writing, so a test calls lines() after its last writer.
        ADIF::CloseSyncResultsFile();
        const QString text = QString::fromUtf8(testsupport::readFile(path));
        EXPECT_TRUE(text.endsWith(s("\r\n")));
        QStringList out = text.split(s("\r\n"));
        // Splitting after the final line break yields one empty entry that is no line of the file.
        // Dropping it makes the sizes checked below true line counts.
        out.removeLast();
        return out;
    }

    // The order of these members matters: path is built from dir, and each scoped link refers to
    // the object declared just before it. Members are destroyed in reverse, so a link goes before
    // its target.
    testsupport::TempDir dir;
    QString path = dir.file(s("LotW_QSLs_ADI_results.txt"));
    QSLTabLink tab;
    ScopedLink<QSLTabLink> installedTab{tab};
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
};

const char* const kCaptionLine =
    "        Date      Time           Call    Band          Mode       Submode       Station Call    Result";

TEST_F(SyncResultsTest, FirstLineOfAnyKindIsPrecededByTheHeaderAndColumnsAreAlignedAndCut) {
    // The title is set before the first writer runs, because that first line brings the header
    // with it.
    ADIF::SetResultsTitle(s("report header"));
    record("20240305", "0930", "W1AW", "20M", "CW", "", "K1ABC");
    ADIF::RecordNote(importing.record, s("a note"), s("LoTW"));
    record("20240305", "093015", "VP2V/W1ABCDEFGHIJK", "2M", "MFSK", "FT4", "K1ABC");
    ADIF::RecordConfirmation(importing.record, s("new confirmation"), s("SAT"));
    ADIF::LotWImportError(importing.record, s("duplicate QSO in log"));

    const QStringList got = lines();
    // Six header lines (empty, title, two empty, captions, empty) and one line from each of the
    // three writers. The second and third writers add no header of their own.
    ASSERT_EQ(got.size(), 9);
    EXPECT_EQ(got[0], s(""));
    EXPECT_EQ(got[1], s("report header"));
    EXPECT_EQ(got[2], s(""));
    EXPECT_EQ(got[3], s(""));
    EXPECT_EQ(got[4], s(kCaptionLine));
    EXPECT_EQ(got[4].size(), 102);
    EXPECT_EQ(got[5], s(""));
    EXPECT_EQ(got[6], s("  2024-03-05  09:30              W1AW     20M            CW              "
                        "              K1ABC    a note"));
    // The log's mode of MFSK with FT4 in a confirmation line, the band text
    // in place of the band, the call cut to its column.
    EXPECT_EQ(got[7], s("  2024-03-05  09:30:15VP2V/W1ABCDEFGH     SAT           FT4              "
                        "              K1ABC    new confirmation"));
    // An error line shows the record's own mode and submode.
    EXPECT_EQ(got[8], s("  2024-03-05  09:30:15VP2V/W1ABCDEFGH      2M          MFSK           FT4"
                        "              K1ABC    Error: duplicate QSO in log"));
    // Each writer raises its own count, so three lines give one note, one confirmation and one
    // error.
    EXPECT_EQ(ADIF::GetImportNoteCount(), 1);
    EXPECT_EQ(ADIF::GetImportConfirmationCount(), 1);
    EXPECT_EQ(ADIF::importState().ErrorCount, 1);
}

TEST_F(SyncResultsTest, SyncAllWritesOneEmptyLineBeforeTheServicesLinesAndAFreeFormatWithTheService) {
    // With a Sync All in progress the title and captions are left out, and a line names its
    // service instead of relying on columns.
    SyncAll::SetInProgress(true);
    record("20240305", "1407", "VP2V/W1ABCDEFGHIJK", "20M", "FT8", "", "K1ABC");
    ADIF::LotWImportError(importing.record, s("no matching QSO in log"));
    record("20240305", "140712", "W1AW", "20M", "MFSK", "FT4", "K1ABC");
    ADIF::RecordNote(importing.record, s("log vs LotW mismatch"), s("eQSL"));
    record("20240305", "1407", "W1AW", "2M", "FM", "", "K1ABC");
    ADIF::RecordConfirmation(importing.record, s("new confirmation for grid square: FN31"), s("SAT"));

    const QStringList got = lines();
    // One empty line and three results. The free format has no columns to fit, so the 18-character
    // call stays whole, where the aligned format cuts it to 15, and an empty submode leaves no
    // gap.
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[0], s(""));
    EXPECT_EQ(got[1], s("LoTW Sync: 2024-03-05 14:07 VP2V/W1ABCDEFGHIJK 20M FT8 K1ABC no matching QSO in log"));
    EXPECT_EQ(got[2], s("eQSL Sync QSLs: 2024-03-05 14:07:12 W1AW 20M FT4 K1ABC log vs LotW mismatch"));
    // The band text SAT replaces 2M here just as in the aligned format.
    EXPECT_EQ(got[3], s("LoTW Sync QSLs: 2024-03-05 14:07 W1AW SAT FM K1ABC new confirmation for grid square: FN31"));
    EXPECT_EQ(ADIF::importState().ErrorCount, 1);
}

TEST_F(SyncResultsTest, AnUpdateOfEachQSOWritesItsTimedHeaderOnceAndNoneBeforeTheLinesOfLaterQSOs) {
    // The header carries the time of the update, so the clock is fixed to make its text
    // predictable. It is a local object and is uninstalled before the test ends.
    platform::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC));
    platform::Clock::install(&clock);
    ADIF::SetLotWImportKind(5);
    // The header is requested here before any result line exists. The running flag set next tells
    // the writers that they are inside an update of each QSO.
    ADIF::GenerateResultsHeader(true);
    ADIF::SetLotWConfirmationImportRunning(true);
    record("20240305", "0930", "W1AW", "20M", "CW", "", "K1ABC");
    ADIF::RecordNote(importing.record, s("first QSO"), s("LoTW"));
    // The counts return to zero between the two QSOs, yet the second note must not bring a new
    // header while the update is running.
    ADIF::ResetSyncResultsCounts();
    ADIF::RecordNote(importing.record, s("second QSO"), s("LoTW"));
    ADIF::SetLotWConfirmationImportRunning(false);
    platform::Clock::install(nullptr);

    const QStringList got = lines();
    // Six header lines and two notes; a repeated header would make it fourteen.
    ASSERT_EQ(got.size(), 8);
    EXPECT_EQ(got[1], s("Update from LoTW  05-Mar-2024 07:08:09 UTC"));
    EXPECT_EQ(got[4], s(kCaptionLine));
    EXPECT_TRUE(got[6].endsWith(s("    first QSO")));
    EXPECT_TRUE(got[7].endsWith(s("    second QSO")));
}

TEST_F(SyncResultsTest, AfterAnUpdateOfEachQSOTheNextSynchronisationGetsItsHeaderAgain) {
    // Kind 5 alone must not hold the header back. The running flag is off here, so the first error
    // line brings the full header, giving six lines and one result.
    ADIF::SetLotWImportKind(5); // left by the last confirmation import
    ADIF::SetResultsTitle(s("accepted QSOs"));
    record("20240305", "0930", "W1AW", "20M", "CW", "", "K1ABC");
    ADIF::LotWImportError(importing.record, s("missing Operator"));
    const QStringList got = lines();
    ASSERT_EQ(got.size(), 7);
    EXPECT_EQ(got[1], s("accepted QSOs"));
}

// The line is counted before the file refuses it, so the run's summary and
// its error file still know of it.
TEST_F(SyncResultsTest, AWriterWithoutAnOpenFileWritesNothingAndCountsItsLine) {
    // SetUp opened the file, so it is closed here to leave the writers without one.
    ADIF::CloseSyncResultsFile();
    record("20240305", "0930", "W1AW", "20M", "CW", "", "K1ABC");
    ADIF::RecordNote(importing.record, s("lost"), s("LoTW"));
    ADIF::LotWImportError(importing.record, s("missing Band"));
    EXPECT_FALSE(ADIF::SyncResultsFileOpen());
    EXPECT_EQ(ADIF::GetImportNoteCount(), 1);
    EXPECT_EQ(ADIF::importState().ErrorCount, 1);
}

} // namespace
