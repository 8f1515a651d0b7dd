// .xlsx: a zip archive of XML parts, read with QuaZip and QXmlStreamReader.
#include "platform/office/SpreadsheetReader.h"

#include "platform/core/Error.h"

#include <QSet>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace platform::office::detail {

namespace {

// Throws the bare reason; the SpreadsheetReader constructor puts its prefix before it.
[[noreturn]] void fail(const QString& why) { throw platform::Error(err::PathFileAccessError, why); }

// A part of the archive; empty when absent and not required.
QByteArray part(QuaZip& zip, const QString& name, bool required) {
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) {
        if (required)
            fail(QStringLiteral("the workbook has no part ") + name);
        return {};
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the part ") + name + QStringLiteral(" cannot be read"));
    QByteArray bytes = file.readAll();
    file.close();
    // The archive's checksum is compared when a fully read file is closed, so the error is tested
    // after close(); tested earlier, damaged bytes could pass as good.
    if (file.getZipError() != UNZ_OK)
        fail(QStringLiteral("the part ") + name + QStringLiteral(" is damaged"));
    return bytes;
}

// Call it after the read loop: atEnd() is true on an error as well as at the end of the document,
// so without this check a truncated part would pass for a shorter one.
void checkXml(const QXmlStreamReader& xml, const QString& name) {
    if (xml.hasError())
        fail(QStringLiteral("the part ") + name + QStringLiteral(" is not valid XML: ") + xml.errorString());
}

// The text of an <si> or <is> element: its <t> runs, phonetic runs left out.
QString richText(QXmlStreamReader& xml) {
    // Expects the reader on the start tag of the element and leaves it on the matching end tag, so
    // the caller's loop goes on with what follows. The name is copied because the reader's own
    // view of it changes with the next token.
    const QString end = xml.name().toString();
    QString text;
    int skip = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A phonetic run holds a <t> of its own, which would otherwise be added to the visible
            // text. Ordinary runs are joined: <t>Ab</t> and <t>c</t> give "Abc".
            if (xml.name() == QLatin1String("rPh"))
                ++skip;
            else if (xml.name() == QLatin1String("t") && skip == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --skip;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Each <si> adds one entry, even an empty one, because cells name their string by its
        // position in this list.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << richText(xml);
    }
    checkXml(xml, QStringLiteral("xl/sharedStrings.xml"));
    return strings;
}

// Whether a number format's code shows a date or a time: a d, m, y, h or s
// outside quotes, brackets and escapes (the elapsed-time forms [h] count).
bool dateCode(const QString& code) {
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The next character is a literal, a width or a fill, not a format letter, so it is
            // passed over: the h in 0_h does not make a date.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            const QString inner = code.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() && (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') ||
                                     inner[0] == QLatin1Char('s')))
                return true;
            // With no closing bracket the scan must end here; i would otherwise become -1 and the
            // loop would start again from the first character, without end.
            if (close < 0)
                break;
            // Jumps to the closing bracket, so the d of [Red] in [Red]0.00 is not taken for a day.
            i = close;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        } else if (c == QLatin1Char(';')) {
            break; // the first section decides
        }
    }
    return false;
}

// Built-in formats are known by their number alone and need no numFmt element, so dateCode may
// never see them. Format 14, a short date, is one.
bool builtInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// For each cell style (the s attribute), whether it shows a date.
std::vector<bool> dateStyles(const QByteArray& bytes) {
    std::vector<bool> styles;
    // Without a styles part no style shows a date, so the numbers of the sheets stay plain
    // numbers.
    if (bytes.isEmpty())
        return styles;
    QSet<int> customDates;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                // Number formats stand before cellXfs in the styles part, so customDates is filled
                // by the time the cell styles look their ids up in it.
                if (dateCode(xml.attributes().value(QLatin1String("formatCode")).toString()))
                    customDates.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                // Only the xf elements in cellXfs are counted. cellStyleXfs holds xf elements too,
                // and counting those would shift every index that the cells' s attributes refer
                // to.
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                styles.push_back(customDates.contains(id) || builtInDateFormat(id));
                xml.skipCurrentElement();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, QStringLiteral("xl/styles.xml"));
    return styles;
}

// Text that is no number is returned as it stands. A negative value in a date style is written as
// a number, so -1 gives "-1" and not a date.
QString numberText(const QString& raw, bool date, bool date1904) {
    bool ok = false;
    const double v = raw.toDouble(&ok);
    if (!ok)
        return raw;
    if (date && v >= 0)
        return SpreadsheetReader::serialDateText(v, date1904);
    return QString::number(v, 'g', 15);
}

void readSheet(const QByteArray& bytes, const QString& name, const QStringList& strings,
               const std::vector<bool>& dates, bool date1904, SpreadsheetReader::Sheet& sheet) {
    QXmlStreamReader xml(bytes);
    // The position of the last cell read, from which a cell or row without an r attribute takes
    // its place.
    int row = 0, column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            // A missing r reads as 0, which puts the row directly after the one before.
            row = r > 0 ? r : row + 1;
            column = 0;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // The default is the next column; parseReference overwrites it when the cell has a
        // reference. After D3, a cell without one becomes column 5 of row 3.
        int r = row, c = column + 1;
        if (a.hasAttribute(QLatin1String("r")) &&
            !SpreadsheetReader::parseReference(a.value(QLatin1String("r")).toString(), r, c))
            fail(QStringLiteral("the sheet ") + name + QStringLiteral(" names a cell badly"));
        row = r;
        column = c;
        const QString type = a.value(QLatin1String("t")).toString();
        // A missing s attribute reads as 0, which is the default style, the first entry of dates.
        const int style = a.value(QLatin1String("s")).toInt();
        QString value, inlineText;
        bool hasInline = false;
        // Reads on to the end tag of this cell, gathering the value and inline text in whichever
        // order they come. The attributes were copied first because each readNext replaces them.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = richText(xml);
                    hasInline = true;
                } else {
                    // Passes over other children, such as the formula in <f>; its stored result is
                    // in <v>.
                    xml.skipCurrentElement();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            // The index comes from the file, so it is checked before use: with 3 strings, 0 to 2
            // are accepted, and an empty or non-numeric value fails.
            if (!ok || index < 0 || index >= strings.size())
                fail(QStringLiteral("the sheet ") + name + QStringLiteral(" names a shared string that is absent"));
            text = strings[index];
        } else if (type == QLatin1String("inlineStr")) {
            text = hasInline ? inlineText : value;
        } else if (type == QLatin1String("b")) {
            text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            text = value;
        } else if (!value.isEmpty()) {
            // A style number beyond the styles read counts as no date style, so the cell is
            // written as a plain number.
            const bool date = type == QLatin1String("d") ? false
                                                         : style >= 0 && size_t(style) < dates.size() && dates[size_t(style)];
            text = type == QLatin1String("d") ? value.left(10) : numberText(value, date, date1904);
        }
        // Cells that have only a style are not stored, so they do not raise lastRow. A second cell
        // at the same position replaces the first.
        if (!text.isEmpty())
            sheet.cells.insert(SpreadsheetReader::key(row, column), text);
    }
    checkXml(xml, name);
}

// Turns a relationship target into a name in the archive, where names have no leading slash.
// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while "/xl/worksheets/sheet1.xml"
// only loses its slash.
QString partPath(const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

} // namespace

// Works from the outside in: relationships, then the workbook's sheet list, then the strings and
// styles the cells refer to by index, and the sheets last. A failure at any step throws, so a
// partly read workbook is never returned.
std::vector<SpreadsheetReader::Sheet> readXlsx(const QString& path) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        fail(QStringLiteral("the file is not a readable zip archive"));
    // The relationships give each sheet's part.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(part(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               xml.attributes().value(QLatin1String("Target")).toString());
        }
        checkXml(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
    }
    std::vector<std::pair<QString, QString>> order; // name, part
    bool date1904 = false;
    {
        QXmlStreamReader xml(part(zip, QStringLiteral("xl/workbook.xml"), true));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = xml.attributes().value(QLatin1String("date1904")).toString();
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                // Matches the local name, so r:id is found whatever prefix the file gives the
                // namespace; sheetId has a different local name and is not picked up.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                if (!targets.contains(id))
                    fail(QStringLiteral("the workbook's sheet ") + xml.attributes().value(QLatin1String("name")).toString() +
                         QStringLiteral(" has no part"));
                order.emplace_back(xml.attributes().value(QLatin1String("name")).toString(), partPath(targets.value(id)));
            }
        }
        checkXml(xml, QStringLiteral("xl/workbook.xml"));
    }
    const QStringList strings = sharedStrings(part(zip, QStringLiteral("xl/sharedStrings.xml"), false));
    const std::vector<bool> dates = dateStyles(part(zip, QStringLiteral("xl/styles.xml"), false));
    std::vector<SpreadsheetReader::Sheet> sheets;
    // Follows the workbook's own list and not the relationships, whose hash keeps no order, so
    // sheet index 0 is the first sheet listed.
    for (const auto& [name, partName] : order) {
        SpreadsheetReader::Sheet sheet;
        sheet.name = name;
        readSheet(part(zip, partName, true), partName, strings, dates, date1904, sheet);
        sheets.push_back(std::move(sheet));
    }
    zip.close();
    return sheets;
}

} // namespace platform::office::detail
