#include "qsl/QSLPrinting.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/print/PrintJob.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "qsl/DXQSLModule.h"
#include "qsl/PrinterQuality.h"
#include "qsl/QSLQueue.h"
#include "qsl/QSLQueueFields.h"
#include "qsl/QSLQueueFiles.h"
#include "qsl/QSLTab.h"

#include <QDir>
#include <QPainter>

#include <cmath>
#include <vector>

namespace DXQSLModule {

namespace {

struct PrintState {
    qint16 jobMode = 0;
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
void printText(QPainter& painter, const QRectF& where, const QString& text) {
    try {
        painter.drawText(where, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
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

int printQueue(const QString& printer, PrinterKind printerKind, const char* kind, const char* trace) {
    const QString traceName = QString::fromLatin1(trace);
    int stamped = 0;
    try {
        dao::Recordset queue = GetQSLRecordset();
        if (!queue.isOpen() || queue.recordCount() == 0)
            return 0;
        QSLTab* tab = QueueTab();
        const bool preview = tab && tab->QSLPrintPreviewCheck.value() == 1;
        const QString chosen = preview ? platform::print::kPdfPrinter : printer;
        if (chosen.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("no printer selected"), platform::vbOKOnly,
                                                CorvelModule::GetProgramName());
            return 0;
        }
        logSession().SetMousePointer(LogSession::kHourglass);
        const QString folder = preview ? QDir::tempPath() : CorvelModule::ReportFolderName();
        const QString document = QString::fromLatin1(kind) + (preview ? QStringLiteral(" preview ") : QStringLiteral(" ")) +
                                 platform::ole::isoDateTime(UTC::CurrentTime()).replace(QLatin1Char(':'), QString());
        platform::print::PrintJob job(chosen, document, folder);
        if (!preview)
            job.setOptions(PrinterJobOptions(printerKind, GetQSLJobMode() == 7));
        QString error;
        if (!job.begin(error)) {
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            platform::Dialogs::current().msgBox(error, platform::vbOKOnly, CorvelModule::GetProgramName());
            return 0;
        }
        QPainter& painter = job.painter();
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        int columns = 1, rows = 1;
        cellsOf(GetQSLJobMode(), columns, rows);
        const double margin = 36;
        const double cellWidth = (job.pageWidth() - 2 * margin) / columns;
        const double cellHeight = (job.pageHeight() - 2 * margin) / rows;
        std::vector<dao::Bookmark> printed;
        platform::forms::TimeSlicedYield yield;
        queue.moveFirst();
        int cell = 0;
        for (int visited = 0, count = queue.recordCount(); visited < count && !queue.eof(); ++visited) {
            yield.yield();
            if (field(queue, QueueField::ENABLED).toUpper() != QLatin1String("N") && MatchesSentViaFilter(queue)) {
                if (cell == columns * rows) {
                    job.newPage();
                    cell = 0;
                }
                const QRectF where(margin + (cell % columns) * cellWidth, margin + (cell / columns) * cellHeight,
                                   cellWidth - 6, cellHeight - 6);
                printText(painter, where, entryLines(queue).join(QLatin1Char('\n')));
                printed.push_back(queue.bookmark());
                ++cell;
            }
            queue.moveNext();
        }
        if (printed.empty())
            printText(painter, QRectF(margin, margin, 400, 40), QStringLiteral("no enabled entries to print"));
        if (!job.end(error)) {
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            platform::Dialogs::current().msgBox(QStringLiteral("Printer error: ") + error +
                                                    QStringLiteral("; no QSL in the QSL Queue has been marked as printed"),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            return 0;
        }
        if (chosen == platform::print::kPdfPrinter)
            TellPrintFile(QString::fromLatin1(kind), job.outputPath(), preview);
        if (preview) {
            platform::sys::openDocument(job.outputPath());
        } else {
            // What the finished job printed, stamped in one transaction.
            dao::WriteBatch batch(QueueDatabase());
            const double today = std::floor(UTC::CurrentTime());
            for (const dao::Bookmark& entry : printed) {
                queue.setBookmark(entry);
                queue.edit();
                queue.setValue(QSLQueueField(QueueField::QSL_DATE).FieldName, dao::Value::date(today));
                queue.update();
                ++stamped;
            }
            batch.end();
        }
        Common::DebugLog(traceName + QStringLiteral(": complete, Count = ") + QString::number(printed.size()) +
                         QStringLiteral(", Output = ") + job.outputPath());
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
    }
    logSession().SetMousePointer(LogSession::kDefaultPointer);
    return stamped;
}

} // namespace

qint16 GetQSLJobMode() { return printState().jobMode; }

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

QString QSLCardPrinter() { return Options::PrinterName(); }
QString QSLLabelPrinter() { return Options::LabelPrinterName(); }

int PrintQSLCards() {
    return printQueue(QSLCardPrinter(), PrinterKind::Card, GetQSLJobMode() == 8 ? "Reply cards" : "QSL cards",
                      "DXQSLModule.PrintQSLCards");
}

int PrintQSLLabels() { return printQueue(QSLLabelPrinter(), PrinterKind::Label, "QSL labels", "DXQSLModule.PrintQSLLabels"); }

} // namespace DXQSLModule
