#pragma once

#include "logdb/qso/QSORecord.h"
#include "reports/ReportFile.h"

#include <QString>
#include <functional>

// A record sheet's pages: numbered QSO lines, a form-feed line and the
// header again once a page holds its lines.
namespace CorvelModule {

class RecordSheet {
public:
    RecordSheet(ReportFile& file, std::function<void()> writeHeader, std::function<QString()> linesPerPageText);
    // The lines a page holds; a text that is no whole number gives 30.
    static int LinesPerPage(const QString& text);
    // The first header; the page then counts its five header lines.
    void start();
    // One numbered QSO line ("0000" and the rest), breaking the page first
    // when it is full.
    void writeQSOLine(const QString& afterNumber);
    qint32 number() const { return number_; }

private:
    ReportFile& file_;
    std::function<void()> writeHeader_;
    std::function<QString()> linesPerPageText_;
    int linesPerPage_ = 30;
    int onPage_ = 0;
    qint32 number_ = 0;
};

// A QSO's columns on a sheet: callsign 18, dd-mm-yyyy, band 6, mode 6, the
// card group 8 when asked, the entity.
QString RecordSheetQSOColumns(const QSORecord& qso, bool withGroup);

// A sheet's five header lines: the station callsign upper-cased, the title
// (" DXCC QSL Card Record Sheet ") and the date in the report date format;
// two empty lines; the column captions (with "Group" when asked); an empty
// line. Returns the lines written, 0 when writing failed (reported under the
// trace name).
qint16 WriteRecordSheetHeader(ReportFile& file, const QString& title, double date, bool withGroup,
                              const QString& traceName);
qint16 PrintDXCCCardRecordSheetHeader(double& date);
qint16 PrintLotWRecordSheetHeader(double& date);

// The configuration's "Record Sheet lines/page" text, which the sheets read
// before every line.
QString RecordSheetLinesPerPageText();

} // namespace CorvelModule
