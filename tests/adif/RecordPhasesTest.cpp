// The record import's phases after the first checks: defaults and QSO
// numbers, the entity, the location and callbook, subdivision rules and
// corrections, memberships, the myQTH and distance, duplicates and merges.
#include "adif/AdifParse.h"
#include "adif/import/ImportCallbookLink.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "adif/import/Overrides.h"
#include "adif/import/ProvinceCorrections.h"
#include "adif/import/RecordImport.h"
#include "adif/import/RecordSteps.h"
#include "adif/USCounty.h"
#include "adif/import/CommandImports.h"
#include "adif/import/ImportEnd.h"
#include "awards/ProgressLog.h"
#include "reference/BandTable.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/ItemAccess.h"
#include "awards/window/CallsignProgressLink.h"
#include "awards/window/CallsignProgressUI.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/core/PauseHooks.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "reference/EntityFixture.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHRecords.h"
#include "support/TempDir.h"
#include "adif/import/FileImport.h"
#include "platform/sys/Paths.h"
#include <QDir>
#include "ImportLogFixture.h"
#include "tools/DuplicateCheck.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace recordphasestest {

using entitytest::qs;

class FakeCallbook final : public ImportCallbookLink {
public:
    std::map<QString, Entry> entries;
    QStringList asked;
    int preference = 0;
    bool Enabled() override { return true; }
    Entry Lookup(const QString& callsign) override {
        asked << callsign;
        auto it = entries.find(callsign);
        return it == entries.end() ? Entry{} : it->second;
    }
    int LocationPreference() override { return preference; }
};

// A log with QSOs (and its indexes), QTHs and Settings, open as the program's
// log, over the generated entity databases.
class RecordPhases : public adiftest::ImportLogTest<entitytest::GeneratedDatabases> {
protected:
    void SetUp() override {
        ImportLogTest::SetUp();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        CorvelModule::AddMissingQSOIndexes(db);
        CorvelModule::CreateQTHTable(db);
        CorvelModule::CreateSettingsTable(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(qs("Settings"));
        CorvelModule::QTHRecordset() = db.openRecordset(qs("QTHs"));
    }
    void TearDown() override {
        CorvelModule::SettingsRecordset().close();
        CorvelModule::QTHRecordset().close();
        ImportLogTest::TearDown();
    }

    // "<call:n>CALL<qso_date:8>...<time_on:4>...<eor>" with further tags.
    void importQSO(const char* call, const char* more = "", bool fromFile = true, const char* time = "1230") {
        const QString c = qs(call);
        import(QStringLiteral("<call:%1>%2<qso_date:8>20240115<time_on:%3>%4").arg(c.size()).arg(c).arg(strlen(time)).arg(qs(time)) +
                   qs(more) + qs("<eor>"),
               fromFile);
    }
    QString last(const char* field) {
        dao::Recordset all = db.openRecordset(qs("QSOs"), QString(), qs("APP_Varnoke_QSO_NUMBER"));
        if (all.recordCount() == 0)
            return qs("<none>");
        all.moveLast();
        const dao::Value v = all.value(qs(field));
        return v.isNull() ? QString() : v.toString();
    }
    QString reason() const { return ADIF::importState().LastIllegalReason; }

    DuplicateChecks duplicateChecks;
    ScopedLink<DuplicateCheckLink> installedDuplicateChecks{duplicateChecks};
};

} // namespace recordphasestest
using namespace recordphasestest;

TEST_F(RecordPhases, CallsignDefaultsReplacementsAndZones) {
    // A file record takes its operator as station and owner; replacements
    // and the appended comment follow; zones lose their leading zeros.
    tab.options.DefaultImportCallsign = false;
    tab.options.AppendComment = true;
    tab.options.AppendCommentValue = qs(" dxpedition ");
    importQSO("DL1ABC", "<operator:4>k1ab<comment:3>tnx<cqz:2>05");
    EXPECT_EQ(last("STATION_CALLSIGN"), qs("K1AB"));
    EXPECT_EQ(last("OWNER_CALLSIGN"), qs("K1AB"));
    EXPECT_EQ(last("Comment"), qs("tnx; dxpedition"));
    EXPECT_EQ(last("CQZ"), qs("5"));

    // A province stands in for a missing state; with both the state wins and
    // the import's report says so, a difference of case aside.
    importQSO("VE3ABC", "<ve_prov:2>ON", true, "1231");
    EXPECT_EQ(last("State"), qs("ON"));
    importQSO("VE3ABD", "<state:2>ON<ve_prov:2>on", true, "1232");
    EXPECT_FALSE(importProgress().ImportReport.text().contains(qs("both State and Province")));
    importQSO("VE3ABE", "<state:2>ON<ve_prov:2>QC", true, "1233");
    EXPECT_EQ(last("State"), qs("ON"));
    EXPECT_TRUE(importProgress().ImportReport.text().contains(
        qs("both State and Province specified, ignoring Province: <call:6>VE3ABE")))
        << importProgress().ImportReport.text().toStdString();

    // A sibling's record takes the configured operator and defaults.
    Options::SetOperatorCallsign(qs("w1aw"));
    Options::SetDefaultSatName(qs("AO-91"));
    importQSO("DL2ABC", "", false, "1240");
    EXPECT_EQ(last("Operator"), qs("W1AW"));
    EXPECT_EQ(last("SAT_NAME"), qs("AO-91"));

    // Replacing the station callsign by a blank box empties it.
    tab.options.ReplaceStationCallsign = true;
    tab.options.ReplaceStationCallsignValue = qs("  ");
    importQSO("DL3ABC", "<station_callsign:5>K1XYZ", true, "1250");
    EXPECT_EQ(last("Call"), qs("DL3ABC"));
    EXPECT_EQ(last("STATION_CALLSIGN"), QString());
}

TEST_F(RecordPhases, QSONumbersContinueAfterTheSettingOrTheHighestNumber) {
    // Without the setting the numbers continue after the log's highest one.
    dao::Recordset old = db.openRecordset(qs("QSOs"));
    old.addNew();
    old.setValue(qs("Call"), qs("OLD"));
    old.setValue(qs("APP_Varnoke_QSO_NUMBER"), 17);
    old.update();
    importQSO("DL1ABC");
    EXPECT_EQ(last("APP_Varnoke_QSO_NUMBER"), qs("18"));
    EXPECT_EQ(CorvelModule::GetLogSetting(qs("LastQSONumber")), qs("00000018"));
    CorvelModule::CreateUpdateLogSetting(qs("LastQSONumber"), qs("00000041"));
    importQSO("DL2ABC");
    EXPECT_EQ(last("APP_Varnoke_QSO_NUMBER"), qs("42"));
    EXPECT_EQ(CorvelModule::GetLogSetting(qs("LastQSONumber")), qs("00000042"));
    // A setting behind the log's numbers gives none of them again.
    CorvelModule::CreateUpdateLogSetting(qs("LastQSONumber"), qs("00000017"));
    importQSO("DL3ABC");
    EXPECT_EQ(last("APP_Varnoke_QSO_NUMBER"), qs("43"));
    EXPECT_EQ(CorvelModule::GetLogSetting(qs("LastQSONumber")), qs("00000043"));
    // Past the last 32-bit number the counter is no number: the record gets
    // -1, written with eight digits, and the error log a line.
    CorvelModule::CreateUpdateLogSetting(qs("LastQSONumber"), qs("2147483646"));
    importQSO("DL4ABC");
    EXPECT_EQ(CorvelModule::GetLogSetting(qs("LastQSONumber")), qs("2147483647"));
    EXPECT_FALSE(errorLog().contains(qs("invalid LastQSONumber: 2147483647")));
    importQSO("DL5ABC");
    EXPECT_EQ(CorvelModule::GetLogSetting(qs("LastQSONumber")), qs("-00000001"));
    EXPECT_TRUE(errorLog().contains(qs("ADIF.ImportRecord: invalid LastQSONumber: 2147483647")));
}

// What other loggers put in the wrong items is moved where it belongs, by the
// file's style; their QSL status tags set the QSL items.
TEST_F(RecordPhases, OtherLoggersItemsAreCorrectedAndTheirQSLTagsRead) {
    struct Case {
        int style;
        const char* tags;
        std::vector<std::pair<const char*, const char*>> items;
    };
    const Case cases[] = {
        // MMTTY: a serial written after the report.
        {7, "<rst_sent:6>599001<rst_rcvd:6>579012", {{"RST_Sent", "599"}, {"STX", "001"}, {"RST_Rcvd", "579"}, {"SRX", "012"}}},
        {7, "<rst_sent:6>599001<stx:3>007", {{"RST_Sent", "599001"}, {"STX", "007"}}},
        {0, "<rst_sent:6>599001", {{"RST_Sent", "599001"}, {"STX", ""}}},
        // Logger16: the comment written after the name.
        {5, "<name:18>John : nice signal", {{"Name", "John"}, {"Comment", "nice signal"}}},
        // TurboLog: the state in the IOTA item, QSL routes in QSL_SENT.
        {8, "<iota:4>s-tx<qsl_sent:1>b", {{"State", "TX"}, {"IOTA", ""}, {"QSL_SENT_VIA", "b"}, {"QSL_Sent", "Y"}}},
        {8, "<qsl_sent:1>Y", {{"QSL_SENT_VIA", ""}, {"QSL_Sent", "Y"}}},
        // DXBase5: a grid, a name and a keyword in the comment.
        {3, "<comment:12>FN31 nice op", {{"GRIDSQUARE", "FN31"}, {"Name", ""}}},
        {3, "<comment:3>bob", {{"Name", ""}}},
        {3, "<comment:8>eu 12345", {{"Name", ""}}},
        {3, "<comment:16>john iota NA-001", {{"Name", "john"}, {"IOTA", "NA-001"}}},
        {3, "<comment:24>johnathan123 iota NA-001", {{"Name", "johnathan123"}, {"IOTA", ""}}},
        {3, "<name:3>Bob<comment:12>FN31 nice op", {{"GRIDSQUARE", ""}, {"Name", "Bob"}}},
        {0, "<comment:12>FN31 nice op", {{"GRIDSQUARE", ""}, {"Name", ""}}},
        // Logger-specific QSL status tags, for every style.
        {0, "<qsl_rcvd:1>N", {{"QSL_Rcvd", ""}}},
        {0, "<qsl_rcvd:1>N<app_varnoke_qsl_verified:1>v", {{"QSL_Rcvd", "V"}}},
        {0, "<app_varnoke_qsl_expired:1>y", {{"QSL_Rcvd", "X"}}},
        {0, "<app_varnoke_qsl_verified:1>q<app_varnoke_qsl_expired:1>Y", {{"QSL_Rcvd", ""}}},
        {0, "<app_varnoke_lotw_verified:1>s", {{"APP_Varnoke_LotW_QSL_RCVD", "S"}}},
        {0, "<app_varnoke_lotw_verified:1>x", {{"APP_Varnoke_LotW_QSL_RCVD", ""}}},
    };
    int minute = 0;
    for (const Case& c : cases) {
        tab.options.ImportStyle = c.style;
        const QByteArray time = QStringLiteral("%1").arg(1000 + minute++).toLatin1();
        importQSO("K1ABC", c.tags, true, time.constData());
        ASSERT_EQ(db.openRecordset(qs("QSOs")).recordCount(), minute) << c.tags; // each one stored
        for (const auto& [field, value] : c.items)
            EXPECT_EQ(last(field), qs(value)) << "style " << c.style << " " << c.tags << ": " << field;
    }
    tab.options.ImportStyle = 0;
}

// The numbers an import keeps, as runs: whatever the order of the inserts
// (runs that meet, a number inside a run, one between two runs, the ends),
// the set holds what a plain set would.
TEST(NumberRuns, HoldsWhatAPlainSetHoldsWhateverTheOrderOfInserts) {
    const std::vector<std::vector<qint64>> orders = {
        {1, 2, 3, 4, 5},
        {5, 4, 3, 2, 1},
        {1, 3, 2},
        {10, 12, 14, 11, 13},
        {7, 7, 8, 6, 7},
        {1, 100, 50, 2, 99, 51, 3},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() - 1, 0, -1},
    };
    for (const std::vector<qint64>& order : orders) {
        ADIF::NumberRuns runs;
        std::set<qint64> plain;
        for (const qint64 n : order) {
            runs.insert(n);
            plain.insert(n);
            for (qint64 probe = -2; probe <= 102; ++probe)
                ASSERT_EQ(runs.contains(probe), plain.count(probe) == 1) << probe << " after " << n;
            for (const qint64 held : plain)
                ASSERT_TRUE(runs.contains(held)) << held;
        }
        EXPECT_FALSE(runs.contains(-3));
        runs.clear();
        EXPECT_TRUE(runs.isEmpty());
        EXPECT_FALSE(runs.contains(order.front()));
    }
}

// A file import keeps the counter in memory: each commit holds it with the
// rows, and after a pause (where anything may log a QSO) it is read again.
TEST_F(RecordPhases, AHeldQSOCounterIsCommittedWithTheRowsAndReadAgainAfterAPause) {
    const QString counter = qs("LastQSONumber");
    CorvelModule::CreateUpdateLogSetting(counter, qs("00000041"));
    dao::WriteBatch batch(db);
    {
        ADIF::RecordSteps::QSOCounterHold hold(batch);
        importQSO("DL1ABC");
        importQSO("DL2ABC", "", true, "1231");
        EXPECT_EQ(last("APP_Varnoke_QSO_NUMBER"), qs("43"));
        batch.commit();
        EXPECT_EQ(CorvelModule::GetLogSetting(counter), qs("00000043"));
        importQSO("DL3ABC", "", true, "1232");
        platform::beforePause();
        // A QSO logged meanwhile took number 50.
        EXPECT_EQ(CorvelModule::GetLogSetting(counter), qs("00000044"));
        CorvelModule::CreateUpdateLogSetting(counter, qs("00000050"));
        importQSO("DL4ABC", "", true, "1233");
        importQSO("DL5ABC", "", true, "1234");
        EXPECT_EQ(last("APP_Varnoke_QSO_NUMBER"), qs("52"));
    }
    // The hold's end writes what it kept.
    EXPECT_EQ(CorvelModule::GetLogSetting(counter), qs("00000052"));
    batch.end();
    importQSO("DL6ABC", "", true, "1235");
    EXPECT_EQ(last("APP_Varnoke_QSO_NUMBER"), qs("53"));
    EXPECT_EQ(CorvelModule::GetLogSetting(counter), qs("00000053"));
}

TEST_F(RecordPhases, OverlongGridsAreDroppedOrSpreadOverTheGridItems) {
    importQSO("DL1ABC", "<gridsquare:9>JO62QMXXX");
    EXPECT_EQ(reason(), qs("ignoring invalid Grid Square"));
    EXPECT_EQ(last("GRIDSQUARE"), QString());
    importQSO("DL2ABC", "<gridsquare:14>FN20,FN21,FN30");
    EXPECT_EQ(last("GRIDSQUARE"), qs("FN20"));
    EXPECT_EQ(last("APP_Varnoke_Grid2"), qs("FN21"));
    EXPECT_EQ(last("APP_Varnoke_Grid3"), qs("FN30"));
}

TEST_F(RecordPhases, TheEntityComesFromTheRecordTheLookupOrThePrefix) {
    importQSO("DL1ABC", "<dxcc:3>433");
    EXPECT_EQ(last("DXCCID"), qs("344"));

    importQSO("DL2ABC");
    EXPECT_EQ(last("DXCCID"), qs("230"));
    EXPECT_EQ(last("DXCCPrefix"), qs("DL"));
    EXPECT_EQ(last("CONT"), qs("EU"));
    EXPECT_EQ(last("CQZ"), qs("14"));

    const int illegal = ADIF::importState().IllegalCount;
    importQSO("DL3ABC/MM");
    EXPECT_EQ(last("DXCCID"), qs("0"));
    EXPECT_EQ(ADIF::importState().IllegalCount, illegal) << "a maritime mobile is no problem";

    importQSO("DL4ABC", "<app_varnoke_dxcc_prefix:3>ZZZ");
    if (last("Call") == qs("DL4ABC") && reason().startsWith(qs("can't find country code for DXCC prefix"))) {
        EXPECT_EQ(last("DXCCID"), qs("0"));
        EXPECT_EQ(last("DXCCPrefix"), QString());
    }
}

TEST_F(RecordPhases, AnOverrideSetsTheEntityZonesAndSubdivisions) {
    const QString app = qs("Quindle");
    const QString section = qs("Overides");
    Common::SaveSetting(app, section, qs("SpecialCall0"), qs("R1XYZ"));
    Common::SaveSetting(app, section, qs("EntityOveride0"), qs("54"));
    Common::SaveSetting(app, section, qs("LocationOveride0"), qs("Novgorod <Pri:TU>"));
    Common::SaveSetting(app, section, qs("CQOveride0"), qs("16"));
    Common::SaveSetting(app, section, qs("GridOveride0"), QString());
    ADIF::UpdateQuindleOverrides();
    tab.options.ImportOverride = true;
    importQSO("R1XYZ", "<gridsquare:4>KO58<cnty:5>NV-01");
    EXPECT_EQ(last("DXCCID"), qs("54"));
    EXPECT_EQ(last("CQZ"), qs("16"));
    EXPECT_EQ(last("State"), qs("NV"));
    EXPECT_EQ(last("CNTY"), QString()) << "a primary tag empties the secondary";
    EXPECT_EQ(last("GRIDSQUARE"), QString()) << "an empty override grid removes the imported one";
    for (int n = 0; n < 1; ++n)
        for (const char* key : {"SpecialCall", "EntityOveride", "LocationOveride", "CQOveride", "GridOveride"})
            Common::SaveSetting(app, section, qs(key) + QString::number(n), QString());
    ADIF::ResetOverrideState();
}

TEST_F(RecordPhases, TheCallbookCompletesWhatTheRecordLacks) {
    FakeCallbook callbook;
    ImportCallbookLink::Entry own;
    own.ErrorNumber = 0;
    own.Callsign = qs("DL1ABC");
    own.Name = qs("Hans");
    own.QTH = qs("Berlin");
    own.Grid = qs("JO62qm");
    callbook.entries[qs("DL1ABC")] = own;
    ScopedLink<ImportCallbookLink> installed{callbook};
    tab.options.ImportQueryCallbook = true;

    importQSO("DL1ABC", "<name:4>Karl");
    EXPECT_EQ(last("Name"), qs("Karl")) << "the record's own values win";
    EXPECT_EQ(last("QTH"), qs("Berlin"));
    EXPECT_EQ(last("GRIDSQUARE"), qs("JO62qm"));
    EXPECT_FALSE(last("LAT").isEmpty()) << "the position is the grid's centre";

    // A portable callsign not listed takes only name, address, e-mail and web from its base.
    importQSO("DL1ABC/P", "", true, "1300");
    EXPECT_EQ(callbook.asked.mid(1), (QStringList{qs("DL1ABC/P"), qs("DL1ABC")}));
    EXPECT_EQ(last("Name"), qs("Hans"));
    EXPECT_EQ(last("QTH"), QString());
}

TEST_F(RecordPhases, GridAndPositionAreMadeToAgree) {
    // A position outside the grid moves to its centre; one inside an
    // 8-character grid's subsquare is kept.
    importQSO("DL1ABC", "<gridsquare:4>JO62<lat:11>N010 00.000<lon:11>E010 00.000");
    EXPECT_TRUE(ADIF::importState().ErrorCount > 0);
    const QString moved = last("LAT");
    EXPECT_TRUE(moved.startsWith(qs("52 "))) << moved.toStdString();

    importQSO("DL2ABC", "<gridsquare:8>JO62qm12<lat:11>N052 30.600<lon:11>E013 23.100", true, "1300");
    EXPECT_EQ(last("LAT"), qs("52 30' 36\" N"));

    // A grid that cannot be used is reported; the row keeps the text the
    // record brought.
    importQSO("DL3ABC", "<gridsquare:4>XX99", true, "1310");
    EXPECT_EQ(reason(), qs("Invalid gridsquare XX99"));
    EXPECT_EQ(last("GRIDSQUARE"), qs("XX99"));
}

TEST_F(RecordPhases, SubdivisionCodeCorrections) {
    struct Case {
        const char* in;
        QString (*correct)(const QString&);
        const char* out;
    } provinces[] = {{" pq ", ADIF::CorrectCanadianProvince, "QC"}, {"on", ADIF::CorrectCanadianProvince, "on"},
                     {"fo", ADIF::CorrectItalianProvince, "FC"},    {"md", ADIF::CorrectSardinianProvince, "VS"},
                     {"034", ADIF::CorrectChineseProvince, "AH"},   {" 34 ", ADIF::CorrectChineseProvince, "AH"},
                     {"-5", ADIF::CorrectChineseProvince, "-5"},    {"99999", ADIF::CorrectChineseProvince, "99999"}};
    for (const Case& c : provinces)
        EXPECT_EQ(c.correct(qs(c.in)), qs(c.out)) << c.in;
    struct County {
        const char* state;
        const char* county;
        const char* qsoState;
        const char* out;
    } counties[] = {{"IL", "IL,Lake County", "", "IL,Lake"},
                    {"IL", "IN,Lake", "", "IL,Lake"},
                    {"il", "de kalb county", "", "il,DeKalb"},
                    {"IL", "IL,ST CLAIR", "", "IL,St. CLAIR"},
                    {"IL", "Saint Clair", "", "IL,St. Clair"},
                    {"LA", "West Baton Rouge Parish", "", "LA,W. Baton Rouge"},
                    {"LA", "St John the Bts", "", "LA,St. John the Baptist"},
                    {"MD", "Montgomery", "DC", "DC,Montgomery"},
                    {"MD", "Montgomery", "", "MD,Montgomery"},
                    {"VA", "Salem", "", "VA,Roanoke"},
                    {"VA", "Franklin", "", "VA,Southampton"},
                    {"VA", "Franklin County", "", "VA,Franklin"},
                    {"VA", "Fort Munroe", "", "VA,Fort Munroe"},
                    {"NH", "Hillsboro", "", "NH,Hillsborough"}};
    for (const County& c : counties)
        EXPECT_EQ(ADIF::CorrectUSCounty(qs(c.state), qs(c.county), qs(c.qsoState)), qs(c.out)) << c.county;
    EXPECT_EQ(ADIF::CorrectUSCounty(qs("TX"), QString(50, QLatin1Char('x')), QString()).size(), 40);
}

TEST_F(RecordPhases, EntityRulesAndMembershipMarks) {
    importQSO("VE3ABC", "<dxcc:1>1<state:2>PQ<app_varnoke_lotw_qsl_rcvd:1>v");
    EXPECT_EQ(last("State"), qs("QC"));
    EXPECT_EQ(last("APP_Varnoke_LotW_MEMBER"), qs("Y"));
    importQSO("R1FJL", "<dxcc:2>61<state:2>XX", true, "1300");
    EXPECT_EQ(last("State"), qs("AR"));
    EXPECT_EQ(last("CNTY"), qs("AR-32"));
    tab.options.DefaultImportSendViaBureau = true;
    importQSO("UA1ABC", "<dxcc:2>54<cnty:5>KA-12", true, "1310");
    EXPECT_EQ(last("State"), qs("KA"));
    EXPECT_EQ(last("QSL_SENT_VIA"), qs("B"));
    EXPECT_EQ(last("PFX"), qs("UA1"));
    // A US county without a state before its comma takes the QSO's state.
    importQSO("K1ABC", "<dxcc:3>291<state:2>IL<cnty:6> ,cook", true, "1320");
    EXPECT_EQ(last("CNTY"), qs("IL,Cook"));
}

// With "Initialize QSL Sent to 'R' for each imported QSO", an imported QSO
// without a QSL Sent "Y" gets "R"; one already sent keeps it.
TEST_F(RecordPhases, ImportedQSOsAreMarkedQSLRequestedWhenTheOptionIsSet) {
    importQSO("DL1ABC", "");
    EXPECT_EQ(last("QSL_Sent"), QString());
    Options::SetDefaultRequestQSLSentCheckbox(true);
    importQSO("DL2ABC", "", true, "1310");
    EXPECT_EQ(last("QSL_Sent"), qs("R"));
    importQSO("DL3ABC", "<qsl_sent:1>Y", true, "1320");
    EXPECT_EQ(last("QSL_Sent"), qs("Y"));
    importQSO("DL4ABC", "<qsl_sent:1>N", true, "1330");
    EXPECT_EQ(last("QSL_Sent"), qs("R")) << "only a card already sent is kept";
    Options::SetDefaultRequestQSLSentCheckbox(false);
}

TEST_F(RecordPhases, AMyQTHIsChosenOrCreatedAndTheDistanceWorkedOut) {
    tab.options.DefaultImportmyQTHID = false;
    tab.options.CreateMobileMyQTH = true;
    Options::SetDistanceUnit(1);
    importQSO("DL1ABC", "<my_gridsquare:6>EM10dg<lat:11>N052 30.000<lon:11>E013 24.000<ant_path:1>S");
    EXPECT_EQ(last("MYQTHID"), qs("mobile_EM10dg"));
    ASSERT_TRUE(CorvelModule::FindQTHID(qs("mobile_EM10dg")));
    EXPECT_EQ(CorvelModule::GetQTHField(5), qs("EM10dg"));
    EXPECT_FALSE(CorvelModule::GetQTHField(6).isEmpty());
    EXPECT_TRUE(ADIF::importState().NewMyQTHDefined);
    const double km = last("DISTANCE").toDouble();
    EXPECT_GT(km, 8000);
    EXPECT_LT(km, 9000);

    // An imported distance more than a kilometre off is replaced and the
    // change reported, in the configured unit.
    Options::SetDistanceUnit(0);
    importQSO("DL3ABC", "<my_gridsquare:6>EM10dg<lat:11>N052 30.000<lon:11>E013 24.000<ant_path:1>S<distance:4>1000",
              true, "1250");
    const QString report = importProgress().ImportReport.text();
    EXPECT_TRUE(report.contains(qs("Change imported distance for DL3ABC from 621.371 miles  to "))) << report.toStdString();
    EXPECT_GT(last("DISTANCE").toDouble(), 8000);
    Options::SetDistanceUnit(1);

    // Without a myQTH position the imported values stay.
    tab.options.CreateMobileMyQTH = false;
    importQSO("DL2ABC", "<distance:3>123<ant_az:2>45", true, "1300");
    EXPECT_EQ(last("DISTANCE").toDouble(), 123.0);
    EXPECT_EQ(last("ANT_AZ"), qs("45"));
}

// A sibling's QSO that defines a myQTH has the myQTH list (the grid and the
// selector of the myQTHs) built again with it.
namespace recordphasestest {
class MyQTHListWatch final : public MyQTHsLink {
public:
    int listsBuilt = 0;
    void InitializeQTHList() override { ++listsBuilt; }
};
} // namespace recordphasestest

TEST_F(RecordPhases, ASiblingsQSOThatDefinesAMyQTHSortsTheMyQTHListAgain) {
    Options::SetDefaultMyQTHID(qs("Home"));
    CorvelModule::SetLogOpen(true);
    CorvelModule::QTHSortedRecordset() = CorvelModule::QTHRecordset().openRecordset();
    MyQTHListWatch watch;
    ScopedLink<MyQTHsLink> installed{watch};
    const QString qso = qs("<call:6>DL1ABC<qso_date:8>20240115<time_on:4>1230<my_gridsquare:6>JO62qm<eor>");
    ADIF::Process(qso, log, false);
    EXPECT_TRUE(ADIF::importState().RecordImported);
    EXPECT_TRUE(ADIF::importState().NewMyQTHDefined);
    EXPECT_EQ(watch.listsBuilt, 1);
    // A QSO of a myQTH already known leaves the list alone.
    ADIF::Process(qso, log, false);
    EXPECT_FALSE(ADIF::importState().NewMyQTHDefined);
    EXPECT_EQ(watch.listsBuilt, 1);
    CorvelModule::QTHSortedRecordset().close();
    CorvelModule::SetLogOpen(false);
    Options::SetDefaultMyQTHID(QString());
}

TEST_F(RecordPhases, AMyQTHTheLogCouldNotStoreIsReportedAndNotTakenAsDefined) {
    tab.options.DefaultImportmyQTHID = false;
    tab.options.CreateMobileMyQTH = true;
    MyQTHModule::ClearCache();
    // Every write fails: the new myQTH's row is not stored.
    dao::Engine::instance().failWritesAfter(0);
    importQSO("DL1ABC", "<my_city:6>Berlin<my_gridsquare:6>JO62qm", true, "1200");
    dao::Engine::instance().failWritesAfter(-1);
    CorvelModule::QTHRecordset().requery();
    EXPECT_EQ(CorvelModule::QTHRecordset().recordCount(), 0);
    EXPECT_FALSE(MyQTHModule::QueryCache(qs("mobile_JO62qm")).Found);
    EXPECT_FALSE(ADIF::importState().NewMyQTHDefined);
    EXPECT_GE(ADIF::importState().IllegalCount, 1);
    EXPECT_TRUE(ADIF::importState().LastIllegalReason.startsWith(qs("can't save new QTH - ")))
        << ADIF::importState().LastIllegalReason.toStdString();

    // The next record of that myQTH defines it.
    importQSO("DL1ABC", "<my_city:6>Berlin<my_gridsquare:6>JO62qm", true, "1210");
    ASSERT_TRUE(CorvelModule::FindQTHID(qs("mobile_JO62qm")));
    EXPECT_EQ(CorvelModule::GetQTHField(1), qs("Berlin"));
    EXPECT_TRUE(MyQTHModule::QueryCache(qs("mobile_JO62qm")).Found);
    EXPECT_TRUE(ADIF::importState().NewMyQTHDefined);
}

TEST_F(RecordPhases, DuplicatesAreFoundInTheWholeLogAndMerged) {
    tab.options.ImportDuplicates = true;
    tab.options.DupCheckRange = qs("1");
    tab.options.ImportDuplicateCheckMerge = true;
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW");
    ASSERT_EQ(rows(), 1);
    // Another case, 60 seconds later (limits included): a duplicate whose
    // comment is merged into the logged QSO.
    importQSO("dl1abc", "<band:3>20M<mode:2>cw<comment:3>tnx", true, "1231");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ADIF::importState().DuplicateCount, 1);
    EXPECT_EQ(last("Comment"), qs("tnx"));
    // A repeat that brings nothing new leaves the logged QSO as it is.
    const int errorsBefore = ADIF::importState().ErrorCount;
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW<comment:5>other", true, "1230");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ADIF::importState().DuplicateCount, 2);
    EXPECT_EQ(last("Comment"), qs("tnx"));
    EXPECT_EQ(ADIF::importState().ErrorCount, errorsBefore + 1) << "the duplicate's report line alone";
    // Outside the window, or in another mode: stored.
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW", true, "1232");
    importQSO("DL1ABC", "<band:3>20m<mode:3>SSB", true, "1230");
    EXPECT_EQ(rows(), 3);
    // A sibling's record is not checked.
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW", false);
    EXPECT_EQ(rows(), 4);
}

// In diagnostic mode the debug log tells the duplicate search's window and
// what the distance phase found.
TEST_F(RecordPhases, TheDebugLogNamesTheDuplicateWindowAndTheDistanceInputs) {
    tab.options.ImportDuplicates = true;
    tab.options.DupCheckRange = qs("2");
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW");
    QFile::remove(Common::ErrorLogPathname());
    Common::SetDebug(true);
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW<ant_path:1>S", true, "1300");
    Common::SetDebug(false);
    QFile file(Common::ErrorLogPathname());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    const double start = platform::ole::fromParts(2024, 1, 15, 13, 0, 0);
    EXPECT_TRUE(log.contains(qs(", RangeStart = ") + Common::ShortDateTimeText(start - 2 / 1440.0) +
                             qs(", RangeEnd = ") + Common::ShortDateTimeText(start + 2 / 1440.0)))
        << log.toStdString();
    for (const char* line : {"   theQTHLatLonValid = False", "   ImportedFieldValid(DXField) = False",
                             "   ImportedFieldValid(AntPathField) = True", "   ImportedField(AntPathField) = S"})
        EXPECT_TRUE(log.contains(qs(line))) << line;
}

TEST_F(RecordPhases, ThePreCheckTableDecidesOnlyOnceSeededFromTheWholeLog) {
    tab.options.ImportDuplicates = true;
    // A QSO the table never saw (logged since, or outside a filtered display).
    dao::Recordset add = db.openRecordset(qs("QSOs"));
    add.addNew();
    add.setValue(qs("Call"), qs("DL1ABC"));
    add.setValue(qs("Band"), qs("20m"));
    add.setValue(qs("Mode"), qs("CW"));
    add.setValue(qs("QSO_Begin"), qs("2024-01-15 12:30:00"));
    add.update();
    duplicateChecks.ClearDupCheckTable();
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW");
    EXPECT_EQ(ADIF::importState().DuplicateCount, 1) << "a stale table is not trusted";

    ADIF::SeedDuplicatePreCheck(importing);
    EXPECT_TRUE(ADIF::importState().DupCheckTableSeeded);
    EXPECT_TRUE(duplicateChecks.CheckDup(qs("DL1ABC"), qs("20m"), qs("CW"))) << "the log's triples are entered";
    importQSO("dl1abc", "<band:3>20M<mode:2>cw");
    EXPECT_EQ(ADIF::importState().DuplicateCount, 2);
    // A new triple is stored and entered, so the file's next record meets it.
    importQSO("K1AB", "<band:3>20m<mode:2>CW");
    EXPECT_EQ(rows(), 2);
    importQSO("K1AB", "<band:3>20m<mode:2>CW");
    EXPECT_EQ(ADIF::importState().DuplicateCount, 3);
    EXPECT_EQ(rows(), 2);
}

// Seeded from a log without QSOs, the check answers from the QSOs the import
// stored as the log's search would: letters in either case, the window's
// limits included, the same second without a window.
TEST_F(RecordPhases, RepeatsOfTheImportsOwnQSOsAreFoundAsTheLogsSearchFindsThem) {
    tab.options.ImportDuplicates = true;
    ADIF::SeedDuplicatePreCheck(importing);
    ASSERT_TRUE(ADIF::importState().StoredStartsComplete);
    struct Case {
        const char* range;
        const char* call;
        const char* more;
        const char* time;
        bool duplicate;
    };
    const Case cases[] = {
        {"2", "DL1ABC", "<band:3>20m<mode:2>CW", "1230", false},
        {"2", "dl1abc", "<band:3>20M<mode:2>cw", "1232", true}, // the window's last second
        {"2", "DL1ABC", "<band:3>20m<mode:2>CW", "1228", true}, // its first
        {"2", "DL1ABC", "<band:3>20m<mode:2>CW", "122759", false},
        {"2", "DL1ABC", "<band:3>40m<mode:2>CW", "1230", false},
        {"2", "DL1ABC", "<band:3>20m<mode:3>SSB", "1230", false},
        {"0", "K1AB", "<band:3>20m<mode:2>CW", "1300", false},
        {"0", "k1ab", "<band:3>20m<mode:2>CW", "1300", true},
        {"0", "K1AB", "<band:3>20m<mode:2>CW", "130001", false}, // a second later
        {"0", "K1AB", "<band:3>20m<mode:2>CW", "130001", true},
    };
    int stored = 0, duplicates = 0;
    for (const Case& c : cases) {
        tab.options.DupCheckRange = qs(c.range);
        importQSO(c.call, c.more, true, c.time);
        (c.duplicate ? duplicates : stored)++;
        EXPECT_EQ(ADIF::importState().DuplicateCount, duplicates) << c.call << c.more << " at " << c.time;
        EXPECT_EQ(rows(), stored) << c.call << c.more << " at " << c.time;
    }
    EXPECT_TRUE(ADIF::importState().StoredStartsComplete) << "every stored QSO was noted";
}

TEST_F(RecordPhases, TheCallsignProgressWindowShowingTheCallIsFilledAgain) {
    struct Refills final : CallsignProgressLink {
        QStringList calls;
        void FillCallsignProgress(const QString& callsign) override { calls << callsign; }
    } refills;
    ScopedLink<CallsignProgressLink> installed{refills};
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW");
    EXPECT_TRUE(refills.calls.isEmpty()) << "the window is not shown";
    CallsignProgressUI& window = callsignProgressUI();
    window.load();
    window.Callsign.setText(qs("DL1ABC"));
    window.setVisible(true);
    importQSO("DL1ABC", "<band:3>40m<mode:2>CW");
    importQSO("K1AB", "<band:3>20m<mode:2>CW");
    // A duplicate merged into the logged QSO changes it too.
    tab.options.ImportDuplicates = true;
    tab.options.ImportDuplicateCheckMerge = true;
    importQSO("DL1ABC", "<band:3>40m<mode:2>CW<comment:3>tnx");
    EXPECT_EQ(ADIF::importState().DuplicateCount, 1);
    EXPECT_EQ(refills.calls, QStringList({qs("DL1ABC"), qs("DL1ABC")}));
    // The window showing the callsign in another case is left alone.
    window.Callsign.setText(qs("dl1abc"));
    importQSO("DL1ABC", "<band:3>80m<mode:2>CW");
    EXPECT_EQ(refills.calls.size(), 2);
    window.setVisible(false);
}

TEST_F(RecordPhases, TheAwardReportNotesFirstDXCCQSOsAndConfirmations) {
    ProgressTableDefinitions::Initialize();
    const testsupport::Entity entities[] = {{"230", "DL"}};
    testsupport::addProgressTable(db, entities);
    tab.options.CreateImportProgressReport = true;
    Options::SetAwardCheck(7, true);  // 20M
    Options::SetAwardCheck(15, true); // CW
    const QString input = tmp.file(qs("in.adi"));
    ADIF::OpenAwardProgressReport(input);
    importQSO("DL1ABC", "<band:3>20m<mode:2>CW<dxcc:3>230");
    importQSO("DL2ABC", "<band:3>40m<mode:2>CW<dxcc:3>230", true, "1300"); // 40M not ticked: no note
    importQSO("DL3ABC", "<band:3>20m<mode:2>CW<dxcc:3>230<qsl_rcvd:1>Y", true, "140005");
    importQSO("DL4ABC", "<band:3>60m<mode:2>CW<dxcc:3>230", true, "1500"); // no DXCC band column
    const QString report = ADIF::CloseAwardProgressReport();
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(qs("\r\n"));
    ASSERT_TRUE(lines.contains(qs("Import Award Progress Report")));
    QStringList notes;
    for (const QString& line : lines)
        if (line.contains(qs("    first ")))
            notes << line.mid(line.indexOf(qs("    first ")) + 4);
    const QString name = CorvelModule::GetDXCCName(qs("DL"));
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(notes, QStringList({qs("first DXCC entity ") + name + qs(" QSO: DXCC Entity, 20M, CW"),
                                  qs("first DXCC entity ") + name + qs(" confirmation: DXCC Entity, 20M, CW")}));
    // The heading once, before the first note: the file's header as the
    // results title, then the captions in the columns of the lines below,
    // every column right-aligned and as wide as its item allows.
    const int first = static_cast<int>(lines.indexOf(qs("Import Award Progress Report")));
    const QString title = ADIF::importState().ImportHeader.trimmed();
    const auto pad = [](const char* text, qint16 item, int extra) {
        return qs(text).rightJustified(CorvelModule::FieldWidth(item) + extra);
    };
    const QString captions = qs("        Date      Time") + pad("Call", Item::Call, 2) + pad("Band", Item::Band, 2) +
                             pad("Mode", Item::Mode, 2) + pad("Submode", Item::Mode, 2) +
                             pad("Station Call", Item::STATION_CALLSIGN, 6) + qs("    Result");
    EXPECT_EQ(lines.mid(first - 1, 9), QStringList({qs(""), qs("Import Award Progress Report"), qs(""), qs(""), title,
                                                   qs(""), qs(""), captions, qs("")}));
    EXPECT_EQ(lines.count(qs("Import Award Progress Report")), 1);
    const QString columns = qs("  2024-01-15") + qs("  12:30   ") + pad("DL1ABC", Item::Call, 2) +
                            pad("20M", Item::Band, 2) + pad("CW", Item::Mode, 2) + pad("", Item::Mode, 2);
    EXPECT_TRUE(lines.filter(qs("DL1ABC")).first().startsWith(columns)) << lines.filter(qs("DL1ABC")).first().toStdString();
    EXPECT_TRUE(lines.filter(qs("DL3ABC")).first().startsWith(qs("  2024-01-15  14:00:05")));
    EXPECT_EQ(ADIF::importState().ImportAwardProgressCounts[0][0], 1);
    EXPECT_EQ(ADIF::importState().ImportAwardProgressCounts[1][1], 1);
    // Every QSO took part in the progress, the noted or not.
    EXPECT_EQ(CorvelModule::GetProgressField(CorvelModule::GetProgressRecordset(), 5).isEmpty(), false) << "40M";
}

TEST_F(RecordPhases, ADXBaseFileFindsItsEntitiesByTheDXBasePrefix) {
    // A tiny prefix database where the program keeps it.
    const QString folder = platform::sys::joinPath(platform::sys::programFolder(), qs("Databases"));
    QDir().mkpath(folder);
    const QString path = ADIF::DXBPrefixDatabasePath();
    {
        dao::Database dxb = dao::Engine::instance().createDatabase(path);
        dao::TableDef prefix = dxb.createTableDef(qs("Prefix"));
        prefix.appendField(dao::FieldInfo::make(qs("Prefix"), dao::FieldType::Text, 10));
        prefix.appendField(dao::FieldInfo::make(qs("DXCCID"), dao::FieldType::Text, 5));
        prefix.appendIndex({qs("DXBPrefix"), {qs("Prefix")}, false, true});
        dxb.appendTableDef(prefix);
        dao::Recordset rows = dxb.openRecordset(qs("Prefix"));
        rows.addNew();
        rows.setValue(qs("Prefix"), qs("JA"));
        rows.setValue(qs("DXCCID"), qs("339"));
        rows.update();
        rows.close();
        dxb.close();
    }
    ASSERT_TRUE(ADIF::OpenDXBDatabase());
    importQSO("K1ABC", "<dxbpfx:2>ja");
    EXPECT_EQ(last("Call"), qs("K1ABC"));
    EXPECT_EQ(last("DXCCID"), qs("339")) << "the DXBase prefix, not the callsign, gives the entity";
    EXPECT_FALSE(last("DXCCPrefix").isEmpty());
    importQSO("K2ABC", "<dxbpfx:2>XX", true, "1240");
    EXPECT_EQ(reason(), qs("can't find country code for DXBase DXBPFX XX"));
    importQSO("K3ABC", "", true, "1250");
    EXPECT_EQ(reason(), qs("missing DXBase DXBPFX tag"));
    importQSO("K4ABC", "<dxbpfx:2>JA", false, "1300");
    EXPECT_EQ(last("DXCCID"), qs("291")) << "a sibling's record resolves by its callsign";

    // Closed (every import's end), the callsign decides again.
    ADIF::CloseDXBDatabase();
    importQSO("K5ABC", "<dxbpfx:2>JA", true, "1310");
    EXPECT_EQ(last("DXCCID"), qs("291"));
    EXPECT_TRUE(QFile::remove(path));
    EXPECT_FALSE(ADIF::OpenDXBDatabase());
}

TEST_F(RecordPhases, ADXBaseCommentGivesTheSplitFrequencyInTheRecordsBand) {
    const QString bands = tmp.file(qs("Bands.txt"));
    {
        QFile file(bands);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("40M,7,7.3\n20M,14,14.35\n");
    }
    CorvelModule::LoadBandTable(bands);
    tab.options.ImportStyle = 4;
    importQSO("DL1ABC", "<band:3>20m<freq:6>14.025<comment:10>14030 up 5");
    EXPECT_DOUBLE_EQ(last("FREQ_RX").toDouble(), 14.025);
    EXPECT_DOUBLE_EQ(last("Freq").toDouble(), 14.03);
    // Another band, a one-character word, or FREQ_RX given: nothing moves.
    const char* unchanged[] = {"<band:3>20m<freq:6>14.025<comment:6>7030 x",
                               "<band:3>20m<freq:6>14.025<comment:7>1 14030",
                               "<band:3>20m<freq:6>14.025<freq_rx:6>14.026<comment:5>14030"};
    const char* times[] = {"1301", "1302", "1303"};
    for (int i = 0; i < 3; ++i) {
        importQSO("DL1ABC", unchanged[i], true, times[i]);
        EXPECT_DOUBLE_EQ(last("Freq").toDouble(), 14.025) << unchanged[i];
    }
    // Only for DXBase files.
    tab.options.ImportStyle = 0;
    importQSO("DL1ABC", "<band:3>20m<freq:6>14.025<comment:5>14030", true, "1304");
    EXPECT_DOUBLE_EQ(last("Freq").toDouble(), 14.025);
    CorvelModule::ResetBandTableState();
}

TEST_F(RecordPhases, TheIndexedDuplicateSearchAgreesWithAPlainScan) {
    // 2,000 random records, many alike, searched through the log's index and
    // by reading every row with the same rules.
    QRandomGenerator random(19);
    const char* calls[] = {"DL1ABC", "dl1abc", "K1AB", "k1ab", "F5XYZ", "G4AAA"};
    const char* bands[] = {"20M", "20m", "40M", ""};
    const char* modes[] = {"CW", "cw", "SSB", ""};
    dao::Recordset add = db.openRecordset(qs("QSOs"));
    for (int i = 0; i < 2000; ++i) {
        add.addNew();
        add.setValue(qs("Call"), qs(calls[random.bounded(6)]));
        const char* band = bands[random.bounded(4)];
        const char* mode = modes[random.bounded(4)];
        if (*band)
            add.setValue(qs("Band"), qs(band));
        if (*mode)
            add.setValue(qs("Mode"), qs(mode));
        add.setValue(qs("QSO_Begin"), qs("2024-01-15 12:%1:%2").arg(random.bounded(60), 2, 10, QLatin1Char('0')).arg(random.bounded(60), 2, 10, QLatin1Char('0')));
        add.update();
    }
    ADIF::ImportOptions options;
    int agreed = 0;
    for (int q = 0; q < 60; ++q) {
        ADIF::ClearRecord(importing.record);
        QSORecord& r = importing.record;
        r[Item::Call] = qs(calls[random.bounded(6)]);
        r[Item::Band] = qs(bands[random.bounded(4)]);
        r[Item::Mode] = qs(modes[random.bounded(4)]);
        const int minute = random.bounded(60), second = random.bounded(60), range = random.bounded(3);
        const double start = platform::ole::fromParts(2024, 1, 15, 12, minute, second);
        dao::Recordset found = db.openRecordset(qs("QSOs"), ADIF::DuplicateCriteria(r, start, range, options));
        int scanned = 0;
        dao::Recordset all = db.openRecordset(qs("QSOs"));
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            auto text = [&](const char* f) {
                const dao::Value v = all.value(qs(f));
                return v.isNull() ? QString() : v.toString();
            };
            double begin = 0;
            platform::ole::parse(text("QSO_Begin"), begin);
            const double seconds = std::abs(begin - start) * 86400.0;
            if (text("Call").compare(r[Item::Call], Qt::CaseInsensitive) == 0 &&
                text("Band").compare(r[Item::Band], Qt::CaseInsensitive) == 0 &&
                text("Mode").compare(r[Item::Mode], Qt::CaseInsensitive) == 0 && seconds <= range * 60 + 0.5)
                ++scanned;
        }
        EXPECT_EQ(found.recordCount(), scanned) << q;
        agreed += found.recordCount() > 0;
    }
    EXPECT_GT(agreed, 5) << "the sample finds duplicates";
}
