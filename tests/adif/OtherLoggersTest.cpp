// Other loggers' tags by import style, the award credit lists, DX4WIN's
// comment and notes, and the comma-separated token reader.
#include "adif/AdifParse.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "common/LocaleInfo.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace otherloggerstest {

// Feeds tagged text to ADIF::Parse under a chosen import style and checks which items the record
// ends up with. StyleTab is linked in as the import tab, so the style that read() puts there
// reaches the parser through ImportOptionValues. read() clears the record, fills the shared input
// buffer and parses until the buffer is empty; item() then tells what was stored. The buffer, the
// error count and the CSV token source live in module state, not in the fixture, so that state is
// reset before and after each test.
class StyleTab final : public ImportTabLink {
public:
    ADIF::ImportOptions ImportOptionValues() override {
        ADIF::ImportOptions o;
        o.ImportStyle = style;
        return o;
    }
    int style = ADIF::Style::Standard;
};

class OtherLoggersTest : public ::testing::Test {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    // The locale is fixed to English (United States) so that dates and numbers read the same
    // whatever the machine's own settings are.
    void SetUp() override {
        ADIF::ResetImportModuleState();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    void TearDown() override { ADIF::ResetImportModuleState(); }

    // The record after reading the text under the style (no end of record).
    const QSORecord& read(const QString& text, int style = ADIF::Style::Standard, bool fromFile = true,
                                     qint16 mode = ADIF::ImportMode::Record) {
        // The style has to be set before parsing starts, because the parser sees it through the
        // linked tab and not as an argument.
        tab.style = style;
        ADIF::importState().InputBuffer = text;
        // Clearing here keeps the items of an earlier read out of this one; tests call read()
        // several times on the same record.
        ADIF::ClearRecord(importing.record);
        // Each Parse call has to take something off the buffer, since nothing else ends this loop.
        // The one fromFile value goes into two arguments of the call.
        while (!ADIF::importState().InputBuffer.isEmpty())
            ADIF::Parse(importing, ADIF::importState().InputBuffer, rs, fromFile, fromFile, mode, false, {});
        return importing.record;
    }
    // The validity flag decides, not the text. An item imported as an empty string gives "" and
    // one never imported gives "<absent>", a difference the unknown QSL action test depends on.
    QString item(int i) const {
        const QSORecord& r = importing.record;
        return r.import().ImportedFieldValid[i] ? r[i] : QStringLiteral("<absent>");
    }

    StyleTab tab;
    // Declared after tab, so it is destroyed before it and the link never outlasts the object it
    // points to.
    ScopedLink<ImportTabLink> installed{tab};
    dao::Recordset rs;
};

} // namespace otherloggerstest
using namespace otherloggerstest;

using namespace ADIF::Style;

TEST_F(OtherLoggersTest, StyleTagsCountOnlyUnderTheirStyleAndFromFiles) {
    // The value 3 in both tags is what counts: the award flag is set, and the LoTW received and
    // member items both become Y. The prefix is put in capitals.
    read("<dxbawd:1>3<dxbqsl_rcvd:1>3<dxbpfx:2>ea", DXBase);
    EXPECT_TRUE(importing.record.import().ImportedDXBaseAward);
    EXPECT_EQ(item(Item::APP_Varnoke_LotW_QSL_RCVD), "Y");
    EXPECT_EQ(item(Item::APP_Varnoke_LotW_MEMBER), "Y");
    EXPECT_EQ(importing.record.import().ImportedDXBasePrefix.text, "EA");

    // Values 2 and 1 go through the same tags under the same style, yet they leave the flag off
    // and the item absent.
    read("<dxbawd:1>2<dxbqsl_rcvd:1>1", DXBase);
    EXPECT_FALSE(importing.record.import().ImportedDXBaseAward);
    EXPECT_EQ(item(Item::APP_Varnoke_LotW_QSL_RCVD), "<absent>");

    read("<dxbawd:1>3<dxbpfx:2>ea", Standard);
    EXPECT_FALSE(importing.record.import().ImportedDXBaseAward) << "another style";
    EXPECT_TRUE(importing.record.import().ImportedDXBasePrefix.given) << "DXBPFX counts in every file import";
    // The style matches here, but fromFile is false, and that alone makes both tags count for
    // nothing.
    read("<dxbawd:1>3<dxbpfx:2>ea", DXBase, false);
    EXPECT_FALSE(importing.record.import().ImportedDXBaseAward) << "a sibling's record";
    EXPECT_FALSE(importing.record.import().ImportedDXBasePrefix.given);

    // Under SWISSLOG "VE2-1" is turned into the province code QC; the Standard read below stores
    // the same text unchanged.
    read("<ve_prov:5>VE2-1", SWISSLOG);
    EXPECT_EQ(item(Item::PROVINCE), "QC");
    read("<ve_prov:5>VE2-1", Standard);
    EXPECT_EQ(item(Item::PROVINCE), "VE2-1");
    read("<mode:2>PH", Pardew);
    EXPECT_EQ(item(Item::Mode), "SSB");
    // A qsl_sent of n stores nothing under WinLog32, so the item stays absent instead of holding
    // "N".
    read("<qsl_sent:1>n<wl_remarks:3>abc", WinLog32);
    EXPECT_EQ(item(Item::QSL_Sent), "<absent>");
    EXPECT_EQ(item(Item::Comment), "abc");
}

TEST_F(OtherLoggersTest, SwisslogQSLActionsAndStatuses) {
    // The length 10 takes in the blank after BURO, and the action is still recognised and gives B.
    // The event "dx" stores no contest. Of the LoTW date only the first ten characters are
    // compared, leaving the time of day unchecked.
    read("<qsl_action:10>MNGR BURO <my_event:3>dx <l_lotw_send_date:13>20240105 1200", SWISSLOG);
    EXPECT_EQ(item(Item::QSL_SENT_VIA), "B");
    EXPECT_EQ(item(Item::CONTEST_ID), "<absent>");
    EXPECT_EQ(item(Item::APP_Varnoke_LotW_QSLSDATE).left(10), "2024-01-05");

    read("<qsl_action:4>OQRS<qsl_sent_via:1>D", SWISSLOG);
    EXPECT_EQ(item(Item::QSL_SENT_VIA), "D") << "oqrs leaves the item to a later tag";

    // The error count runs on from one read to the next, as read() resets only the record and the
    // buffer. The check is therefore made against the count taken just before.
    const int before = ADIF::importState().ErrorCount;
    read("<qsl_action:5>pigeon<qsl_sent_via:1>D", SWISSLOG);
    EXPECT_EQ(item(Item::QSL_SENT_VIA), "") << "an unknown action blocks a later QSL_SENT_VIA";
    EXPECT_EQ(ADIF::importState().ErrorCount, before + 1);
}

TEST_F(OtherLoggersTest, RequestMarkersAndExchangeRanksWinWhateverTheOrder) {
    read("<app_logger32_qsl:1>Y<qsl_sent:1>N");
    EXPECT_EQ(item(Item::QSL_Sent), "R");
    read("<qsl_sent:1>N<app_logger32_qsl:1>y");
    EXPECT_EQ(item(Item::QSL_Sent), "R");
    // Among the three recinfo tags the unnumbered one wins: "a" replaces the "c" already stored,
    // and the later "b" does not replace "a".
    read("<app_corvel_recinfo3:1>c<app_corvel_recinfo:1>a<app_corvel_recinfo2:1>b");
    EXPECT_EQ(item(Item::SRX_STRING), "a");
    // app_corvel_rcvd ranks above the recinfo tags. "r" replaces "a", and the "b" that follows
    // cannot displace it.
    read("<app_corvel_recinfo:1>a<app_corvel_rcvd:1>r<app_corvel_recinfo2:1>b");
    EXPECT_EQ(item(Item::SRX_STRING), "r");
    read("<app_corvel_rcvd:1>r<app_corvel_recinfo:1>a<app_corvel_rcvd:1>s");
    EXPECT_EQ(item(Item::SRX_STRING), "s") << "a second received exchange is stored as well";
    // The half degree becomes 30 minutes and the minus sign S. In this tag a positive longitude is
    // expected to come out as W, so the sign must not be read as east.
    read("<app_logger32_lat:6>-33.50<app_logger32_lng:5>151.0");
    EXPECT_EQ(item(Item::LAT), "33 30' S");
    EXPECT_EQ(item(Item::LON), "151 0' W");
}

// Each row gives a text, the style to read it under, the item to look at and its expected value.
// The lotw_sent pair shows the same text stored under Logic and ignored under Standard. The last
// row puts a second ordinary tag after the first, to show that the tag following is still reached.
TEST_F(OtherLoggersTest, EachNamedTagReachesItsHandlingAndOthersTheStandardOne) {
    struct Case {
        const char* text;
        int style;
        int item;
        const char* stored;
    } cases[] = {
        {"<app_tamsel_hq:4>dl1a", Standard, Item::SRX_STRING, "dl1a"},
        {"<APP_TAMSEL_EXCHANGE1:3>599", Standard, Item::SRX_STRING, "599"},
        {"<app_writelog_iota:6>eu-005", Standard, Item::IOTA, "EU-005"},
        {"<lotw_sent:1>y", Logic, Item::APP_Varnoke_LotW_QSL_SENT, "Y"},
        {"<lotw_sent:1>y", Standard, Item::APP_Varnoke_LotW_QSL_SENT, "<absent>"},
        {"<l_lotw_status:8>uploaded", SWISSLOG, Item::APP_Varnoke_LotW_QSL_SENT, "U"},
        {"<p_sub_region:3>abc", SWISSLOG, Item::APP_Varnoke_REGION, "abc"},
        {"<band:3>20m<name:3>Ann", Standard, Item::Name, "Ann"},
    };
    for (const Case& c : cases) {
        read(QString::fromLatin1(c.text), c.style);
        EXPECT_EQ(item(c.item), QString::fromLatin1(c.stored)) << c.text << " in style " << c.style;
    }
}

TEST_F(OtherLoggersTest, NonCompliantAddressesTakeTheRestOfTheirLine) {
    // The declared length 4 covers just "Main". NonCompliant reads on to the next tag, keeps the
    // blanks inside the address and drops those at its end, and the call that follows is still
    // read whole.
    read("<address:4>Main St   17  <call:4>K1AB", NonCompliant);
    EXPECT_EQ(item(Item::ADDRESS), "Main St   17");
    EXPECT_EQ(item(Item::Call), "K1AB");
    // With no surplus text the result is the same as by length, so the next tag is not swallowed.
    read("<address:4>Main<call:4>K1AB", NonCompliant);
    EXPECT_EQ(item(Item::ADDRESS), "Main");
    // Standard goes by the declared length and skips the rest up to the next tag.
    read("<address:4>Main St   17  <call:4>K1AB", Standard);
    EXPECT_EQ(item(Item::ADDRESS), "Main");
}

TEST_F(OtherLoggersTest, CreditListsToStatusLetters) {
    // Several rows repeat one text with another item, because a list can set one item and must
    // leave others alone. "<absent>" is the text item() returns for an item that was not imported.
    struct Case {
        const char* text;
        qint16 mode;
        int item;
        const char* expected;
    } cases[] = {
        {"<credit_submitted:14>DXCC:CARD, was", 0, Item::QSL_Rcvd, "S"},
        {"<credit_submitted:14>DXCC:CARD, was", 0, Item::WASVerified, "S"},
        {"<qsl_rcvd:1>V<credit_submitted:9>DXCC:CARD", 0, Item::QSL_Rcvd, "V"},
        {"<qsl_rcvd:1>Y<credit_granted:9>DXCC:CARD", 0, Item::QSL_Rcvd, "E"},
        {"<qsl_rcvd:1>B<credit_granted:9>DXCC:CARD", 0, Item::QSL_Rcvd, "B"},
        {"<credit_granted:29>DXCC_BAND:CARD,DXCC_MODE:CARD", 0, Item::QSL_Rcvd, "V"},
        {"<credit_granted:9>DXCC:LOTW", 0, Item::APP_Varnoke_LotW_QSL_RCVD, "E"},
        {"<lotw_qsl_rcvd:1>Y<credit_granted:9>DXCC:LOTW", 0, Item::APP_Varnoke_LotW_QSL_RCVD, "V"},
        {"<credit_granted:22>WAS,DXCC:CARD,DXCC_BAND", 3, Item::APP_Varnoke_LotW_QSL_RCVD, "V"},
        {"<credit_granted:22>WAS,DXCC:CARD,DXCC_BAND", 3, Item::WASVerified, "<absent>"},
        {"<credit_granted:22>WAS,DXCC:CARD,DXCC_BAND", 3, Item::QSL_Rcvd, "<absent>"},
        {"<credit_granted:8>WAS,,WAZ", 0, Item::WAZVerified, "<absent>"},
        {"<credit_granted:8>WAS,,WAZ", 0, Item::WASVerified, "V"},
        {"<credit_granted:9>IOTA:,WAZ", 0, Item::WAZVerified, "V"},
        {"<credit_submitted:3>WAS", 1, Item::WASVerified, "<absent>"},
        // No medium: the LoTW item when it is there, else the card item.
        {"<lotw_qsl_rcvd:1>Y<credit_submitted:4>DXCC", 0, Item::APP_Varnoke_LotW_QSL_RCVD, "S"},
        {"<lotw_qsl_rcvd:1>Y<credit_submitted:4>DXCC", 0, Item::QSL_Rcvd, "<absent>"},
        {"<qsl_rcvd:1>E<credit_submitted:4>DXCC", 0, Item::QSL_Rcvd, "E"},
        {"<lotw_qsl_rcvd:1>Y<credit_granted:4>DXCC", 0, Item::APP_Varnoke_LotW_QSL_RCVD, "V"},
        {"<lotw_qsl_rcvd:1>N<qsl_rcvd:1>Y<credit_granted:4>DXCC", 0, Item::QSL_Rcvd, "E"},
        {"<lotw_qsl_rcvd:1>N<qsl_rcvd:1>Y<credit_granted:4>DXCC", 0, Item::APP_Varnoke_LotW_QSL_RCVD, "N"},
        {"<qsl_rcvd:1>M<credit_granted:9>DXCC_BAND", 0, Item::QSL_Rcvd, "V"},
        {"<qsl_rcvd:1>N<credit_granted:9>DXCC_MODE", 0, Item::QSL_Rcvd, "M"},
        {"<qsl_rcvd:1>Y<credit_granted:14>DXCC_SATELLITE", 0, Item::QSL_Rcvd, "Y"},
        // A granted credit replaces whatever the family's item held.
        {"<app_varnoke_waz_invalid:1>Y<credit_granted:11>CQWAZ_MIXED", 0, Item::WAZVerified, "V"},
        {"<app_varnoke_waz_invalid:1>Y<credit_submitted:11>CQWAZ_MIXED", 0, Item::WAZVerified, "I"},
    };
    // The mode is passed on to Parse and changes the result: the mode 3 rows expect just the LoTW
    // item to be set, with the WAS and card items absent, and in mode 1 a submitted WAS stores
    // nothing. In mode 0 an empty entry ends the list, so "WAS,,WAZ" never reaches WAZ, whereas
    // the malformed "IOTA:" is passed over and WAZ is still stored.
    for (const Case& c : cases) {
        read(QString::fromLatin1(c.text), Standard, true, c.mode);
        EXPECT_EQ(item(c.item), QString::fromLatin1(c.expected)) << c.text << " mode " << c.mode;
    }
    // The rows above may have raised the error count already, so the comparison starts from its
    // present value. It rises by exactly one, so the valid WAZ after the bad entry adds no error.
    const int before = ADIF::importState().ErrorCount;
    read("<credit_granted:9>IOTA:,WAZ");
    EXPECT_EQ(ADIF::importState().ErrorCount, before + 1) << "the malformed entry is reported";
    EXPECT_TRUE(importProgress().ImportReport.text().contains(QStringLiteral("invalid award in credit_submitted: IOTA:")));
}

TEST_F(OtherLoggersTest, DX4WINCommentAndNotes) {
    // The rx= text is taken as kilohertz: 7012.5 / 1000 gives 7.0125. It is then cut out of the
    // comment, which keeps the blank that stood after it.
    read("<notes:25>rx=7012.5khz more words", DX4WINv8);
    EXPECT_EQ(item(Item::FREQ_RX), "7.0125");
    EXPECT_EQ(item(Item::Comment), " more words");
    // Under DX4WINv7 the words around "in" give name and QTH, and the comment still keeps the
    // whole text. The same notes under DX4WINv8 yield no name.
    read("<notes:14>Hans in Berlin", DX4WINv7);
    EXPECT_EQ(item(Item::Name), "Hans");
    EXPECT_EQ(item(Item::QTH), "Berlin");
    EXPECT_EQ(item(Item::Comment), "Hans in Berlin");
    read("<notes:14>Hans in Berlin", DX4WINv8);
    EXPECT_EQ(item(Item::Name), "<absent>");
    // A receive frequency is already in the record, so the rx= text is not cut out and stays in
    // the comment.
    read("<freq_rx:5>7.001<notes:9>rx=7012.5", DX4WINv8);
    EXPECT_EQ(item(Item::Comment), "rx=7012.5");
    read("<comment:9>LoTW: yes", DX4WINv7);
    EXPECT_EQ(item(Item::APP_Varnoke_LotW_QSL_RCVD), "Y");

    // The reader holds its place between calls, so the source must be set first. The blank after
    // the comma is dropped, and an empty string tells that the list is used up; a caller cannot
    // tell it from an empty entry.
    ADIF::SetCSVTokenSource(QStringLiteral("DXCC:CARD, WAS"));
    EXPECT_EQ(ADIF::etNextCSVToken(), "DXCC:CARD");
    EXPECT_EQ(ADIF::etNextCSVToken(), "WAS");
    EXPECT_EQ(ADIF::etNextCSVToken(), "");
}
