// The QRZ logbook's ADIF record of a QSO: fields, letters, credits, grids and
// the bytes both builders give.
#include "QRZFixture.h"

namespace qrztest {
namespace {

using Items = std::initializer_list<std::pair<int, const char*>>;

TEST_F(QRZTest, TheRecordOfAPlainQSOHoldsItsItemsInTheLogbooksOrder) {
    // Without this option the start 12:34:56 would be sent as 123400, and the comparison of the
    // whole record would fail.
    Options::SetQRZIncludeSecondsCheck(true);
    // The whole text is compared, so the order of the fields, the space after each value and the
    // closing space and carriage return are all fixed here. The items are given in another order
    // than the record's.
    EXPECT_EQ(QRZModule::QRZADIF(qso({{Item::DXCCID, "291"}, {Item::Freq, "14.025"}, {Item::RST_Sent, "599"}})),
              s("<CALL:4>W1AW <DXCC:3>291 <QSO_DATE:8>20240301 <TIME_ON:6>123456 <MODE:2>CW <BAND:3>20M "
                "<FREQ:6>14.025 <RST_SENT:3>599 <STATION_CALLSIGN:5>K1ABC <EOR> \r"));
}

// The log's "Include seconds in uploaded QSOs" option: clear (its default),
// the start is given to the minute with seconds "00".
TEST_F(QRZTest, TheStartTimeCarriesSecondsOnlyWhenTheLogIncludesThem) {
    // Both values are set outright, so the outcome doesn't hang on the option's default.
    for (const bool seconds : {false, true}) {
        Options::SetQRZIncludeSecondsCheck(seconds);
        const QString record = QRZModule::QRZADIF(qso({{Item::QSO_Begin, "2024-03-01 12:34:56"}}));
        EXPECT_TRUE(record.contains(seconds ? s("<TIME_ON:6>123456 ") : s("<TIME_ON:6>123400 ")))
            << seconds << " " << record.toStdString();
    }
}

TEST_F(QRZTest, TheRecordCarriesWhatTheLogbookReadsOfEachItem) {
    // Each case adds its items to the plain QSO of qso(), or replaces them, and looks for one
    // piece of text that must be in the record and one that must not.
    struct Case {
        const char* what;
        // An initializer_list doesn't own its elements. They live as long as the cases array
        // because that is filled directly from braces; assigning a braced list to this member
        // later would leave it pointing at elements already gone.
        Items items;
        const char* present; // "" for none
        const char* absent;  // "" for none
    };
    // Lengths count the characters of the value as sent. "<b>bold" loses its "<" and becomes
    // "b>bold", 6. München counts 7 although its UTF-8 form has 8 bytes, and the four-byte symbol
    // in the name becomes one "?", so "Jo?" counts 3. In the credits, "DXCC:LOTW,WAS" is 9 + 1 + 3
    // = 13. Three grids send only the first two, 4 + 1 + 4 = 9, while four are all sent, 4 × 4 + 3
    // = 19.
    const Case cases[] = {
        {"a leading ! is dropped", {{Item::Call, "!W1AW"}}, "<CALL:4>W1AW ", "!"},
        {"a < is removed before the length", {{Item::Comment, "<b>bold"}}, "<NOTES:6>b>bold ", ""},
        {"a value of < alone is no field", {{Item::Comment, "<<"}}, "", "NOTES"},
        {"digital voice", {{Item::Mode, "digvoice"}}, "<MODE:12>DIGITALVOICE ", ""},
        {"card X with LoTW V", {{Item::QSL_Rcvd, "X"}, {Item::APP_Varnoke_LotW_QSL_RCVD, "V"}}, "", "QSL_RCVD"},
        {"card X with LoTW N", {{Item::QSL_Rcvd, "X"}, {Item::APP_Varnoke_LotW_QSL_RCVD, "N"}}, "<QSL_RCVD:1>I ", ""},
        {"card S is Y", {{Item::QSL_Rcvd, "S"}}, "<QSL_RCVD:1>Y ", ""},
        {"eQSL X after card S",
         {{Item::QSL_Rcvd, "S"}, {Item::APP_Varnoke_EQSL_QSL_RCVD, "X"}},
         "",
         "EQSL_QSL_RCVD"},
        {"eQSL X after card R",
         {{Item::QSL_Rcvd, "R"}, {Item::APP_Varnoke_EQSL_QSL_RCVD, "X"}},
         "<EQSL_QSL_RCVD:1>I ",
         ""},
        {"credits of card B, LoTW S, WAZ V and WAS S",
         {{Item::QSL_Rcvd, "B"},
          {Item::APP_Varnoke_LotW_QSL_RCVD, "S"},
          {Item::WAZVerified, "V"},
          {Item::WASVerified, "S"}},
         "<CREDIT_SUBMITTED:13>DXCC:LOTW,WAS <CREDIT_GRANTED:37>DXCC:CARD, DXCC_BAND:CARD,CQWAZ_MIXED ",
         ""},
        {"card V keeps its credits over LoTW V",
         {{Item::QSL_Rcvd, "V"}, {Item::APP_Varnoke_LotW_QSL_RCVD, "V"}},
         "<CREDIT_GRANTED:41>DXCC:CARD, DXCC_BAND:CARD, DXCC_MODE:CARD ",
         "LOTW"},
        {"card E gives way to LoTW V",
         {{Item::QSL_Rcvd, "E"}, {Item::APP_Varnoke_LotW_QSL_RCVD, "V"}},
         "<CREDIT_GRANTED:41>DXCC:LOTW, DXCC_BAND:LOTW, DXCC_MODE:LOTW ",
         "CREDIT_SUBMITTED"},
        {"three grids send two",
         {{Item::GRIDSQUARE, "FN42"}, {Item::APP_Varnoke_Grid2, "FN43"}, {Item::APP_Varnoke_Grid3, "FN52"}},
         "<VUCC_GRIDS:9>FN42,FN43 ",
         ""},
        {"four grids",
         {{Item::GRIDSQUARE, "FN42"},
          {Item::APP_Varnoke_Grid2, "FN43"},
          {Item::APP_Varnoke_Grid3, "FN52"},
          {Item::APP_Varnoke_Grid4, "FN53"}},
         "<VUCC_GRIDS:19>FN42,FN43,FN52,FN53 ",
         ""},
        {"no sent date", {{Item::QSLSDATE, "4000-01-01"}}, "", "QSLSDATE"},
        {"a received date", {{Item::QSLRDATE, "2024-04-02"}}, "<QSLRDATE:8>20240402 ", ""},
        {"an IOTA reference", {{Item::IOTA, "NA-001"}}, "<IOTA:6>NA-001 ", ""},
        {"a character outside Windows-1252 is one ?", {{Item::Name, "Jo\xF0\x9F\x93\xBB"}}, "<NAME:3>Jo? ", ""},
        {"a Windows-1252 character counts one", {{Item::QTH, "M\xC3\xBCnchen"}}, "<QTH:7>M\xC3\xBCnchen ", ""},
        {"no ARRL section outside its entities", {{Item::DXCCID, "230"}, {Item::ARRL_SECT, "CT"}}, "", "ARRL_SECT"},
        {"the myQTH ID alone when the log has no such myQTH", {{Item::MYQTHID, "Home"}}, "<APP_VARNOKE_MY_QTHID:4>Home ",
         "MY_CITY"},
    };
    for (const Case& c : cases) {
        const QString record = QRZModule::QRZADIF(qso(c.items));
        // Every text contains the empty one, so "" has to be skipped; in the check for absence
        // below it would fail each time.
        if (*c.present)
            EXPECT_TRUE(record.contains(s(c.present))) << c.what << ": " << record.toStdString();
        // The search covers the whole record, so "QSL_RCVD" also rules out EQSL_QSL_RCVD, and
        // "LOTW" rules out a LoTW credit of any kind.
        if (*c.absent)
            EXPECT_FALSE(record.contains(s(c.absent))) << c.what << ": " << record.toStdString();
        EXPECT_TRUE(record.endsWith(s("<EOR> \r"))) << c.what;
    }
}

// QRZADIF builds from a record and QRZCurrentADIF from the item boxes; the two must agree to the
// byte. The comment's &, = and + have a meaning in form-encoded text, so they would show a
// difference in treatment.
TEST_F(QRZTest, ARowAndTheItemBoxesOfOneQSOGiveTheSameBytes) {
    const QSORecord q = qso({{Item::Comment, "a & b = c+d"}, {Item::QSL_Rcvd, "M"}, {Item::Freq, "7.0305"}});
    addQSO(q);
    dao::Recordset rs = db.openRecordset(s("QSOs"));
    // The boxes are filled from the stored row and not from q, so both builders start from the
    // same values, whatever the database did to them.
    const QSORecord stored = QSORecord::fromRow(rs);
    ShowQSOInItemBoxes(stored);
    const QString fromRow = QRZModule::QRZADIF(stored);
    // Two empty records would be equal as well, so this check keeps the comparison below from
    // passing when both builders fail.
    EXPECT_FALSE(fromRow.isEmpty());
    EXPECT_EQ(QRZModule::QRZCurrentADIF(), fromRow);
}

TEST_F(QRZTest, ABeginThatIsNoDateGivesNoRecordAndIsLogged) {
    // The unreadable begin gives an empty text instead of a record without a date, so a caller
    // must test for it. The log line names the bad text and the callsign.
    EXPECT_EQ(QRZModule::QRZADIF(qso({{Item::QSO_Begin, "not a date"}})), QString());
    EXPECT_TRUE(errorLog().contains(s("QRZModule.QRZADIF: invalid QSO Begin date: not a date, Callsign = W1AW")))
        << errorLog().toStdString();
    // The item-box builder refuses the same QSO but logs under its own name, with its state in
    // place of the date.
    ShowQSOInItemBoxes(qso({{Item::QSO_Begin, "not a date"}}));
    EXPECT_EQ(QRZModule::QRZCurrentADIF(), QString());
    EXPECT_TRUE(errorLog().contains(s("QRZModule.QRZCurrentADIF, theState = 3")));
}

TEST_F(QRZTest, AUserItemGoesUnderItsCaptionWhenMarkedForADIFAndPOTAAsPOTA_REF) {
    // The offset from FirstUserDefined is the number used for the caption and the ADIF mark, so +1
    // goes with caption 1.
    const QSORecord q = qso({{Item::FirstUserDefined + 1, "K-0817"}, {Item::FirstUserDefined + 2, "12"},
                             {Item::FirstUserDefined + 3, "no"}});
    // Spaces around the caption and its letter case don't matter: " Pota " is still recognised,
    // and the field is sent as POTA_REF.
    Options::SetUDFCaption(1, s(" Pota "));
    Options::SetUDFADIF(1, true);
    Options::SetUDFCaption(2, s("CLUBNR"));
    Options::SetUDFADIF(2, true);
    // Item 3 gets a caption but no mark, and relies on SetUp's reset of the options to have it
    // unmarked.
    Options::SetUDFCaption(3, s("HIDDEN"));
    const QString record = QRZModule::QRZADIF(q);
    EXPECT_TRUE(record.contains(s("<POTA_REF:6>K-0817 "))) << record.toStdString();
    EXPECT_TRUE(record.contains(s("<CLUBNR:2>12 ")));
    EXPECT_FALSE(record.contains(s("HIDDEN"))) << "an item not marked for ADIF";
}

} // namespace
} // namespace qrztest
