// The records Club Log is sent: the upload record's fields, letters and
// credits, the delete record, and the "Export ADIF for Club Log" file.
#include "online/clublog/ClubLogFixture.h"

#include "adif/export/ExportServicesLink.h"
#include "adif/export/ExportWriters.h"
#include "common/Versions.h"
#include "online/OnlineLinks.h"
#include "online/clublog/ClubLogRecord.h"
#include "support/TempDir.h"

#include <QRegularExpression>

namespace clublogtest {
namespace {

using Items = std::initializer_list<std::pair<int, const char*>>;

// Starts from the fixture's station QSO and overwrites the items named. An empty string blanks an
// item, while leaving it out keeps the base value.
QSORecord with(Items items) {
    QSORecord qso = stationQSO();
    for (const auto& [item, value] : items)
        qso[item] = s(value);
    return qso;
}

// The value of a field of the record, or "<none>"; its length must be right.
QString fieldOf(const QString& record, const char* tag) {
    // The < ties the match to the whole tag name: a search for QSL_RCVD would otherwise also hit
    // the end of LOTW_QSL_RCVD.
    const QRegularExpression re(s("<") + QLatin1String(tag) + s(":(\\d+)>"));
    const QRegularExpressionMatch m = re.match(record);
    if (!m.hasMatch())
        return s("<none>");
    const QString value = record.mid(m.capturedEnd(), m.captured(1).toInt());
    // The value is cut by its declared length and a blank must follow. If CALL declared 3 for
    // W1AW, the final W would stand here and the check would fail.
    EXPECT_EQ(record.at(m.capturedEnd() + value.size()), u' ') << tag;
    return value;
}

class ClubLogRecordTest : public ClubLogTest {};

TEST_F(ClubLogRecordTest, AQSOsRecordHoldsItsFieldsInTheirOrder) {
    // The callsign loses its blanks and its !, E is sent as V, and the sent date 4000-01-01 yields
    // no field. The comment loses its <, which a reader could take for the start of a tag.
    const QSORecord qso = with({{Item::Call, " !w1aw "},
                                {Item::DXCCID, "291"},
                                {Item::Freq, "14.025"},
                                {Item::RST_Sent, "599"},
                                {Item::RST_Rcvd, "579"},
                                {Item::GRIDSQUARE, "FN31"},
                                {Item::APP_Varnoke_Grid2, "FN32"},
                                {Item::QSL_Rcvd, "E"},
                                {Item::QSLSDATE, "4000-01-01"},
                                {Item::QSLRDATE, "2024-03-05"},
                                {Item::Comment, "a <b> c"}});
    // Lengths count the value after these changes: the comment had 7 characters, and a b> c has 6.
    // The first grid is sent twice, alone and in the VUCC list.
    EXPECT_EQ(ClubLogModule::ClubLogADIF(qso),
              s("<CALL:4>w1aw <DXCC:3>291 <TIME_ON:4>1403 <QSO_DATE:8>20240201 <MODE:2>CW <BAND:3>20m "
                "<FREQ:6>14.025 <RST_SENT:3>599 <RST_RCVD:3>579 <GRIDSQUARE:4>FN31 <VUCC_GRIDS:9>FN31,FN32 "
                "<QSL_RCVD:1>V <EQSL_AG:1>U <STATION_CALLSIGN:5>K1ABC <QSLRDATE:8>20240305 <NOTES:6>a b> c "
                "<CREDIT_GRANTED:9>DXCC:CARD <EOR> \r"));
    Options::SetClubLogIncludeSecondsCheck(true);
    EXPECT_EQ(fieldOf(ClubLogModule::ClubLogADIF(qso), "TIME_ON"), s("140307"));
}

TEST_F(ClubLogRecordTest, ConfirmationLettersAreTranslatedAndCreditsSummed) {
    // Card letter E earns the plain DXCC credit, M adds the mode, and V adds band and mode; S is
    // sent as Y and earns nothing. With V from both card and LoTW, the card's credits are written.
    // An X is left out when another source confirms, as in X/V and E/X/X, but sent as N when none
    // does, as in X/N/X.
    const struct {
        const char *card, *lotw, *eqsl, *waz;
        const char *qslRcvd, *lotwRcvd, *eqslRcvd, *credit;
    } cases[] = {
        {"B", "V", "", "V", "V", "V", "<none>", "DXCC:LOTW, DXCC_BAND:LOTW, DXCC_MODE:LOTW,CQWAZ_MIXED"},
        {"E", "N", "", "", "V", "N", "<none>", "DXCC:CARD"},
        {"V", "V", "", "", "V", "V", "<none>", "DXCC:CARD, DXCC_BAND:CARD, DXCC_MODE:CARD"},
        {"S", "N", "", "", "Y", "N", "<none>", "<none>"},
        {"M", "", "", "V", "V", "<none>", "<none>", "DXCC:CARD, DXCC_MODE:CARD,CQWAZ_MIXED"},
        {"X", "V", "", "", "<none>", "V", "<none>", "DXCC:LOTW, DXCC_BAND:LOTW, DXCC_MODE:LOTW"},
        {"X", "N", "X", "", "N", "N", "N", "<none>"},
        {"E", "X", "X", "", "V", "<none>", "<none>", "DXCC:CARD"},
        {"", "S", "Y", "V", "<none>", "Y", "Y", "CQWAZ_MIXED"},
    };
    for (const auto& c : cases) {
        const QString record = ClubLogModule::ClubLogADIF(with({{Item::QSL_Rcvd, c.card},
                                                                {Item::APP_Varnoke_LotW_QSL_RCVD, c.lotw},
                                                                {Item::APP_Varnoke_EQSL_QSL_RCVD, c.eqsl},
                                                                {Item::WAZVerified, c.waz}}));
        const std::string what = std::string(c.card) + "/" + c.lotw + "/" + c.eqsl;
        EXPECT_EQ(fieldOf(record, "QSL_RCVD"), s(c.qslRcvd)) << what;
        EXPECT_EQ(fieldOf(record, "LOTW_QSL_RCVD"), s(c.lotwRcvd)) << what;
        EXPECT_EQ(fieldOf(record, "EQSL_QSL_RCVD"), s(c.eqslRcvd)) << what;
        EXPECT_EQ(fieldOf(record, "CREDIT_GRANTED"), s(c.credit)) << what;
    }
    // These awards are joined by a bare comma, the DXCC entries by a comma and a blank. VUCC
    // becomes VUCC_BAND and WPX becomes CQWPX, while the N for WAZ adds nothing.
    EXPECT_EQ(ClubLogModule::CreditGranted(with({{Item::IOTAVerified, "V"},
                                                 {Item::VUCCVerified, "V"},
                                                 {Item::WASVerified, "V"},
                                                 {Item::WPXVerified, "V"},
                                                 {Item::WAZVerified, "N"}})),
              s("IOTA,VUCC_BAND,WAS,CQWPX"));
}

TEST_F(ClubLogRecordTest, FromTheItemBoxesEveryRejectedLetterIsSentAsN) {
    // The same letters give another result with this source: X/V sends N for the card instead of
    // leaving the field out, and E/X/X sends N for both LoTW and eQSL.
    const struct {
        const char *card, *lotw, *eqsl;
        const char *qslRcvd, *lotwRcvd, *eqslRcvd;
    } cases[] = {
        {"X", "V", "", "N", "V", "<none>"},
        {"E", "X", "X", "V", "N", "N"},
        {"Y", "", "X", "Y", "<none>", "N"},
    };
    for (const auto& c : cases) {
        const QString record = ClubLogModule::ClubLogADIF(with({{Item::QSL_Rcvd, c.card},
                                                                {Item::APP_Varnoke_LotW_QSL_RCVD, c.lotw},
                                                                {Item::APP_Varnoke_EQSL_QSL_RCVD, c.eqsl}}),
                                                          ClubLogModule::RecordSource::ItemBoxes);
        const std::string what = std::string(c.card) + "/" + c.lotw + "/" + c.eqsl;
        EXPECT_EQ(fieldOf(record, "QSL_RCVD"), s(c.qslRcvd)) << what;
        EXPECT_EQ(fieldOf(record, "LOTW_QSL_RCVD"), s(c.lotwRcvd)) << what;
        EXPECT_EQ(fieldOf(record, "EQSL_QSL_RCVD"), s(c.eqslRcvd)) << what;
    }
    // A begin box that is no date is an error of the builder, not a refusal.
    EXPECT_EQ(ClubLogModule::ClubLogADIF(with({{Item::QSO_Begin, "yesterday"}}), ClubLogModule::RecordSource::ItemBoxes),
              QString());
    EXPECT_TRUE(errorLog().contains(s("ClubLogModule.ClubLogCurrentADIF"))) << errorLog().toStdString();
    // Both sources return an empty string for such a start but log it differently; this check
    // keeps the two paths apart.
    EXPECT_FALSE(errorLog().contains(s("invalid QSO Begin date"))) << errorLog().toStdString();
}

TEST_F(ClubLogRecordTest, ModesGridsAndFrequenciesFollowTheirRules) {
    // The VUCC list holds two grids or four: with three it falls back to the first two, and
    // without the second there is no list, whatever follows. A blank frequency is left out while 0
    // is sent as it stands, so the rule is about blank, not zero.
    const struct {
        Items items;
        const char* tag;
        const char* value;
    } cases[] = {
        {{{Item::Mode, "DigVoice"}}, "MODE", "DIGITALVOICE"},
        {{{Item::Mode, "DIGITALVOICE"}}, "MODE", "DIGITALVOICE"},
        {{{Item::Mode, ""}}, "MODE", "<none>"},
        {{{Item::GRIDSQUARE, "FN31"}, {Item::APP_Varnoke_Grid2, "FN32"}, {Item::APP_Varnoke_Grid3, "FN41"}},
         "VUCC_GRIDS",
         "FN31,FN32"},
        {{{Item::GRIDSQUARE, "FN31"},
          {Item::APP_Varnoke_Grid2, " FN32 "},
          {Item::APP_Varnoke_Grid3, "FN41"},
          {Item::APP_Varnoke_Grid4, "FN42"}},
         "VUCC_GRIDS",
         "FN31,FN32,FN41,FN42"},
        {{{Item::GRIDSQUARE, "FN31"}, {Item::APP_Varnoke_Grid3, "FN41"}, {Item::APP_Varnoke_Grid4, "FN42"}},
         "VUCC_GRIDS",
         "<none>"},
        {{{Item::Freq, ""}}, "FREQ", "<none>"},
        {{{Item::Freq, "0"}}, "FREQ", "0"},
        {{{Item::QSLSDATE, ""}}, "QSLSDATE", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldOf(ClubLogModule::ClubLogADIF(with(c.items)), c.tag), s(c.value)) << c.tag << " " << c.value;
}

TEST_F(ClubLogRecordTest, AQSOWithoutAStartGivesNoRecordAndAnErrorLogLine) {
    EXPECT_EQ(ClubLogModule::ClubLogADIF(with({{Item::QSO_Begin, "yesterday"}})), QString());
    EXPECT_TRUE(errorLog().contains(
        s("ClubLogModule.ClubLogADIF: invalid QSO Begin date: yesterday, Callsign = W1AW")))
        << errorLog().toStdString();
}

TEST_F(ClubLogRecordTest, TheDeleteRecordNamesTheQSOAndTheClubLogCallsign) {
    EXPECT_EQ(ClubLogModule::ClubLogDeleteADIF(stationQSO(), s("k1abc")),
              s("<CALL:4>W1AW <TIME_ON:4>1403 <QSO_DATE:8>20240201 <MODE:2>CW <BAND:3>20m <QSLCALL:5>k1abc <EOR> \r"));
    Options::SetClubLogIncludeSecondsCheck(true);
    // The seconds option applies here too, so a deletion gives the time in the same form as an
    // upload. A blank mode drops its field instead of sending an empty one.
    EXPECT_EQ(ClubLogModule::ClubLogDeleteADIF(with({{Item::Mode, ""}}), s("K1ABC")),
              s("<CALL:4>W1AW <TIME_ON:6>140307 <QSO_DATE:8>20240201 <BAND:3>20m <QSLCALL:5>K1ABC <EOR> \r"));
}

TEST_F(ClubLogRecordTest, TheExportFileHasTheHeaderAndOneLinePerQSO) {
    testsupport::TempDir dir;
    // Cleared first so that the link used below is the one InstallServiceExports sets, and again
    // at the end so that it does not reach later tests.
    Link<ExportServicesLink>::install(nullptr);
    InstallServiceExports();
    ExportServicesLink& exports = Link<ExportServicesLink>::current();
    ASSERT_TRUE(exports.ServiceExportAvailable(true));
    const QString path = dir.file(s("ClubLog.adi"));
    ASSERT_TRUE(ADIF::OpenExportFile(path, false, nullptr));
    exports.WriteServiceExportHeader(true);
    EXPECT_TRUE(exports.ExportServiceRecord(true, stationQSO()));
    // A QSO without a start has no record, yet the call returns true and an empty line is written.
    EXPECT_TRUE(exports.ExportServiceRecord(true, with({{Item::QSO_Begin, ""}})));
    ADIF::CloseExportFile();
    Link<ExportServicesLink>::install(nullptr);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(s("\r\n"));
    // Four header lines, one line for each of the two QSOs, and the empty text after the last line
    // break make 7.
    ASSERT_EQ(lines.size(), 7) << lines.join(s("|")).toStdString();
    EXPECT_TRUE(lines[0].startsWith(s("ADIF QSL records generated by Varnoke ") + Common::Version() + s(" for Club Log on ")));
    EXPECT_TRUE(lines[0].endsWith(s(" UTC")));
    EXPECT_EQ(lines.mid(1, 2), QStringList({s("<ProgramID:7>Varnoke "), s("<ADIF_Ver:4>1.00 ")}));
    EXPECT_EQ(lines[3], s("<EOH>"));
    EXPECT_EQ(lines[4], ClubLogModule::ClubLogADIF(stationQSO()));
    // The record's own carriage return stands before the line break, so the file has two in a row;
    // the split takes the second and leaves the first here.
    EXPECT_TRUE(lines[4].endsWith(s("<EOR> \r")));
    EXPECT_EQ(lines[5], QString()) << "a QSO without a record";
    EXPECT_EQ(lines[6], QString());
}

} // namespace
} // namespace clublogtest
