// The address report, envelopes and address labels of the QSL queue, and
// the self-addressed envelopes and labels of the QSL tab.
#include "qsl/address/QSLAddressPrinting.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/print/DrawSurface.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/PrinterQuality.h"
#include "qsl/print/QSLLabelLayout.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLQueueFiles.h"
#include "qsl/QSLTab.h"
#include "qsl/print/QSLTags.h"
#include "qsl/queue/QueuePassGuard.h"

#include <QDate>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace DXQSLModule {

namespace {

// AddressReportText joins neighbouring entries alone, so its card count rests on this order: CALL
// stands ahead of QSO_BEGIN, which keeps the QSOs of one station together under the same leading
// keys instead of scattering them by time.
const QString kAddressOrder = QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN");

// What the latest address job drew. The quality is noted when the job is built and the texts as
// they are drawn, but the file and page count are filled in once the job has ended well, so a job
// given up leaves them empty and 0.
struct LastJob {
    QString file;
    int pages = 0;
    QStringList texts;
    int quality = 0;
};
// One record for the program, built at its first use; each new AddressJob clears it.
LastJob& lastJob() {
    static LastJob job;
    return job;
}

void tell(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
}

// The main window's hourglass from a run's printer set-up to its end, put
// back on every way out; show() sets it again where a queue walk put it back.
class BusyPointer {
public:
    BusyPointer() { show(); }
    // An exception that left a destructor would end the program, so a failure to reset the pointer
    // is swallowed here.
    ~BusyPointer() {
        try {
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        } catch (...) {
        }
    }
    // A copy would reset the pointer when it went, while the run still needs the hourglass.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    static void show() { logSession().lock().SetMousePointer(CommandLock::kHourglass); }
};

// The print quality of the address runs: the one chosen for QSL cards
// (the envelope and label printers' own choice sets only their defaults),
// when the printer has it; else the printer keeps its own.
int cardPrintQuality(const QString& printer) {
    const int quality = Options::PrintQualityButton();
    return platform::print::PrinterCatalog::current().capabilities(printer).acceptsQuality(quality) ? quality : 0;
}

// An address run that found nothing to print says so.
const QString kQueueEmpty = QStringLiteral("the QSL Queue is empty");
const QString kNoAddresses = QStringLiteral("nothing was printed: no entry of the QSL Queue has an address to print "
                                            "(an entry sent via the bureau or electronically, a disabled entry and one "
                                            "without an address get none)");

// Carriage return and line feed each count as a line end here; AddressLines is what takes the two
// together as one.
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// A printer failure of a run: the step under way and what failed.
struct PrinterFailure : std::runtime_error {
    // The runtime_error part carries the step alone. The handlers for this type therefore stand
    // ahead of those for std::exception, so that printerErrorMessage can add the code and the
    // description.
    PrinterFailure(const QString& stepText, int code, const QString& description)
        : std::runtime_error(stepText.toStdString()), step(stepText), number(code), text(description) {}
    QString step;
    int number;
    QString text;
};

// With the envelope heading and a refused page this gives "Printer error while addressing
// envelopes: unable to print [code 0: the printer refused a new page]".
QString printerErrorMessage(const QString& heading, const PrinterFailure& f) {
    return heading + f.step + QStringLiteral(" [code ") + QString::number(f.number) + QStringLiteral(": ") + f.text +
           u']';
}

// A print job of a run: its pages drawn on the job's surface, what was
// drawn kept for the tests. A failure gives the job up (nothing printed).
class AddressJob {
public:
    // Builds the job without beginning it. Its name is made of the callsign, the kind of print and
    // the UTC time, with colons taken out and blanks made hyphens: "13:05:09" becomes "130509",
    // since a colon cannot stand in a Windows file name.
    AddressJob(const QString& printer, const QString& what, const platform::print::JobOptions& options)
        : printer_(printer.trimmed()), what_(what),
          job_(printer_,
               Common::Safefilename(Options::MyCallsign()) + u' ' + what + u' ' +
                   platform::ole::isoDateTime(UTC::CurrentTime()).replace(u':', QString()).replace(u' ', u'-'),
               CorvelModule::ReportFolderName()) {
        job_.setOptions(options);
        // Cleared before the first page, so the texts of an earlier run do not mix with this
        // one's.
        lastJob() = LastJob{};
        lastJob().quality = options.quality;
    }
    // Gives up a job that has begun and was not finished. That covers an early return as well as
    // an exception, so the runs need no clean-up of their own.
    ~AddressJob() {
        if (started_)
            job_.abort();
    }
    AddressJob(const AddressJob&) = delete;
    AddressJob& operator=(const AddressJob&) = delete;

    // The next page (the first begins the job).
    platform::print::DrawSurface& page() {
        // The job begins with its first page, not in the constructor, so a run that finds nothing
        // to print leaves no empty job behind. begin() supplies that first page; newPage() is for
        // the ones after it.
        if (!started_) {
            QString error;
            if (!job_.begin(error))
                throw PrinterFailure(QStringLiteral("unable to select specified printer"), 0, error);
            // Set after begin() has succeeded: a job that could not begin is not aborted by the
            // destructor.
            started_ = true;
        } else if (!job_.newPage()) {
            throw PrinterFailure(QStringLiteral("unable to print"), 0, QStringLiteral("the printer refused a new page"));
        }
        // Reached when a page really was opened, so a refused page is not counted.
        ++pages_;
        return job_.surface();
    }
    platform::print::DrawSurface& surface() { return job_.surface(); }
    bool started() const { return started_; }
    void record(const QString& text) { lastJob().texts << text; }
    // Ends the job; false (and the failure said) when it produced nothing.
    bool finish(const QString& heading) {
        // A job that never began counts as finished well: nothing is said and no file is noted.
        if (!started_)
            return true;
        // Cleared before end() is tried, so the destructor does not abort a job that has already
        // been ended, whether end() succeeds or not.
        started_ = false;
        QString error;
        if (!job_.end(error)) {
            tell(heading + QStringLiteral("unable to end the print job [code 0: ") + error + u']');
            return false;
        }
        lastJob().file = job_.outputPath();
        lastJob().pages = pages_;
        // The operator is told of the file when the PDF printer made one; with another printer the
        // pages themselves are the result.
        if (printer_ == platform::print::kPdfPrinter)
            TellPrintFile(what_, job_.outputPath(), false);
        return true;
    }

private:
    QString printer_;
    QString what_;
    // Members are built in the order of their declaration, and this one's initializer reads
    // printer_, so it has to stay below it.
    platform::print::PrintJob job_;
    bool started_ = false;
    int pages_ = 0;
};

// Draws on the job's surface and keeps the texts for the tests.
class RecordingDraw : public platform::print::DrawSurface {
public:
    // Keeps references to the surface and the job, so it must not outlive either. The runs make a
    // new one for each envelope or label and let it go when that piece is drawn.
    RecordingDraw(platform::print::DrawSurface& inner, AddressJob& job) : inner_(inner), job_(job) {}
    QSizeF pageInches() const override { return inner_.pageInches(); }
    double dotsPerInch() const override { return inner_.dotsPerInch(); }
    void setFont(const QFont& font) override { inner_.setFont(font); }
    void drawText(QPointF at, const QString& text) override {
        inner_.drawText(at, text);
        job_.record(text);
    }
    void drawRect(const QRectF& r, const QColor& line) override { inner_.drawRect(r, line); }
    void drawImage(const QRectF& r, const QImage& image) override { inner_.drawImage(r, image); }
    void drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) override {
        inner_.drawLine(from, to, color, widthPixels);
    }
    // The base class's version runs as well, so that this wrapper and the surface behind it are
    // both given the colour.
    void setTextColor(const QColor& color) override {
        DrawSurface::setTextColor(color);
        inner_.setTextColor(color);
    }
    double textWidth(const QString& text) const override { return inner_.textWidth(text); }
    double lineHeight() const override { return inner_.lineHeight(); }
    bool newPage() override { return inner_.newPage(); }

private:
    platform::print::DrawSurface& inner_;
    AddressJob& job_;
};

// An entry of the queue's walk, its fields read once.
struct WalkEntry {
    // Finds the row again after the walk: the envelope run moves the queue's cursor with it, and
    // its rowid is what onlyEntry is compared with.
    dao::Bookmark bookmark;
    AddressReportEntry values;
    // ENABLED and UNIQUE_ADDRESS as stored, for the label run's debug line.
    QString enabledText, uniqueText;
};

QString upperField(const dao::Recordset& rs, int field) { return GetQueueField(rs, field).toUpper(); }

// A field that cannot be read counts as Null, so an entry without a usable address field is passed
// over instead of stopping the walk.
bool fieldIsNull(const dao::Recordset& rs, int field) {
    try {
        return rs.value(QSLQueueField(field).FieldName).isNull();
    } catch (const std::exception&) {
        return true;
    }
}

// Sorts the queue into the address order and reads its entries, with the
// tab held still (QueuePassGuard) and events run on the time slice. False
// when the walk was stopped.
bool walkQueue(dao::Recordset& queue, std::vector<WalkEntry>& out) {
    // The recordset is fetched after the sort, so that it is the sorted one. It is also handed
    // back to the caller, since the envelope run expands its tags on the queue's own rows.
    ResetColumnSort();
    SortQSL(kAddressOrder);
    queue = GetQSLRecordset();
    // A closed or empty queue is not a stopped walk: the result is true with no entries, and the
    // caller goes on to handle an empty list.
    if (!queue.isOpen() || queue.recordCount() == 0)
        return true;
    QueuePassGuard guard;
    int n = 0;
    // A cursor of the walk's own: the grid's data control moves the queue's
    // cursor when events run.
    dao::Recordset walker = queue.clone();
    for (walker.moveFirst(); !walker.eof(); walker.moveNext()) {
        // A stop ends the walk here. The entries read so far remain in out, but the callers take
        // false as the end of the run and do not use them.
        if (!guard.next([&n] { return QStringLiteral("reading entry ") + QString::number(n); }))
            return false;
        ++n;
        WalkEntry e;
        e.bookmark = walker.bookmark();
        AddressReportEntry& v = e.values;
        v.call = GetQueueField(walker, QueueField::CALL);
        v.stationCall = GetQueueField(walker, QueueField::STATION_CALLSIGN);
        v.via = GetQueueField(walker, QueueField::VIA);
        v.swl = GetQueueField(walker, QueueField::SWL_CALLSIGN).trimmed();
        // Upper-cased here because the later comparisons with "B", "E" and "Y" are exact; a stored
        // "b" then still counts as the bureau.
        v.sentVia = upperField(walker, QueueField::QSL_SENT_VIA);
        v.uniqueAddress = upperField(walker, QueueField::UNIQUE_ADDRESS);
        e.enabledText = GetQueueField(walker, QueueField::ENABLED);
        e.uniqueText = GetQueueField(walker, QueueField::UNIQUE_ADDRESS);
        // An entry is disabled by "N" in either case and by nothing else: an empty text leaves it
        // enabled.
        v.enabled = e.enabledText.toUpper() != QLatin1String("N");
        v.passesSentViaFilter = MatchesSentViaFilter(walker);
        v.qthSignature = GetQTHSignature(walker).toUpper();
        // Kept apart from the address text, so that later tests can tell a Null address from an
        // empty one.
        v.addressNull = fieldIsNull(walker, QueueField::ADDRESS);
        v.address = GetQueueField(walker, QueueField::ADDRESS);
        out.push_back(std::move(e));
    }
    return true;
}

// Whether an entry gets an envelope or an address label: no SWL report,
// neither via the bureau nor electronically, enabled, its address's one (a
// Null mark counts as "N"), with an address. A Null mark passes the entry
// over rather than stop the run part-way: a run stopped there would leave
// its job neither ended nor cancelled, the envelopes drawn before it lost.
bool addressed(const AddressReportEntry& v, bool anyMark) {
    // For example, an entry with sent-via "D", enabled, with an address and the mark "Y" passes;
    // with the mark "N" it passes only under anyMark.
    return v.swl.isEmpty() && v.sentVia != QLatin1String("B") && v.sentVia != QLatin1String("E") && v.enabled &&
           (anyMark || v.uniqueAddress == QLatin1String("Y")) && !v.addressNull;
}

// An onlyEntry of 0 takes the whole queue, another value the entry with that rowid. Asking for one
// entry also lifts the unique-address mark, so an entry whose address is normally covered by
// another one can be printed by itself. The list comes in by value because the chosen entries are
// moved out of it.
std::vector<WalkEntry> addressedEntries(std::vector<WalkEntry> all, qint64 onlyEntry) {
    std::vector<WalkEntry> out;
    for (WalkEntry& e : all)
        if ((onlyEntry == 0 || e.bookmark.rowid == onlyEntry) && addressed(e.values, onlyEntry != 0))
            out.push_back(std::move(e));
    return out;
}

// A text that does not read as a number, or reads as infinite or not a number, gives the fallback.
// ok tells that case from a real value equal to the fallback, which matters for offsets, where 0
// is a proper measurement.
double numberOr(const QString& text, double fallback, bool* ok = nullptr) {
    double value = 0;
    const bool read = Common::MeasurementToNumber(text.trimmed(), value) && std::isfinite(value);
    if (ok)
        *ok = read;
    return read ? value : fallback;
}

QFont arial(double size) {
    QFont font(QStringLiteral("Arial"));
    // The hint makes Qt look for another sans-serif font where Arial is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    return font;
}

// The colour number holds red in its lowest byte, then green, then blue, the reverse of the usual
// RGB notation: 255 is pure red and 16711680 (0xFF0000) pure blue. Higher bits are dropped.
QColor fromVbColor(long color) { return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)); }

} // namespace

// Splits an address into lines that are fit to print. The callsign, when given, goes in ahead of
// the first line end, so an address without a line end stays as it is. "Road 1", a break and
// "Town" with N0CALL give "Road 1, N0CALL" and "Town".
QStringList AddressLines(const QString& address, const QString& appendText) {
    QString rest = address;
    if (!appendText.isEmpty()) {
        const auto end = std::find_if(rest.cbegin(), rest.cend(), isLineEnd);
        if (end != rest.cend()) {
            const qsizetype at = end - rest.cbegin();
            rest = rest.left(at) + QStringLiteral(", ") + appendText + rest.mid(at);
        }
    }
    QStringList out;
    while (!rest.isEmpty()) {
        const auto end = std::find_if(rest.cbegin(), rest.cend(), isLineEnd);
        QString line;
        if (end == rest.cend()) {
            line = rest;
            rest.clear();
        } else {
            const qsizetype at = end - rest.cbegin();
            line = rest.left(at);
            // A carriage return followed by a line feed is one line end, a lone one of either also
            // one. Without this a Windows line break would give an extra empty line.
            const bool pair = rest.at(at) == u'\r' && at + 1 < rest.size() && rest.at(at + 1) == u'\n';
            rest = rest.mid(at + (pair ? 2 : 1));
        }
        // An empty line inside the address becomes a single blank, which keeps the lines below it
        // in their places; one at the very end is dropped. "A", two breaks, "B" and a break come
        // out as "A", " " and "B".
        if (!line.isEmpty())
            out << line;
        else if (!rest.isEmpty())
            out << QStringLiteral(" ");
    }
    return out;
}

// Builds the report from its arguments alone, without reading options or the queue, in two passes:
// the first counts the cards for the heading, the second writes the entries. The count needs the
// entries in the address order, as walkQueue leaves them.
QString AddressReportText(const std::vector<AddressReportEntry>& entries, const AddressReportOptions& options) {
    // The count: cards, consecutive entries of one station and route on one
    // card while it has room.
    int count = 0, onLabel = 0;
    QString previous[5];
    for (const AddressReportEntry& e : entries) {
        if (!e.enabled || !e.passesSentViaFilter)
            continue;
        const QString group[5] = {e.call, e.stationCall, e.via, e.qthSignature, e.swl};
        // An entry that differs from the one before in one of the five parts starts a new card.
        // With multipleQSOsPerQSL off the comparison is skipped and each entry counts as a card.
        if (!options.multipleQSOsPerQSL || !std::equal(std::begin(group), std::end(group), std::begin(previous))) {
            std::copy(std::begin(group), std::end(group), std::begin(previous));
            ++count;
            // The QSOs on the current card. With a capacity of 3, four QSOs of one station count
            // as two cards: the third fills the first card and the fourth starts another. A
            // capacity of 0 or less sets no limit.
            onLabel = 1;
        } else if (options.labelCapacity > 0 && onLabel == options.labelCapacity) {
            ++count;
            onLabel = 1;
        } else {
            ++onLabel;
        }
    }
    const QString crlf = QStringLiteral("\r\n");
    const QString indent = QStringLiteral("     ");
    QString text = QStringLiteral("QSL Address Report: addresses for ") + QString::number(count) +
                   QStringLiteral(" callsigns") + crlf + crlf +
                   QStringLiteral("Address changes should be made using the QSL Editor, as modifications to this file "
                                  "will have no impact on logged QSOs or printed envelopes") +
                   crlf + crlf + crlf;
    for (const AddressReportEntry& e : entries) {
        // Disabled entries are left out in each case. With replyCards on, an entry that the
        // sent-via filter turns away is still listed.
        if (!e.enabled || !(e.passesSentViaFilter || options.replyCards))
            continue;
        // With one address per callsign the entries not marked "Y" are dropped altogether, so the
        // note about a single envelope further down can appear only when this option is off.
        if (options.oneAddressPerCallsign && e.uniqueAddress != QLatin1String("Y"))
            continue;
        const bool bureau = e.sentVia == QLatin1String("B");
        // The order of the cases matters: an SWL report gets its own line whatever its sent-via
        // code, then the bureau takes the rest of its entries. Neither gets an address block, even
        // when an address is stored.
        if (!e.swl.isEmpty()) {
            text += QStringLiteral("SWL ") + e.swl + QStringLiteral(" report of QSO with ") + e.call +
                    (bureau ? QStringLiteral(" via QSL bureau") : QString()) + crlf;
        } else if (bureau) {
            text += e.call + QStringLiteral(" via QSL bureau") + crlf;
        } else {
            const QString via = e.via;
            text += (via.isEmpty() ? e.call : e.call + QStringLiteral(" via ") + via) + crlf;
            // A Null address leaves the entry with its callsign line alone, so it can still be
            // seen in the report.
            if (!e.addressNull) {
                text += crlf;
                // Trimming turns the blank that stands for an empty inner line into nothing, so
                // such a line shows as the indent alone.
                for (const QString& line : AddressLines(e.address, options.appendCallsign ? e.call : QString()))
                    text += indent + line.trimmed() + crlf;
                if (e.uniqueAddress != QLatin1String("Y"))
                    text += crlf + indent +
                            QStringLiteral("[a single envelope or envelope label will be printed with this address]") +
                            crlf;
            }
        }
        text += crlf + crlf;
    }
    return text;
}

// One report per callsign and day: a second report on the same day has the same name and takes the
// place of the first. The day is the computer's local one, while the print jobs carry UTC.
QString AddressReportPathname() {
    return CorvelModule::ReportFolderName() + u'/' + Common::Safefilename(Options::MyCallsign()) +
           QStringLiteral(" QSLAddressReport ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".txt");
}

namespace {

// Goes through the indexes the group really has, so a gap does no harm; -1 means that no button is
// set.
int selectedTabOption(const platform::forms::ControlArray<platform::forms::OptionButton>& options) {
    for (int i : options.indexes())
        if (options[i].value())
            return i;
    return -1;
}

} // namespace

// Reads the options, walks the queue, has AddressReportText build the text, then saves and opens
// the file. It needs no printer and so sets up no job.
void PrintAddressReport() {
    const QString trace = QStringLiteral("DXQSLModule.PrintAddressReport");
    try {
        if (QSLQueueCount() == 0) {
            tell(QStringLiteral("the QSL Queue is empty"));
            return;
        }
        AddressReportOptions options;
        options.oneAddressPerCallsign = Options::AddressReportUnique();
        options.multipleQSOsPerQSL = Options::MultiQSOQSLCheck();
        options.labelCapacity = LabelQSOCapacity();
        QSLTab* tab = QueueTab();
        // Without the tab the medium counts as envelopes, and so does a group with no button set,
        // because the next line takes 0 and below as envelopes. Media 1 to 3 use the labels'
        // append-callsign option.
        const int medium = tab ? selectedTabOption(tab->AddressMode) : 0;
        options.appendCallsign = medium <= 0 ? Options::EnvelopeAppendCallsign() : Options::LabelAppendCallsign();
        options.replyCards = GetCurrentQSLMode() == 8;
        dao::Recordset queue;
        std::vector<WalkEntry> walk;
        // A stopped walk ends the report without a message, and a report already on disk stays as
        // it was.
        if (!walkQueue(queue, walk))
            return;
        Common::DebugLog(QStringLiteral("PrintAddressReport: inspecting ") + QString::number(walk.size()) +
                         QStringLiteral(" QSOs in QSL Queue"));
        std::vector<AddressReportEntry> entries;
        entries.reserve(walk.size());
        for (WalkEntry& e : walk)
            entries.push_back(std::move(e.values));
        const QString text = AddressReportText(entries, options);
        const QString path = AddressReportPathname();
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and puts it in place at commit(). A failure on the
        // way therefore leaves an earlier report of the same name whole, and the three steps can
        // share one message.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
            tell(QStringLiteral("unable to write the QSL Address Report ") + path + QStringLiteral(": ") +
                 file.errorString());
            return;
        }
        // The report is already written at this point, so a failure to open it goes to the debug
        // log and is not shown as an error.
        if (!Common::OpenDocument(path))
            Common::DebugLog(trace + QStringLiteral(": no program showed ") + path);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Turns the envelope options into one set of settings, with each length in inches whatever unit
// the operator chose. A text that cannot be read does not stop the run: margins keep the defaults
// of the struct, offsets are marked invalid and font sizes get a default.
EnvelopeSettings ReadEnvelopeSettings(const QString& trace) {
    EnvelopeSettings s;
    const bool mm = Options::EnvelopeUnits() == 1;
    // Lengths are divided by this: "50.8" in millimetres becomes 2 inches, while inches stay as
    // they are.
    const double perInch = mm ? 25.4 : 1.0;
    bool ok = false;
    const double left = numberOr(Options::EnvelopeLeftMargin(), 0, &ok);
    if (ok)
        s.left = left / perInch;
    const double top = numberOr(Options::EnvelopeTopMargin(), 0, &ok);
    if (ok)
        s.top = top / perInch;
    // Index 0 is for the addressed envelope, 1 for the self-addressed one, as DrawEnvelope picks
    // them. The valid flags let it tell an unreadable offset from an offset of 0.
    for (int i = 0; i < 2; ++i) {
        s.offsetX[i] = numberOr(Options::EnvelopeLeftOffset(i), 0, &s.offsetXValid[i]) / perInch;
        s.offsetY[i] = numberOr(Options::EnvelopeTopOffset(i), 0, &s.offsetYValid[i]) / perInch;
        s.airmail[i] = Options::AirmailCheck(i);
    }
    // The fonts stand in the order address, return address, self-addressed block; DrawEnvelope
    // relies on these places.
    const double defaultSizes[3] = {14, 10, 14};
    for (int i = 0; i < 3; ++i) {
        QString name = Options::EnvelopeFontName(i).trimmed();
        if (name.isEmpty()) {
            name = QStringLiteral("Arial");
            Common::DebugLog(trace + QStringLiteral(": Font Name not specified; using Arial"));
        }
        QFont font(name);
        font.setStyleHint(QFont::SansSerif);
        double size = numberOr(Options::EnvelopeFontSize(i), 0, &ok);
        // A size that is unreadable, 0, negative or above 1000 is replaced by the default, because
        // Qt wants a point size greater than 0.
        if (!ok || size <= 0 || size > 1000) {
            size = defaultSizes[i];
            Common::DebugLog(trace + QStringLiteral(": Font Size not specified; using ") + QString::number(size));
        }
        font.setPointSizeF(size);
        font.setBold(Options::EnvelopeFontBold(i));
        font.setItalic(Options::EnvelopeFontItalic(i));
        s.fonts[i].font = font;
        // toLong gives 0 for a text that is no number, which comes out as black.
        s.fonts[i].color = fromVbColor(Options::EnvelopeFontForeColor(i).toLong());
    }
    s.upperCase = Options::EnvelopeUpperCaseAddressCheck();
    s.appendCallsign = Options::EnvelopeAppendCallsign();
    return s;
}

// Draws one envelope in inches. An addressed one gets the return lines at the margin and then the
// address; a self-addressed one has no corner block, and its return lines become the main block
// instead.
void DrawEnvelope(platform::print::DrawSurface& surface, const EnvelopeSettings& s, const QStringList& returnLines,
                  const QStringList& addressLines, bool self) {
    const int index = self ? 1 : 0;
    // Follows the last line drawn, so that the airmail marks can be set below it. With an address
    // of no lines it still holds the place of the last return line.
    double lastY = 0;
    if (!self) {
        surface.setFont(s.fonts[1].font);
        surface.setTextColor(s.fonts[1].color);
        const double h = surface.lineHeight();
        // Five lines are placed in each case; value() gives an empty text where the list is
        // shorter, so a short list is no error.
        for (int i = 0; i < 5; ++i) {
            lastY = s.top + i * h;
            surface.drawText(QPointF(s.left, lastY), returnLines.value(i));
        }
    }
    const EnvelopeBlockFont& block = s.fonts[self ? 2 : 0];
    surface.setFont(block.font);
    surface.setTextColor(block.color);
    const double h = surface.lineHeight();
    // A readable offset counts from the margin: a left margin of 0.25 and an offset of 4 give 4.25
    // inches. An unreadable one puts the block 1 inch from the left and 2 inches from the top,
    // without the margin.
    const double x = s.offsetXValid[index] ? s.offsetX[index] + s.left : 1.0;
    const double y0 = s.offsetYValid[index] ? s.offsetY[index] + s.top : 2.0;
    const QStringList lines = self ? returnLines.mid(0, 5) : addressLines;
    const int count = self ? 5 : int(lines.size());
    for (int n = 0; n < count; ++n) {
        QString line = lines.value(n).trimmed();
        // Upper case is meant for the destination's address alone; the operator's own lines on a
        // self-addressed envelope keep their spelling.
        if (!self && s.upperCase)
            line = line.toUpper();
        lastY = y0 + n * h;
        surface.drawText(QPointF(x, lastY), line);
    }
    // The marks stand two and three lines of 14 points below the last text line. If that line is
    // at 3 inches and such a line is 0.25 high, they come at 3.5 and 3.75.
    if (s.airmail[index]) {
        surface.setFont(arial(14));
        const double h14 = surface.lineHeight();
        surface.setTextColor(QColor(255, 0, 0));
        surface.drawText(QPointF(s.left, lastY + 2 * h14), QStringLiteral("Airmail"));
        surface.setFont(arial(14));
        surface.setTextColor(QColor(0, 0, 255));
        surface.drawText(QPointF(s.left, lastY + 3 * h14), QStringLiteral("Par Avion"));
    }
}

namespace {

// The printer set-up of an envelope run: the envelope printer, its bin,
// orientation, size and the QSL cards' quality. The print layer hands them
// to the job as one set of options, which the job takes or refuses whole.
platform::print::JobOptions envelopeJobOptions() {
    // An unset size and a size without a paper code are told apart, so that the operator learns
    // whether to choose a size or to choose another one.
    if (Options::EnvelopeSizeCombo().trimmed().isEmpty())
        throw PrinterFailure(QStringLiteral("unable to configure printer: envelope size not selected"), 0, QString());
    platform::print::JobOptions options = PrinterJobOptions(PrinterKind::Envelope);
    if (options.paperCode == 0)
        throw PrinterFailure(QStringLiteral("unable to set specified envelope size"), 0,
                             Options::EnvelopeSizeCombo());
    options.landscape = Options::EnvelopeOrientation() == 1;
    options.color = true;
    options.quality = cardPrintQuality(Options::EnvelopePrinterName());
    return options;
}

bool envelopePrinterChosen() {
    if (Options::EnvelopePrinterName().trimmed().isEmpty()) {
        tell(QStringLiteral("no printer selected"));
        return false;
    }
    return true;
}

// The envelope printer's job, set up; none (the printer error said) when it
// cannot be.
std::unique_ptr<AddressJob> envelopeJob(const QString& what, const QString& heading) {
    // A PrinterFailure is told here and becomes a null job, which the caller takes as the end of
    // the run. Other exceptions go on to the caller's own handler. The job returned has not begun,
    // so dropping it prints nothing.
    try {
        QString error;
        if (!platform::print::PrintJob::available(Options::EnvelopePrinterName(), error))
            throw PrinterFailure(QStringLiteral("unable to select specified printer"), 0, error);
        const platform::print::JobOptions options = envelopeJobOptions();
        return std::make_unique<AddressJob>(Options::EnvelopePrinterName(), what, options);
    } catch (const PrinterFailure& f) {
        tell(printerErrorMessage(heading, f));
        return nullptr;
    }
}

} // namespace

// Prints an envelope for each entry that is due one, or for the entry whose rowid is onlyEntry
// when that is not 0. The printer is set up before the queue is walked, so trouble with it comes
// up before the queue is sorted and read.
void PrintAddressEnvelopes(qint64 onlyEntry) {
    const QString trace = QStringLiteral("DXQSLModule.PrintAddressEnvelopes");
    const QString heading = QStringLiteral("Printer error while addressing envelopes: ");
    try {
        if (QSLQueueCount() == 0) {
            tell(kQueueEmpty);
            return;
        }
        if (!envelopePrinterChosen())
            return;
        // Declared ahead of the job and so destroyed after it: the hourglass stays until the job
        // has been ended or given up.
        const BusyPointer busy;
        const std::unique_ptr<AddressJob> job = envelopeJob(QStringLiteral("Envelopes"), heading);
        if (!job)
            return;
        const EnvelopeSettings settings = ReadEnvelopeSettings(trace);
        dao::Recordset queue;
        std::vector<WalkEntry> walk;
        if (!walkQueue(queue, walk))
            return;
        BusyPointer::show();
        const std::vector<WalkEntry> entries = addressedEntries(std::move(walk), onlyEntry);
        if (entries.empty()) {
            tell(kNoAddresses);
            return;
        }
        try {
            for (const WalkEntry& e : entries) {
                platform::forms::doEvents();
                // Set after doEvents, since the events may move the queue's cursor, and the return
                // lines are expanded from the row it stands on. Swapping the two could fill in
                // another entry's data.
                queue.setBookmark(e.bookmark);
                QStringList from;
                for (int i = 0; i < 5; ++i)
                    from << ExpandQueueEntryCommands(queue, Options::ReturnAddress(i), true);
                // page() opens a new page for each envelope, and the first call also begins the
                // job.
                RecordingDraw draw(job->page(), *job);
                DrawEnvelope(draw, settings, from,
                             AddressLines(e.values.address, settings.appendCallsign ? e.values.call : QString()),
                             false);
            }
        } catch (const PrinterFailure& f) {
            // Returning here destroys the job, which aborts it, so the envelopes drawn before the
            // failure are given up as well.
            tell(printerErrorMessage(heading, f));
            return;
        }
        job->finish(heading);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Prints count envelopes addressed to the operator, or as many as the tab's count box says when
// count is 0. The caller's count goes down as they are drawn: it ends at 0 after a full run and
// holds the number still to draw after a printer failure.
void PrintSelfAddressedEnvelopes(qint16& count) {
    const QString trace = QStringLiteral("DXQSLModule.PrintSelfAddressedEnvelopes");
    const QString heading = QStringLiteral("Printer error while printing self-addressed envelopes: ");
    try {
        if (count == 0) {
            QSLTab* tab = QueueTab();
            count = tab ? CountBoxValue(tab->SelfAddressedBatch[0].text()) : 0;
        }
        // A count of 0 or less ends the run without a message and before the printer is asked
        // about.
        if (count <= 0 || !envelopePrinterChosen())
            return;
        const BusyPointer busy;
        const std::unique_ptr<AddressJob> job = envelopeJob(QStringLiteral("Self-addressed Envelopes"), heading);
        if (!job)
            return;
        const EnvelopeSettings settings = ReadEnvelopeSettings(trace);
        try {
            for (; count > 0; --count) {
                platform::forms::doEvents();
                // Each envelope expands its lines, a faulty tag said on each.
                QStringList own;
                for (int i = 0; i < 5; ++i)
                    own << ExpandQSLQueueCommands(Options::ReturnAddress(i));
                RecordingDraw draw(job->page(), *job);
                DrawEnvelope(draw, settings, own, {}, true);
            }
        } catch (const PrinterFailure& f) {
            tell(printerErrorMessage(heading, f));
            return;
        }
        job->finish(heading);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Reads the label settings for kind 1 (three columns), 2 (two columns) or 3 (single labels) and
// checks them. The lengths stay in the operator's unit. On false, message says why and g may be
// partly filled, so it must not be used.
bool ReadAddressLabelGrid(int kind, AddressLabelGrid& g, QString& message) {
    g = AddressLabelGrid{};
    g.kind = kind;
    g.units = Options::AddressLabelUnits() == 1 ? 1 : 0;
    QStringList texts;
    if (kind == 1)
        texts = {Options::EnvelopeNarrowLabelsPerColumn(), Options::EnvelopeNarrowTopOffset(),
                 Options::EnvelopeNarrowColumnOffset(0), Options::EnvelopeNarrowColumnOffset(1),
                 Options::EnvelopeNarrowColumnOffset(2), Options::EnvelopeNarrowRowHeight(),
                 Options::EnvelopeNarrowLabelWidth()};
    else if (kind == 2)
        texts = {Options::EnvelopeWideLabelsPerColumn(), Options::EnvelopeWideTopOffset(),
                 Options::EnvelopeWideColumnOffset(0), Options::EnvelopeWideColumnOffset(1),
                 Options::EnvelopeWideRowHeight(), Options::EnvelopeWideLabelWidth()};
    else
        texts = {Options::EnvelopeSingleLabelHeight(), Options::EnvelopeSingleLabelWidth()};
    // One blank setting refuses the whole grid, so a 0 read further down comes from what was typed
    // and not from a field left empty.
    for (const QString& t : texts)
        if (t.trimmed().isEmpty()) {
            message = QStringLiteral("not all label settings have been specified on the Config window's Address "
                                     "Labels tab");
            return false;
        }
    Common::DebugLog(kind == 1   ? QStringLiteral("   narrow address labels")
                     : kind == 2 ? QStringLiteral("   wide address labels")
                                 : QStringLiteral("   single address labels"));
    if (kind == 1 || kind == 2) {
        // The number of column offsets also fixes where the later settings stand in the list: the
        // row height is at 2 + offsets, which is 5 for kind 1 and 4 for kind 2, with the width
        // next. A new setting in the lists above has to respect this.
        const int offsets = kind == 1 ? 3 : 2;
        g.columns = offsets;
        bool ok = false;
        g.labelsPerColumn = texts[0].trimmed().toInt(&ok);
        // Not refused here: a 0 is caught by CheckLabelsPerColumn, which the label run calls after
        // its question.
        if (!ok)
            g.labelsPerColumn = 0;
        g.rowOneOffset = numberOr(texts[1], 0);
        for (int c = 0; c < offsets; ++c)
            g.columnOffset[c] = numberOr(texts[2 + c], 0);
        g.rowHeight = numberOr(texts[2 + offsets], 0);
        g.labelWidth = numberOr(texts[3 + offsets], 0);
        // A column offset of 0 after the first means that the column is not used. For kind 1,
        // offsets 0.2, 3 and 0 give two columns, and a second offset of 0 gives one column
        // whatever the third says.
        if (g.columnOffset[1] == 0)
            g.columns = 1;
        else if (kind == 1 && g.columnOffset[2] == 0)
            g.columns = 2;
    } else {
        // A single label is a sheet of one row and one column, so the label run can advance
        // through it by the same rule as the others.
        bool okHeight = false, okWidth = false;
        g.columns = 1;
        g.labelsPerColumn = 1;
        g.rowHeight = numberOr(texts[0], 0, &okHeight);
        g.labelWidth = numberOr(texts[1], 0, &okWidth);
        if (!okHeight || !okWidth) {
            message = QStringLiteral("the single address label height and width must be numbers");
            return false;
        }
    }
    // Zero and negative sizes are refused ahead of the test for small ones to get messages of
    // their own. LabelRun::prepare compares these two texts to choose its debug line, so a change
    // of wording has to be made there too.
    if (g.labelWidth <= 0) {
        message = QStringLiteral("the specified Address label width is invalid");
        return false;
    }
    if (g.rowHeight <= 0) {
        message = QStringLiteral("the specified Address label row height is invalid");
        return false;
    }
    // The least size is 1 by 0.5 in inches. The millimetre limits lie slightly below 25.4 and
    // 12.7, so a label of exactly that size passes, while one 25 wide is refused.
    const bool small = g.units == 1 ? (float(g.labelWidth) < 25.396826f || float(g.rowHeight) < 12.698413f)
                                    : (g.labelWidth < 1 || g.rowHeight < 0.5);
    if (small) {
        message = QStringLiteral("specified Address label width and/or row height are too small");
        return false;
    }
    return true;
}

// Has to come before FirstAddressLabel: with 0 labels per column a sheet holds none, and the range
// in that message would make no sense.
bool CheckLabelsPerColumn(const AddressLabelGrid& g, QString& message) {
    if (g.labelsPerColumn >= 1)
        return true;
    message = QStringLiteral("Invalid 'Labels per column' setting");
    return false;
}

// Turns the number of used labels into the first free place, counting along each row and then
// down. With 3 columns and 10 labels per column, 7 used labels give row 2, column 1, both counted
// from 0, and 30 is refused because the sheet ends at 29.
bool FirstAddressLabel(const AddressLabelGrid& g, int used, int& row, int& column, QString& message) {
    const int perSheet = g.columns * g.labelsPerColumn;
    // This test also protects the division below: with no columns perSheet is 0, and each value of
    // used is refused.
    if (used < 0 || used >= perSheet) {
        message = QStringLiteral("the number of used labels must be between 0 and ") + QString::number(perSheet - 1);
        return false;
    }
    row = used / g.columns;
    column = used % g.columns;
    return true;
}

QPointF AddressLabelLinePosition(const AddressLabelGrid& g, int row, int column, double lineCounter,
                                 double textHeight, double leftBorder, double topBorder) {
    if (g.kind == 3)
        return QPointF(0, textHeight * lineCounter);
    return QPointF(g.columnOffset[column] - leftBorder,
                   row * g.rowHeight + g.rowOneOffset + textHeight * lineCounter - topBorder);
}

namespace {

// The run of address labels: the checks, the question, the printer and the
// sheets; put() prints one label's lines.
class LabelRun {
public:
    // The calls go in the order prepare, put for each label, finish. put and finish use the job
    // that prepare makes, so they must not be called after prepare has returned false.
    LabelRun(int kind, QString trace, QString skipText, QString what)
        : kind_(kind), trace_(std::move(trace)), skipText_(std::move(skipText)), what_(std::move(what)) {}

    // False when the run ends here (said, or cancelled).
    bool prepare() {
        Common::DebugLog(trace_ + QStringLiteral(": start"));
        QString message;
        if (!ReadAddressLabelGrid(kind_, grid_, message)) {
            // The width and row height refusals have debug lines of their
            // own, under the run's name without its module.
            const QString run = trace_.section(QLatin1Char('.'), -1);
            // The two refusals are recognised by their text, so these strings must match those in
            // ReadAddressLabelGrid letter for letter.
            if (message == QLatin1String("the specified Address label width is invalid"))
                Common::DebugLog(run + QStringLiteral(": invalid label width"));
            else if (message == QLatin1String("the specified Address label row height is invalid"))
                Common::DebugLog(run + QStringLiteral(": invalid row height"));
            else
                Common::DebugLog(QStringLiteral("   ") + message);
            tell(message);
            return false;
        }
        int used = 0;
        // Single labels have no used places on a sheet, so the question and the two checks are
        // left out and the run starts at row 0, column 0.
        if (kind_ != 3) {
            if (platform::Dialogs::current().msgBox(QStringLiteral("Skip ") + skipText_ +
                                                        QStringLiteral(" used labels on the first page?"),
                                                    platform::vbOKCancel, QStringLiteral("Print Address Labels")) ==
                platform::vbCancel) {
                Common::DebugLog(QStringLiteral("   cancelled when prompted to specify the number of used labels"));
                return false;
            }
            bool ok = false;
            // The question shows the text as it stands in the box; one that is no number then
            // counts as 0 used labels.
            used = skipText_.trimmed().toInt(&ok);
            if (!ok)
                used = 0;
            if (!CheckLabelsPerColumn(grid_, message)) {
                Common::DebugLog(QStringLiteral("   ") + message);
                tell(message);
                return false;
            }
            if (!FirstAddressLabel(grid_, used, row_, column_, message)) {
                tell(message);
                return false;
            }
        }
        // Started once the question has been answered, so the hourglass does not stand over it. It
        // lasts until the LabelRun itself is destroyed.
        busy_.emplace();
        Common::DebugLog(QStringLiteral("   UsedLabels = ") + QString::number(used) +
                         QStringLiteral(", ColumnsPerPage = ") + QString::number(grid_.columns) +
                         QStringLiteral(", Row = ") + QString::number(row_) + QStringLiteral(", Column = ") +
                         QString::number(column_));
        const QString heading = QStringLiteral("Printer error while printing address labels: ");
        // The bin, scale, orientation, colour mode and quality go to the job
        // as one set of options, which the print layer takes or refuses
        // whole: no step of them fails on its own.
        try {
            QString error;
            if (Options::LabelPrinterName().trimmed().isEmpty())
                throw PrinterFailure(QStringLiteral("no printer selected"), 0, QString());
            if (!platform::print::PrintJob::available(Options::LabelPrinterName(), error))
                throw PrinterFailure(QStringLiteral("unable to select specified printer"), 0, error);
            if (Options::LabelSizeCombo().trimmed().isEmpty())
                throw PrinterFailure(QStringLiteral("unable to configure printer: paper size not selected"), 0,
                                     QString());
            platform::print::JobOptions options = PrinterJobOptions(PrinterKind::Label, kind_ == 3);
            if (options.paperCode == 0)
                throw PrinterFailure(QStringLiteral("unable to set specified paper size"), 0, Options::LabelSizeCombo());
            // The card printer's quality, as the labels' jobs take it.
            options.quality = cardPrintQuality(Options::LabelPrinterName());
            // The paper's size in inches, needed for the border checks below. A landscape job
            // swaps the sides, so 8.5 by 11 becomes 11 by 8.5.
            page_ = platform::print::pageSizeForCode(options.paperCode).size(QPageSize::Inch);
            if (options.landscape)
                page_.transpose();
            // The job is only set up here. It begins with the first put(), so a later refusal or a
            // stopped walk prints nothing.
            job_ = std::make_unique<AddressJob>(Options::LabelPrinterName(), what_, options);
            Common::DebugLog(QStringLiteral("   Printer properties set"));
        } catch (const PrinterFailure& f) {
            tell(printerErrorMessage(heading, f));
            return false;
        }
        const QString unit = grid_.units == 1 ? QStringLiteral("millimeters") : QStringLiteral("inches");
        Common::DebugLog(QStringLiteral("   units are ") + unit);
        // Has to run before the two margins are read, which are its result. The second argument
        // follows the grid's unit, because the borders are compared with the grid's offsets and
        // subtracted from them.
        GetPrinterCapabilities(PrinterKind::Label, grid_.units == 1 ? 6 : 5);
        leftBorder_ = MeasuredPrinterCapabilities().PrinterLeftMargin;
        topBorder_ = MeasuredPrinterCapabilities().PrinterTopMargin;
        // The paper side in the grid's unit less the border on both sides: 8.5 inches with a
        // border of 0.25 leaves 8.
        const double printableWidth = page_.width() * grid_.unitsPerInch() - 2 * leftBorder_;
        const double printableHeight = page_.height() * grid_.unitsPerInch() - 2 * topBorder_;
        if (kind_ != 3) {
            QString border;
            const auto g = [](double v) { return QString::number(v, 'g', 7); };
            // The first check that fails gives the message and the rest are not looked at. The
            // 1e-9 in the two size checks keeps a grid that fits exactly from being refused
            // through rounding.
            if (leftBorder_ > grid_.columnOffset[0])
                border = QStringLiteral("Specified column 1 offset is less than printer's left border (") +
                         g(leftBorder_) + u' ' + unit + u')';
            else if (topBorder_ > grid_.rowOneOffset)
                border = QStringLiteral("Specified row 1 offset is less than printer's top border (") + g(topBorder_) +
                         u' ' + unit + u')';
            else if (grid_.labelWidth + grid_.columnOffset[grid_.columns - 1] - grid_.columnOffset[0] >
                     leftBorder_ + printableWidth + 1e-9)
                border = QStringLiteral("Specified column ") + QString::number(grid_.columns) +
                         QStringLiteral(" offset is too large (maximum is ") + g(printableWidth - grid_.labelWidth) +
                         u' ' + unit + u')';
            else if (grid_.labelsPerColumn * grid_.rowHeight > topBorder_ + printableHeight + 1e-9)
                border = QStringLiteral("Bottom label row exceeds page height (maximum is ") + g(printableHeight) +
                         u' ' + unit + u')';
            if (!border.isEmpty()) {
                Common::DebugLog(QStringLiteral("   ") + border);
                tell(border);
                return false;
            }
        }
        Common::DebugLog(QStringLiteral("   specified parameters are ok"));
        return true;
    }

    // An address ends at its first empty line, which has its debug line too
    // (endsAtEmptyLine); the five return lines print whole.
    void put(const QStringList& lines, bool endsAtEmptyLine) {
        // The page is opened when there is a label to put on it, which also begins the job on the
        // first call.
        if (!pageOpen_) {
            surface_ = &job_->page();
            pageOpen_ = true;
        }
        RecordingDraw draw(*surface_, *job_);
        draw.setFont(arial(10));
        draw.setTextColor(QColor(0, 0, 0));
        const double perInch = grid_.unitsPerInch();
        // The surface measures in inches, so the line height is converted to the grid's unit
        // before it is added to the grid's offsets.
        const double h = draw.lineHeight() * perInch;
        // Starts at a half, which sets the first line half a line below the label's top; counter -
        // 0.5 is therefore the line's number from 0 in the debug log.
        double counter = 0.5;
        const bool debug = Common::GetDebug();
        for (const QString& line : lines) {
            if (debug)
                Common::DebugLog(QStringLiteral("      Line ") + QString::number(counter - 0.5) +
                                 QStringLiteral(": ") + line);
            const QPointF at = AddressLabelLinePosition(grid_, row_, column_, counter, h, leftBorder_, topBorder_);
            if (debug)
                Common::DebugLog(QStringLiteral("      X = ") + QString::number(at.x()) + QStringLiteral(", Y = ") +
                                 QString::number(at.y()));
            // Back to inches for the surface, the reverse of the conversion of the line height
            // above.
            draw.drawText(QPointF(at.x() / perInch, at.y() / perInch), line.trimmed());
            counter += 1;
        }
        if (debug && endsAtEmptyLine)
            Common::DebugLog(QStringLiteral("      Line ") + QString::number(counter - 0.5) + QStringLiteral(": "));
        // Moves along the row, then to the next row, then to a new sheet. With 3 columns, the
        // label after row 2, column 2 is row 3, column 0. A single-label grid has one row and one
        // column, so each label gets its own page.
        if (++column_ >= grid_.columns) {
            column_ = 0;
            if (++row_ >= grid_.labelsPerColumn) {
                row_ = 0;
                // The next sheet begins with its first label: a page begun
                // here would end the job with a blank sheet of labels.
                pageOpen_ = false;
            }
        }
        Common::DebugLog(QStringLiteral("      Row = ") + QString::number(row_) + QStringLiteral(", Column = ") +
                         QString::number(column_));
    }

    void finish() {
        job_->finish(QStringLiteral("Printer error while printing address labels: "));
        Common::DebugLog(trace_ + QStringLiteral(": complete"));
    }

private:
    int kind_;
    QString trace_, skipText_, what_;
    AddressLabelGrid grid_;
    int row_ = 0, column_ = 0;
    double leftBorder_ = 0, topBorder_ = 0;
    QSizeF page_;
    std::unique_ptr<AddressJob> job_;
    // Belongs to the job and is not freed here. It is renewed with each page and is used only
    // while pageOpen_ is set.
    platform::print::DrawSurface* surface_ = nullptr;
    bool pageOpen_ = false;
    // Optional because the run object exists before the hourglass is wanted; prepare() fills it.
    std::optional<BusyPointer> busy_;
};

} // namespace

// Prints the queue's address labels on sheets of kind 1 or 2 or on single labels, kind 3; another
// kind does nothing. An onlyEntry other than 0 limits the run to the entry with that rowid,
// whatever its unique-address mark.
void PrintAddressLabels(qint16 kind, qint64 onlyEntry) {
    const QString trace = QStringLiteral("DXQSLModule.PrintAddressLabels");
    try {
        if (kind < 1 || kind > 3)
            return;
        QSLTab* tab = QueueTab();
        // Without the tab there is no box to read, and the run starts with the first label of the
        // sheet.
        LabelRun run(kind, trace, tab ? tab->MissingLabels.text() : QStringLiteral("0"),
                     QStringLiteral("Address Labels"));
        if (!run.prepare())
            return;
        dao::Recordset queue;
        std::vector<WalkEntry> walk;
        if (!walkQueue(queue, walk))
            return;
        BusyPointer::show();
        const auto ours = [onlyEntry](const WalkEntry& e) {
            return onlyEntry == 0 || e.bookmark.rowid == onlyEntry;
        };
        // Uses the same tests as the loop below, before a page is opened, so that a run with
        // nothing to print says so instead of ending silently. If the tests in the loop change,
        // these have to follow.
        if (std::none_of(walk.cbegin(), walk.cend(),
                         [&](const WalkEntry& e) { return ours(e) && addressed(e.values, onlyEntry != 0); })) {
            tell(kNoAddresses);
            return;
        }
        const bool upper = Options::LabelUpperCaseAddressCheck();
        const bool append = Options::LabelAppendCallsign();
        try {
            // Goes through the whole walk and not through a list chosen beforehand, as the
            // envelope run does, so that an entry passed over by addressed() still gets its debug
            // line.
            for (const WalkEntry& e : walk) {
                if (!ours(e))
                    continue;
                platform::forms::doEvents();
                // An SWL report is passed over at once, without its line.
                if (!e.values.swl.isEmpty())
                    continue;
                if (Common::GetDebug())
                    Common::DebugLog(QStringLiteral("   Call = ") + e.values.call + QStringLiteral(", SentVia = ") +
                                     e.values.sentVia + QStringLiteral(", QSL Enabled = ") + e.enabledText +
                                     QStringLiteral(", UniqueAddress = ") + e.uniqueText);
                if (!addressed(e.values, onlyEntry != 0))
                    continue;
                QStringList lines = AddressLines(e.values.address, append ? e.values.call : QString());
                // Done after the callsign has been added, so that it is put in capitals too.
                if (upper)
                    for (QString& line : lines)
                        line = line.toUpper();
                run.put(lines, true);
            }
        } catch (const PrinterFailure& f) {
            // Leaving here destroys the run and its job, which gives up the labels already drawn.
            tell(printerErrorMessage(QStringLiteral("Printer error while printing address labels: "), f));
            return;
        }
        run.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Prints count labels with the operator's own address; count is a number of labels, not of sheets.
// As with the self-addressed envelopes, 0 means the count box, and the caller's variable is
// counted down as labels are drawn.
void PrintSelfAddressedLabels(qint16 kind, qint16& count) {
    const QString trace = QStringLiteral("DXQSLModule.PrintSelfAddressedLabels");
    try {
        QSLTab* tab = QueueTab();
        if (count == 0)
            count = tab ? CountBoxValue(tab->SelfAddressedBatch[0].text()) : 0;
        if (count <= 0 || kind < 1 || kind > 3)
            return;
        // Takes the used labels from the self-addressed frame's own skip box, not from the
        // missing-labels box of the address commands.
        LabelRun run(kind, trace, tab ? tab->SelfAddressedBatch[1].text() : QStringLiteral("0"),
                     QStringLiteral("Self-addressed Labels"));
        if (!run.prepare())
            return;
        try {
            for (; count > 0; --count) {
                platform::forms::doEvents();
                QStringList own;
                for (int i = 0; i < 5; ++i)
                    own << ExpandQSLQueueCommands(Options::LabelReturnAddress(i));
                // The five return lines go in as they are, empty ones included, so each line keeps
                // its place on the label.
                run.put(own, false);
            }
        } catch (const PrinterFailure& f) {
            tell(printerErrorMessage(QStringLiteral("Printer error while printing address labels: "), f));
            return;
        }
        run.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Reads a count box without raising an error: "12" gives 12 and " 7 " gives 7, while an empty
// text, "3a" and "40000" give 0, which the print procedures take as nothing to print.
qint16 CountBoxValue(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return 0;
    // Checked digit by digit because toInt would also accept a sign, and a count such as "-5" has
    // to read as 0.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    // ok is false when the digits overflow an int; the limit of 32767 is the largest value the
    // returned type can hold.
    return ok && value <= 32767 ? static_cast<qint16>(value) : 0;
}

// These read what the latest address job left behind. An empty file name with 0 pages means that
// no job has ended well since the record was last cleared.
QString LastAddressPrintFile() { return lastJob().file; }
int LastAddressPrintPages() { return lastJob().pages; }
QStringList LastAddressPrintTexts() { return lastJob().texts; }
int LastAddressPrintQuality() { return lastJob().quality; }
// Clears the record, so that the result of an earlier run cannot be taken for that of the next
// one.
void ForgetLastAddressPrint() { lastJob() = LastJob{}; }

} // namespace DXQSLModule
