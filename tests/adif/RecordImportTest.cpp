// The record import: rejections, the new row with every item written, the
// save, and the counts of a file import and of a sibling's record.
#include "adif/AdifParse.h"
#include "adif/import/CommandImports.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "adif/import/ImportTabLink.h"
#include "adif/ModeMap.h"
#include "reference/BandTable.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportState.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"
#include "ImportLogFixture.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <map>
#include <gtest/gtest.h>

namespace recordimporttest {

// Imports whole records into a log and checks the stored rows and the counts kept in
// importState(). Records enter through the fixture's import(), whose second argument is true for a
// file and false for a sibling's record, or through ADIF::Process, the command door. stored() then
// reads the newest row back from the QSOs table. RecordStepsTest builds on the same fixture with a
// small band table, for the steps that work out times, bands, modes and dates. Counts and flags
// run on through a test, so later checks build on earlier imports.
class RecordImportTest : public adiftest::ImportLogTest<> {
protected:
    // The field of the last row added.
    QString stored(const char* field) {
        // The table is opened anew on every call, so the value comes from what was saved and not
        // from a row still being edited.
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        all.moveLast();
        return all.value(QString::fromLatin1(field)).toString();
    }
};

} // namespace recordimporttest
using namespace recordimporttest;

TEST_F(RecordImportTest, RecordsLackingWhatAQSONeedsAreRejectedAndAddNothing) {
    // A callsign of length 0 counts as missing. The length 4 for the call with \xC3\x98 counts
    // characters, as that letter takes two bytes in UTF-8. 1929-12-31 23:59 is the last minute
    // before the 1930 limit, while 30 February and 24:60 have the form of a date and time but name
    // none.
    struct Case {
        const char* adif;
        const char* reason;
    } cases[] = {
        {"<qso_date:8>20240115<time_on:4>1230<eor>", "missing callsign"},
        {"<call:0><qso_date:8>20240115<time_on:4>1230<eor>", "missing callsign"},
        {"<call:5>O'BRI<qso_date:8>20240115<time_on:4>1230<eor>", "callsign contains '"},
        {"<call:4>OZ\xC3\x98X<qso_date:8>20240115<time_on:4>1230<eor>", "callsign contains \xC3\x98"},
        {"<call:4>DL1A<eor>", "missing QSO date"},
        {"<call:4>DL1A<qso_date:8>20240115<eor>", "missing QSO time"},
        {"<call:4>DL1A<qso_date:8>19291231<time_on:4>2359<eor>", "start date is earlier than 1930"},
        {"<call:4>DL1A<qso_date:8>20240230<time_on:4>1230<eor>", "bad start date or time"},
        {"<call:4>DL1A<qso_date:8>20240115<time_on:4>2460<eor>", "bad start date or time"},
    };
    int illegal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adif);
        import(QString::fromUtf8(c.adif), true);
        // Nothing resets the state between the cases, so the count must rise by one with each
        // rejected record.
        EXPECT_EQ(ADIF::importState().IllegalCount, ++illegal);
        EXPECT_EQ(ADIF::importState().LastIllegalReason, QString::fromUtf8(c.reason));
        EXPECT_FALSE(ADIF::importState().AddNewDone);
    }
    EXPECT_EQ(rows(), 0);
    // Rejected records count as processed too; the imported count is the one that stays at 0.
    EXPECT_EQ(ADIF::importState().ProcessedCount, illegal);
    EXPECT_EQ(ADIF::importState().ImportedCount, 0);
}

TEST_F(RecordImportTest, AStoredRowHoldsEveryItemWithDefaultsForTheMissingOnes) {
    // Long enough to show that a memo is not cut, while the nine characters of rst_sent are one
    // more than their field holds.
    const QString comment(1500, QLatin1Char('c'));
    import(QStringLiteral("<call:4>dl1a<qso_date:8>20240115<time_on:6>123045<time_off:4>1240<freq:6>14.025"
                          "<rst_sent:9>599123456<comment:1500>") +
               comment + QStringLiteral("<lotw_qslsdate:8>20240201<eor>"),
           true);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored("Call"), QStringLiteral("DL1A"));
    EXPECT_EQ(stored("QSO_Begin"), QStringLiteral("2024-01-15 12:30:45"));
    // The end was given as hours and minutes only, so its seconds are stored as 00.
    EXPECT_EQ(stored("QSO_End"), QStringLiteral("2024-01-15 12:40:00"));
    EXPECT_EQ(stored("Freq").toDouble(), 14.025);
    EXPECT_EQ(stored("RST_Sent"), QStringLiteral("59912345")) << "cut to its width";
    EXPECT_EQ(stored("Comment").size(), 1500) << "a memo is stored whole";
    EXPECT_TRUE(stored("APP_Varnoke_LotW_QSLSDATE").startsWith(QStringLiteral("2024-02-01")));
    // 4000-01-01 is the stored value for a date that was not given, and -1 below does the same for
    // a missing power. Code that reads rows has to know both as "not set".
    EXPECT_TRUE(stored("QSLSDATE").startsWith(QStringLiteral("4000-01-01")));
    EXPECT_EQ(stored("RX_PWR"), QStringLiteral("-1"));
    EXPECT_TRUE(stored("Name").isEmpty());
    const ADIF::ImportState& s = ADIF::importState();
    EXPECT_EQ(s.ProcessedCount, 1);
    EXPECT_EQ(s.ImportedCount, 1);
    // One value was cut, the RST; the 1500 characters of the comment are not counted as truncated.
    EXPECT_EQ(s.TruncatedCount, 1);
    EXPECT_EQ(s.ErrorCount, 1) << "the cut value is reported";
    EXPECT_TRUE(s.RecordImported);
    EXPECT_EQ(s.LastImportedCall, QStringLiteral("DL1A"));
}

TEST_F(RecordImportTest, ASiblingsRecordIsStoredWithoutTouchingTheFileCounts) {
    // Records the notices sent during the test, so that emptying the selectors can be counted
    // without any window.
    CurrentQSONotices told;
    ScopedCurrentQSONotices toldScope{told};
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20240115<time_on:4>1230<eor>"), false);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(told.subdivisionSelectorsEmptied(), 1) << "the new row empties the State and CNTY selectors";
    import(QStringLiteral("<call:4>K1AB<eor>"), false);
    EXPECT_EQ(told.subdivisionSelectorsEmptied(), 1) << "a rejected record adds no row";
    const ADIF::ImportState& s = ADIF::importState();
    // Adding the four counts up checks them all at once: any of them going up would make the sum
    // differ from 0.
    EXPECT_EQ(s.ProcessedCount + s.ImportedCount + s.IllegalCount + s.ErrorCount, 0);
    // Both flags are still true after the rejected second record, so a rejection here does not
    // clear what the accepted one set.
    EXPECT_TRUE(s.RecordImported);
    EXPECT_TRUE(s.AddNewDone);
}

TEST_F(RecordImportTest, ARowThatCannotBeSavedIsNotInTheLogAndTheNextRecordIs) {
    // With 0 the very next write fails; -1 below lifts the failure. The engine is one shared
    // instance, so the setting has to be undone before the next import.
    dao::Engine::instance().failWritesAfter(0);
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20240115<time_on:4>1230<eor>"), true);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_FALSE(ADIF::importState().RecordImported);
    EXPECT_EQ(rows(), 0);
    import(QStringLiteral("<call:4>K1CD<qso_date:8>20240115<time_on:4>1231<eor>"), true);
    EXPECT_EQ(rows(), 1);
    // The next record is stored as its own row and is the single one counted as imported, so the
    // failed save leaves nothing behind that would block or spoil it.
    EXPECT_EQ(stored("Call"), QStringLiteral("K1CD"));
    EXPECT_EQ(ADIF::importState().ImportedCount, 1);
}

namespace recordimporttest {
// Reports the current QSO's fields as invalid whatever is asked, which drives the import down the
// path where a pending edit is thrown away.
class InvalidCurrentQSO final : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return false; }
};
} // namespace recordimporttest

TEST_F(RecordImportTest, ASiblingsLogCommandLogsItsRecordsAndTellsTheOutcome) {
    ADIF::Process(QStringLiteral("<call:4>K1AB<qso_date:8>20240115<time_on:4>1230<eor>"), log, false);
    EXPECT_TRUE(ADIF::importState().AddNewDone);
    EXPECT_TRUE(ADIF::importState().RecordImported);
    EXPECT_EQ(rows(), 1);

    // The flags still hold the first record's outcome. They are cleared by hand so that the checks
    // below speak of the next call.
    ADIF::importState().AddNewDone = ADIF::importState().RecordImported = false;
    ADIF::Process(QStringLiteral("<qso_date:8>20240115<time_on:4>1230<eor>"), log, false);
    EXPECT_FALSE(ADIF::importState().RecordImported);
    EXPECT_EQ(ADIF::importState().LastIllegalReason, QStringLiteral("missing callsign"));
    EXPECT_EQ(ADIF::importState().IllegalCount, 0) << "a sibling's record is not counted";

    // The text stops without an end of record, so nothing is judged or stored: the reason checked
    // below is still the one left by the previous command.
    ADIF::Process(QStringLiteral("<call:4>K1CD<qso_date:8>20240115<time_on:4>1231"), log, false);
    EXPECT_FALSE(ADIF::importState().AddNewDone) << "no end of record: nothing is added";
    EXPECT_EQ(ADIF::importState().LastIllegalReason, QStringLiteral("missing callsign"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(RecordImportTest, APendingEditOfAnInvalidCurrentQSOIsDiscardedFirst) {
    ADIF::Process(QStringLiteral("<call:4>K1AB<qso_date:8>20240115<time_on:4>1230<eor>"), log, false);
    log.moveFirst();
    // The edit is opened and changed but not saved, so the log is in the middle of an edit when
    // the next command arrives.
    log.edit();
    log.setValue(QStringLiteral("Call"), QStringLiteral("BAD"));
    InvalidCurrentQSO invalid;
    // Linked in after the first record is stored, so that just the second command meets the
    // invalid QSO.
    ScopedLink<CurrentQSOLink> installed{invalid};
    ADIF::Process(QStringLiteral("<call:4>K1CD<qso_date:8>20240115<time_on:4>1231<eor>"), log, false);
    EXPECT_EQ(rows(), 2);
    // The rows are opened in order of Call. BAD would sort before K1AB, so finding K1AB first
    // proves that the edit was not saved.
    dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("Call"));
    EXPECT_EQ(all.value(QStringLiteral("Call")).toString(), QStringLiteral("K1AB"));
}

namespace recordimporttest {
// Supplies the item boxes with a single one, that of the end time, so the test can decide whether
// the current QSO's end looks empty or filled.
class QSOEndBox final : public ItemBoxesLink {
public:
    QSOEndBox() { boxes.add(Item::QSO_End, &host); }
    platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override { return boxes; }
    // Declared before boxes, so it is created earlier and destroyed later than the array whose box
    // was added with it.
    QWidget host;
    platform::forms::ControlArray<platform::forms::TextBox> boxes;
};
} // namespace recordimporttest

// The command doors fill an empty end time of the current QSO first, when the
// log holds QSOs; a filled one is left alone.
TEST_F(RecordImportTest, TheCommandDoorsFillTheCurrentQSOsEmptyEndTimeFirst) {
    const QString qso = QStringLiteral("<call:4>K1AB<qso_date:8>20240115<time_on:4>1230<eor>");
    CurrentQSOLink current;
    ScopedLink<CurrentQSOLink> installed{current};
    CurrentQSONotices qsoTold;
    ScopedCurrentQSONotices qsoToldScope{qsoTold};
    QSOEndBox box;
    ScopedLink<ItemBoxesLink> installedBox{box};
    // The log is still empty when this command starts, so no end time is filled in; the record it
    // stores makes the next call behave differently.
    ADIF::Process(qso, log, false);
    EXPECT_EQ(current.endTimesDefaulted, 0) << "an empty log";
    ADIF::Process(qso, log, false);
    EXPECT_EQ(current.endTimesDefaulted, 1);
    // With this option on, the empty end time is handled by a notice and no longer by the default:
    // qsoEndTimeStamps rises while endTimesDefaulted stays at 1.
    Options::SetAutoSetDateTimeCheck(true);
    ADIF::Process(qso, log, false);
    EXPECT_EQ(qsoTold.qsoEndTimeStamps(), 1);
    box.boxes[Item::QSO_End].setText(QStringLiteral("2024-01-15 12:31"));
    ADIF::Process(qso, log, false);
    // One default and one stamp were counted before, so a sum still at 2 means that neither way
    // touched the filled box.
    EXPECT_EQ(qsoTold.qsoEndTimeStamps() + current.endTimesDefaulted, 2);
    // The option is global and would otherwise carry over into later tests.
    Options::SetAutoSetDateTimeCheck(false);
}

namespace recordimporttest {

// Turns on unique starts and leaves every other import option at its default.
class UniqueStarts final : public ImportTabLink {
public:
    ADIF::ImportOptions ImportOptionValues() override {
        ADIF::ImportOptions o;
        o.GuaranteeUniqueStart = true;
        return o;
    }
};

class RecordStepsTest : public RecordImportTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the bands are loaded into what it prepares. The
        // two bands leave gaps on purpose: 3.5 lies in neither.
        RecordImportTest::SetUp();
        loadBands("40M,7,7.3\n20M,14,14.35\n");
    }
    // The stored row's field of the record last imported.
    QString field(const char* name) { return stored(name); }
};

} // namespace recordimporttest

TEST_F(RecordStepsTest, StartAndEnd) {
    // Seconds that make no sense are dropped and the minute is kept: 75 gives 00, and so does a
    // lone fifth digit, while "+5" is read as 5. An end of 00:10 after a start of 23:50 moves to
    // the next day. An end of 9999 is replaced by the start.
    struct Case {
        const char* times;
        const char* begin;
        const char* end;
    } cases[] = {
        {"<time_on:4>1234", "2023-05-01 12:34:00", "2023-05-01 12:34:00"},
        {"<time_on:6>123456<time_off:6>124010", "2023-05-01 12:34:56", "2023-05-01 12:40:10"},
        {"<time_on:6>123475", "2023-05-01 12:34:00", "2023-05-01 12:34:00"},
        {"<time_on:6>1234+5", "2023-05-01 12:34:05", "2023-05-01 12:34:05"},
        {"<time_on:5>12345", "2023-05-01 12:34:00", "2023-05-01 12:34:00"},
        {"<time_on:4>2350<time_off:4>0010", "2023-05-01 23:50:00", "2023-05-02 00:10:00"},
        {"<time_on:4>1234<time_off:4>9999", "2023-05-01 12:34:00", "2023-05-01 12:34:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501") + QString::fromLatin1(c.times) +
                   QStringLiteral("<eor>"),
               true);
        EXPECT_EQ(field("QSO_Begin"), QString::fromLatin1(c.begin));
        EXPECT_EQ(field("QSO_End"), QString::fromLatin1(c.end));
    }
    // Seven records give one error, so the odd seconds are mended without being counted.
    EXPECT_EQ(ADIF::importState().ErrorCount, 1) << "the bad end is reported";
}

TEST_F(RecordStepsTest, UniqueStartsMoveRepeatedAndEarlierStarts) {
    UniqueStarts tab;
    ScopedLink<ImportTabLink> installed{tab};
    // No earlier start to compare with, so the first record keeps its own time.
    ADIF::importState().PreviousQSOBegin = 0;
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1234<eor>"
                          "<call:4>K1CD<qso_date:8>20230501<time_on:4>1234<eor>"
                          "<call:4>K1EF<qso_date:8>20230501<time_on:4>1200<eor>"),
           true);
    QStringList begins;
    QStringList ends;
    // Reads all rows in turn, because the test compares the starts with one another and stored()
    // shows just the last.
    dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
    while (!all.eof()) {
        begins << all.value(QStringLiteral("QSO_Begin")).toString();
        ends << all.value(QStringLiteral("QSO_End")).toString();
        all.moveNext();
    }
    // Each start is compared with the previous one as already moved. The second repeats 12:34:00
    // and becomes 12:34:05; the third, at 12:00, is earlier than that and becomes 12:34:10.
    EXPECT_EQ(begins, (QStringList{"2023-05-01 12:34:00", "2023-05-01 12:34:05", "2023-05-01 12:34:10"}));
    // The second record's end would lie before its moved start, so it is put one second after it.
    EXPECT_EQ(ends[1], QStringLiteral("2023-05-01 12:34:06"));
}

TEST_F(RecordStepsTest, BandsFromFrequenciesAndTheirChecks) {
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1234<freq:6>14.025<freq_rx:5>7.010<eor>"), true);
    // No band was given: 14.025 lies between 14 and 14.35, and the receive frequency 7.010 between
    // 7 and 7.3.
    EXPECT_EQ(field("Band"), QStringLiteral("20M"));
    EXPECT_EQ(field("BAND_RX"), QStringLiteral("40M"));
    EXPECT_EQ(ADIF::importState().IllegalCount, 0);
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1235<freq:6>14.025<band:3>40m<eor>"), true);
    EXPECT_EQ(field("Band"), QStringLiteral("40M")) << "stored as imported";
    // This record is counted as illegal although its row is stored, so the illegal count is not
    // the number of records left out.
    EXPECT_EQ(ADIF::importState().IllegalCount, 1);
    EXPECT_EQ(ADIF::importState().LastIllegalReason, QStringLiteral("imported frequency 14.025 doesn't match imported band 40M"));
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1236<freq:5>3.500<eor>"), true);
    EXPECT_TRUE(field("Band").isEmpty()) << "a frequency in no band";
}

TEST_F(RecordStepsTest, PropagationModeDefaultsAndOverlongOnes) {
    // The propagation mode by range: "F2" on HF, none above.
    Options::SetDefaultByBandModeEnabled(2, true);
    Options::SetDefaultPropModeByBand(0, QStringLiteral("F2"));
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1234<band:3>20m<eor>"), false);
    // The default is meant for range 0, and 20M falls in it. The same band from a file gets no
    // default further down.
    EXPECT_EQ(field("PROP_MODE"), QStringLiteral("F2")) << "a sibling's record, from its band";
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1235<sat_name:4>AO-7<eor>"), false);
    // A satellite name decides the mode by itself; the record has no band from which a default
    // could come.
    EXPECT_EQ(field("PROP_MODE"), QStringLiteral("SAT"));
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1236<band:3>20m<eor>"), true);
    EXPECT_TRUE(field("PROP_MODE").isEmpty()) << "a file record without the option";
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1237<prop_mode:9>IONOSCATR<comment:2>hi<eor>"),
           true);
    EXPECT_TRUE(field("PROP_MODE").isEmpty());
    // The value is too long for its field, so it is not cut but added to the comment after a
    // comma, and nothing of it is lost.
    EXPECT_EQ(field("Comment"), QStringLiteral("hi, Prop_Mode = IONOSCATR"));
}

TEST_F(RecordStepsTest, ModeAndSubmodeBecomeTheLogsMode) {
    // A submode the log knows as a mode replaces the mode and leaves the submode empty, as with
    // FT4. FT8 and USB stay submodes of their mode. VARA SATELLITE is shortened to VARA SAT, and
    // the unknown NEWVARA keeps DYNAMIC with its submode, whereas the X under DIGITALVOICE is
    // dropped.
    struct Case {
        const char* mode;
        const char* submode;
        const char* logMode;
        const char* logSubmode;
    } cases[] = {
        {"PSK", "psk31", "PSK31", ""},       {"MFSK", "FT8", "MFSK", "FT8"},   {"MFSK", "FT4", "FT4", ""},
        {"DYNAMIC", "VARA HF", "VARA HF", ""}, {"DYNAMIC", "VARA SATELLITE", "VARA SAT", ""},
        {"DYNAMIC", "NEWVARA", "DYNAMIC", "NEWVARA"}, {"DIGITALVOICE", "X", "DIGVOICE", ""},
        {"CW", "PCW", "PCW", ""},     {"SSB", "USB", "SSB", "USB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.submode);
        const QString mode = QString::fromLatin1(c.mode);
        const QString sub = QString::fromLatin1(c.submode);
        import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1234<mode:%1>%2<submode:%3>%4<eor>")
                   .arg(mode.size()).arg(mode).arg(sub.size()).arg(sub),
               true);
        // All the records share one callsign and start, and each is still added as a new row;
        // otherwise stored() would show an earlier case.
        EXPECT_EQ(field("Mode"), QString::fromLatin1(c.logMode));
        EXPECT_EQ(field("APP_Varnoke_SUBMODE"), QString::fromLatin1(c.logSubmode));
    }
    // The reverse way, from the log's mode to the ADIF mode it belongs under. CW is no submode, so
    // it gives an empty string.
    EXPECT_EQ(ADIF::ADIFModeOfSubmode(QStringLiteral("PSK31")), QStringLiteral("PSK"));
    EXPECT_EQ(ADIF::ADIFModeOfSubmode(QStringLiteral("C4FM")), QStringLiteral("DIGITALVOICE"));
    EXPECT_EQ(ADIF::ADIFModeOfSubmode(QStringLiteral("CW")), QString());
}

// Every mode of the TrustedQSL configuration (its ADIF MODE, with the SUBMODE
// where it has one) is stored as the log's mode it names.
TEST_F(RecordStepsTest, EveryTrustedQSLModeImportsToItsLogMode) {
    // The configuration belongs to another program and may not be installed, so the test is
    // skipped rather than failed when the file cannot be opened.
    QFile config(QStringLiteral(VARNOKE_TQSL_CONFIG));
    if (!config.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no TrustedQSL configuration at " VARNOKE_TQSL_CONFIG;
    // Modes stored otherwise than the configuration names them, and why.
    const QString keptAsOlivia = QStringLiteral("OLIVIA");
    // Keyed by the log mode the configuration names; each entry holds the mode really stored and
    // the reason, which is printed if the submode check fails.
    const std::map<QString, std::pair<QString, const char*>> exceptions = {
        {QStringLiteral("USB"), {QStringLiteral("SSB"), "phone QSOs stay SSB, the sideband their SUBMODE"}},
        {QStringLiteral("LSB"), {QStringLiteral("SSB"), "phone QSOs stay SSB, the sideband their SUBMODE"}},
        {QStringLiteral("DIGITALVOICE"), {QStringLiteral("DIGVOICE"), "the log's name of the mode"}},
        {QStringLiteral("OLIVIA 16/500"), {keptAsOlivia, "longer than the log's Mode item: OLIVIA, the SUBMODE kept"}},
        {QStringLiteral("OLIVIA 16/1000"), {keptAsOlivia, "longer than the log's Mode item: OLIVIA, the SUBMODE kept"}},
        {QStringLiteral("OLIVIA 32/1000"), {keptAsOlivia, "longer than the log's Mode item: OLIVIA, the SUBMODE kept"}},
    };
    QXmlStreamReader xml(&config);
    int count = 0;
    // readNextStartElement also returns false at each closing element. The atEnd test keeps the
    // loop going past those until the document itself ends.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        // After a false return the reader does not stand on a start element, so this is checked
        // before the name.
        if (!xml.isStartElement() || xml.name() != QLatin1String("adifmode"))
            continue;
        // The attributes must be read before readElementText, which moves the reader on to the
        // closing element.
        const QString mode = xml.attributes().value(QLatin1String("adif-mode")).toString();
        const QString sub = xml.attributes().value(QLatin1String("adif-submode")).toString();
        const QString logMode = xml.readElementText();
        SCOPED_TRACE((mode + QLatin1Char('/') + sub + QStringLiteral(" -> ") + logMode).toStdString());
        // Gives every record its own start, one second apart, without ever reaching 60 seconds: a
        // count of 75 gives 120000 + 15 + 100 = 120115, that is 12:01:15.
        QString record = QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:6>%1<mode:%2>%3")
                             .arg(120000 + count % 60 + (count / 60) * 100)
                             .arg(mode.size())
                             .arg(mode);
        if (!sub.isEmpty())
            record += QStringLiteral("<submode:%1>%2").arg(sub.size()).arg(sub);
        import(record + QStringLiteral("<eor>"), true);
        ++count;
        const auto exception = exceptions.find(logMode);
        const QString expected = exception == exceptions.end() ? logMode : exception->second.first;
        EXPECT_EQ(field("Mode"), expected);
        // Outside the exceptions the log's mode already says everything, so no submode may remain.
        // An exception listed without a submode, too, has none to keep.
        if (exception == exceptions.end() || sub.isEmpty()) {
            EXPECT_EQ(field("APP_Varnoke_SUBMODE"), QString()) << "the whole mode is the log's";
        } else {
            EXPECT_EQ(field("APP_Varnoke_SUBMODE"), sub) << exception->second.second;
        }
    }
    // Guards against a file that opens but yields no modes, for which the loop would check nothing
    // and pass.
    EXPECT_GE(count, 100) << "the configuration lists its modes";
    EXPECT_EQ(rows(), count);
}

TEST_F(RecordStepsTest, QSLDatesFromTheirTags) {
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1234<qslsdate:8>20230510<qslrdate:10>05/20/2023<eor>"),
           true);
    // The eight digits are read as year, month and day. The form with slashes follows the locale,
    // here month first, so 05/20/2023 is 20 May.
    EXPECT_TRUE(field("QSLSDATE").startsWith(QStringLiteral("2023-05-10")));
    EXPECT_TRUE(field("QSLRDATE").startsWith(QStringLiteral("2023-05-20")));
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1235<qslsdate:8>19200101<eor>"), true);
    // A date as early as 1920 is refused but the record is kept: the field gets the value of a
    // missing date, and one error is counted.
    EXPECT_TRUE(field("QSLSDATE").startsWith(QStringLiteral("4000-01-01")));
    EXPECT_EQ(ADIF::importState().ErrorCount, 1);

    // A date with "/" is read as the user's locale writes dates: day first.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    import(QStringLiteral("<call:4>K1AB<qso_date:8>20230501<time_on:4>1236<qslrdate:10>01/05/2023<eor>"), true);
    // The locale is shared state, so it is set back as soon as the import is done.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    // Read day first, 01/05/2023 is 1 May; month first it would be 5 January, so the value shows
    // which order was used.
    EXPECT_TRUE(field("QSLRDATE").startsWith(QStringLiteral("2023-05-01"))) << field("QSLRDATE").toStdString();
}
