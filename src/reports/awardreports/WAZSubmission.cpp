/*
 * Lists the displayed QSOs already marked as submitted for WAZ (kind 1), or picks confirmed QSOs
 * for the sought awards, marks them and writes application files (kind 2). GenerateWAZSubmission
 * opens the report, sorts the display and hands a clone of it to Submission::run, which walks the
 * QSOs zone by zone. For an assembly, run fills a ZoneTally and zoneEnded spends it in phases,
 * from QSOs that serve a band and a mode at once down to mixed. submit records a choice in the
 * report, in the QSO's WAZVerified field and in WAZTable. writeApplicationFiles then reads
 * WAZTable, so the store must be made before the run and stay open until those files are written.
 */
#include "reports/awardreports/WAZSubmission.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/SubmissionMark.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/SubmissionLines.h"
#include "reports/awardreports/WAZReports.h"
#include "reports/awardreports/WAZColumnCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace WAZModule {

namespace {

// The assembly's work database WAZReport.mdb and its table WAZTable, open
// from the assembly's start until the application files are written.
dao::Database wazStore;
// While this is open, WAZTable() reads the rows from here; once it is closed, WAZTable() opens the
// file on disk instead.
dao::Recordset wazTable;

// The band and mode loop values the zone selection reached, for the run's
// error report.
int loopBand = 0, loopMode = 0;

QString wazStorePathname() { return awardreports::WorkStorePathname(QStringLiteral("WAZReport.mdb")); }

// Closes the table before the database that holds it and swallows a failing close, since this also
// runs in a destructor and in an error handler. Both objects are then replaced by fresh ones, so a
// failed close does not leave the old handles in use.
void closeWAZStore() {
    CorvelModule::CloseQuietly(wazTable);
    wazTable = dao::Recordset();
    try {
        if (wazStore.isOpen())
            wazStore.close();
    } catch (const std::exception&) {
    }
    wazStore = dao::Database();
}

// WAZReport.mdb made anew with its one table; false with the engine's
// reason in why when it cannot be made.
bool makeWAZStore(QString& why) {
    try {
        const QString path = wazStorePathname();
        QDir().mkpath(QFileInfo(path).absolutePath());
        dao::Database db = dao::Engine::instance().createDatabase(path, QString::fromLatin1(dao::kGeneralLocale));
        dao::TableDef def = db.createTableDef(QStringLiteral("WAZTable"));
        const std::pair<const char*, dao::FieldType> fields[] = {
            {"Zone", dao::FieldType::Integer}, {"Call", dao::FieldType::Memo},
            {"Begin", dao::FieldType::Date},   {"Band", dao::FieldType::Memo},
            {"Mode", dao::FieldType::Memo},    {"Confirmation", dao::FieldType::Memo},
            {"Verified", dao::FieldType::Boolean}, {"Phase", dao::FieldType::Integer}};
        for (const auto& [name, type] : fields) {
            dao::FieldInfo field = dao::FieldInfo::make(QString::fromLatin1(name), type);
            // An empty text must be storable: a QSO may lack a band or mode text, and submit can
            // write an empty Confirmation. Without this the engine refuses zero-length strings.
            field.allowZeroLength = type == dao::FieldType::Memo;
            def.appendField(field);
        }
        db.appendTableDef(def);
        // The database is kept in wazStore before its table is opened, so that closeWAZStore can
        // close it when openRecordset throws.
        wazStore = db;
        wazTable = db.openRecordset(QStringLiteral("WAZTable"));
        return true;
    } catch (const platform::Error& e) {
        why = e.description();
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    // The caller ignores the returned bool and looks at why alone, so a failure has to leave some
    // text in it.
    if (why.isEmpty())
        why = QStringLiteral("the database engine gave no reason");
    closeWAZStore();
    return false;
}

// A null field reads as an empty string, so rows compare and print without null checks.
QString textOf(const dao::Recordset& rs, const char* field) {
    const dao::Value v = rs.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

// The rows of WAZTable in the order they were added.
std::vector<WAZTableRow> tableRows(dao::Recordset& table) {
    std::vector<WAZTableRow> rows;
    // moveFirst needs a row to stand on, so a closed or empty table returns an empty list before
    // it.
    if (!table.isOpen() || table.isEmpty())
        return rows;
    // The order matters to writeApplicationFiles, which takes the first matching row of a zone: an
    // earlier submission wins over a later one. The walk leaves the table at its end.
    for (table.moveFirst(); !table.eof(); table.moveNext()) {
        WAZTableRow r;
        r.zone = static_cast<int>(table.value(QStringLiteral("Zone")).toDouble());
        r.call = textOf(table, "Call");
        r.begin = table.value(QStringLiteral("Begin")).toDouble();
        r.band = textOf(table, "Band");
        r.mode = textOf(table, "Mode");
        r.confirmation = textOf(table, "Confirmation");
        r.verified = table.value(QStringLiteral("Verified")).toDouble() != 0;
        r.phase = static_cast<int>(table.value(QStringLiteral("Phase")).toDouble());
        rows.push_back(r);
    }
    return rows;
}

// Tally statuses beside 3, which means confirmed and free to submit. 6 occurs only in band-mode
// cells: not being 3 it is no longer picked, not being 4 it supersedes nothing itself, and being
// above 3 it is left alone by markAsSubmitted.
constexpr qint16 kSubmitted = 4, kSuperseded = 6;
// The order in which the band awards get their files and summary sections. It is not the column
// order: 7, 9 and 11 come before 6, 8 and 10.
constexpr int kBandOrderSubmission[] = {3, 4, 5, 7, 9, 11, 6, 8, 10, 12};

// The length test is needed because contains finds an empty string in any text and would also
// accept a run of letters such as "YS". With it, "Y" matches "YSV" while "" and "YS" do not.
bool oneOf(const QString& letter, const char* letters) {
    return letter.size() == 1 && QString::fromLatin1(letters).contains(letter);
}

// What the scan knows of the zone at hand: an entry per WAZProgress column
// and per band-mode cell, each holding the highest status seen and the QSO
// that first reached a confirmed one.
struct TallyEntry {
    qint16 status = 0;
    dao::Bookmark qso;
    // The band and mode columns of the stored QSO, also in a column entry. markAsSubmitted needs
    // both: a QSO picked for its band also settles its mode.
    int band = 0, mode = 0;
    // Counts QSOs at status 3 or more, not distinct bands or modes. A count of 1 tells zoneEnded
    // that this column has no other QSO to choose from. It is kept for the column entries, not for
    // the cells.
    int confirmedCount = 0;
};

struct ZoneTally {
    // Indexed directly by column number: 1 is mixed, 3 to 12 are bands and 15 to 20 are modes.
    std::array<TallyEntry, 24> columns{};
    // Indexed by band column and mode column without an offset, so the low entries stay empty and
    // the highest valid pair is 12 and 20. run checks these limits before it calls cell.
    std::array<std::array<TallyEntry, 21>, 13> cells{};
    void clear() { *this = ZoneTally{}; }
    TallyEntry& cell(int band, int mode) { return cells[static_cast<size_t>(band)][static_cast<size_t>(mode)]; }
};

void raise(TallyEntry& e, qint16 status, const dao::Bookmark& qso, int band, int mode) {
    // Only a strictly higher status replaces the entry, so among QSOs of equal status the first
    // one scanned stays the choice. Three QSOs with statuses 3, 3 and 4 leave the third one's
    // bookmark.
    if (status <= e.status)
        return;
    e.status = status;
    // Below 3 there is nothing to submit, so the status is noted without a QSO; band and mode then
    // keep their earlier values, 0 in a fresh entry.
    if (status >= 3) {
        e.qso = qso;
        e.band = band;
        e.mode = mode;
    }
}

bool bandSought(int band) { return Options::WAZBandCheck(band); }
bool modeSought(int mode) { return Options::WAZModeCheck(mode); }
bool bandModeSought(int band, int mode) { return Options::WAZBandModeCheck(WAZStatusString::GetIndex(band, mode)); }

QString lotwConfirmation(const dao::Recordset& q) {
    return CorvelModule::GetQSOField(q, Item::APP_Varnoke_LotWConfirmation).toUpper();
}
// A LoTW confirmation counts for WAZ when its text holds Z together with M or D: "MZ" passes, "Z"
// or "MD" does not. The tests are for capitals, which lotwConfirmation provides.
bool lotwVerifiable(const QString& confirmation) {
    return confirmation.contains(QLatin1Char('Z')) &&
           (confirmation.contains(QLatin1Char('M')) || confirmation.contains(QLatin1Char('D')));
}

// The columns of a listed QSO.
struct ListedColumns {
    QString card, lotw, eqsl, status;
};

class Submission {
public:
    // mask holds the accepted confirmation sources as bits 1 (cards), 2 (LoTW) and 4 (eQSL). The
    // caller strips higher bits, which keeps the text lookup in submit within its eight entries.
    Submission(qint16 kind, int mask) : kind_(kind), mask_(mask) {}

    void run(dao::Recordset& scan, CorvelModule::ReportRun& progress);
    int count() const { return count_; }

private:
    void zoneEnded();
    void submit(const TallyEntry& entry, int phase, const QString& trace);
    void markAsSubmitted(int band, int mode);
    void updateDoubletons();
    qint16 statusOf(const QString& verified);
    void writeLine(const ListedColumns& columns);

    qint16 kind_;
    int mask_;
    // Not owned; run sets it. writeLine, statusOf and submit work on the QSO this recordset stands
    // on, and submit moves it.
    dao::Recordset* scan_ = nullptr;
    ZoneTally tally_;
    // The zone text of the last eligible QSO. It changes only after zoneEnded has handled the
    // previous zone, because submit and writeLine take the zone from here.
    QString zone_;
    int count_ = 0;
    std::unique_ptr<dao::WriteBatch> batch_;
};

// Rates the current QSO: a level of zero or more derived from the WAZVerified mark decides alone,
// then 3 for a confirmation from an enabled source, 2 for a card requested and sent, and 1 for the
// rest. Sources missing from mask_ are not looked at, so a QSO confirmed by card alone does not
// reach 3 in a run limited to LoTW.
qint16 Submission::statusOf(const QString& verified) {
    using namespace CorvelModule;
    const dao::Recordset& q = *scan_;
    if (const qint16 marked = SubmissionMark::MarkedLevel(verified); marked >= 0)
        return marked;
    const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
    if ((mask_ & kSubmitCards) && oneOf(card, "YSVEBM"))
        return 3;
    if ((mask_ & kSubmitLoTW) && oneOf(GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper(), "YSV") &&
        lotwVerifiable(lotwConfirmation(q)))
        return 3;
    // The eQSL letter alone is not enough: the member field must also read "A".
    if ((mask_ & kSubmitEQSL) && oneOf(GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(), "YSV") &&
        GetQSOField(q, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A"))
        return 3;
    if ((mask_ & kSubmitCards) && card == QLatin1String("R") &&
        GetQSOField(q, Item::QSL_Sent).toUpper() == QLatin1String("Y"))
        return 2;
    return 1;
}

// The scan must stand on the QSO to list, and count_ must already include it, since it is printed
// as the line number. The widths match those given to PrintSubmissionHeader, so a change here
// needs the same change there.
void Submission::writeLine(const ListedColumns& c) {
    using namespace CorvelModule;
    const dao::Recordset& q = *scan_;
    ReportFile& file = TheReportFile();
    QTextStream& out = file.stream();
    Common::PrintRightField(out, QString::number(count_), 6, 0);
    out << "  ";
    Common::PrintLeftField(out, zone_, 6);
    Common::PrintField(out, GetQSOField(q, Item::Call), 16);
    bool ok = false;
    const double begin = q.value(QSOFieldName(Item::QSO_Begin)).toDouble(&ok);
    // A start time that does not convert to a number leaves the column blank but still padded, so
    // the later columns stay aligned.
    Common::PrintField(out, ok ? ReportDateFormat(begin, QStringLiteral(" hh:nn")) : QString(), 20);
    Common::PrintField(out, GetQSOField(q, Item::Band), 8);
    Common::PrintField(out, GetQSOField(q, Item::Mode), 8);
    Common::PrintField(out, GetQSOField(q, Item::QSL_SENT_VIA), 10);
    Common::PrintField(out, c.card, 11);
    Common::PrintField(out, c.lotw, 11);
    Common::PrintField(out, c.eqsl, 11);
    Common::PrintField(out, c.status, 12);
    PrintQSLNumber(out, GetQSOField(q, Item::APP_Varnoke_QSL_NUMBER));
    file.endLine();
}

// Lists and marks the QSO an entry points to, then settles the tally. The phase is stored in the
// row, where the band-mode awards later test it. The scan is left on this QSO, so a caller that
// was walking the scan has to position it again.
void Submission::submit(const TallyEntry& entry, int phase, const QString& trace) {
    using namespace CorvelModule;
    Common::DebugLog(trace);
    try {
        dao::Recordset& q = *scan_;
        q.setBookmark(entry.qso);
        const QString call = GetQSOField(q, Item::Call);
        bool ok = false;
        const double begin = q.value(QSOFieldName(Item::QSO_Begin)).toDouble(&ok);
        const QString band = GetQSOField(q, Item::Band), mode = GetQSOField(q, Item::Mode);
        const int zone = static_cast<int>(zone_.trimmed().toDouble());
        const std::vector<WAZTableRow> rows = tableRows(wazTable);
        // One QSO can be the choice of several entries. A row with the same zone, call, start,
        // band and mode means it has been listed in this run.
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const WAZTableRow& r) {
            return r.zone == zone && r.call == call && r.begin == begin && r.band == band && r.mode == mode;
        });
        const QString verified = GetQSOField(q, Item::WAZVerified);
        // A QSO already marked V or S is not listed or stored a second time, yet the entries it
        // serves are still marked below.
        if (!known && verified != QLatin1String("V") && verified != QLatin1String("S")) {
            int bits = 0;
            ListedColumns c;
            const QString card = GetQSOField(q, Item::QSL_Rcvd);
            c.card = card == QLatin1String("V") || card == QLatin1String("S") ? QStringLiteral("Y") : card;
            if (oneOf(card, "VSYEBM"))
                bits |= kSubmitCards;
            const QString lotw = LotWStatus(q);
            // Three outcomes: a letter other than V, S or Y is shown as it stands, a confirmation
            // that lotwVerifiable accepts shows as Y, and one it refuses leaves the column blank
            // and sets no bit.
            if (!oneOf(lotw, "VSY")) {
                c.lotw = lotw;
            } else if (lotwVerifiable(lotwConfirmation(q))) {
                c.lotw = QStringLiteral("Y");
                bits |= kSubmitLoTW;
            }
            c.eqsl = GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
            if (oneOf(c.eqsl, "YSV"))
                bits |= kSubmitEQSL;
            c.status = QStringLiteral("C");
            // Raised before writeLine, which prints it as the line's number.
            ++count_;
            writeLine(c);
            // The S goes into the log itself, so a later kind 2 run passes over this QSO and a
            // kind 1 run can list it.
            q.edit();
            q.setValue(QSOFieldName(Item::WAZVerified), QStringLiteral("S"));
            StoreQSORecordset(q);
            static const char* const texts[] = {"", "Card", "LotW", "Card+LotW", "eQSL", "Card+eQSL", "eQSL+LotW",
                                                "Card+eQSL+LotW"};
            wazTable.addNew();
            wazTable.setValue(QStringLiteral("Zone"), dao::Value(static_cast<qint16>(zone)));
            wazTable.setValue(QStringLiteral("Call"), dao::Value(call));
            wazTable.setValue(QStringLiteral("Begin"), dao::Value::date(begin));
            wazTable.setValue(QStringLiteral("Band"), dao::Value(band));
            wazTable.setValue(QStringLiteral("Mode"), dao::Value(mode));
            // The bits that are set index the texts: 1 card, 2 LoTW, 4 eQSL. Masking drops sources
            // not enabled for this run: card and LoTW give 3, and with mask 5 (cards and eQSL) 3 &
            // 5 is 1, "Card".
            wazTable.setValue(QStringLiteral("Confirmation"), dao::Value(QString::fromLatin1(texts[bits & mask_])));
            wazTable.setValue(QStringLiteral("Verified"), dao::Value(false));
            wazTable.setValue(QStringLiteral("Phase"), dao::Value(static_cast<qint16>(phase)));
            wazTable.update();
        }
    } catch (const std::exception& e) {
        try {
            // Drops an edit begun on the log record but not stored, so that it does not hang over
            // the next move of the scan. Its own failure is ignored in favour of the error
            // reported below.
            scan_->cancelUpdate();
        } catch (...) {
        }
        Common::ReportError(e, QStringLiteral("WAZModule.SubmitQSO, State = ") + QString::number(phase));
    }
    // Also reached for a QSO that was not listed again, so that the later phases do not choose
    // another one for entries it already covers.
    markAsSubmitted(entry.band, entry.mode);
}

// One QSO covers four entries: mixed, its band, its mode and its band-mode cell. Lifting them to 4
// stops the later phases, which look for 3, from spending another QSO on them. Statuses above 3
// are kept, so a verified entry stays 7.
void Submission::markAsSubmitted(int band, int mode) {
    // An entry that no QSO raised still has band and mode 0, which name no columns to mark.
    if (band <= 2 || mode <= 14)
        return;
    for (TallyEntry* e : {&tally_.columns[1], &tally_.columns[static_cast<size_t>(band)],
                          &tally_.columns[static_cast<size_t>(mode)], &tally_.cell(band, mode)})
        if (e->status <= 3)
            e->status = kSubmitted;
}

// A submitted cell makes the other free cells of its band and of its mode needless as doubletons.
// With 7/15 submitted, 7/16 and 9/15 go from 3 to 6 while 9/16 stays 3. The column entries are
// untouched, so band 9 and mode 16 can still get a QSO in a later phase.
void Submission::updateDoubletons() {
    for (int b = 3; b <= 12; ++b)
        for (int m = 15; m <= 20; ++m) {
            if (tally_.cell(b, m).status != kSubmitted)
                continue;
            for (int mm = 15; mm <= 20; ++mm)
                if (tally_.cell(b, mm).status == 3)
                    tally_.cell(b, mm).status = kSuperseded;
            for (int bb = 3; bb <= 12; ++bb)
                if (tally_.cell(bb, m).status == 3)
                    tally_.cell(bb, m).status = kSuperseded;
        }
}

// The debug lines of the selection: the phase's label, then the band, the
// band and mode of a cell ("20M-SSB"), or the mode.
QString cellTrace(const char* label, int band, int mode) {
    return QLatin1String(label) + WAZBandName(band) + QLatin1Char('-') + WAZModeName(mode);
}
QString columnTrace(const char* label, int column) {
    // Bands end at column 12 and modes start at 14, so 13 separates the two.
    return QLatin1String(label) + (column <= 13 ? WAZBandName(column) : WAZModeName(column));
}

// Chooses the QSOs of the finished zone, aiming to cover the sought awards with few of them. The
// phases depend on their order: each one looks for status 3 and so skips what earlier ones
// settled. A kind 1 run tallies nothing and only clears here.
void Submission::zoneEnded() {
    Common::DebugLog(QStringLiteral("   processing Zone ") + zone_);
    if (kind_ == 2) {
        // Each cell and column is looked at with the loop values noted for
        // the run's error report.
        const auto eachCell = [](const std::function<void(int, int)>& visit) {
            for (int b = 3; b <= 12; ++b)
                for (int m = 15; m <= 20; ++m) {
                    loopBand = b;
                    loopMode = m;
                    visit(b, m);
                }
        };
        const auto eachBand = [](const std::function<void(int)>& visit) {
            for (int b = 3; b <= 12; ++b) {
                loopBand = b;
                visit(b);
            }
        };
        const auto eachMode = [](const std::function<void(int)>& visit) {
            for (int m = 15; m <= 20; ++m) {
                loopMode = m;
                visit(m);
            }
        };
        // Each sought band-mode combination needs its own QSO, so superseding waits until the
        // whole pass is done. Done inside the pass, submitting 7/15 would turn a sought 7/16 to 6
        // and lose it.
        bool any = false;
        eachCell([&](int b, int m) {
            if (bandModeSought(b, m) && tally_.cell(b, m).status == 3) {
                submit(tally_.cell(b, m), 1, cellTrace("      Band-Mode Doubleton: ", b, m));
                any = true;
            }
        });
        if (any)
            updateDoubletons();
        // Columns with a single confirmed QSO go first because they offer no choice. With 7/15,
        // 7/16 and 9/15 confirmed and their bands and modes sought, band 9 and mode 16 have count
        // 1: 7/16 and 9/15 are submitted and cover all four columns. Taking 7/15 first would
        // supersede both others and need three QSOs.
        eachCell([&](int b, int m) {
            if (bandSought(b) && modeSought(m) && tally_.cell(b, m).status == 3 &&
                (tally_.columns[b].confirmedCount == 1 || tally_.columns[m].confirmedCount == 1)) {
                submit(tally_.cell(b, m), 1, cellTrace("      Ideal Doubleton coverage = 1: ", b, m));
                updateDoubletons();
            }
        });
        // The cells still at 3 share neither band nor mode with a submitted cell, so a pick here
        // does double duty. updateDoubletons must follow each pick at once, or the next cell in
        // the same band or mode would be taken as well.
        eachCell([&](int b, int m) {
            if (bandSought(b) && modeSought(m) && tally_.cell(b, m).status == 3) {
                submit(tally_.cell(b, m), 2, cellTrace("      Ideal Doubleton: ", b, m));
                updateDoubletons();
            }
        });
        // From here on a QSO is sought for one column at a time and comes from the column entry,
        // not from a cell. Columns with one confirmed QSO again go before those with a choice.
        eachBand([&](int b) {
            if (bandSought(b) && tally_.columns[b].confirmedCount == 1 && tally_.columns[b].status >= 3)
                submit(tally_.columns[b], 3, columnTrace("      Ideal Singleton coverage = 1: ", b));
        });
        eachMode([&](int m) {
            if (modeSought(m) && tally_.columns[m].confirmedCount == 1 && tally_.columns[m].status == 3)
                submit(tally_.columns[m], 3, columnTrace("      Ideal Singleton: ", m));
        });
        // Bands go before modes, and a QSO picked for a band also marks its mode. A mode is
        // therefore asked for below only when no band's pick has covered it.
        eachBand([&](int b) {
            if (bandSought(b) && tally_.columns[b].status == 3)
                submit(tally_.columns[b], 4, columnTrace("      Singleton band: ", b));
        });
        eachMode([&](int m) {
            if (modeSought(m) && tally_.columns[m].status == 3)
                submit(tally_.columns[m], 4, columnTrace("      Singleton mode : ", m));
        });
        // Mixed comes last because any submission above lifts column 1 to 4. It gets a QSO of its
        // own only when nothing else in the zone was picked or already submitted.
        if (Options::WAZMixedCheck() && tally_.columns[1].status == 3)
            submit(tally_.columns[1], 5, QStringLiteral("      Mixed"));
    }
    tally_.clear();
}

// The display's QSOs in zone order (the zone's numeric value), within a zone
// the highest WAZVerified first, then in the display's order.
std::vector<dao::Bookmark> zoneOrder(dao::Recordset& scan) {
    struct Row {
        double zone;
        QString verified;
        qint64 order;
        dao::Bookmark at;
    };
    std::vector<Row> rows;
    if (scan.recordCount() > 0)
        for (scan.moveFirst(); !scan.eof(); scan.moveNext()) {
            bool ok = false;
            double zone = CorvelModule::GetQSOField(scan, Item::CQZ).trimmed().toDouble(&ok);
            // A zone that is not a number sorts as 0, ahead of the real zones.
            rows.push_back({ok ? zone : 0, CorvelModule::GetQSOField(scan, Item::WAZVerified),
                            static_cast<qint64>(rows.size()), scan.bookmark()});
        }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.zone != b.zone)
            return a.zone < b.zone;
        // "V" sorts above "S" and "S" above an empty text, so marked QSOs reach the tally before
        // unmarked ones. run relies on this: the columns must already stand at 4 when a merely
        // confirmed QSO asks for a cell. The stable sort keeps the display's order among equals.
        return a.verified > b.verified;
    });
    std::vector<dao::Bookmark> order;
    order.reserve(rows.size());
    for (const Row& r : rows)
        order.push_back(r.at);
    return order;
}

void Submission::run(dao::Recordset& scan, CorvelModule::ReportRun& progress) {
    using namespace CorvelModule;
    scan_ = &scan;
    // Both passes read in one transaction from pause to pause (not one per
    // row); it also holds the submission marks.
    batch_ = std::make_unique<dao::WriteBatch>(GetLogDatabase());
    // The order is taken as bookmarks before the walk, so the moves and the WAZVerified edits made
    // by submit cannot change which QSO comes next.
    const std::vector<dao::Bookmark> order = zoneOrder(scan);
    reporttable::WAZColumnCache columns;
    tally_.clear();
    bool haveZone = false;
    double zoneValue = 0;
    const qint64 total = static_cast<qint64>(order.size());
    // One turn more than there are QSOs: the extra one has no row and closes the last zone, which
    // no change of zone would end.
    for (qint64 i = 0; i <= total; ++i) {
        // An abort or a closed log returns without zoneEnded, so nothing is submitted for the zone
        // being tallied.
        if (progress.progress(i, total) || !LogOpen())
            return;
        if (i == total) {
            if (haveZone)
                zoneEnded();
            break;
        }
        scan.setBookmark(order[static_cast<size_t>(i)]);
        const QString call = GetQSOField(scan, Item::Call);
        // An ignored QSO is treated like one without a zone and skipped.
        const QString zoneText = IgnoreQSO(call) ? QString() : GetQSOField(scan, Item::CQZ).trimmed();
        if (zoneText.isEmpty())
            continue;
        // Zones compare by their value, so that "5" and "05" are one zone.
        const double value = zoneText.toDouble();
        // zoneValue changes only with an eligible QSO. If the new zone starts with ineligible
        // ones, this is true again on the next row, and zoneEnded then finds a cleared tally and
        // submits nothing.
        if (haveZone && value != zoneValue) {
            zoneEnded();
            // The submissions moved the scan to their QSOs.
            scan.setBookmark(order[static_cast<size_t>(i)]);
        }
        const QString w = GetQSOField(scan, Item::WAZVerified).toUpper();
        // A V or S mark lets a QSO in whatever the enabled sources are, since a kind 2 run must
        // know which entries are already covered. The others need a confirmation from a source in
        // the mask.
        const bool eligible = w == QLatin1String("V") || w == QLatin1String("S") ||
                              ((mask_ & kSubmitCards) && ConfirmedViaCard(scan)) ||
                              ((mask_ & kSubmitEQSL) && ConfirmedViaeQSLAG(scan)) ||
                              ((mask_ & kSubmitLoTW) && ConfirmedViaLotW(scan));
        if (!eligible)
            continue;
        zone_ = zoneText;
        zoneValue = value;
        haveZone = true;
        const qint16 status = statusOf(w);
        if (kind_ == 1) {
            // A kind 1 run lists QSOs directly and goes on before the tally, so zoneEnded has
            // nothing to choose from.
            if (status != kSubmitted)
                continue;
            const QString card = GetQSOField(scan, Item::QSL_Rcvd);
            QString lotw = LotWStatus(scan);
            const bool lotwConfirmed = oneOf(lotw, "VSY") && lotwVerifiable(lotwConfirmation(scan));
            if (oneOf(lotw, "VSY") && !lotwConfirmed)
                lotw.clear();
            const QString eqsl = eQSLAGStatus(scan);
            // Being marked as submitted is not enough for the list: the QSO must also have a
            // confirmation from a source enabled for this run. One confirmed by card alone is left
            // out when the mask is LoTW only.
            if (((mask_ & kSubmitCards) && oneOf(card, "VSYEBM")) || ((mask_ & kSubmitLoTW) && lotwConfirmed) ||
                ((mask_ & kSubmitEQSL) && oneOf(eqsl, "VSY"))) {
                ++count_;
                ListedColumns c;
                c.card = card == QLatin1String("V") || card == QLatin1String("S") ? QStringLiteral("Y") : card;
                c.lotw = lotw == QLatin1String("V") || lotw == QLatin1String("S") ? QStringLiteral("Y") : lotw;
                c.eqsl = eqsl;
                c.status = QStringLiteral("S");
                writeLine(c);
            }
            continue;
        }
        bool ok = false;
        const double begin = scan.value(QSOFieldName(Item::QSO_Begin)).toDouble(&ok);
        if (!ok)
            continue;
        const int band = columns.band(GetQSOField(scan, Item::Band), begin);
        const int mode = band == 2 ? 14 : columns.mode(GetQSOField(scan, Item::Mode), begin);
        // Bands 3 to 12 and modes 15 to 20 take part; satellite (21) and EME (22) do not. The test
        // also keeps the indices within the tally's arrays.
        if (band <= 2 || band > 12 || mode <= 14 || mode > 20)
            continue;
        const dao::Bookmark at = scan.bookmark();
        if (Options::WAZMixedCheck())
            raise(tally_.columns[1], status, at, band, mode);
        TallyEntry& cell = tally_.cell(band, mode);
        // A cell is tracked when its combination is sought, or when its band and its mode both
        // are. An unmarked QSO is kept out once its band or mode column stands at 4. The columns
        // are raised only further down, so a submitted QSO is not held back by its own mark.
        if ((bandModeSought(band, mode) || (bandSought(band) && modeSought(mode))) && cell.status < status &&
            tally_.columns[static_cast<size_t>(band)].status != kSubmitted &&
            tally_.columns[static_cast<size_t>(mode)].status != kSubmitted)
            raise(cell, status, at, band, mode);
        for (const int column : {band, mode}) {
            // Band columns end at 12 and mode columns start at 15, so comparing with band tells
            // the two turns of the loop apart.
            const bool sought = column == band ? bandSought(band) : modeSought(mode);
            if (!sought)
                continue;
            TallyEntry& e = tally_.columns[static_cast<size_t>(column)];
            // Counted before raise and for submitted and verified QSOs too, so a count of 1 means
            // a single QSO at 3 or above in the column, whichever entry it ended up in.
            if (status >= 3)
                ++e.confirmedCount;
            raise(e, status, at, band, mode);
        }
    }
    if (batch_)
        batch_->end();
}

// ---- the application files --------------------------------------------

// An award of the application files: its name, which rows it takes, and
// (for the band and band-mode awards) the filter it stands for, for the
// debug log.
struct Criterion {
    QString name;
    std::function<bool(const WAZTableRow&)> matches;
    QString filter;
};

// Collects the names that the mode table flags for the RTTY award or, with false, for the digital
// one. Those two awards cover a set of modes, while the others match one name.
QStringList modeList(bool rtty) {
    QStringList names;
    const CorvelModule::ModeTableData& table = CorvelModule::ModeTable();
    for (const CorvelModule::ModeTableEntry& e : table.entries)
        if (rtty ? e.WAZRTTY : e.WAZDigital)
            names << e.Name;
    return names;
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The sought criteria in their order: mixed, modes, bands, band-modes.
std::vector<Criterion> soughtCriteria() {
    static const char* const modeNames[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital"};
    const QStringList rtty = modeList(true), digital = modeList(false);
    // Builds the debug log's filter text: column 15 gives (mode='SSB'), while 17 and 20 give a
    // quoted list of the form (mode in ('A','B')). The name index is the column less 15.
    auto modeFilter = [&rtty, &digital](int mode) {
        if (mode == 17 || mode == 20) {
            QStringList quoted;
            for (const QString& name : mode == 17 ? rtty : digital)
                quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
            return QStringLiteral("(mode in (") + quoted.join(QLatin1Char(',')) + QStringLiteral("))");
        }
        return QStringLiteral("(mode='") + QString::fromLatin1(modeNames[mode - 15]).toUpper() + QStringLiteral("')");
    };
    // The lists are captured by value because the returned functions live on in the criteria after
    // this function has ended. modeFilter can hold references, as it is called only in here.
    auto modeMatch = [rtty, digital](int mode) -> std::function<bool(const QString&)> {
        if (mode == 17 || mode == 20) {
            const QStringList list = mode == 17 ? rtty : digital;
            // An empty list matches nothing.
            return [list](const QString& m) { return list.contains(m, Qt::CaseInsensitive); };
        }
        const QString name = QString::fromLatin1(modeNames[mode - 15]);
        return [name](const QString& m) { return sameText(m, name); };
    };
    std::vector<Criterion> criteria;
    // Mixed takes any row. It carries no filter text, and neither do the mode awards, so
    // writeApplicationFiles writes no debug line for them.
    if (Options::WAZMixedCheck())
        criteria.push_back({QStringLiteral("Mixed"), [](const WAZTableRow&) { return true; }});
    for (int mode = 15; mode <= 20; ++mode)
        if (Options::WAZModeCheck(mode)) {
            auto match = modeMatch(mode);
            criteria.push_back({QString::fromLatin1(modeNames[mode - 15]),
                                [match](const WAZTableRow& r) { return match(r.mode); }});
        }
    // A band award accepts rows of any phase, so a QSO submitted for a band-mode pair or a mode
    // can also fill its zone here.
    for (const int band : kBandOrderSubmission)
        if (Options::WAZBandCheck(band)) {
            const QString name = CorvelModule::BandProgressName(static_cast<qint16>(band));
            criteria.push_back({name, [name](const WAZTableRow& r) { return sameText(r.band, name); },
                                QStringLiteral("(band='") + name + QStringLiteral("')")});
        }
    for (int mode = 15; mode <= 20; ++mode)
        for (int band = 3; band <= 12; ++band)
            if (bandModeSought(band, mode)) {
                const QString name = CorvelModule::BandProgressName(static_cast<qint16>(band));
                auto match = modeMatch(mode);
                criteria.push_back({name + QLatin1Char('_') + QString::fromLatin1(modeNames[mode - 15]).toUpper(),
                                    [name, match](const WAZTableRow& r) {
                                        // Phase 1 marks the band-mode picks and the doubletons
                                        // that cover a column with one confirmed QSO. Rows of
                                        // later phases are passed over even when their band and
                                        // mode fit.
                                        return r.phase == 1 && sameText(r.band, name) && match(r.mode);
                                    },
                                    QStringLiteral("(band='") + name + QStringLiteral("') and ") + modeFilter(mode)});
            }
    return criteria;
}

// Replaces the file: false (after the message) when an old one cannot be removed.
bool replaceFile(QFile& file, const char* what) {
    // The result of remove is not used; the second exists test decides. A file that cannot be
    // removed gives a message and false, while one that cannot be created throws and ends in
    // GenerateWAZSubmission's error report.
    if (file.exists())
        file.remove();
    if (file.exists()) {
        platform::Dialogs::current().msgBox(QLatin1String(what) + file.fileName(), platform::vbOKOnly,
                                            QStringLiteral("Generate WAZ Report"));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("unable to create " + file.fileName().toStdString());
    return true;
}

void writeApplicationFiles(double now) {
    using namespace CorvelModule;
    const QString date = platform::ole::isoDate(std::floor(now));
    const QString callsign = Options::MyCallsign();
    const QString folder = ReportFolderName() + QLatin1Char('/');
    // The store is closed on every way out, the assembly's last step.
    struct StoreCloser {
        // The destructor covers the early returns as well as an exception. It runs after the rows
        // have been copied into assembled, so the loops below do not need the store.
        ~StoreCloser() { closeWAZStore(); }
    } storeCloser;
    const std::vector<WAZTableRow> assembled = tableRows(wazTable);
    QFile summary(DefaultReportPathname(callsign, QStringLiteral("WAZ Application Summary"), now, QStringLiteral(".txt")));
    if (!replaceFile(summary, "unable to delete existing Application report: "))
        return;
    QTextStream text(&summary);
    text.setEncoding(QStringConverter::Utf8);
    text << callsign << " WAZ Application Summary " << date << "\r\n\r\n\r\n";
    for (const Criterion& c : soughtCriteria()) {
        if (!c.filter.isEmpty())
            Common::DebugLog(QStringLiteral("WAZModule.GenerateWAZSubmission, State = 5, ApplicationCriteria = ") +
                             c.filter);
        QFile sheet(folder + Common::Safefilename(callsign) + QStringLiteral("_WAZ_Application_") + c.name +
                    QLatin1Char('_') + date + QStringLiteral(".csv"));
        if (!replaceFile(sheet, "unable to delete existing spreadsheet: "))
            return;
        QTextStream csv(&sheet);
        csv.setEncoding(QStringConverter::Utf8);
        // With nothing assembled the spreadsheets are still created, but empty, and the summary
        // keeps only its heading.
        if (!assembled.empty()) {
            text << c.name << "\r\n\r\n";
            Common::PrintLeftField(text, QStringLiteral("Zone"), 6);
            Common::PrintField(text, QStringLiteral("Call"), 16);
            Common::PrintField(text, QStringLiteral("QSO Begin"), 20);
            Common::PrintField(text, QStringLiteral("Band"), 8);
            Common::PrintField(text, QStringLiteral("Mode"), 8);
            Common::PrintField(text, QStringLiteral("Confirmation"), 16);
            text << "\r\n";
            for (int zone = 1; zone <= 40; ++zone) {
                // The first matching row wins, in the order of submission. The same row may fill
                // its zone in several awards, for instance mixed, its band and its mode.
                const auto row = std::find_if(assembled.begin(), assembled.end(),
                                              [&](const WAZTableRow& r) { return r.zone == zone && c.matches(r); });
                if (row == assembled.end()) {
                    // Six commas after the zone keep the seven columns of a filled row: zone,
                    // call, date, time, band, mode and confirmation.
                    csv << zone << ",,,,,,\r\n";
                    text << zone << "\r\n";
                    // Lets waiting window events run, so the program keeps responding during the
                    // 40 zones of each award.
                    platform::forms::doEvents();
                    continue;
                }
                // The start is a day number with the time as its fraction, and the sheet has a
                // column for each: 45000.75 gives day 45000 and 18:00:00.
                const platform::ole::DateParts p = platform::ole::toParts(row->begin);
                csv << zone << ',' << row->call << ',' << platform::ole::isoDate(std::floor(row->begin)) << ','
                    << QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second) << ',' << row->band << ','
                    << row->mode << ',' << row->confirmation << "\r\n";
                Common::PrintLeftField(text, QString::number(zone), 6);
                Common::PrintField(text, row->call, 16);
                Common::PrintField(text, ReportDateFormat(row->begin, QStringLiteral(" hh:nn")), 20);
                Common::PrintField(text, row->band, 8);
                Common::PrintField(text, row->mode, 8);
                Common::PrintField(text, row->confirmation, 16);
                text << "\r\n";
                platform::forms::doEvents();
            }
            text << "\r\n\r\n";
        }
    }
}

} // namespace

const std::vector<WAZTableRow>& WAZTable() {
    // Every call clears and refills this one list and returns a reference to it, so a caller that
    // needs the rows beyond the next call has to copy them.
    static std::vector<WAZTableRow> rows;
    rows.clear();
    if (wazTable.isOpen())
        return rows = tableRows(wazTable);
    // The store the last assembly left on disk.
    const QString path = wazStorePathname();
    // Without an open table and without a file on disk, the list is empty and no error is
    // reported.
    if (!QFileInfo::exists(path))
        return rows;
    try {
        dao::Database db = dao::Engine::instance().openDatabase(path);
        dao::Recordset table = db.openRecordset(QStringLiteral("WAZTable"));
        rows = tableRows(table);
        table.close();
        db.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.WAZTable"));
    }
    return rows;
}

// Runs a submission report (1) or an assembly (2); another kind returns at once. An empty
// reportPath is replaced by the default one and handed back to the caller. Once the display is
// sorted, each regular way out has to put back its sort and its position.
void GenerateWAZSubmission(qint16 kind, QString& reportPath, int sourceMask) {
    using namespace CorvelModule;
    if (kind != 1 && kind != 2)
        return;
    // Names the stage reached, for the error report at the end: 1 display, 2 heading and store, 3
    // scan, 4 closing the report, 5 application files.
    int step = 0;
    try {
        const double now = ReportLocalNow();
        QString title = kind == 1 ? QStringLiteral("Worked All Zones Submission")
                                  : QStringLiteral("Worked All Zones Submission Assembly");
        if (kind == 2 && sourceMask != 0) {
            // The enabled sources become part of the title and so of the default file name: mask 3
            // gives "Worked All Zones Submission Assembly Cards+LoTW". Assemblies from different
            // sources therefore get different default files.
            QString sources;
            if (sourceMask & kSubmitCards)
                sources = QStringLiteral("Cards");
            if (sourceMask & kSubmitEQSL)
                sources += sources.isEmpty() ? QStringLiteral("eQSL") : QStringLiteral("+eQSL");
            if (sourceMask & kSubmitLoTW)
                sources += sources.isEmpty() ? QStringLiteral("LoTW") : QStringLiteral("+LoTW");
            title += QLatin1Char(' ') + sources;
        }
        if (reportPath.isEmpty())
            reportPath = DefaultReportPathname(Options::MyCallsign(), title, now, QStringLiteral(".txt"));
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (!OpenReportFile(reportPath)) {
            dialogs.msgBox(QStringLiteral("Unable to open the file ") + reportPath +
                               QStringLiteral(" for output; a log report cannot be generated"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        if (!Options::WAZProgressDisplayCheck()) {
            dialogs.msgBox(kind == 1 ? QStringLiteral("Realtime Award Tracking for WAZ awards is not enabled, so a WAZ "
                                                      "Submission Report cannot be generated")
                                     : QStringLiteral("Realtime Award Tracking for WAZ awards is not enabled, so a WAZ "
                                                      "Submission cannot be assembled"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        if ((sourceMask & 7) == 0) {
            dialogs.msgBox(QStringLiteral("none of cards, LoTW confirmations, or eQSL confirmations are enabled for "
                                          "inclusion in submissions, so nothing will be submitted"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        // Indexed by the same bits as in the mask: 5 (4 + 1) gives "eQSL and QSL card". Entry 0 is
        // not reached, as an empty mask has returned above.
        static const char* const sourceTexts[] = {"",     "QSL card",          "LoTW",          "LoTW and QSL card",
                                                  "eQSL", "eQSL and QSL card", "eQSL and LoTW", "eQSL, LoTW, and QSL card"};
        Common::DebugLog(QStringLiteral("WAZModule.GenerateWAZSubmission: start"));
        step = 1;
        // The Log Page Display shows its QSOs in zone order for the run,
        // within a zone the highest WAZVerified first.
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        display.SortLog(QStringLiteral("VAL(") + QSOFieldName(Item::CQZ) + QStringLiteral("), WAZVERIFIED Desc"));
        // The run works on a clone, which has a position of its own, so submit can jump between
        // QSOs without moving the display's record. A closed display gives a closed recordset and
        // a row count of 0.
        dao::Recordset scan = LogDisplayRecordset().isOpen() ? LogDisplayRecordset().clone() : dao::Recordset();
        const int rows = scan.isOpen() ? scan.recordCount() : 0;
        ReportRun progress((kind == 1 ? QStringLiteral("Generating WAZ Submission Report (")
                                      : QStringLiteral("Assembling an WAZ Submission (")) +
                               QString::number(rows) + QStringLiteral(" QSOs)"),
                           QStringLiteral("Progress of WAZ Submission generation"));
        step = 2;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log Filter: ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.writeLine(QString());
        file.writeLine(QStringLiteral("Limited to QSOs confirmed via ") +
                       QString::fromLatin1(sourceTexts[sourceMask & 7]));
        file.writeLine(QString());
        file.writeLine(QString());
        // An assembly's work database left behind is deleted; one that
        // cannot be deleted ends the run with the report's head, unopened.
        if (kind == 2 && !awardreports::ClearStaleStore(QStringLiteral("WAZReport.mdb"),
                                                        QStringLiteral("unable to delete existing WAZReport database"),
                                                        QStringLiteral("Generate WAZ Report"))) {
            progress.end();
            file.close();
            display.RestoreSort(false);
            display.RestoreLogPosition();
            return;
        }
        // Cleared so that an error early in this run does not report band and mode values of a
        // previous one.
        loopBand = loopMode = 0;
        if (kind == 2) {
            closeWAZStore();
            // A failure already on hand takes the place of a new attempt: the database is then not
            // made, and the reason is shown in the same message as one from makeWAZStore.
            QString why = awardreports::TakeStoreFailure();
            if (why.isEmpty())
                makeWAZStore(why);
            if (!why.isEmpty()) {
                dialogs.msgBox(QStringLiteral("Unable to create a WAZReport database in ") + wazStorePathname() +
                                   QStringLiteral(" because ") + why,
                               platform::vbOKOnly, GetProgramName());
                progress.end();
                file.close();
                display.RestoreSort(false);
                display.RestoreLogPosition();
                return;
            }
        }
        file.writeLine(kind == 2 ? QStringLiteral("QSOs added to submission") : QStringLiteral("QSOs in submission"));
        file.writeLine(QString());
        QTextStream& out = file.stream();
        PrintSubmissionHeader(out, QStringLiteral("Zone"), 6,
                              {{"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Sent Via", 10},
                               {"Card Cfm", 11}, {"LotW Cfm", 11}, {"eQSL Cfm", 11}, {"WAZ Status", 12}});
        file.endLine();
        step = 3;
        // With no QSOs the scan is skipped, but the report keeps its heading, and an assembly
        // still goes on to the application files.
        if (rows > 0) {
            Submission submission(kind, sourceMask & 7);
            submission.run(scan, progress);
        }
        step = 4;
        file.endLine();
        file.endLine();
        progress.end();
        // An aborted assembly has marked what it listed: its report is shown
        // all the same.
        AppendSeparator();
        // Closed before it is opened for viewing, so that all written lines are in the file. When
        // reports are being appended it is not opened.
        file.close();
        if (!GetReportAppendFlag())
            OpenFinishedReport(reportPath);
        step = 5;
        // The table made above must still be open here, as its rows are the input. This call also
        // closes the store.
        if (kind == 2)
            writeApplicationFiles(now);
        CloseQuietly(scan);
        display.RestoreSort(false);
        display.RestoreLogPosition();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GenerateWAZSubmission, State = ") + QString::number(step) +
                                   QStringLiteral(", I = ") + QString::number(loopBand) + QStringLiteral(", J = ") +
                                   QString::number(loopMode));
        // The display put back on its position (the zone sort stays); the
        // report file and the work database closed.
        try {
            Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        } catch (const std::exception&) {
        }
        TheReportFile().close();
        closeWAZStore();
    }
}

} // namespace WAZModule
