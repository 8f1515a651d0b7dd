// Queue entries made from log QSOs and SWL reports, and the rules that say
// which QSOs a destination takes.
#include "FillFixture.h"

#include "online/ADIFFields.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "reference/entities/EntityDatabase.h"

using namespace qsltest;
using DXQSLModule::QueueOutcome;

namespace {

// Tests build an entry in two steps, logging a QSO and then queueing the record found for it in
// the log display. AddToQSL therefore works on the display's current record, as it does outside
// the tests. Expected entries are written as one string each, with the requested fields joined by
// "|" in the order asked for.
class QueueEntry : public FillTest {
protected:
    // Queues the QSO at the begin (the log shown again first).
    QueueOutcome queueAt(const QString& begin, bool needed = false, bool noConfirmation = false,
                         const QString& mode = s("CW")) {
        showLog();
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // The begin alone does not identify a QSO, since one test logs a CW and an SSB QSO at the
        // same time, so the mode is part of the search.
        display.findFirst(s("QSO_Begin = #") + begin + s("# AND Mode = '") + mode + s("'"));
        // A fatal ASSERT cannot be used in a function that returns a value, so a miss is reported
        // here and the call below still runs.
        EXPECT_FALSE(display.noMatch()) << begin.toStdString();
        return DXQSLModule::AddToQSL(display, needed, noConfirmation);
    }
    QueueOutcome add(const QString& begin, const Items& items = {}, bool needed = false) {
        addQSO(begin, items);
        // The search needs the mode that was logged. The CW fallback must match what addQSO writes
        // when the items name no mode, or queueAt finds nothing.
        const auto mode = items.find(Item::Mode);
        return queueAt(begin, needed, false, mode == items.end() ? s("CW") : mode->second);
    }
};

TEST_F(QueueEntry, AnEntryCarriesTheQSOsItemsItsKeysAndItsMyQTH) {
    // The blanks around the call and the manager are there to be trimmed, and the 40-character QTH
    // is to be cut to 30 rather than refused. The DEST_SORT expected below still keeps the blanks
    // of the call.
    EXPECT_EQ(add(s("2023-05-01 10:00:00"),
                  {{Item::Call, s(" DL1ABC ")},  {Item::QSL_Via, s(" DL5XYZ ")}, {Item::MYQTHID, s("home")},
                   {Item::QTH, QString(40, QLatin1Char('q'))}, {Item::TX_Power, s("100")}, {Item::Name, s("Hans")},
                   {Item::QSLMsg, s("TNX <callsign>")}, {Item::FREQ_RX, s("")}}),
              QueueOutcome::Added);
    EXPECT_EQ(queue({s("CALL"), s("VIA"), s("FREQ"), s("FREQ_RX"), s("DXCCID"), s("QSL_DATE"), s("ENABLED"),
                     s("NEEDED"), s("INCIDENCE"), s("UNIQUE"), s("UNIQUE_ADDRESS"), s("MYQTHID"), s("CITY"),
                     s("POSTALCODE"), s("ANT"), s("QTH"), s("TX_POWER"), s("LOTW_MEMBER"), s("EQSL_MEMBER"),
                     s("RX_PWR"), s("SFI"), s("NOTES"), s("DEST_SORT"), s("SWL_CALLSIGN")}),
              QStringList{s("DL1ABC|DL5XYZ|14.025||230|4000-01-01|Y||1|Y|Y|home|Boston|02101|[ant20M:Yagi ] "
                            "[ant40M:Dipole]|") +
                          QString(30, QLatin1Char('q')) + s("|100|N|N|||TNX <callsign>| DL1ABC |")});
    // The entry is the display's last and the caption counts it.
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 1);
}

TEST_F(QueueEntry, FrequenciesAreWrittenWithAtMostSixDecimals) {
    // Trailing zeros go but the decimal point stays, so 14 becomes "14.", and a value below one
    // loses its leading zero. The seventh decimal is rounded, so 1296.1234567 ends in 457.
    const struct {
        double frequency;
        const char* text;
    } cases[] = {{14, "14."}, {0.1375, ".1375"}, {1296.1234567, "1296.123457"}, {14.025, "14.025"}};
    for (const auto& c : cases)
        EXPECT_EQ(DXQSLModule::QueueFrequencyText(c.frequency), s(c.text)) << c.frequency;
    // The stored text is shorter than the formatted one: "1296.123457" is cut to its first ten
    // characters, giving 1296.12345 and not the rounded 1296.12346. A receive frequency of 0 is
    // stored as empty, like a missing one.
    add(s("2023-05-01 10:00:00"), {{Item::Freq, s("1296.1234567")}, {Item::FREQ_RX, s("0")}});
    add(s("2023-05-02 10:00:00"), {{Item::Freq, s("")}});
    EXPECT_EQ(queue({s("FREQ"), s("FREQ_RX")}, s("QSO_BEGIN")), (QStringList{s("1296.12345|"), s("|")}));
}

TEST_F(QueueEntry, TheRequestLetterAsksForAConfirmationUnlessOneIsThere) {
    const struct {
        const char* card;
        const char* lotw;
        bool considerLotW;
        bool sayPlease;
        bool noConfirmation;
        const char* letter;
        const char* original;
    } cases[] = {
        {"", "", false, false, false, "", ""},       {"", "", false, true, false, "R", ""},
        {"Y", "", false, true, false, "Y", "Y"},     {"E", "", false, true, false, "E", "E"},
        {"", "Y", true, true, false, "", ""},        {"", "Y", false, true, false, "R", ""},
        {"", "R", true, false, false, "R", ""},      {"R", "", false, false, true, "", ""},
        {"R", "", false, true, true, "", ""},        {"N", "", false, true, false, "R", "N"},
    };
    int day = 1;
    for (const auto& c : cases) {
        Options::SetConsiderLotWConfirmationsCheck(c.considerLotW);
        Options::SetSayPleaseIfNotConfirmedCheck(c.sayPlease);
        // A begin of its own keeps each case from merging into an earlier entry, and the rising
        // day makes last() below pick the entry just queued.
        const QString begin = QString::asprintf("2023-05-%02d 10:00:00", day++);
        addQSO(begin, {{Item::QSL_Rcvd, s(c.card)}, {Item::APP_Varnoke_LotW_QSL_RCVD, s(c.lotw)}});
        queueAt(begin, false, c.noConfirmation);
        EXPECT_EQ(queue({s("QSL_RCVD"), s("ORIG_QSL_RCVD")}, s("QSO_BEGIN")).last(),
                  s(c.letter) + QLatin1Char('|') + s(c.original))
            << c.card << "/" << c.lotw << " " << c.considerLotW << c.sayPlease << c.noConfirmation;
    }
}

TEST_F(QueueEntry, EachEntryOfAGroupCarriesTheGroupsSize) {
    add(s("2023-05-01 10:00:00"));
    // Another band still belongs to the same group, so this add raises the first entry from 1 to
    // 2, while the UNIQUE mark stays with the first.
    add(s("2023-05-02 10:00:00"), {{Item::Band, s("40M")}});
    EXPECT_EQ(queue({s("INCIDENCE"), s("UNIQUE")}, s("QSO_BEGIN")), (QStringList{s("2|Y"), s("2|N")}));
    // Within one pass the raises wait for its end and come out the same.
    addQSO(s("2023-05-03 10:00:00"), {{Item::Band, s("15M")}});
    addQSO(s("2023-05-04 10:00:00"), {{Item::QSL_Via, s("DL5XYZ")}});
    addQSO(s("2023-05-05 10:00:00"), {{Item::MYQTHID, s("Away")}});
    showLog();
    {
        DXQSLModule::QueuePass pass;
        // A clone has its own current record, so the loop can walk the whole log without moving
        // the display. The two QSOs already queued are met again and merge, so the group grows
        // from 2 to 3 and not to 5.
        dao::Recordset display = CorvelModule::LogDisplayRecordset().clone();
        for (display.moveFirst(); !display.eof(); display.moveNext())
            DXQSLModule::AddToQSL(display, false, false);
    }
    // Another QSL route and another myQTH address start groups of their own.
    EXPECT_EQ(queue({s("INCIDENCE"), s("UNIQUE")}, s("QSO_BEGIN")),
              (QStringList{s("3|Y"), s("3|N"), s("3|N"), s("1|Y"), s("1|Y")}));
}

TEST_F(QueueEntry, AQSOQueuedAgainOnlyRaisesItsNeededMark) {
    add(s("2023-05-01 10:00:00"));
    // The mark only goes up: queueing with needed set writes Y, and the later call without it
    // leaves the Y. Neither call changes the incidence, which stays 1.
    EXPECT_EQ(queueAt(s("2023-05-01 10:00:00"), true), QueueOutcome::Merged);
    EXPECT_EQ(queueAt(s("2023-05-01 10:00:00"), false), QueueOutcome::Merged);
    EXPECT_EQ(queue({s("NEEDED"), s("INCIDENCE")}), QStringList{s("Y|1")});
    // The same call, band and begin in another mode is another QSO.
    EXPECT_EQ(add(s("2023-05-01 10:00:00"), {{Item::Mode, s("SSB")}}), QueueOutcome::Added);
}

TEST_F(QueueEntry, ARefusedQSOLeavesTheQueueAsItWas) {
    add(s("2023-05-01 10:00:00"));
    // A refusal shows a message box, so its answer has to be scripted before the add.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(add(s("2023-05-02 10:00:00"), {{Item::Band, s("40M")}, {Item::RX_PWR, s("10000")}}),
              QueueOutcome::Refused);
    EXPECT_EQ(dialogs.calls().back().text,
              s("The RX_PWR item in the QSO with DL1ABC on 2023-05-02 10:00:00 contains too many characters; this "
                "QSO cannot be added to the QSL Queue"));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(add(s("2023-05-03 10:00:00"), {{Item::Call, s("O'NEIL")}}), QueueOutcome::Refused);
    EXPECT_EQ(dialogs.calls().back().text, s("Can't add invalid callsign to QSL Queue: O'NEIL"));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke Add to QSL Queue"));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(add(s("2023-05-04 10:00:00"), {{Item::Name, QString(2000, QLatin1Char('n'))}}), QueueOutcome::Refused);
    // The first entry's group did not grow by the refused QSOs.
    EXPECT_EQ(queue({s("INCIDENCE")}), QStringList{s("1")});
    // A 2000-character message is accepted where a name of that length is refused. This add comes
    // after the incidence check because it would raise the first entry's count.
    EXPECT_EQ(add(s("2023-05-05 10:00:00"), {{Item::QSLMsg, QString(2000, QLatin1Char('m'))}}), QueueOutcome::Added);
}

TEST_F(QueueEntry, AnAddressAlreadyOnAnEnabledEntryIsNotUnique) {
    add(s("2023-05-01 10:00:00"), {{Item::ADDRESS, s("Hans\r\nBerlin")}});
    // The addresses differ only in letter case and count as the same. The next two QSOs are given
    // no address, and both are still marked unique.
    add(s("2023-05-02 10:00:00"), {{Item::Call, s("DL2XX")}, {Item::ADDRESS, s("HANS\r\nBERLIN")}});
    add(s("2023-05-03 10:00:00"), {{Item::Call, s("DL3XX")}});
    add(s("2023-05-04 10:00:00"), {{Item::Call, s("DL4XX")}});
    EXPECT_EQ(queue({s("UNIQUE_ADDRESS")}, s("QSO_BEGIN")), (QStringList{s("Y"), s("N"), s("Y"), s("Y")}));
    // Once the earlier entries are disabled they no longer hold the address, so the same address
    // is unique again for the new entry.
    DXQSLModule::DisableAllQSLs();
    add(s("2023-05-05 10:00:00"), {{Item::Call, s("DL5XX")}, {Item::ADDRESS, s("Hans\r\nBerlin")}});
    EXPECT_EQ(queue({s("UNIQUE_ADDRESS")}, s("QSO_BEGIN")).last(), s("Y"));
}

TEST_F(QueueEntry, TheDestinationsEntityAndCallsignSortTheCards) {
    ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + s("/Databases/DXCC.mdb")));
    // The manager's callsign decides the sort when there is one, so this XE card sorts under K1.
    // The "bureau" route further down is not a callsign, so that card sorts by its own call, and
    // DL1ABC/P sorts without its suffix.
    add(s("2023-05-01 10:00:00"), {{Item::Call, s("XE1ABC")}, {Item::DXCCPrefix, s("XE")}, {Item::QSL_Via, s("W1AW")}});
    add(s("2023-05-02 10:00:00"), {{Item::Call, s("DL1ABC/P")}});
    add(s("2023-05-03 10:00:00"), {{Item::Call, s("XE2ABC")}, {Item::DXCCPrefix, s("XE")}, {Item::QSL_Via, s("bureau")}});
    add(s("2023-05-04 10:00:00"), {{Item::Call, s("KA4XYZ")}, {Item::DXCCPrefix, s("K")}});
    EXPECT_EQ(queue({s("DXCC_SORT"), s("DEST_SORT")}, s("QSO_BEGIN")),
              (QStringList{s("K1|W1AW"), s("DL|DL1ABC"), s("XE|XE2ABC"), s("K44|KA4XYZ")}));
}

TEST_F(QueueEntry, SWLReportsAreAlwaysNewEntries) {
    addQSO(s("2023-05-01 10:00:00"), {{Item::Freq, s("14.0256789")}, {Item::MYQTHID, s("none")}});
    showLog();
    // Two reports for the same QSO and listener give two entries, each with incidence 1, where
    // AddToQSL would merge them. The frequency is rounded to three decimals, 14.0256789 to 14.026,
    // and the myQTH "none" is stored as empty.
    DXQSLModule::AddSWLToQueue(CorvelModule::LogDisplayRecordset(), s("ONL-1234"), s("TNX SWL"));
    DXQSLModule::AddSWLToQueue(CorvelModule::LogDisplayRecordset(), s("ONL-1234"), QString());
    EXPECT_EQ(queue({s("INCIDENCE"), s("UNIQUE"), s("FREQ"), s("SWL_CALLSIGN"), s("DEST_SORT"), s("DXCC_SORT"),
                     s("NOTES"), s("MYQTHID"), s("UNIQUE_ADDRESS")},
                    s("NOTES DESC")),
              (QStringList{s("1|Y|14.026|ONL-1234|ONL-1234||TNX SWL||"), s("1|Y|14.026|ONL-1234|ONL-1234||||")}));
    addQSO(s("2023-05-02 10:00:00"), {{Item::SFI, s("12345")}});
    showLog();
    // The report is taken from the display's current record, so the display must stand on the new
    // QSO with the five-character SFI. Its refusal leaves the count at 2.
    CorvelModule::LogDisplayRecordset().moveLast();
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::AddSWLToQueue(CorvelModule::LogDisplayRecordset(), s("ONL-1234"), QString());
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("The SFI item"))) << dialogs.calls().back().text.toStdString();
    EXPECT_EQ(queueCount(), 2);
}

TEST(QueueSelection, TheDestinationsGroupsDecideWhatIsNeeded) {
    using DXQSLModule::QSLNeeded;
    using DXQSLModule::QSLUnrequestedUnconfirmed;
    const struct {
        int destination;
        const char* sent;
        const char* received;
        bool needed;
        bool unrequested;
    } cases[] = {
        {0, "", "", true, true},     {0, "N", "", false, false},  {6, "I", "", false, false}, {0, "", "Y", true, false},
        {0, "", "X", false, false},  {0, "Y", "R", true, false},  {0, "R", "R", true, true},  {0, "n", "", true, true},
        {4, "", "S", true, false},   {3, "", "S", true, true},    {3, "", "X", true, true},   {4, "N", "", false, false},
        {9, "", "", false, false},   {10, "R", "", false, false}, {-1, "", "", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QSLNeeded(c.destination, s(c.sent), s(c.received)), c.needed)
            << c.destination << " " << c.sent << "/" << c.received;
        EXPECT_EQ(QSLUnrequestedUnconfirmed(c.destination, s(c.sent), s(c.received)), c.unrequested)
            << c.destination << " " << c.sent << "/" << c.received;
    }
    for (int destination = -1; destination <= 10; ++destination)
        EXPECT_EQ(DXQSLModule::CardQSLMode(destination), destination != 3 && destination != 4) << destination;
    // Outer blanks are trimmed before the mark is looked for, and just one mark is removed. A
    // blank that follows the mark therefore stays, as in "! K1A".
    for (const auto& [call, shown] : {std::pair{"", ""}, {"!!K1ABC", "!K1ABC"}, {" !K1ABC ", "K1ABC"}, {"! K1A", " K1A"}})
        EXPECT_EQ(DXQSLModule::RemoveLeadingExclamation(s(call)), s(shown)) << call;
}

TEST(QueueSelection, TheRequestedFilterPerDestination) {
    CorvelModule::InitializeQSOTableDefinitions();
    // The filter function takes no argument and reads the destination from the current tab link,
    // so it is set there before each call.
    auto filter = [](int destination) {
        Link<QSLTabLink>::current().qslMode = destination;
        return DXQSLModule::QSLRequestedInCurrentModeFilter();
    };
    const QString tail = s("and (len(Call) > 0) and not (mid(Call,1,1)='!')");
    EXPECT_EQ(filter(0), s("(QSL_Sent = 'R')") + tail);
    EXPECT_EQ(filter(10), s("(QSL_Sent = 'R')") + tail);
    EXPECT_EQ(filter(3), s("(APP_Varnoke_EQSL_QSL_SENT = 'R')") + tail);
    // The quote in the callsign must be doubled, or it would end the string literal inside the
    // filter. Of the destinations tried here, only 4 adds the station callsign condition.
    Options::SetStationLocationCallsign(s("K1'ABC"));
    EXPECT_EQ(filter(4), s("(APP_Varnoke_LotW_QSL_SENT = 'R') and (STATION_CALLSIGN = 'K1''ABC')") + tail);
    // This test has no fixture to clean up after it, so the shared options and the link's
    // destination are put back by hand for the tests that follow.
    Options::resetNeutralStore();
    Link<QSLTabLink>::current().qslMode = 0;
}

} // namespace
