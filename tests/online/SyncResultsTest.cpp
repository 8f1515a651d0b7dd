// The results file of a synchronisation: its header and the aligned and
// Sync All forms of its lines.
#include "OnlineFixture.h"

#include <QRegularExpression>

namespace {

// Writes lines to a results file in the test's folder and compares the text read back. SetUp opens
// the file, clears the counts and fills the shared imported record; the ADIF calls then describe
// that record in the line they write. A test may replace or edit the record between two calls.
// lines() comes last, because it closes the file before reading it.
class SyncResultsTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        path = dir.file(QStringLiteral("results.txt"));
        ASSERT_TRUE(SyncResults::Open(path, false));
        SyncResults::ResetCounts();
        SyncResults::SetTitle(QStringLiteral("the report's header"));
        record(QStringLiteral("20240305"), QStringLiteral("0930"), QStringLiteral("VERYLONGCALLSIGN/P"));
    }
    void record(const QString& date, const QString& time, const QString& call) {
        ADIF::ImportedRecord& r = ADIF::importedRecord();
        // Starts from an empty record, so no item of the one before stays in the next line.
        r = ADIF::ImportedRecord();
        r.ImportedQSODate.set(date);
        r.ImportedTimeOn.set(time);
        r.ImportedField[Item::Call] = call;
        r.ImportedField[Item::Band] = QStringLiteral("20M");
        r.ImportedField[Item::Mode] = QStringLiteral("MFSK");
        r.ImportedField[Item::APP_Varnoke_SUBMODE] = QStringLiteral("FT4");
        r.ImportedField[Item::STATION_CALLSIGN] = QStringLiteral("K1ABC");
    }
    QStringList lines() {
        SyncResults::Close();
        return QString::fromUtf8(contents(path)).split(QStringLiteral("\r\n"));
    }
    QString path;
};

} // namespace

TEST_F(SyncResultsTest, TheFirstLineBringsTheHeaderAndColumnsAreAligned) {
    ADIF::RecordNote(QStringLiteral("a note"), QStringLiteral("LoTW"));
    record(QStringLiteral("20240305"), QStringLiteral("093015"), QStringLiteral("W1AW"));
    ADIF::LotWImportError(QStringLiteral("no QSO"));
    ADIF::RecordConfirmation(QStringLiteral("new confirmation for grid square: FN31"), QStringLiteral("SAT"));
    EXPECT_EQ(SyncResults::NoteCount(), 1);
    EXPECT_EQ(SyncResults::ConfirmationCount(), 1);
    EXPECT_EQ(ADIF::importState().ErrorCount, 1);
    const QStringList l = lines();
    // The checks index up to l[8], the third entry: entries start at l[6], below the title and the
    // column names.
    ASSERT_GE(l.size(), 9);
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "the report's header");
    EXPECT_EQ(l[4], "        Date      Time           Call    Band          Mode       Submode"
                    "       Station Call    Result");
    EXPECT_EQ(l[4].size(), 102);
    // Mode and submode as the log names them; the call cut to its column.
    EXPECT_EQ(l[6], "  2024-03-05  09:30   VERYLONGCALLSIG     20M           FT4              "
                    "              K1ABC    a note");
    // An error shows the record's own mode and submode.
    EXPECT_EQ(l[7], "  2024-03-05  09:30:15           W1AW     20M          MFSK           FT4"
                    "              K1ABC    Error: no QSO");
    // SAT, the second argument, stands in the band column in place of the record's 20M, and the
    // mode is FT4 as in the note's line.
    EXPECT_TRUE(l[8].contains("     SAT           FT4")) << l[8].toStdString();
}

TEST_F(SyncResultsTest, SyncAllLinesAreFreeFormatAfterOneEmptyLine) {
    qslTab().syncAllInProgress = true;
    ADIF::RecordNote(QStringLiteral("Setting Marathon Country and Zone Risk to Low"), QStringLiteral("eQSL"));
    // With the submode gone the line shows the mode itself, CW; the note above had MFSK with FT4
    // and shows FT4 alone.
    ADIF::importedRecord().ImportedField[Item::APP_Varnoke_SUBMODE].clear();
    ADIF::importedRecord().ImportedField[Item::Mode] = QStringLiteral("CW");
    ADIF::LotWImportError(QStringLiteral("no QSO"));
    const QStringList l = lines();
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "eQSL Sync QSLs: 2024-03-05 09:30 VERYLONGCALLSIGN/P 20M FT4 K1ABC "
                    "Setting Marathon Country and Zone Risk to Low");
    EXPECT_EQ(l[2], "LoTW Sync: 2024-03-05 09:30 VERYLONGCALLSIGN/P 20M CW K1ABC no QSO");
}

TEST_F(SyncResultsTest, AnUpdateOfEveryQSOWritesItsHeaderOnce) {
    SyncResults::SetLotWImportKind(5);
    // Writes the header before any result, so the two confirmations must find it already there and
    // not bring a second one.
    ADIF::GenerateResultsHeader(true);
    ADIF::RecordConfirmation(QStringLiteral("first"), QString());
    ADIF::RecordConfirmation(QStringLiteral("second"), QString());
    const QStringList l = lines();
    // Of the lines written here only the column names contain this text, so the number of matches
    // is the number of headers.
    EXPECT_EQ(l.filter(QStringLiteral("Station Call")).size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Update from LoTW  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC$"))
                    .match(l[1])
                    .hasMatch())
        << l[1].toStdString();
}
