// TQSL: its version, its station locations, the LoTW upload of one QSO and
// the announcements, with the stand-in playing TQSL.
#include "TQSLFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include "logdb/QSLSetupNotices.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/EventLoop.h"

#include <QTimer>

using namespace DXQSLModule;

namespace {

const char* const kStationData =
    "<StationDataFile>\n"
    "<StationData name=\"Home\"><CALL>k1abc</CALL><DXCC>291</DXCC></StationData>\n"
    "<StationData name=\"Portable\"><CALL>[NONE]</CALL></StationData>\n"
    "<StationData name=\"Joe&apos;s Shack\"><CALL>W</CALL></StationData>\n"
    "<StationData name=\"NoCall\"><GRIDSQUARE>FN31</GRIDSQUARE></StationData>\n"
    "<StationData name=\" Blank\"><CALL>K1XX</CALL></StationData>\n"
    "<STATIONDATA name=\"Last\"><CALL>N1ABC</CALL></STATIONDATA>\n"
    "</StationDataFile>\n";

} // namespace

TEST_F(TQSLTest, StationLocationsAndTheirCallsigns) {
    testsupport::writeFile(dir.file(QStringLiteral("station_data")), kStationData);
    // The box is announced before the call that shows it, here for the location whose name begins
    // with a blank.
    expectBoxes(1);
    UpdateLotWStationLocations();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Station Location  Blank is invalid because it begins with one or more blank characters");
    // " Blank" is left out of the list altogether, so it takes no position either: "Last", sixth
    // in the file, is location 5 in the calls below.
    EXPECT_EQ(LotWStationLocationNames(), (QStringList{"Home", "Portable", "Joe's Shack", "NoCall", "Last"}));
    EXPECT_EQ(qslSetupNotices().stationLocations(), LotWStationLocationNames());
    EXPECT_EQ(Options::TQSLStationLocation(), "Home"); // what was selected stays selected
    // Slots in file order; a one-letter callsign and a missing one get none.
    EXPECT_EQ(GetLotWStationSlot(1), 1);
    EXPECT_EQ(GetLotWStationSlot(3), 0);
    // Home has slot 1 and Portable slot 2, since [NONE] counts as a callsign here; "W" and the
    // missing one are passed over, which leaves slot 3 for Last.
    EXPECT_EQ(GetLotWStationSlot(5), 3);
    // The file has k1abc: callsigns are kept in capitals.
    EXPECT_EQ(GetLotWStationCallsign(1), "K1ABC");
    EXPECT_EQ(GetLotWStationCallsign(2), "[NONE]");
    EXPECT_EQ(GetLotWStationCallsign(4), "");
    // The location is found whatever the case of its name.
    EXPECT_EQ(FindStationLocationStationCallsign("home"), "K1ABC");
    EXPECT_EQ(FindStationLocationStationCallsign("Portable"), ""); // [NONE] names none
    EXPECT_EQ(FindStationLocationStationCallsign("Elsewhere"), "");

    // A file cut short keeps what was read before; no file at all empties the list.
    testsupport::writeFile(dir.file(QStringLiteral("station_data")),
                           "<StationDataFile><StationData name=\"Home\"><CALL>K1ABC</CALL></StationData><Stat");
    expectBoxes(1);
    UpdateLotWStationLocations();
    EXPECT_TRUE(messages().last().endsWith("contains an invalid format")) << messages().last().toStdString();
    // Home was complete before the cut, so it stays, but the other names of the earlier file are
    // gone: each update builds the list anew.
    EXPECT_EQ(LotWStationLocationNames(), QStringList{"Home"});
    QFile::remove(dir.file(QStringLiteral("station_data")));
    UpdateLotWStationLocations();
    EXPECT_TRUE(LotWStationLocationNames().isEmpty());
    EXPECT_EQ(messages().size(), 2); // only the Update button tells of the missing file
    expectBoxes(1);
    UpdateLotWStationLocations(true);
    EXPECT_TRUE(messages().last().contains(dir.file(QStringLiteral("station_data"))));
}

// A name attribute in capitals is read; only a name that held an apostrophe
// is trimmed; a file cut short logs the one line the error log knows.
TEST_F(TQSLTest, StationLocationNamesAsTheFileWritesThem) {
    testsupport::writeFile(dir.file(QStringLiteral("station_data")),
                           "<StationDataFile>\n"
                           "<STATIONDATA NAME=\"Upper\"><CALL>K1UP</CALL></STATIONDATA>\n"
                           "<StationData name=\"Trail \"><CALL>K1TR</CALL></StationData>\n"
                           "<StationData name=\"Joe&apos;s \"><CALL>K1JO</CALL></StationData>\n"
                           "<StationData name=\"Cut\"><CALL>K1CU</CALL></StationData><Stat");
    // For the invalid format at the cut end. None of these names begins with a blank, so no second
    // box is due.
    expectBoxes(1);
    UpdateLotWStationLocations();
    // "Trail " keeps its last blank while "Joe's " loses it, and Cut stays because its entry was
    // closed before the file broke off.
    EXPECT_EQ(LotWStationLocationNames(), (QStringList{"Upper", "Trail ", "Joe's", "Cut"}));
    EXPECT_EQ(FindStationLocationStationCallsign("upper"), "K1UP");
    EXPECT_EQ(FindStationLocationStationCallsign("Trail "), "K1TR");
    EXPECT_TRUE(errorLog().contains("DXQSLModule.UpdateLotWStationLocations: invalid format\r\n"))
        << errorLog().toStdString();

    // A file that cannot be read is the rebuild's own failure: reported, no box.
    QFile::remove(dir.file(QStringLiteral("station_data")));
    // A folder in the file's place exists but cannot be read as a file. That sets this case apart
    // from the missing file, which an update passes over without a report.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("station_data"))));
    // The messages add up over the whole test, so the count is taken now and compared after the
    // call.
    const qsizetype boxes = messages().size();
    UpdateLotWStationLocations();
    EXPECT_EQ(messages().size(), boxes);
    EXPECT_TRUE(errorLog().contains("program error 75 in module DXQSLModule.UpdateLotWStationLocations"))
        << errorLog().toStdString();
    // The four names read before must not survive a failed read, or the operator could select from
    // a stale list.
    EXPECT_TRUE(LotWStationLocationNames().isEmpty());
    QDir(dir.file(QStringLiteral("station_data"))).removeRecursively();
}

TEST_F(TQSLTest, TheVersionComesFromTheProgramOrTheSetting) {
    EXPECT_EQ(GetTQSLMajorVersion(), 2);
    EXPECT_EQ(GetTQSLMinorVersion(), 6);
    int major = 0, minor = 0;
    EXPECT_TRUE(ParseTQSLVersion("tqsl: TQSL Version 2.7.1 [pkg]", major, minor));
    // Both numbers in one comparison: 2 * 100 + 7 = 207. The third number, 1, belongs to neither.
    EXPECT_EQ(major * 100 + minor, 207);
    EXPECT_FALSE(ParseTQSLVersion("Error: Unable to initialize GTK+", major, minor));
    // The frame's text keeps at most three numbers.
    for (const auto& [said, shown] : {std::pair{"TQSL Version 2.7.3.0", "2.7.3"}, std::pair{"TQSL Version 2.7", "2.7"}}) {
        QString text;
        EXPECT_TRUE(ParseTQSLVersion(QString::fromLatin1(said), major, minor, &text));
        EXPECT_EQ(text, QString::fromLatin1(shown));
    }

    // A TQSL that cannot say its version (no display) gets the configured one.
    const QString silent = dir.file(QStringLiteral("other/tqsl"));
    QDir().mkpath(dir.file(QStringLiteral("other")));
    testsupport::writeFile(silent, "#!/bin/sh\necho 'Error: Unable to initialize GTK+' >&2\nexit 255\n");
    // The script must be executable to be started at all; otherwise this would test a program that
    // can't run, not one that runs without telling its version.
    QFile::setPermissions(silent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Options::SetTQSLFolder(silent);
    EXPECT_EQ(GetTQSLMajorVersion(), 2);
    // The version is kept for the pathname it was read for, so saving 1.13 changes nothing yet.
    // Going to the other program and back makes the silent one be asked again, and then the major
    // version is 1.
    Common::SaveSetting("Varnoke", "Configuration", "TQSLVersion", "1.13");
    Options::SetTQSLFolder(tqsl);
    EXPECT_EQ(GetTQSLMajorVersion(), 2);
    Options::SetTQSLFolder(silent); // read again for another pathname
    EXPECT_EQ(GetTQSLMajorVersion(), 1);
    expectBoxes(1);
    // With major version 1 the QSO is refused before any upload. The box ends with the address of
    // the installation help, built on the base address the test has set.
    EXPECT_FALSE(SendLotWCard(qso(), true));
    EXPECT_TRUE(messages().last().startsWith("QSO can't be uploaded to LotW because TQSL version 2.0 or later is required"));
    EXPECT_TRUE(messages().last().endsWith(lotw->baseURL() + "/lotw-help/installation"));
    Common::SaveSetting("Varnoke", "Configuration", "TQSLVersion", "2.6");
}

TEST_F(TQSLTest, WhereAQSOGoesFromTheConfiguredStationLocation) {
    // One row per decision. An error of nullptr means that the QSO may go. state is put into the
    // setup link before the call, and expectedCall is the callsign handed back for TQSL, which may
    // be empty even when the QSO is accepted.
    struct Case {
        const char* station;
        const char* location;
        const char* configuredCall;
        int state;
        const char* expectedCall;
        const char* error;
    } cases[] = {
        {"", "Home", "K1ABC", 0, "", "its station callsign item is empty"},
        {"K1ABC", "", "K1ABC", 0, "", "no LotW Station Location has been selected"},
        {"k1abc", "Home", "K1ABC", 0, "", nullptr}, // compared in upper case
        {"K1ABC", "Home", "K1ABC", 2, "K1ABC", nullptr},
        {"W1AW", "Home", "K1ABC", 0, "", "which conflicts with the station callsign K1ABC"},
        {"K1ABC", "Home", "[NONE]", 1, "", "which conflicts with the station callsign [NONE]"},
    };
    for (const Case& c : cases) {
        Options::SetTQSLStationLocation(QLatin1String(c.location));
        Options::SetStationLocationCallsign(QLatin1String(c.configuredCall));
        // With equal callsigns, 0 hands back no callsign and 2 hands back K1ABC. The upload test
        // below shows the same difference as a "-c" argument that is absent or present.
        Link<QSLSetupLink>::current().stationCallsignState = c.state;
        const LOTW::LotWQSOInfo info = LOTW::GetLotWQSOInfo(QLatin1String(c.station), QString());
        if (c.error) {
            EXPECT_TRUE(info.ErrorMessage.contains(QLatin1String(c.error))) << c.station << " " << info.ErrorMessage.toStdString();
            // A refused QSO gets no location, so the result can't be mistaken for one that is
            // ready to send.
            EXPECT_TRUE(info.StationLocation.isEmpty());
        } else {
            EXPECT_TRUE(info.ErrorMessage.isEmpty()) << info.ErrorMessage.toStdString();
            EXPECT_EQ(info.StationLocation, QLatin1String(c.location));
            EXPECT_EQ(info.StationCallsign, QLatin1String(c.expectedCall));
            // The station callsign is handed back as it was given: k1abc passes the comparison in
            // capitals but stays in small letters here.
            EXPECT_EQ(info.ActualStationCallsign, QLatin1String(c.station));
        }
    }
    // The link's object is shared, so the state goes back to 0 instead of leaking into later
    // uploads, where it would change the arguments.
    Link<QSLSetupLink>::current().stationCallsignState = 0;
}

TEST_F(TQSLTest, OneQSOIsWrittenSignedAndUploaded) {
    // The number in parentheses after "Final Status" is the verdict. The time in front of it shows
    // that the words need not begin the line.
    scenario("stderr=12:00:00 PM: Final Status: Success (0)\n");
    Link<QSLSetupLink>::current().stationCallsignState = 2;
    // The ! marks the call in the log only. The file must have <CALL:4>W1AW, with the length
    // counted after the mark is gone.
    QSORecord q = qso(QStringLiteral("!W1AW"));
    // The log's mode name is translated for the file: DIGVOICE with DSTAR goes out as
    // DIGITALVOICE, 12 characters, with the submode in a field of its own.
    q[Item::Mode] = QStringLiteral("DIGVOICE");
    q[Item::APP_Varnoke_SUBMODE] = QStringLiteral("DSTAR");
    q[Item::BAND_RX] = QStringLiteral("2m");
    q[Item::FREQ_RX] = QStringLiteral("145.5");
    q[Item::Band] = QStringLiteral("70CM");
    q[Item::Freq] = QStringLiteral("435.1");
    q[Item::PROP_MODE] = QStringLiteral("SAT");
    q[Item::SAT_NAME] = QStringLiteral("AO-91");
    EXPECT_TRUE(SendLotWCard(q, true));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_EQ(runs().size(), 2); // "-v", then the upload
    // The arguments as the program received them, each one whole and without quotes. "-c" is there
    // because the state is 2.
    EXPECT_EQ(runs()[1], (QStringList{"-d", "-l", "Home", "-c", "K1ABC", "-a", "abort", "-u", LotWADIFUploadFilename(), "-x"}));
    // The command file records the line as it ran: names and pathnames quoted, options bare.
    EXPECT_EQ(fileText(LotWBatFilename()), "\"" + TQSLPathname() + "\" -d -l \"Home\" -c \"K1ABC\" -a abort -u \"" +
                                               LotWADIFUploadFilename() + "\" -x 2>\"" + LotWResultFilename() + "\"\r\n");
    const QStringList lines = fileText(LotWADIFUploadFilename()).split("\r\n");
    // Guards the indexes below: the QSO is the fifth line, after the header.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("ADIF QSO record generated by Varnoke ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" UTC"));
    EXPECT_EQ(lines[1], "<ProgramID:7>Varnoke ");
    EXPECT_EQ(lines[3], "<EOH> ");
    // Date and time come apart from the one begin item: 2024-03-05 07:03:09 gives 20240305 and
    // 070309. The bands are written as the items hold them, so 2m stays in small letters.
    EXPECT_EQ(lines[4], "<CALL:4>W1AW <TIME_ON:6>070309 <QSO_DATE:8>20240305 <MODE:12>DIGITALVOICE <SUBMODE:5>DSTAR "
                        "<BAND:4>70CM <FREQ:5>435.1 <BAND_RX:2>2m <FREQ_RX:5>145.5 <PROP_MODE:3>SAT <SAT_NAME:5>AO-91 "
                        "<EOR> ");
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::Idle);
    EXPECT_FALSE(LotWUploadFormShown());
    EXPECT_FALSE(notices.uploadInfo(0).isEmpty()); // the upload time
    // Must come before the second upload, whose arguments are expected without "-c".
    Link<QSLSetupLink>::current().stationCallsignState = 0;

    // An RX frequency of none (0) writes neither RX field, and a mode outside
    // the table goes as it is; the uploader form sends the same way.
    LotWCardUploader uploader(false);
    EXPECT_TRUE(uploader.Available());
    EXPECT_EQ(uploader.UploadOne(qso()).result, Online::UploadResult::Accepted);
    // FREQ is followed directly by <EOR>, which shows that the RX frequency of 0 left neither
    // field behind.
    EXPECT_TRUE(fileText(LotWADIFUploadFilename()).contains("<MODE:2>CW <BAND:3>20M <FREQ:6>14.025 <EOR> "));
    EXPECT_EQ(runs().last(), (QStringList{"-d", "-l", "Home", "-a", "abort", "-u", LotWADIFUploadFilename(), "-x"}));
}

TEST_F(TQSLTest, TQSLsVerdictsThatAreNoUpload) {
    struct Case {
        const char* scenario;
        const char* response;
    } cases[] = {
        {"stderr=WARNING: signing cancelled\nstderr=Final Status: No QSOs processed (8)\n",
         "one or more QSOs were rejected by TQSL as invalid"},
        {"stderr=Final Status: no QSOs (8)\n", "no QSOs were submitted because some QSOs were already uploaded or invalid"},
        // What TQSL says without a callsign certificate: its own reason.
        {"stderr=TQSL Version 2.6.5 [unknown]\nstderr=There are no valid callsign certificates for callsign K1ABC in "
         "entity -NONE-.\nstderr=Signing aborted.\nstderr=No records output\nstderr=Final Status: No QSOs written(8)\n"
         "exit=8\n",
         "There are no valid callsign certificates for callsign K1ABC in entity -NONE-. Signing aborted. No records output"},
        {"stderr=Final Status: Unable to connect (11)\nexit=11\n", "unable to connect to LoTW"},
        {"stderr=Signing QSOs...\n", "No error code present in response from TQSL"},
        {"stderr=Final Status: Success (0)\ncrash=1\n", "TQSL ended abnormally"},
        {"stderr=Final Status: odd (15)\n", "unknown error code"},
    };
    for (const Case& c : cases) {
        scenario(QLatin1String(c.scenario));
        EXPECT_FALSE(SendLotWCard(qso(), true)) << c.scenario;
        // The window stays open after a failed upload, so its texts can be read once the call has
        // returned.
        LotWUploadForm& window = lotWUploadForm();
        EXPECT_EQ(window.LotWResponse.caption(), QLatin1String(c.response)) << c.scenario;
        EXPECT_EQ(window.Notification.caption(), "No QSOs were uploaded to LotW");
        EXPECT_TRUE(window.OKCmd.visible());
        EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::Idle);
        // No upload time may be noted for a failed upload.
        EXPECT_TRUE(notices.uploadInfo(0).isEmpty()); // no upload time
    }
    // The rejection is noted in the result file, which is opened for the operator.
    EXPECT_TRUE(desktop.urls.contains(QUrl::fromLocalFile(LotWResultFilename())));
    // Only the code is left in the status line here, and the call is not interactive; the note
    // must reach the result file all the same.
    scenario("stderr=WARNING: signing cancelled\nstderr=Final Status: (8)\n");
    SendLotWCard(qso(), false);
    EXPECT_TRUE(fileText(LotWResultFilename()).contains(": One or more QSOs were rejected by TQSL as invalid\r\n\r\n"));

    // A program that cannot run marks nothing either.
    QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner);
    expectBoxes(1);
    EXPECT_FALSE(SendLotWCard(qso(), true));
    EXPECT_TRUE(messages().last().endsWith("is not the location of the program TQSL.exe"));
}

TEST_F(TQSLTest, TheChecksBeforeAnyUpload) {
    // Each row spoils one item of a QSO that would otherwise pass. shownWhenNotInteractive is true
    // for the two RX frequency errors, which bring a box even in a call that is not interactive;
    // the other three then fail silently.
    struct Case {
        const char* item;
        int itemNumber;
        const char* value;
        bool shownWhenNotInteractive;
        const char* message;
    } cases[] = {
        {"QSO_Begin", Item::QSO_Begin, "not a date", false, "invalid start date and time"},
        {"PROP_MODE", Item::PROP_MODE, "sat", false, "propagation mode is SAT, but no satellite name specified"},
        {"SAT_NAME", Item::SAT_NAME, "AO-91", false, "a satellite name is specified, but its propagation mode is not SAT"},
        {"FREQ_RX", Item::FREQ_RX, "abc", true, "its RX frequency item is invalid "},
        {"FREQ_RX", Item::FREQ_RX, "14.2", true, "its RX band item is not specified"},
    };
    for (const Case& c : cases) {
        QSORecord q = qso();
        q[c.itemNumber] = QLatin1String(c.value);
        if (c.shownWhenNotInteractive)
            expectBoxes(1);
        // The boxes add up over the cases, so the silent call is judged by the difference: one
        // more for an RX frequency error, none for the rest.
        const size_t before = dialogs.calls().size();
        EXPECT_FALSE(SendLotWCard(q, false)) << c.item;
        EXPECT_EQ(dialogs.calls().size(), before + (c.shownWhenNotInteractive ? 1 : 0)) << c.item;
        expectBoxes(1);
        EXPECT_FALSE(SendLotWCard(q, true)) << c.item;
        // Compares the end of the message, so a closing blank such as the one after "invalid"
        // counts too.
        EXPECT_TRUE(messages().last().endsWith(QLatin1String(c.message))) << messages().last().toStdString();
    }
    // Cleared only after the table, so that no case above can fail for want of a password.
    Options::SetLotWPassword(QString());
    expectBoxes(1);
    EXPECT_FALSE(SendLotWCard(qso(), true));
    EXPECT_TRUE(messages().last().contains("no LotW Password is specified"));
    // One run is allowed, since TQSL may have been asked for its version; an upload would be the
    // second.
    EXPECT_TRUE(runs().size() <= 1); // TQSL never started for an upload
}

TEST_F(TQSLTest, AQSOTQSLDoesNotFinishInTimeIsNotUploadedAndFollowedToItsEnd) {
    scenario("delay_ms=2500\nstderr=Final Status: Success (0)\n");
    expectBoxes(1);
    EXPECT_FALSE(SendLotWCard(qso(), true));
    EXPECT_EQ(messages().last(), "QSO not uploaded to LotW because TQSL did not complete upload within 30 seconds");
    // TQSL runs on: a second upload finds it busy until it has ended.
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::UploadingOneQSO);
    // The process ends in the event loop, so the state can change to Idle only while events are
    // handled.
    waitIdle();
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::Idle);
    // TQSL's late success doesn't turn the QSO into an uploaded one; its end is noted in the error
    // log.
    EXPECT_TRUE(errorLog().contains("TQSL ended after the upload of one QSO had timed out")) << errorLog().toStdString();
}

TEST_F(TQSLTest, AbortEndsTheWaitAtOnceAndBusyTQSLIsAskedAbout) {
    scenario("delay_ms=1500\nstderr=Final Status: Success (0)\n");
    // Longer passes than the fixture's 5 ms, so that the wait is still going on when the click
    // comes after 200 ms.
    DXQSLModule::SetLotWUploadWaitPassMs(50);
    // Set up before the call, which doesn't return until its wait is over; the click reaches the
    // form through the events handled during that wait.
    QTimer::singleShot(200, [] { lotWUploadForm().AbortCmd.click(); });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(SendLotWCard(qso(), true));
    EXPECT_LT(t.elapsed(), 1400);
    // An abort leaves TQSL idle at once, whereas a wait that runs out leaves it busy until the
    // program ends.
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::Idle);
    EXPECT_FALSE(LotWUploadFormShown());

    // While TQSL checks for announcements, the operator is asked. (The check
    // outlasts the sibling's wait below, 20 passes, by a second.)
    scenario("delay_ms=1500\nnews=none\n");
    // 20 passes of 20 ms are 400 ms, well within the 1500 ms for which the check keeps TQSL busy.
    DXQSLModule::SetLotWUploadWaitPassMs(20);
    DisplayTQSLAnnouncements();
    // The rest of the test needs a busy TQSL; with an idle one the uploads below would simply run.
    ASSERT_EQ(GetTQSLOperation(), TQSLOperationCode::CheckingForUpdates);
    // Yes pauses a second, events held, and asks again; No gives up.
    QList<int> slept;
    // The hook takes the place of the real pause, so the test can tell how long the program would
    // have slept without spending that time.
    platform::forms::setSleepHook([&](int ms) { slept << ms; });
    const size_t before = dialogs.calls().size();
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo);
    EXPECT_FALSE(SendLotWCard(qso(), true));
    EXPECT_EQ(dialogs.calls().size(), before + 2);
    // One pause of 1000 ms, after Yes; No ends the attempt without another.
    EXPECT_EQ(slept, QList<int>{1000});
    EXPECT_TRUE(messages().last().startsWith("Can't upload QSO to LoTW because TQSL is still checking for updates"));
    EXPECT_EQ(dialogs.calls().back().title, "Upload to LoTW");
    // A sibling's upload waits 5 seconds, events held, and gives up silently.
    slept.clear();
    const size_t shown = dialogs.calls().size();
    EXPECT_FALSE(SendLotWCard(qso(), false));
    EXPECT_EQ(dialogs.calls().size(), shown);
    EXPECT_EQ(slept, QList<int>{5000});
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::CheckingForUpdates);
    // The hook outlives this function unless it is removed, and it refers to the local list slept.
    platform::forms::setSleepHook(nullptr);
}

TEST_F(TQSLTest, AnUploadFileThatCannotBeWrittenEndsTheUploadInTheErrorLog) {
    // A folder where the upload file goes: the file cannot be written.
    QFile::remove(LotWADIFUploadFilename());
    ASSERT_TRUE(QDir().mkpath(LotWADIFUploadFilename())) << LotWADIFUploadFilename().toStdString();
    EXPECT_FALSE(SendLotWCard(qso(), false));
    EXPECT_TRUE(errorLog().contains("DXQSLModule.SendLotWCard, State = 13")) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains("   LotWADIFUploadFilename   = " + LotWADIFUploadFilename()));
    EXPECT_TRUE(errorLog().contains("   LotWSignedUploadFilename = " + LotWSignedUploadFilename()));
    // The failure must release TQSL, or each later upload would find it busy.
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::Idle);
    EXPECT_TRUE(runs().size() <= 1); // TQSL never started for the upload
    QDir(LotWADIFUploadFilename()).removeRecursively();
}

TEST_F(TQSLTest, AnnouncementsAreShownWhenTQSLHasAny) {
    scenario("news=A new version of TQSL is available\nnews=Download it from the ARRL\n");
    DisplayTQSLAnnouncements();
    // The check runs on after the call has returned; the window opens from the event loop once
    // TQSL has ended.
    waitIdle();
    ASSERT_TRUE(LotWUploadFormShown());
    LotWUploadForm& window = lotWUploadForm();
    EXPECT_EQ(window.caption(), "Varnoke: Updates from LoTW");
    EXPECT_EQ(window.StatusUpdate.caption(), "A new version of TQSL is available\r\nDownload it from the ARRL\r\n");
    EXPECT_TRUE(window.RunTQSLCmd.visible());
    EXPECT_EQ(runs().last(), QStringList{"-n"});
    // The two blanks after -n belong to the recorded line. The check below compares the same text
    // after a second run.
    EXPECT_EQ(fileText(LotWBatFilename()), "\"" + TQSLPathname() + "\" -n  2>\"" + LotWNewsFilename() + "\"\r\n");
    window.OKCmd.click();
    EXPECT_FALSE(LotWUploadFormShown());

    // The same check at the next start leaves the record of its command alone.
    const QDateTime written = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    {
        QFile record(LotWBatFilename());
        // ReadWrite keeps the contents, and the file must be open for its time to be set. The
        // block closes it before the next check looks at it.
        ASSERT_TRUE(record.open(QIODevice::ReadWrite));
        ASSERT_TRUE(record.setFileTime(written, QFileDevice::FileModificationTime));
    }
    DisplayTQSLAnnouncements();
    waitIdle();
    // The time set to 2020 is still there, so the file was not written again, not even with the
    // same text.
    EXPECT_EQ(QFileInfo(LotWBatFilename()).lastModified().toUTC(), written);
    EXPECT_EQ(fileText(LotWBatFilename()), "\"" + TQSLPathname() + "\" -n  2>\"" + LotWNewsFilename() + "\"\r\n");
    if (LotWUploadFormShown())
        lotWUploadForm().OKCmd.click();

    // A command file that cannot be written stops the check before TQSL runs.
    const qsizetype ran = runs().size();
    QFile::remove(LotWBatFilename());
    // A folder in its place keeps the command file from being written.
    ASSERT_TRUE(QDir().mkpath(LotWBatFilename()));
    expectBoxes(1);
    DisplayTQSLAnnouncements();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), "Unable to obtain and display TQSL announcements because the file \r\n\r\n" +
                                     LotWBatFilename() + "\r\n\r\n is in use");
    // The check must undo what it had begun: TQSL idle, the timer off, no command in progress and
    // no run added. Anything left over would block the next upload or command.
    EXPECT_EQ(GetTQSLOperation(), TQSLOperationCode::Idle);
    EXPECT_FALSE(LotWUploadTimer().enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(runs().size(), ran);
    // Without this the next check would stop at the command file again and never reach the failing
    // TQSL.
    QDir(LotWBatFilename()).removeRecursively();

    // A TQSL that fails to run announces nothing: its output goes to the error log.
    scenario("news=Error: Unable to initialize GTK+\nexit=255\n");
    DisplayTQSLAnnouncements();
    waitIdle();
    // The exit code decides: the text arrived where news is expected, but with 255 it counts as a
    // failure and opens no window.
    EXPECT_FALSE(LotWUploadFormShown());
    EXPECT_TRUE(errorLog().contains("check for announcements failed: Error: Unable to initialize GTK+"));
}

// Before any upload writes into it, the window holds its design texts; the
// announcements replace the one they show and hide the others.
TEST_F(TQSLTest, TheWindowStartsWithItsDesignTextsAndTheAnnouncementsShowOnlyTheirs) {
    {
        // A window of its own, because the shared one may already hold texts from an earlier
        // upload.
        LotWUploadForm fresh;
        const std::pair<const LotWUploadForm::Label*, const char*> labels[] = {
            {&fresh.Notification, "Notification Text"},
            {&fresh.StatusUpdate, "Status Update"},
            {&fresh.LotWResponse, "Response Text"},
            {&fresh.SyncQSOsMessage,
             "Wait a few minutes; then click \"Sync LotW QSOs\" to determine if uploaded QSOs have been accepted"}};
        for (const auto& [label, text] : labels)
            EXPECT_EQ(label->caption(), QString::fromUtf8(text));
        EXPECT_EQ(fresh.caption(), "Varnoke LotW Upload");
    }
    // One line of news still ends with a line break in the window, as each line does when there
    // are several.
    scenario("news=A new version of TQSL is available\n");
    DisplayTQSLAnnouncements();
    waitIdle();
    ASSERT_TRUE(LotWUploadFormShown());
    LotWUploadForm& window = lotWUploadForm();
    EXPECT_EQ(window.StatusUpdate.caption(), "A new version of TQSL is available\r\n");
    EXPECT_TRUE(window.StatusUpdate.visible());
    // These three still hold design or upload texts, which the operator would otherwise see beside
    // the news.
    for (const LotWUploadForm::Label* hidden : {&window.Notification, &window.LotWResponse, &window.SyncQSOsMessage})
        EXPECT_FALSE(hidden->visible()) << hidden->caption().toStdString();
    window.OKCmd.click();
}

TEST_F(TQSLTest, TheWindowIsAFixedDialogWithoutATaskbarEntryWhateverSizeWasSaved) {
    // A size saved by an earlier, resizable window.
    for (const char* key : {"LotWUploadFormWidth", "LotWUploadFormHeight"})
        Common::SaveSetting("Varnoke", "Windows", key, "4500");
    scenario("news=A new version of TQSL is available\n");
    DisplayTQSLAnnouncements();
    waitIdle();
    ASSERT_TRUE(LotWUploadFormShown());
    const QWidget* frame = lotWUploadForm().window();
    const Qt::WindowFlags flags = frame->windowFlags();
    // Qt::Tool is made of several bits, so the whole type is compared under the mask; testing
    // single bits would let a plain dialog pass in part.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal smallest and largest sizes are what keep the frame from being resized.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(frame->size(), frame->minimumSize());
    EXPECT_TRUE(lotWUploadForm().topmost());
    lotWUploadForm().OKCmd.click();
}
