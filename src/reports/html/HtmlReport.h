#pragma once

#include <QString>

// The HTML writer of the reports: the page head, centred tables, title
// tables and cells, each written as whole lines to the open report file
// (reports/ReportFile.h), which HTMLReportStart switches to Windows-1252.
// Every text is escaped (& < > " '): callsigns, bands, modes and filter
// captions come from imports and siblings. Only an html::Raw passes as it
// stands (the operator's own optional HTML, the program's own markup).
namespace html {

struct Raw {
    QString text;
};

// & < > " and ' as character references.
QString escape(const QString& text);

} // namespace html

namespace CorvelModule {

// <html>, the head with the title and the table style, <body>, the preface
// (only when it holds more than blanks) and the title as a centred heading.
void HTMLReportStart(const QString& title, const html::Raw& preface);
void HTMLReportEnd();
// A centred division and a table of the border and width (per cent).
void HTMLTableStart(int border, int width);
void HTMLTableEnd();
// A borderless table holding two empty rows and the title as a heading that
// carries an anchor of that name.
void HTMLTableTitle(const QString& title, const QString& anchor);
void HTMLRowStart();
void HTMLRowEnd();
// A heading cell; the Raw form carries the program's own markup ("<small>").
void HTMLTableHeading(const QString& text, const QString& font);
void HTMLTableHeading(const html::Raw& text, const QString& font);
// A centred cell of the width; the default text when the text is empty or
// only blanks.
void HTMLTableData(const QString& text, int width, const QString& font, const QString& defaultText);
void HTMLTableData(const html::Raw& text, int width, const QString& font, const QString& defaultText);
// A left-aligned bold cell; "-" for an empty text.
void HTMLTableDataBold(const QString& text, int width, const QString& font);
// The same cell as HTMLTableData, its text a link to the anchor on the page.
void HTMLTableDataLink(const QString& text, const QString& anchor, int width, const QString& font,
                       const QString& defaultText);
// One element of the tag and alignment holding the text in the font.
void HTMLData(const QString& text, const QString& tag, const QString& alignment, const QString& font);

} // namespace CorvelModule
