// The logged items of a confirmed QSO reconciled with LoTW's: one item under
// each mismatch mode, the grid squares, the state and ARRL section, the
// county and the confirmation letters.
#include "LoTWReportFixture.h"

namespace lotwsynctest {
namespace {

// Each case puts one logged QSO beside one parsed LoTW record and calls the ADIF steps directly on
// the pair. prepare fills row and rec, the step under test changes them, and the test reads the
// item, the notes and the record's flags back. Most cases end in cancelUpdate, so what they
// changed stays in the edit; only the tests that call CheckCountyAndSave read the log itself,
// through item().
class ReconciliationTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        // A failing ASSERT in SetUp keeps the test body from running, so no case starts without an
        // open results file.
        ASSERT_TRUE(ADIF::OpenSyncResultsFile(resultsPath(), false));
    }
    // The QSO logged with the items, its row in edit, and the record parsed.
    dao::Recordset& prepare(Items logged, const QString& adif, const char* band = "2M", const char* mode = "FM") {
        // The log is emptied first, so a table of cases can call this again and again and W1AW
        // always names the one QSO just added.
        clearLog();
        addLogged("W1AW", band, mode, "2024-03-05 12:00:00", logged);
        row = qso("W1AW");
        row.edit();
        // The record repeats the logged call, band, mode and start (20240305 and 1200 for
        // 2024-03-05 12:00:00). The two sides therefore differ only in what the caller passes in
        // logged and adif.
        record(tag("CALL", s("W1AW")) + tag("BAND", s(band)) + tag("MODE", s(mode)) + tag("QSO_DATE", s("20240305")) +
               tag("TIME_ON", s("1200")) + tag("STATION_CALLSIGN", s("K1ABC")) + adif);
        // A new LoTWRecord is made after the parse, so flags such as PrefixUpdated or letters
        // gathered by an earlier case don't leak into this one.
        rec = ADIF::LoTWRecord(importing.record);
        rec.LotWConfirmed = true;
        return row;
    }
    // Reads the row that is still in edit, so a change shows before anything is saved and is gone
    // after cancelUpdate.
    QString logged(int item) { return CorvelModule::GetQSOField(row, item); }
    // With no notes at all the index is -1, for which QList::value returns an empty string rather
    // than reading out of range.
    QString lastNote() { return resultMessages().value(resultMessages().size() - 1); }

    dao::Recordset row;
    ADIF::LoTWRecord rec{importing.record};
};

// One item on both sides, the mode that decides between them and what must be left afterwards.
// agrees is SyncField's result: true when the item was filled, overwritten or compatible, false
// when the logged value was kept or nothing usable was reported.
struct Reconciled {
    const char* what;
    int item;
    const char* logged;
    // nullptr leaves the tag out of the record altogether.
    const char* reported;
    int mode;
    // 0 means that no question is expected, and no answer is scripted.
    int answer; // for mode 2: vbYes or vbNo
    bool agrees;
    const char* after;
    const char* note; // "" for none
    // Whether the QSO ends up with APP_Varnoke_SELECT at Y. In this table that goes with a
    // disagreement left standing: modes 1 and 3, and mode 2 answered No. An implausible value
    // doesn't count as one.
    bool selected;
};

// The table fixes what the modes mean: 0 overwrites and notes, 1 keeps without a note, 2 asks and
// notes either answer, 3 keeps and notes. An empty item is filled and noted in modes 0 and 1
// alike. Zone 41 lies beyond the 40 CQ zones, so even mode 0 keeps the 5, and ten characters for
// PFX are cut to eight. A filled grid square gets a capital field and a small subsquare, so fn42ab
// becomes FN42ab.
TEST_F(ReconciliationTest, OneItemIsFilledKeptOrResolvedUnderTheMismatchMode) {
    const Reconciled cases[] = {
        {"no value reported", Item::CQZ, "5", nullptr, 0, 0, false, "5", "", false},
        {"filled in mode 1", Item::GRIDSQUARE, "", "fn42ab", 1, 0, true, "FN42ab", "Added GRIDSQUARE to QSO: FN42ab",
         false},
        {"compatible case", Item::State, "MA", "ma", 0, 0, true, "MA", "", false},
        {"mode 1 keeps quietly", Item::CQZ, "5", "4", 1, 0, false, "5", "", true},
        {"mode 0 overwrites", Item::CQZ, "5", "4", 0, 0, true, "4",
         "log vs LotW mismatch: updated CQZ with 4 from LoTW; was previously logged as 5", false},
        {"mode 3 keeps and notes", Item::CQZ, "5", "4", 3, 0, false, "5",
         "log vs LotW mismatch: retained CQZ = 5, LotW CQZ = 4", true},
        {"mode 2 answered No", Item::State, "MA", "NH", 2, platform::vbNo, false, "MA",
         "log vs LotW mismatch: retained primary subdivision MA in log; reported by LoTW as NH", true},
        {"mode 2 answered Yes", Item::State, "MA", "NH", 2, platform::vbYes, true, "NH",
         "log vs LotW mismatch: updated primary subdivision with NH from LoTW; was previously logged as MA", false},
        {"an implausible value is left aside", Item::CQZ, "5", "41", 0, 0, false, "5", "", false},
        {"cut to the item's width", Item::PFX, "", "ABCDEFGHIJ", 0, 0, true, "ABCDEFGH",
         "Added PFX to QSO: ABCDEFGH", false},
    };
    for (const Reconciled& c : cases) {
        ADIF::SetLotWQSLMismatchMode(static_cast<qint16>(c.mode));
        // The tag's name comes from the item itself, so one table row feeds both sides. The
        // temporary byte array lives until the end of the whole expression, which keeps the
        // pointer valid during the call to tag.
        const QString reported = c.reported ? tag(CorvelModule::FieldName(static_cast<qint16>(c.item)).toLatin1().constData(),
                                                  s(c.reported))
                                            : QString();
        // Both sides name entity 291, so the entity is never the difference being judged.
        prepare({{Item::DXCCID, "291"}, {c.item, c.logged}}, tag("DXCC", s("291")) + reported);
        // Counted after prepare. Without the comparison below, a case that expects no note would
        // find the last note of an earlier case.
        const int notesBefore = ADIF::GetImportNoteCount();
        if (c.answer)
            dialogs.answerMsgBox(c.answer);
        EXPECT_EQ(ADIF::SyncField(row, c.item, rec), c.agrees) << c.what;
        EXPECT_EQ(logged(c.item), s(c.after)) << c.what;
        EXPECT_EQ(ADIF::GetImportNoteCount() > notesBefore ? lastNote() : QString(), s(c.note)) << c.what;
        EXPECT_EQ(logged(Item::APP_Varnoke_SELECT) == QLatin1String("Y"), c.selected) << c.what;
        // Drops the edit before the next case empties the log and assigns row again.
        row.cancelUpdate();
    }
}

// The first half checks that rec remembers the value each replacement pushed out (W1 for the
// prefix, FN31 for the grid square). The second half checks the wording of the question asked in
// mode 2.
TEST_F(ReconciliationTest, ReplacingKeepsWhatTheItemHeldAndTheQuestionNamesTheQSO) {
    ADIF::SetLotWQSLMismatchMode(0);
    prepare({{Item::PFX, "W1"}, {Item::GRIDSQUARE, "FN31"}, {Item::APP_Varnoke_ClubLog, "Y"}},
            tag("PFX", s("K1")) + tag("GRIDSQUARE", s("FN42")));
    EXPECT_TRUE(ADIF::SyncField(row, Item::PFX, rec));
    EXPECT_TRUE(rec.PrefixUpdated);
    EXPECT_EQ(rec.PreviousPrefix, s("W1"));
    EXPECT_TRUE(ADIF::SyncField(row, Item::GRIDSQUARE, rec));
    EXPECT_TRUE(rec.GridUpdated);
    EXPECT_EQ(rec.PreviousGrid, s("FN31"));
    // Read after both replacements, so this shows that the upload status went from Y to M but not
    // which of the two changed it.
    EXPECT_EQ(logged(Item::APP_Varnoke_ClubLog), s("M"));
    row.cancelUpdate();

    ADIF::SetLotWQSLMismatchMode(2);
    // The zone is reported with a leading zero on purpose: the question has to show it as
    // received, 04 beside the logged 5.
    prepare({{Item::CQZ, "5"}}, tag("CQZ", s("04")));
    dialogs.answerMsgBox(platform::vbNo);
    EXPECT_FALSE(ADIF::SyncField(row, Item::CQZ, rec));
    // An ASSERT, because back() on an empty list of calls is undefined.
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().title, s("Resolve inconsistency between logged data and LotW data"));
    EXPECT_EQ(dialogs.calls().back().text, s("Call: W1AW, Begin: 05-Mar-2024 12:00:00, Band: 2M, Mode: FM\r\n\r\n"
                                             "logged CQZ: 5        LotW CQZ: 04\r\n\r\n"
                                             "overwrite logged CQZ with LotW CQZ?"));
    row.cancelUpdate();
}

// Park codes are a list kept in a user-defined item, so they are merged instead of being resolved
// under the mismatch mode. LoTW's missing codes are added, and a logged code that LoTW doesn't
// report is noted but neither removed nor a reason to select the QSO.
TEST_F(ReconciliationTest, ParkListsAreMergedAndAnUnconfirmedParkIsNoted) {
    // The user-defined items count from 0: FirstUserDefined + 1 is the one whose tag ends in _1,
    // used two lines further down.
    const int npota = Item::FirstUserDefined + 1;
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, static_cast<qint16>(npota));
    prepare({{npota, "P01"}}, tag("APP_VARNOKE_USER_DEFINED_1", s("P01,P02,P03")));
    EXPECT_TRUE(ADIF::SyncField(row, npota, rec));
    // P01 is logged already, so only P02 and P03 are appended. The separators are compared
    // exactly: no blank before P02, one before P03.
    EXPECT_EQ(logged(npota), s("P01,P02, P03"));
    EXPECT_EQ(lastNote(), s("Added NPOTA Park codes to QSO: P02, P03"));
    row.cancelUpdate();
    prepare({{npota, "P01"}}, QString());
    // The record has no park tag this time, so the value is emptied and the item marked as valid
    // by hand. That presents a park item that is there but empty, which must give a note, unlike
    // an item that wasn't reported at all.
    importing.record[static_cast<size_t>(npota)].clear();
    importing.record.import().ImportedFieldValid[static_cast<size_t>(npota)] = true;
    EXPECT_FALSE(ADIF::SyncField(row, npota, rec));
    EXPECT_EQ(lastNote(), s("QSO confirmed, but Park(s) P01 not confirmed"));
    EXPECT_EQ(logged(Item::APP_Varnoke_SELECT), s(""));
    row.cancelUpdate();
    // The binding is set on CorvelModule and not on the fixture, so it is undone here rather than
    // left for a later test.
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, -1);
}

// A VUCC band in mode 0: two squares are logged, three are reported, and the whole set is
// replaced. The note quotes both lists, and the fourth square stays empty.
TEST_F(ReconciliationTest, SeveralGridSquaresAreResolvedAsAWholeAndTheConfirmedOnesLettered) {
    ADIF::SetLotWQSLMismatchMode(0);
    prepare({{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN30"}, {Item::APP_Varnoke_ClubLog, "Y"}},
            tag("VUCC_GRIDS", s("FN20,FN30,FN31")));
    // Has to come before ReconcileGridSquares, which works with the reported squares this call has
    // judged.
    ADIF::CheckLocationValidity(row, rec);
    ADIF::ReconcileGridSquares(row, rec);
    EXPECT_EQ(logged(Item::GRIDSQUARE), s("FN20"));
    EXPECT_EQ(logged(Item::APP_Varnoke_Grid2), s("FN30"));
    EXPECT_EQ(logged(Item::APP_Varnoke_Grid3), s("FN31"));
    EXPECT_EQ(logged(Item::APP_Varnoke_Grid4), s(""));
    EXPECT_EQ(lastNote(), s("log vs LotW mismatch: updated logged grid squares with FN20,FN30,FN31 from LoTW; grid "
                            "squares previously logged were FN20,FN30"));
    // Here mode 0 selects the QSO although it overwrote the squares, whereas SyncField in mode 0
    // leaves the QSO unselected.
    EXPECT_EQ(logged(Item::APP_Varnoke_SELECT), s("Y"));
    // One letter for each confirmed square by its place: G for GRIDSQUARE, 2 for the second and 3
    // for the third, which counts because it has just been filled in.
    EXPECT_EQ(rec.LoTWConfirmations, s("G23"));
    // Holds the squares as they were logged before the update, not the new ones.
    EXPECT_EQ(rec.UpdatedGridSquares, s("FN20,FN30"));
    EXPECT_EQ(logged(Item::APP_Varnoke_ClubLog), s("M"));
    row.cancelUpdate();

    // On an HF band nothing is resolved; the two logged squares are confirmed.
    clearLog();
    // Set up without prepare, so the record carries only the call, the band and the squares, and
    // this part doesn't set LotWConfirmed. The reported FN31 is not taken over on 20M, so the
    // letters stop at G2.
    addLogged("W1AW", "20M", "FM", "2024-03-05 12:00:00", {{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN30"}});
    row = qso("W1AW");
    row.edit();
    record(tag("CALL", s("W1AW")) + tag("BAND", s("20M")) + tag("VUCC_GRIDS", s("FN20,FN30,FN31")));
    rec = ADIF::LoTWRecord(importing.record);
    ADIF::CheckLocationValidity(row, rec);
    const int notes = ADIF::GetImportNoteCount();
    ADIF::ReconcileGridSquares(row, rec);
    EXPECT_EQ(logged(Item::APP_Varnoke_Grid3), s(""));
    EXPECT_EQ(ADIF::GetImportNoteCount(), notes);
    EXPECT_EQ(rec.LoTWConfirmations, s("G2"));
    row.cancelUpdate();
}

// The reported location judged before the award phases use it: old codes
// corrected (only with subdivision checking), a state supplied for Alaska
// and Hawaii, the US state and the CQ zone valid or not.
TEST_F(ReconciliationTest, TheReportedSubdivisionIsCorrectedAndTheStateAndZoneJudged) {
    // With checking on, PQ becomes QC. NY with a Massachusetts county sets the mismatch flag but
    // leaves the state valid. Entities 6 and 110 count as valid whatever was reported: 6 gets AK
    // when no state came, while 110 keeps even XX. For 291 the state itself is judged, regardless
    // of case: dc passes, PR doesn't. A zone is valid here at 5 and 40, and invalid at 0, at 41 or
    // when missing.
    const struct {
        const char* what;
        bool checking;
        int dxcc;
        std::initializer_list<std::pair<const char*, const char*>> reported;
        const char* state; // the record's State afterwards
        const char* county; // the record's CNTY afterwards; nullptr: not compared
        bool wasEntity, countyStateMismatch, stateValid, zoneValid;
    } cases[] = {
        {"checking off leaves the record", false, 291, {{"STATE", "ma"}, {"CNTY", "MA,Middlesex"}}, "ma",
         "MA,Middlesex", true, false, true, false},
        {"an old province code", true, 1, {{"STATE", "PQ"}, {"CQZ", "40"}}, "QC", "", false, false, false, true},
        {"a county of another state", true, 291, {{"STATE", "NY"}, {"CNTY", "MA,Middlesex"}, {"CQZ", "41"}}, "NY",
         nullptr, true, true, true, false},
        {"Alaska without a state", true, 6, {{"CQZ", "0"}}, "AK", "", true, false, true, false},
        {"Hawaii keeps its state", false, 110, {{"STATE", "XX"}}, "XX", "", true, false, true, false},
        {"PR is no US state", true, 291, {{"STATE", "PR"}, {"CQZ", "5"}}, "PR", "", true, false, false, true},
        {"DC is", true, 291, {{"STATE", "dc"}}, "dc", "", true, false, true, false},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since the option would otherwise keep the value of the case
        // before.
        Options::SetEnableSubdivisionInvalidityCheck(c.checking);
        QString adif = tag("DXCC", QString::number(c.dxcc));
        for (const auto& [name, value] : c.reported)
            adif += tag(name, s(value));
        prepare({}, adif);
        // The entity is given twice, as the DXCC tag and in LoTWDXCC, which prepare doesn't
        // assign. A case that set only the tag would not be sure to test the entity it names.
        rec.LoTWDXCC = static_cast<qint16>(c.dxcc);
        ADIF::CheckLocationValidity(row, rec);
        EXPECT_EQ(rec.values()[Item::State], s(c.state)) << c.what;
        if (c.county)
            EXPECT_EQ(rec.values()[Item::CNTY], s(c.county)) << c.what;
        EXPECT_EQ(rec.WASEntity, c.wasEntity) << c.what;
        EXPECT_EQ(rec.CountyStateMismatch, c.countyStateMismatch) << c.what;
        EXPECT_EQ(rec.LoTWStateValid, c.stateValid) << c.what;
        EXPECT_EQ(rec.LoTWCQZoneValid, c.zoneValid) << c.what;
        row.cancelUpdate();
    }
}

// Grid squares cut to six characters, and the note of a VUCC candidate whose
// reported squares are invalid, only for a band VUCC tracks.
TEST_F(ReconciliationTest, InvalidReportedGridSquaresAreNotedForASoughtVUCCBand) {
    // Only 2M is ticked for the whole table; the satellite entry, index 8, is switched for each
    // case. So 6M and 20M must stay silent, and 10M counts only for a QSO with PROP_MODE SAT while
    // Satellite is ticked.
    Options::SetVUCCBandCheck(3, true); // 2M
    const struct {
        const char* what;
        const char* band;
        Items logged;
        const char* grids; // VUCC_GRIDS, else GRIDSQUARE when it has no comma
        bool satellite;    // "Satellite" ticked
        // The wording depends on how the squares came. A list names just the invalid ones, in
        // report order, while a single GRIDSQUARE also quotes the logged square with its status.
        const char* note;  // "" for none
    } cases[] = {
        {"two valid squares", "2M", {}, "FN31pr12,FN32", false, ""},
        {"one invalid of two", "2M", {}, "FN31,FN3", false,
         "VUCC candidate specifies one or more invalid grid squares: FN3"},
        {"two invalid in report order", "2M", {}, "FN3,FN4", false,
         "VUCC candidate specifies one or more invalid grid squares: FN3, FN4"},
        {"an HF band", "20M", {}, "FN31,FN3", false, ""},
        {"a band not ticked, no square", "6M", {}, "", false, ""},
        {"a satellite QSO on 10 m", "10M", {{Item::PROP_MODE, "SAT"}, {Item::GRIDSQUARE, "FN31pr"}}, "FN3", true,
         "VUCC candidate specifies an invalid grid square FN3 (logged grid square FN31pr status: FN31 )"},
        {"without Satellite ticked", "10M", {{Item::PROP_MODE, "SAT"}}, "FN3", false, ""},
    };
    for (const auto& c : cases) {
        Options::SetVUCCBandCheck(8, c.satellite);
        const QString grids = s(c.grids);
        // An empty string leaves out both tags, a comma makes it the VUCC_GRIDS list, and anything
        // else is a single GRIDSQUARE.
        const QString adif = grids.isEmpty()       ? QString()
                             : grids.contains(',') ? tag("VUCC_GRIDS", grids)
                                                   : tag("GRIDSQUARE", grids);
        prepare(c.logged, adif, c.band);
        const int notesBefore = ADIF::GetImportNoteCount();
        ADIF::CheckLocationValidity(row, rec);
        EXPECT_EQ(ADIF::GetImportNoteCount() > notesBefore ? lastNote() : QString(), s(c.note)) << c.what;
        // c is a reference into cases, so comparing addresses picks out the first row. FN31pr12
        // must have become FN31PR: six characters and all capitals, unlike the small subsquare of
        // a square written to the log.
        if (&c == &cases[0]) {
            EXPECT_EQ(rec.values().import().ImportedGrids[0], s("FN31PR")) << "cut to six";
            EXPECT_TRUE(rec.LoTWGridsValid);
        }
        row.cancelUpdate();
    }
}

// Several grid squares on the log's side or LoTW's: a disagreement of a
// VUCC band resolved under the mismatch mode, the logged squares LoTW
// confirms lettered, the others noted.
TEST_F(ReconciliationTest, SeveralGridSquaresUnderEachModeAndTheUnconfirmedOnesNoted) {
    Options::SetVUCCBandCheck(2, true); // 6M
    Options::SetVUCCBandCheck(3, true); // 2M
    // Shared by the cases that keep the logged squares, mode 2 answered No and mode 3, which must
    // leave exactly the same notes.
    const char* const retained =
        "log vs LotW mismatch: retained logged grid squares = FN20,FN21, LotW grid squares = FN20,FN30";
    const char* const unconfirmed21 = "VUCC candidate doesn't confirm one or more logged grid squares: FN21";
    // A kept disagreement gives two notes in this order: the squares retained, then those LoTW
    // doesn't confirm. With FN20,FN21 logged and FN20,FN30 reported, only FN20 matches, hence the
    // single letter G. An invalid reported square such as FN3 doesn't count as a disagreement, so
    // mode 0 overwrites nothing, yet FN30 is still noted as unconfirmed. When the letters were G2
    // before and are G2 again, nothing new is confirmed and the upload status stays at Y.
    const struct {
        const char* what;
        const char* band;
        int mode;
        int answer;
        Items logged;
        const char* grids; // VUCC_GRIDS
        std::array<const char*, 4> after;
        QStringList notes;
        bool selected;
        const char* letters;
        const char* clubLog; // nullptr: not compared
    } cases[] = {
        {"mode 2 answered No", "2M", 2, platform::vbNo, {{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN21"}},
         "FN20,FN30", {"FN20", "FN21", "", ""}, {s(retained), s(unconfirmed21)}, true, "G", nullptr},
        {"mode 3", "2M", 3, 0, {{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN21"}}, "FN20,FN30",
         {"FN20", "FN21", "", ""}, {s(retained), s(unconfirmed21)}, true, "G", nullptr},
        {"none logged before", "6M", 0, 0, {}, "FN20,FN30", {"FN20", "FN30", "", ""},
         {s("log vs LotW mismatch: updated logged grid squares with FN20,FN30 from LoTW; no grid squares were "
            "previously logged")},
         true, "G2", nullptr},
        {"none reported", "2M", 0, 0, {{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN30"}}, "",
         {"FN20", "FN30", "", ""}, {s("VUCC candidate doesn't confirm one or more logged grid squares: FN20, FN30")},
         false, "", nullptr},
        {"an invalid LoTW square is never unmatched", "2M", 0, 0,
         {{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN30"}}, "FN20,FN3", {"FN20", "FN30", "", ""},
         {s("VUCC candidate doesn't confirm one or more logged grid squares: FN30")}, false, "G", nullptr},
        {"letters confirmed before leave the upload status", "2M", 0, 0,
         {{Item::GRIDSQUARE, "FN20"}, {Item::APP_Varnoke_Grid2, "FN30"}, {Item::APP_Varnoke_ClubLog, "Y"},
          {Item::APP_Varnoke_LotWConfirmation, "G2"}},
         "FN20,FN30", {"FN20", "FN30", "", ""}, {}, false, "G2", "Y"},
    };
    // In the order of the four strings in after, which are compared by index.
    const int items[] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4};
    for (const auto& c : cases) {
        ADIF::SetLotWQSLMismatchMode(static_cast<qint16>(c.mode));
        // Tests the first character: an empty string leaves the tag out, so that nothing is
        // reported, instead of sending an empty list.
        prepare(c.logged, *c.grids ? tag("VUCC_GRIDS", s(c.grids)) : QString(), c.band);
        ADIF::CheckLocationValidity(row, rec);
        // Taken after CheckLocationValidity, which notes invalid squares such as FN3 itself. The
        // expected notes are therefore those of ReconcileGridSquares alone.
        const qsizetype before = resultMessages().size();
        // The scripted dialogs keep their calls from case to case, so only a growing count shows
        // that this case asked.
        const size_t asked = dialogs.calls().size();
        if (c.answer)
            dialogs.answerMsgBox(c.answer);
        ADIF::ReconcileGridSquares(row, rec);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(logged(items[i]), s(c.after[i])) << c.what << " " << i;
        EXPECT_EQ(resultMessages().mid(before), c.notes) << c.what;
        EXPECT_EQ(logged(Item::APP_Varnoke_SELECT) == QLatin1String("Y"), c.selected) << c.what;
        EXPECT_EQ(rec.LoTWConfirmations, s(c.letters)) << c.what;
        if (c.clubLog)
            EXPECT_EQ(logged(Item::APP_Varnoke_ClubLog), s(c.clubLog)) << c.what;
        if (c.answer) {
            ASSERT_GT(dialogs.calls().size(), asked) << c.what;
            EXPECT_EQ(dialogs.calls().back().title, s("Resolve inconsistency between logged data and LotW data"));
            // The breaks in this question are \r\r\n, where SyncField's question has \r\n; the
            // texts are compared character for character.
            EXPECT_EQ(dialogs.calls().back().text,
                      s("Call: W1AW, Begin: 05-Mar-2024 12:00:00, Band: 2M, Mode: FM\r\r\nlogged grid squares = "
                        "FN20,FN21\r\r\nLotW grid squares = FN20,FN30\r\r\noverwrite logged gridsquares with LoTW grid "
                        "squares?"));
        }
        row.cancelUpdate();
    }
}

// Squares are compatible when one is the beginning of the other, in either case of letters: FN20
// goes with FN20ab. Two different subsquares are not compatible, and an empty square is compatible
// with nothing here.
TEST_F(ReconciliationTest, GridSquaresCompatibleAndListed) {
    EXPECT_TRUE(ADIF::GridsAreCompatible(s("FN20"), s("FN20ab")));
    EXPECT_TRUE(ADIF::GridsAreCompatible(s("fn20"), s("FN20")));
    EXPECT_FALSE(ADIF::GridsAreCompatible(s("FN20ab"), s("FN20cd")));
    EXPECT_FALSE(ADIF::GridsAreCompatible(s(""), s("FN20")));
    // Set only after the strict comparison above, as it reverses its result: FN20ab and FN20cd now
    // agree on their first four characters.
    Options::SetIgnoreLotWSubsquareMismatchCheck(true);
    EXPECT_TRUE(ADIF::GridsAreCompatible(s("FN20ab"), s("FN20cd")));
    // The first square of a list is brought to the usual case, a later one is joined as given, and
    // a blank one adds nothing, not even a comma.
    EXPECT_EQ(ADIF::AppendGrid(QString(), s("fn20AB")), s("FN20ab"));
    EXPECT_EQ(ADIF::AppendGrid(s("FN20ab"), s("fn21")), s("FN20ab,fn21"));
    EXPECT_EQ(ADIF::AppendGrid(s("FN20ab"), s("  ")), s("FN20ab"));
}

// PR is not accepted as a state for entity 291, so the QSO is selected and gets no S. The logged
// vt still reaches PostSyncData, in capitals, for both the state and the section.
TEST_F(ReconciliationTest, AUSRecordWithoutAUsableStateIsSelectedAndItsCountyCheckedAgainstTheState) {
    ADIF::SetLotWQSLMismatchMode(1);
    prepare({{Item::State, "vt"}, {Item::ARRL_SECT, "vt"}}, tag("DXCC", s("291")) + tag("STATE", s("PR")));
    rec.LoTWDXCC = 291;
    ADIF::CheckLocationValidity(row, rec);
    ADIF::ReconcileStateSectionAndPark(row, rec);
    EXPECT_EQ(logged(Item::APP_Varnoke_SELECT), s("Y"));
    EXPECT_EQ(rec.PostSyncData[Item::State], s("VT"));
    EXPECT_EQ(rec.PostSyncData[Item::ARRL_SECT], s("VT"));
    EXPECT_FALSE(rec.LoTWConfirmations.contains(QLatin1Char('S')));
    row.cancelUpdate();

    // Mode 1 is still set, so the logged VT stands against the reported NH. The county NH,Grafton
    // fits the reported state but not the one kept, so it must be left out and noted.
    prepare({{Item::State, "VT"}, {Item::DXCCID, "291"}},
            tag("DXCC", s("291")) + tag("STATE", s("NH")) + tag("CNTY", s("NH,Grafton")));
    rec.LoTWDXCC = 291;
    ADIF::CheckLocationValidity(row, rec);
    ADIF::ReconcileStateSectionAndPark(row, rec);
    // Writes the row to the log, which is why the checks below read it with item() and no
    // cancelUpdate follows.
    ADIF::CheckCountyAndSave(row, rec);
    EXPECT_EQ(item("W1AW", Item::CNTY), s(""));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_SELECT), s("Y"));
    EXPECT_EQ(lastNote(), s("ignoring US County NH,Grafton specified by LotW that doesn't match US State VT"));
}

// The WAS and WAZ notes of a confirmed QSO: what each award needs of the
// record, by entity, partner callsign and mode.
TEST_F(ReconciliationTest, WASAndWAZCandidatesAreNotedOnlyForWhatTheirAwardNeeds) {
    ADIF::LoadValidZoneArray();
    ADIF::SetLotWQSLMismatchMode(1);
    Options::SetWASCheck(true);
    Options::SetWAZMixedCheck(true);
    Options::SetWASModeCheck(21, true);
    Options::SetWAZModeCheck(20, true);
    const char* const wazDigital = "WAZ candidate's mode doesn't match the logged digital mode";
    // The third and fourth cases report the same state and no zone and differ only in the
    // callsign, so /MM alone silences the WAZ note. Zone 5 is accepted for entity 291 but noted
    // for entity 6, even though the log holds the same zone. For the digital mode, APP_LOTW_2XQSL
    // at Y gives no note and N gives one; a reported APP_LOTW_QSLMODE is named at the end of the
    // WAZ note.
    const struct {
        const char* what;
        int dxcc;
        const char* call;
        const char* mode;
        bool checking; // subdivision validity checking
        Items logged;
        std::initializer_list<std::pair<const char*, const char*>> reported;
        QStringList notes; // those beginning "WA", in order
    } cases[] = {
        {"Alaska's state is always valid", 6, "W1AW", "RTTY", true, {}, {{"CQZ", "1"}}, {}},
        {"no state note without checking", 291, "W1AW", "RTTY", false, {},
         {{"CQZ", "5"}, {"APP_LOTW_2XQSL", "N"}},
         {s("WAS candidate's mode doesn't match the logged digital mode")}},
        {"a maritime mobile partner", 291, "W1AW/MM", "RTTY", true, {}, {{"STATE", "MA"}}, {}},
        {"no zone", 291, "W1AW", "RTTY", true, {}, {{"STATE", "MA"}}, {s("WAZ candidate doesn't specify a CQ zone")}},
        {"the logged zone, not valid for the entity", 6, "W1AW", "RTTY", true, {{Item::CQZ, "5"}}, {{"CQZ", "5"}},
         {s("WAZ candidate specifies an invalid CQ zone 5")}},
        {"both logged a digital mode", 291, "W1AW", "FT8", true, {},
         {{"STATE", "MA"}, {"CQZ", "5"}, {"APP_LOTW_2XQSL", "Y"}}, {}},
        {"the partner logged CW", 291, "W1AW", "FT8", true, {},
         {{"STATE", "MA"}, {"CQZ", "5"}, {"APP_LOTW_QSLMODE", "CW"}},
         {s(wazDigital) + s(": LoTW reports that your QSO partner logged the mode as CW")}},
    };
    for (const auto& c : cases) {
        Options::SetEnableSubdivisionInvalidityCheck(c.checking);
        QString adif = tag("DXCC", QString::number(c.dxcc));
        for (const auto& [name, value] : c.reported)
            adif += tag(name, s(value));
        prepare(c.logged, adif, "20M", c.mode);
        // Changed in the record only, after prepare, because prepare logs and looks up the QSO as
        // W1AW.
        rec.values()[Item::Call] = s(c.call);
        rec.LoTWDXCC = static_cast<qint16>(c.dxcc);
        rec.LoggedMode = s(c.mode);
        const qsizetype before = resultMessages().size();
        ADIF::CheckLocationValidity(row, rec);
        ADIF::CheckAwardCandidates(row, rec);
        ADIF::ReconcileGridSquares(row, rec);
        ADIF::CheckWAZDigitalMode(row, rec);
        QStringList notes;
        // The prefix keeps the WAS and WAZ notes and drops whatever else these steps write, such
        // as notes on grid squares.
        for (const QString& note : resultMessages().mid(before))
            if (note.startsWith(s("WA")))
                notes << note;
        EXPECT_EQ(notes, c.notes) << c.what;
        // The letter M is expected just in the sixth case, the one with APP_LOTW_2XQSL at Y. It is
        // found by its place, so a row added before it means changing this index.
        EXPECT_EQ(rec.LoTWConfirmations.contains(QLatin1Char('M')), &c == &cases[5]) << c.what;
        row.cancelUpdate();
    }
}

// The ARRL section the record gives or lets deduce, kept in step with the
// logged one under the mismatch mode; a section is compared exactly.
TEST_F(ReconciliationTest, TheARRLSectionIsFilledQuietlyOrResolvedUnderTheMismatchMode) {
    Options::SetMaintainARRLSectionCheck(true);
    // Expected of both mode 0 and mode 2 answered Yes. The comparison is exact, and this note
    // begins with a capital where the one for a retained section doesn't.
    const char* const updated =
        "Log vs LotW mismatch: updated ARRL Section with WMA deduced from LoTW location info; was previously logged as EMA";
    // The section differs from SyncField's items in three ways: filling an empty one leaves no
    // note, answering No in mode 2 leaves none either, and wma against WMA is a disagreement. For
    // entity 6 the section AK is deduced although neither side gives one.
    const struct {
        const char* what;
        int dxcc;
        Items logged;
        std::initializer_list<std::pair<const char*, const char*>> reported;
        int mode;
        int answer; // for mode 2
        const char* section; // the logged ARRL_SECT afterwards
        const char* note;    // "" for none
        // The letter S follows the state and not the section: it is there even when EMA is kept
        // against WMA, and missing for the province ON.
        bool stateLetter;
    } cases[] = {
        {"an empty section filled in mode 1", 291, {{Item::State, "MA"}}, {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}}, 1,
         0, "WMA", "", true},
        {"mode 0 overwrites", 291, {{Item::State, "MA"}, {Item::ARRL_SECT, "EMA"}},
         {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}}, 0, 0, "WMA", updated, true},
        {"mode 2 answered Yes", 291, {{Item::State, "MA"}, {Item::ARRL_SECT, "EMA"}},
         {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}}, 2, platform::vbYes, "WMA", updated, true},
        {"mode 2 answered No", 291, {{Item::State, "MA"}, {Item::ARRL_SECT, "EMA"}},
         {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}}, 2, platform::vbNo, "EMA", "", true},
        {"mode 3 keeps and notes", 291, {{Item::State, "MA"}, {Item::ARRL_SECT, "EMA"}},
         {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}}, 3, 0, "EMA",
         "log vs LotW mismatch: retained ARRL Section = EMA, ignored Section deduced from LotW location info =  WMA",
         true},
        {"mode 1 keeps quietly", 291, {{Item::State, "MA"}, {Item::ARRL_SECT, "EMA"}},
         {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}}, 1, 0, "EMA", "", true},
        {"case counts", 291, {{Item::State, "MA"}, {Item::ARRL_SECT, "wma"}}, {{"STATE", "MA"}, {"ARRL_SECT", "WMA"}},
         3, 0, "wma",
         "log vs LotW mismatch: retained ARRL Section = wma, ignored Section deduced from LotW location info =  WMA",
         true},
        {"Alaska deduced", 6, {}, {}, 1, 0, "AK", "", true},
        {"a province is no US state", 1, {{Item::State, "ON"}, {Item::ARRL_SECT, "ON"}},
         {{"STATE", "ON"}, {"ARRL_SECT", "ON"}}, 1, 0, "ON", "", false},
    };
    for (const auto& c : cases) {
        ADIF::SetLotWQSLMismatchMode(static_cast<qint16>(c.mode));
        QString adif = tag("DXCC", QString::number(c.dxcc));
        for (const auto& [name, value] : c.reported)
            adif += tag(name, s(value));
        prepare(c.logged, adif);
        rec.LoTWDXCC = static_cast<qint16>(c.dxcc);
        ADIF::CheckLocationValidity(row, rec);
        // Counted after the validity check, so only a note of the reconciliation itself can be
        // taken for the expected one.
        const int notesBefore = ADIF::GetImportNoteCount();
        const size_t asked = dialogs.calls().size();
        if (c.answer)
            dialogs.answerMsgBox(c.answer);
        ADIF::ReconcileStateSectionAndPark(row, rec);
        EXPECT_EQ(logged(Item::ARRL_SECT), s(c.section)) << c.what;
        EXPECT_EQ(ADIF::GetImportNoteCount() > notesBefore ? lastNote() : QString(), s(c.note)) << c.what;
        EXPECT_EQ(rec.LoTWConfirmations.contains(QLatin1Char('S')), c.stateLetter) << c.what;
        if (c.answer) {
            ASSERT_GT(dialogs.calls().size(), asked) << c.what;
            EXPECT_EQ(dialogs.calls().back().title, s("Resolve inconsistency between logged data and info deduced from LoTW"));
            EXPECT_EQ(dialogs.calls().back().text,
                      s("Logged ARRL Section = EMA, ARRL Section deduced from LoTW location info = WMA\r\n\r\n"
                        "Overwrite logged ARRL Section with Section deduced from LoTW?"));
        }
        row.cancelUpdate();
    }
}

TEST_F(ReconciliationTest, TheLettersReplaceThoseOfEarlierConfirmationsInTheirOrder) {
    ADIF::SetLotWQSLMismatchMode(1);
    // Mode 1 keeps a logged value that disagrees, but FN31 and FN31pr are compatible, so the finer
    // square is still taken over, and the empty state is filled with MA.
    prepare({{Item::APP_Varnoke_LotWConfirmation, "I"}, {Item::GRIDSQUARE, "FN31"}, {Item::CQZ, "5"}},
            tag("DXCC", s("291")) + tag("GRIDSQUARE", s("FN31pr")) + tag("STATE", s("MA")) + tag("CQZ", s("5")) +
                tag("APP_LOTW_2XQSL", s("Y")));
    rec.LoTWDXCC = 291;
    ADIF::CheckLocationValidity(row, rec);
    ADIF::CheckAwardCandidates(row, rec);
    ADIF::ReconcileGridSquares(row, rec);
    ADIF::CheckWAZDigitalMode(row, rec);
    ADIF::ReconcileStateSectionAndPark(row, rec);
    // Last, because it saves the row; the checks below read the log and not the edit.
    ADIF::CheckCountyAndSave(row, rec);
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotWConfirmation), s("GMSZ"));
    EXPECT_EQ(item("W1AW", Item::GRIDSQUARE), s("FN31pr")) << "the finer square LoTW knows";
    EXPECT_EQ(item("W1AW", Item::State), s("MA"));
}

} // namespace
} // namespace lotwsynctest
