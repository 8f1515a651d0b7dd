// The documents of a WAS submission: the assembly, which picks and marks the
// QSOs, and the card record sheet of what was submitted for one award.
#include "reports/awardreports/WASReports.h"

#include "awards/SubmissionMark.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/was/WASSubmissionFilter.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/SubmissionLines.h"
#include "reports/awardreports/WASReportRules.h"

#include <QTextStream>

#include <array>
#include <memory>

namespace WASModule {

namespace submission_impl {

using namespace wasreports;

// Names the same three entities as USEntity, as quoted text for a filter; a change to one must be
// made to both.
const QString kUSEntities = QStringLiteral("DXCCID in ('291','110','6')");

// Doubles single quotes so that the text cannot end its literal early in a filter: it's becomes
// 'it''s'.
QString literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// One candidate QSO with its level and the columns it would cover. confirmations is counted in the
// status cells alone. The bookmark means something only once a QSO was recorded, so readers test
// the level first.
struct Cell {
    qint16 level = 0;
    dao::Bookmark qso;
    int band = 0, mode = 0;
    qint16 confirmations = 0;
};

// One state's columns 0-25: the status per column (with Mixed's first
// confirmed QSO), and the first QSO that confirmed a column together with a
// tracked column of the other kind (doubleton) or alone (singleton).
struct StateColumns {
    std::array<Cell, 26> status{}, doubleton{}, singleton{};
};

// The level of a counted QSO: WASVerified S 4, V 5, I 0; else a card 3,
// a card requested after one was sent 2, LoTW with the state 3, else 1.
qint16 levelOf(const dao::Recordset& q) {
    using CorvelModule::GetQSOField;
    if (const qint16 marked = SubmissionMark::MarkedLevel(GetQSOField(q, Item::WASVerified).toUpper()); marked >= 0)
        return marked;
    qint16 level = 1;
    const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
    if (OneOf(card, "YSVEBM"))
        level = 3;
    else if (card == QLatin1String("R") && GetQSOField(q, Item::QSL_Sent).toUpper() == QLatin1String("Y"))
        level = 2;
    // Comes last, so LoTW can lift a 1 or 2 to 3; it cannot lower anything, as 3 is the highest
    // level a card gives.
    if (OneOf(GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper(), "YSV") &&
        GetQSOField(q, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('S')))
        level = 3;
    return level;
}

int bandColumnOf(const dao::Recordset& q) {
    using CorvelModule::GetQSOField;
    return GetQSOField(q, Item::PROP_MODE).toUpper() == QLatin1String("SAT")
               ? kSatColumn
               : WASProgressTableDefinitions::WASBandIndex(GetQSOField(q, Item::Band));
}

// Runs over the recordset once and then writes the result, in one of two ways. For the record
// sheet, walk keeps the best marked QSO per state and per state and band, and write prints them.
// For the assembly, walk gathers one state's QSOs into StateColumns, and at the state's end
// assemble picks from them; submit prints each pick and marks it in the same recordset, so write
// has just the batch left to end. Call walk before write, and keep the recordset open until write
// returns.
class Submission {
public:
    Submission(qint16 mode, const WASSubmissionChoice& choice, dao::Recordset& scan)
        : mode_(mode), sources_{choice.cards, choice.lotw, choice.preference},
          fiveBand_(choice.award == QLatin1String("5BWAS")), scan_(scan), qths_(MyQTHModule::GetMyQTHRecordCount()) {}

    // Reads the QSOs, in the assembly each state picked as its QSOs end;
    // false when the operator aborted.
    bool walk(CorvelModule::ReportRun& run);
    // The record sheet's lines; the assembly's marks written out.
    void write();

private:
    bool considered(bool fullCheck);
    void accumulate(StateColumns& s, qint16 level);
    void assemble(const QString& state, StateColumns& s, bool atEnd);
    void markAsSubmitted(StateColumns& s, int band, int mode);
    void submit(const QString& state, const Cell& cell, bool atEnd);
    void line(const QString& state, const QString& status);

    qint16 mode_;
    WASSubmissionSources sources_;
    bool fiveBand_;
    dao::Recordset& scan_;
    int qths_;
    int count_ = 0;
    // The record sheet's chosen QSO per state and per state and band.
    std::array<Cell, 51> sheet_{};
    std::array<std::array<Cell, 18>, 51> sheetBands_{};
    // Created at the first mark, so a run that picks nothing starts no batch.
    std::unique_ptr<dao::WriteBatch> batch_;
};

// The full check, made while reading, drops a QSO whose QTH does not count and accepts one marked
// S or V whatever its confirmations. Without it the chosen sources alone decide; write asks this
// way, so a marked QSO appears on the record sheet only when a chosen source confirms it.
bool Submission::considered(bool fullCheck) {
    using CorvelModule::GetQSOField;
    if (fullCheck) {
        if (qths_ > 1 && !MyQTHModule::QueryCache(GetQSOField(scan_, Item::MYQTHID)).WAS)
            return false;
        const QString verified = GetQSOField(scan_, Item::WASVerified);
        if (verified == QLatin1String("S") || verified == QLatin1String("V"))
            return true;
    }
    return WASSubmissionConfirms(scan_, sources_);
}

bool Submission::walk(CorvelModule::ReportRun& run) {
    using CorvelModule::GetQSOField;
    const qint64 total = scan_.recordCount();
    qint64 read = 0;
    const bool qrp = Options::WASQRPCheck();
    // The assembly's state being read ("~" before the first), whose QSOs come
    // together in the state's sort order; it is picked when another state's
    // QSO follows, or the last QSO has been read.
    const QString none = QStringLiteral("~");
    QString current = none;
    StateColumns columns;
    for (scan_.moveFirst(); !scan_.eof(); scan_.moveNext()) {
        if (run.progress(read, total) || !CorvelModule::LogOpen())
            return false;
        ++read;
        const QString call = GetQSOField(scan_, Item::Call);
        const QString state = CorvelModule::IgnoreQSO(call) ? QString() : GetQSOField(scan_, Item::State);
        if (mode_ == 2) {
            // Each state is a group of its own as logged, DC apart from MD;
            // the letter case and blanks around it make no other state (the
            // sort ignores case, so "tx" and "TX" come mixed: taken apart,
            // the state would be assembled, and its QSOs marked, once a
            // group).
            if (state.trimmed().isEmpty())
                continue;
            if (current != none && state.trimmed().compare(current.trimmed(), Qt::CaseInsensitive) != 0) {
                // The QSO in hand belongs to the next state and is still to be read, so submit
                // must bring the recordset back to it; hence atEnd is false.
                assemble(current, columns, false);
                // The columns are emptied at once, but current changes only when a QSO is
                // accepted. Until then further rows call assemble again for the old state, which
                // finds no cell at level 3 and submits nothing.
                columns = StateColumns{};
            }
        }
        // A text that names no state (nor DC) counts for none: its QSOs
        // would otherwise be marked submitted for a state WAS does not have.
        const qint16 index = StateIndex(state.trimmed());
        if (index == 0)
            continue;
        if (qrp) {
            bool ok = false;
            double power = GetQSOField(scan_, Item::TX_Power).trimmed().toDouble(&ok);
            if (!ok)
                power = -1;
            if (power <= 0 || power > 5)
                continue;
        }
        if (!considered(true))
            continue;
        const qint16 level = levelOf(scan_);
        if (mode_ == 2) {
            current = state;
            accumulate(columns, level);
            continue;
        }
        if (level < 4)
            continue;
        // The strict comparison keeps the first of equals in the sort order: S, S, V leaves the V,
        // while S, S leaves the first S.
        auto take = [this, level](Cell& cell) {
            if (cell.level < level) {
                cell.level = level;
                cell.qso = scan_.bookmark();
            }
        };
        take(sheet_[static_cast<size_t>(index)]);
        const int band = bandColumnOf(scan_);
        if (band >= 2 && band <= 17)
            take(sheetBands_[static_cast<size_t>(index)][static_cast<size_t>(band)]);
    }
    if (run.progress(read, total))
        return false;
    // No later state follows to trigger the last pick, and the recordset is past its end, so
    // submit has no row to return to.
    if (mode_ == 2 && current != none)
        assemble(current, columns, true);
    return true;
}

// Enters the current QSO into the state's columns. A status cell holds the highest level seen; at
// level 3 the QSO itself is kept in doubleton or singleton cells for assemble to pick from. Levels
// 4 and 5 are spread to those cells too, which takes the column out of the picking, since assemble
// wants exactly 3. A QSO without a known band or mode is left out, even of Mixed.
void Submission::accumulate(StateColumns& s, qint16 level) {
    using CorvelModule::GetQSOField;
    const int b = bandColumnOf(scan_);
    int m = b == kNoBandColumn ? kNoModeColumn : WASProgressTableDefinitions::WASModeIndex(GetQSOField(scan_, Item::Mode));
    if (b == kNoBandColumn || m == kNoModeColumn)
        return;
    const bool mixedOn = Options::WASCheck();
    const bool bandOn = Options::WASBandCheck(b);
    bool modeOn = Options::WASModeCheck(m);
    // With RTTY untracked and Digital tracked, an RTTY QSO stands for Digital from here on, and
    // the recorded mode column is Digital too.
    if (m == kRTTYColumn && !modeOn && Options::WASModeCheck(kDigitalColumn)) {
        m = kDigitalColumn;
        modeOn = true;
    }
    const Cell record{level, scan_.bookmark(), b, m, 0};
    auto recordIn = [&record](Cell& cell) {
        const qint16 confirmations = cell.confirmations;
        cell = record;
        cell.confirmations = confirmations;
    };
    Cell& mixed = s.status[kMixedColumn];
    if (mixedOn && mixed.level < level) {
        if (level == 3)
            recordIn(mixed);
        else
            mixed.level = level;
    }
    const auto bi = static_cast<size_t>(b), mi = static_cast<size_t>(m);
    if (bandOn) {
        // Counted before the level is compared, so later confirmations count as well: assemble
        // calls a pick ideal when this is exactly 1.
        if (level >= 3)
            ++s.status[bi].confirmations;
        if (s.status[bi].level < level) {
            if (level <= 2) {
                s.status[bi].level = level;
            } else if (level == 3) {
                s.status[bi].level = 3;
                // The QSO newly confirms a tracked band and a tracked mode. A first card on 20M CW
                // goes into columns 7 and 20, as doubleton and as singleton, and both statuses
                // become 3. Raising the mode's status here keeps the mode step below from
                // recording the QSO again, though that step still counts the confirmation.
                if (modeOn && s.status[mi].level < 3) {
                    recordIn(s.doubleton[bi]);
                    recordIn(s.doubleton[mi]);
                    recordIn(s.singleton[bi]);
                    recordIn(s.singleton[mi]);
                    s.status[mi].level = 3;
                } else {
                    recordIn(s.singleton[bi]);
                }
            } else {
                // A QSO at level 4 or 5 already covers the band, so the cells that might still
                // offer another QSO for it are raised out of reach, the mode's doubleton included.
                s.status[bi].level = s.doubleton[bi].level = s.doubleton[mi].level = s.singleton[bi].level = level;
            }
        }
    }
    if (modeOn) {
        if (level >= 3) {
            ++s.status[mi].confirmations;
            if (m == kRTTYColumn)
                ++s.status[kDigitalColumn].confirmations;
        }
        if (s.status[mi].level < level) {
            if (level <= 2) {
                s.status[mi].level = level;
            } else if (level == 3) {
                s.status[mi].level = 3;
                // Reached with a tracked band only when an earlier QSO had confirmed that band;
                // the mode's QSO still goes to doubleton then, and to singleton when the band is
                // untracked.
                recordIn(bandOn ? s.doubleton[mi] : s.singleton[mi]);
            } else {
                s.status[mi].level = s.doubleton[mi].level = s.doubleton[bi].level = s.singleton[mi].level = level;
            }
        }
    }
}

// Records that a submitted QSO covers Mixed, its band and its mode, and for RTTY Digital as well.
// The cells go to 4 and so drop out of the picks still to come; a column at 4 or 5 keeps its
// level.
void Submission::markAsSubmitted(StateColumns& s, int band, int mode) {
    auto mark = [&s](int c) {
        const auto i = static_cast<size_t>(c);
        if (c >= 0 && c <= 25 && s.status[i].level <= 3)
            s.status[i].level = s.doubleton[i].level = s.singleton[i].level = 4;
    };
    mark(kMixedColumn);
    mark(band);
    mark(mode);
    if (mode == kRTTYColumn)
        mark(kDigitalColumn);
}

// Prints the recordset's current row, so the caller must set the row and raise count_ first. The
// widths must match those given to PrintSubmissionHeader: 9, 16, 20, 8, 8, 10, 10, 11, 11 and 12.
void Submission::line(const QString& state, const QString& status) {
    using namespace CorvelModule;
    const dao::Recordset& q = scan_;
    ReportFile& file = TheReportFile();
    QTextStream& out = file.stream();
    Common::PrintRightField(out, QString::number(count_), 6, 0);
    out << "  ";
    Common::PrintLeftField(out, state, 9);
    Common::PrintField(out, GetQSOField(q, Item::Call), 16);
    double begin = 0;
    Common::PrintField(out, ReadBegin(q, begin) ? ReportDateFormat(begin, QStringLiteral(" hh:nn")) : QString(), 20);
    Common::PrintField(out, GetQSOField(q, Item::Band), 8);
    Common::PrintField(out, GetQSOField(q, Item::Mode), 8);
    Common::PrintField(out, GetQSOField(q, Item::PROP_MODE), 10);
    Common::PrintField(out, GetQSOField(q, Item::QSL_SENT_VIA), 10);
    const QString card = GetQSOField(q, Item::QSL_Rcvd);
    Common::PrintField(out, card == QLatin1String("V") || card == QLatin1String("S") ? QStringLiteral("Y") : card, 11);
    QString lotw = LotWStatus(q);
    // A LoTW confirmation counts here only when it covers the state: with an S in its letters it
    // prints as Y, without one as missing.
    if (OneOf(lotw, "VSY"))
        lotw = GetQSOField(q, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('S'))
                   ? QStringLiteral("Y")
                   : QStringLiteral("missing");
    Common::PrintField(out, lotw, 11);
    Common::PrintField(out, status, 12);
    PrintQSLNumber(out, GetQSOField(q, Item::APP_Varnoke_QSL_NUMBER));
    file.endLine();
}

// Prints the picked QSO and marks it S through the recordset being read, then returns to the row
// the walk had reached. An exception on the way is logged and ends here, so the assembly goes on
// with its next pick.
void Submission::submit(const QString& state, const Cell& cell, bool atEnd) {
    using namespace CorvelModule;
    // The walk goes on from the QSO it was reading.
    const dao::Bookmark reading = atEnd ? dao::Bookmark{} : scan_.bookmark();
    // The step reached, named in the error log: 1 on the QSO, 2 its line
    // written, 3 its mark being saved.
    int step = 0;
    try {
        scan_.setBookmark(cell.qso);
        step = 1;
        ++count_;
        line(state, QStringLiteral("C"));
        step = 2;
        if (!batch_)
            batch_ = std::make_unique<dao::WriteBatch>(GetLogDatabase());
        scan_.edit();
        scan_.setValue(QSOFieldName(Item::WASVerified), QStringLiteral("S"));
        step = 3;
        StoreQSORecordset(scan_);
    } catch (const std::exception& e) {
        try {
            // Drops an edit left half made. Anything thrown here is swallowed so that the first
            // error still reaches the log.
            scan_.cancelUpdate();
        } catch (...) {
        }
        Common::ReportError(e, QStringLiteral("WASModule.SubmitQSO, State = ") + QString::number(step));
    }
    if (!atEnd)
        scan_.setBookmark(reading);
}

// Picks one state's QSOs in four passes and then Mixed. A pick raises the columns it covers to 4,
// so later columns and passes skip them, and the order therefore decides how many QSOs are picked.
// Ideal passes come before the others of their kind because their column has a single confirmation
// and so no other choice. With 20M confirmed twice, once on CW and once on FT8, and all three
// tracked, 20M is skipped at first, CW takes its QSO and covers 20M with it, then FT8 takes the
// other.
void Submission::assemble(const QString& state, StateColumns& s, bool atEnd) {
    Common::DebugLog(QStringLiteral("   State ") + state);
    auto columnName = [](int c) {
        static const char* const names[] = {"160M",  "80M", "40M",  "30M",     "20M",  "17M", "15M", "12M",
                                            "10M",   "6M",  "2M",   "1.25M",   "70CM", "Sat", "EME", "",
                                            "Phone", "CW",  "RTTY", "Digital", "SSTV", "FT8", "FT4"};
        return QString::fromLatin1(names[c - 3]);
    };
    auto tracked = [](int c) { return c <= 16 ? Options::WASBandCheck(c) : Options::WASModeCheck(c); };
    const struct {
        const char* label;
        bool doubleton, ideal;
    } passes[] = {{"      Ideal Doubleton: ", true, true},
                  {"      Doubleton: ", true, false},
                  {"      Ideal Singleton: ", false, true},
                  {"      Singleton: ", false, false}};
    for (const auto& pass : passes)
        for (int c = 3; c <= 25; ++c) {
            if (c == 17 || c == kNoModeColumn || !tracked(c))
                continue;
            const auto i = static_cast<size_t>(c);
            const Cell& cell = pass.doubleton ? s.doubleton[i] : s.singleton[i];
            if (cell.level != 3 || (pass.ideal && s.status[i].confirmations != 1))
                continue;
            Common::DebugLog(QLatin1String(pass.label) + columnName(c));
            // A copy, because cell refers into s, which markAsSubmitted changes.
            const Cell picked = cell;
            submit(state, picked, atEnd);
            markAsSubmitted(s, picked.band, picked.mode);
        }
    // Still 3 only when no pick was made above, as a pick lifts Mixed to 4.
    if (Options::WASCheck() && s.status[kMixedColumn].level == 3) {
        Common::DebugLog(QStringLiteral("      Mixed"));
        const Cell picked = s.status[kMixedColumn];
        submit(state, picked, atEnd);
        markAsSubmitted(s, picked.band, picked.mode);
    }
}

// In the assembly the lines were written during walk, and just the batch is ended. The record
// sheet is printed here in the order of the state index, going back to each QSO by its bookmark.
void Submission::write() {
    if (mode_ == 2) {
        if (batch_)
            batch_->end();
        return;
    }
    for (qint16 state = 1; state <= 50; ++state) {
        std::vector<const Cell*> entries;
        // The numbers are the columns of 80M, 40M, 20M, 15M and 10M; a state without a marked QSO
        // on one of them gets no line for it.
        if (fiveBand_)
            for (const int band : {4, 5, 7, 9, 11})
                entries.push_back(&sheetBands_[static_cast<size_t>(state)][static_cast<size_t>(band)]);
        else
            entries.push_back(&sheet_[static_cast<size_t>(state)]);
        for (const Cell* entry : entries) {
            if (entry->level <= 3)
                continue;
            scan_.setBookmark(entry->qso);
            if (!considered(false))
                continue;
            ++count_;
            line(CorvelModule::GetQSOField(scan_, Item::State), CorvelModule::GetQSOField(scan_, Item::WASVerified));
        }
    }
}

// The saved caption's description of the display's filter.
QString description(const QString& caption, const QString& filter) {
    // The prefix has 8 characters: "Filter: CW" gives "CW", while a bare "Filter: " or another
    // caption falls back to the filter text.
    return caption.size() > 8 && caption.startsWith(QLatin1String("Filter: ")) ? caption.mid(8) : filter;
}

} // namespace submission_impl

// Tries the fixed awards first and looks other names up as modes in the Mode table. A result is
// one parenthesised condition, so the caller can join more to it with "and". An empty result,
// after a message or a logged error, tells the caller to stop.
QString BuildWASReportFilter(const QString& award) {
    using namespace submission_impl;
    try {
        const QString text = award.toUpper();
        // A QSO without a propagation mode holds Null there, which NOT ... IN leaves out.
        const QString noSatEme = QStringLiteral("((PROP_MODE Is Null) OR (NOT (PROP_MODE IN ('SAT','EME'))))");
        // The 5BWAS and single band awards use this one, leaving out satellite QSOs but keeping
        // EME; the other awards except SAT leave out both.
        const QString noSat = QStringLiteral("((PROP_MODE Is Null) OR (NOT (PROP_MODE IN ('SAT'))))");
        static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M",   "17M", "15M",
                                            "12M",  "10M", "6M",  "2M",  "1.25M", "70CM"};
        if (text == QLatin1String("BASIC"))
            return noSatEme;
        if (text == QLatin1String("5BWAS"))
            return QStringLiteral("((BAND IN ('80M','40M','20M','15M','10M')) and ") + noSat + QLatin1Char(')');
        for (const char* band : bands)
            if (text == QLatin1String(band))
                return QStringLiteral("((BAND = ") + literal(text) + QStringLiteral(") and ") + noSat +
                       QLatin1Char(')');
        if (text == QLatin1String("DIGITAL"))
            return QStringLiteral("((MODE in ") + CorvelModule::GetWASDigiModeList() + QStringLiteral(") and ") +
                   noSatEme + QLatin1Char(')');
        if (text == QLatin1String("SAT"))
            return QStringLiteral("(PROP_MODE = 'SAT')");
        if (text == QLatin1String("QRP"))
            return QStringLiteral("((TX_Power >0) and(TX_Power <= 5) and ") + noSatEme + QLatin1Char(')');
        if (text == QLatin1String("PHONE"))
            return QStringLiteral("((MODE in ('SSB','AM','FM')) and ") + noSatEme + QLatin1Char(')');
        const qint16 entry = CorvelModule::FindModeTableEntry(text);
        if (entry == -1) {
            Common::DebugLog(
                QStringLiteral("WASModule.BuildWASReportFilter: selected Award not present in Mode table: ") + text);
            platform::Dialogs::current().msgBox(
                QStringLiteral("the WAS Submission window's Award selector specifies an invalid award: ") + award,
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return QString();
        }
        const CorvelModule::ModeTableEntry& mode = CorvelModule::ModeTable()[entry];
        // Submodes goes straight into an IN list, so it must hold names already quoted and parted
        // by commas.
        const QString& submodes = mode.Submodes;
        // An award group the ADIF mode map adds is no logged mode itself:
        // only its members count.
        if (!submodes.isEmpty() && mode.ADIFOnly)
            return QStringLiteral("((MODE in (") + submodes + QStringLiteral("))and ") + noSatEme + QLatin1Char(')');
        if (!submodes.isEmpty())
            return QStringLiteral("((MODE in (") + literal(text) + QLatin1Char(',') + submodes +
                   QStringLiteral("))and ") + noSatEme + QLatin1Char(')');
        return QStringLiteral("((MODE = ") + literal(text) + QStringLiteral(") and ") + noSatEme + QLatin1Char(')');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.BuildWASReportFilter"));
        return QString();
    }
}

// Narrows the display to the US QSOs wanted, opens a recordset of its own with the same filter and
// sort, runs Submission over it and then gives the display its old filter back. An empty pathname
// receives the default name.
void GenerateWASSubmission(qint16 mode, QString& pathname, const WASSubmissionChoice& choice) {
    using namespace submission_impl;
    using namespace CorvelModule;
    if (mode != 1 && mode != 2)
        return;
    // Goes into the error log as State: 1 building the filter, 2 opening the QSOs, 3 writing the
    // heading, 4 reading and picking, 5 closing, 6 restoring the display.
    int step = 0;
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const double now = ReportLocalNow();
        if (mode == 1 && choice.award.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no WAS Award has been selected"), platform::vbOKOnly, GetProgramName());
            return;
        }
        const QString title = mode == 2
                                  ? QStringLiteral("Worked All States Submission Assembly")
                                  : QStringLiteral("Worked All States ") + choice.award + QStringLiteral(" Submission");
        if (pathname.isEmpty())
            pathname = DefaultReportPathname(Options::MyCallsign(), title, now, QStringLiteral(".txt"));
        if (!OpenReportOrTell(pathname))
            return;
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        if (!choice.cards && !choice.lotw) {
            dialogs.msgBox(QStringLiteral("neither cards nor LotW confirmations are enabled for inclusion in "
                                          "submissions, which means that nothing will be submitted"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        Common::DebugLog(QStringLiteral("WASModule.GenerateWASSubmissionReport: start"));
        step = 1;
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        // Read before FilterDisplay replaces them, for they go into the new filter and caption and
        // are put back at the end.
        const QString saved = display.GetLogFilter();
        const QString savedCaption = display.FilterCaption();
        QString award;
        if (mode == 1) {
            award = BuildWASReportFilter(choice.award);
            if (award.isEmpty())
                return;
        }
        // The display's own filter is kept whole, whatever operators it holds.
        QString filter = mode == 1 ? award + QStringLiteral(" and (") + kUSEntities + QLatin1Char(')') : kUSEntities;
        QString caption = mode == 1 ? QStringLiteral("USA and ") + choice.award : QStringLiteral("USA");
        if (!saved.isEmpty()) {
            // Both sides are bracketed, so an "or" in the saved filter cannot reach past it. A
            // saved BAND = '20M' gives, in mode 2, (DXCCID in ('291','110','6')) and (BAND =
            // '20M').
            filter = (mode == 1 ? filter : QLatin1Char('(') + filter + QLatin1Char(')')) + QStringLiteral(" and (") +
                     saved + QLatin1Char(')');
            caption += QStringLiteral(" and (") + description(savedCaption, saved) + QLatin1Char(')');
        }
        // State must come first, as walk takes adjacent rows for one state. The second key settles
        // which of equal QSOs is met first and so kept: the earliest LoTW date when LoTW counts,
        // else the newest QSO.
        const QString sort = QSOFieldName(Item::State) + QStringLiteral(", ") +
                             (choice.lotw ? QSOFieldName(Item::APP_Varnoke_LotW_QSLRDATE)
                                          : QSOFieldName(Item::QSO_Begin) + QStringLiteral(" desc"));
        // The Log Page Display shows the run's QSOs in the run's order until
        // its end; the QSOs are read through a copy of their own.
        display.FilterDisplay(filter, QStringLiteral("Filter: ") + caption, false);
        display.SortLog(sort);
        step = 2;
        dao::Recordset scan = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter, sort);
        const int rows = scan.recordCount();
        ReportRun run((mode == 2 ? QStringLiteral("Assembling an WAS Submission (")
                                 : QStringLiteral("Generating WAS Submission Report for ") + choice.award +
                                       QStringLiteral(" (")) +
                          QString::number(rows) + QStringLiteral(" QSOs)"),
                      QStringLiteral("Progress of WAS Submission generation"));
        step = 3;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log Filter: ") + caption);
        file.writeLine(QString());
        if (mode == 2) {
            const QString sources = choice.cards && choice.lotw ? QStringLiteral("QSL card and LoTW")
                                    : choice.cards              ? QStringLiteral("QSL card")
                                                                : QStringLiteral("LoTW");
            file.writeLine(
                QStringLiteral("Limited to ") + (Options::WASQRPCheck() ? QStringLiteral("QRP ") : QString()) +
                QStringLiteral("QSOs confirmed via ") + sources +
                (MyQTHModule::GetMyQTHRecordCount() > 1 ? QStringLiteral(" with MyQTHs whose WAS box is checked")
                                                        : QString()));
            file.writeLine(QString());
            file.writeLine(QString());
            file.writeLine(QStringLiteral("QSOs added to submission"));
        } else {
            file.writeLine(QStringLiteral("QSOs in submission"));
        }
        file.writeLine(QString());
        QTextStream& out = file.stream();
        PrintSubmissionHeader(out, QStringLiteral("State"), 9,
                              {{"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"PropMode", 10},
                               {"Sent Via", 10}, {"Card Cfm", 11}, {"LotW Cfm", 11}, {"WAS Status", 12}});
        file.endLine();
        step = 4;
        // Without QSOs the report ends after its heading; a record sheet aborted while reading
        // ends there as well, since its lines come from write alone.
        if (rows > 0) {
            Submission submission(mode, choice, scan);
            // An abort keeps the states already picked, and picks no other.
            if (submission.walk(run) || mode == 2)
                submission.write();
        }
        step = 5;
        file.endLine();
        file.endLine();
        scan.close();
        run.end();
        file.close();
        if (!GetReportAppendFlag())
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
        step = 6;
        display.FilterDisplay(saved, savedCaption, false);
        display.RestoreSort(false);
        display.RestoreLogPosition();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.GenerateWASSubmission, State = ") + QString::number(step));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WASModule
