// The address report, envelopes and address labels of the QSL queue, and
// the self-addressed envelopes and labels of the QSL tab.
#include "qsl/QSLAddressPrinting.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/print/PrintJob.h"
#include "platform/ui/Dialogs.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLQueue.h"
#include "qsl/QSLQueueFields.h"
#include "qsl/QSLQueueFiles.h"
#include "qsl/PrinterQuality.h"
#include "qsl/QSLPrinting.h"
#include "qsl/QSLTab.h"
#include "qsl/QSLTags.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace DXQSLModule {

namespace {

const QString kSection = QStringLiteral("QSL");
const QString kBuiltInPrinter = platform::print::kPdfPrinter;

QString qslSetting(const QString& key, const QString& fallback) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), kSection, key, fallback);
}

// What the last address job produced, for the LastAddressPrint functions. The texts grow as lines
// are drawn, while file and pages are filled in only after the job has ended well, so a failed job
// can show texts with no file.
struct LastJob {
    QString file;
    int pages = 0;
    QStringList texts;
};
LastJob& lastJob() {
    static LastJob job;
    return job;
}

QString field(const dao::Recordset& rs, int index) { return GetQueueField(rs, index); }

// A print job of envelopes or label sheets, one page each, on the chosen
// printer (the built-in "PDF file" printer writes into the report folder).
// The pages count as printed only when the job ended well and wrote them.
class AddressJob {
public:
    AddressJob(const QString& printer, PrinterKind kind, const QString& what, QSizeF pageInches,
               const QString& failurePrefix)
        : failurePrefix_(failurePrefix),
          what_(what),
          printer_(printer.trimmed()),
          job_(printer.trimmed(),
               Common::Safefilename(Options::MyCallsign()) + u' ' + what + u' ' +
                   platform::ole::isoDateTime(UTC::CurrentTime()).replace(u':', QString()).replace(u' ', u'-'),
               CorvelModule::ReportFolderName()) {
        // An unavailable printer ends the constructor early with the reason in failure_, which is
        // all that ready() looks at. Callers must test ready() before the first page. The previous
        // job's results are cleared only once the printer is found available.
        if (!platform::print::PrintJob::available(printer.trimmed(), failure_))
            return;
        job_.setPageSizeInches(pageInches.width(), pageInches.height());
        job_.setOptions(PrinterJobOptions(kind));
        lastJob() = LastJob{};
    }
    bool ready() const { return failure_.isEmpty(); }
    QString failure() const { return failure_; }
    // A new page (the first begins the job).
    void newPage() {
        // The job begins with the first page and not in the constructor, so a job without pages
        // writes nothing. The painter belongs to a begun job, so newPage() has to come before
        // lines(). Failures are thrown and end the caller's page loop.
        if (!started_) {
            QString error;
            if (!job_.begin(error))
                throw std::runtime_error(error.toStdString());
            started_ = true;
        } else if (!job_.newPage()) {
            throw std::runtime_error("the printer refused a new page");
        }
        ++pages_;
    }
    // Lines of text from a point in inches, in a font of the size.
    void lines(double xInches, double yInches, const QStringList& texts, int pointSize) {
        QPainter& painter = job_.painter();
        QFont font(QStringLiteral("Arial"), pointSize);
        font.setStyleHint(QFont::SansSerif);
        painter.setFont(font);
        const double dpi = job_.dotsPerInch();
        const double lineHeight = painter.fontMetrics().lineSpacing();
        // Text is drawn from its baseline, so the ascent is added to make yInches the top edge of
        // the first line. At 300 dots per inch, 0.5 inch gives 150 plus the ascent.
        double y = yInches * dpi + painter.fontMetrics().ascent();
        for (const QString& text : texts) {
            painter.drawText(QPointF(xInches * dpi, y), text);
            lastJob().texts << text;
            y += lineHeight;
        }
    }
    // Ends the job; false (and the failure said) when it did not produce
    // its pages.
    bool finish() {
        if (!started_)
            return true;
        // Cleared before the end is tried, so a second finish() does nothing even when the first
        // one failed. A job that never got a page counts as a success.
        started_ = false;
        QString error;
        if (!job_.end(error)) {
            platform::Dialogs::current().msgBox(failurePrefix_ + QStringLiteral("the print job could not be written to ") +
                                                    job_.outputPath(),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        lastJob().file = job_.outputPath();
        lastJob().pages = pages_;
        // The built-in printer's document is a file: the operator is told where.
        if (printer_ == kBuiltInPrinter)
            TellPrintFile(what_, job_.outputPath(), false);
        return true;
    }

private:
    QString failurePrefix_;
    QString what_;
    QString printer_;
    QString failure_;
    platform::print::PrintJob job_;
    bool started_ = false;
    int pages_ = 0;
};

void refuse(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
}

// A multi-line setting as lines; the operator's callsign without one.
QStringList returnAddress(const QString& key) {
    QString text = qslSetting(key, QString());
    if (text.trimmed().isEmpty())
        text = Options::MyCallsign();
    // The two-character break stands first in the pattern, so it splits once; matched as two
    // single breaks it would leave an empty line between each pair of lines.
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

QStringList addressLines(const QString& address) {
    QStringList out = address.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Only blank lines at the end are dropped; blank lines inside the address keep their place,
    // and a blank address gives an empty list.
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

// Label sheet geometry of a kind, in inches.
struct LabelGeometry {
    // The top is the distance from the page's upper edge to the first row. Each entry of
    // columnLeft is where a column's text starts, with the 0.1 inch inset already included.
    double width = 0, height = 0, top = 0;
    int columns = 1, rows = 1;
    std::vector<double> columnLeft;
    QSizeF page;
};

// Fills g from the settings of the label kind. False means the operator has already been told why,
// and g may then be filled only in part, so callers must drop it.
bool labelGeometry(qint16 kind, LabelGeometry& g) {
    const QString k = QString::number(kind);
    struct Default {
        const char *width, *height, *top, *rows;
    };
    const Default defaults[] = {{"2.625", "1", "0.5", "10"}, {"4", "2", "0.5", "5"}, {"3.5", "1.125", "0", "1"}};
    // Kinds 1 to 3 use the table's rows 0 to 2; the clamp keeps the index inside the table
    // whatever kind is passed.
    const Default& d = defaults[std::clamp<int>(kind, 1, 3) - 1];
    const QString width = qslSetting(QStringLiteral("AddressLabelWidth_") + k, QString::fromLatin1(d.width));
    const QString height = qslSetting(QStringLiteral("AddressLabelHeight_") + k, QString::fromLatin1(d.height));
    const QString top = qslSetting(QStringLiteral("AddressLabelTop_") + k, QString::fromLatin1(d.top));
    const QString rows = qslSetting(QStringLiteral("AddressLabelsPerColumn_") + k, QString::fromLatin1(d.rows));
    if (width.trimmed().isEmpty() || height.trimmed().isEmpty() || top.trimmed().isEmpty() || rows.trimmed().isEmpty()) {
        refuse(QStringLiteral("not all label settings have been specified on the Config window's Address Labels tab"));
        return false;
    }
    bool ok = false;
    g.width = width.toDouble(&ok);
    if (!ok || g.width <= 0) {
        refuse(QStringLiteral("the specified Address label width is invalid"));
        return false;
    }
    g.height = height.toDouble(&ok);
    if (!ok || g.height <= 0) {
        refuse(QStringLiteral("the specified Address label row height is invalid"));
        return false;
    }
    if (g.width < 1 || g.height < 0.5) {
        refuse(QStringLiteral("specified Address label width and/or row height are too small"));
        return false;
    }
    // A top that is not a number reads as 0, and a negative one is raised to 0, so this setting is
    // corrected without a message, unlike the others.
    g.top = std::max(0.0, top.toDouble());
    g.rows = rows.toInt(&ok);
    if (!ok || g.rows < 1 || g.rows > 100) {
        refuse(QStringLiteral("Invalid 'Labels per column' setting"));
        return false;
    }
    // Kind 3 has one label per page and the page is the label itself, so the row setting, though
    // checked above, is replaced by 1.
    if (kind == 3) {
        g.columns = 1;
        g.rows = 1;
        g.columnLeft = {0.1};
        g.page = QSizeF(g.width, g.height);
    } else {
        g.columns = kind == 1 ? 3 : 2;
        // The width left over on an 8.5 inch sheet is shared equally between the columns and both
        // edges. With three columns of 2.625 the gap is 0.625 / 4 = 0.15625, and the text starts
        // at 0.25625, 3.0375 and 5.81875.
        const double gap = (8.5 - g.columns * g.width) / (g.columns + 1);
        for (int c = 0; c < g.columns; ++c)
            g.columnLeft.push_back(gap + c * (g.width + gap) + 0.1);
        g.page = QSizeF(8.5, 11);
    }
    // The default of ten 1 inch rows below a 0.5 inch top needs 10.5 of 11 inches. The tiny
    // allowance keeps rounding from refusing labels that fill the page exactly, as kind 3 does
    // with a top of 0; for that kind a larger top is refused.
    if (g.top + g.rows * g.height > g.page.height() + 1e-9) {
        refuse(QStringLiteral("the Address label settings do not fit on the page"));
        return false;
    }
    return true;
}

// The skip question of the label sheets; -1 when the operator cancelled.
int askSkip(const QString& countText) {
    // The count is only shown here, not asked for: OK accepts the number from the tab, and Cancel
    // gives -1, which the callers take as giving up the whole print.
    if (platform::Dialogs::current().msgBox(QStringLiteral("Skip ") + countText +
                                                QStringLiteral(" used labels on the first page?"),
                                            platform::vbOKCancel, QStringLiteral("Print Address Labels")) ==
        platform::vbCancel)
        return -1;
    return CountBoxValue(countText);
}

// The queue entries to address: enabled, with an address, neither via the
// bureau nor electronically, and the address mark (unless one entry was
// asked for).
std::vector<dao::Bookmark> addressedEntries(dao::Recordset& queue, qint64 onlyEntry) {
    // Bookmarks are collected in the queue's current order, so the caller knows whether there is
    // anything to print before it starts a job. An empty queue returns at once, since there is no
    // first row to move to.
    std::vector<dao::Bookmark> out;
    if (queue.recordCount() == 0)
        return out;
    for (queue.moveFirst(); !queue.eof(); queue.moveNext()) {
        const dao::Bookmark here = queue.bookmark();
        // An entry number of 0 stands for the whole queue. Asking for a single entry waives only
        // the address mark; a disabled entry, or one without an address, is left out all the same.
        if (onlyEntry != 0 && here.rowid != onlyEntry)
            continue;
        const QString via = field(queue, QueueField::QSL_SENT_VIA).toUpper();
        if (field(queue, QueueField::ENABLED).toUpper() == QLatin1String("N") || via == QLatin1String("B") ||
            via == QLatin1String("E") || field(queue, QueueField::ADDRESS).trimmed().isEmpty())
            continue;
        if (onlyEntry == 0 && field(queue, QueueField::UNIQUE_ADDRESS).toUpper() != QLatin1String("Y"))
            continue;
        out.push_back(here);
    }
    return out;
}

const QString kAddressOrder = QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN");

// Why an address print found nothing to print.
const QString kNoAddressToPrint = QStringLiteral(
    "no enabled entry of the QSL Queue has an address to print (entries sent via the bureau or electronically, and "
    "entries without an address, are not addressed)");

// The queue sorted for addressing and its entries to address; when there
// are none the operator is told that no <what> were printed, and why.
std::vector<dao::Bookmark> entriesToAddress(dao::Recordset& queue, qint64 onlyEntry, const QString& what) {
    // Sorting comes first, because the bookmarks are gathered in that order. The recordset goes
    // back through queue, as the caller has to apply the bookmarks to the same one they were taken
    // from.
    SortQSL(kAddressOrder);
    queue = GetQSLRecordset();
    std::vector<dao::Bookmark> entries = addressedEntries(queue, onlyEntry);
    if (entries.empty())
        refuse(QStringLiteral("no ") + what + QStringLiteral(" were printed: ") + kNoAddressToPrint);
    return entries;
}

// Labels put on the sheets one after another, from the first unused label of
// the first sheet; a sheet is begun with its first label.
class LabelSheets {
public:
    // A skip count beyond one sheet wraps round: with 30 labels to a sheet, 35 skips 5. The job
    // and the geometry are held by reference and must outlive this object.
    LabelSheets(AddressJob& job, const LabelGeometry& g, int skip)
        : job_(job), g_(g), perSheet_(g.rows * g.columns), position_(skip % perSheet_) {}

    void put(const QStringList& lines) {
        // The page flag makes the first label open a sheet without losing the skipped positions.
        // With 30 labels in 3 columns and 28 skipped, two labels go to row 9, columns 1 and 2,
        // counted from 0; the next finds position 30, opens a new sheet and starts at 0.
        if (!pageOpen_ || position_ >= perSheet_) {
            job_.newPage();
            pageOpen_ = true;
            if (position_ >= perSheet_)
                position_ = 0;
        }
        // Labels run left to right and then down, so dividing by the number of columns gives the
        // row and the remainder gives the column.
        const int row = position_ / g_.columns, column = position_ % g_.columns;
        job_.lines(g_.columnLeft[static_cast<size_t>(column)], g_.top + row * g_.height + 0.05, lines, 10);
        ++position_;
    }

private:
    AddressJob& job_;
    const LabelGeometry& g_;
    // Has to stay declared before position_, whose initialiser divides by it.
    const int perSheet_;
    int position_;
    bool pageOpen_ = false;
};

} // namespace

qint16 CountBoxValue(const QString& text) {
    int n = 0;
    // Reads only leading digits, so "12 used" gives 12, while "x5" and an empty text give 0. The
    // test below 128 is needed because isDigit() also accepts digits of other scripts.
    while (n < text.size() && text[n].isDigit() && text[n].unicode() < 128)
        ++n;
    if (n == 0)
        return 0;
    bool ok = false;
    const int value = text.left(n).toInt(&ok);
    // A number too large for the 16-bit result becomes 0 and is not cut to the limit: 40000 gives
    // 0.
    return ok && value <= 32767 ? static_cast<qint16>(value) : 0;
}

QString LastAddressPrintFile() { return lastJob().file; }
int LastAddressPrintPages() { return lastJob().pages; }
QStringList LastAddressPrintTexts() { return lastJob().texts; }
void ForgetLastAddressPrint() { lastJob() = LastJob{}; }

// The name carries the day but no time, so a second report on the same day takes the place of the
// first.
QString AddressReportPathname() {
    return CorvelModule::ReportFolderName() + u'/' + Common::Safefilename(Options::MyCallsign()) +
           QStringLiteral(" QSLAddressReport ") + platform::ole::isoDate(UTC::CurrentTime()) + QStringLiteral(".txt");
}

void PrintAddressReport() {
    const QString trace = QStringLiteral("DXQSLModule.PrintAddressReport");
    try {
        // Besides telling the operator, this ensures that the loop below has a first row to move
        // to.
        if (QSLQueueCount() == 0) {
            refuse(QStringLiteral("the QSL Queue is empty"));
            return;
        }
        SortQSL(kAddressOrder);
        dao::Recordset queue = GetQSLRecordset();
        const bool unique = qslSetting(QStringLiteral("AddressReportUnique"), QStringLiteral("0")) == u"1";
        // Blocks in the queue's order, one per callsign and address (per
        // callsign when unique); the letter case of either does not count.
        QStringList blocks;
        QHash<QString, bool> seenBlocks;
        QHash<QString, bool> callsigns;
        for (queue.moveFirst(); !queue.eof(); queue.moveNext()) {
            if (field(queue, QueueField::ENABLED).toUpper() == QLatin1String("N") || !MatchesSentViaFilter(queue))
                continue;
            const QString call = field(queue, QueueField::CALL);
            const QString swl = field(queue, QueueField::SWL_CALLSIGN);
            // A report for a listener is addressed to the SWL callsign, and the logged callsign
            // then appears only in the heading.
            const QString destination = swl.isEmpty() ? call : swl;
            const QString address = field(queue, QueueField::ADDRESS);
            // The separator keeps callsign and address from running into each other in the key.
            // With the unique setting the callsign alone is the key, so the first address in sort
            // order wins and later ones are dropped.
            const QString key = destination.toUpper() + (unique ? QString() : u'\x1f' + address.trimmed().toUpper());
            if (seenBlocks.contains(key))
                continue;
            seenBlocks.insert(key, true);
            // Counted apart from the blocks, because one callsign with two different addresses
            // gives two blocks but counts once in the report's first line.
            callsigns.insert(destination.toUpper(), true);
            QString heading = swl.isEmpty() ? call
                                            : QStringLiteral("SWL ") + swl + QStringLiteral(" report of QSO with ") + call;
            const QString manager = field(queue, QueueField::VIA).trimmed();
            if (!manager.isEmpty())
                heading += QStringLiteral(" via ") + manager;
            if (field(queue, QueueField::QSL_SENT_VIA).toUpper() == QLatin1String("B"))
                heading += QStringLiteral(" via QSL bureau");
            QStringList block{heading};
            block << addressLines(address);
            // Each block ends with its own line break and the join adds another, which makes the
            // blank line between blocks.
            blocks << block.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
        if (queue.recordCount() > 0)
            queue.moveFirst();
        QString text = QStringLiteral("QSL Address Report: addresses for ") + QString::number(callsigns.size()) +
                       QStringLiteral(" callsigns\r\n\r\nAddress changes should be made using the QSL Editor, as "
                                      "modifications to this file will have no impact on logged QSOs or printed "
                                      "envelopes\r\n\r\n\r\n");
        text += blocks.join(QStringLiteral("\r\n"));
        const QString path = AddressReportPathname();
        QSaveFile file(path);
        // The save file replaces the target only on commit, so a failed write leaves an earlier
        // report of the same name as it was. The report is opened only after the commit.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
            refuse(QStringLiteral("unable to write the address report ") + path);
            return;
        }
        Common::RunShellExecute(QStringLiteral("Open"), path);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void PrintAddressEnvelopes(qint64 onlyEntry) {
    const QString trace = QStringLiteral("DXQSLModule.PrintAddressEnvelopes");
    const QString prefix = QStringLiteral("Printer error while addressing envelopes: ");
    try {
        if (QSLQueueCount() == 0) {
            refuse(QStringLiteral("no envelopes were printed: the QSL Queue is empty"));
            return;
        }
        dao::Recordset queue;
        // Done before the job is created, so a queue with nothing to address ends with a message
        // and no print job.
        const std::vector<dao::Bookmark> entries = entriesToAddress(queue, onlyEntry, QStringLiteral("envelopes"));
        if (entries.empty())
            return;
        AddressJob job(QSLEnvelopePrinter(), PrinterKind::Envelope, QStringLiteral("Envelopes"),
                       QSizeF(9.5, 4.125), prefix);
        if (!job.ready()) {
            refuse(job.failure());
            return;
        }
        const QString airmail = qslSetting(QStringLiteral("EnvelopeAirmail"), QString());
        const QStringList returnLines = returnAddress(QStringLiteral("EnvelopeReturnAddress"));
        try {
            for (const dao::Bookmark& entry : entries) {
                // The return address is expanded inside the loop, after the move to the entry,
                // whereas self-addressed envelopes expand theirs once for the whole batch.
                queue.setBookmark(entry);
                job.newPage();
                QStringList from;
                for (const QString& line : returnLines)
                    from << ExpandQSLQueueCommands(line);
                // On the 9.5 by 4.125 inch envelope the return address stands in the upper left
                // corner, the recipient starts near the middle in larger type, and the airmail
                // text goes near the lower edge.
                job.lines(0.4, 0.35, from, 10);
                job.lines(4.0, 1.9, addressLines(field(queue, QueueField::ADDRESS)), 14);
                if (!airmail.isEmpty())
                    job.lines(0.4, 3.5, {airmail}, 10);
            }
        } catch (const std::exception& e) {
            // Caught inside the outer handler, so that a failure partway is told to the operator
            // and finish() below still ends the job that was begun.
            refuse(prefix + QString::fromUtf8(e.what()) + QStringLiteral(" [code 0]"));
        }
        job.finish();
        if (queue.recordCount() > 0)
            queue.moveFirst();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void PrintAddressLabels(qint16 kind, qint64 onlyEntry) {
    const QString trace = QStringLiteral("DXQSLModule.PrintAddressLabels");
    const QString prefix = QStringLiteral("Printer error while printing address labels: ");
    try {
        LabelGeometry g;
        // The kind is tested first, so labelGeometry() is not asked about a kind it has no
        // settings for; its own refusals have already been shown.
        if (kind < 1 || kind > 3 || !labelGeometry(kind, g))
            return;
        dao::Recordset queue;
        const std::vector<dao::Bookmark> entries = entriesToAddress(queue, onlyEntry, QStringLiteral("address labels"));
        if (entries.empty())
            return;
        int skip = 0;
        // A page of kind 3 holds a single label, so there are no used labels to skip and no
        // question is asked. Without the tab the question offers 0.
        if (kind != 3) {
            QSLTab* tab = QueueTab();
            skip = askSkip(tab ? tab->MissingLabels.text() : QStringLiteral("0"));
            if (skip < 0)
                return;
        }
        AddressJob job(QSLLabelPrinter(), PrinterKind::Label, QStringLiteral("Address Labels"),
                       g.page, prefix);
        if (!job.ready()) {
            refuse(job.failure());
            return;
        }
        LabelSheets sheets(job, g, skip);
        try {
            for (const dao::Bookmark& entry : entries) {
                queue.setBookmark(entry);
                // The callsign goes on a line of its own above the address, so even a short
                // address can be matched to its QSL card.
                QStringList lines{field(queue, QueueField::CALL)};
                lines << addressLines(field(queue, QueueField::ADDRESS));
                sheets.put(lines);
            }
        } catch (const std::exception& e) {
            refuse(prefix + QString::fromUtf8(e.what()));
        }
        job.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

namespace {

qint16 batchCount(qint16 count) {
    // Zero asks for the number in the tab's first batch box; any other count is used as given.
    // Without the tab the answer is 0, which the callers treat as nothing to print.
    if (count != 0)
        return count;
    QSLTab* tab = QueueTab();
    return tab ? CountBoxValue(tab->SelfAddressedBatch[0].text()) : 0;
}

} // namespace

void PrintSelfAddressedEnvelopes(qint16& count) {
    const QString prefix = QStringLiteral("Printer error while printing self-addressed envelopes: ");
    try {
        // The resolved number is written back to the caller's variable, even when the printer then
        // turns out to be unavailable.
        count = batchCount(count);
        if (count <= 0)
            return;
        AddressJob job(QSLEnvelopePrinter(), PrinterKind::Envelope,
                       QStringLiteral("Self-addressed Envelopes"), QSizeF(9.5, 4.125), prefix);
        if (!job.ready()) {
            refuse(job.failure());
            return;
        }
        QStringList to;
        // Expanded once, before the loop, because all envelopes of the batch carry the same
        // address.
        for (const QString& line : returnAddress(QStringLiteral("EnvelopeReturnAddress")))
            to << ExpandMainFieldboxCommands(line);
        const QString airmail = qslSetting(QStringLiteral("EnvelopeAirmail"), QString());
        try {
            for (int n = 0; n < count; ++n) {
                job.newPage();
                job.lines(4.0, 1.9, to, 14);
                if (!airmail.isEmpty())
                    job.lines(0.4, 3.5, {airmail}, 10);
            }
        } catch (const std::exception& e) {
            refuse(prefix + QString::fromUtf8(e.what()));
        }
        job.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintSelfAddressedEnvelopes"));
    }
}

void PrintSelfAddressedLabels(qint16 kind, qint16& count) {
    const QString prefix = QStringLiteral("Printer error while printing address labels: ");
    try {
        count = batchCount(count);
        // The count is resolved before the kind is tested, so the caller gets it back even for a
        // kind outside 1 to 3.
        if (count <= 0 || kind < 1 || kind > 3)
            return;
        LabelGeometry g;
        if (!labelGeometry(kind, g))
            return;
        int skip = 0;
        if (kind != 3) {
            QSLTab* tab = QueueTab();
            // This box holds the number of labels to skip; the number to print comes from the box
            // beside it, through batchCount().
            skip = askSkip(tab ? tab->SelfAddressedBatch[1].text() : QStringLiteral("0"));
            if (skip < 0)
                return;
        }
        AddressJob job(QSLLabelPrinter(), PrinterKind::Label,
                       QStringLiteral("Self-addressed Labels"), g.page, prefix);
        if (!job.ready()) {
            refuse(job.failure());
            return;
        }
        QStringList lines;
        // At most the first five lines of the return address are printed; a shorter address is
        // used whole.
        for (const QString& line : returnAddress(QStringLiteral("LabelReturnAddress")).mid(0, 5))
            lines << ExpandMainFieldboxCommands(line);
        LabelSheets sheets(job, g, skip);
        try {
            // With a count of 5, 30 labels to a sheet and 28 skipped, two labels fill the first
            // sheet and three start the second.
            for (int n = 0; n < count; ++n)
                sheets.put(lines);
        } catch (const std::exception& e) {
            refuse(prefix + QString::fromUtf8(e.what()));
        }
        job.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintSelfAddressedLabels"));
    }
}

} // namespace DXQSLModule
