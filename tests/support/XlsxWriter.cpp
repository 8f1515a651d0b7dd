/*
 * Writes a small Office Open XML workbook part by part into a zip archive. One pass over the
 * sheets writes each worksheet part at once and meanwhile collects what the other parts need: the
 * sheet list, the relationships, the content types and the shared strings. Those parts are written
 * after the loop, when they are complete. Failures to create the archive, to open a part or to
 * finish the archive are thrown as runtime_error.
 */
#include "support/XlsxWriter.h"

#include <QStringList>

#include <quazip.h>
#include <quazipfile.h>

#include <stdexcept>

namespace testsupport {

namespace {

// Double quotes are escaped along with the angle brackets and the ampersand, so the result fits an
// attribute value as well as element text.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Column letters count from 1 and have no zero digit, hence the c - 1 in both places. 26 gives Z;
// for 27 the first turn gives A and leaves c at 1, the second puts another A in front, which makes
// AA.
QString columnName(int column) {
    QString name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

// The part is closed before returning because a zip archive takes one open part at a time.
void add(QuaZip& zip, const QString& name, const QString& text) {
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        throw std::runtime_error("cannot add a part to the test workbook");
    file.write(text.toUtf8());
    file.close();
}

} // namespace

void writeXlsx(const QString& path, const std::vector<XlsxSheet>& sheets) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("cannot create the test workbook");
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    const QString ns = QStringLiteral("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
    // A cell refers to a shared string by its position here, so texts are only appended, never
    // sorted or removed.
    QStringList shared;
    QString book = head + QStringLiteral("<workbook ") + ns +
                   QStringLiteral(" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                  "<workbookPr/><sheets>");
    QString rels = head + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    QString types = head + QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    const int count = int(sheets.size());
    for (int i = 0; i < count; ++i) {
        const XlsxSheet& sheet = sheets[size_t(i)];
        // With three sheets the first goes to sheet3.xml and the last to sheet1.xml; the id rId1
        // in the workbook leads to sheet3.xml through the relationships.
        const QString part = QStringLiteral("sheet%1.xml").arg(count - i);
        book += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(escaped(sheet.name)).arg(i + 1);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/worksheet\" Target=\"worksheets/%2\"/>")
                    .arg(i + 1)
                    .arg(part);
        QString data = head + QStringLiteral("<worksheet ") + ns + QStringLiteral("><sheetData>");
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
            data += QStringLiteral("<row r=\"%1\">").arg(r + 1);
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const XlsxCell& cell = sheet.rows[r][c];
                const QString ref = columnName(int(c) + 1) + QString::number(r + 1);
                switch (cell.kind) {
                // No element is written, yet the cells after it keep their place through their own
                // reference: a text, an empty cell and a text in row 1 become A1 and C1.
                case XlsxCell::Empty: break;
                case XlsxCell::Shared:
                    // A text used again is stored once: the cells a, b, a get the indexes 0, 1, 0.
                    if (!shared.contains(cell.text))
                        shared << cell.text;
                    data += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(shared.indexOf(cell.text));
                    break;
                case XlsxCell::Inline:
                    // Both values go in with one call, so a percent sign in the cell's text is not
                    // taken for a place marker.
                    data += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, escaped(cell.text));
                    break;
                case XlsxCell::Number:
                case XlsxCell::Date:
                    // A date is stored as its serial number and differs from a number only in its
                    // style index. Seventeen significant digits let a double be read back exactly.
                    data += QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>")
                                .arg(ref)
                                .arg(cell.kind == XlsxCell::Date ? 1 : 0)
                                .arg(QString::number(cell.number, 'g', 17));
                    break;
                }
            }
            data += QStringLiteral("</row>");
        }
        data += QStringLiteral("</sheetData></worksheet>");
        add(zip, QStringLiteral("xl/worksheets/") + part, data);
        types += QStringLiteral("<Override PartName=\"/xl/worksheets/%1\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                     .arg(part);
    }
    // The letter in this id keeps it apart from the numbered ids of the sheets.
    rels += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    book += QStringLiteral("</sheets></workbook>");
    QString strings = head + QStringLiteral("<sst ") + ns + QStringLiteral(" count=\"%1\" uniqueCount=\"%1\">").arg(shared.size());
    // The strings are written in list order, which is what the indexes in the cells rely on. The
    // space attribute keeps blanks at the ends of a text.
    for (const QString& s : shared)
        strings += QStringLiteral("<si><t xml:space=\"preserve\">") + escaped(s) + QStringLiteral("</t></si>");
    strings += QStringLiteral("</sst>");
    // Style 1 is the built-in date format 14.
    const QString styles = head + QStringLiteral("<styleSheet ") + ns +
                           QStringLiteral("><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" "
                                          "applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
    types += QStringLiteral("</Types>");
    add(zip, QStringLiteral("[Content_Types].xml"), types);
    add(zip, QStringLiteral("xl/workbook.xml"), book);
    add(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
    add(zip, QStringLiteral("xl/sharedStrings.xml"), strings);
    add(zip, QStringLiteral("xl/styles.xml"), styles);
    zip.close();
    // Closing writes the archive's directory, so its error can be asked for only afterwards.
    if (zip.getZipError() != 0)
        throw std::runtime_error("cannot finish the test workbook");
}

} // namespace testsupport
