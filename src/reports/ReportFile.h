#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The one report file of the program: every text and HTML report is written
// through it, one at a time, line by line with CR LF line ends. Text reports
// are UTF-8 with their column widths counted in characters; an HTML page is
// written in Windows-1252, a character outside that page as a numeric
// character reference, so that its bytes match the page's declaration and
// nothing is lost.
namespace CorvelModule {

class ReportFile {
public:
    // The program's one report file.
    static ReportFile& instance();

    // Opens the pathname: after the end of an existing file when append is
    // set (created when missing), else as a new or emptied file. False when
    // it cannot be opened or when a report file is open already.
    bool open(const QString& pathname, bool append);
    bool isOpen() const;
    QString pathname() const;

    // Windows-1252 with numeric character references (an HTML page) instead
    // of UTF-8, until the file is closed.
    void setHtml(bool html);
    bool html() const { return html_; }

    // The current line of a text report, for the column printers
    // (Common::PrintField and the like); endLine ends it.
    QTextStream& stream();
    void endLine();
    // A whole line.
    void writeLine(const QString& text);

    // Closes the file; what was written stays.
    void close();
    // Writes out what is still buffered and closes the file; throws when
    // any of the report could not be written (a full disk), so that the
    // report ends as an error instead of being shown cut short.
    void finish();

private:
    ReportFile();
    ~ReportFile();
    struct Impl;
    Impl* impl_;
    bool html_ = false;
};

// The report file.
ReportFile& TheReportFile();

// Opens the report file on the pathname: for appending while the report
// append flag is set, otherwise for output. False, with nothing shown, when
// it cannot be opened.
bool OpenReportFile(const QString& pathname);
// Opens it for output whatever the append flag (a report that always
// replaces its file).
bool OpenReportFileForOutput(const QString& pathname);

// Five empty lines when the report append flag is set; otherwise nothing.
void AppendSeparator();

// Finishes a text report: the separator, the file closed and, unless the
// append flag or the abort flag is set, the file opened for the operator
// (OpenFinishedReport).
void CloseReportFile(const QString& pathname);

// Opens a finished report with the program the desktop associates with its
// type; when none opens it, the operator is told the report's full path
// (Common::OpenDocument). Only a report's own kinds are opened (.txt, .htm,
// .adi and .csv, any case); any other pathname is left closed and the
// refusal goes to the debug log, so a script's report path can never start
// a program.
void OpenFinishedReport(const QString& pathname);

// Whether a report may be written to a pathname that a script named. Refused,
// with the reason when one is asked for: an empty pathname, a folder, the
// open log or its -wal and -shm files, the error log, anything in the
// settings folder, and a program file. Links are followed before the test.
// The open log's -journal file is refused too, and so is each of
// alsoRefused (a script and its own log file).
bool ReportPathAllowed(const QString& pathname, QString* reason = nullptr, const QStringList& alsoRefused = {});

// Alignment codes of the log grid's columns, as AlignText takes them.
enum ReportAlignment { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

// The text padded with blanks to the width (in characters): left, the text
// then the blanks; right, the blanks less one, the text and one blank (the
// text alone when it fills the width); centre, half the slack before it
// (halves to the even count) and the rest after it. Any other alignment
// gives "". The text is never cut: a text longer than the width is reported
// as an error and gives "".
QString AlignText(int alignment, const QString& text, int width);

// Closes the report file when the scope ends, however it ends.
class ReportFileCloser {
public:
    ReportFileCloser() = default;
    ~ReportFileCloser() { TheReportFile().close(); }
    ReportFileCloser(const ReportFileCloser&) = delete;
    ReportFileCloser& operator=(const ReportFileCloser&) = delete;
};

// The local date and time that names and heads a report (the clock's).
double ReportLocalNow();
// A report's default pathname: the report folder, the callsign made safe for
// a file name, a blank, the name, a blank, the date as yyyy-mm-dd and the
// extension (".txt").
QString DefaultReportPathname(const QString& callsign, const QString& name, double now, const QString& extension);

// The report append flag: set by a script's "appendreport", cleared by its
// "report" and by the report buttons of the main window.
bool GetReportAppendFlag();
void SetReportAppendFlag(bool append);

} // namespace CorvelModule
