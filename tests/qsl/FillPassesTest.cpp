// The commands that fill the queue from the Log Page Display: Add Needed with
// its variants, Add Requested, Add All and one QSO from the pop-up menu.
#include "FillFixture.h"

#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "common/ErrorLog.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardReportsLink.h"
#include "reports/ReportsLinks.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"

#include <QRegularExpression>
#include <QTimer>

using namespace qsltest;

namespace {

// Progress columns and WAZ columns by name.
constexpr int M20 = 7, M40 = 5, M15 = 9, PHONE = 14, CW = 15, RTTY = 16, STATUS = 19;
// These numbers index the WAZ progress row of a zone: 1 is the mixed cell, 2 to 13 are bands and
// 14 to 22 modes, as the loops of the indexed-pass test use them. A 20M CW QSO gives 7 and 16, the
// same pair Add All writes in its closing trace line.
constexpr int WAZ_MIXED = 1, WAZ_20M = 7, WAZ_CW = 16;

// Tests set progress cells to W, add QSOs, run one command and then read three places: the queue,
// the letters in the progress cells and the items stored back in the log's QSOs. A queued QSO
// turns the W of each checked cell it fills into Q, and that change is what keeps a later QSO from
// being queued for the same cell.
class FillPasses : public FillTest {
protected:
    void SetUp() override {
        // The base setup goes first, so that the award settings below are laid over whatever it
        // leaves.
        FillTest::SetUp();
        // Every band and mode column of DXCC is checked here, so a test only has to set a cell to
        // W to make it wanted. Tests that need fewer columns run the same loop again with a
        // condition, which also turns the other columns off.
        for (int column = 3; column <= 17; ++column)
            Options::SetAwardCheck(column, true);
        clearWAZTracking();
    }
    // Box 0 is DXCC and box 1 is WAZ. Both are written on each call, but the boxes of the other
    // awards are left alone, so a test that needs one, such as 4, 5 or 9, sets it before calling.
    // QSOs must be in the log by then, because the command works on the Log Page Display that
    // showLog fills.
    void addNeeded(bool dxcc = true, bool waz = false) {
        Options::SetAddNeededAwardCheck(0, dxcc);
        Options::SetAddNeededAwardCheck(1, waz);
        showLog();
        DXQSLModule::GenerateNeededQSLs();
    }
    // Each row joins its items with a bar, and a QSO that no award needs ends in an empty item.
    // Rows come sorted by start time, oldest first, so the expected lists say nothing about the
    // order in which a pass took the QSOs.
    QStringList queued() { return queue({s("CALL"), s("BAND"), s("MODE"), s("NEEDED")}, s("QSO_BEGIN")); }
};

// The walk goes from newest to oldest. April (40M CW) fills 40M and CW. March (40M SSB) finds 40M
// filled and phone confirmed, so it is passed over. February (20M SSB) fills 20M, which leaves
// nothing for January (20M CW, the band and mode a QSO gets unless told otherwise).
TEST_F(FillPasses, AddNeededQueuesTheMostRecentQSOForEachWorkedCell) {
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}, {CW, s("W")}, {M40, s("W")}, {PHONE, s("F")}});
    addQSO(s("2023-01-01 10:00:00"), {{Item::Band, s("20M")}});
    addQSO(s("2023-02-01 10:00:00"), {{Item::Band, s("20M")}, {Item::Mode, s("SSB")}});
    addQSO(s("2023-03-01 10:00:00"), {{Item::Band, s("40M")}, {Item::Mode, s("SSB")}});
    addQSO(s("2023-04-01 10:00:00"), {{Item::Band, s("40M")}, {Item::QSL_Rcvd, s("Y")}});
    Common::SetDebug(true);
    // The length is taken just before the run, so that mid(logged) below holds only the lines of
    // this run and the counts are not raised by earlier ones.
    const qsizetype logged = errorLog().size();
    addNeeded();
    Common::SetDebug(false);
    // The 40M CW QSO fills its band and CW at once; 20M then goes to the older SSB QSO.
    EXPECT_EQ(queued(), (QStringList{s("DL1ABC|20M|SSB|Y"), s("DL1ABC|40M|CW|Y")}));
    // The trace gives each flag after its band and its mode; the DXCC detail
    // is shown again for each QSO that marked a cell.
    const QString trace = errorLog().mid(logged);
    // The flag must be the last thing on its line, so the line end is part of the match, and
    // either form of line end is accepted.
    EXPECT_TRUE(trace.contains(s("  pass 1 AddToQSL DL1ABC 40M True CW True\n")) ||
                trace.contains(s("  pass 1 AddToQSL DL1ABC 40M True CW True\r\n")))
        << trace.toStdString();
    // The mode flag is False because the phone cell is already F: the QSO was taken for its band
    // alone.
    EXPECT_TRUE(trace.contains(s("  pass 1 AddToQSL DL1ABC 20M True SSB False")));
    EXPECT_EQ(trace.count(QRegularExpression(s("CorvelModule\\.UpdateDetailGrid\\r?\\n"))), 2);
    EXPECT_TRUE(trace.contains(s("DXQSLModule.GenerateNeededQSLs: complete")));
    for (int column : {M20, CW, M40})
        EXPECT_EQ(dxcc("230", column), s("Q")) << column;
    // A confirmed cell keeps its F, although an SSB QSO of the entity was queued.
    EXPECT_EQ(dxcc("230", PHONE), s("F"));
    // Select marks and requests; a card already received keeps its letter.
    EXPECT_EQ(qsoItems({Item::APP_Varnoke_SELECT, Item::QSL_Rcvd}),
              (QStringList{s("|"), s("Y|R"), s("|"), s("Y|Y")}));
    // The whole text is compared: a heading, an empty line and one line for each award that ran,
    // with the name padded to 28 characters and the count set right in 12. The last line has no
    // line break after it.
    EXPECT_EQ(addUnconfirmedResults().Report.text(),
              s("Award").leftJustified(28) + s("QSLs Added").rightJustified(12) + s("\n\n") + s("DXCC").leftJustified(28) +
                  s("2").rightJustified(12));
    // After the run the QSL mode stays frozen, while the buttons are back as before it: Add Needed
    // shown and Stop hidden.
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());
    EXPECT_TRUE(tab.GenerateNeededCmd.visible());
    EXPECT_FALSE(tab.StopAddCmd.visible());
}

// Both boxes are off, so the command ends with a message before it marks anything: the 20M cell
// stays W even though a matching QSO is in the log.
TEST_F(FillPasses, AddNeededWithNoAwardCheckedSaysSoAndAddsNothing) {
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    addQSO(s("2023-01-01 10:00:00"), {{Item::Band, s("20M")}});
    // Answers are queued before the command runs, because the box opens and must be answered
    // inside it.
    dialogs.answerMsgBox(platform::vbOK);
    addNeeded(false, false);
    EXPECT_EQ(dialogs.calls().back().text, s("No award is checked in the Add Needed panel of the QSL Configuration "
                                             "window, so no needed QSLs were added to the QSL Queue"));
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(dxcc("230", M20), s("W"));
}

// PSK31 counts for two mode cells here: the RTTY column, as a digital mode, and column 17, through
// the user mode chosen below. Column 17 is already F, so the QSO is queued for RTTY alone, and 6M
// plays no part because its cell was not set to W.
TEST_F(FillPasses, ADigitalQSOFillsTheRTTYCellAndLeavesAConfirmedUserCell) {
    setDXCC("339", {{STATUS, s("W")}, {17, s("F")}, {RTTY, s("W")}});
    addQSO(s("2023-01-01 10:00:00"), {{Item::Call, s("JA1AAA")}, {Item::DXCCID, s("339")}, {Item::Mode, s("PSK31")},
                                      {Item::Band, s("6M")}});
    Options::SetUserMode1Combo(s("PSK31"));
    addNeeded();
    EXPECT_EQ(queued(), QStringList{s("JA1AAA|6M|PSK31|Y")});
    EXPECT_EQ(dxcc("339", RTTY), s("Q"));
    EXPECT_EQ(dxcc("339", 17), s("F"));
}

// From newest to oldest, March has an entity code that can't be found, February has a power item
// too long for the queue, and January is sound. The 15M cell may turn to Q only when a QSO really
// enters the queue; were it marked on the attempt, February would use it up and January would
// never be taken.
TEST_F(FillPasses, ARefusedQSOLeavesItsCellForTheNextOne) {
    setDXCC("230", {{STATUS, s("W")}, {M15, s("W")}});
    // Only 15M stays checked, so nothing but that one cell can make a QSO needed.
    for (int column = 3; column <= 17; ++column)
        Options::SetAwardCheck(column, column == M15);
    addQSO(s("2023-01-01 10:00:00"), {{Item::Band, s("15M")}});
    addQSO(s("2023-02-01 10:00:00"), {{Item::Band, s("15M")}, {Item::RX_PWR, s("10000")}});
    addQSO(s("2023-03-01 10:00:00"), {{Item::Band, s("15M")}, {Item::DXCCID, s("999")}});
    // Three answers are needed: two for the unknown entity, which is met twice, and one for the
    // refusal.
    for (int box = 0; box < 3; ++box)
        dialogs.answerMsgBox(platform::vbOK);
    addNeeded();
    EXPECT_EQ(queued(), QStringList{s("DL1ABC|15M|CW|Y")});
    EXPECT_EQ(dxcc("230", M15), s("Q"));
    // Only the queued QSO is marked as requested; the refused one keeps its empty item.
    EXPECT_EQ(qsoItems({Item::QSL_Rcvd}), (QStringList{s("R"), s(""), s("")}));
    // A box for each QSO in each walk that meets the fault: the unknown
    // entity in both walks of the first pass (none in the entity pass), the
    // refusal when the second walk takes the QSO.
    QStringList told;
    for (const auto& call : dialogs.calls())
        if (call.kind == platform::ScriptedDialogs::Kind::MsgBox)
            told << call.text;
    // This message writes the start as month/day/year without leading zeros or seconds, while the
    // refusal below gives the date and time as they are stored.
    const QString unknown = s("Can't find DXCC code 999 for DL1ABC @ 3/1/2023 10:00");
    EXPECT_EQ(told, (QStringList{unknown, unknown,
                                 s("The RX_PWR item in the QSO with DL1ABC on 2023-02-01 10:00:00 contains too many "
                                   "characters; this QSO cannot be added to the QSL Queue")}));
}

// One QSO can fill several cells at once: the 20M CW one turns the mixed, 20M and CW cells of zone
// 14 to Q. The 2M QSO is queued for the mixed cell of zone 25 only. DXCC is off in the first run,
// so neither can come in through an entity.
TEST_F(FillPasses, WAZBandsModesAndZones) {
    Options::SetWAZBandCheck(WAZ_20M, true);
    Options::SetWAZModeCheck(WAZ_CW, true);
    Options::SetWAZMixedCheck(true);
    setWAZ(14, {{WAZ_MIXED, s("W")}, {WAZ_20M, s("W")}, {WAZ_CW, s("W")}});
    setWAZ(25, {{WAZ_MIXED, s("W")}});
    addQSO(s("2023-01-01 10:00:00"));
    addQSO(s("2023-02-01 10:00:00"), {{Item::Call, s("JA1AAA")}, {Item::DXCCID, s("339")}, {Item::CQZ, s("25")},
                                      {Item::Band, s("2M")}});
    addNeeded(false, true);
    EXPECT_EQ(queued(), (QStringList{s("DL1ABC|20M|CW|Y"), s("JA1AAA|2M|CW|Y")}));
    for (int column : {WAZ_MIXED, WAZ_20M, WAZ_CW})
        EXPECT_EQ(waz(14, column), s("Q")) << column;
    EXPECT_EQ(waz(25, WAZ_MIXED), s("Q"));
    // Without WAZ tracking no WAZ pass runs, and the window still hears of WAZ.
    Options::SetWAZProgressDisplayCheck(false);
    addNeeded(true, true);
    // WAZ is the last line of the report, after DXCC, and its count is 0.
    EXPECT_TRUE(addUnconfirmedResults().Report.text().endsWith(s("WAZ").leftJustified(28) + s("0").rightJustified(12)));
}

// The other awards' reports run after the walks, with "Stop" gone and the
// Add buttons still hidden.
TEST_F(FillPasses, TheAwardReportsRunBeforeTheAddButtonsComeBack) {
    // Takes the place of the award reports and notes the state of the window at the moment it is
    // called. The test can't look later, because the Add buttons are shown again by the time
    // addNeeded returns.
    struct Watch : AwardReportsLink {
        explicit Watch(QSLTab& tab) : tab(tab) {}
        void GenerateIotaReport(int, const QString&) override {
            // Hidden controls are noted as a dash, so one list comparison covers the three
            // controls and the frame's caption.
            seen = QStringList{tab.GenerateNeededCmd.visible() ? s("add") : s("-"),
                               tab.StopAddCmd.visible() ? s("stop") : s("-"), tab.QSLGrid.visible() ? s("grid") : s("-"),
                               tab.PrintQueueFrame.caption()};
        }
        QSLTab& tab;
        QStringList seen;
    } watch(tab);
    // The link is given the address of a local object, so it has to be cleared again before the
    // test ends; otherwise it would go on pointing at an object that no longer exists.
    Link<AwardReportsLink>::install(&watch);
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    addQSO(s("2023-01-01 10:00:00"));
    // Box 4 brings in the IOTA report that Watch overrides. addNeeded doesn't write this box, so
    // the test sets it and puts it back itself.
    Options::SetAddNeededAwardCheck(4, true);
    addNeeded();
    Options::SetAddNeededAwardCheck(4, false);
    Link<AwardReportsLink>::install(nullptr);
    // During the report both Add Needed and Stop are hidden, while the grid and the frame's normal
    // caption are already back.
    EXPECT_EQ(watch.seen, (QStringList{s("-"), s("-"), s("grid"), s("QSL Queue")}));
    EXPECT_EQ(queueCount(), 1);
    EXPECT_TRUE(tab.GenerateNeededCmd.visible());
    EXPECT_FALSE(tab.StopAddCmd.visible());
}

// One stop covers the whole command: DXCC and WAZ are both on, yet nothing is queued and the 20M
// cell stays W. The command still runs to its end, so the report has its WAZ line and the grid,
// caption and Add buttons return.
TEST_F(FillPasses, StopEndsEveryRemainingPass) {
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    addQSO(s("2023-01-01 10:00:00"));
    // Stop pressed before the first QSO is looked at.
    QTimer::singleShot(0, [] { DXQSLModule::StopAdd(); });
    addNeeded(true, true);
    EXPECT_EQ(queueCount(), 0);
    EXPECT_EQ(dxcc("230", M20), s("W"));
    EXPECT_TRUE(addUnconfirmedResults().Report.text().contains(s("WAZ")));
    EXPECT_TRUE(tab.GenerateAllCmd.visible());
    EXPECT_TRUE(tab.QSLGrid.visible());
    EXPECT_EQ(tab.PrintQueueFrame.caption(), s("QSL Queue"));
}

// Covers the variants: QSOs that no award needs themselves but that go along with a needed one.
// The first part matches by station, the second by QSL manager, and the third checks that an empty
// manager matches nothing.
TEST_F(FillPasses, VariantsQueueTheSameStationsAndTheSameManagersOtherQSOs) {
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    // With only 20M checked, the 40M QSOs below can't be needed themselves, so any of them in the
    // queue came in as a variant.
    for (int column = 3; column <= 17; ++column)
        Options::SetAwardCheck(column, column == M20);
    Options::SetAddNeededAllQSOs(true);
    Options::SetAddNeededSetQSLSentViaBuroCheck(true);
    addQSO(s("2023-06-01 10:00:00"), {{Item::Call, s("F/DL1ABC")}, {Item::QSL_Via, s("W1AW")}});
    int day = 1;
    // The needed QSO is with F/DL1ABC, whose station is DL1ABC. The plain call and the forms with
    // one suffix, /P and /M, match. DL1ABCD is another station, and F/DL1ABC/P, with both a prefix
    // and a suffix, is not taken either.
    for (const char* call : {"DL1ABC", "DL1ABC/P", "F/DL1ABC/P", "DL1ABCD", "DL1ABC/M"})
        addQSO(QString::asprintf("2023-05-%02d 10:00:00", day++), {{Item::Call, s(call)}, {Item::Band, s("40M")}});
    // Same station, but its card has been received, so it is left out; the queue below shows
    // DL1ABC once, for the 40M QSO.
    addQSO(s("2023-05-10 10:00:00"), {{Item::Call, s("DL1ABC")}, {Item::Band, s("15M")}, {Item::QSL_Rcvd, s("Y")}});
    addNeeded();
    EXPECT_EQ(queue({s("CALL")}, s("CALL")),
              (QStringList{s("DL1ABC"), s("DL1ABC/M"), s("DL1ABC/P"), s("F/DL1ABC")}));
    // The manager's QSOs, whatever their callsign.
    closeFillLog();
    // A new log is begun for each part, so its DXCC cells have to be set again before the run. The
    // option settings carry over and are changed one by one.
    makeFillLog(dir.file(s("Manager.mdb")));
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    Options::SetAddNeededAllQSOs(false);
    Options::SetAddNeededAllQSOsMgr(true);
    // Managers are compared without prefix or suffix: W1AW/3 and VE3/W1AW are both W1AW, while
    // W1AWX is someone else. The callsigns of the stations play no part.
    addQSO(s("2023-06-01 10:00:00"), {{Item::QSL_Via, s("W1AW/3")}});
    addQSO(s("2023-05-01 10:00:00"), {{Item::Call, s("JA1AAA")}, {Item::QSL_Via, s("VE3/W1AW")}, {Item::Band, s("40M")}});
    addQSO(s("2023-05-02 10:00:00"), {{Item::Call, s("JA2AAA")}, {Item::QSL_Via, s("W1AWX")}, {Item::Band, s("40M")}});
    addNeeded();
    EXPECT_EQ(queue({s("CALL"), s("QSL_SENT_VIA")}, s("CALL")), (QStringList{s("DL1ABC|B"), s("JA1AAA|B")}));
    // Rows come by date, not in the order added, so the needed June QSO is last. Both queued QSOs
    // get the bureau letter and the request, but only the needed one is selected; the variant's
    // last item stays empty.
    EXPECT_EQ(qsoItems({Item::QSL_SENT_VIA, Item::QSL_Rcvd, Item::APP_Varnoke_SELECT}),
              (QStringList{s("B|R|"), s("||"), s("B|R|Y")}));
    // A QSO without a manager has no variants, and the trace says none matched.
    closeFillLog();
    makeFillLog(dir.file(s("NoManager.mdb")));
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    addQSO(s("2023-06-01 10:00:00"));
    // Same station on another band. It stays out because the station option is off and there is no
    // manager to match on.
    addQSO(s("2023-05-01 10:00:00"), {{Item::Band, s("40M")}});
    Common::SetDebug(true);
    const qsizetype logged = errorLog().size();
    addNeeded();
    Common::SetDebug(false);
    EXPECT_EQ(queueCount(), 1);
    const QString trace = errorLog().mid(logged);
    // The empty criteria must be followed directly by the line with a count of 0. The part between
    // them allows for whatever stands before the marker on the second line, but not for a further
    // line.
    const QRegularExpression noneMatched(
        s("> {4}theCriteria = \\r?\\n[^\\n]*> {4}LogRecordset\\.Recordcount = 0\\r?\\n"));
    EXPECT_TRUE(trace.contains(noneMatched))
        << trace.toStdString();
}

// Each QSO queued by a pass looks at all its station's QSOs again, also those
// the variants of an earlier QSO of the run met already; none is queued twice.
TEST_F(FillPasses, EveryQueuedQSOsVariantsExamineAllItsCandidates) {
    // The 15M QSO fills no checked cell, so it can only come in as a variant.
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}, {M40, s("W")}});
    for (int column = 3; column <= 17; ++column)
        Options::SetAwardCheck(column, column == M20 || column == M40);
    Options::SetAddNeededAllQSOs(true);
    // Mode 3 is eQSL, as the message in the Add Requested test shows.
    Link<QSLTabLink>::current().qslMode = 3;
    addQSO(s("2023-01-01 10:00:00"));
    addQSO(s("2023-02-01 10:00:00"), {{Item::Band, s("40M")}});
    addQSO(s("2023-03-01 10:00:00"), {{Item::Band, s("15M")}});
    Common::SetDebug(true);
    const qsizetype logged = errorLog().size();
    addNeeded();
    Common::SetDebug(false);
    const QString trace = errorLog().mid(logged);
    // The 15M QSO is offered twice, once as a variant of the 40M QSO and once as a variant of the
    // 20M one. The queue below still holds it once.
    EXPECT_EQ(trace.count(QRegularExpression(s("> {4}AddToQSL DL1ABC 15M CW\\r?\\n"))), 2) << trace.toStdString();
    EXPECT_EQ(queue({s("BAND")}, s("QSO_BEGIN")), (QStringList{s("20M"), s("40M"), s("15M")}));
}

// Four QSOs, of which three ask for a card. The one whose callsign begins with an exclamation mark
// is passed over, and the one from JA1AAA never asked, so two are queued.
TEST_F(FillPasses, AddRequestedQueuesTheRequestedQSOsNewestFirst) {
    Options::SetAddRequestedSetQSLSentViaDirectCheck(true);
    // With this option the queue entry asks for no card in return: its QSL_RCVD is empty even for
    // the first QSO, which has R in the log.
    Options::SetAddRequestedNoConfirmation(true);
    addQSO(s("2023-01-01 10:00:00"), {{Item::QSL_Sent, s("R")}, {Item::QSL_Rcvd, s("R")}});
    addQSO(s("2023-02-01 10:00:00"), {{Item::Call, s("!DL2XX")}, {Item::QSL_Sent, s("R")}});
    addQSO(s("2023-03-01 10:00:00"), {{Item::Call, s("G4ABC")}, {Item::DXCCID, s("223")}, {Item::QSL_Sent, s("R")}});
    addQSO(s("2023-04-01 10:00:00"), {{Item::Call, s("JA1AAA")}, {Item::DXCCID, s("339")}});
    showLog();
    DXQSLModule::GenerateRequestedQSLs();
    EXPECT_EQ(queue({s("CALL"), s("QSL_RCVD"), s("QSL_SENT_VIA")}, s("CALL")),
              (QStringList{s("DL1ABC||D"), s("G4ABC||D")}));
    // The way of sending is also written back to the log, but only for the two QSOs that were
    // queued.
    EXPECT_EQ(qsoItems({Item::QSL_SENT_VIA}), (QStringList{s("D"), s(""), s("D"), s("")}));
    // No QSO asks: the message names the item.
    closeFillLog();
    makeFillLog(dir.file(s("None.mdb")));
    addQSO(s("2023-01-01 10:00:00"));
    // Which item holds the request depends on the mode, so the message names the eQSL item here.
    Link<QSLTabLink>::current().qslMode = 3;
    showLog();
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::GenerateRequestedQSLs();
    EXPECT_EQ(dialogs.calls().back().text, s("There are no QSOs whose 'eQSL QSL Sent' items are set to 'R'"));
}

// Two QSOs have the satellite mode without a name and two have a name without that mode. Each kind
// of fault is told once, not once per QSO, so two answers are enough. The May QSO has both items
// and the June one has neither, and both are queued.
TEST_F(FillPasses, AddRequestedForLoTWLeavesOutSatelliteFaultsAndTellsEachOnce) {
    Link<QSLTabLink>::current().qslMode = 4;
    Options::SetStationLocationCallsign(s("K1ABC"));
    const Items requested{{Item::APP_Varnoke_LotW_QSL_SENT, s("R")}, {Item::STATION_CALLSIGN, s("K1ABC")}};
    // The argument is a copy, so each QSO gets its own items plus the shared request and callsign,
    // and the shared set stays unchanged.
    auto with = [&requested](Items more) {
        more.insert(requested.begin(), requested.end());
        return more;
    };
    // The small letters matter: "sat" is treated as SAT and falls under the same fault as the next
    // QSO.
    addQSO(s("2023-01-01 10:00:00"), with({{Item::PROP_MODE, s("sat")}}));
    addQSO(s("2023-02-01 10:00:00"), with({{Item::PROP_MODE, s("SAT")}}));
    addQSO(s("2023-03-01 10:00:00"), with({{Item::SAT_NAME, s("AO-91")}}));
    addQSO(s("2023-04-01 10:00:00"), with({{Item::SAT_NAME, s("AO-91")}, {Item::PROP_MODE, s("ES")}}));
    addQSO(s("2023-05-01 10:00:00"), with({{Item::PROP_MODE, s("SAT")}, {Item::SAT_NAME, s("AO-91")}}));
    addQSO(s("2023-06-01 10:00:00"), with({}));
    showLog();
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    DXQSLModule::GenerateRequestedQSLs();
    EXPECT_EQ(queue({s("QSO_BEGIN")}, s("QSO_BEGIN")),
              (QStringList{s("2023-05-01 10:00:00"), s("2023-06-01 10:00:00")}));
    QStringList told;
    // The calls are taken without a filter on their kind, so any further dialog would make the
    // comparison fail.
    for (const auto& call : dialogs.calls())
        told << call.text;
    EXPECT_EQ(told, (QStringList{s("At least one QSO was not added to the QSL Queue because its propagation mode item "
                                   "is set to SAT but no satellite name is specified"),
                                 s("At least one QSO was not added to the QSL Queue because it specifies a satellite "
                                   "name item but its propagation mode item is not set to SAT")}));
}

// Taken from newest to oldest: May is needed for the 20M cell of 339 and goes in, and April goes
// in as the first 40M CW request. March repeats April's band and mode and is refused, and February
// is refused because the January QSO on 20M CW already has its card sent.
TEST_F(FillPasses, AnAddedRequestIsNotADuplicateBandMode) {
    Options::SetAddRequestedNoDupBandModes(true);
    setDXCC("339", {{STATUS, s("W")}, {M20, s("W")}});
    addQSO(s("2023-01-01 10:00:00"), {{Item::QSL_Sent, s("Y")}});
    addQSO(s("2023-02-01 10:00:00"), {{Item::QSL_Sent, s("R")}});
    addQSO(s("2023-03-01 10:00:00"), {{Item::QSL_Sent, s("R")}, {Item::Band, s("40M")}});
    addQSO(s("2023-04-01 10:00:00"), {{Item::QSL_Sent, s("R")}, {Item::Band, s("40M")}});
    addQSO(s("2023-05-01 10:00:00"), {{Item::Call, s("JA1AAA")}, {Item::DXCCID, s("339")}, {Item::QSL_Sent, s("R")}});
    showLog();
    DXQSLModule::GenerateRequestedQSLs();
    // The card sent on 20M and the 40M entry taken first refuse their band-modes; a needed QSO never is.
    EXPECT_EQ(queue({s("CALL"), s("BAND"), s("QSO_BEGIN"), s("NEEDED")}, s("QSO_BEGIN")),
              (QStringList{s("DL1ABC|40M|2023-04-01 10:00:00|"), s("JA1AAA|20M|2023-05-01 10:00:00|Y")}));
    EXPECT_EQ(dxcc("339", M20), s("Q"));
}

// Add All asks first and then takes QSOs whether or not an award needs them. Of the five, the one
// marked N, the satellite one without a name and the one with an exclamation mark stay out, which
// leaves two.
TEST_F(FillPasses, AddAllOffersEveryQSOTheDestinationMayTake) {
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}, {CW, s("R")}});
    addQSO(s("2023-01-01 10:00:00"));
    addQSO(s("2023-02-01 10:00:00"), {{Item::QSL_Sent, s("N")}});
    addQSO(s("2023-03-01 10:00:00"), {{Item::PROP_MODE, s("SAT")}});
    addQSO(s("2023-04-01 10:00:00"), {{Item::Call, s("!DL2XX")}});
    addQSO(s("2023-05-01 10:00:00"), {{Item::Call, s("G4ABC")}, {Item::DXCCID, s("223")}});
    showLog();
    // Answering No must leave the queue empty; the same command is then run again with Yes. The
    // second answer there is for the satellite message.
    dialogs.answerMsgBox(platform::vbNo);
    DXQSLModule::GenerateLogPageDisplayQSLs();
    EXPECT_EQ(queueCount(), 0);
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    Common::SetDebug(true);
    DXQSLModule::GenerateLogPageDisplayQSLs();
    Common::SetDebug(false);
    // The closing line names the WAZ columns last worked out.
    EXPECT_TRUE(errorLog().contains(s("DXQSLModule.GenerateLogPageDisplayQSLs: complete, CurrentQSLMode = 0, Log Page "
                                      "Display QSOs = 5, QSL Queue RecordCount = 2, WAZBandIndex = 7, WAZModeIndex = 16")))
        << errorLog().toStdString();
    EXPECT_EQ(dialogs.calls().back().text, s("At least one QSO was not added to the QSL Queue because its propagation "
                                             "mode item is set to SAT but no satellite name is specified"));
    // No cell of entity 223 was set to W, so G4ABC is queued with an empty NEEDED item.
    EXPECT_EQ(queued(), (QStringList{s("DL1ABC|20M|CW|Y"), s("G4ABC|20M|CW|")}));
    // Worked cells are marked; a requested one is never lowered.
    EXPECT_EQ(dxcc("230", M20), s("Q"));
    EXPECT_EQ(dxcc("230", CW), s("R"));
    // For LoTW the station callsign decides: the QSO's in capitals against
    // the location's as it is written.
    closeFillLog();
    makeFillLog(dir.file(s("LoTW.mdb")));
    Link<QSLTabLink>::current().qslMode = 4;
    // No station location chosen: nothing is asked or queued.
    Options::SetStationLocationCallsign(s(""));
    addQSO(s("2023-01-01 10:00:00"));
    showLog();
    // One answer is enough: without a station location the message comes instead of the question.
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::GenerateLogPageDisplayQSLs();
    EXPECT_EQ(dialogs.calls().back().text, s("'QSL Via' is set to LotW, but no LotW Station Location has been selected "
                                             "on the QSL Configuration window's LotW tab"));
    EXPECT_EQ(queueCount(), 0);
    closeFillLog();
    makeFillLog(dir.file(s("LoTW2.mdb")));
    Link<QSLTabLink>::current().qslMode = 4;
    Options::SetStationLocationCallsign(s("K1ABC"));
    // In capitals this callsign is K1ABC and matches the location. The next QSO, with W1AW,
    // doesn't, and it brings up the message.
    addQSO(s("2023-01-01 10:00:00"), {{Item::STATION_CALLSIGN, s("k1abc")}});
    addQSO(s("2023-02-01 10:00:00"), {{Item::STATION_CALLSIGN, s("W1AW")}});
    showLog();
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    DXQSLModule::GenerateLogPageDisplayQSLs();
    EXPECT_EQ(queued(), QStringList{s("DL1ABC|20M|CW|")});
    EXPECT_TRUE(dialogs.calls().back().text.contains(s("its station callsign is not K1ABC")));
    // A location written in small letters matches no QSO.
    closeFillLog();
    makeFillLog(dir.file(s("LoTW3.mdb")));
    Link<QSLTabLink>::current().qslMode = 4;
    Options::SetStationLocationCallsign(s("k1abc"));
    addQSO(s("2023-01-01 10:00:00"));
    showLog();
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    DXQSLModule::GenerateLogPageDisplayQSLs();
    EXPECT_EQ(queueCount(), 0);
    EXPECT_TRUE(dialogs.calls().back().text.contains(s("its station callsign is not k1abc")));
}

// The pop-up command works on the current QSO of the display, here the only one. It asks nothing,
// yet it marks the DXCC and WAZ cells just as the passes do.
TEST_F(FillPasses, ThePopUpQueuesTheCurrentQSOAndMarksItsCells) {
    setDXCC("230", {{STATUS, s("W")}, {M20, s("W")}});
    setWAZ(14, {{WAZ_MIXED, s("W")}});
    Options::SetWAZMixedCheck(true);
    addQSO(s("2023-01-01 10:00:00"));
    showLog();
    DXQSLModule::AddCurrentQSOToQueue();
    EXPECT_EQ(queued(), QStringList{s("DL1ABC|20M|CW|Y")});
    EXPECT_EQ(dxcc("230", M20), s("Q"));
    EXPECT_EQ(waz(14, WAZ_MIXED), s("Q"));
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());
    // The command lock must be released at the end, or the log would still count as busy with this
    // command.
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// For LoTW the QSO's station callsign, in capitals, must be the station
// location's callsign as written: one written in lower case refuses them all.
TEST_F(FillPasses, ThePopUpQueuesForLoTWOnlyTheStationLocationsCallsign) {
    // The QSO stays the same throughout and only the location's callsign changes, so the different
    // results come from that setting alone.
    Link<QSLTabLink>::current().qslMode = 4;
    addQSO(s("2023-01-01 10:00:00"), {{Item::STATION_CALLSIGN, s("k1abc")}});
    showLog();
    const QString refused = s("QSO was not added to the QSL Queue because its station callsign is not ");
    Options::SetStationLocationCallsign(s("k1abc"));
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::AddCurrentQSOToQueue();
    EXPECT_EQ(dialogs.calls().back().text,
              refused + s("k1abc, as specified by the LotW Station Location selected on the QSL Configuration "
                          "window's LotW tab"));
    EXPECT_TRUE(queued().isEmpty());
    // The refusal has to release the lock as well; the second attempt below starts from there.
    EXPECT_FALSE(logSession().lock().commandInProgress());
    Options::SetStationLocationCallsign(s("K1ABC"));
    // The display isn't filled again: the setting is read when the command runs.
    DXQSLModule::AddCurrentQSOToQueue();
    EXPECT_EQ(queued().size(), 1);
}

// A log whose QSOs cover the passes' rules: several stations per entity and
// zone, portable calls and managers, confirmed, excluded and ignored QSOs.
void addVariedQSOs(int count, const std::function<void(const QString&, const Items&)>& add) {
    // Each row is a DXCC code, a callsign prefix and a CQ zone. Entities 230 and 223 share zone
    // 14, so QSOs of two entities compete for the same zone cells.
    const char* const entities[][3] = {{"230", "DL", "14"}, {"339", "JA", "25"}, {"291", "K", "5"}, {"223", "G", "14"}};
    const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M", "60M"};
    const char* const modes[] = {"CW", "SSB", "PSK31", "FT8", "RTTY", "AM"};
    for (int i = 0; i < count; ++i) {
        const auto& e = entities[i % 4];
        // 7 and 150 have no common factor, so the number passes through all 150 values before it
        // repeats. With the four entities that makes 300 stations, each worked six or seven times
        // in 2000 QSOs. For i = 10 the entity is K and the number 70, which gives K0AH, on 40M in
        // FT8.
        const int station = (i * 7) % 150;
        QString call = s(e[1]) + QString::number(station % 10) + s("A") + QChar('A' + station / 10);
        // The first match wins where several rules meet: i = 221 divides by both 13 and 17 and
        // gets /P only.
        if (i % 13 == 0)
            call += s("/P");
        else if (i % 17 == 0)
            call = s("F/") + call;
        // The divisors are mostly primes, so the special cases overlap in many ways. In the nested
        // choices the first one counts: i = 253 divides by 23 and 11 and gets N, not R. QSO 0
        // meets nearly every rule at once.
        Items items{{Item::Call, i % 97 == 0 ? s("!") + call : call},
                    {Item::DXCCID, s(e[0])},
                    {Item::DXCCPrefix, s(e[1])},
                    {Item::CQZ, i % 41 == 0 ? QString() : s(e[2])},
                    {Item::Band, s(bands[(i / 4) % 12])},
                    {Item::Mode, s(modes[(i / 3) % 6])},
                    {Item::QSL_Sent, i % 23 == 0 ? s("N") : i % 11 == 0 ? s("R") : QString()},
                    {Item::QSL_Rcvd, i % 19 == 0 ? s("Y") : i % 29 == 0 ? s("X") : QString()},
                    {Item::QSL_Via, i % 9 == 0 ? s("W") + QString::number(i % 5) + s("MGR") : QString()},
                    {Item::MYQTHID, i % 3 == 0 ? s("Home") : QString()}};
        // 24 QSOs fall on a day, one each hour, and a month has 25 days, so every date is valid
        // and no two QSOs start at the same time. For i = 1999 the day is 83, which gives
        // 2000-04-09 07:13.
        const int day = i / 24;
        add(QString::asprintf("%04d-%02d-%02d %02d:%02d:00", 2000 + day / 300, 1 + (day / 25) % 12, 1 + day % 25,
                              i % 24, (i * 7) % 60),
            items);
    }
}

// Runs Add Needed and then Add All twice on equal logs, once with the indexes and once by walking,
// and compares everything they leave behind. Whoever changes a rule in one way of searching has to
// change it in the other, or this test fails.
TEST_F(FillPasses, TheIndexedPassesGiveTheSameQueueCellsAndLettersAsTheWalks) {
    // The settings leave gaps on purpose of the comparison: DXCC column 10, the odd WAZ band
    // columns, mode column 17 and two of every three band-mode slots are off, and both ways must
    // skip the same cells.
    Options::SetUploadCallsignExclamationQSOs(true);
    Options::SetAddNeededAllQSOs(true);
    Options::SetAddNeededAllQSOsMgr(true);
    Options::SetWAZMixedCheck(true);
    for (int column = 2; column <= 13; ++column)
        Options::SetWAZBandCheck(column, column % 2 == 0);
    for (int column = 14; column <= 22; ++column)
        Options::SetWAZModeCheck(column, column != 17);
    for (int slot = 1; slot <= 66; slot += 3)
        Options::SetWAZBandModeCheck(slot, true);
    for (int column = 3; column <= 17; ++column)
        Options::SetAwardCheck(column, column != 10);
    // Sets up, runs and reads back one round. An empty file name means the log the fixture has
    // already opened; the second round needs a fresh one, because the first has changed the QSOs
    // and the queue.
    auto run = [this](bool indexed, const QString& file) {
        if (!file.isEmpty()) {
            closeFillLog();
            makeFillLog(file);
        }
        for (const char* code : {"230", "339", "291", "223"}) {
            std::map<int, QString> worked;
            // Every third column, 3, 6, 9, 12 and 15, starts as confirmed and the rest as worked,
            // so both ways also meet cells they have to leave alone.
            for (int column = 3; column <= 17; ++column)
                worked[column] = column % 3 == 0 ? s("F") : s("W");
            worked[STATUS] = s("W");
            setDXCC(code, worked);
        }
        for (int zone : {5, 14, 25}) {
            std::map<int, QString> worked;
            for (int column = 1; column <= 22; ++column)
                worked[column] = s("W");
            // Column 23 takes a string of 88 letters, where the other columns take a single one.
            worked[23] = QString(88, QLatin1Char('W'));
            setWAZ(zone, worked);
        }
        addVariedQSOs(2000, [this](const QString& begin, const Items& items) { addQSO(begin, items); });
        // Apart from the file, this switch is the only thing that differs between the rounds. It
        // has to be set before the first command.
        DXQSLModule::SetQueuePassIndexes(indexed);
        addNeeded(true, true);
        // Add All then offers the rest.
        dialogs.answerMsgBox(platform::vbYes);
        DXQSLModule::GenerateLogPageDisplayQSLs();
        // The sort makes the rows independent of the order of queueing, so the comparison is about
        // what was queued and with which items, not about when.
        QStringList state = queue({s("CALL"), s("BAND"), s("MODE"), s("QSO_BEGIN"), s("NEEDED"), s("INCIDENCE"),
                                   s("UNIQUE"), s("UNIQUE_ADDRESS"), s("QSL_RCVD"), s("QSL_SENT_VIA"), s("DEST_SORT")},
                                  s("QSO_BEGIN, MODE, BAND"));
        // The log's items and all progress cells follow the queue rows in one list, so a wrong
        // mark is found even where the queues agree.
        state << qsoItems({Item::Call, Item::QSL_Rcvd, Item::APP_Varnoke_SELECT, Item::QSL_SENT_VIA});
        for (const char* code : {"230", "339", "291", "223"})
            for (int column = 3; column <= 19; ++column)
                state << dxcc(code, column);
        for (int zone : {5, 14, 25})
            for (int column = 1; column <= 23; ++column)
                state << waz(zone, column);
        return state;
    };
    const QStringList indexed = run(true, QString());
    const QStringList walked = run(false, dir.file(s("Walked.mdb")));
    // Two empty queues would be equal too; this makes sure the rounds had real work.
    EXPECT_GT(queueCount(), 100);
    EXPECT_EQ(indexed.size(), walked.size());
    // Names the first three differences by their place in the list. The smaller size is the limit,
    // so lists of different length can be compared without reading past the end.
    for (int i = 0, shown = 0; i < std::min(indexed.size(), walked.size()) && shown < 3; ++i)
        if (indexed[i] != walked[i]) {
            ADD_FAILURE() << i << ": " << indexed[i].toStdString() << " / " << walked[i].toStdString();
            ++shown;
        }
    EXPECT_EQ(indexed, walked);
}

} // namespace

namespace {

// WAS has no walk of its own: its report finds the QSOs and offers them to the queue. Box 9 turns
// it on, and with DXCC and WAZ both off it is the only award that runs.
TEST_F(FillPasses, AddNeededQueuesTheQSOsWASStillNeedsThroughTheWASReport) {
    Options::SetWASCheck(true);
    Options::SetAddNeededAwardCheck(9, true);
    Options::SetAddNeededSetQSLSentViaBuroCheck(true);
    // The report's file goes into the test's own directory, and the name has to be set before the
    // run.
    CorvelModule::SetAddUnconfirmedFilename(path() + s(".AddUnconfirmed.txt"));
    const Items us{{Item::DXCCID, s("291")}, {Item::DXCCPrefix, s("K")}, {Item::CQZ, s("5")}};
    auto with = [&us](Items more) {
        more.insert(us.begin(), us.end());
        return more;
    };
    // MA waits for a card: its first QSO is offered; ME is confirmed.
    addQSO(s("2023-01-01 10:00:00"), with({{Item::Call, s("W1MA")}, {Item::State, s("MA")}}));
    // "ma" is the same state as MA, so one QSO is enough for both and this later one isn't queued.
    addQSO(s("2023-02-01 10:00:00"), with({{Item::Call, s("W1MB")}, {Item::State, s("ma")}}));
    addQSO(s("2023-03-01 10:00:00"), with({{Item::Call, s("W1ME")}, {Item::State, s("ME")}, {Item::QSL_Rcvd, s("Y")}}));
    addNeeded(false, false);
    EXPECT_EQ(queue({s("CALL"), s("NEEDED")}), QStringList{s("W1MA|Y")});
    EXPECT_EQ(qsoItems({Item::Call, Item::APP_Varnoke_SELECT, Item::QSL_SENT_VIA}),
              (QStringList{s("W1MA|Y|B"), s("W1MB||"), s("W1ME||")}));
    EXPECT_TRUE(addUnconfirmedResults().Report.text().endsWith(s("WAS").leftJustified(28) + s("1").rightJustified(12)))
        << addUnconfirmedResults().Report.text().toStdString();
    // The switch that sends the report's QSOs to the queue must be off again afterwards, or the
    // next ordinary report would fill the queue too.
    EXPECT_FALSE(CorvelModule::GetAddUnconfirmedToQSLQueue());
}

} // namespace

namespace {

// An award report's QSO is marked and stored before the queue sees it: one
// the queue refuses keeps the marks.
TEST_F(FillPasses, AQSOTheQueueRefusesIsMarkedBeforeItIsOfferedInTheWASPass) {
    // The order differs from the DXCC pass, where a refused QSO stays unmarked: here the selection
    // and the bureau letter are in the log although the queue is empty.
    Options::SetWASCheck(true);
    Options::SetAddNeededAwardCheck(9, true);
    Options::SetAddNeededSetQSLSentViaBuroCheck(true);
    CorvelModule::SetAddUnconfirmedFilename(path() + s(".AddUnconfirmed.txt"));
    // The apostrophe in the callsign is what makes the queue refuse this QSO.
    addQSO(s("2023-01-01 10:00:00"), {{Item::Call, s("W1'MA")}, {Item::State, s("MA")}, {Item::DXCCID, s("291")}});
    dialogs.answerMsgBox(platform::vbOK);
    addNeeded(false, false);
    EXPECT_EQ(queueCount(), 0);
    EXPECT_EQ(qsoItems({Item::APP_Varnoke_SELECT, Item::QSL_SENT_VIA}), QStringList{s("Y|B")});
}

} // namespace

namespace {

// The VUCC report runs through the reports' link, as in the program.
TEST_F(FillPasses, AddNeededQueuesTheSquaresVUCCStillNeedsThroughTheVUCCReport) {
    // The VUCC band definitions are set up before the band is checked and the report runs. Band 2
    // is the one that takes the 6M QSOs below.
    VUCCProgressTableDefinitions::Initialize();
    Options::SetVUCCBandCheck(2, true);
    Options::SetAddNeededAwardCheck(5, true);
    CorvelModule::SetAddUnconfirmedFilename(path() + s(".AddUnconfirmed.txt"));
    // Installs the program's own report links, among them the award one that is cleared after the
    // run.
    InstallReportsLinks();
    // FN42 waits for a card: one of its QSOs is offered; FN43 is confirmed.
    addQSO(s("2023-01-01 10:00:00"), {{Item::Call, s("W1AA")}, {Item::Band, s("6M")}, {Item::GRIDSQUARE, s("FN42")}});
    // The square in small letters is the same as FN42, so the two QSOs stand for one square.
    addQSO(s("2023-02-01 10:00:00"), {{Item::Call, s("W1AB")}, {Item::Band, s("6M")}, {Item::GRIDSQUARE, s("fn42")}});
    addQSO(s("2023-03-01 10:00:00"),
           {{Item::Call, s("W1CF")}, {Item::Band, s("6M")}, {Item::GRIDSQUARE, s("FN43")}, {Item::QSL_Rcvd, s("Y")}});
    addNeeded(false, false);
    // Cleared before the checks, because a failed ASSERT leaves the test at once and would skip
    // it.
    Link<AwardReportsLink>::install(nullptr);
    const QStringList queued = queue({s("CALL"), s("NEEDED")});
    // ASSERT and not EXPECT, since front() below needs a list that isn't empty.
    ASSERT_EQ(queued.size(), 1) << queued.join(s(", ")).toStdString();
    // Either QSO will do: the test doesn't fix which of the two the report offers for the square.
    EXPECT_TRUE(queued.front() == s("W1AA|Y") || queued.front() == s("W1AB|Y")) << queued.front().toStdString();
    EXPECT_TRUE(addUnconfirmedResults().Report.text().contains(s("VUCC")))
        << addUnconfirmedResults().Report.text().toStdString();
    EXPECT_FALSE(CorvelModule::GetAddUnconfirmedToQSLQueue());
}

} // namespace
