// The award progress notes of a file import: the status letters collapsed,
// the notes a change earns and their counts.
#include "adif/import/AwardNotes.h"
#include "adif/import/ImportModules.h"

#include <gtest/gtest.h>

namespace awardnotestest {

QString lat1(const char* text) { return QString::fromLatin1(text); }

// Three kinds of outcome are pinned: W, R and Q become W, and Y, C and F become F; a blank or an
// empty string becomes empty; V and X come back unchanged, so a letter outside the mapping is not
// dropped.
TEST(AwardNotes, StatusLettersCollapseToWorkedConfirmedOrNothing) {
    const std::pair<const char*, const char*> cases[] = {{"W", "W"}, {"R", "W"}, {"Q", "W"}, {"Y", "F"}, {"C", "F"},
                                                         {"F", "F"}, {" ", ""},  {"", ""},   {"V", "V"}, {"X", "X"}};
    for (const auto& [letter, collapsed] : cases)
        EXPECT_EQ(ADIF::NormalizeProgress(lat1(letter)), lat1(collapsed)) << letter;
}

// A change earns the note of each level it newly reaches, not just the last one. From nothing to F
// gives the QSO and the confirmation note, from nothing to V all three, from W to V only the last
// two. An equal letter, a step back from F to W and the letter X earn none.
TEST(AwardNotes, EachChangeExtendsTheNotesItEarnsAndIsCounted) {
    struct Case {
        const char *before, *after;
        bool q, c, v;
    } const cases[] = {
        {"", "W", true, false, false},  {"", "F", true, true, false},   {"", "V", true, true, true},
        {"W", "F", false, true, false}, {"W", "V", false, true, true},  {"F", "V", false, false, true},
        {"W", "W", false, false, false}, {"F", "W", false, false, false}, {"", "X", false, false, false},
    };
    ADIF::ImportContext importing;
    for (const Case& c : cases) {
        // The counts grow with each note earned, so without this reset the second case would find
        // 2 where the check allows only 0 or 1.
        ADIF::ResetImportModuleState();
        ADIF::AwardNotes& n = ADIF::awardNotes();
        n.ProgressMessages = {};
        // Slot 1 is the band slot: the same index goes to NewMessages and to the count below, and
        // the earned note therefore names 20M rather than the entity or CW.
        n.PreviousProgress[1] = lat1(c.before);
        n.UpdatedProgress[1] = lat1(c.after);
        ADIF::NewMessages(importing, 1, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
        const QString expected[] = {c.q ? lat1("first DXCC entity Japan QSO: 20M") : QString(),
                                    c.c ? lat1("first DXCC entity Japan confirmation: 20M") : QString(),
                                    c.v ? lat1("first DXCC entity Japan verification: 20M") : QString()};
        // The note index runs in the order of the flags q, c and v: 0 for the QSO, 1 for the
        // confirmation, 2 for the verification.
        for (int note = 0; note < 3; ++note) {
            EXPECT_EQ(n.ProgressMessages[note], expected[note]) << c.before << ">" << c.after << " " << note;
            EXPECT_EQ(ADIF::importState().ImportAwardProgressCounts[note][1], expected[note].isEmpty() ? 0 : 1);
        }
    }
    // A started note takes further slots after ", ".
    ADIF::awardNotes().ProgressMessages = {};
    // The first argument picks the note and the second the slot, where 0 adds "DXCC Entity", 1 the
    // band and 2 the mode. Only the first call on an empty note writes the opening words "first
    // DXCC entity Japan QSO: ".
    ADIF::AppendToMessage(0, 0, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
    ADIF::AppendToMessage(0, 1, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
    ADIF::AppendToMessage(0, 2, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
    EXPECT_EQ(ADIF::awardNotes().ProgressMessages[0], lat1("first DXCC entity Japan QSO: DXCC Entity, 20M, CW"));
    ADIF::ResetImportModuleState();
}

} // namespace awardnotestest

// The notes of one imported QSO, award by award: the record's rows read, the
// QSO applied (here: the cells the award's update would raise, set by the
// test), the rows read again and the report's lines.
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportReport.h"
#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/kit/AwardProgressTables.h"
#include "platform/core/OleDate.h"

#include "ImportLogFixture.h"

#include <functional>

namespace awardnotestest {

// One cell of a progress table: the row is the one whose keyField equals key, the column is a
// field index and the letter is the text stored there. The pointers are not owned, so text built
// at run time must outlive the cell.
struct Cell {
    const char* table;
    const char* keyField;
    const char* key;
    int column;
    const char* letter;
};

// Holds the progress tables and an open award report for the note tests. set() plays the part of
// the award update by writing cells directly, and notes() reads back what the report received. As
// notes() closes the report, it has to be opened again before further notes are written.
class AwardNoteRows : public adiftest::ImportLogTest<> {
protected:
    void SetUp() override {
        ImportLogTest::SetUp();
        // The test takes its QSO date from the Marathon start date in these definitions, so they
        // are set up before its body runs.
        MarathonProgressTableDefinitions::Initialize();
        for (int i = 0; i < 4; ++i)
            Options::SetRealtimeProgressDisplayCheck(i, true);
        Options::SetWAZProgressDisplayCheck(true);
        Options::SetMarathonProgressDisplayCheck(true);
        // set() opens these tables by name, so they must exist before the first cell is written.
        WAZModule::CreateWAZProgressTable(db);
        MarathonModule::CreateMarathonProgressTable(db);
        IOTAModule::CreateIOTAProgressTable(db);
        VUCCModule::CreateVUCCProgressTable(db);
        WASModule::CreateWASProgressTable(db);
        WPXModule::CreateWPXProgressTable(db);
        ADIF::OpenAwardProgressReport(tmp.file(QStringLiteral("log.adi")));
    }
    void TearDown() override {
        ADIF::CloseAwardProgressReport();
        ImportLogTest::TearDown();
    }
    // Sets a cell, adding the row by its key when it is missing.
    void set(const Cell& c) {
        // The criteria select the row by its key. Cells with the same key therefore build up one
        // row: the first call adds it, the later ones edit it.
        dao::Recordset rs = db.openRecordset(lat1(c.table), CorvelModule::CriteriaEquals(lat1(c.keyField), lat1(c.key)));
        if (rs.recordCount() == 0) {
            rs.addNew();
            // The key is stored with the new row; without it the next cell of that key would find
            // nothing and add a second row.
            rs.setValue(lat1(c.keyField), lat1(c.key));
        } else {
            rs.edit();
        }
        rs.setValue(c.column, lat1(c.letter));
        rs.update();
        rs.close();
    }
    // The notes of the report's lines.
    QStringList notes() {
        // Closing yields the report's path and ends the writing, so the file is read only after
        // that.
        const QString path = ADIF::CloseAwardProgressReport();
        QStringList out;
        // Only lines with a note after four blanks count. The text is cut 4 characters past the
        // match, which drops the blanks and whatever precedes them and leaves "first ...".
        for (const QString& line : QString::fromUtf8(testsupport::readFile(path)).split(QStringLiteral("\r\n")))
            if (line.contains(QLatin1String("    first ")))
                out << line.mid(line.indexOf(QLatin1String("    first ")) + 4);
        return out;
    }
};

// Each case writes the cells that exist before the QSO, lets AwardNoteReading take the rows,
// writes the raised cells and then asks for the notes. The expected lines show that a raised cell
// is named only when its option is ticked.
TEST_F(AwardNoteRows, EachAwardNotesTheCellsTheQSORaisedAsItsOptionsSelect) {
    // OLE dates count in days, so the QSO lies 40 days after the Marathon start.
    const double thisYear = MarathonProgressTableDefinitions::GetMarathonStartDate() + 40;
    // The first ten characters are the date; without its hyphens it has the eight-digit ADIF form,
    // such as 20240210.
    const QString date = platform::ole::isoDateTime(thisYear).left(10).remove(QLatin1Char('-'));
    struct Case {
        const char* name;
        std::function<void()> options;
        std::vector<std::pair<int, QString>> record;
        std::vector<Cell> before;
        std::vector<Cell> raised;
        QStringList expected;
    };
    // Band 7 and mode 16 are the columns the first case raises for 20M and CW. The index they give
    // counts from 1, hence the subtraction when the letter is placed in the string.
    const int wazCW20 = WAZStatusString::GetIndex(7, 16);
    QString bandModes(88, QLatin1Char(' '));
    bandModes[wazCW20 - 1] = QLatin1Char('W');
    // The first case's cell for column 23 points into this array, so it must live as long as the
    // cases do.
    const QByteArray wazLetters = bandModes.toLatin1();
    const Case cases[] = {
        {"WAZ: a new zone on a ticked band, mode and band-mode cell",
         [=] {
             Options::SetWAZMixedCheck(true);
             Options::SetWAZBandCheck(7, true);
             Options::SetWAZModeCheck(16, true);
             Options::SetWAZBandModeCheck(wazCW20, true);
         },
         {{Item::CQZ, "14"}, {Item::Band, "20M"}, {Item::Mode, "CW"}},
         {},
         {{"WAZProgress", "ZONE", "14", 1, "W"}, {"WAZProgress", "ZONE", "14", 7, "W"},
          {"WAZProgress", "ZONE", "14", 16, "W"}, {"WAZProgress", "ZONE", "14", 23, wazLetters.constData()}},
         {"first CQ zone 14 QSO: CQ zone, 20M, CW, 20M-CW"}},
        {"WAZ: a worked zone confirmed; unticked cells say nothing",
         [] { Options::SetWAZMixedCheck(true); },
         {{Item::CQZ, "15"}, {Item::Band, "20M"}, {Item::Mode, "CW"}},
         {{"WAZProgress", "ZONE", "15", 1, "W"}},
         {{"WAZProgress", "ZONE", "15", 1, "C"}, {"WAZProgress", "ZONE", "15", 7, "W"}},
         {"first CQ zone 15 confirmation: CQ zone"}},
        {"WAZ: tracking off", [] { Options::SetWAZProgressDisplayCheck(false); },
         {{Item::CQZ, "14"}},
         {},
         {{"WAZProgress", "ZONE", "14", 1, "W"}},
         {}},
        {"Marathon: a confirmed zone gives its first-QSO note only",
         [] { Options::SetMarathonMixedCheck(true); },
         {{Item::CQZ, "5"}, {Item::Band, "20M"}},
         {{"MarathonProgress", "CODE", "Z5", 4, " "}},
         {{"MarathonProgress", "CODE", "Z5", 3, "F"}},
         {"first Marathon CQ zone 5 QSO: Marathon CQ zone"}},
        {"IOTA: mixed unticked, HF ticked",
         [] { Options::SetIOTABandCheck(1, true); },
         {{Item::IOTA, "EU-005"}, {Item::Band, "20M"}},
         {{"IOTAProgress", "GROUP", "EU-005", 1, " "}},
         {{"IOTAProgress", "GROUP", "EU-005", 1, "W"}, {"IOTAProgress", "GROUP", "EU-005", 4, "W"}},
         {"first EU-005 QSO: HF"}},
        {"VUCC: a note for each new square, the update adding the rows",
         [] { Options::SetVUCCBandCheck(2, true); },
         {{Item::GRIDSQUARE, "JO62QM"}, {Item::APP_Varnoke_Grid2, "JO63AA"}, {Item::Band, "6M"}},
         {},
         {{"VUCCProgress", "GRID", "JO62", 1, "W"}, {"VUCCProgress", "GRID", "JO62", 2, "W"},
          {"VUCCProgress", "GRID", "JO63", 1, "W"}},
         {"first Grid square JO62 QSO: VUCC Grid Square, 6M", "first Grid square JO63 QSO: VUCC Grid Square"}},
        {"WAS: a new state confirmed at once",
         [] {
             // For WAS the check numbers equal the table columns, 7 for 20M and 24 for FT8. Going
             // from blank straight to Y earns a QSO and a confirmation note, each naming all three
             // cells.
             Options::SetWASBandCheck(7, true);
             Options::SetWASModeCheck(24, true);
         },
         {{Item::State, "CT"}, {Item::Band, "20M"}, {Item::Mode, "FT8"}},
         {{"WASProgress", "STATE", "CT", 1, " "}},
         {{"WASProgress", "STATE", "CT", 1, "Y"}, {"WASProgress", "STATE", "CT", 7, "Y"},
          {"WASProgress", "STATE", "CT", 24, "Y"}},
         {"first US State CT QSO: WAS State, 20M, FT8", "first US State CT confirmation: WAS State, 20M, FT8"}},
        {"WPX: a new prefix on a ticked band and mode",
         [] {
             // For WPX the check numbers are not the columns: band check 5 goes with column 8, and
             // mode check 2 with column 16.
             Options::SetWPXBandCheck(5, true);
             Options::SetWPXModeCheck(2, true);
         },
         {{Item::PFX, "K1"}, {Item::Band, "20M"}, {Item::Mode, "CW"}},
         {},
         {{"WPXProgress", "PREFIX", "K1", 1, "W"}, {"WPXProgress", "PREFIX", "K1", 8, "W"},
          {"WPXProgress", "PREFIX", "K1", 16, "W"}},
         {"first WPX Prefix K1 QSO: WPX Prefix, 20M, CW"}},
        {"WPX: no row made, no note", [] {}, {{Item::PFX, "K2"}}, {}, {}, {}},
        {"a verification alone", [] {},
         {{Item::PFX, "K3"}},
         {{"WPXProgress", "PREFIX", "K3", 1, "C"}},
         {{"WPXProgress", "PREFIX", "K3", 1, "V"}},
         {"first WPX Prefix K3 verification: WPX Prefix"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ticks of the previous case must not leak into this one. The tracking checks are cleared
        // along with them, so they are set again before the case's own options, which may switch
        // one off.
        Options::resetNeutralStore();
        for (int i = 0; i < 4; ++i)
            Options::SetRealtimeProgressDisplayCheck(i, true);
        Options::SetWAZProgressDisplayCheck(true);
        Options::SetMarathonProgressDisplayCheck(true);
        c.options();
        ADIF::OpenAwardProgressReport(tmp.file(QStringLiteral("log.adi")));
        // The header flag lives in the import state, not in the report, so it is put back for each
        // newly opened report.
        ADIF::importState().ProgressHeaderWritten = false;
        ADIF::ClearRecord(importing.record);
        ADIF::ImportField(importing.record, Item::Call, QStringLiteral("W1AW"));
        importing.record.import().ImportedQSODate.set(date);
        importing.record.import().ImportedTimeOn.set(QStringLiteral("1230"));
        for (const auto& [item, value] : c.record)
            ADIF::ImportField(importing.record, item, value);
        // Rows outlive a case, as the tables are made once in SetUp. These cells fix the letters
        // that the reading will take as the earlier state.
        for (const Cell& cell : c.before)
            set(cell);
        // Must be built after the earlier cells and before the raised ones: the letters it takes
        // here are what WriteNotes compares with. Built later, it would see no change and no note
        // would be earned.
        ADIF::AwardNoteReading reading(importing.record, thisYear, platform::ole::isoDateTime(thisYear).left(16));
        for (const Cell& cell : c.raised)
            set(cell);
        reading.WriteNotes(importing.record, importing);
        EXPECT_EQ(notes(), c.expected);
    }
}

} // namespace awardnotestest
