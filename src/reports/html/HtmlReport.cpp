/*
 * Writes the reports' HTML as whole lines to the file that TheReportFile returns at each call, so
 * a page is the sum of the calls in their order: start, tables with their rows and cells, end. The
 * caller keeps the nesting, closing each row and table it opened. Plain text is escaped on its way
 * in, and the QString forms of headings and cells wrap the escaped result in html::Raw and go on
 * to the Raw forms, which write it unchanged. The public functions write inside writeLines, which
 * keeps a standard exception from reaching the report.
 */
#include "reports/html/HtmlReport.h"

#include "common/ErrorLog.h"
#include "reports/ReportFile.h"

#include <algorithm>
#include <functional>

namespace html {

// One pass over the source, so the ampersands it puts in are not escaped again: A<B becomes
// A&lt;B. A second call on the result would turn that into A&amp;lt;B, so a text must be escaped
// exactly once on its way to the file.
QString escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace html

namespace CorvelModule {

namespace {

// Writes the lines, a failure reported under the writer's name.
void writeLines(const char* trace, const std::function<void(ReportFile&)>& write) {
    // Fetching the file lies inside the try as well, so its exceptions are reported too. Lines
    // written before an exception stay in the file, and the caller carries on without learning of
    // it.
    try {
        write(TheReportFile());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.") + QLatin1String(trace));
    }
}

void line(ReportFile& file, const QString& text) { file.writeLine(text); }

// Empty or blanks alone; a tab or a line break is text.
bool onlyBlanks(const QString& text) {
    // all_of is true for an empty range, which is how an empty or null text counts as blank.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The cell's text: the default when it is empty or only blanks.
QString cellText(const QString& escaped, const QString& defaultText) {
    // Expects text that is already escaped but a plain default. Testing the escaped form is sound
    // because escaping neither adds nor removes blanks. Two blanks with the default "-" give "-".
    return onlyBlanks(escaped) ? html::escape(defaultText) : escaped;
}

// Leaves both the cell and its font element open; the caller appends the content and then closes
// them, the font first.
QString tdStart(int width, const char* align, const QString& font) {
    return QStringLiteral("<td width=\"") + QString::number(static_cast<qint16>(width)) + QStringLiteral("%\" align=\"") +
           QLatin1String(align) + QStringLiteral("\"><font face=\"") + html::escape(font) + QStringLiteral("\">");
}

// Opens division, centring and table in that order; tableEnd closes them in reverse, so the two
// must be changed together.
void tableStart(ReportFile& file, int border, int width) {
    line(file, QStringLiteral("<div align=\"center\">"));
    line(file, QStringLiteral("<center>"));
    line(file, QStringLiteral("<table border=\"") + QString::number(static_cast<qint16>(border)) +
                   QStringLiteral("\" width=\"") + QString::number(static_cast<qint16>(width)) + QStringLiteral("%\">"));
}

void tableEnd(ReportFile& file) {
    line(file, QStringLiteral("</table>"));
    line(file, QStringLiteral("</center>"));
    line(file, QStringLiteral("</div>"));
}

} // namespace

void HTMLReportStart(const QString& title, const html::Raw& preface) {
    writeLines("HTMLReportStart", [&](ReportFile& file) {
        // Comes before the first line, so that the whole page is written in the encoding that the
        // charset line below declares.
        file.setHtml(true);
        const QString t = html::escape(title);
        line(file, QStringLiteral("<html>"));
        line(file, QStringLiteral("<head>"));
        line(file, QStringLiteral("<meta http-equiv=\"; Content - Language; \" content=\"; en - us; \">"));
        line(file, QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
        line(file, QStringLiteral("<title>") + t + QStringLiteral("</title>"));
        line(file, QStringLiteral("<style type=\"text/css\">"));
        // The HTML comment hides the rule from browsers that don't know style elements. The rule
        // asks the printer not to split a table across pages.
        line(file, QStringLiteral("  <!--"));
        line(file, QStringLiteral("  table { page-break-inside : avoid }"));
        line(file, QStringLiteral("  -->"));
        line(file, QStringLiteral("</style>"));
        line(file, QStringLiteral("</head>"));
        line(file, QStringLiteral("<body>"));
        // The preface goes out unescaped, as the first thing in the body and above the heading.
        if (!onlyBlanks(preface.text))
            line(file, preface.text);
        line(file, QStringLiteral("<h2 align=\"center\"><font face=\"Arial\">") + t + QStringLiteral("</font></h2>"));
    });
}

void HTMLReportEnd() {
    writeLines("HTMLReportEnd", [](ReportFile& file) {
        line(file, QStringLiteral("</BODY>"));
        line(file, QStringLiteral("</HTML>"));
    });
}

void HTMLTableStart(int border, int width) {
    writeLines("HTMLTableStart", [&](ReportFile& file) { tableStart(file, border, width); });
}

void HTMLTableEnd() {
    writeLines("HTMLTableEnd", [](ReportFile& file) { tableEnd(file); });
}

void HTMLTableTitle(const QString& title, const QString& anchor) {
    writeLines("HTMLTableTitle", [&](ReportFile& file) {
        // Uses the inner helpers rather than HTMLTableStart and HTMLTableEnd, so the title table
        // is one unit: an exception in it skips the rest and is reported once, under this
        // function's name.
        tableStart(file, 0, 50);
        line(file, QStringLiteral("<tr><td >&nbsp;</td></tr>"));
        line(file, QStringLiteral("<tr><td >&nbsp;</td></tr>"));
        line(file, QStringLiteral("<tr><td>"));
        line(file, QStringLiteral("<h3 align=\"center\"><font face=\"Arial\"><a name =\"") + html::escape(anchor) +
                       QStringLiteral("\">") + html::escape(title) + QStringLiteral("</font></h3>"));
        line(file, QStringLiteral("</td></tr>"));
        tableEnd(file);
    });
}

void HTMLRowStart() {
    writeLines("HTMLRowStart", [](ReportFile& file) { line(file, QStringLiteral("<tr>")); });
}

void HTMLRowEnd() {
    writeLines("HTMLRowEnd", [](ReportFile& file) { line(file, QStringLiteral("</tr>")); });
}

void HTMLTableHeading(const QString& text, const QString& font) {
    // The Raw wrapper selects the other overload; passing a QString here would make the function
    // call itself without end.
    HTMLTableHeading(html::Raw{html::escape(text)}, font);
}

void HTMLTableHeading(const html::Raw& text, const QString& font) {
    writeLines("HTMLTableHeading", [&](ReportFile& file) {
        line(file, QStringLiteral("<th><font face=\"") + html::escape(font) + QStringLiteral("\">") + text.text +
                       QStringLiteral("</font></th>"));
    });
}

void HTMLTableData(const QString& text, int width, const QString& font, const QString& defaultText) {
    HTMLTableData(html::Raw{html::escape(text)}, width, font, defaultText);
}

void HTMLTableData(const html::Raw& text, int width, const QString& font, const QString& defaultText) {
    writeLines("HTMLTableData", [&](ReportFile& file) {
        line(file, tdStart(width, "center", font) + cellText(text.text, defaultText) + QStringLiteral("</font></td>"));
    });
}

void HTMLTableDataBold(const QString& text, int width, const QString& font) {
    writeLines("HTMLTableData", [&](ReportFile& file) {
        // Tests for empty only, unlike cellText: a text of blanks is written as it is and gets no
        // "-".
        const QString shown = text.isEmpty() ? QStringLiteral("-") : html::escape(text);
        line(file, tdStart(width, "left", font) + QStringLiteral("<b>") + shown + QStringLiteral("</b></font></td>"));
    });
}

void HTMLTableDataLink(const QString& text, const QString& anchor, int width, const QString& font,
                       const QString& defaultText) {
    writeLines("HTMLTableDataLink", [&](ReportFile& file) {
        // The target after the # is escaped just as HTMLTableTitle escapes its anchor, so equal
        // strings given to both produce equal names.
        line(file, tdStart(width, "center", font) + QStringLiteral("<a href=\"#") + html::escape(anchor) +
                       QStringLiteral("\">") + cellText(html::escape(text), defaultText) +
                       QStringLiteral("</font></td>"));
    });
}

void HTMLData(const QString& text, const QString& tag, const QString& alignment, const QString& font) {
    writeLines("HTMLData", [&](ReportFile& file) {
        // The tag serves for both the opening and the closing element, so it must be a bare
        // element name such as h3, without attributes.
        const QString t = html::escape(tag);
        line(file, QStringLiteral("<") + t + QStringLiteral(" align=\"") + html::escape(alignment) +
                       QStringLiteral("\"><font face=\"") + html::escape(font) + QStringLiteral("\">") +
                       html::escape(text) + QStringLiteral("</font></") + t + QStringLiteral(">"));
    });
}

} // namespace CorvelModule
