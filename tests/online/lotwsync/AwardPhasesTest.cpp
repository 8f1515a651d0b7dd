// What a confirmation means for the awards: the location and candidate
// notes, the credit lines of what becomes confirmed, the progress updates
// and recomputes with the spot collector's filters, and a record that
// fails part-way.
#include "logdb/logfile/LogSession.h"
#include "LoTWReportFixture.h"

#include "awards/kit/SiblingProgressLink.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"

namespace lotwsynctest {
namespace {

// The spot collector's notification as the record's phases fill it.
class SiblingsFake final : public SiblingProgressLink {
public:
    void StartPelvatchProgressUpdate() override { calls << s("start"); }
    void CompletePelvatchProgressUpdate() override { calls << s("complete"); }
    void PelvatchRecomputeProgress(const QString& filter) override { calls << s("recompute ") + filter; }
    // Answers with readable text instead of a real filter, for example "entity VE" for DXCC with
    // the key VE, so a recorded recompute shows which award and which keys it was meant for.
    QString GetPLFilter(AwardDisplays::Award award, const QStringList& keys) override {
        const char* kind = award == AwardDisplays::DXCC  ? "entity "
                           : award == AwardDisplays::WAZ ? "zone "
                           : award == AwardDisplays::VUCC ? "grid "
                           : award == AwardDisplays::WAS ? "state "
                           : award == AwardDisplays::WPX ? "wpx "
                                                         : "none ";
        return s(kind) + keys.join(QLatin1Char(' '));
    }
    QStringList calls;
};

// Runs reports of one record through the confirmation import with the spot collector's link
// replaced by the recording fake.
class AwardPhasesTest : public LoTWReportTest {
protected:
    // The header promises 1, so adif must hold exactly one record; another number would break the
    // promised count and raise a message.
    void apply(const QString& adif) {
        writeReport(qslHeader("1"), {adif});
        importQSLs();
    }
    // Adds one row to the Progress table. The recordset used for writing is closed first, and a
    // newly opened one is then handed to CorvelModule so that the import finds the row. Each pair
    // in cells names a column, such as M20 or CW, and the status to put there.
    void addProgressRow(const char* code, const char* prefix,
                        std::initializer_list<std::pair<const char*, const char*>> cells = {}) {
        dao::Recordset rs = db.openRecordset(s("Progress"));
        rs.addNew();
        rs.setValue(s("CountryCode"), s(code));
        rs.setValue(s("Prefix"), s(prefix));
        for (const auto& [column, value] : cells)
            rs.setValue(s(column), s(value));
        rs.update();
        rs.close();
        CorvelModule::SetProgressRecordset(db.openRecordset(s("Progress")));
    }
    // Declared before the link that installs it: members are destroyed in reverse order, so the
    // link is taken down while the fake still exists.
    SiblingsFake siblings;
    ScopedLink<SiblingProgressLink> installedSiblings{siblings};
};

TEST_F(AwardPhasesTest, CandidatesWithoutWhatTheirAwardNeedsAreNoted) {
    Options::SetVUCCBandCheck(3, true); // 2M
    Options::SetWASCheck(true);
    Options::SetEnableSubdivisionInvalidityCheck(true);
    Options::SetWAZMixedCheck(true);
    Options::SetWASModeCheck(21, true);
    ADIF::SetLotWQSLMismatchMode(1);
    // The QSO is given a full grid square and a myQTHID that is not defined, so the logged side
    // has something to compare and something to complain of.
    addLogged("W1AW", "2M", "FM", "2024-03-05 12:00:00", {{Item::GRIDSQUARE, "FN31pr"}, {Item::MYQTHID, "Away"}});
    // FN3 is one character short of a four-character grid square and XX is no US state. Each gives
    // a note of its own from the same record.
    apply(confirmation("W1AW", "2M", "FM", "20240305", "1200",
                       {{"DXCC", "291"}, {"GRIDSQUARE", "FN3"}, {"STATE", "XX"}}));
    const QStringList notes = resultMessages();
    EXPECT_TRUE(notes.contains(s("VUCC candidate specifies an invalid grid square FN3 (logged grid square FN31pr "
                                 "status: FN31 )")))
        << notes.join(s("\n")).toStdString();
    EXPECT_TRUE(notes.contains(s("WAS candidate specifies an invalid US State XX")));
    EXPECT_TRUE(notes.contains(s("QSO specifies an undefined myQTHID: Away")));
    EXPECT_TRUE(notes.contains(s("WAZ candidate doesn't specify a CQ zone")) == false)
        << "2 m gives WAZ no band";

    // The second case starts from an empty log, so the 2M QSO can play no part in it.
    clearLog();
    addLogged("W1AW", "20M", "RTTY", "2024-03-05 12:00:00", {{Item::CQZ, "5"}});
    // Now the state is a valid one and the mode is at fault: 2XQSL is N and the partner's mode is
    // CW against the logged RTTY. Zone 4 against the logged 5 gives the WAZ note.
    apply(confirmation("W1AW", "20M", "RTTY", "20240305", "1200",
                       {{"DXCC", "291"}, {"STATE", "MA"}, {"CQZ", "4"}, {"APP_LOTW_2XQSL", "N"},
                        {"APP_LOTW_QSLMODE", "CW"}}));
    const QStringList more = resultMessages();
    EXPECT_TRUE(more.contains(s("WAS candidate's mode doesn't match the logged digital mode: LoTW reports that your "
                                "QSO partner logged the mode as CW")));
    EXPECT_TRUE(more.contains(s("WAZ candidate specifies a CQ zone 4 that doesn't match the logged QSO's CQ zone 5")));
}

TEST_F(AwardPhasesTest, ANewEntityAndItsBandAndModeGiveOneCreditLine) {
    Options::SetAwardCheck(15, true); // CW
    Options::SetAwardCheck(7, true);  // 20M
    // The row gives three answers at once. The entity's own status is blank, so it is needed; 20M
    // holds W and is still needed; CW holds F and is not. The credit line therefore names entity
    // and 20M but not CW.
    addProgressRow("291", "K", {{"M20", "W"}, {"CW", "F"}});
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00", {{Item::DXCCID, "291"}, {Item::QSL_Rcvd, "I"}});
    Common::SetDebug(true);
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200", {{"DXCC", "291"}, {"CREDIT_GRANTED", "DXCC"}}));
    Common::SetDebug(false);
    const QStringList notes = resultMessages();
    EXPECT_TRUE(notes.contains(s("new DXCC Credit granted for : entity, 20M [QSO's QSL Rcvd item is set to 'Ignore "
                                 "or Invalid']")))
        << notes.join(s("\n")).toStdString();
    // The diagnostic lines say what each cell held and what was needed.
    const QString log = errorLog();
    qsizetype at = log.indexOf(s("   progress table entry located"));
    for (const char* line : {"   CountryStatus = \r\n", "   ModeStatus    = F\r\n", "   BandStatus    = W\r\n",
                             "   EntityNeeded = True, VerifiedViaLoTW = True\r\n", "   ModeNeeded = False\r\n",
                             "   BandNeeded = True\r\n"}) {
        // Each line is searched for from the position of the one before, so the order is checked
        // too. A line not found gives -1 and fails, and the max below keeps the position for the
        // lines that follow.
        const qsizetype next = log.indexOf(s(line), at);
        EXPECT_GT(next, at) << line << " in order in\n" << log.toStdString();
        at = std::max(at, next);
    }
    EXPECT_FALSE(log.contains(s("RTTY ModeNeeded"))) << "RTTY is looked at only for the user digital mode";
    EXPECT_EQ(ADIF::GetImportConfirmationCount(), 1);

    clearLog();
    addLogged("W1AW", "60M", "CW", "2024-03-05 12:00:00", {{Item::DXCCID, "291"}});
    // The error log keeps growing over both runs. Its size here marks where the second run's lines
    // begin; without it, the first run's EntityNeeded line would be found again.
    const qsizetype before = errorLog().size();
    Common::SetDebug(true);
    apply(confirmation("W1AW", "60M", "CW", "20240305", "1200", {{"DXCC", "291"}}));
    Common::SetDebug(false);
    EXPECT_TRUE(resultLines().contains(
        s("LotW Sync QSLs: no new confirmations of anything needed And previously unconfirmed")))
        << "60 m has no DXCC column";
    // The entity's row is found; the band without a column ends the look there.
    const QString log60 = errorLog().mid(before);
    EXPECT_TRUE(log60.contains(s("   progress table entry located\r\n"))) << log60.toStdString();
    EXPECT_FALSE(log60.contains(s("   EntityNeeded = ")));
}

TEST_F(AwardPhasesTest, AConfirmedGridSquareOfASoughtBandIsANewVUCCLine) {
    Options::SetRealtimeProgressDisplayCheck(1, true);
    Options::SetVUCCBandCheck(8, true);
    // The QSO is on 2M, but its propagation mode, in lower case, is sat, so the line has to name
    // SAT.
    addLogged("W1AW", "2M", "FM", "2024-03-05 12:00:00", {{Item::GRIDSQUARE, "FN31"}, {Item::PROP_MODE, "sat"}});
    // LoTW gives six characters, FN31pr; the line reports the four-character square FN31.
    apply(confirmation("W1AW", "2M", "FM", "20240305", "1200", {{"GRIDSQUARE", "FN31pr"}}));
    const QStringList lines = resultLines();
    bool found = false;
    // Both parts have to stand on one and the same line, so each line is tested for the two
    // together.
    for (const QString& line : lines)
        found = found || (line.endsWith(s("new confirmation for grid square: FN31")) && line.contains(s("     SAT")));
    EXPECT_TRUE(found) << lines.join(s("\n")).toStdString();
}

TEST_F(AwardPhasesTest, AReplacedEntityIsRecomputedAndTheSpotCollectorToldOncePerRecord) {
    Options::SetAutoProgressRecomputeCheck(true);
    // In this mode LoTW's values replace the logged ones, which is what leaves an old entity, zone
    // and prefix behind to recompute.
    ADIF::SetLotWQSLMismatchMode(0);
    addProgressRow("291", "K");
    addProgressRow("1", "VE");
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00",
              {{Item::DXCCID, "1"}, {Item::DXCCPrefix, "VE"}, {Item::CQZ, "4"}, {Item::PFX, "W1"}});
    // The record names the entity by its code alone; the logged country prefix must still move
    // from VE to K along with it.
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200",
                       {{"DXCC", "291"}, {"CQZ", "5"}, {"PFX", "K1"}}));
    EXPECT_EQ(item("W1AW", Item::DXCCID), s("291"));
    EXPECT_EQ(item("W1AW", Item::DXCCPrefix), s("K"));
    EXPECT_EQ(item("W1AW", Item::CQZ), s("5"));
    // Every recompute has to fall between one start and the closing complete, so these are checked
    // as the first and last calls.
    EXPECT_EQ(siblings.calls.first(), s("start"));
    EXPECT_EQ(siblings.calls.last(), s("complete"));
    // The recompute is for the entity the QSO has left: VE loses a QSO it was credited with.
    EXPECT_TRUE(siblings.calls.contains(s("recompute entity VE")));
    EXPECT_FALSE(siblings.calls.contains(s("recompute zone 4"))) << "WAZ and the Marathon are not tracked";
    EXPECT_FALSE(siblings.calls.contains(s("recompute wpx W1")));
    Options::SetRealtimeProgressDisplayCheck(3, true);
    Options::SetWAZProgressDisplayCheck(true);
    // Forgets the first run's calls, so what is found below comes from the run with WAZ and WPX
    // tracked.
    siblings.calls.clear();
    clearLog();
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00", {{Item::CQZ, "4"}, {Item::PFX, "W1"}});
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200", {{"DXCC", "291"}, {"CQZ", "5"}, {"PFX", "K1"}}));
    // With the displays on, the same replacement asks for the values given up, zone 4 and prefix
    // W1, just as it did for the old entity.
    EXPECT_TRUE(siblings.calls.contains(s("recompute zone 4")));
    EXPECT_TRUE(siblings.calls.contains(s("recompute wpx W1")));
}

TEST_F(AwardPhasesTest, ARecordThatFailsPartWayIsNotAppliedInPartAndIsNamedInTheResults) {
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
    addLogged("DL1ABC", "40M", "SSB", "2024-03-05 13:00:00");
    writeReport(qslHeader("2"), {confirmation("W1AW", "20M", "CW", "20240305", "1200", {{"CQZ", "5"}}),
                                 confirmation("DL1ABC", "40M", "SSB", "20240305", "1300")});
    // The first record's save fails (as it fails while another program
    // locks the row; a full disk would stop the synchronisation); the second
    // is applied.
    dao::Engine::instance().failWritesAfter(0, dao::err::RecordLocked);
    // The import is called directly here, with the flag set by hand, because writes must fail from
    // the first record on while the log has been filled and the report written before.
    logSession().lock().SetCommandInProgress(true);
    // The failure is lifted when the second record starts.
    QObject lift;
    // The import is one call, so the progress signal is the way to act between its two records.
    // The count is already 2 when the second record's progress is told. The lift object is the
    // connection's context, which ends the connection with this scope.
    QObject::connect(&window.told, &Online::SyncWindowNotices::progressValueChanged, &lift, [](int) {
        if (ADIF::importState().ProcessedCount == 2)
            dao::Engine::instance().failWritesAfter(-1);
    });
    ADIF::ImportLotWQSLs(showLog(), reportPath(), resultsPath(), 3);
    // Lifts the failure even if the signal did not come, so later writes are not caught by it.
    dao::Engine::instance().failWritesAfter(-1);
    // The record had a received status and a zone to write; after the failure neither may be in
    // the log.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s(""));
    EXPECT_EQ(item("W1AW", Item::CQZ), s(""));
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y"));
    bool named = false;
    // The callsign and the error must be on the same line, or the user could not tell which QSO
    // was left out.
    for (const QString& line : resultLines())
        named = named || (line.contains(s("W1AW")) && line.contains(s("Error: not applied: program error")));
    EXPECT_TRUE(named) << resultLines().join(s("\n")).toStdString();
    // Both promised records were read, yet the stamp stays: advancing it would pass over the
    // confirmation that was not applied.
    EXPECT_TRUE(resultLines().last().startsWith(s("LotW Sync QSLs: stamp not advanced: 1 QSL ended in a program error")));
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSLDate")), s(""));
}

} // namespace
} // namespace lotwsynctest
