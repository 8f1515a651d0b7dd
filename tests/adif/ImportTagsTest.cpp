// Where the tags of a record land in the imported record, and how their
// values are converted on the way.
#include "adif/AdifParse.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "common/LocaleInfo.h"
#include "logdb/logfile/LogFile.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace importtagstest {

// Feeds short ADIF texts through ADIF::Parse and checks which item or slot of the imported record
// each value lands in, and in what form. read() resets the import state, clears the record and
// parses until the buffer is empty. It returns a reference to the fixture's one record, so a later
// read() changes what an earlier reference shows. The results also depend on the locale and on the
// user item bindings, which a test has to set before it reads.
class ImportTagsTest : public ::testing::Test {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    void SetUp() override {
        ADIF::ResetImportModuleState();
        useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        ADIF::ResetImportModuleState();
        // The locale is held for the whole program, so the German one set by a test would
        // otherwise reach the tests that follow.
        useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    static void useLocale(const QLocale& locale) { LocaleInfo::Initialize(LocaleInfo::ItemsOf(locale)); }

    // The record after reading the text (no end of record), from a file.
    const QSORecord& read(const QString& text, qint16 mode = ADIF::ImportMode::Record) {
        // Resetting first means that the error count seen afterwards belongs to this text alone.
        ADIF::ResetImportModuleState();
        ADIF::importState().InputBuffer = text;
        ADIF::ClearRecord(importing.record);
        // Parse gets the shared buffer itself and takes the text it has read out of it; the loop
        // ends only when nothing is left. The texts hold no <eor>, so an empty record handler is
        // enough.
        while (!ADIF::importState().InputBuffer.isEmpty())
            ADIF::Parse(importing, ADIF::importState().InputBuffer, rs, true, true, mode, false, {});
        return importing.record;
    }

    // Stays unopened; it just fills Parse's recordset parameter, as no record is stored here.
    dao::Recordset rs;
};

} // namespace importtagstest
using namespace importtagstest;

TEST_F(ImportTagsTest, ItemsAndConversions) {
    struct Case {
        // The number in a tag is its value's length: the 5 of "<BAND:5> 20m " takes in the blanks
        // on both sides, which the import then trims. Pairs of tags appear in both orders where
        // the order must not matter.
        const char* text;
        int item;
        const char* value; // nullptr: the item is absent
    } cases[] = {
        {"<BAND:5> 20m ", Item::Band, "20M"},
        {"<call:6>dl1abc", Item::Call, "DL1ABC"},
        {"<mode:3>usb", Item::Mode, "SSB"},
        {"<mode:6>bpsk63", Item::Mode, "PSK63"},
        {"<mode:2>PH", Item::Mode, "PH"},
        {"<comment:5>first<notes:6>second<remark:5>third", Item::Comment, "first, second, third"},
        {"<gridsquare:4>JO62<gridsquare:4>JO31", Item::GRIDSQUARE, "JO62"},
        {"<app_varnoke_region:3>XYZ<region:2>KO", Item::APP_Varnoke_REGION, "YU8"},
        {"<region:2>ko<app_varnoke_region:3>XYZ", Item::APP_Varnoke_REGION, "YU8"},
        {"<region:2>ZZ", Item::APP_Varnoke_REGION, nullptr},
        {"<app_varnoke_qsl_sent_via_reply_card:1>x<qsl_sent_via:1>B", Item::QSL_SENT_VIA, "R"},
        {"<qsl_sent_via:1>B<app_varnoke_qsl_sent_via_reply_card:1>x", Item::QSL_SENT_VIA, "R"},
        {"<dxcc:4>0291", Item::DXCCID, "291"},
        {"<dxcc:3>2.5", Item::DXCCID, nullptr},
        {"<freq:8>14.025.5", Item::Freq, "14.0255"},
        {"<freq:2>14", Item::Freq, "14.000"},
        {"<freq_rx:4>abcd", Item::FREQ_RX, "0.000"},
        {"<tx_pwr:3>100", Item::TX_Power, "00100.000000"},
        {"<tx_pwr:2>-5", Item::TX_Power, nullptr},
        {"<tx_pwr:3>abc", Item::TX_Power, "00000.000000"},
        {"<distance:7>1234.5", Item::DISTANCE, "01234.50"},
        {"<rx_pwr:2>kw", Item::RX_PWR, "1000"},
        {"<rx_pwr:3>qrp", Item::RX_PWR, "5"},
        {"<ant_az:5>123.5", Item::ANT_AZ, "124"},
        {"<lat:11>N040 26.767", Item::LAT, "40 26' 46\" N"},
        {"<lon:11>W073 59.000", Item::LON, "73 59' 0\" W"},
        {"<lat:5>north", Item::LAT, nullptr},
        {"<lat:0>", Item::LAT, nullptr},
        {"<state:2>  ", Item::State, nullptr},
        {"<cnty:15>MA,  Middlesex\t", Item::CNTY, "MA, Middlesex "},
        {"<eqsl_qsl_rcvd:1>V<eqsl_ag:1>Y", Item::APP_Varnoke_EQSL_QSL_RCVD, "V"},
        {"<eqsl_qsl_rcvd:1>n<eqsl_ag:1>N", Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"},
        {"<eqsl_ag:1>Y", Item::APP_Varnoke_EQSL_MEMBER, "A"},
        {"<eqsl_ag:1>U", Item::APP_Varnoke_EQSL_MEMBER, nullptr},
        // The membership this program exported wins over EQSL_AG.
        {"<app_varnoke_eqsl_member:1>A<eqsl_ag:1>U", Item::APP_Varnoke_EQSL_MEMBER, "A"},
        {"<app_varnoke_eqsl_member:1>N<eqsl_qsl_rcvd:1>Y<eqsl_ag:1>N", Item::APP_Varnoke_EQSL_MEMBER, "N"},
        {"<eqsl_ag:1>Y<app_varnoke_eqsl_member:1>Y", Item::APP_Varnoke_EQSL_MEMBER, "Y"},
        {"<force_init:1>y", Item::FORCE_INIT, "y"},
        {"<qso_random:3>yes", Item::QSO_RANDOM, nullptr},
        {"<app_varnoke_user_defined_3:4>K-01", Item::FirstUserDefined + 3, "K-01"},
        {"<app_varnoke_waz_invalid:1>x", Item::WAZVerified, "I"},
        {"<app_qrzlog_logid:4>ab12", Item::APP_Varnoke_QRZcom_LogID, "AB12"},
        {"<app_varnoke_my_qthid:4>Home", Item::MYQTHID, "Home"},
        {"<app_varnoke_eqsl_qslsdate:8>20240115", Item::APP_Varnoke_EQSL_QSLSDATE, "2024-01-15"},
        {"<lotw_qslrdate:8>00000000", Item::APP_Varnoke_LotW_QSLRDATE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QSORecord& r = read(QString::fromUtf8(c.text));
        if (!c.value) {
            // A null value must not reach the text comparison below, hence the continue.
            EXPECT_TRUE(ADIF::ImportedFieldMissing(importing.record, c.item)) << r[c.item].toStdString();
            continue;
        }
        // The flag is checked apart from the text, because an item can hold text while its flag is
        // off, as a date does after "00000000".
        EXPECT_TRUE(r.import().ImportedFieldValid[c.item]);
        EXPECT_EQ(r[c.item].toStdString(), c.value);
    }
}

TEST_F(ImportTagsTest, NumbersFollowTheUserLocale) {
    useLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(read(QStringLiteral("<freq:8>14.025.5"))[Item::Freq], QStringLiteral("14,0255"));
    // With a decimal comma the file's comma is read as the decimal sign, not as a thousands'
    // separator, so the value is 14.025 and not 14025.
    EXPECT_EQ(read(QStringLiteral("<freq:6>14,025"))[Item::Freq], QStringLiteral("14,025"));
    EXPECT_EQ(read(QStringLiteral("<tx_pwr:3>1.5"))[Item::TX_Power], QStringLiteral("00001,500000"));
}

TEST_F(ImportTagsTest, SlotsMyQTHTagsAndModeBoundTags) {
    // Read in the default Record mode, which is why the eQSL and donation tags leave nothing. The
    // checks through r have to stand above the read() at the end, which overwrites this record.
    const QSORecord& r =
        read(QStringLiteral("<qso_date:8>20240115<time_on:4>1230<time_off:0><qslsdate:8>20240201"
                            "<app_varnoke_qsl_verified:1>v<vucc_grids:9>fn20,fn21<app_lotw_2xqsl:1>Y"
                            "<my_city:6>Boston<my_lat:11>N042 21.500<my_lon:3>bad"
                            "<app_varnoke_my_qth_was:2>MA<app_eqsl_swl:1>Y<donation:2>10"));
    // The slots keep a date as the file wrote it, whereas date items are stored with hyphens.
    EXPECT_EQ(r.import().ImportedQSODate.text, QStringLiteral("20240115"));
    EXPECT_TRUE(r.import().ImportedTimeOn.given);
    EXPECT_FALSE(r.import().ImportedTimeOff.given) << "an empty value gives nothing";
    EXPECT_EQ(r.import().ImportedQSLSDate.text, QStringLiteral("20240201"));
    EXPECT_EQ(r.import().ImportedQSLVerified.text, QStringLiteral("V"));
    EXPECT_EQ(r.import().ImportedVUCC_Grids, QStringLiteral("FN20,FN21"));
    EXPECT_TRUE(r.import().ImportedLotW2xQSL.given);
    const int city = ADIF::MyQTHTagIndex(QStringLiteral("my_city"));
    EXPECT_EQ(r.import().ImportedQTHFields[city], QStringLiteral("Boston"));
    // Half a minute becomes seconds: 21.500 minutes are 21' 30".
    EXPECT_EQ(r.import().ImportedQTHFields[6], QStringLiteral("42 21' 30\" N"));
    EXPECT_FALSE(r.import().ImportedQTHFieldValid[7]) << "an invalid QTH longitude is dropped";
    // A count of 1 also shows that the other tags ignored in this text are dropped without a
    // report.
    EXPECT_EQ(ADIF::importState().ErrorCount, 1) << "and reported";
    EXPECT_FALSE(r.import().ImportedQTHFieldValid[ADIF::MyQTHTagIndex(QStringLiteral("APP_VARNOKE_MY_QTH_WAS"))]);
    EXPECT_FALSE(r.import().ImportedeQSLSWLReportFlag) << "an eQSL tag outside the eQSL inbox";
    EXPECT_FALSE(r.import().ImportedFieldValid[Item::Comment]) << "a donation outside an OQRS file";
    // The same tag in an OQRS file goes into the comment, with a label before the amount.
    EXPECT_EQ(read(QStringLiteral("<donation:2>10"), ADIF::ImportMode::OQRS)[Item::Comment],
              QStringLiteral("Donation: 10"));
}

TEST_F(ImportTagsTest, ReferenceTagsFillTheItemBoundToTheirReference) {
    // Shows the eight user items in one text, "-" for an unset one, so a value in a wrong place
    // fails the comparison too. USER_DEFINED_1 is the second place, since numbering starts at 0.
    const auto valuesOfUserItems = [](const QSORecord& r) {
        QStringList v;
        for (int i = Item::FirstUserDefined; i <= Item::LastUserDefined; ++i)
            v << (r.import().ImportedFieldValid[i] ? r[i] : QStringLiteral("-"));
        return v.join(QLatin1Char(' '));
    };
    const QString text = QStringLiteral("<app_lotw_npsunit:5>HI001<my_sota_ref:10>W7W/KG-001");
    // -1 means that no item is bound. The reset inside read() leaves bindings alone, so they can
    // be set ahead of it, and for the same reason the test itself puts them back to -1 at its end.
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, -1);
    CorvelModule::SetUserItemBinding(CorvelModule::MySOTARefBinding, -1);
    EXPECT_EQ(valuesOfUserItems(read(text)), QStringLiteral("- - - - - - - -")) << "no item bound: ignored";
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, Item::APP_Varnoke_USER_DEFINED_1);
    CorvelModule::SetUserItemBinding(CorvelModule::MySOTARefBinding, Item::APP_Varnoke_USER_DEFINED_6);
    EXPECT_EQ(valuesOfUserItems(read(text)), QStringLiteral("- HI001 - - - - W7W/KG-001 -"));
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, -1);
    CorvelModule::SetUserItemBinding(CorvelModule::MySOTARefBinding, -1);
}
