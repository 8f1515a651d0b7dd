// The VUCC award report of the Log Page Display's QSOs: per band the grid
// squares worked, confirmed and verified with the QSO that stands for each;
// the submission record sheet and assembly; and the TRGA report of 6 m in
// the contiguous US with its lists of unworked and unconfirmed squares.
#include "reports/awardreports/VUCCReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/vucc/VUCCContiguousGrids.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/ItemNumbers.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/ReportSteps.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <set>

namespace VUCCModule {

namespace {

using namespace CorvelModule;

// Band indexes, not positions in kBands: the table starts at index 2, so bandOf subtracts
// kFirstBand.
constexpr int kFirstBand = 2, kSatBand = 8, kLastBand = 19;

// Where a run is, for the trace of a failure: the state (1 the bands, 100
// the scan done, 101-109 the unworked TRGA squares, 121-129 the unconfirmed
// ones, 130 the finish) and the first letter of the square being written or
// the place in the TRGA list.
struct RunPlace {
    int state = 1;
    int index1 = 0;
};
// Static, so that it outlives the unwinding and the handler in GenerateVUCCReportTo can still say
// where a failure happened. It is reset at the start of a run.
RunPlace& place() {
    static RunPlace p;
    return p;
}

// The bands by index: 2-7 the VUCC columns, 8 the satellites, 9-19 13 cm up.
struct ReportBand {
    const char* caption;
    const char* band;
};
constexpr ReportBand kBands[] = {{"6M", "6m"},       {"2M", "2m"},       {"1.25M", "1.25m"}, {"70CM", "70cm"},
                                 {"33CM", "33cm"},   {"23CM", "23cm"},   {"Satellite", ""},  {"13CM", "13cm"},
                                 {"9CM", "9cm"},     {"6CM", "6cm"},     {"3CM", "3cm"},     {"1.25CM", "1.25cm"},
                                 {"6MM", "6mm"},     {"4MM", "4mm"},     {"2.5MM", "2.5mm"}, {"2MM", "2mm"},
                                 {"1MM", "1mm"},     {"SUBMM", "submm"}};

// The index must lie in 2 to 19; it is not checked. Index 8 has an empty band name, which
// bandFilter never uses because it handles the satellites first.
const ReportBand& bandOf(int b) { return kBands[b - kFirstBand]; }

// A QSO without a propagation mode holds Null there, which "<> 'SAT'" alone
// would pass over.
QString bandFilter(int b) {
    // Satellite QSOs of all the listed bands go into one section, and the filter of each single
    // band leaves them out, so a QSO is counted in one section only.
    if (b == kSatBand)
        return QStringLiteral("(Prop_Mode = 'SAT') and (BAND in ('6M','2M','1.25M','70CM','33CM','23CM','13CM','9CM',"
                              "'6CM','3CM','1.25CM','6MM','4MM','2.5MM','2MM','1MM','SUBMM'))");
    return QStringLiteral("(Band = '") + QLatin1String(bandOf(b).band) +
           QStringLiteral("') and ((Prop_Mode Is Null) or (Prop_Mode <> 'SAT'))");
}

// The name goes into the file name, the heading and the message titles. TRGA takes precedence over
// the kind.
QString reportName(int kind, bool trga) {
    if (trga)
        return QStringLiteral("TRGA Progress");
    switch (kind) {
    case 1: return QStringLiteral("VUCC Submission");
    case 2: return QStringLiteral("VUCC Submission Assembly");
    default: return QStringLiteral("VUCC Progress");
    }
}

// An assembly lists confirmed squares alone, so its letter is fixed. A square that is merely
// worked gets a blank.
QString statusLetter(qint16 status, int kind) {
    if (kind == 2)
        return QStringLiteral("C");
    switch (status) {
    case kGridRequested: return QStringLiteral("R");
    case kGridConfirmed: return QStringLiteral("C");
    case kGridSubmitted: return QStringLiteral("S");
    case kGridVerified: return QStringLiteral("V");
    default: return QString();
    }
}

// Decides which squares get a line: a submission shows those submitted, an assembly those
// confirmed and not yet submitted or verified, a progress report every one that is held.
bool listed(qint16 status, int kind) {
    if (status == kGridNone)
        return false;
    switch (kind) {
    case 1: return status == kGridSubmitted;
    case 2: return status == kGridConfirmed;
    default: return true;
    }
}

bool AnyVUCCBandChecked() {
    // The same boxes that run() consults: 2 to 8 for a band each, and 0 for everything above them.
    for (int b : {2, 3, 4, 5, 6, 7, 8, 0})
        if (Options::VUCCBandCheck(b))
            return true;
    return false;
}

// Letters are compared as stored, without folding the case.
bool confirmingLetter(const QString& l) {
    return l == QLatin1String("Y") || l == QLatin1String("S") || l == QLatin1String("V");
}

// Writes the band sections of one report. For each band it filters the clone, lets the claims pick
// a QSO for each square, then returns to those QSOs by bookmark to print them and, for an
// assembly, to mark them.
class Generator {
public:
    Generator(int kind, bool trga, const VUCCSubmissionSources& sources, bool addUnconfirmed, ReportFile& file,
              dao::Recordset& copy)
        : kind_(kind), trga_(trga), sources_(sources), addUnconfirmed_(addUnconfirmed), file_(file),
          out_(file.stream()), copy_(copy) {
        // eQSL confirmations count in a progress report only, and only when the option is on;
        // submissions and assemblies have neither the credit nor the column.
        eqslCounted_ = kind == 0 && Options::CounteQSLCheck();
        myQTHs_ = MyQTHModule::GetMyQTHRecordCount();
        miles_ = Options::DistanceUnit() == 0;
    }

    // The band loop; false when an abort ended the report.
    bool run() {
        // The TRGA report is about 6 m, so its loop ends after the first band.
        const int last = trga_ ? kFirstBand : kLastBand;
        // The scan order: by LoTW confirmation date, newest QSO first, or the display's.
        if (sources_.lotw)
            copy_.setSort(QStringLiteral("APP_Varnoke_LotW_QSLRDATE"));
        else if (sources_.cards)
            copy_.setSort(QStringLiteral("QSO_Begin Desc"));
        // The sort is set before the loop because it shapes the recordsets opened from the clone
        // inside it. It matters to the result: among QSOs of equal rank the first one scanned
        // keeps the square. With LotW and cards both on, the LotW order is used.
        for (int b = kFirstBand; b <= last; ++b) {
            bool tracked = false;
            if (!trga_) {
                // Bands 9 to 19 share the one box at index 0. They are not tracked singly, so
                // without QSOs they get no section, while a ticked band of 2 to 8 then still gets
                // its zero counts.
                const bool ticked = b <= kSatBand ? Options::VUCCBandCheck(b) : Options::VUCCBandCheck(0);
                if (!ticked)
                    continue;
                tracked = b <= kSatBand;
            }
            // The claims object is shared by the bands, so squares of the band before must go
            // first.
            claims_.clear();
            copy_.setFilter(trga_ ? TRGAFilter() : bandFilter(b));
            dao::Recordset band = copy_.openRecordset();
            const int count = band.recordCount();
            if (count == 0 && !tracked) {
                band.close();
                continue;
            }
            const QString caption = trga_ ? QString() : QString::fromLatin1(bandOf(b).caption);
            // An empty band is not scanned but still falls through to writeSection. A false scan
            // means an abort that ends the report with this band unwritten.
            if (count > 0 && !scan(band, caption, count)) {
                band.close();
                return false;
            }
            writeSection(band, caption);
            band.close();
            file_.endLine();
            if (b < last) {
                file_.endLine();
                file_.endLine();
            }
        }
        return true;
    }

    bool marked() const { return marked_; }

private:
    // Reads the band once and fills the claims. Refused QSOs count towards the progress as well,
    // so it reaches the full count. Returns whether the band may be written.
    bool scan(dao::Recordset& band, const QString& caption, int count) {
        const QString runCaption =
            addUnconfirmed_ ? QStringLiteral("Scanning ") + caption + QStringLiteral(" QSOs for needed VUCC QSLs (") +
                                  QString::number(copy_.recordCount()) + QStringLiteral(" QSOs)")
                            : QStringLiteral("Collecting VUCC data for ") + caption + QStringLiteral(" (") +
                                  QString::number(count) + QStringLiteral(" QSOs)");
        ReportRun run(runCaption, QStringLiteral("Progress of VUCC Report generation"));
        qint64 done = 0;
        for (band.moveFirst(); !band.eof(); band.moveNext()) {
            if (GetAbortLogReport())
                return partialOnAbort();
            if (AdmitVUCCQSO(band, kind_, myQTHs_, sources_))
                claims_.ClaimQSO(band, eqslCounted_);
            if (run.progress(++done, count))
                return partialOnAbort();
        }
        return true;
    }

    // An assembly and the add-unconfirmed mode write the band from what was
    // scanned, and the next band is read in full; a report stops.
    bool partialOnAbort() {
        if (kind_ == 2 || addUnconfirmed_) {
            // The flag must be cleared, or the next band's scan would stop at its first QSO.
            ClearAbortLogReport();
            return true;
        }
        return false;
    }

    void writeSection(dao::Recordset& band, const QString& caption) {
        const VUCCGridCounts& n = claims_.counts();
        if (kind_ == 0) {
            file_.writeLine(caption + QStringLiteral(" Grids worked:    ") + QString::number(n.worked));
            file_.writeLine(caption + QStringLiteral(" Grids confirmed: ") + QString::number(n.confirmed));
            file_.writeLine(caption + QStringLiteral(" Grids verified:  ") + QString::number(n.verified));
        } else {
            file_.writeLine(caption + (kind_ == 1 ? QStringLiteral(" QSOs in submission")
                                                  : QStringLiteral(" QSOs added to submission")));
        }
        // The worked count includes squares of any status. In a submission it can be 12 with none
        // of them submitted; then the column heads stand without a line below.
        if (n.worked <= 0)
            return;
        file_.endLine();
        const bool sat = caption == QLatin1String("Satellite");
        writeColumnLine(sat);
        int lines = 0;
        // Going by cell index lists the squares alphabetically, AA00 to RR99, whatever order the
        // QSOs were scanned in.
        for (int i = 0; i < VUCCGridClaims::kCells; ++i) {
            const VUCCReportGrid& c = claims_.cell(i);
            if (!listed(c.status, kind_))
                continue;
            // 1800 cells share a first letter, so 10331 (FN31) gives 5, for F.
            place().index1 = i / (VUCCGridClaims::kCells / 18);
            // The bookmarks were taken from this same recordset during the scan. The steps below,
            // printing, marking and offering, all work on the row it is moved to here.
            band.setBookmark(c.qso);
            writeGridLine(band, ++lines, c, sat);
            if (kind_ == 2) {
                band.edit();
                band.setValue(QSOFieldName(Item::VUCCVerified), SubmissionMark::kSubmitted);
                // If the update is refused, the pending edit is dropped and the run goes on. The
                // square's line is already printed by then.
                if (UpdateQSORecordset(band))
                    marked_ = true;
                else
                    band.cancelUpdate();
            } else if (kind_ == 0 && addUnconfirmed_ && offered_.insert(c.qso).second) {
                // A QSO that holds several squares is offered once.
                AddUnconfirmedQSOIfNeeded(band, true, eqslCounted_, QStringLiteral("VUCC"));
            }
        }
    }

    // The widths here must match those in writeGridLine, and both must include the satellite and
    // eQSL fields under the same conditions, or the columns shift.
    void writeColumnLine(bool sat) {
        const auto field = [this](const char* text, int width) { Common::PrintField(out_, QLatin1String(text), width); };
        field("Count", 8);
        field("Grid", 8);
        field("Callsign", 16);
        field("Date & Time", 20);
        field("Mode", 8);
        if (sat) {
            field("Sat Mode", 10);
            field("Sat Name", 16);
        }
        field(miles_ ? "Distance (mi)" : "Distance (km)", 16);
        field("Sent Via", 10);
        field("Card Cfm", 11);
        field("LotW Cfm", 11);
        if (eqslCounted_)
            field("eQSL Cfm", 11);
        field("VUCC Status", 13);
        if (kind_ != 0) {
            out_ << QStringLiteral("    QSL #");
            file_.endLine();
        }
        file_.endLine();
    }

    // Prints the row that q currently stands on. The square and its LotW status come from the
    // claim instead: the QSO may hold several squares, and its LotW confirmation may not cover
    // this one.
    void writeGridLine(const dao::Recordset& q, int count, const VUCCReportGrid& c, bool sat) {
        const auto text = [this](const QString& t, int width) { Common::PrintField(out_, t, width); };
        reportsteps::PrintNumber(out_, QString::number(count), 8);
        text(c.grid.left(4).toUpper(), 8);
        text(GetQSOField(q, Item::Call), 16);
        double begin = 0;
        const QString beginText = GetQSOField(q, Item::QSO_Begin);
        // A start time that cannot be read as a date is printed as it was logged.
        text(Common::LocaleTextToDate(beginText.trimmed(), begin) ? ReportDateFormat(begin, QStringLiteral(" hh:nn"))
                                                                  : beginText,
             20);
        text(GetQSOField(q, Item::Mode), 8);
        if (sat) {
            text(GetQSOField(q, Item::SAT_MODE), 10);
            text(GetQSOField(q, Item::SAT_NAME), 16);
        }
        bool isNumber = false;
        double km = q.value(QSOFieldName(Item::DISTANCE)).toDouble(&isNumber);
        // A distance that is missing or not a number counts as 0 and prints blank, as does a true
        // 0. With miles, 1000 km prints as 621.4.
        if (!isNumber)
            km = 0;
        reportsteps::PrintNumber(
            out_, km == 0 ? QString() : PanelFormat::FormatNumber(miles_ ? km * 0.621371 : km, QStringLiteral("##,##0.0")),
            16);
        text(GetQSOField(q, Item::QSL_SENT_VIA), 10);
        const QString card = GetQSOField(q, Item::QSL_Rcvd);
        const bool cardConfirmed = confirmingLetter(card);
        text(cardConfirmed ? QStringLiteral("Y") : card, 11);
        // S and V are shown as Y; anything else appears as it is, including the "missing" set by
        // Claim.
        const bool lotwGranted = c.lotw == QLatin1String("S") || c.lotw == QLatin1String("V");
        text(lotwGranted ? QStringLiteral("Y") : c.lotw, 11);
        if (eqslCounted_)
            text(eQSLAGStatus(q), 11);
        text(statusLetter(c.status, kind_), 13);
        if (kind_ != 0 && cardConfirmed) {
            // The number is printed only for a card that confirms, and only from 1 to 999999. Text
            // that is no number leaves the place empty.
            bool ok = false;
            const qint64 number = GetQSOField(q, Item::APP_Varnoke_QSL_NUMBER).trimmed().toLongLong(&ok);
            if (ok && number > 0 && number <= 999999)
                text(QString::number(number), 9);
        }
        file_.endLine();
    }

    int kind_;
    bool trga_;
    VUCCSubmissionSources sources_;
    bool addUnconfirmed_;
    ReportFile& file_;
    // The same stream that file_ writes to: fields go through this one and line ends through
    // file_, so their order is kept.
    QTextStream& out_;
    dao::Recordset& copy_;
    bool eqslCounted_ = false;
    int myQTHs_ = 0;
    bool miles_ = true;
    // Turns true with the first QSO successfully marked, and tells the caller that the log display
    // must be refreshed.
    bool marked_ = false;
    VUCCGridClaims claims_;
    // Kept for the whole run, not per band.
    std::set<dao::Bookmark> offered_;
};

// The TRGA squares of VUCCProgress, unworked on 6 m, then worked but not
// confirmed there.
void writeTRGALists(ReportFile& file) {
    // The lists are read from the progress table that real-time tracking maintains, so without
    // tracking a message takes their place.
    if (!Options::RealtimeProgressDisplayCheck(1)) {
        platform::Dialogs::current().msgBox(
            QStringLiteral("Unworked TRGA grid squares cannot be listed because VUCC Realtime Award Tracking is not "
                           "enabled on the Configuration window's Awards tab"),
            platform::vbOKOnly, QStringLiteral("TRGA Progress Report"));
        return;
    }
    constexpr int kM6Column = 2;
    AwardTableKit::KeyedRow row(AwardTables::VUCC);
    // The 6 m status of each TRGA square, at the same position as in ContiguousUSGrids. A square
    // without a row, or a table that is not open, gives an empty text and so counts as unworked.
    QStringList m6;
    for (const char* grid : ContiguousUSGrids())
        m6 << (row.isOpen() && row.find(QLatin1String(grid)) ? row.cell(kM6Column).trimmed().toUpper() : QString());
    QTextStream& out = file.stream();
    // Writes one numbered list of the squares whose status passes the test, or a sentence when
    // there are none. The trace state steps along: 101 for the heading, 102 for the squares, 109
    // for the empty case.
    const auto list = [&](int state, const char* heading, const char* none, auto wanted) {
        place().state = state;
        file.endLine();
        file.endLine();
        file.writeLine(QLatin1String(heading));
        file.endLine();
        int n = 0;
        place().state = state + 1;
        for (int i = 0; i < kContiguousUSGridCount; ++i) {
            place().index1 = i;
            if (!wanted(m6[i]))
                continue;
            reportsteps::PrintNumber(out, QString::number(++n), 8);
            Common::PrintField(out, QLatin1String(ContiguousUSGrids()[static_cast<size_t>(i)]), 8);
            file.endLine();
        }
        if (n == 0) {
            place().state = state + 8;
            file.writeLine(QLatin1String(none));
        }
    };
    Common::DebugLog(QStringLiteral("VUCCModule.GenerateVUCCReport listing unworked TRGA grid squares"));
    list(101, "Unworked TRGA Grid Squares (on 6M)", "All TRGA Grid Squares have been worked on 6M",
         [](const QString& m) { return m.isEmpty(); });
    Common::DebugLog(QStringLiteral("VUCCModule.GenerateVUCCReport listing worked-but-unconfirmed TRGA grid squares"));
    // W and R are the two statuses listed as worked without a confirmation. The texts were put in
    // capitals when they were read.
    list(121, "Worked but unconfirmed TRGA Grid Squares (on 6M)", "No TRGA Grid Squares are worked but unconfirmed on 6M",
         [](const QString& m) { return m == QLatin1String("W") || m == QLatin1String("R"); });
    file.endLine();
}

} // namespace

// Picks the 6 m QSOs whose grid lies in the contiguous US.
QString TRGAFilter() {
    // In these patterns # is a digit, [6-9] a range and [!9] anything but 9. CM8[6-9]* takes CM86
    // to CM89 with any ending, and DN#[!9]* leaves out DN09, DN19 and so on.
    static const char* const patterns[] = {
        "CM79*",          "CM8[6-9]*",   "CM9[3-9]*",   "CN[7-9][!9]*", "DL[8-9]8*",   "DL[7-9]9*",   "DM[7-9]0*",
        "DM[3-9]1*",      "DM#[2-9]*",   "DN#[!9]*",    "EL[8,9]4*",    "EL[1,9]5*",   "EL[0-1,8-9][6-8]*",
        "EL[2,5]8*",      "EL[!6]9*",    "EM##*",       "EN[0-5][!9]*", "EN29*",       "EN6[0-7]*",   "EN7[0-6]*",
        "EN8[0-6]*",      "EN9[0-2]*",   "FM0[2-9]*",   "FM1[3-9]*",    "FM2[5-9]*",   "FN0[0-3]*",   "FN1[0-4]*",
        "FN2[0-5]*",      "FN3[0-5]*",   "FN4[1-6]*",   "FN5[1,3-7]*",  "FN6[4-7]*"};
    QStringList terms;
    for (const char* p : patterns)
        terms << QStringLiteral("(GRIDSQUARE LIKE '") + QLatin1String(p) + QStringLiteral("')");
    // The alternatives need their own brackets, since "and" binds tighter than "or" and the band
    // test would otherwise apply to the last pattern alone.
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QStringLiteral(") and (Band='6m')");
}

// Runs one report from the checks to the opened file. An empty pathname is filled with the default
// one and so returned to the caller. Exceptions are reported here and do not reach the caller.
void GenerateVUCCReportTo(int kind, bool trga, QString& pathname, const VUCCSubmissionSources& sources) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // TRGA is always a progress report, so the later tests on the kind treat it as one.
    if (trga)
        kind = 0;
    const QString name = reportName(kind, trga);
    place() = RunPlace{};
    try {
        // Taken before the run, since the run itself may add to the queue; DisplayQSLAdditions
        // gets this earlier number at the end. Without a counter it is 0.
        const qint32 queued = GetQSLQueueCounter() ? GetQSLQueueCounter()() : 0;
        const bool addUnconfirmed = kind == 0 && GetAddUnconfirmedToQSLQueue();
        const int myQTHs = MyQTHModule::GetMyQTHRecordCount();
        Common::DebugLog(QStringLiteral("VUCCModule.GenerateVUCCReport: start, ReportName = ") + name +
                         QStringLiteral(", TRGA = ") + Common::TrueFalseText(trga) +
                         QStringLiteral(", Add Unconfirmed to QSL Queue = ") + Common::TrueFalseText(addUnconfirmed) +
                         QStringLiteral(", myQTHRecordCount = ") + QString::number(myQTHs));
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.isEmpty()) {
            // A caller that passed a path gets no message box and finds no report written.
            if (pathname.isEmpty())
                dialogs.msgBox(QStringLiteral("the log contains no QSOs"), platform::vbOKOnly,
                               name + QStringLiteral(" Report Generator"));
            return;
        }
        // Checked before the file is opened, so an assembly that could take nothing leaves no
        // empty report behind.
        if (kind == 2 && !sources.cards && !sources.lotw) {
            dialogs.msgBox(QStringLiteral("neither cards nor LotW confirmations are enabled for inclusion in "
                                          "submissions, which means that nothing will be submitted"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        const double now = ReportLocalNow();
        // The add mode has a file of its own, which replaces the caller's path as well. The old
        // one is removed so the new text does not follow it.
        if (addUnconfirmed) {
            pathname = GetAddUnconfirmedFilename();
            QFile::remove(pathname);
        } else if (pathname.isEmpty()) {
            pathname = DefaultReportPathname(Options::MyCallsign(), name, now, QStringLiteral(".txt"));
        }
        if (!OpenReportFile(pathname)) {
            reportsteps::TellCannotOpen(pathname, "a log report");
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + name + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        if (kind != 1 && myQTHs > 1) {
            file.endLine();
            file.writeLine(QStringLiteral("Limited to QSOs with \"My QTHs\" whose VUCC box is checked"));
            file.endLine();
        }
        if (kind != 0) {
            if (myQTHs <= 1)
                file.endLine();
            if (sources.cards)
                file.writeLine(QStringLiteral("Limited to QSOs confirmed via QSL card"));
            else if (sources.lotw)
                file.writeLine(QStringLiteral("Limited to QSOs confirmed via LotW"));
            file.endLine();
        }
        file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.endLine();
        file.endLine();
        // Only the bands ticked are reported: with none, the report says so
        // rather than ending at its header.
        if (!trga && !AnyVUCCBandChecked()) {
            file.writeLine(QStringLiteral("No VUCC band is checked on the Configuration window's Bands & Modes tab, so no "
                                          "band is reported; check the VUCC bands you pursue there"));
            file.endLine();
        }
        // Generator sorts and filters this clone, so the recordset behind the display keeps its
        // own order and filter.
        dao::Recordset copy = display.clone();
        // An assembly's marks go to the log in one batch; the other kinds
        // write nothing themselves (Add Needed, which queues, holds its own
        // transaction).
        std::optional<dao::WriteBatch> batch;
        if (kind == 2)
            batch.emplace(GetLogDatabase());
        Generator generator(kind, trga, sources, addUnconfirmed, file, copy);
        const bool finished = generator.run();
        // The marks are completed before the clone is closed and the change is announced, so
        // whoever reloads on the announcement finds them in the log.
        if (batch)
            batch->end();
        copy.close();
        place() = RunPlace{100, 0};
        if (generator.marked())
            logSession().display().announceQSOsChanged();
        // An aborted report stops here: no TRGA lists, no separator, and the file is not opened.
        // The closer still closes it.
        if (!finished)
            return;
        if (trga && !Options::HideUnworkedTRGAGridsCheck())
            writeTRGALists(file);
        place() = RunPlace{130, 0};
        AppendSeparator();
        file.close();
        // The add mode ends with what was queued instead of the report. A report being appended to
        // others is not opened either, as more may follow in the same file.
        if (addUnconfirmed) {
            qint32 count = queued;
            DisplayQSLAdditions(count, QStringLiteral("VUCC"));
        } else if (!GetReportAppendFlag()) {
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
        }
    } catch (const std::exception& e) {
        // The state and index tell which band phase or TRGA square was reached when the exception
        // came.
        Common::ReportError(e, QStringLiteral("VUCCModule.GenerateVUCCReport State = ") + QString::number(place().state) +
                                   QStringLiteral(", Index1 = ") + QString::number(place().index1));
    }
}

} // namespace VUCCModule
