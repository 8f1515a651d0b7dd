// The workbook reader: sheets in workbook order and the text of each cell's
// value, from an .xlsx written here and the committed credit.xls (made by
// make_credit_xls.py); a file that is no workbook gives a clear error.
#include "platform/core/Error.h"
#include "platform/office/SpreadsheetReader.h"
#include "support/TempDir.h"
#include "support/XlsxWriter.h"

#include <QFile>

#include <quazip.h>
#include <quazipfile.h>

#include <gtest/gtest.h>

namespace {

using platform::office::SpreadsheetReader;
using testsupport::TempDir;
using testsupport::XlsxCell;

// The constructor does the opening, so a failure shows up as its exception. If nothing is thrown,
// the text returned lacks the prefix the caller looks for, and the test fails.
QString openError(const QString& path) {
    try {
        SpreadsheetReader book(path);
    } catch (const platform::Error& e) {
        return e.description();
    }
    return QStringLiteral("(opened)");
}

TEST(SpreadsheetReader, ReadsAnXlsxWorkbook) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("credit.xlsx"));
    // Nested lists of sheets, rows and cells. The third row is left empty on purpose, to see that
    // the row after it still counts as row 4.
    testsupport::writeXlsx(path, {{QStringLiteral("Mixed"),
                                   {{"Callsign", "Prefix", "Date"},
                                    {"K1ABC", XlsxCell::inlineText(QStringLiteral("k1 <inline>")), XlsxCell::date(43952),
                                     XlsxCell::value(14.25), XlsxCell::date(43952.5), "K1ABC"},
                                    {},
                                    {"W2XYZ"}}},
                                  {QStringLiteral("CW"), {{"Callsign"}, {"DL1AA"}}}});
    const SpreadsheetReader book(path);
    ASSERT_EQ(book.sheetCount(), 2);
    // The workbook's order, though the second sheet's part comes first.
    EXPECT_EQ(book.sheetName(0), QStringLiteral("Mixed"));
    EXPECT_EQ(book.sheetName(1), QStringLiteral("CW"));
    EXPECT_EQ(book.cell(0, QStringLiteral("A1")), QStringLiteral("Callsign"));
    // The column letter may be in lower case.
    EXPECT_EQ(book.cell(0, QStringLiteral("a2")), QStringLiteral("K1ABC"));
    EXPECT_EQ(book.cell(0, QStringLiteral("B2")), QStringLiteral("k1 <inline>"));
    // Date cells are stored as day numbers: 43952 is 2020-05-01 in the usual 1900 system. A
    // fraction is the time of day, so 43952.5 in E2 reads as noon and gets a time, while a whole
    // number reads as the date alone.
    EXPECT_EQ(book.cell(0, QStringLiteral("C2")), QStringLiteral("2020-05-01"));
    // This form of cell() takes the sheet counted from 0 but the row and column counted from 1, so
    // (0, 2, 4) is D2 on the first sheet.
    EXPECT_EQ(book.cell(0, 2, 4), QStringLiteral("14.25")) << "a number keeps its text";
    EXPECT_EQ(book.cell(0, 2, 5), QStringLiteral("2020-05-01 12:00:00"));
    EXPECT_EQ(book.cell(0, 2, 6), QStringLiteral("K1ABC")) << "a shared string used twice";
    EXPECT_EQ(book.cell(0, QStringLiteral("A3")), QString());
    EXPECT_EQ(book.cell(0, QStringLiteral("A4")), QStringLiteral("W2XYZ"));
    // The number of the last row, counted from 1 and including the empty row 3, not the number of
    // rows with content.
    EXPECT_EQ(book.lastRow(0), 4);
    EXPECT_EQ(book.cell(1, QStringLiteral("A2")), QStringLiteral("DL1AA"));
    for (const char* bad : {"", "A", "12", "A0", "1A", "A-1"})
        EXPECT_EQ(book.cell(0, QString::fromLatin1(bad)), QString()) << bad;
    // A sheet index past the end throws, unlike a malformed cell reference, which just reads as
    // empty.
    EXPECT_THROW(book.sheetName(2), platform::Error);
}

// What the writer above does not make: a custom date format, a number format
// that is no date, rich and phonetic runs, booleans and formula results,
// cells without references.
TEST(SpreadsheetReader, ReadsStylesRunsAndCellKindsOfAnXlsx) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("styled.xlsx"));
    {
        // The archive lives in its own block, so that it is closed and complete on disk before the
        // reader opens the same path.
        QuaZip zip(path);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        // The least set of parts for one sheet. The sheet is found through its relationship id,
        // and the target's leading slash makes the path start at the archive's root. The cells
        // carry no references, so their columns follow from their order, A to E. A cell's `s` is a
        // position in cellXfs: 1 leads to the date format 164, 2 to format 165, whose only letters
        // are in quotes.
        const std::pair<const char*, const char*> parts[] = {
            {"xl/workbook.xml", "<workbook xmlns:r=\"r\"><workbookPr date1904=\"1\"/><sheets>"
                                "<sheet name=\"Digital\" r:id=\"a\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"a\" Target=\"/xl/s.xml\"/></Relationships>"},
            {"xl/sharedStrings.xml", "<sst><si><r><t>K</t></r><r><t>1</t></r><rPh><t>x</t></rPh></si></sst>"},
            {"xl/styles.xml", "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
                              "<numFmt numFmtId=\"165\" formatCode=\"&quot;day&quot;0.00\"/></numFmts>"
                              "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs></styleSheet>"},
            {"xl/s.xml", "<worksheet><sheetData><row r=\"2\"><c t=\"s\"><v>0</v></c><c s=\"1\"><v>42490</v></c>"
                         "<c s=\"2\"><v>3.5</v></c><c t=\"b\"><v>1</v></c><c t=\"str\"><f>A1</f><v>W1</v></c>"
                         "</row></sheetData></worksheet>"},
        };
        for (const auto& [name, text] : parts) {
            // One entry at a time: each is closed before the next is opened, and closing the
            // archive afterwards writes its directory.
            QuaZipFile f(&zip);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))));
            f.write(text);
            f.close();
        }
        zip.close();
    }
    const SpreadsheetReader book(path);
    ASSERT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.sheetName(0), QStringLiteral("Digital"));
    EXPECT_EQ(book.cell(0, QStringLiteral("A2")), QStringLiteral("K1")) << "rich runs joined, phonetic left out";
    // Day numbers of the 1904 system lie 1462 lower: 42490 + 1462 = 43952, the same day as in the
    // workbook above.
    EXPECT_EQ(book.cell(0, QStringLiteral("B2")), QStringLiteral("2020-05-01")) << "1904 system";
    EXPECT_EQ(book.cell(0, QStringLiteral("C2")), QStringLiteral("3.5")) << "a quoted d is no date";
    EXPECT_EQ(book.cell(0, QStringLiteral("D2")), QStringLiteral("TRUE"));
    // A formula cell gives its stored result, W1, not the formula A1.
    EXPECT_EQ(book.cell(0, QStringLiteral("E2")), QStringLiteral("W1"));
}

TEST(SpreadsheetReader, ReadsAnXlsWorkbook) {
    // The workbook is found through an environment variable that must name the source tree;
    // without it the path does not lead there and the reader throws.
    const SpreadsheetReader book(qEnvironmentVariable("VARNOKE_SOURCE_DIR") +
                                 QStringLiteral("/tests/platform/office/credit.xls"));
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetName(0), QStringLiteral("Mixed"));
    EXPECT_EQ(book.sheetName(1), QStringLiteral("Phone"));
    EXPECT_EQ(book.cell(0, QStringLiteral("A2")), QStringLiteral("K1ABC"));
    EXPECT_EQ(book.cell(0, QStringLiteral("C2")), QStringLiteral("2020-05-01")) << "a date-styled serial";
    EXPECT_EQ(book.cell(0, QStringLiteral("C3")), QStringLiteral("14.25"));
    // A whole number reads without decimals, "7" and not "7.0".
    EXPECT_EQ(book.cell(0, QStringLiteral("D3")), QStringLiteral("7"));
    EXPECT_EQ(book.cell(0, QStringLiteral("B4")), QStringLiteral("Inline text"));
    EXPECT_EQ(book.cell(0, QStringLiteral("A4")), QStringLiteral("O'HARE"));
    EXPECT_EQ(book.cell(0, QStringLiteral("E2")), QString());
    EXPECT_EQ(book.cell(1, QStringLiteral("A2")), QStringLiteral("DL1AA"));
}

TEST(SpreadsheetReader, AFileThatIsNoWorkbookIsNamedInTheError) {
    TempDir dir;
    // Writes a file into the temporary folder and returns its path. The QFile closes when the
    // lambda returns, so the bytes are on disk before a reader opens it.
    auto write = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.file(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // A sound zip archive that holds no workbook, so opening gets past the archive and fails only
    // at the missing part.
    const QString zipWithoutBook = dir.file(QStringLiteral("nobook.xlsx"));
    {
        QuaZip zip(zipWithoutBook);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        QuaZipFile f(&zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("readme.txt"))));
        f.write("hello");
        f.close();
        zip.close();
    }
    // Each file with the error it should give. The extension does not decide: notes.xlsx and
    // cut.xlsx share one, but the first is plain text and refused as no workbook, while the second
    // starts like a zip archive and fails as a broken one. The file that starts as an .xls should
    // is likewise reported as unreadable, not as the wrong kind.
    const std::pair<QString, const char*> cases[] = {
        {write("notes.xlsx", "Callsign,Prefix\r\nK1ABC,K1\r\n"), "not an .xlsx or .xls workbook"},
        {write("empty.xls", ""), "not an .xlsx or .xls workbook"},
        {write("cut.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(100, '\0')), "not a readable .xls workbook"},
        {write("cut.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x')), "not a readable zip archive"},
        {zipWithoutBook, "the workbook has no part xl/_rels/workbook.xml.rels"},
        {dir.file(QStringLiteral("absent.xlsx")), ""},
    };
    for (const auto& [path, why] : cases) {
        const QString error = openError(path);
        // Every failure, whatever its cause, begins with this same sentence; the reason follows
        // it.
        EXPECT_TRUE(error.startsWith(QStringLiteral("the spreadsheet cannot be opened: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(why))) << error.toStdString();
    }
}

} // namespace
