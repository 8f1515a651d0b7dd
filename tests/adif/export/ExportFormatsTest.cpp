// The pieces of the export files: fields, headers, converters, the mode
// split (checked against TQSL's own list), locations, ADIF records and
// tab-delimited lines.
#include "logdb/Items.h"
#include "adif/export/ExportRecords.h"
#include "adif/export/ExportServicesLink.h"
#include "adif/export/ExportWriters.h"
#include "adif/import/ImportValues.h"
#include "adif/ModeMap.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "datagen/TqslConfig.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QBuffer>
#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

namespace exportformatstest {

// Compares what the export code writes with literal expected text, from single fields and headers
// up to whole records in several styles and tab-delimited lines. The code under test works through
// shared state: the settings, one record text that the Append functions add to, and one open
// export file. The fixture resets these around each test, so a test sets just the settings it
// needs. Records built in memory are read back from the record text, while tests that write a file
// close it before reading its bytes. Two tests check the mode table as a whole, once against the
// import's reverse mapping and once against TQSL's configuration.
QString S(const char* text) { return QString::fromUtf8(text); }

// Fixture for the tests here. The temporary folder is a member, so each test gets its own, and it
// is removed only after TearDown has closed the export file.
class ExportFormats : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed locale keeps number and date text the same on every machine, since the tests
        // compare exact strings.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        // The settings and the record text outlive a test. Without this reset, a style, a note or
        // a caption set by one test would show up in the output of the next.
        ADIF::exportSettings() = ADIF::ExportSettings();
        ADIF::ExportRecordText().clear();
    }
    void TearDown() override {
        // Runs also when a failed ASSERT left the test early with the file open. It follows tests
        // that opened no file or closed it themselves, so closing twice has to be harmless.
        ADIF::CloseExportFile();
        ADIF::exportSettings() = ADIF::ExportSettings();
    }
    // The QSO's ADIF record in the style.
    QString record(const QSORecord& qso, int style, const QString& nickname = {}) {
        // Changes the style alone; notes and other settings made by the test stay in force.
        // EachStyleBendsItsOwnFields calls this repeatedly and checks that fields of the previous
        // style are gone, so BuildADIFRecord has to start from an empty text. The check is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        ADIF::exportSettings().style = style;
        EXPECT_TRUE(ADIF::BuildADIFRecord(qso, nickname));
        return ADIF::ExportRecordText();
    }
    // The call is in lower case with a trailing blank on purpose: the styled records and the
    // tab-delimited line give K1ABC, while the online DXCC record keeps the value as stored.
    static QSORecord baseQSO() {
        QSORecord q;
        q[Item::Call] = S("k1abc ");
        q[Item::Band] = S("20m");
        q[Item::Freq] = S("14.025");
        q[Item::Mode] = S("CW");
        q[Item::QSO_Begin] = S("2024-03-05 09:05:07");
        q[Item::QSO_End] = S("2024-03-05 09:07:00");
        q[Item::DXCCID] = S("291");
        q[Item::State] = S("NY");
        return q;
    }
    testsupport::TempDir tmp;
};

TEST_F(ExportFormats, FieldsCountCharactersAndLeaveOutEmptyValues) {
    EXPECT_EQ(ADIF::EncodeField(S("BAND"), S("20M")), S("<BAND:3>20M "));
    EXPECT_EQ(ADIF::EncodeField(S("X"), QString()), QString());
    // The length counts characters, not UTF-8 bytes: the accented letter takes two bytes but
    // counts once, giving 5 with the two brackets. The blank after the value is a separator and is
    // not counted.
    EXPECT_EQ(ADIF::EncodeField(S("NAME"), S("J\xC3\xA9r<>")), S("<NAME:5>J\xC3\xA9r<> "));
    QSORecord q;
    // For these items -1 means no value and is left out, while 0 is a real reading and is written.
    q[Item::SFI] = S("-1");
    q[Item::K_INDEX] = S("0");
    ADIF::AppendLongField(Item::SFI, q);
    ADIF::AppendLongField(Item::K_INDEX, q);
    // The date 40000101 stands for no date, so it is dropped just as an empty one is. Only the
    // third call adds a field.
    ADIF::AppendOptionalADIFDateField(S("QSLSDATE"), S("40000101"));
    ADIF::AppendOptionalADIFDateField(S("QSLRDATE"), QString());
    ADIF::AppendOptionalADIFDateField(S("LOTW_QSLSDATE"), S("20240101"));
    EXPECT_EQ(ADIF::ExportRecordText(), S("<K_INDEX:1>0 <LOTW_QSLSDATE:8>20240101 "));
    // Only opening brackets are removed, wherever they stand; a closing bracket stays.
    EXPECT_EQ(ADIF::RemoveLeadingAngleBrackets(S("a<b<c>")), S("abc>"));
}

TEST_F(ExportFormats, ConvertersOfFrequenciesAndStates) {
    const struct {
        double mhz;
        const char* dxbase;
    } freqs[] = {{14.0255, "14.025.5"}, {7.03512, "7.035.12"}, {0.1375, ".137.5"}, {14.025, "14.025"}, {14, "14."}};
    // DXBase's form puts a second point after the kHz digits: 14.0255 becomes 14.025.5. Without
    // digits below 1 kHz there is no second point, a value under 1 MHz has no leading zero, and a
    // whole number keeps its point.
    for (const auto& f : freqs)
        EXPECT_EQ(ADIF::DXBaseFreqFormat(f.mhz), S(f.dxbase)) << f.mhz;
    // The way back keeps the first point and drops the later ones.
    EXPECT_EQ(ADIF::DXBaseFreq(S("1.2.3.4")), S("1.234"));
    // Three decimals at least and six at most: 1296.1 is padded to 1296.100, and 14.0251234 is cut
    // to 14.025123.
    EXPECT_EQ(ADIF::StandardFrequencyText(14.025), S("14.025"));
    EXPECT_EQ(ADIF::StandardFrequencyText(1296.1), S("1296.100"));
    EXPECT_EQ(ADIF::StandardFrequencyText(14.0251234), S("14.025123"));
    EXPECT_EQ(ADIF::StandardFrequencyText(10368.1), S("10368.100"));
    // The entity decides whether a state is translated. Entity 61 gives AR even from an empty
    // state, 15 and 54 replace certain codes, and 291 passes the text through with its case
    // unchanged.
    EXPECT_EQ(ADIF::ADIFStateCode(61, QString()), S("AR"));
    EXPECT_EQ(ADIF::ADIFStateCode(15, S("zk")), S("CT"));
    EXPECT_EQ(ADIF::ADIFStateCode(54, S("TU")), S("NV"));
    EXPECT_EQ(ADIF::ADIFStateCode(291, S("ca")), S("ca"));
    EXPECT_EQ(ADIF::ADIFStateCode(192, S("x")), S("O"));
    // With a state given, the result is "state,county" without blanks around the comma, and a
    // state already in the county is not doubled. A trailing comma is kept. Without a state the
    // county stays as it is, even with a leading comma.
    const struct {
        const char *state, *county, *out;
    } counties[] = {{"NY", "Kings", "NY,Kings"},          {"NY", "NY , Kings", "NY,Kings"},
                    {"MA", ", Middlesex", "MA,Middlesex"}, {"", "Middlesex", "Middlesex"},
                    {"MA", "Middlesex,", "MA,Middlesex,"}, {"", ", Middlesex", ", Middlesex"}};
    for (const auto& c : counties)
        EXPECT_EQ(ADIF::USCountyForm(291, S(c.state), S(c.county)), S(c.out)) << c.county;
    // Entities such as 230 get no state prefix.
    EXPECT_EQ(ADIF::USCountyForm(230, S("NY"), S("Kings")), S("Kings"));
}

TEST_F(ExportFormats, TheHeaderNamesTheVersionAndTheNotes) {
    const QString path = tmp.file(S("h.adi"));
    ASSERT_TRUE(ADIF::OpenExportFile(path, false, nullptr));
    ADIF::WriteExportHeader(false, S("  <my notes  "));
    ADIF::WriteExportHeader(true, S(" << "));
    ADIF::CloseExportFile();
    const QString text = QString::fromUtf8(testsupport::readFile(path));
    const QStringList lines = text.split(S("\r\n"));
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[0], S("ADIF file"));
    EXPECT_TRUE(lines[1].startsWith(S("created by "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(S("<ProgramID:")));
    EXPECT_TRUE(lines[3].startsWith(S("<ProgramVersion:")));
    EXPECT_TRUE(lines[4].startsWith(S("<Created_Timestamp:15>")));
    EXPECT_EQ(lines[5], S("<ADIF_Ver:5>3.1.6 "));
    EXPECT_EQ(lines[6], S("my notes"));
    EXPECT_EQ(lines[7], S("<EOH>"));
    EXPECT_EQ(lines[13], S("<ADIF_Ver:3>1.0 "));
    EXPECT_EQ(lines[14], S("<EOH>"));
    EXPECT_FALSE(text.startsWith(QChar(0xFEFF)));
}

TEST_F(ExportFormats, TheQRZFileHeaderCountsTheNewQSOs) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ADIF::WriteQRZExportHeader(buffer, platform::ole::fromParts(2024, 3, 5, 9, 5, 7), 12);
    const QStringList lines = QString::fromUtf8(buffer.data()).split(S("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[4], S("<Created_Timestamp:15>20240305 090507 "));
    EXPECT_EQ(lines[5], S("<ADIF_Ver:5>3.1.5 "));
    EXPECT_EQ(lines[6], S("12 new QSOs from QRZ.com"));
    EXPECT_EQ(lines[7], S("<EOH>"));
    EXPECT_EQ(lines[8], QString());
}

TEST_F(ExportFormats, TheModeSplitFollowsItsTable) {
    // Lookup ignores case but not blanks: "JT9E  FAST" with two blanks and " FT4" are not found
    // and pass unchanged. A log mode that the table splits overrides the submode given, so psk31
    // with "x" becomes PSK and PSK31. Otherwise the given submode is kept in upper case, except
    // that PSK2K never repeats itself as a submode.
    const struct {
        const char *mode, *submode, *outMode, *outSubmode;
    } cases[] = {{"psk31", "x", "PSK", "PSK31"},
                 {"FT4", "", "MFSK", "FT4"},
                 {"JT9E FAST", "", "JT9", "JT9E FAST"},
                 {"JT9E  FAST", "", "JT9E  FAST", ""},
                 {"VARA SAT", "", "DYNAMIC", "VARA SATELLITE"},
                 {"VARA HF", "", "DYNAMIC", "VARA HF"},
                 {"PCW", "", "CW", "PCW"},
                 {"ASCI", "", "RTTY", "ASCI"},
                 {"SSB", "", "SSB", ""},
                 {"SSB", "usb", "SSB", "USB"},
                 {"DIGITALVOICE", "dmr", "DIGITALVOICE", "DMR"},
                 {"PSK2K", "", "PSK2K", ""},
                 {"psk2k", "PSK2K", "PSK2K", ""},
                 {" FT4", "", " FT4", ""}};
    for (const auto& c : cases) {
        const ADIF::ModeSubmodePair p = ADIF::SplitModeSubmode(S(c.mode), S(c.submode));
        EXPECT_EQ(p.Mode, S(c.outMode)) << c.mode;
        EXPECT_EQ(p.Submode, S(c.outSubmode)) << c.mode;
    }
}

TEST_F(ExportFormats, EveryLogModeOfTheTableComesBackOnImport) {
    const QStringList& modes = ADIF::SplitLogModes();
    // The list size and the set size must agree, which proves that no log mode is listed twice.
    // Both numbers change when a mode is added to the table.
    EXPECT_EQ(modes.size(), 181);
    EXPECT_EQ(QSet<QString>(modes.begin(), modes.end()).size(), 181);
    // A log mode longer than the Mode item holds (OLIVIA 16/500, 16/1000,
    // 32/1000) comes back as its family with the SUBMODE beside it.
    for (const QString& mode : modes) {
        const ADIF::ModeSubmodePair p = ADIF::SplitModeSubmode(mode, QString());
        // The limit comes from the table definitions loaded in SetUp. For a mode too long for the
        // item, the reverse lookup gives an empty string.
        const QString expected = mode.size() <= CorvelModule::QSOFieldSize(Item::Mode) ? mode : QString();
        EXPECT_EQ(ADIF::ModeSubmodeToVarnokeMode(p.Mode, p.Submode), expected) << mode.toStdString();
    }
    // Older files' DIGVOICE family reads as DIGITALVOICE.
    EXPECT_EQ(ADIF::ModeSubmodeToVarnokeMode(S("DIGVOICE"), S("DMR")), S("DMR"));
    // An unknown submode of DIGITALVOICE falls back to the log's own family name, whereas for CW
    // the result is empty.
    EXPECT_EQ(ADIF::ModeSubmodeToVarnokeMode(S("DIGITALVOICE"), S("XYZ")), S("DIGVOICE"));
    EXPECT_EQ(ADIF::ModeSubmodeToVarnokeMode(S("CW"), S("XYZ")), QString());
    // trustedqsl's pair for PSK2K, which ADIF writes as a MODE alone, reads as it.
    EXPECT_EQ(ADIF::ModeSubmodeToVarnokeMode(S("PSK2K"), S("PSK2K")), S("PSK2K"));
}

TEST_F(ExportFormats, TqslTakesEveryModeAndSubmodeTheLoTWExportWrites) {
    const datagen::TqslConfig config = datagen::readTqslConfig(S(VARNOKE_TQSL_CONFIG));
    // With an empty list nearly every pair would be reported as missing, so the test stops here
    // with the real cause.
    ASSERT_FALSE(config.adifModes.isEmpty());
    QSet<QString> taken;
    // Keys are MODE/SUBMODE in upper case. A mode without a submode keeps the slash, as in "CW/",
    // which matches the pair built from an empty submode below.
    for (const datagen::TqslAdifMode& m : config.adifModes)
        taken.insert(m.adifMode.toUpper() + S("/") + m.adifSubmode.toUpper());
    // Pairs of the log's mode table that TQSL's list does not name: TQSL
    // refuses a record with such a SUBMODE unless its station's set-up maps
    // it. Anything else the split writes, TQSL takes.
    QSet<QString> notInTqsl;
    // Submodes are separated by blanks, hence the substitutes: VARA_HF is read as "VARA HF".
    // Hyphens become underscores only in the SCAMP names, so DOM-M and THOR-M keep theirs. The
    // blanks must be restored first, or the underscores made for SCAMP would be turned into blanks
    // as well.
    const struct {
        const char* mode;
        const char* submodes;
    } exceptions[] = {
        {"DIGITALVOICE", "C4FM DMR DSTAR FREEDV M17"},
        {"DYNAMIC", "VARA_HF VARA_FM_1200 VARA_FM_9600 VARA_SATELLITE"},
        {"DOMINO", "DOM-M DOM4 DOM5 DOM8 DOM11 DOM16 DOM22 DOM44 DOM88"},
        {"HELL", "HELLX5 HELLX9 SLOWHELL FSKH245 FSKH105"},
        {"MFSK", "FT2 FST4W JTMS MFSK64L MFSK128L"},
        {"PSK", "PSK220F 8PSK125 8PSK125F 8PSK125FL 8PSK250 8PSK250F 8PSK250FL 8PSK500 8PSK500F 8PSK1000 8PSK1000F "
                "8PSK1200F PSK63RC10 PSK63RC20 PSK63RC32 PSK63RC4 PSK63RC5 PSK125RC10 PSK125RC12 PSK125RC16 "
                "PSK125RC4 PSK125RC5 PSK250RC2 PSK250RC3 PSK250RC5 PSK250RC6 PSK250RC7 PSK500RC2 PSK500RC3 "
                "PSK500RC4 PSK800RC2 PSK1000RC2"},
        {"FSK", "SCAMP-FAST SCAMP-SLOW SCAMP-VSLOW"},
        {"MTONE", "SCAMP-OO SCAMP-OO-SLW"},
        {"THRB", "THRBX1 THRBX2 THRBX4 THROB1 THROB2 THROB4"},
        {"THOR", "THOR-M THOR4 THOR5 THOR8 THOR11 THOR16 THOR22 THOR25X4 THOR50X1 THOR50X2 THOR100"},
        {"TOR", "NAVTEX SITORB"},
    };
    // In the table "_" stands for a blank and "-" for an underscore.
    for (const auto& e : exceptions)
        for (QString sub : S(e.submodes).split(QLatin1Char(' ')))
            notInTqsl.insert(S(e.mode) + S("/") +
                             sub.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(S("SCAMP-"), S("SCAMP_"))
                                 .replace(S("OO-SLW"), S("OO_SLW")));
    // Collected first and checked once, so that a failure names every missing pair together.
    QStringList missing;
    for (const QString& mode : ADIF::SplitLogModes()) {
        const ADIF::ModeSubmodePair p = ADIF::SplitModeSubmode(mode, QString());
        const QString pair = p.Mode + S("/") + p.Submode;
        if (!taken.contains(pair) && !notInTqsl.contains(pair))
            missing << pair;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(S(", ")).toStdString();
}

TEST_F(ExportFormats, LocationsConvertBothWays) {
    EXPECT_EQ(ADIF::ConvertLatLonToLocation(S("74 0' W")), S("W074 00.000"));
    // Seconds become decimal minutes: 26 + 46/60 = 26.767. Degrees are padded to three digits, and
    // missing seconds count as zero.
    EXPECT_EQ(ADIF::ConvertLatLonToLocation(S("40 26' 46\" N")), S("N040 26.767"));
    EXPECT_EQ(ADIF::ConvertLatLonToLocation(QString()), QString());
    // Decimals become whole seconds: 0.767 * 60 = 46.02 gives 46. With 0.999 the result is 59.94,
    // which rounds to 60 and must carry into the next minute, never showing 60 seconds. An unknown
    // direction letter gives an empty result.
    const struct {
        const char *location, *logForm;
    } inbound[] = {{"n040 26.767 ", "40 26' 46\" N"}, {"N040 26.500", "40 26' 30\" N"},
                   {"N040 26.000", "40 26' 0\" N"},   {"N040 26.999", "40 27' 0\" N"},
                   {"X040 26.767", ""},                {"W074 00.000", "74 0' 0\" W"}};
    for (const auto& c : inbound)
        EXPECT_EQ(ADIF::ConvertLocationToLatLon(S(c.location)), S(c.logForm)) << c.location;
    // The round trip is not exact, because the log form holds whole seconds: 0.768 * 60 = 46.08 is
    // stored as 46, which comes back as 0.767.
    EXPECT_EQ(ADIF::ConvertLatLonToLocation(ADIF::ConvertLocationToLatLon(S("N040 26.768"))), S("N040 26.767"));
    // Logger32 gives decimal degrees, rounded here to whole minutes: 0.446 * 60 = 26.76 gives 27.
    // A negative latitude is south, but a positive longitude is west. Zero counts as north, and
    // 10.9999 carries to 11 degrees instead of showing 60 minutes.
    EXPECT_EQ(ADIF::ConvertLogger32Lat(S("40.446")), S("40 27' N"));
    EXPECT_EQ(ADIF::ConvertLogger32Lat(S("-33.9")), S("33 54' S"));
    EXPECT_EQ(ADIF::ConvertLogger32Lon(S("74.006")), S("74 0' W"));
    EXPECT_EQ(ADIF::ConvertLogger32Lon(S("-151.21")), S("151 13' E"));
    EXPECT_EQ(ADIF::ConvertLogger32Lat(S("0")), S("0 0' N"));
    EXPECT_EQ(ADIF::ConvertLogger32Lat(S("10.9999")), S("11 0' N"));
}

TEST_F(ExportFormats, TheStandardRecordMapsItemsStatusesAndCredits) {
    QSORecord q = baseQSO();
    q[Item::QSL_Rcvd] = S("V");
    q[Item::WAZVerified] = S("V");
    q[Item::IOTAVerified] = S("V");
    q[Item::WASVerified] = S("I");
    // R is written as D, with an application field beside it that keeps the reply card from being
    // lost.
    q[Item::QSL_SENT_VIA] = S("R");
    q[Item::CNTY] = S("Kings");
    q[Item::SFI] = S("-1");
    q[Item::QSLSDATE] = S("4000-01-01");
    q[Item::GRIDSQUARE] = S("FN20");
    // VUCC_GRIDS joins the first two grids; the third stays in its own field.
    q[Item::APP_Varnoke_Grid2] = S("FN21");
    q[Item::APP_Varnoke_Grid3] = S("FN30");
    q[Item::LAT] = S("40 26' 46\" N");
    q[Item::Comment] = S("tnx");
    // The notes are appended to the QSO's comment after a blank: 3 + 1 + 10 gives the length of
    // 14.
    ADIF::exportSettings().qsoNotes = S("via bureau");
    const QString r = record(q, ADIF::ExportStyleNo::Standard);
    EXPECT_TRUE(r.startsWith(S("<Band:3>20M <Call:5>K1ABC <DXCC:3>291 <Freq:6>14.025 <Mode:2>CW "))) << r.toStdString();
    EXPECT_TRUE(r.endsWith(S(" <EOR>")));
    for (const char* field : {"<QSL_Rcvd:1>V ", "<QSO_DATE:8>20240305 ", "<TIME_OFF:6>090700 ", "<TIME_ON:6>090507 ",
                              "<Comment:14>tnx via bureau ", "<State:2>NY <CNTY:8>NY,Kings ", "<LAT:11>N040 26.767 ",
                              "<QSL_SENT_VIA:1>D <APP_VARNOKE_QSL_SENT_VIA_REPLY_CARD:1>Y ",
                              "<App_Varnoke_WAS_INVALID:1>I ", "<VUCC_GRIDS:9>FN20,FN21 ", "<APP_Varnoke_Grid3:4>FN30 ",
                              "<CREDIT_GRANTED:58>DXCC:CARD, DXCC_BAND:CARD, DXCC_MODE:CARD,CQWAZ_MIXED,IOTA ",
                              "<EQSL_AG:1>U "})
        EXPECT_TRUE(r.contains(S(field))) << field << "\n" << r.toStdString();
    for (const char* absent : {"<SFI", "<QSLSDATE", "SUBMODE", "<APP_Varnoke_QSO_NUMBER", "<PROVINCE"})
        EXPECT_FALSE(r.contains(S(absent))) << absent;
}

TEST_F(ExportFormats, EachStyleBendsItsOwnFields) {
    QSORecord q = baseQSO();
    // An empty entity is written as 0, but a frequency of 0 is left out.
    q[Item::DXCCID].clear();
    q[Item::Freq] = S("0");
    q[Item::FREQ_RX] = S("0");
    // S is written as Y with the original letter in an application field. ADIF1 has no application
    // fields, so just the Y remains there.
    q[Item::QSL_Rcvd] = S("S");
    // A bare PSK goes to eQSL as PSK31. Once the QSO has a submode, as with psk63 further down,
    // that is written as the mode; no SUBMODE field is used.
    q[Item::Mode] = S("PSK");
    // The LotW style drops this propagation mode, while the standard and ADIF1 styles keep it.
    q[Item::PROP_MODE] = S("INTERNET");
    q[Item::STATION_CALLSIGN] = S("w1aw");
    q[Item::APP_Varnoke_LotW_QSL_RCVD] = S("V");
    const QString standard = record(q, ADIF::ExportStyleNo::Standard);
    EXPECT_TRUE(standard.contains(S("<DXCC:1>0 ")));
    EXPECT_FALSE(standard.contains(S("<Freq")));
    EXPECT_TRUE(standard.contains(S("<QSL_Rcvd:1>Y <APP_VARNOKE_QSL_VERIFIED:1>S ")));
    EXPECT_TRUE(standard.contains(S("<PROP_MODE:8>INTERNET ")));
    EXPECT_TRUE(standard.contains(S("<CREDIT_GRANTED:41>DXCC:LOTW, DXCC_BAND:LOTW, DXCC_MODE:LOTW ")));
    EXPECT_FALSE(standard.contains(S("CREDIT_SUBMITTED")));
    const QString adif1 = record(q, ADIF::ExportStyleNo::ADIF1);
    EXPECT_TRUE(adif1.endsWith(S("<PROP_MODE:8>INTERNET <EOR>"))) << adif1.toStdString();
    EXPECT_FALSE(adif1.contains(S("APP_VARNOKE")));
    EXPECT_TRUE(adif1.contains(S("<QSL_Rcvd:1>Y ")));
    const QString lotw = record(q, ADIF::ExportStyleNo::LotW);
    EXPECT_FALSE(lotw.contains(S("PROP_MODE")));
    EXPECT_TRUE(lotw.contains(S("<STATION_CALLSIGN:4>W1AW ")));
    const QString eqsl = record(q, ADIF::ExportStyleNo::EQSL, S("home"));
    EXPECT_TRUE(eqsl.contains(S("<Mode:5>PSK31 ")));
    EXPECT_FALSE(eqsl.contains(S("SUBMODE")));
    EXPECT_TRUE(eqsl.contains(S("<APP_EQSL_QTH_NICKNAME:4>home ")));
    q[Item::APP_Varnoke_SUBMODE] = S("psk63");
    EXPECT_TRUE(record(q, ADIF::ExportStyleNo::EQSL).contains(S("<Mode:5>PSK63 ")));
    q[Item::Freq] = S("14.0255");
    EXPECT_TRUE(record(q, ADIF::ExportStyleNo::DXBase).contains(S("<Freq:8>14.025.5 ")));
}

// An export services link whose text expansion throws, to make a record fail while it is being
// built.
class FailingExpansion final : public ExportServicesLink {
public:
    QString ExpandQSORecordSetCommands(const QSORecord&, int) override {
        throw std::runtime_error("expansion failed");
    }
};

TEST_F(ExportFormats, ARecordThatFailsLeavesNothingInTheFile) {
    const QString path = tmp.file(S("r.adi"));
    ASSERT_TRUE(ADIF::OpenExportFile(path, false, nullptr));
    // The test depends on this style calling the expansion; otherwise the first export would
    // succeed.
    ADIF::exportSettings().style = ADIF::ExportStyleNo::EQSL;
    {
        FailingExpansion failing;
        // Installed for this block only, so the second export runs without the failing link. It is
        // declared after the link it refers to, and so is destroyed before it.
        ScopedLink<ExportServicesLink> installed{failing};
        EXPECT_FALSE(ADIF::ExportQSO(baseQSO(), QString()));
    }
    EXPECT_TRUE(ADIF::ExportQSO(baseQSO(), QString()));
    ADIF::CloseExportFile();
    const QString text = QString::fromUtf8(testsupport::readFile(path));
    // One record end, together with a file that starts at a first field, shows that the failed
    // export left no partial text behind.
    EXPECT_EQ(text.count(S("<EOR>\r\n")), 1);
    EXPECT_TRUE(text.startsWith(S("<Band:3>20M")));
}

TEST_F(ExportFormats, TabDelimitedLinesHaveSeventyThreeColumns) {
    // A caption marked as an ADIF field heads its column as it is; one not marked gets the UDF_
    // prefix, which keeps two equal captions apart. A user item without a caption is named by its
    // index from zero: column 51 is 48 + 3, so UDF_3.
    ADIF::exportSettings().userItemCaption[0] = S("POTA");
    ADIF::exportSettings().userItemADIF[0] = true;
    ADIF::exportSettings().userItemCaption[1] = S("POTA");
    const QStringList header = ADIF::TDFHeaderLine().split(QLatin1Char('\t'));
    ASSERT_EQ(header.size(), 73);
    EXPECT_EQ(header[2], S("QSO_Begin_Time"));
    EXPECT_EQ(header[27], S("QTH_StreetAddress"));
    EXPECT_EQ(header[48], S("POTA"));
    EXPECT_EQ(header[49], S("UDF_POTA"));
    EXPECT_EQ(header[51], S("UDF_3"));

    QSORecord q = baseQSO();
    // A tab or line end inside a value would break the columns or the line. The tab becomes a
    // blank and the line end becomes "|^". A blank follows a comment that has text, while an empty
    // comment stays empty, as the last check shows.
    q[Item::Comment] = S("a\tb\r\nc");
    q[Item::Freq] = S("14.0256");
    q[Item::FREQ_RX] = S("0");
    q[Item::Mode] = S("DIGVOICE");
    q[Item::APP_Varnoke_SUBMODE] = S("DMR");
    q[Item::DXCCID] = S("15");
    q[Item::State] = S("ZK");
    QStringList line = ADIF::TDFLine(q).split(QLatin1Char('\t'));
    ASSERT_EQ(line.size(), 73);
    EXPECT_EQ(line[0], S("K1ABC"));
    EXPECT_EQ(line[1], S("2024-03-05"));
    EXPECT_EQ(line[2], S("0905Z"));
    EXPECT_EQ(line[3], S("14.026"));
    EXPECT_EQ(line[5], S("DIGITALVOICE"));
    EXPECT_EQ(line[6], S("DMR"));
    EXPECT_EQ(line[11], S("a b|^c "));
    EXPECT_EQ(line[12], QString());
    EXPECT_EQ(line[43], S("15"));
    EXPECT_EQ(line[44], S("CT"));
    // Leading and trailing blanks and a leading zero are dropped, but the decimal point stays even
    // for a whole number.
    EXPECT_EQ(ADIF::TDFFrequency(S("0.475")), S(".475"));
    EXPECT_EQ(ADIF::TDFFrequency(S("14")), S("14."));
    EXPECT_EQ(ADIF::TDFFrequency(S(" 14.025 ")), S("14.025"));
    q[Item::Comment].clear();
    EXPECT_EQ(ADIF::TDFLine(q).split(QLatin1Char('\t'))[11], QString());
}

TEST_F(ExportFormats, TheOnlineDXCCRecordHasSixteenFields) {
    const QString path = tmp.file(S("d.adi"));
    ASSERT_TRUE(ADIF::OpenExportFile(path, false, nullptr));
    QSORecord q = baseQSO();
    // This record writes the mode unsplit, and the call and band as stored: the call's own
    // trailing blank makes its length 6 and leaves two blanks before the next field. The county is
    // still tidied to "MA,Middlesex", which is 12 characters.
    q[Item::Mode] = S("PSK31");
    q[Item::CNTY] = S("MA, Middlesex");
    q[Item::State] = S("MA");
    EXPECT_TRUE(ADIF::OnlineDXCCExport(q));
    // The empty entity is written as 0 and the zero frequency is left out, so the band follows the
    // entity directly.
    q[Item::DXCCID].clear();
    q[Item::Freq] = S("0");
    EXPECT_TRUE(ADIF::OnlineDXCCExport(q));
    ADIF::CloseExportFile();
    const QStringList lines = QString::fromUtf8(testsupport::readFile(path)).split(S("\r\n"));
    EXPECT_EQ(lines[0], S("<Call:6>k1abc  <DXCC:3>291 <Freq:6>14.025 <Band:3>20m <Mode:5>PSK31 <QSO_DATE:8>20240305 "
                          "<TIME_OFF:6>090700 <TIME_ON:6>090507 <State:2>MA <CNTY:12>MA,Middlesex <EOR>"));
    EXPECT_TRUE(lines[1].contains(S("<DXCC:1>0 <Band")));
}

} // namespace exportformatstest
