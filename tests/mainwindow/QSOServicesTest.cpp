// Services of the QSO being entered: begin and end times, item
// initialisation, new-QSO defaults, transceiver updates and spot details.
#include "QSORecordFixture.h"

#include "capture/Capture.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClient.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/shared/QSODefaults.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemValues.h"
#include "mainwindow/shared/SpotDetails.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "reference/BandTable.h"
#include "reference/ItemSelectors.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QHeaderView>
#include <QTableView>


#ifndef VARNOKE_QSOSTATE_QSTRING_PRINTER
#define VARNOKE_QSOSTATE_QSTRING_PRINTER
// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace {

// Gives the service tests short access to the item boxes and to expected values. The services
// under test are mostly free functions of CorvelModule that read and write those same boxes, so a
// test sets a box, calls a service and reads the box back.
class QSOServicesTest : public QSORecordTest {
protected:
    // The link to the transceiver and the two active flags are held outside the fixture object, so
    // a test that set them would hand them on to the next one. They are reset before the base
    // class takes down its own part.
    void TearDown() override {
        DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, false);
        CorvelModule::SetMainQSOActive(false);
        CorvelModule::SetCaptureQSOActive(false);
        QSORecordTest::TearDown();
    }
    static QString box(int item) { return qsoItemPanels().Fieldbox[item].text(); }
    static void setBox(int item, const QString& text) { qsoItemPanels().Fieldbox[item].setText(text); }
    // Expected times go through a date format made of the locale's short date and a 24-hour time,
    // where nn stands for minutes. Tests compare against this text and so do not depend on the
    // date order of the machine.
    static QString boxTime(const QDateTime& utc) {
        return PanelFormat::FormatDate(platform::ole::fromQDateTime(utc), QStringLiteral("ddddd hh:nn:ss"));
    }
    // Takes the edge from the loaded band table, so the tests hold no copy of it. The name must
    // match exactly, including case.
    double lowerEdge(const QString& band) {
        for (const auto& row : CorvelModule::BandTable().rows)
            if (row.BandName == band)
                return row.LowerEdge;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the caller goes on with -1, which is no frequency.
        ADD_FAILURE() << "no band " << band.toStdString();
        return -1;
    }
};

// The moment is 10:30 UTC, not twelve o'clock. The half hour matters to the test of hour
// boundaries below.
const QDateTime kNoon(QDate(2024, 3, 10), QTime(10, 30, 0), Qt::UTC);

// Covers three paths: an unlocked QSO takes the time without a question, a locked one keeps its
// time after No, and Yes both unlocks it and writes the time.
TEST_F(QSOServicesTest, BeginAndEndTimesAskFirstOnALockedQSO) {
    startOnNewLog();
    qsoCommands().ShowEditLock(false);
    clock.setUtc(kNoon);
    setBox(Item::QSO_Begin, QString());
    // Cleared before each call whose effect on the flag is checked, since filling the boxes may
    // have set it.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    CorvelModule::SetQSOStartTime();
    EXPECT_EQ(box(Item::QSO_Begin), boxTime(kNoon));
    EXPECT_TRUE(CorvelModule::GetModified());

    qsoCommands().ShowEditLock(true);
    CorvelModule::SetModified(false, QStringLiteral("test"));
    // The answer is queued before the call, because the question is asked and answered inside
    // SetQSOStartTime.
    dialogs->answerMsgBox(platform::vbNo);
    // One minute on, so that a begin written in spite of No would differ from the one already in
    // the box.
    clock.setUtc(kNoon.addSecs(60));
    CorvelModule::SetQSOStartTime();
    EXPECT_EQ(box(Item::QSO_Begin), boxTime(kNoon)) << "No changes nothing";
    EXPECT_TRUE(qsoItemPanels().GetEditVisible());
    EXPECT_FALSE(CorvelModule::GetModified());
    EXPECT_EQ(messages().constLast(), QStringLiteral("Set QSO's begin time?"));

    // The end takes the time at which the question was answered.
    dialogs->answerMsgBox([this](const platform::ScriptedDialogs::Call&) {
        // Moves the clock while the question is open. A service that read the time before asking
        // would write 60 seconds after kNoon instead of 600.
        clock.setUtc(kNoon.addSecs(600));
        return platform::vbYes;
    });
    CorvelModule::SetQSOEndTime();
    EXPECT_EQ(box(Item::QSO_End), boxTime(kNoon.addSecs(600)));
    EXPECT_FALSE(qsoItemPanels().GetEditVisible()) << "Yes unlocks the QSO";
    EXPECT_TRUE(CorvelModule::GetModified());
}

TEST_F(QSOServicesTest, TheEndDefaultsToTheBeginTextOnlyWhenTheBeginIsValid) {
    startOnNewLog();
    qsoCommands().ShowEditLock(false);
    clock.setUtc(kNoon);
    setBox(Item::QSO_Begin, QString());
    // A marker text: with an empty begin, neither the end nor the modified flag may change.
    setBox(Item::QSO_End, QStringLiteral("kept"));
    CorvelModule::SetModified(false, QStringLiteral("test"));
    CorvelModule::DefaultQSOEndTime();
    EXPECT_EQ(box(Item::QSO_End), QStringLiteral("kept"));
    EXPECT_FALSE(CorvelModule::GetModified());
    const QString begin = boxTime(kNoon);
    // Now a readable begin. The end box still holds the marker text, so the default replaces what
    // is there and does not wait for an empty box.
    setBox(Item::QSO_Begin, begin);
    CorvelModule::DefaultQSOEndTime();
    EXPECT_EQ(box(Item::QSO_End), box(Item::QSO_Begin)) << "copied character for character";
    EXPECT_TRUE(CorvelModule::GetModified());
}

TEST_F(QSOServicesTest, ABeginIsCurrentUnderTwentyFiveHourBoundaries) {
    startOnNewLog();
    clock.setUtc(kNoon);
    struct Case {
        const char* begin;
        bool current;
    };
    // What counts is the change of the hour, not the time elapsed. From 10:00 or 10:30 the day
    // before to 10:30 now is 24 boundaries; from 09:59 it is 25, although only 24 hours and 31
    // minutes have passed. An empty begin counts as current, an unreadable one does not, and a
    // begin in the future passes.
    const Case cases[] = {{"", true},
                          {"no date", false},
                          {"2024-03-09 10:30:00", true},  // 24 boundaries
                          {"2024-03-09 10:00:00", true},
                          {"2024-03-09 09:59:00", false}, // 25 boundaries
                          {"2024-03-12 10:00:00", true}}; // in the future
    for (const Case& c : cases)
        EXPECT_EQ(CorvelModule::QSOisCurrent(QString::fromLatin1(c.begin)), c.current) << c.begin;
    // Half an hour later the begin of 10:30 has crossed a 25th boundary after just 24.5 hours, so
    // a QSO can stop being current at the full hour.
    clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(11, 0, 0), Qt::UTC));
    EXPECT_FALSE(CorvelModule::QSOisCurrent(QStringLiteral("2024-03-09 10:30:00")));
}

TEST_F(QSOServicesTest, ItemsAreInitialisedOnlyWhileEmptyByTheirType) {
    startOnNewLog();
    // The 16 letters are cut to the 13 that the item holds.
    EXPECT_EQ(CorvelModule::TrimField(Item::Call, QStringLiteral("ABCDEFGHIJKLMNOP")), QStringLiteral("ABCDEFGHIJKLM"));
    const QString longName(2000, QLatin1Char('n'));
    EXPECT_EQ(CorvelModule::TrimField(Item::Name, longName), longName) << "a Memo item is never cut";
    // This item comes back whole too, though its text has ten characters.
    EXPECT_EQ(CorvelModule::TrimField(Item::Freq, QStringLiteral("14.0251234")), QStringLiteral("14.0251234"));
    // Item::Count lies past the last item and gives an empty text, not an access out of range.
    EXPECT_EQ(CorvelModule::TrimField(Item::Count, QStringLiteral("x")), QString());

    struct Case {
        int item;
        const char* before;
        bool written;
    };
    // What counts as empty depends on the item. Power 0 is replaced but an empty power is not; for
    // SFI the unset value is -1, so 0 is kept as a reading; a name of blanks is replaced. The
    // begin and end times are left alone even when empty.
    const Case cases[] = {{Item::TX_Power, "0", true}, {Item::TX_Power, "100", false}, {Item::TX_Power, "", false},
                          {Item::SFI, "-1", true},     {Item::SFI, "0", false},        {Item::QSO_Begin, "", false},
                          {Item::QSO_End, "", false},  {Item::Name, "   ", true},      {Item::Name, "Bob", false}};
    for (const Case& c : cases) {
        setBox(c.item, QString::fromLatin1(c.before));
        CorvelModule::InitializeField(static_cast<qint16>(c.item), QStringLiteral("7"));
        EXPECT_EQ(box(c.item), c.written ? QStringLiteral("7") : QString::fromLatin1(c.before))
            << "item " << c.item << " holding '" << c.before << "'";
    }
    CorvelModule::InitializeField(500, QStringLiteral("7")); // nothing, no report

    CorvelModule::SetPrevQSOField(Item::QTH, QStringLiteral("Springfield"));
    // Here a blank blocks the filling, whereas InitializeField above overwrites a name of blanks.
    // The two services must not be swapped for one another.
    setBox(Item::QTH, QStringLiteral(" "));
    CorvelModule::InitializeFromPrevQSO(Item::QTH);
    EXPECT_EQ(box(Item::QTH), QStringLiteral(" ")) << "blanks count as text here";
    setBox(Item::QTH, QString());
    CorvelModule::InitializeFromPrevQSO(Item::QTH);
    EXPECT_EQ(box(Item::QTH), QStringLiteral("Springfield"));

    // FindField is given a column position as displayed, so the expected position comes from the
    // header's visual index, which follows a moved column.
    const QHeaderView* header = logPageDisplay().LogGrid.tableView()->horizontalHeader();
    EXPECT_EQ(CorvelModule::FindField(static_cast<qint16>(header->visualIndex(Item::Mode))), Item::Mode);
    EXPECT_EQ(CorvelModule::FindField(500), -1);

    struct Unset {
        qint16 item;
        const char* value;
    };
    // Unset values differ by item, and not all are empty: a QSL date far in the future, 0 for the
    // frequency, -1 for the QSO number. Code that tests for an empty text alone would take these
    // for entered values.
    for (const Unset &u : {Unset{Item::QSO_Begin, ""}, Unset{Item::QSO_End, ""}, Unset{Item::QSLSDATE, "4000-01-01"},
                           Unset{Item::Freq, "0"}, Unset{Item::APP_Varnoke_QSO_NUMBER, "-1"}, Unset{Item::Call, ""}})
        EXPECT_EQ(CorvelModule::DefaultFieldValue(u.item), QString::fromLatin1(u.value)) << u.item;
}

TEST_F(QSOServicesTest, SpecialCallsignTagsAreAppendedOnce) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    setup.LogSpecialCallsignTagsCheck.setValue(1);
    struct Case {
        const char* notes;
        const char* tags;
        const char* result;
    };
    // Both texts are trimmed and joined by one blank. The tag is looked for within the notes and
    // with regard to case: QSO SES already holds SES, QSO ses does not and gets it added, and SE
    // is only a part of the tag, so the tag is still appended.
    const Case cases[] = {{" hello ", "", "hello"},
                          {"", " SES ", "SES"},
                          {"SE", "SES", "SE SES"},
                          {"QSO SES", "SES", "QSO SES"},
                          {"QSO ses", "SES", "QSO ses SES"}};
    for (const Case& c : cases)
        EXPECT_EQ(CorvelModule::AppendSpecialCallsignTags(QString::fromLatin1(c.notes), QString::fromLatin1(c.tags)),
                  QString::fromLatin1(c.result))
            << c.notes << " + " << c.tags;
    // Running the result through again must change nothing, so repeated calls do not pile up tags.
    const QString once = CorvelModule::AppendSpecialCallsignTags(QStringLiteral("hi"), QStringLiteral("SES"));
    EXPECT_EQ(CorvelModule::AppendSpecialCallsignTags(once, QStringLiteral("SES")), once);
    // With the option off the tag is ignored, but the notes are still trimmed.
    setup.LogSpecialCallsignTagsCheck.setValue(0);
    EXPECT_EQ(CorvelModule::AppendSpecialCallsignTags(QStringLiteral(" hi "), QStringLiteral("SES")),
              QStringLiteral("hi"));
}

TEST_F(QSOServicesTest, DefaultPropagationModeAndPower) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    // The selectors offer the ADIF codes after an empty entry (no default).
    const QStringList codes = CorvelModule::PropagationModeCodes();
    // Checked first because each selector below must have one entry more: 20 codes and the empty
    // entry make 21, with code i at position i + 1.
    ASSERT_EQ(codes.size(), 20);
    for (platform::forms::ComboBox* selector : {&setup.DefaultPropMode, &setup.DefaultPropModeByBand[0],
                                                &setup.DefaultPropModeByBand[1], &setup.DefaultPropModeByBand[2]}) {
        ASSERT_EQ(selector->listCount(), 21);
        EXPECT_EQ(selector->list(0), QString());
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(selector->list(i + 1), codes[i]);
    }
    EXPECT_EQ(CorvelModule::GetDefaultPropMode(0), QString()) << "no default chosen";
    // SetCombo reports whether it found the entry. On a failure the old choice would remain and
    // the results below would mislead, so the test stops.
    ASSERT_TRUE(Common::SetCombo(setup.DefaultPropMode, QStringLiteral("F2")));
    ASSERT_TRUE(Common::SetCombo(setup.DefaultPropModeByBand[0], QStringLiteral("ION")));
    ASSERT_TRUE(Common::SetCombo(setup.DefaultPropModeByBand[1], QStringLiteral("TR")));
    // A value longer than the item (a hand-edited setting) comes back cut.
    setup.DefaultPropModeByBand[2].addItem(QStringLiteral("EMEEMEEMEEME"));
    // Selects the entry just added, which is the last of the list.
    setup.DefaultPropModeByBand[2].setListIndex(setup.DefaultPropModeByBand[2].listCount() - 1);
    setup.DefaultByBandModeEnabled[2].setValue(1);
    struct PropCase {
        double freq;
        const char* mode;
    };
    // Frequencies are in MHz. 0 takes the general default F2, below 30 the first selector applies,
    // from 30 to below 300 the second, and from 300 the third. The third one's twelve letters are
    // cut to eight.
    for (const PropCase& c : {PropCase{0, "F2"}, PropCase{29.999, "ION"}, PropCase{30, "TR"}, PropCase{299.999, "TR"},
                              PropCase{300, "EMEEMEEM"}})
        EXPECT_EQ(CorvelModule::GetDefaultPropMode(c.freq), QString::fromLatin1(c.mode)) << c.freq;
    setup.DefaultByBandModeEnabled[2].setValue(0);
    // With the choice by band off, 14 MHz gives the general F2 although the first selector still
    // holds ION.
    EXPECT_EQ(CorvelModule::GetDefaultPropMode(14), QStringLiteral("F2"));

    setup.TransmitPower.setText(QString());
    EXPECT_EQ(CorvelModule::GetDefaultTXPower(QStringLiteral("20m"), QStringLiteral("CW")), QString())
        << "both off: the general power, empty or not";
    setup.TransmitPower.setText(QStringLiteral("100"));
    // These powers differ from each other and from the general 100, so a result tells which box it
    // came from: usb gives 400, CW 500, RTTY 50.
    setup.DefaultTXPowerByMode[14].setText(QStringLiteral("400"));
    setup.DefaultTXPowerByMode[15].setText(QStringLiteral("500"));
    setup.DefaultTXPowerByMode[16].setText(QStringLiteral("50"));
    setup.DefaultTXPowerByMode[17].setText(QStringLiteral("30"));
    setup.DefaultTXPowerByMode[0].setText(QStringLiteral("  "));
    setup.DefaultTXPowerByBand[3].setText(QStringLiteral("1500"));
    // The family shown without switching the log to it.
    setup.UserMode1Combo.addItem(QStringLiteral("RTTY"));
    setup.SetIgnoreUserMode1ComboClick(true);
    ASSERT_TRUE(Common::SetCombo(setup.UserMode1Combo, QStringLiteral("RTTY")));
    setup.SetIgnoreUserMode1ComboClick(false);
    setup.DefaultByBandModeEnabled[0].setValue(1);
    // The order matters: switching on power by mode switches off power by band, which was switched
    // on just before. The table below is therefore answered by mode.
    setup.DefaultByBandModeEnabled[1].setValue(1);
    struct PowerCase {
        const char* band;
        const char* mode;
        const char* power;
    };
    // The mode alone decides here: 160M gives 400 or 500, not the 1500 entered for that band. DSB
    // and FT8 get no power of their own and fall back on the general 100, and usb is matched in
    // lower case.
    const PowerCase byMode[] = {{"160M", "usb", "400"}, {"160M", "CW", "500"}, {"20M", "RTTY", "50"},
                                {"20M", "DSB", "100"},  {"20M", "FT8", "100"}};
    for (const PowerCase& c : byMode)
        EXPECT_EQ(CorvelModule::GetDefaultTXPower(QString::fromLatin1(c.band), QString::fromLatin1(c.mode)),
                  QString::fromLatin1(c.power))
            << c.band << " " << c.mode;
    EXPECT_EQ(setup.DefaultByBandModeEnabled[0].value(), 0) << "power by band and by mode exclude each other";
    setup.DefaultByBandModeEnabled[0].setValue(1);
    EXPECT_EQ(setup.DefaultByBandModeEnabled[1].value(), 0);
    // Now the band decides and CW no longer gives 500. Bands for which this test enters no power,
    // such as 4m and 80m, fall back on 100.
    const PowerCase byBand[] = {{"160M", "CW", "1500"}, {"4m", "CW", "100"}, {"80m", "CW", "100"}};
    for (const PowerCase& c : byBand)
        EXPECT_EQ(CorvelModule::GetDefaultTXPower(QString::fromLatin1(c.band), QString::fromLatin1(c.mode)),
                  QString::fromLatin1(c.power))
            << c.band;
}

TEST_F(QSOServicesTest, PowerFormsReportsAndMaxSingle) {
    startOnNewLog();
    struct Case {
        const char* power;
        const char* shown;
    };
    // Zeros are dropped only behind a decimal point, and then the point itself if nothing follows
    // it, so 100.00 becomes 100 while 1500 keeps its zeros. A power of 0 is shown as nothing, and
    // a text that is no number is passed through.
    for (const Case& c : {Case{"100.50", "100.5"}, Case{"5.25", "5.25"}, Case{"1500", "1500"}, Case{"0", ""},
                          Case{"100.00", "100"}, Case{"100.", "100"}, Case{"abc", "abc"}})
        EXPECT_EQ(CorvelModule::FormattedPower(QString::fromLatin1(c.power)), QString::fromLatin1(c.shown)) << c.power;
    struct Report {
        qint16 strength;
        const char* mode;
        const char* report;
    };
    // The strength becomes the middle digit behind a 5. The voice modes end there, as in 59; CW
    // and FT8 get a closing 9, as in 579 for strength 7. Case does not matter, as dsb shows.
    for (const Report& r : {Report{5, "FM", "55"}, Report{9, "FT8", "599"}, Report{9, "DIGVOICE", "59"},
                            Report{9, "dsb", "59"}, Report{7, "CW", "579"}})
        EXPECT_EQ(CorvelModule::ExpandSignalReport(r.strength, QString::fromLatin1(r.mode)),
                  QString::fromLatin1(r.report));
    // Equal arguments and two negative ones are the cases where a wrong comparison or a start
    // value of 0 would show.
    EXPECT_EQ(CorvelModule::MaxSingle(2, 2), 2.0f);
    EXPECT_EQ(CorvelModule::MaxSingle(-1, -3), -1.0f);
}

TEST_F(QSOServicesTest, SpotNotesInSinglePrecision) {
    startOnNewLog();
    corvelSetup().SpotSplitFreqCheck.setValue(0);
    // Frequencies go in as MHz text and come out in kHz, so 14.0255 gives 14025.5.
    CorvelModule::SpotDetails d = CorvelModule::GetSpotDetails(QStringLiteral("14.0255"), QStringLiteral("14.0255"));
    EXPECT_EQ(d.Frequency, QStringLiteral("14025.5"));
    EXPECT_EQ(d.Notes, QString());
    d = CorvelModule::GetSpotDetails(QStringLiteral("14.0255"), QString());
    EXPECT_EQ(d.Frequency, QStringLiteral("14025.5")) << "no RX frequency: the spot goes on the TX frequency";
    EXPECT_EQ(d.Notes, QString());
    d = CorvelModule::GetSpotDetails(QStringLiteral("14.0255"), QStringLiteral("abc"));
    EXPECT_EQ(d.Frequency, QString()) << "an RX frequency that is no number empties both";
    corvelSetup().SpotSplitFreqCheck.setValue(1);
    struct Case {
        const char* f;
        const char* r;
        const char* frequency;
        const char* notes;
    };
    // The spot goes on the receive frequency, and the note gives the transmit offset from it.
    // 14025.5 minus 14023.5 is up 2, a negative offset reads dn, and 0.2 kHz is too small for a
    // note. At 9.8 kHz the offset is still given; at 9.9 the note names the transmit frequency
    // with QSX. Offsets below 1 have no leading zero. Without a transmit frequency both results
    // are empty.
    const Case cases[] = {{"14.0255", "14.0235", "14023.5", "up 2"},   {"14.0235", "14.0255", "14025.5", "dn 2"},
                          {"14.0262", "14.0250", "14025", "up 1.2"},   {"14.0252", "14.0250", "14025", ""},
                          {"14.2000", "14.0255", "14025.5", "QSX 14200"}, {"14.0353", "14.0255", "14025.5", "up 9.8"},
                          {"14.0354", "14.0255", "14025.5", "QSX 14035.4"}, {"14.0260", "14.0255", "14025.5", "up .5"},
                          {"14.0255", "", "14025.5", ""}, {"", "14.0255", "", ""}};
    for (const Case& c : cases) {
        d = CorvelModule::GetSpotDetails(QString::fromLatin1(c.f), QString::fromLatin1(c.r));
        EXPECT_EQ(d.Frequency, QString::fromLatin1(c.frequency)) << c.f << " / " << c.r;
        EXPECT_EQ(d.Notes, QString::fromLatin1(c.notes)) << c.f << " / " << c.r;
    }
}

TEST_F(QSOServicesTest, BandFrequencies) {
    startOnNewLog();
    const double edge20 = lowerEdge(QStringLiteral("20M"));
    EXPECT_EQ(CorvelModule::GetFrequencyForBand(QStringLiteral("20M")), edge20);
    // GetFrequencyForBand regards case and answers 0 for a name it does not find, so a caller
    // cannot tell a misspelt band by an error.
    EXPECT_EQ(CorvelModule::GetFrequencyForBand(QStringLiteral("20m")), 0.0);
    EXPECT_EQ(CorvelModule::GetFrequencyForBand(QStringLiteral("nowhere")), 0.0);
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    rs.setValue(QStringLiteral("Freq"), dao::Value(0.0));
    // The band is in lower case on purpose: the lookup from a record still finds the edge, unlike
    // the direct lookup above. It is used because the record's own frequency is 0.
    rs.setValue(QStringLiteral("Band"), QStringLiteral("20m"));
    EXPECT_EQ(CorvelModule::GetFrequencyOrBandFrequency(rs), edge20);
    // A frequency in the record wins over the band, even when it does not lie in that band.
    rs.setValue(QStringLiteral("Freq"), dao::Value(7.01));
    EXPECT_EQ(CorvelModule::GetFrequencyOrBandFrequency(rs), 7.01);
    // The record was only a carrier for the values, so the pending addition is dropped and the log
    // stays as it was.
    rs.cancelUpdate();
    rs.close();
}

// Readings are put into the boxes of the DDE client as text, and the effects are read from the
// main QSO and from the Capture window. The steps build on each other: the split state and the
// last reading carry over, so their order cannot be changed freely.
TEST_F(QSOServicesTest, TheTransceiverFollowsIntoTheActiveQSOs) {
    startOnNewLog();
    DDEClient& dde = ddeClient();
    Capture& cap = capture();
    // The main QSO takes transceiver readings only under this option. The Capture window does not
    // need it, as the end of the test shows.
    corvelSetup().AutoSetDateTimeCheck.setValue(1);
    CorvelModule::SetMainQSOActive(true);
    dde.Freq.setText(QStringLiteral("14025.5"));
    EXPECT_EQ(box(Item::Freq), QString()) << "nothing while the transceiver is not linked";
    EXPECT_EQ(CorvelModule::GetTXBand(), QString());

    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, true);
    // The trailing zero makes the text differ from the one already in the box, while the frequency
    // stays 14025.5 kHz.
    dde.Freq.setText(QStringLiteral("14025.50"));
    // Out of split, a single reading serves both directions, divided by 1000: Freq and FREQ_RX
    // become 14.0255 and both bands 20M.
    EXPECT_EQ(box(Item::Freq), QStringLiteral("14.0255"));
    EXPECT_EQ(box(Item::FREQ_RX), QStringLiteral("14.0255"));
    EXPECT_EQ(box(Item::Band), QStringLiteral("20M"));
    EXPECT_EQ(box(Item::BAND_RX), QStringLiteral("20M"));
    EXPECT_EQ(CorvelModule::GetTXBand(), QStringLiteral("20M"));

    // Becoming active is enough to fill the Capture window from the current reading; no new one
    // arrives here.
    CorvelModule::SetCaptureQSOActive(true);
    EXPECT_EQ(cap.Frequency.text(), QStringLiteral("14.0255"));
    EXPECT_EQ(cap.RX_Frequency.text(), QStringLiteral("14.0255"));
    EXPECT_EQ(cap.GetCaptureBand(), QStringLiteral("20M"));

    dde.TXFreq.setText(QStringLiteral("14195"));
    dde.RXFreq.setText(QString());
    // The split frequencies are set before split is switched on, so both are in place when the
    // transceiver is first read as split.
    dde.RadioSplit.setText(QStringLiteral("1"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("14.195"));
    // A missing receive frequency is treated differently in the two places: the main item gets 0,
    // the Capture box is emptied and its label turns red.
    EXPECT_EQ(box(Item::FREQ_RX), QStringLiteral("0"));
    EXPECT_EQ(cap.RX_Frequency.text(), QString());
    EXPECT_EQ(cap.RX_FrequencyLabel.foreColor(), 255L);
    dde.RXFreq.setText(QStringLiteral("7190"));
    EXPECT_EQ(box(Item::FREQ_RX), QStringLiteral("7.19"));
    EXPECT_EQ(box(Item::BAND_RX), QStringLiteral("40M"));
    EXPECT_EQ(CorvelModule::GetRXBand(), QStringLiteral("40M"));
    EXPECT_EQ(cap.RX_FrequencyLabel.foreColor(), 0L);

    dde.Freq.setText(QStringLiteral("3500"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("14.195")) << "in split the radio's display frequency is not followed";
    // An unknown state leaves the items as they are, but the transmit band is then reported as
    // empty and not as the last known one.
    dde.RadioSplit.setText(QStringLiteral("2"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("14.195")) << "an unknown split state changes nothing";
    EXPECT_EQ(CorvelModule::GetTXBand(), QString());

    dde.RadioSplit.setText(QStringLiteral("0"));
    dde.Freq.setText(QStringLiteral("1296100"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("1296.1"));
    // The Capture box shows at least three decimals and separates thousands, whereas the item
    // holds the shortest form of the same number.
    EXPECT_EQ(cap.Frequency.text(), QStringLiteral("1,296.100"));
    dde.TXFreq.setText(QStringLiteral("7000"));
    dde.RXFreq.setText(QStringLiteral("7001"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("1296.1")) << "not split, the split frequencies are not followed";
    dde.Freq.setText(QStringLiteral("12000"));
    EXPECT_EQ(box(Item::Band), QString()) << "outside every band";
    EXPECT_EQ(cap.FrequencyLabel.foreColor(), 255L);
    // A frequency that is no number, or none, counts as 0 and is no error.
    for (const char* reading : {"abc", ""}) {
        SCOPED_TRACE(reading);
        // A good reading comes first in each round, so that the zeros below result from the bad
        // one and not from the round before.
        dde.Freq.setText(QStringLiteral("14025"));
        // Set to black by hand, so that a red label afterwards was coloured by the bad reading.
        cap.RX_FrequencyLabel.setForeColor(0);
        dde.Freq.setText(QString::fromLatin1(reading));
        EXPECT_EQ(box(Item::Freq), QStringLiteral("0"));
        EXPECT_EQ(box(Item::Band), QString());
        EXPECT_EQ(box(Item::BAND_RX), QString());
        EXPECT_EQ(cap.Frequency.text(), QStringLiteral("0.000"));
        EXPECT_EQ(cap.RX_Frequency.text(), QStringLiteral("0.000"));
        EXPECT_EQ(cap.FrequencyLabel.foreColor(), 255L);
        EXPECT_EQ(cap.RX_FrequencyLabel.foreColor(), 255L);
    }
    // In split, a transmit frequency that is no number empties the Capture box.
    dde.RadioSplit.setText(QStringLiteral("1"));
    // The receive frequency stays valid to show that the two directions are judged apart: only the
    // transmit box is emptied, while the receive box shows 14.190.
    dde.RXFreq.setText(QStringLiteral("14190"));
    dde.TXFreq.setText(QStringLiteral("x"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("0"));
    EXPECT_EQ(cap.Frequency.text(), QString());
    EXPECT_EQ(cap.RX_Frequency.text(), QStringLiteral("14.190"));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("UpdateXcvrFreqs")));
    dde.RadioSplit.setText(QStringLiteral("0"));
    // Leaves 12 in the main item as the known value that the last step expects to find unchanged.
    dde.Freq.setText(QStringLiteral("12000"));

    corvelSetup().AutoSetDateTimeCheck.setValue(0);
    dde.Freq.setText(QStringLiteral("7010"));
    EXPECT_EQ(box(Item::Freq), QStringLiteral("12")) << "without realtime entry the main QSO keeps its frequency";
    EXPECT_EQ(cap.Frequency.text(), QStringLiteral("7.010"));
}

// The texts arrive with a line ending, which has to be removed before they are stored or looked up
// in a list.
TEST_F(QSOServicesTest, ModeAndSatelliteSettingsFromTheTransceiver) {
    startOnNewLog();
    DDEClient& dde = ddeClient();
    Capture& cap = capture();
    corvelSetup().AutoSetDateTimeCheck.setValue(1);
    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, true);
    // A short list of known entries, so that PKT is certain to be missing from it.
    cap.Mode.clear();
    for (const char* m : {"", "CW", "SSB"})
        cap.Mode.addItem(QString::fromLatin1(m));
    CorvelModule::SetMainQSOActive(true);
    dde.Mode.setText(QStringLiteral("CW\r\n"));
    EXPECT_EQ(box(Item::Mode), QStringLiteral("CW"));
    EXPECT_EQ(cap.Mode.text(), QStringLiteral("CW")) << "the Capture list follows for either QSO";
    // The Capture list can show only modes it holds. For another one it is left empty with a red
    // label and does not keep the previous mode.
    dde.Mode.setText(QStringLiteral("PKT"));
    EXPECT_EQ(cap.Mode.text(), QString());
    EXPECT_EQ(cap.ModeLabel.foreColor(), 255L);

    // A satellite name also sets the propagation mode, so the two items agree as the validity rule
    // for SAT_NAME wants.
    dde.SatName.setText(QStringLiteral("AO-7\r\n"));
    EXPECT_EQ(box(Item::SAT_NAME), QStringLiteral("AO-7"));
    EXPECT_EQ(box(Item::PROP_MODE), QStringLiteral("SAT"));
    // Emptied by hand so that SAT, written again for an empty name, would be noticed.
    setBox(Item::PROP_MODE, QString());
    dde.SatName.setText(QString());
    EXPECT_EQ(box(Item::SAT_NAME), QStringLiteral("AO-7")) << "an empty name leaves the items alone";
    EXPECT_EQ(box(Item::PROP_MODE), QString());
    setBox(Item::SAT_MODE, QStringLiteral("U/V"));
    // An intermediate text, so that the empty one that follows is a real change of the box. Unlike
    // an empty satellite name, an empty satellite mode is passed on and clears the item.
    dde.SatMode.setText(QStringLiteral("x"));
    dde.SatMode.setText(QString());
    EXPECT_EQ(box(Item::SAT_MODE), QString()) << "an empty satellite mode empties SAT_MODE";
}

} // namespace
