#include "reports/submission/RecordSheet.h"

namespace CorvelModule {

RecordSheet::RecordSheet(ReportFile& file, std::function<void()> writeHeader,
                         std::function<QString()> linesPerPageText)
    : file_(file), writeHeader_(std::move(writeHeader)), linesPerPageText_(std::move(linesPerPageText)) {}
int RecordSheet::LinesPerPage(const QString&) { return 30; }
void RecordSheet::start() {}
void RecordSheet::writeQSOLine(const QString&) {}
QString RecordSheetQSOColumns(const QSORecord&, bool) { return {}; }

} // namespace CorvelModule
