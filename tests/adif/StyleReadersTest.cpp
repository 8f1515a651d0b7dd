// Files read by style: tab-delimited, Hamlog printouts, copies without
// binary tags; the end of a file import (award summary, display reset) and
// the doors of the command server (find, import by command).
#include "adif/import/CommandImports.h"
#include "adif/import/FileImport.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "adif/import/StripBinary.h"
#include "adif/otherloggers/TabDelimited.h"
#include "adif/import/UserItemADIFLink.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"
#include "support/TempDir.h"
#include "ImportLogFixture.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace stylereaderstest {

// The Log Page Display's filters: those applied to it.
class Filters final : public LogDisplayFilterLink {
public:
    // Notes the request before handing it to the base class, whose answer is returned unchanged,
    // so the recording does not alter what the caller sees.
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        filters << filter;
        captions << caption;
        return LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
    }
    // Both lists grow by one entry per call, so the same index in each belongs to the same
    // request.
    QStringList filters;
    QStringList captions;
};

// The user-defined items' definitions: captions and ADIF marks by index.
class UserItems final : public UserItemADIFLink {
public:
    // QList::value gives an empty string for an index past the end, so items a test does not list
    // simply have no caption.
    QString UserItemCaption(int index) override { return captions.value(index); }
    bool UserItemADIF(int index) override { return marked.contains(index); }
    QStringList captions;
    QList<int> marked;
};

// Shared ground for the tests: it replaces the display, filter and desktop links with recording
// ones and drives a whole file import through importFile. Each link object is declared before the
// ScopedLink that installs it, so on destruction the link is uninstalled while its object still
// exists.
class StyleReadersTest : public adiftest::ImportLogTest<> {
protected:
    // The base class sets up first; then the bands are loaded, and saving of import errors is
    // switched on because importFile reads the error file back.
    void SetUp() override {
        ImportLogTest::SetUp();
        loadBands();
        tab.options.SaveImportErrors = true;
    }
    void TearDown() override {
        // Some tests bind a recordset of the test database to the display. Binding an empty one
        // lets go of it before the base class tears down.
        logSession().display().bindDisplay(dao::Recordset());
        ImportLogTest::TearDown();
    }
    // The desktop that shows the import's report and error file.
    UrlCatcher opened;
    // Imports the text as a file under the style; the error file's text.
    QString importFile(const char* name, const QByteArray& text, int style) {
        // The error file's name is derived from this path: two.adi in the temporary folder reports
        // to two_error.txt beside it.
        const QString path = tmp.file(QString::fromLatin1(name));
        testsupport::writeFile(path, text);
        tab.options.ImportStyle = style;
        testsupport::DialogScript dialogs;
        // ImportQSOs is given no path and asks for one in a file dialog, so the answer has to be
        // queued before the call.
        dialogs.answerFile(path);
        ADIF::ImportQSOs(log);
        return QString::fromUtf8(testsupport::readFile(ADIF::ImportReportingFilename(path, "_error.txt")));
    }
    LogDisplayLink display;
    ScopedLink<LogDisplayLink> installedDisplay{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    Filters shownFilters;
    ScopedLink<LogDisplayFilterLink> installedFilters{shownFilters};
};

} // namespace stylereaderstest
using namespace stylereaderstest;

// The header has eight columns, found after an empty line and despite stray blanks and mixed case.
// The first row has ten cells, but the two extra ones are empty and do no harm; the second has
// nine with text in the last, which rejects the whole row.
TEST_F(StyleReadersTest, TabDelimitedFilesAreReadColumnByColumn) {
    const QString errors = importFile(
        "tdf.txt",
        "\n Call \tQSO_Begin_Date\tQSO_Begin_Time\tFreq\tBand\tMode\tComment\tnotes\n"
        "k1ab\t2023-01-15\t1234Z\t14.025.5\t20\tUSB\tone\ttwo\t\t\n"
        "   \n"
        "w1aw\t15 Jan 2023\t1300\t7.01\t40m\tCW\ta\tb\textra\n"
        "n1xx\t20230116\t0800\t0\t20M\tBPSK\t\t\n",
        ADIF::Style::TabDelimited);
    // The second point of 14.025.5 is dropped and its digits are kept, giving 14.0255.
    EXPECT_EQ(field("K1AB", "Freq").toDouble(), 14.0255);
    EXPECT_EQ(field("K1AB", "Band"), "20M");
    EXPECT_EQ(field("K1AB", "Mode"), "SSB");
    // Comment and notes feed the same field, joined by a comma and a blank in column order.
    EXPECT_EQ(field("K1AB", "Comment"), "one, two");
    EXPECT_TRUE(field("K1AB", "QSO_Begin").contains("12:34")) << field("K1AB", "QSO_Begin").toStdString();
    EXPECT_EQ(field("W1AW", "Call"), "<none>") << "more fields than columns";
    EXPECT_TRUE(errors.contains("Illegal - too many fields in record: w1aw")) << errors.toStdString();
    EXPECT_EQ(field("N1XX", "Mode"), "PSK31");
    EXPECT_EQ(field("N1XX", "Freq").toDouble(), 0.0);
    // A tab-delimited file has no header: the report names the file.
    EXPECT_TRUE(ADIF::importState().ImportHeader.startsWith(QStringLiteral("Imported from ") + tmp.file("tdf.txt")))
        << ADIF::importState().ImportHeader.toStdString();
}

TEST_F(StyleReadersTest, UserItemsTakeColumnsByCaptionAndByADIFName) {
    UserItems items;
    // Captions are matched without regard to case, so udf_park finds Park. Items 2 and 4 differ in
    // case alone, which makes them compete for the SKCC column. No item is captioned none, so the
    // cell under udf_none is dropped, as is the one under the bare prefix udf_.
    items.captions = {"Park", "POTA", "SKCC", "County2", "skcc"};
    items.marked = {1, 2, 4};
    ScopedLink<UserItemADIFLink> installed{items};
    importFile("udf.txt",
               "call\tqso_date\ttime_on\tband\tmode\tudf_park\tpota_ref\tSKCC\tcounty2\tudf_none\tudf_\n"
               "k1ab\t20230115\t1234\t20M\tCW\t K-0001 \tK-4566\t 123 \tHancock\tlost\tgone\n",
               ADIF::Style::TabDelimited);
    // Builds the field name from the zero-based item index: 2 gives APP_Varnoke_USER_DEFINED_2.
    auto user = [this](int n) { return field("K1AB", qPrintable(QStringLiteral("APP_Varnoke_USER_DEFINED_%1").arg(n))); };
    EXPECT_EQ(user(0), " K-0001 ") << "by caption, whether marked or not, the cell untrimmed";
    EXPECT_EQ(user(1), "K-4566") << "pota_ref fills the item captioned POTA";
    EXPECT_EQ(user(2), " 123 ") << "by ADIF name: the first marked item of that caption";
    EXPECT_EQ(user(3), "") << "a caption not marked for ADIF takes no plain column";
    EXPECT_EQ(user(4), "");
}

TEST_F(StyleReadersTest, ADIFTagsReachOnlyUserItemsMarkedForADIF) {
    UserItems items;
    items.captions = {"Park", "SKCC"};
    items.marked = {1};
    ScopedLink<UserItemADIFLink> installed{items};
    // The %1 lets one record serve two imports. The call tag declares a length of 4, so the
    // callsign put in must have four characters, or the tags after it would be read from the wrong
    // place.
    const char* record = "<call:4>%1<qso_date:8>20230115<time_on:4>1234<band:3>20M<mode:2>CW"
                         "<SKCC:5>12345<park:6>K-0001<pota_ref:6>K-4566<eor>\n";
    importFile("udf1.adi", QString::fromLatin1(record).arg("K1AB").toLatin1(), ADIF::Style::Standard);
    EXPECT_EQ(field("K1AB", "APP_Varnoke_USER_DEFINED_1"), "12345");
    // Park has a matching tag in the record but is not marked, so it stays empty. The pota_ref tag
    // has no item captioned POTA to go to here.
    EXPECT_EQ(field("K1AB", "APP_Varnoke_USER_DEFINED_0"), "");
    // With no item marked the flag is off and no unknown tag is offered.
    items.marked.clear();
    // A different callsign keeps this QSO apart from the first import's, which already has a value
    // in item 1.
    importFile("udf2.adi", QString::fromLatin1(record).arg("K2AB").toLatin1(), ADIF::Style::Standard);
    EXPECT_EQ(field("K2AB", "Call"), "K2AB");
    EXPECT_EQ(field("K2AB", "APP_Varnoke_USER_DEFINED_1"), "");
}

TEST_F(StyleReadersTest, ATabDelimitedHeaderWithoutEssentialColumnsEndsTheImport) {
    // The data row is well formed, yet it is not read: the header is judged first. One message
    // lists what is missing, with frequency and band counting as alternatives, and then quotes the
    // header.
    const QString errors = importFile("bad.txt", "call\tqso_date\ttime_on\n k1ab\t20230115\t1234\n",
                                      ADIF::Style::TabDelimited);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(errors.startsWith(
        "Illegal - header missing one or more essential fields: no FREQ or BAND field, no MODE field: call"))
        << errors.toStdString();

    QByteArray wide = "call\tqso_date\ttime_on\tband\tmode";
    // Adds c5 to c199 to the five named columns, 200 in all, one more than a header may have.
    for (int i = 5; i < 200; ++i)
        wide += "\tc" + QByteArray::number(i);
    EXPECT_TRUE(importFile("wide.txt", wide + "\n", ADIF::Style::TabDelimited)
                    .startsWith("Illegal - too many columns in header"));
    // The last column is a tab followed by c199, five bytes, so this removes exactly one column
    // with its separator.
    wide.chop(5); // 199 columns
    // The row fills five of the 199 columns; cells missing at the end of a row are accepted.
    importFile("fits.txt", wide + "\nk1ab\t20230115\t1234\t20m\tCW\n", ADIF::Style::TabDelimited);
    EXPECT_EQ(rows(), 1);
}

TEST_F(StyleReadersTest, TabDelimitedCreditListsKnowOnlyTheFileAwards) {
    importFile("credits.txt",
               "call\tqso_date\ttime_on\tband\tmode\tqsl_rcvd\tcredit_granted\tcredit_submitted\n"
               "k1ab\t20230115\t1234\t20M\tCW\tY\tDXCC:CARD,WAS\t\n"
               "k2ab\t20230115\t1234\t20M\tCW\t\tdxcc:card\t\n"
               "k3ab\t20230115\t1234\t20M\tCW\t\tWAS_BAND,IOTA_BASIC,:CARD,CQWPX:\tDXCC_SATELLITE,CQWAZ_BAND\n"
               "k4ab\t20230115\t1234\t20M\tCW\t\t\tCQWAZ_MIXED,VUCC_BAND\n",
               ADIF::Style::TabDelimited);
    // A granted DXCC credit by card overrides the plain Y in the qsl_rcvd column. The next row
    // shows that the same credit works in lower case and with that column empty.
    EXPECT_EQ(field("K1AB", "QSL_Rcvd"), "E");
    // WAS stands in the list without a medium and still counts as granted, which gives V.
    EXPECT_EQ(field("K1AB", "WASVerified"), "V");
    EXPECT_EQ(field("K2AB", "QSL_Rcvd"), "E");
    // Awards a file's list does not know, and entries with an empty award or medium, change nothing.
    EXPECT_EQ(field("K3AB", "WASVerified"), "");
    EXPECT_EQ(field("K3AB", "IOTAVerified"), "");
    EXPECT_EQ(field("K3AB", "WPXVerified"), "");
    EXPECT_EQ(field("K3AB", "WAZVerified"), "");
    // DXCC_SATELLITE is in the submitted list, where a known DXCC award would have left S here.
    EXPECT_NE(field("K3AB", "QSL_Rcvd"), "S");
    // The submitted list gives S where the granted list gives V. CQWAZ_MIXED is known, while
    // CQWAZ_BAND in the row above is not.
    EXPECT_EQ(field("K4AB", "WAZVerified"), "S");
    EXPECT_EQ(field("K4AB", "VUCCVerified"), "S");
}

TEST_F(StyleReadersTest, TabDelimitedDatesAndTimes) {
    // Digits without colons are padded on the left to four or six places: 5 becomes 0005 and 12345
    // becomes 012345. With colons each part is brought to two digits and missing seconds become
    // 00, so 12:345 loses its last digit and gives 123400. Four parts are not a time and give an
    // empty string.
    const std::pair<const char*, const char*> times[] = {{"1234", "1234"}, {"12345", "012345"}, {"12:34", "123400"},
                                                         {"1:2:3", "010203"}, {"12:345", "123400"}, {"5", "0005"},
                                                         {"1:2:3:4", ""}};
    for (const auto& [cell, expected] : times)
        EXPECT_EQ(ADIF::GetTDFTime(QString::fromLatin1(cell)), QString::fromLatin1(expected)) << cell;
    EXPECT_EQ(ADIF::GetTDFDate(" 2023-01-15 "), "20230115");
    EXPECT_EQ(ADIF::GetTDFDate("15 Jan 2023"), "20230115");
    EXPECT_EQ(ADIF::GetTDFDate("20230115"), "20230115");
    // Text that cannot be read as a date comes back as it was, not empty, so a caller cannot
    // detect failure by testing for an empty result.
    EXPECT_EQ(ADIF::GetTDFDate("not/a date"), "not/a date");
}

TEST_F(StyleReadersTest, HamlogPrintoutsAreReadQSOByQSO) {
    // No header is read: the box starts empty, without the last import's text.
    importProgress().ImportReport.setText(QStringLiteral("<last import's report>"));
    ADIF::importState().ImportHeader = QStringLiteral("<last import's header>");
    // A CALL line begins a new QSO, while the callsign in the first line applies to the log as a
    // whole and is stored in upper case as the station's. Dates must be day/month/year, so the
    // 2023-01-15 of the second QSO is refused. A bar after a value is not stored with it.
    importFile("hamlog.txt",
               "QSO LOG FOR: dl1abc\n"
               "CALL : K1ABC NAME: Joe |\n"
               "QTH: Boston Mass | x\n"
               "DATE: 15/01/2023\n"
               "TIMES START: 12:34 END: 12:40\n"
               "FREQ: 14.025.0 MODE: C.W.\n"
               "REPORTS SENT: 599 RCVD: 579 |\n"
               "QSL SENT: YES on 16/01/2023\n"
               "QSO COMMENTS: thanks for the QSO\n"
               "CALL : W1AW\n"
               "DATE: 2023-01-15\n"
               "TIMES START: 13:00\n",
               ADIF::Style::Hamlog);
    EXPECT_EQ(rows(), 1) << "the second QSO has no date of the printout's form";
    EXPECT_EQ(field("K1ABC", "Name"), "Joe");
    // The printout names no band; 14.025.0 is read as 14.025 MHz, which lies in 20M.
    EXPECT_EQ(field("K1ABC", "Band"), "20M");
    EXPECT_EQ(field("K1ABC", "Mode"), "CW");
    EXPECT_EQ(field("K1ABC", "RST_Sent"), "599");
    EXPECT_EQ(field("K1ABC", "RST_Rcvd"), "579");
    EXPECT_EQ(field("K1ABC", "QSL_Sent"), "Y");
    // The printout's comments go to the QSL message, not to the Comment field.
    EXPECT_EQ(field("K1ABC", "QSLMsg"), "thanks for the QSO");
    EXPECT_EQ(field("K1ABC", "STATION_CALLSIGN"), "DL1ABC");
    EXPECT_TRUE(field("K1ABC", "QSO_End").contains("12:40"));
    EXPECT_EQ(ADIF::importState().IllegalCount, 1);
    const QString box = importProgress().ImportReport.text();
    EXPECT_TRUE(box.startsWith(QStringLiteral("Illegal - "))) << box.toStdString();
    EXPECT_TRUE(ADIF::importState().ImportHeader.isEmpty());

    // Each x is replaced by a letter and a blank, which makes 300 words, but the count returned
    // stops at 256.
    EXPECT_EQ(ADIF::ParseTextLine(QString(300, QLatin1Char('x')).replace(QLatin1Char('x'), "w ")), 256);
}

TEST_F(StyleReadersTest, BinaryTagsAreLeftOutAndAccentedTextStays) {
    // The declared length decides where a value ends: the five bytes a<b>c are one comment, and
    // the <b> inside is not taken for a tag.
    QByteArray text = "Header text\r\n<eoh>\r\n"
                      "<call:4>K1AB<qso_date:8:d>20230115<time_on:4>1234<comment:5>a<b>c<picture:4>";
    // The length is passed explicitly because the data ends in a zero byte, which would otherwise
    // end the string early.
    text += QByteArray("\x01\x02\xff\x00", 4);
    // The name takes eight bytes in UTF-8 but declares 6, so the length has to be counted in
    // characters here.
    text += "<name:6>J\xc3\xa9r\xc3\xb4me<eor>\r\n";
    // The literal is split after hex 7f because the b that follows is itself a hex digit and would
    // be read as part of the escape.
    text += "<call:4>W1AW<qso_date:8>20230115<time_on:4>1300<notes:3>a\tb<qth:3>a\x7f"
            "b<eor>\r\n<call:4>N1XX<tru";
    // A copy from an earlier import is replaced.
    testsupport::writeFile(ADIF::TemporaryBinaryImportPath(), "<call:4>OLD1<eor>\r\n");
    // The Logic style imports from a copy without binary tags, kept at the temporary path where
    // the old file was just put.
    const QString errors = importFile("binary.adi", text, ADIF::Style::Logic);
    EXPECT_EQ(field("K1AB", "Comment"), "a<b>c");
    EXPECT_EQ(field("K1AB", "Name"), QString::fromUtf8("J\xc3\xa9r\xc3\xb4me")) << "UTF-8 text stays";
    // Notes would have landed in Comment, so an empty field shows that the tag was dropped whole
    // rather than just cleared of its tab.
    EXPECT_EQ(field("W1AW", "Comment"), "") << "a tab is a control byte";
    EXPECT_EQ(field("W1AW", "QTH"), QString::fromLatin1("a\x7f" "b")) << "127 is printable";
    EXPECT_FALSE(errors.contains("picture")) << "a tag left out is not reported: " << errors.toStdString();
    // The header line, each tag with what follows it up to the next tag (so
    // empty lines after a line end), and no unfinished tag at the end.
    EXPECT_EQ(testsupport::readFile(ADIF::TemporaryBinaryImportPath()),
              QByteArray("Header text\r\n\r\n<eoh>\r\n\r\n<call:4>K1AB\r\n<qso_date:8:d>20230115\r\n<time_on:4>1234\r\n"
                         "<comment:5>a<b>c\r\n<name:6>J\xc3\xa9r\xc3\xb4me\r\n<eor>\r\n\r\n<call:4>W1AW\r\n<qso_date:8>20230115\r\n"
                         "<time_on:4>1300\r\n<qth:3>a\x7f" "b\r\n<eor>\r\n\r\n<call:4>N1XX\r\n"));

    // The tab's progress line counts kilobytes read of the file's, and goes
    // whichever way the copy ends.
    EXPECT_EQ(tab.stripLine, (QStringList{"show 0", "0", "0", "hide"}));
    // The tag, 2999 bytes of value and the record end make 3020 bytes, shown as 3 kilobytes. The
    // file before it has only a few hundred bytes and so counts as 0.
    const QString big = tmp.file("big.adi");
    testsupport::writeFile(big, "<comment:2999>" + QByteArray(2999, 'x') + "<eor>\r\n");
    tab.stripLine.clear();
    EXPECT_EQ(ADIF::StripBinary(big, tmp.file("copy.txt")), ADIF::StripResult::Copied);
    EXPECT_EQ(tab.stripLine, (QStringList{"show 3", "0", "3", "hide"}));

    // Abort during the copy ends the import.
    tab.stripLine.clear();
    // The request is made before the copy starts and is still honoured: the line is shown and
    // hidden again, but the closing count is missing.
    ADIF::RequestImportAbort();
    EXPECT_EQ(ADIF::StripBinary(tmp.file("binary.adi"), tmp.file("copy.txt")), ADIF::StripResult::Aborted);
    // The request is withdrawn here so that the next result can come only from the missing file.
    ADIF::ResetImportAbort();
    EXPECT_EQ(ADIF::StripBinary(tmp.file("missing.adi"), tmp.file("copy.txt")), ADIF::StripResult::Failed);
    EXPECT_EQ(tab.stripLine, (QStringList{"show 0", "0", "hide"})) << "a file that cannot be read shows nothing";

    // A copy left empty ends the import without a word: no end of the
    // import, no report, no completion time.
    importProgress().ImportCompleteTime.setCaption(QString());
    const int before = rows();
    // The tag takes 11 bytes and its data 2. Since this is the only tag and it is binary, nothing
    // is left to copy.
    importFile("onlybinary.adi", QByteArray("<picture:2>\x01\x02", 13), ADIF::Style::Logic);
    EXPECT_FALSE(QFile::exists(tmp.file("onlybinary_error.txt"))) << "nothing reported";
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(importProgress().ImportCompleteTime.caption(), QString());
    // Even this silent way out has to clear the flag, or the import would still count as running.
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
}

TEST_F(StyleReadersTest, TheEndOfAFileImportSummarisesAndResetsTheDisplay) {
    tab.options.CreateImportProgressReport = true;
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Options::SetWAZProgressDisplayCheck(true);
    importFile("two.adi", "<call:4>K1AB<qso_date:8>20230115<time_on:4>1234<eor>\n", ADIF::Style::Standard);
    // These settings are not held by the fixture's tab, so the test switches them off itself once
    // the import is done.
    Options::SetRealtimeProgressDisplayCheck(2, false);
    Options::SetWAZProgressDisplayCheck(false);
    const QString summary = QString::fromUtf8(testsupport::readFile(tmp.file("two_progress.txt")));
    EXPECT_TRUE(summary.startsWith("\r\n\r\nSummary\r\n\r\n   DXCC Entities\r\n\r\n      first QSOs         : 0\r\n"))
        << summary.toStdString();
    // The sections keep a fixed order, and an award whose progress display is off, such as IOTA
    // here, gets none.
    EXPECT_LT(summary.indexOf("   WAS States"), summary.indexOf("   WAZ Zones"));
    EXPECT_FALSE(summary.contains("IOTA"));
    EXPECT_TRUE(summary.endsWith("      first verifications: 0\r\n\r\n"));
    // The import ends by applying an empty selection to the display; the caption's trailing blank
    // is part of the expected text.
    EXPECT_EQ(shownFilters.captions.last(), "Filter: None ");
    EXPECT_FALSE(QFile::exists(tmp.file("two_error.txt"))) << "a clean import deletes its error file";
}

TEST_F(StyleReadersTest, FindFiltersTheDisplayOnTheBoundCallsign) {
    logSession().display().bindDisplay(db.openRecordset(QStringLiteral("QSOs")));
    // Date and time are joined into one begin stamp with seconds of 00, and the apostrophe is
    // doubled so that it does not end the quoted callsign in the filter.
    ADIF::Find("<qso_date:8>20240105<time_on:4>0930<call:6>O'HARA<eor>");
    ASSERT_EQ(shownFilters.filters.size(), 1);
    EXPECT_EQ(shownFilters.filters[0], "QSO_Begin = #2024-01-05 09:30:00# AND Call = 'O''HARA'");
    EXPECT_EQ(shownFilters.captions[0], "O'HARA at 2024-01-05 09:30:00");
    // Seconds of 75 are out of range and fall back to 00 instead of voiding the search. Below, the
    // fifth digit of 09301 is ignored in the same way.
    ADIF::Find("<qso_date:8>20240105<time_on:6>093075<call:4>K1AB<eor>");
    EXPECT_TRUE(shownFilters.filters.last().startsWith("QSO_Begin = #2024-01-05 09:30:00#"));
    ADIF::Find("<qso_date:8>20240105<time_on:5>09301<call:4>K1AB<eor>");
    EXPECT_TRUE(shownFilters.filters.last().startsWith("QSO_Begin = #2024-01-05 09:30:00#"));
    ADIF::Find("<qso_date:8>20240105<call:4>K1AB<eor>");
    ADIF::Find("<qso_date:8>20240105<time_on:4>0930<call:4>K1AB");
    // The three searches that could be read each added one filter; the last two added none.
    EXPECT_EQ(shownFilters.filters.size(), 3) << "no time, or no end of record: the display stays";

    // The filter selects exactly that QSO, apostrophe and all.
    log.addNew();
    log.setValue("Call", "O'HARA");
    // The filter compares for equality, so the stored begin must match to the second.
    log.setValue("QSO_Begin", "2024-01-05 09:30:00");
    log.update();
    dao::Recordset found = db.openRecordset(QStringLiteral("QSOs"), shownFilters.filters[0]);
    EXPECT_EQ(found.recordCount(), 1);
}

TEST_F(StyleReadersTest, AnImportByCommandReadsTheNamedFile) {
    // ExecuteDDEImport takes only a path and works on this shared recordset, so the test lends it
    // the fixture's log and puts an empty one back at the end.
    CorvelModule::LogRecordset() = log;
    const QString path = tmp.file("cmd.adi");
    testsupport::writeFile(path, "<call:4>K1AB<qso_date:8>20230115<time_on:4>1234<eor>\n"
                                 "<call:4>W1AW<qso_date:8>20230115<time_on:4>1300<eor>\n");
    ADIF::ExecuteDDEImport(path);
    // Neither record has a band or a mode, yet both are logged: the essential columns demanded of
    // a tab-delimited header are not demanded here.
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(QFile::exists(tmp.file("cmd_error.txt"))) << "no problem: no error file";

    // A file of that name this program did not write is left alone.
    testsupport::writeFile(tmp.file("cmd_error.txt"), "mine");
    testsupport::writeFile(path, "<qso_date:8>20230115<time_on:4>1234<eor>\n");
    ADIF::ExecuteDDEImport(path);
    EXPECT_EQ(testsupport::readFile(tmp.file("cmd_error.txt")), "mine");
    // Asked after the import, the function still gives the name the import wrote to, although a
    // file now exists there.
    const QString elsewhere = ADIF::CommandImportErrorFilename(path);
    EXPECT_NE(elsewhere, tmp.file("cmd_error.txt"));
    EXPECT_TRUE(testsupport::readFile(elsewhere).contains("missing callsign"));
    QFile::remove(elsewhere);

    testsupport::DialogScript dialogs;
    // A file that cannot be opened is reported in a message box, which needs its answer queued
    // beforehand.
    dialogs.answerMsgBox(platform::vbOK);
    ADIF::ExecuteDDEImport(tmp.file("absent.adi"));
    EXPECT_TRUE(dialogs.calls().back().text.startsWith("Unable to open file " + tmp.file("absent.adi") +
                                                       " for import as directed - "));
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    CorvelModule::LogRecordset() = dao::Recordset();
}

TEST_F(StyleReadersTest, AnImportByCommandRefusedOnceItHoldsTheLockGivesTheLockBack) {
    CorvelModule::LogRecordset() = log;
    const QString path = tmp.file("cmd.adi");
    testsupport::writeFile(path, "<call:4>K1AB<qso_date:8>20230115<time_on:4>1234<eor>\n");
    // This first run shows that the file and the lock are in order, so the later refusal can only
    // come from the current QSO. It also leaves a QSO for the display to stand on.
    ADIF::ExecuteDDEImport(path);
    ASSERT_EQ(rows(), 1);
    logSession().display().bindDisplay(db.openRecordset(QStringLiteral("QSOs")));
    // The current QSO is found invalid at the second look, after the lock was taken.
    class TurnsInvalid final : public CurrentQSOLink {
    public:
        // Answers true at the first check and false from then on, because the counter is compared
        // before it is raised.
        bool ValidFields(bool) override { return checks++ == 0; }
        int checks = 0;
    } current;
    ScopedLink<CurrentQSOLink> installed{current};
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    ADIF::ExecuteDDEImport(path);
    // Two checks prove that the import passed the first look and was stopped at the second, the
    // case in which a lock has to be released.
    ASSERT_EQ(current.checks, 2);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith("Cannot import from file " + path));
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(logSession().lock().commandInProgress()) << "the refusal gives the command lock back";
    CorvelModule::LogRecordset() = dao::Recordset();
}
