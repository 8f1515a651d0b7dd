/*
 * Prints the QSL queue's labels as plain text sheets, on a printer or in the preview window, and
 * hands card printing to the card job. A job takes a snapshot of the enabled entries, lays them
 * out in the grid of the current job mode, then either prints at once or gives the preview what it
 * needs to draw and print later. The QSL date is stamped on the entries only after the print job
 * has ended without error. The job mode is shared state and must be set through SetQSLMode before
 * a job starts.
 */
#include "qsl/QSLPrinting.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/print/DrawSurface.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "qsl/DXQSLModule.h"
#include "qsl/PrintPreview.h"
#include "qsl/PrinterQuality.h"
#include "qsl/QSLCardJob.h"
#include "qsl/QSLQueue.h"
#include "qsl/QSLQueueFields.h"
#include "qsl/QSLQueueFiles.h"
#include "qsl/QSLTab.h"

#include <QFont>
#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace DXQSLModule {

namespace {

struct PrintState {
    // Chooses the grid in cellsOf, and 7 is also passed on to the printer options. The initial 0
    // gives one entry per page.
    qint16 jobMode = 0;
    // Once set, further text failures stay silent until SetPrintTextErrorShown clears it.
    bool printTextErrorShown = false;
};

PrintState& printState() {
    static PrintState s;
    return s;
}

QString field(const dao::Recordset& rs, int index) { return GetQueueField(rs, index); }

// One entry's lines, plainly.
QStringList entryLines(const dao::Recordset& rs) {
    double begin = 0;
    const QString beginText = field(rs, QueueField::QSO_BEGIN);
    // A begin that cannot be parsed is still shown: its raw text stands after "Date:" and the UTC
    // part stays empty. A parsed one gives the date and, from five characters at position 11,
    // hours and minutes such as "18:42".
    const bool dated = platform::ole::parse(beginText, begin);
    QStringList lines;
    QString to = field(rs, QueueField::CALL);
    const QString via = field(rs, QueueField::VIA);
    if (!via.isEmpty())
        to += QStringLiteral(" via ") + via;
    lines << QStringLiteral("To: ") + to;
    lines << QStringLiteral("Date: ") + (dated ? platform::ole::isoDate(begin) : beginText) +
                 QStringLiteral("  UTC: ") + (dated ? platform::ole::isoDateTime(begin).mid(11, 5) : QString());
    lines << QStringLiteral("Band: ") + field(rs, QueueField::BAND) + QStringLiteral("  Mode: ") +
                 field(rs, QueueField::MODE) + QStringLiteral("  RST: ") + field(rs, QueueField::RST_SENT);
    const QString swl = field(rs, QueueField::SWL_CALLSIGN);
    if (!swl.isEmpty())
        lines << QStringLiteral("SWL report of ") + swl;
    const QString notes = field(rs, QueueField::NOTES);
    if (!notes.isEmpty())
        lines << notes;
    return lines;
}

// Draws a text; a failure is told once per job.
void printText(platform::print::DrawSurface& surface, QPointF inches, const QString& text) {
    try {
        surface.drawText(inches, text);
    } catch (const std::exception& e) {
        if (!printState().printTextErrorShown) {
            platform::Dialogs::current().msgBox(QStringLiteral("unable to print text: ") + QString::fromUtf8(e.what()),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            printState().printTextErrorShown = true;
        }
    }
}

// The cells a page holds for the job mode: columns and rows.
void cellsOf(qint16 mode, int& columns, int& rows) {
    switch (mode) {
    case 1: columns = 3; rows = 10; break;
    case 2: columns = 2; rows = 7; break;
    case 7: columns = 1; rows = 1; break;
    default: columns = 1; rows = 1; break;
    }
}

// The entries a job prints, in the queue's order, laid out in sheets.
struct QueueSheets {
    std::vector<dao::Bookmark> entries;
    std::vector<QStringList> lines;
    int columns = 1, rows = 1;
    int perSheet() const { return columns * rows; }
    // Rounds up: 31 entries at 30 per sheet give (31 + 29) / 30 = 2. With no entries there is
    // still one sheet, which carries the notice that nothing is enabled.
    int sheets() const { return entries.empty() ? 1 : int((entries.size() + perSheet() - 1) / perSheet()); }
};

QueueSheets collectSheets(dao::Recordset& queue, qint16 mode) {
    QueueSheets out;
    cellsOf(mode, out.columns, out.rows);
    platform::forms::TimeSlicedYield yield;
    queue.moveFirst();
    // The count is read once, before the walk. Events may be handled during the yields, and
    // entries added then cannot prolong the loop beyond that count.
    for (int visited = 0, count = queue.recordCount(); visited < count && !queue.eof(); ++visited) {
        yield.yield();
        // Only "N" in either case switches an entry off; an empty or any other value counts as
        // enabled. The sent-via filter must match as well.
        if (field(queue, QueueField::ENABLED).toUpper() != QLatin1String("N") && MatchesSentViaFilter(queue)) {
            out.entries.push_back(queue.bookmark());
            out.lines.push_back(entryLines(queue));
        }
        queue.moveNext();
    }
    return out;
}

// Sheet n (from 1): its entries, plainly, half an inch inside the paper.
void drawSheet(platform::print::DrawSurface& surface, const QueueSheets& sheets, int sheet) {
    const double margin = 0.5;
    // Set before lineHeight is asked below, so that the height measured is that of the font the
    // lines are drawn in.
    surface.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    if (sheets.entries.empty()) {
        printText(surface, QPointF(margin, margin), QStringLiteral("no enabled entries to print"));
        return;
    }
    const QSizeF page = surface.pageInches();
    // On Letter paper, 8.5 by 11 inches, in mode 1 a cell is (8.5 - 1) / 3 = 2.5 inches wide and
    // (11 - 1) / 10 = 1 inch high.
    const double cellWidth = (page.width() - 2 * margin) / sheets.columns;
    const double cellHeight = (page.height() - 2 * margin) / sheets.rows;
    const double line = surface.lineHeight();
    // With 30 cells, sheet 2 starts at entry 30 and ends before entry 60, or at the end of the
    // list if that comes first.
    const int first = (sheet - 1) * sheets.perSheet();
    const int last = std::min<int>(first + sheets.perSheet(), int(sheets.entries.size()));
    for (int i = first; i < last; ++i) {
        const int cell = i - first;
        // Cells fill row by row. In the 3 by 10 grid with cells of 2.5 by 1 inch, cell 4 is column
        // 1 of row 1, with its corner at 3.0 and 1.5 inches.
        const QPointF corner(margin + (cell % sheets.columns) * cellWidth, margin + (cell / sheets.columns) * cellHeight);
        const QStringList& texts = sheets.lines[size_t(i)];
        // A line is drawn only if it fits the cell completely, so it never runs into the cell
        // below. At 0.15 inch a line, a cell of 1 inch takes six lines and the rest are left out.
        for (int j = 0; j < texts.size() && (j + 1) * line <= cellHeight; ++j)
            printText(surface, corner + QPointF(0, j * line), texts[j]);
    }
}

// Prints the entries on the printer; the number stamped, -1 when the job failed.
int printSheets(dao::Recordset& queue, const QueueSheets& sheets, const QString& printer, PrinterKind printerKind,
                const char* kind, const QString& traceName) {
    if (printer.isEmpty()) {
        platform::Dialogs::current().msgBox(QStringLiteral("no printer selected"), platform::vbOKOnly,
                                            CorvelModule::GetProgramName());
        return -1;
    }
    logSession().SetMousePointer(LogSession::kHourglass);
    // The colons of the time are taken out of the document name, so 18:42:10 appears as 184210.
    const QString document = QString::fromLatin1(kind) + QStringLiteral(" ") +
                             platform::ole::isoDateTime(UTC::CurrentTime()).replace(QLatin1Char(':'), QString());
    platform::print::PrintJob job(printer, document, CorvelModule::ReportFolderName());
    job.setOptions(PrinterJobOptions(printerKind, GetQSLJobMode() == 7));
    QString error;
    if (!job.begin(error)) {
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        platform::Dialogs::current().msgBox(error, platform::vbOKOnly, CorvelModule::GetProgramName());
        return -1;
    }
    for (int sheet = 1; sheet <= sheets.sheets(); ++sheet) {
        // The job begins with its first page open, so a new one is asked for only between sheets.
        if (sheet > 1)
            job.newPage();
        drawSheet(job.surface(), sheets, sheet);
    }
    // Stamping waits for this result. If the job does not end well, the function leaves before any
    // entry is touched, as the message says.
    if (!job.end(error)) {
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        platform::Dialogs::current().msgBox(QStringLiteral("Printer error: ") + error +
                                                QStringLiteral("; no QSL in the QSL Queue has been marked as printed"),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        return -1;
    }
    if (printer == platform::print::kPdfPrinter)
        TellPrintFile(QString::fromLatin1(kind), job.outputPath(), false);
    // What the finished job printed, stamped in one transaction.
    int stamped = 0;
    dao::WriteBatch batch(QueueDatabase());
    // An OLE date counts days and holds the time as the fraction, so the floor of 45356.78 leaves
    // the day 45356. It is taken once, so that all entries of a job get the same UTC date even if
    // midnight passes.
    const double today = std::floor(UTC::CurrentTime());
    for (const dao::Bookmark& entry : sheets.entries) {
        // The bookmark moves the recordset to the printed row, wherever it stood. As in DAO, edit
        // has to come before the value is set, and update stores it.
        queue.setBookmark(entry);
        queue.edit();
        queue.setValue(QSLQueueField(QueueField::QSL_DATE).FieldName, dao::Value::date(today));
        queue.update();
        ++stamped;
    }
    batch.end();
    Common::DebugLog(traceName + QStringLiteral(": complete, Count = ") + QString::number(sheets.entries.size()) +
                     QStringLiteral(", Output = ") + job.outputPath());
    logSession().SetMousePointer(LogSession::kDefaultPointer);
    return stamped;
}

// Ticks the tab's Print Preview box again however printing from the preview ends.
class PreviewCheckRestore {
public:
    PreviewCheckRestore() {
        if (QSLTab* tab = QueueTab())
            tab->QSLPrintPreviewCheck.setValue(0);
    }
    // Runs on a normal return and on an exception alike. It sets 1 instead of a remembered value,
    // because printQueue starts a preview only when the box is at 1.
    ~PreviewCheckRestore() {
        if (QSLTab* tab = QueueTab())
            tab->QSLPrintPreviewCheck.setValue(1);
    }
};

// The preview of the job: its sheets on the preview window, which prints them
// with the job's own kind and printer.
void startPreview(const QueueSheets& sheets, const QString& printer, PrinterKind printerKind, const char* kind,
                  const QString& traceName) {
    const qint16 mode = GetQSLJobMode();
    const platform::print::JobOptions options = PrinterJobOptions(printerKind, mode == 7);
    // The preview needs a real page size even when the paper code is not known, so Letter stands
    // in for it.
    QPageSize size = platform::print::pageSizeForCode(options.paperCode);
    if (!size.isValid())
        size = QPageSize(QPageSize::Letter);
    QSizeF page = size.size(QPageSize::Inch);
    // The size is that of the upright sheet; landscape exchanges width and height.
    if (options.landscape)
        page.transpose();
    PrintPreview::Job job;
    job.kind = QString::fromLatin1(kind);
    job.sheets = sheets.sheets();
    job.pageInches = page;
    if (!Options::OverridePrinterMarginsCheck()) {
        const QMarginsF margins = platform::print::PrinterCatalog::current().capabilities(printer).minimumMargins;
        // The printer's margins are in points, 72 to the inch, so 18 becomes 0.25. When the option
        // overrides them, the job keeps its own default margins.
        job.leftMargin = margins.left() / 72;
        job.topMargin = margins.top() / 72;
    }
    // The preview draws and prints after this function has returned, so both callbacks share
    // ownership of one copy of the sheets.
    auto shared = std::make_shared<QueueSheets>(sheets);
    job.drawSheet = [shared](platform::print::DrawSurface& surface, int sheet) { drawSheet(surface, *shared, sheet); };
    // The kind is captured as a bare pointer, so callers must pass text that lives on, as the
    // string literal in PrintQSLLabels does.
    job.print = [shared, printer, printerKind, kind, traceName, mode] {
        PreviewCheckRestore restore;
        // Another job may have changed the shared mode while the preview was open. printSheets
        // reads it for the printer options, so the mode of the previewed job is put back first.
        SetQSLMode(mode);
        // The recordset is fetched again at this point, since the queue may have been closed while
        // the preview was open; then nothing is printed.
        dao::Recordset queue = GetQSLRecordset();
        if (!queue.isOpen())
            return false;
        return printSheets(queue, *shared, printer, printerKind, kind, traceName) >= 0;
    };
    job.closed = [] { logSession().SetMousePointer(LogSession::kDefaultPointer); };
    printPreview().Start(std::move(job));
}

// Returns the number of entries stamped. That is 0 for a closed or empty queue, for a failed job
// and whenever a preview is opened, because printing from the preview does its stamping later.
int printQueue(const QString& printer, PrinterKind printerKind, const char* kind, const char* trace) {
    const QString traceName = QString::fromLatin1(trace);
    int stamped = 0;
    try {
        dao::Recordset queue = GetQSLRecordset();
        if (!queue.isOpen() || queue.recordCount() == 0)
            return 0;
        QSLTab* tab = QueueTab();
        // Collected before the choice between preview and printer, so both work on the same kind
        // of snapshot. The check above guarantees a record for the moveFirst inside.
        const QueueSheets sheets = collectSheets(queue, GetQSLJobMode());
        if (tab && tab->QSLPrintPreviewCheck.value() == 1) {
            startPreview(sheets, printer, printerKind, kind, traceName);
            return 0;
        }
        // Turns the -1 of a failed job into 0, so callers never see a negative count.
        stamped = std::max(0, printSheets(queue, sheets, printer, printerKind, kind, traceName));
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
    }
    // Also reached after an exception, which would otherwise leave the hourglass that printSheets
    // sets.
    logSession().SetMousePointer(LogSession::kDefaultPointer);
    return stamped;
}

} // namespace

qint16 GetQSLJobMode() { return printState().jobMode; }

// Exceptions stop here because printSheets calls this after the job has ended but before the
// stamping; a message that cannot be shown must not keep printed entries from being stamped.
void TellPrintFile(const QString& what, const QString& path, bool preview) {
    try {
        MessageModule::DisplayMessageBox(
            preview ? QStringLiteral("The print preview of the ") + what + QStringLiteral(" is the file ") + path
                    : what + QStringLiteral(" were printed to the file ") + path,
            0, CorvelModule::GetProgramName() + QStringLiteral(" ") + platform::print::kPdfPrinter);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.TellPrintFile"));
    }
}

void SetQSLMode(qint16 mode) {
    try {
        printState().jobMode = mode;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetQSLMode"));
    }
}

bool GetPrintTextErrorShown() { return printState().printTextErrorShown; }
void SetPrintTextErrorShown(bool shown) { printState().printTextErrorShown = shown; }

// Cards and labels have printers of their own in the options. The names are read at each call, so
// a changed setting holds from the next job on.
QString QSLCardPrinter() { return Options::PrinterName(); }
QString QSLLabelPrinter() { return Options::LabelPrinterName(); }

int PrintQSLCards() { return PrintQSLCardJob(); }

int PrintQSLLabels() { return printQueue(QSLLabelPrinter(), PrinterKind::Label, "QSL labels", "DXQSLModule.PrintQSLLabels"); }

} // namespace DXQSLModule
