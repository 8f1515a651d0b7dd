// The Worked All ITU Zones report of the Log Page Display's QSOs: the whole
// page against its golden copy, the zones it fills in and the ones it
// skips, its classifiers and the ways a run ends.
#include "WAZReportLog.h"

#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "logdb/logfile/LogSession.h"
#include "reports/CheckProgressTab.h"
#include "reports/ReportFile.h"
#include "common/ErrorLog.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "reports/awardreports/WITUReport.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QWidget>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

// The ITU zone the callsign resolution answers: "4" for a QSO before 2000,
// "9" after; "" for callsigns beginning with "N", "96" for those beginning
// with "Q".
class ITUZoneByDate final : public LookupResultLink {
public:
    QString Text(Field field) override {
        if (field != ITU)
            return LookupResultLink::Text(field);
        const QString call = CorvelModule::GetLastLookupCallsign();
        if (call.startsWith(QLatin1Char('N')))
            return QString();
        if (call.startsWith(QLatin1Char('Q')))
            return QStringLiteral("96");
        return CorvelModule::GetLastLookupDate() < platform::ole::fromParts(2000, 1, 1) ? QStringLiteral("4")
                                                                                         : QStringLiteral("9");
    }
    // A resolution reads every field as it begins.
    std::array<QString, FieldCount> Texts() override {
        ++resolutions;
        return LookupResultLink::Texts();
    }
    int resolutions = 0;
};

class WITUReportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("hb9/W1aw"));
    }

    // One QSO for each rule of the scan.
    void goldenLog() {
        // Confirmed on 20 m and, by a lower-case "y", on 40 m: the mixed list
        // shows the 40 m QSO (the lower band first), whose card reads "-".
        add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "8"}, {"QSO_Begin", "2020-03-01 10:00"},
             {"QSL_Rcvd", "Y"}});
        add({{"Call", "K1AAB"}, {"Band", "40m"}, {"Mode", "ssb"}, {"ITUZ", "08"}, {"QSO_Begin", "2020-03-02 11:00"},
             {"QSL_Rcvd", "y"}});
        // Two confirmed QSOs in one cell: the first in the display's order stays.
        add({{"Call", "K1FIRST"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "7"}, {"QSO_Begin", "2021-01-01 00:00"},
             {"QSL_Rcvd", "S"}});
        add({{"Call", "K1SECOND"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "7"}, {"QSO_Begin", "2021-01-02 00:00"},
             {"QSL_Rcvd", "V"}});
        // A call holding markup, worked only.
        add({{"Call", "DL1<&X"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "28"}, {"QSO_Begin", "2021-05-01 12:30"}});
        // 60 m (no band row) and 6 m: the "Any" row and the mixed list only.
        add({{"Call", "JA1AA"}, {"Band", "60M"}, {"Mode", "FT8"}, {"ITUZ", "45"}, {"QSO_Begin", "2019-01-01 00:00"},
             {"QSL_Rcvd", "V"}});
        add({{"Call", "W2VHF"}, {"Band", "6M"}, {"Mode", "FM"}, {"ITUZ", "78"}, {"QSO_Begin", "2019-01-01 00:00"}});
        // Worked on 20 m, confirmed on 10 m: the 10 m QSO is listed.
        add({{"Call", "ZS1WK"}, {"Band", "20M"}, {"Mode", "SSB"}, {"ITUZ", "57"}, {"QSO_Begin", "2018-01-01 00:00"}});
        add({{"Call", "ZS1CF"}, {"Band", "10M"}, {"Mode", "SSB"}, {"ITUZ", "57"}, {"QSO_Begin", "2018-02-01 00:00"},
             {"QSL_Rcvd", "Y"}});
        // Requested and sent: worked. Rejected, or sent but not requested: not counted.
        add({{"Call", "VK2REQ"}, {"Band", "15M"}, {"Mode", "CW"}, {"ITUZ", "59"}, {"QSO_Begin", "2020-07-07 07:07"},
             {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        add({{"Call", "K1REJ"}, {"Band", "30M"}, {"Mode", "CW"}, {"ITUZ", "6"}, {"QSO_Begin", "2020-01-01 00:00"},
             {"QSL_Rcvd", "X"}});
        add({{"Call", "K1INV"}, {"Band", "30M"}, {"Mode", "CW"}, {"ITUZ", "6"}, {"QSO_Begin", "2020-01-01 00:00"},
             {"QSL_Rcvd", "I"}});
        // The award's first day counts, the day before does not.
        add({{"Call", "K1OLD"}, {"Band", "17M"}, {"Mode", "CW"}, {"ITUZ", "10"}, {"QSO_Begin", "1945-11-14 23:59"},
             {"QSL_Rcvd", "Y"}});
        add({{"Call", "K1NEW"}, {"Band", "12M"}, {"Mode", "RTTY"}, {"ITUZ", "11"}, {"QSO_Begin", "1945-11-15 00:00"},
             {"QSL_Rcvd", "Y"}});
        // No zone of the award (76), ignored and mobile callsigns.
        add({{"Call", "K1Z76"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "76"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "!K1IGN"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "12"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "K1ABC/MM"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "12"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "K1ABC/am"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "12"}, {"QSO_Begin", "2020-01-01 00:00"}});
        // A zone of no ITU zone's number: skipped with a note.
        add({{"Call", "K1BAD"}, {"Band", "20M"}, {"Mode", "CW"}, {"ITUZ", "95"}, {"QSO_Begin", "2020-01-01 00:00"}});
        // No zone: the callsign's as it is today, looked up once per callsign.
        add({{"Call", "VE3NOZ"}, {"Band", "80M"}, {"Mode", "CW"}, {"QSO_Begin", "1990-04-04 04:04"}});
        add({{"Call", "ve3noz"}, {"Band", "80M"}, {"Mode", "CW"}, {"QSO_Begin", "1990-04-04 05:05"}});
        add({{"Call", "VE3NOZ"}, {"Band", "160M"}, {"Mode", "CW"}, {"QSO_Begin", "2010-04-04 04:04"}});
        // No zone found, or one out of range: nothing stored.
        add({{"Call", "N0ZONE"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "Q1ODD"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 00:00"}});
        showLog();
    }

    ITUZoneByDate zones;
    ScopedLink<LookupResultLink> zonesLink{zones};
};

TEST_F(WITUReportTest, ReportMatchesItsGoldenFileAndFillsMissingZones) {
    goldenLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("witu.htm"));
    WITUModule::GenerateWITUReport(path);
    wazreports::expectGolden(readAll(path), QStringLiteral("witu.htm"));
    EXPECT_EQ(desktop.paths(), QStringList{path}) << "a script's run opens the page too";
    // Today's zone of the callsign is stored, whatever the QSO's date; one
    // lookup per callsign, in any letter case.
    dao::Recordset filled = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'VE3NOZ'"));
    ASSERT_EQ(filled.recordCount(), 3);
    for (filled.moveFirst(); !filled.eof(); filled.moveNext())
        EXPECT_EQ(filled.value(QStringLiteral("ITUZ")).toString(), QStringLiteral("9"));
    EXPECT_EQ(zones.resolutions, 3);
    EXPECT_EQ(itemOf("N0ZONE", "ITUZ"), QString());
    EXPECT_EQ(itemOf("Q1ODD", "ITUZ"), QString());
    EXPECT_EQ(itemOf("K1BAD", "ITUZ"), QStringLiteral("95")) << "a zone out of range is neither looked up nor changed";
}

TEST(WITUReportClassifiers, BandsModesAndZonesOfTheAward) {
    const double day = platform::ole::fromParts(2020, 1, 1), before = platform::ole::fromParts(1945, 11, 14);
    const std::pair<const char*, int> bands[] = {{"160m", 3}, {"80M", 4}, {"40m", 5}, {"30M", 6}, {"20m", 7},
                                                 {"17M", 8},  {"15m", 9}, {"12M", 10}, {"10m", 11}, {"6M", 12},
                                                 {"2M", 2},   {"60m", 2}, {"", 2},    {"20", 2}};
    for (const auto& [band, index] : bands)
        EXPECT_EQ(WITUModule::WITUBandIndex(QString::fromLatin1(band), day), index) << band;
    EXPECT_EQ(WITUModule::WITUBandIndex(QStringLiteral("20M"), before), 2);
    const std::pair<const char*, int> modes[] = {{"SSB", 15},   {"cw", 16},    {"RTTY", 17}, {"am", 18},
                                                 {"SSTV", 19},  {"psk", 20},   {"PSK31", 20}, {"psk250", 20},
                                                 {"PSK500", 14}, {"FT8", 14},  {"FM", 14},   {"", 14}};
    for (const auto& [mode, index] : modes)
        EXPECT_EQ(WITUModule::WITUModeIndex(QString::fromLatin1(mode), day), index) << mode;
    int valid = 0;
    for (int zone = -1; zone <= 91; ++zone)
        valid += WITUModule::WITUZoneValid(zone);
    EXPECT_EQ(valid, 77);
    for (const int zone : {0, 76, 77, 79, 89, 91})
        EXPECT_FALSE(WITUModule::WITUZoneValid(zone)) << zone;
    for (const int zone : {1, 75, 78, 90})
        EXPECT_TRUE(WITUModule::WITUZoneValid(zone)) << zone;
}

// Aborts the run as soon as its bar moves.
class AbortAtFirstStep final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        if (permille > 0)
            CorvelModule::SetAbortLogReport();
    }
};

TEST_F(WITUReportTest, TheEmptyDisplayAndAnAbort) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path;
    WITUModule::GenerateWITUReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Worked All ITU Zones Report Generator"));
    QString scripted = dir.file(QStringLiteral("script.htm"));
    WITUModule::GenerateWITUReport(scripted);
    EXPECT_FALSE(QFile::exists(scripted));
    EXPECT_TRUE(WITUModule::WITUReportPathname(QStringLiteral("hb9/W1aw"), platform::ole::fromParts(2026, 12, 28, 13))
                    .endsWith(QStringLiteral("/Reports/hb9-W1aw Worked All ITU Zones 2026-12-28.htm")));

    goldenLog();
    UrlCatcher desktop;
    dialogs.answerMsgBox(platform::vbOK);
    QString unwritable = dir.file(QStringLiteral("no such folder/witu.htm"));
    WITUModule::GenerateWITUReport(unwritable);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Unable to open the file ") + unwritable +
                                           QStringLiteral(" for output; a report cannot be generated"));
    AbortAtFirstStep frame;
    ScopedLink<LogReportLink> installed(frame);
    QString page = dir.file(QStringLiteral("aborted.htm"));
    WITUModule::GenerateWITUReport(page);
    EXPECT_TRUE(readAll(page).endsWith("</font></h2>\r\n"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// The bar that fails once the pass has moved it: a control that fails
// mid-run.
class FailingBar final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        if (permille > 0)
            throw std::runtime_error("the bar is gone");
    }
};

// A failure in the QSO pass is logged with the statement it came in and the
// QSO it was on; the display is put on its newest QSO and the partial page
// stays unopened.
TEST_F(WITUReportTest, AFailureInThePassNamesItsStateAndRestoresTheDisplay) {
    goldenLog();
    UrlCatcher desktop;
    FailingBar frame;
    ScopedLink<LogReportLink> installed(frame);
    LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
    const int restores = display.logPositionRestores;
    QString page = dir.file(QStringLiteral("failed.htm"));
    WITUModule::GenerateWITUReport(page);
    EXPECT_EQ(display.logPositionRestores, restores + 1);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    QFile errors(Common::ErrorLogPathname());
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(errors.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral(" in module WITUModule.GenerateWITUReport, state = 5: "))) << log.toStdString();
    for (const char* line : {"   theCall = ", "   theDate = ", "   ZoneIndex = ", "   theBand = ", "   theMode = ",
                             "   BandIndex = ", "   ModeIndex = "})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;
}

// WITU covers the QSOs as filtered; Helvetia 26 first offers to show them all.
TEST_F(WITUReportTest, TheCheckProgressButtonsRunWITUAndHelvetiaUnderTheCommandLock) {
    goldenLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    QWidget page;
    CheckProgressTab tab(&page);
    tab.build();
    ASSERT_EQ(tab.WorkedAllCmd[25].caption(), QStringLiteral("WITU"));
    ASSERT_EQ(tab.WorkedAllCmd[32].caption(), QStringLiteral("Helv 26"));
    EXPECT_EQ(tab.WorkedAllCmd[25].toolTipText(),
              QStringLiteral("Generate a 'Worked ITU Zones' progress report in the Reports subfolder"));
    EXPECT_EQ(tab.WorkedAllCmd[32].toolTipText(), QStringLiteral("Generate a Helvetia 26 progress report in the Reports subfolder"));
    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    CorvelModule::SetReportAppendFlag(true);
    tab.WorkedAllCmd[25].onClick();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(filterLink.filterClears, 0);
    EXPECT_FALSE(CorvelModule::GetReportAppendFlag());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("/hb9-W1aw Worked All ITU Zones 2026-12-28.htm")));

    bool lockedMeanwhile = false;
    dialogs.answerMsgBox([&lockedMeanwhile](const platform::ScriptedDialogs::Call&) {
        lockedMeanwhile = logSession().lock().commandInProgress();
        return platform::vbNo;
    });
    tab.WorkedAllCmd[32].onClick();
    EXPECT_TRUE(lockedMeanwhile);
    ASSERT_EQ(desktop.paths().size(), 2);
    EXPECT_TRUE(desktop.paths()[1].endsWith(QStringLiteral("/hb9-W1aw Helvetia 26 2026-12-28.txt")));
}

} // namespace
