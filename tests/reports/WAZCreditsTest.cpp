// The WAZ credits report: its text and spreadsheets against golden copies,
// every award and zone of a larger log against its criterion written out
// here, the ways a run ends, and its button.
#include "WAZReportLog.h"

#include "awards/kit/AwardNeedCodes.h"
#include "common/Options.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"
#include "reports/CheckProgressTab.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WAZCredits.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QRandomGenerator>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

// Runs the WAZ credits generator on logs the tests build and compares what it opens, writes and
// asks with what is expected. A test sets the options that say which awards are sought, adds QSOs
// and calls showLog, or sets the display recordset itself, before the run starts, because the run
// reads the options, the display and its filter link. A UrlCatcher collects the opened paths in
// order, and a DialogScript supplies the answers to message boxes and keeps their texts. The mode
// table, the options, the command lock and the report file are shared outside the fixture, so
// several tests end by checking that the lock is free or the file closed.
class WAZCreditsTest : public wazreports::WAZReportLogTest {
protected:
    // The mode table is emptied first so that FT8 and PSK31 are the modes registered here as
    // WAZ_DIGITAL; the criterion search further down names the same two and must change with them.
    // The callsign has a slash and mixed case on purpose: file names must replace the slash and
    // keep the case.
    void SetUp() override {
        WAZReportLogTest::SetUp();
        CorvelModule::ResetModeTableState();
        CorvelModule::OpenModeLists();
        CorvelModule::InitializeMode(QStringLiteral("FT8"), false, QStringLiteral("DXCC_DIGI WAZ_DIGITAL"));
        CorvelModule::InitializeMode(QStringLiteral("PSK31"), false, QStringLiteral("DXCC_DIGI WAZ_DIGITAL"));
        CorvelModule::CloseModeLists();
        Options::SetMyCallsign(QStringLiteral("k9/W1aw"));
    }
    // The mode table outlives the fixture, so the modes added in SetUp are dropped here before
    // they can reach another test.
    void TearDown() override {
        CorvelModule::ResetModeTableState();
        WAZReportLogTest::TearDown();
    }
    // Turns on 65 awards: Mixed, 6 modes, 10 bands, and 8 bands times 6 modes, which makes 48. The
    // spreadsheet counts in the test of awards and zones rest on this sum, so a changed loop bound
    // changes them too.
    static void seekEverything() {
        Options::SetWAZMixedCheck(true);
        for (int mode = 15; mode <= 20; ++mode)
            Options::SetWAZModeCheck(mode, true);
        for (int band = 3; band <= 12; ++band)
            Options::SetWAZBandCheck(band, true);
        // The configuration window offers band-mode boxes from 80 m to 10 m.
        for (int band = 4; band <= 11; ++band)
            for (int mode = 15; mode <= 20; ++mode)
                Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(band, mode), true);
    }
};

// Four awards are sought, so five files open: four spreadsheets and the report. The QSOs are
// picked so that a wrong choice of row, zone or mode shows up in a golden copy.
TEST_F(WAZCreditsTest, ReportAndSpreadsheetsMatchTheirGoldenFiles) {
    Options::SetWAZMixedCheck(true);
    Options::SetWAZModeCheck(20, true);                                   // Digital
    Options::SetWAZBandCheck(7, true);                                    // 20M
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 16), true); // 20M_CW
    // Zone 5: the first verified QSO in the display's order wins, in any case.
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"QSO_Begin", "2020-03-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    // The row expected for zone 5. K1AAA comes earlier and has its card but no WAZVerified mark,
    // while K1AAC is verified but comes later. The lower-case band and mode and the zone written
    // as 05 must still match 20M, CW and 5.
    add({{"Call", "K1AAB"}, {"Band", "20m"}, {"Mode", "cw"}, {"CQZ", "05"}, {"QSO_Begin", "2020-03-02 11:05"},
         {"WAZVerified", "V"}, {"QSL_Rcvd", "S"}, {"QSL_SENT_VIA", "B"}, {"APP_Varnoke_QSL_NUMBER", "42"},
         {"APP_Varnoke_LotW_QSL_RCVD", "V"}});
    add({{"Call", "K1AAC"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"QSO_Begin", "2020-03-03 12:00"},
         {"WAZVerified", "V"}});
    // Digital by the WAZ digital modes; a seven-digit QSL number is left out.
    add({{"Call", "JA1FT"}, {"Band", "40M"}, {"Mode", "FT8"}, {"CQZ", "25"}, {"QSO_Begin", "2022-02-02 02:02:02"},
         {"WAZVerified", "V"}, {"QSL_Rcvd", "R"}, {"APP_Varnoke_EQSL_MEMBER", "A"},
         {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_QSL_NUMBER", "1234567"}});
    // A mode named "Digital" is not a digital mode.
    add({{"Call", "DL1DG"}, {"Band", "20M"}, {"Mode", "Digital"}, {"CQZ", "14"}, {"QSO_Begin", "2021-05-01 12:30"},
         {"WAZVerified", "V"}});
    // Not verified, or out of the zones: never listed.
    add({{"Call", "VK2S"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "30"}, {"QSO_Begin", "2020-07-07 07:07"},
         {"WAZVerified", "S"}});
    // Verified and otherwise fit for 20M CW, but the zones end at 40, so 41 has no line to go to.
    add({{"Call", "K1FAR"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "41"}, {"QSO_Begin", "2020-01-01 00:00"},
         {"WAZVerified", "V"}});
    showLog();
    UrlCatcher desktop;
    WAZModule::GenerateWAZCredits();
    // Each spreadsheet opens as it is written, the report last.
    const QStringList opened = desktop.paths();
    // The checks below index the list up to 4, so a wrong count has to stop the test here; the
    // error log is printed because a run that failed part-way leaves its reason there.
    ASSERT_EQ(opened.size(), 5) << readAll(dir.file(QStringLiteral("ErrorLog.txt"))).toStdString();
    const char* const kinds[] = {"Mixed", "Digital", "20M", "20M_CW"};
    // Ties both the order of the spreadsheets and their names: k9/W1aw becomes k9-W1aw, since a
    // slash cannot stand in a file name. The date in the names is fixed, so the test holds only
    // while the clock is pinned to that day.
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("k9-W1aw_WAZ_Credit_") + QLatin1String(kinds[i]) +
                             QStringLiteral("_2026-12-28.csv");
        ASSERT_TRUE(opened[i].endsWith(QLatin1Char('/') + name)) << opened[i].toStdString();
        wazreports::expectGolden(readAll(opened[i]), QStringLiteral("waz-credit-") + QLatin1String(kinds[i]) +
                                                         QStringLiteral(".csv"));
    }
    EXPECT_TRUE(opened[4].endsWith(QStringLiteral("/k9-W1aw WAZ Credit Report 2026-12-28.txt")));
    wazreports::expectGolden(readAll(opened[4]), QStringLiteral("waz-credit.txt"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// Checks the generator against a second, slower way to the same answer: for an award and a zone, a
// plain findFirst over the display with the criterion spelled out. Expected calls are worked out
// from the generated log, so no golden file is needed.
TEST_F(WAZCreditsTest, EachAwardAndZoneListsTheFirstQSOItsCriterionFinds) {
    seekEverything();
    // A fixed seed repeats the same sequence of numbers, so a failure can be reproduced.
    QRandomGenerator random(44);
    const char* const bands[] = {"160M", "80m", "40M", "30M", "20M", "17M", "15m", "12M", "10M", "6M", "2M"};
    const char* const modes[] = {"SSB", "cw", "RTTY", "AM", "SSTV", "FT8", "PSK31", "FM", "Digital"};
    // Three of the six entries are V in either case, so about half the QSOs can count and the rest
    // must be passed over.
    const char* const verified[] = {"V", "V", "v", "S", "", "I"};
    // Zone texts that test the number reading. Read as Val does in Visual Basic, " 7" and "07"
    // give 7 and "5a" gives 5, whereas "", "x" and "0" give 0 and "41" lies past the last zone.
    const char* const zones[] = {"", "x", "0", "41", " 7", "07", "5a"};
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < 3000; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1").arg(i));
        rs.setValue(QStringLiteral("Band"), QString::fromLatin1(bands[random.bounded(11)]));
        rs.setValue(QStringLiteral("Mode"), QString::fromLatin1(modes[random.bounded(9)]));
        const int z = random.bounded(48);
        // z runs from 0 to 47. Values 0 to 39 become zones 1 to 40; 42 to 47 pick entries 1 to 6
        // of the odd texts, so 47 gives "5a". For 40 the index would be -1 and is raised to 0, so
        // 40 and 41 both give the empty zone.
        rs.setValue(QStringLiteral("CQZ"), z < 40 ? QString::number(z + 1) : QString::fromLatin1(zones[z - 41 < 0 ? 0 : z - 41]));
        rs.setValue(QStringLiteral("WAZVerified"), QString::fromLatin1(verified[random.bounded(6)]));
        rs.setValue(QStringLiteral("QSO_Begin"), platform::ole::fromParts(2000 + random.bounded(20), 1 + random.bounded(12),
                                                                         1 + random.bounded(28), random.bounded(24),
                                                                         random.bounded(60)));
        rs.update();
    }
    rs.close();
    // Shown newest first, as an operator might sort it.
    dao::Recordset log = db.openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Dynaset);
    log.setSort(QStringLiteral("QSO_Begin DESC"));
    // In DAO a Sort takes effect on a recordset opened from the one it is set on, not on that one
    // itself, hence the second openRecordset. The order matters because the first match in the
    // display is the one listed.
    CorvelModule::LogDisplayRecordset() = log.openRecordset();
    UrlCatcher desktop;
    WAZModule::GenerateWAZCredits();
    const QStringList kinds = WAZModule::WAZCreditKinds();
    // Twelve more kinds exist than the 65 sought; these get no spreadsheet and are skipped in the
    // loop below.
    ASSERT_EQ(kinds.size(), 77);
    ASSERT_EQ(desktop.paths().size(), 66); // the 65 kinds sought and the report

    // The search of the award's rules: the first QSO of the display meeting
    // the zone's criterion, for each kind and zone.
    dao::Recordset search = CorvelModule::LogDisplayRecordset().clone();
    int sheet = 0, listed = 0;
    for (const QString& kind : kinds) {
        const QStringList parts = kind.split(QLatin1Char('_'));
        QString condition;
        auto modeTerm = [](const QString& mode) {
            // The WAZ digital modes of this log's mode table.
            return mode == QLatin1String("Digital") ? QStringLiteral("(mode in ('FT8','PSK31'))")
                                                    : QStringLiteral("(mode='") + mode + QStringLiteral("')");
        };
        // The order of the branches matters. "20M_CW" also begins with a digit, so the two-part
        // test must come before the band test, and "Mixed" must be taken out first or it would be
        // searched for as a mode.
        if (kind == QLatin1String("Mixed"))
            condition.clear();
        else if (parts.size() == 2)
            condition = QStringLiteral("(band='") + parts[0] + QStringLiteral("') and ") + modeTerm(parts[1]);
        else if (kind.at(0).isDigit())
            condition = QStringLiteral("(band='") + kind + QStringLiteral("')");
        else
            condition = modeTerm(kind);
        const QString path = WAZModule::WAZCreditSpreadsheetPathname(QStringLiteral("k9/W1aw"), kind,
                                                                     platform::ole::fromParts(2026, 12, 28));
        // A kind that was not sought has no file. Skipping would also hide a missing spreadsheet,
        // which is why the sheets are counted and compared with 65 after the loop.
        if (!QFile::exists(path))
            continue;
        ++sheet;
        const QList<QByteArray> lines = readAll(path).split('\n');
        // Four head lines, 40 zone lines and the piece after the last line break make 45. Zone 1
        // is therefore at index 4 and zone 40 at index 43, and the assertion keeps those indexes
        // in range.
        ASSERT_EQ(lines.size(), 45) << kind.toStdString();
        for (int zone = 1; zone <= 40; ++zone) {
            QString criteria = QStringLiteral("(wazverified='V') and (val(cqz)='") + QString::number(zone) +
                               QStringLiteral("')");
            if (!condition.isEmpty())
                criteria += QStringLiteral(" and ") + condition;
            search.moveFirst();
            search.findFirst(criteria);
            const QString expected =
                search.noMatch() ? QString() : CorvelModule::GetQSOField(search, Item::Call);
            const QString line = QString::fromLatin1(lines[zone + 3]).trimmed();
            // The second comma-separated field is the call. A zone without a match must leave it
            // empty, so a QSO listed by mistake fails as well as a missing one.
            EXPECT_EQ(line.section(QLatin1Char(','), 1, 1), expected) << kind.toStdString() << " zone " << zone;
            listed += expected.isEmpty() ? 0 : 1;
        }
    }
    EXPECT_EQ(sheet, 65);
    // Empty expected calls would agree with empty lines, so this makes sure that a good part of
    // the 65 times 40, or 2600, comparisons had a real QSO behind them.
    EXPECT_GT(listed, 1000);
}

// The log holds a verified QSO, so it is the lack of a sought award, not of QSOs, that leaves the
// report with its three head lines and no spreadsheet.
TEST_F(WAZCreditsTest, NothingSoughtWritesTheHeadOnly) {
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"}});
    showLog();
    UrlCatcher desktop;
    WAZModule::GenerateWAZCredits();
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_EQ(readAll(desktop.paths()[0]).count("\r\n"), 3);
}

// Three ways a run meets an obstacle on a log without QSOs. The lock is set and freed by hand
// around the first run; left set, it would refuse the second run too and the dialogs below would
// not come.
TEST_F(WAZCreditsTest, TheFilterQuestionTheEmptyDisplayAndTheCommandLock) {
    Options::SetWAZMixedCheck(true);
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // Refused at once while another command runs.
    logSession().lock().SetCommandInProgress(true);
    WAZModule::GenerateWAZCredits();
    logSession().lock().SetCommandInProgress(false);
    // No answer has been scripted yet, and none was needed: the refusal is silent.
    EXPECT_TRUE(dialogs.calls().empty());

    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    // The first answer keeps the filter, the second dismisses the message about the empty display.
    // Since the filter was kept, filterClears must stay 0.
    dialogs.answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK);
    WAZModule::GenerateWAZCredits();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("The Log Page Display is empty"));
    EXPECT_EQ(filterLink.filterClears, 0);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Counts how the display is put back after a run.
class RestoreCountingFilters final : public LogDisplayFilterLink {
public:
    // Notes the filter and caption as one string, such as "Band = '20M'|20m only", and then lets
    // the base class do its work, so the state afterwards can be checked too.
    void RestoreDisplay(const QString& filter, const QString& caption, bool keepCurrent) override {
        restored << filter + QLatin1Char('|') + caption;
        LogDisplayFilterLink::RestoreDisplay(filter, caption, keepCurrent);
    }
    // Once the base has handled the call, the two fields are set to what an unfiltered display
    // holds, so the end state after a Yes can be compared.
    void FilterClear(bool suppress) override {
        LogDisplayFilterLink::FilterClear(suppress);
        displayFilter.clear();
        displayFilterCaption = QStringLiteral("Filter: None");
    }
    QStringList restored;
};

// Two runs on one log, the first answered No and the second Yes to the filter question. The
// counters of the link add up over both runs, while the restored list is cleared in between.
TEST_F(WAZCreditsTest, TheDisplayIsPutBackAfterARun) {
    Options::SetWAZMixedCheck(true);
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"},
         {"QSO_Begin", "2020-03-01 10:00"}});
    showLog();
    CorvelModule::LogDisplayRecordset().moveFirst();
    RestoreCountingFilters filters;
    ScopedLink<LogDisplayFilterLink> installed(filters);
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // No: the filter stays for the run and is applied again under its caption.
    filters.displayFilter = QStringLiteral("Band = '20M'");
    filters.displayFilterCaption = QStringLiteral("Filter: 20m only");
    dialogs.answerMsgBox(platform::vbNo);
    WAZModule::GenerateWAZCredits();
    ASSERT_EQ(desktop.paths().size(), 2);
    EXPECT_TRUE(readAll(desktop.paths()[1]).contains("Log Filter: 20m only\r\n"));
    // The restore is given the caption without its "Filter: " prefix, as in the report's "Log
    // Filter: 20m only" line, yet the display must end with the whole caption.
    EXPECT_EQ(filters.restored, QStringList{QStringLiteral("Band = '20M'|20m only")});
    EXPECT_EQ(filters.displayFilterCaption, QStringLiteral("Filter: 20m only"));
    // Yes: the run sees every QSO and the display ends unfiltered, on the
    // QSO it was on or, when that cannot be found, at its usual place.
    filters.restored.clear();
    dialogs.answerMsgBox(platform::vbYes);
    WAZModule::GenerateWAZCredits();
    EXPECT_EQ(filters.filterClears, 1);
    // A bare separator means an empty filter and an empty caption: the old filter must not come
    // back after a Yes.
    EXPECT_EQ(filters.restored, QStringList{QStringLiteral("|")});
    EXPECT_EQ(filters.displayFilter, QString());
    EXPECT_EQ(filters.displayFilterCaption, QStringLiteral("Filter: None"));
    EXPECT_EQ(filters.logPositionRestores, 1);
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// The display's moves back to a QSO, by its row.
class RowRecordingFilters final : public LogDisplayFilterLink {
public:
    // Returning true reports the row as found without moving the display, so the row asked for can
    // be compared with the one written.
    bool MoveLogDisplayToRow(qint64 rowid) override {
        movedTo << rowid;
        return true;
    }
    QList<qint64> movedTo;
};

// The display stands on K1AAB when the run is called, but K1AAA was the last row written through
// it. The run must go to K1AAA, and that is also the row it must return to.
TEST_F(WAZCreditsTest, TheRunStartsOnTheQSOLastWrittenThroughTheDisplayInAnEdit) {
    Options::SetWAZMixedCheck(true);
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"},
         {"QSO_Begin", "2020-03-01 10:00"}});
    add({{"Call", "K1AAB"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"},
         {"QSO_Begin", "2020-03-02 10:00"}});
    showLog();
    // K1AAA written through the display, then the display moved on to K1AAB.
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    display.moveFirst();
    // Taken before the edit, while the display is on K1AAA; after moveLast the bookmark would
    // belong to K1AAB.
    const qint64 written = display.bookmark().rowid;
    display.edit();
    display.setValue(QStringLiteral("Comment"), QStringLiteral("written"));
    display.update();
    display.moveLast();
    // If the display were still on K1AAA, the checks below would pass without the run having moved
    // it.
    ASSERT_EQ(CorvelModule::GetQSOField(display, Item::Call), QStringLiteral("K1AAB"));
    RowRecordingFilters filters;
    ScopedLink<LogDisplayFilterLink> installed(filters);
    filters.displayFilter = QStringLiteral("Band = '20M'");
    filters.displayFilterCaption = QStringLiteral("Filter: 20m only");
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    QString callAsked;
    dao::EditMode modeAsked = dao::EditMode::None;
    // The answer is a function so that the display can be looked at while the question is open, in
    // the middle of the run. The filter set above is what makes the run ask. Had the function not
    // been called, callAsked would stay empty and modeAsked None, and both checks would fail.
    dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
        callAsked = CorvelModule::GetQSOField(display, Item::Call);
        modeAsked = display.editMode();
        return platform::vbNo;
    });
    WAZModule::GenerateWAZCredits();
    EXPECT_EQ(callAsked, QStringLiteral("K1AAA"));
    EXPECT_EQ(modeAsked, dao::EditMode::Edit);
    // The QSO the display comes back to is that one.
    EXPECT_EQ(filters.movedTo, QList<qint64>{written});
    EXPECT_EQ(desktop.paths().size(), 2);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

class InvalidCurrentQSO final : public CurrentQSOLink {
public:
    // Makes the current QSO fail its validation whatever the argument, which is the one condition
    // the next test needs.
    bool ValidFields(bool) override { return false; }
};

// The QSO and the award would be enough for a full run, so the empty path list shows that
// validation comes before any output. The lock must be free again, or later commands would be
// refused.
TEST_F(WAZCreditsTest, AnInvalidCurrentQSOStopsTheRunBeforeItStarts) {
    Options::SetWAZMixedCheck(true);
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"}});
    showLog();
    InvalidCurrentQSO invalid;
    ScopedLink<CurrentQSOLink> installed(invalid);
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    WAZModule::GenerateWAZCredits();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("You must correct the items with flashing red labels in the "
                                                      "current QSO before performing an Assemble Submission operation"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Mixed is written before 20M, so the run stops between two spreadsheets: the first has already
// been opened, and the report must be closed but not shown.
TEST_F(WAZCreditsTest, AnUndeletableSpreadsheetStopsTheRun) {
    Options::SetWAZMixedCheck(true);
    Options::SetWAZBandCheck(7, true);
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"},
         {"QSO_Begin", "2020-03-01 10:00"}});
    showLog();
    // A folder where the 20M spreadsheet goes cannot be deleted as a file.
    const QString blocked = WAZModule::WAZCreditSpreadsheetPathname(QStringLiteral("k9/W1aw"), QStringLiteral("20M"),
                                                                    platform::ole::fromParts(2026, 12, 28));
    // mkpath cannot make a folder where a file of that name stands, so one left by an earlier run
    // is removed first.
    QFile::remove(blocked);
    ASSERT_TRUE(QDir().mkpath(blocked));
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    WAZModule::GenerateWAZCredits();
    // The folder goes before the assertions, because a failed ASSERT leaves the test at once and
    // the folder would then block a later run that writes the 20M spreadsheet.
    QDir(blocked).removeRecursively();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing spreadsheet: ") + blocked);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Generate WAZ Credit Report"));
    ASSERT_EQ(desktop.paths().size(), 1); // the Mixed spreadsheet; the report is not opened
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("_WAZ_Credit_Mixed_2026-12-28.csv")));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// Checks that the button is wired to the generator: its caption and its frame are tied to their
// indexes, and its handler is called directly. One sought award gives two opened paths, the Mixed
// spreadsheet and the report.
TEST_F(WAZCreditsTest, TheCreditsButtonOfTheCQWAZFrame) {
    Options::SetWAZMixedCheck(true);
    add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"WAZVerified", "V"},
         {"QSO_Begin", "2020-03-01 10:00"}});
    showLog();
    QWidget page;
    CheckProgressTab tab(&page);
    tab.build();
    ASSERT_EQ(tab.SubmissionCmd[6].caption(), QStringLiteral("Credits"));
    ASSERT_TRUE(tab.SubmissionCmd[6].widget()->parentWidget() == tab.ProgressFrame[5].widget());
    UrlCatcher desktop;
    tab.SubmissionCmd[6].onClick();
    EXPECT_EQ(desktop.paths().size(), 2);
}

} // namespace
