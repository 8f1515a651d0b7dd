// The IOTA reports of the Log Page Display's QSOs: progress (filling in the
// IOTA items an entity's prefix gives), submission report and submission
// assembly, one pass per IOTA category over a table of 7 x 999 groups.
#include "reports/awardreports/IOTAReports.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/iota/IOTAModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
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
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/AddUnconfirmed.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace IOTAModule {

namespace {

using namespace CorvelModule;

// A group's standing in a pass.
enum GroupState : qint16 { kNone = 0, kWorked = 2, kRequested = 3, kLotWConfirmed = 4, kConfirmed = 5, kSubmitted = 6,
                           // The numeric order matters: apply compares states with >=, so a group
                           // only moves up. kVerified is the end state, and scanQSO no longer
                           // offers QSOs to a group that has reached it.
                           kVerified = 7 };

// One group's slot in the table: its state so far and the bookmark of the single QSO that stands
// for it in the listing. sendable only decides between QSOs of a group that is still kWorked.
struct GroupEntry {
    qint16 state = kNone;
    bool sendable = false;
    bool lotwMatch = false;
    dao::Bookmark qso;
};

// A group sits at continent * kNumbers + number - 1, with continent 0-6 and number 1-999. Number 5
// of continent 2 is slot 2 * 999 + 5 - 1 = 2002, and the last slot is 6992.
constexpr int kContinents = 7, kNumbers = 999;
using GroupTable = std::array<GroupEntry, kContinents * kNumbers>;

// worked, confirmed and verified count groups, each raised once when a group first reaches that
// level, while alreadySubmitted counts QSOs. They are cumulative: a verified group is also in
// confirmed and in worked.
struct PassCounts {
    int worked = 0, confirmed = 0, verified = 0, alreadySubmitted = 0;
};

// Uppercasing lets the status comparisons in classify ignore the case in which a letter was
// logged.
QString upper(const dao::Recordset& qsos, int item) { return GetQSOField(qsos, item).toUpper(); }

// The whole text must equal one of the letters, so an empty field or a longer text gives false.
bool oneOf(const QString& text, std::initializer_list<const char*> letters) {
    for (const char* l : letters)
        if (text == QLatin1String(l))
            return true;
    return false;
}

// What one QSO is for its group, from its confirmation items.
struct QSOClass {
    // Other is the default and leaves the group untouched. A QSO stays there when its IOTAVerified
    // holds something other than blank, N, S or V, or when it is unconfirmed and one of its three
    // confirmation items is X.
    enum Kind { Other, Worked, Confirmed, Submitted, Verified } kind = Other;
    // strong separates kConfirmed from kLotWConfirmed; requested and sendable are only looked at
    // for a Worked QSO.
    bool strong = false, lotwMatch = false, requested = false, sendable = false;
};

// Reads the QSO the recordset stands on. IOTAVerified is decisive: V or S settles the kind
// whatever the confirmations say, and only a blank one lets a confirmation count.
QSOClass classify(const dao::Recordset& qsos) {
    QSOClass c;
    const QString card = upper(qsos, Item::QSL_Rcvd), sent = upper(qsos, Item::QSL_Sent),
                  lotw = upper(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), clubLog = upper(qsos, Item::APP_Varnoke_ClubLog_QSL_Rcvd),
                  verified = upper(qsos, Item::IOTAVerified);
    const bool cardConfirmed = oneOf(card, {"Y", "S", "E", "B", "M", "V"});
    const bool clubLogConfirmed = clubLog == QLatin1String("Y");
    const bool lotwConfirmed = oneOf(lotw, {"Y", "S", "V"});
    // A LoTW confirmation counts as a group match only when the confirmation item holds an I,
    // which is what the asterisk in the LotW Cfm column reports. Without it the QSO is confirmed
    // but not strong.
    c.lotwMatch = lotwConfirmed && GetQSOField(qsos, Item::APP_Varnoke_LotWConfirmation).contains(QLatin1Char('I'));
    c.strong = cardConfirmed || clubLogConfirmed || c.lotwMatch;
    // Only an explicit N rules a QSO out for sending; a blank QSL_Sent leaves it sendable.
    c.sendable = sent != QLatin1String("N");
    c.requested = QSLStatus(qsos) == QLatin1String("R");
    const bool confirmed = cardConfirmed || clubLogConfirmed || lotwConfirmed;
    if (verified == QLatin1String("V"))
        c.kind = QSOClass::Verified;
    else if (verified == QLatin1String("S"))
        c.kind = QSOClass::Submitted;
    else if (verified.isEmpty() && confirmed)
        c.kind = QSOClass::Confirmed;
    // "N": never confirming, however the QSO was confirmed.
    else if (((verified.isEmpty() && !confirmed) || verified == QLatin1String("N")) && card != QLatin1String("X") &&
             lotw != QLatin1String("X") && clubLog != QLatin1String("X"))
        c.kind = QSOClass::Worked;
    return c;
}

// Makes this QSO the one that represents the group. The match flag has to travel with the
// bookmark, since writeLine combines it with fields read from that QSO.
void take(GroupEntry& e, const QSOClass& c, const dao::Bookmark& qso) {
    e.qso = qso;
    e.lotwMatch = c.lotwMatch;
}

// The rules of one QSO for its group's entry.
void apply(GroupEntry& e, const QSOClass& c, const dao::Bookmark& qso, PassCounts& n) {
    // The state before this QSO. The counters below are computed from it, so each group adds at
    // most one to worked and one to confirmed. For example, a worked group that gets a card adds 0
    // to worked and 1 to confirmed, and a later submitted QSO adds 0 to both.
    const qint16 s = e.state;
    switch (c.kind) {
    case QSOClass::Verified:
        if (s == kVerified)
            return;
        n.worked += s == kNone;
        // kLotWConfirmed, kConfirmed and kSubmitted are left out because a group in those states
        // was counted as confirmed when it got there.
        n.confirmed += s == kNone || s == kWorked || s == kRequested;
        ++n.verified;
        e.state = kVerified;
        take(e, c, qso);
        return;
    case QSOClass::Submitted:
        // Raised before the state test because it counts QSOs: a second submitted QSO of the same
        // group adds one here although it changes nothing else.
        ++n.alreadySubmitted;
        if (s >= kSubmitted)
            return;
        n.worked += s == kNone;
        n.confirmed += s == kNone || s == kWorked || s == kRequested;
        e.state = kSubmitted;
        take(e, c, qso);
        return;
    case QSOClass::Confirmed:
        // A group at kLotWConfirmed passes this test, so a later strong QSO can lift it to
        // kConfirmed and take its place. Once at kConfirmed, the first QSO found is kept.
        if (s >= kConfirmed)
            return;
        n.worked += s == kNone;
        n.confirmed += s == kNone || s == kWorked || s == kRequested;
        e.state = c.strong ? kConfirmed : kLotWConfirmed;
        take(e, c, qso);
        return;
    case QSOClass::Worked:
        // Among unconfirmed QSOs the first one opens the group. After that a requested QSO
        // replaces it, and failing that a sendable one replaces one that is not sendable. A group
        // at kRequested ignores further worked QSOs.
        if (s == kNone) {
            ++n.worked;
            e.state = c.requested ? kRequested : kWorked;
            e.sendable = c.sendable;
            take(e, c, qso);
        } else if (s == kWorked) {
            if (c.requested) {
                e.state = kRequested;
                e.qso = qso;
            } else if (!e.sendable && c.sendable) {
                e.sendable = true;
                e.qso = qso;
            }
        }
        return;
    case QSOClass::Other: return;
    }
}

// The position is the category number used throughout: by the option check, QSOInIOTACategory and
// the table and count arrays.
const char* const kCategories[] = {"Mixed", "HF", "VHF"};

// Mode 1 is the submission report and mode 2 the assembly; other values fall to progress. The
// title also goes into the default file name.
QString titleOf(int mode) {
    switch (mode) {
    case 1: return QStringLiteral("Islands On The Air Submission Report");
    case 2: return QStringLiteral("Islands On The Air Submission Assembly");
    default: return QStringLiteral("Islands On The Air Progress");
    }
}

QString passCaption(int mode, const QString& category, int count) {
    const QString n = QStringLiteral(" (") + QString::number(count) + QStringLiteral(" QSOs)");
    // The queue scan runs the same generator, so its caption is chosen before the mode is looked
    // at.
    if (GetAddUnconfirmedToQSLQueue())
        return QStringLiteral("Scanning QSOs for needed IOTA ") + category + QStringLiteral(" QSLs") + n;
    switch (mode) {
    case 1: return QStringLiteral("Generating IOTA ") + category + QStringLiteral(" Submission Report") + n;
    case 2: return QStringLiteral("Assembling an IOTA ") + category + QStringLiteral(" Submission") + n;
    default: return QStringLiteral("Generating IOTA ") + category + QStringLiteral(" Progress Report") + n;
    }
}

// The location test applies only when more than one myQTH is defined; with one or none, QSOs are
// not judged by location. Maritime and aeronautical mobile calls are left out, as are those
// IgnoreQSO names.
bool countedQSO(const dao::Recordset& qsos) {
    if (MyQTHModule::GetMyQTHRecordCount() > 1 && !MyQTHModule::GoodIOTAQTH(GetQSOField(qsos, Item::MYQTHID)))
        return false;
    const QString call = GetQSOField(qsos, Item::Call);
    return !IgnoreQSO(call) && !MaritimeQSO(call) && !AeronauticalQSO(call);
}

// One run of the generator over the copy of the display.
class Generator {
public:
    // The stream, file and recordset are held by reference and must outlive the generator. Moving
    // through the QSOs changes the current record of the recordset passed in.
    Generator(int mode, QTextStream& out, ReportFile& file, dao::Recordset& copy)
        : mode_(mode), out_(out), file_(file), copy_(copy) {}

    // One scan of the copy for the categories given (each with its own
    // table), then each category's counts and groups in turn. False when the
    // scan was aborted and the run ends there.
    bool run(const std::vector<int>& categories) {
        categories_ = categories;
        QStringList names;
        for (int category : categories) {
            // A fresh table and zeroed counts for each category: nothing found in one category's
            // pass carries over to the next except through what was written into the QSOs.
            tables_[category] = std::make_unique<GroupTable>();
            counts_[category] = PassCounts();
            names << QString::fromLatin1(kCategories[category]);
        }
        const QString name = names.join(QLatin1Char('/'));
        {
            // Lives only for the scan: the block ends before the counts and groups are written.
            ReportRun run(passCaption(mode_, name, copy_.recordCount()),
                          QStringLiteral("Progress of IOTA ") + name + QStringLiteral(" Report generation"));
            bool aborted = false;
            qint64 done = 0;
            if (scanned_) {
                // A later scan of the same run reads again only the QSOs the
                // first found with a group, in the same order.
                const qint64 total = std::max<qint64>(1, static_cast<qint64>(withGroup_.size()));
                for (const dao::Bookmark& b : withGroup_) {
                    if (GetAbortLogReport()) {
                        aborted = true;
                        break;
                    }
                    // Going back to the QSO by bookmark reads its items as they are now, including
                    // a tag or an S written during an earlier category.
                    copy_.setBookmark(b);
                    scanQSO();
                    if (run.progress(++done, total)) {
                        aborted = true;
                        break;
                    }
                }
            } else {
                const qint64 total = std::max(1, copy_.recordCount());
                if (copy_.recordCount() > 0)
                    copy_.moveFirst();
                while (!copy_.eof()) {
                    if (GetAbortLogReport()) {
                        aborted = true;
                        break;
                    }
                    // scanQSO may edit the current record but does not move off it, so the step to
                    // the next QSO belongs here, after it.
                    scanQSO();
                    copy_.moveNext();
                    if (run.progress(++done, total)) {
                        aborted = true;
                        break;
                    }
                }
                // Only a scan that reached the end makes withGroup_ complete enough to stand in
                // for the whole display in later passes.
                scanned_ = !aborted;
            }
            // An aborted plain report ends here without a listing. If tags were already inserted,
            // or this is a queue scan or an assembly, the groups found so far are still counted
            // and listed.
            if (aborted && !tagsInserted_ && !GetAddUnconfirmedToQSLQueue() && mode_ != 2)
                return false;
        }
        for (int category : categories) {
            // writeLine and listGroups work on table_, so it must point at this category's table
            // before they run.
            table_ = tables_[category].get();
            const QString one = QString::fromLatin1(kCategories[category]);
            writeCounts(one, counts_[category]);
            listGroups(one);
        }
        return true;
    }

private:
    // Takes the current QSO through the filters in order: group item, counted QSO, category, valid
    // designator, not deleted. Only a QSO that passes them all reaches apply, once for each
    // category its frequency belongs to.
    void scanQSO() {
        QString item = GetQSOField(copy_, Item::IOTA);
        // Only a progress report looks further at a QSO without a group.
        if (item.isEmpty() && mode_ != 0)
            return;
        if (!countedQSO(copy_))
            return;
        // (A progress report may still give a QSO without a group one in
        // a later category's pass.)
        if (!scanned_ && (!item.isEmpty() || mode_ == 0))
            withGroup_.push_back(copy_.bookmark());
        // Remembering comes before the category test on purpose: a VHF QSO is no use to an HF pass
        // but must be in the list for the VHF pass that follows.
        const double freq = ParseDouble(GetQSOField(copy_, Item::Freq));
        bool inAny = false;
        for (int category : categories_)
            inAny = inAny || QSOInIOTACategory(freq, category);
        if (!inAny)
            return;
        // Done only after the category test, so a QSO outside the categories of this scan is not
        // given a tag by it.
        if (mode_ == 0 && item.isEmpty())
            item = insertTag();
        if (item.isEmpty())
            return;
        // The index further down relies on a valid designator having a continent of 0-6 and a
        // number of 1-999, so an unreadable item has to stop here.
        const IOTADesignator d = GetIota(item);
        if (!d.valid)
            return;
        // The deleted groups by the item's normal form ("EU5" is EU-005).
        if (const IOTAGroupInfo* g = IOTAReferenceGroup(d.normal()); g && g->status.toUpper() == QLatin1String("D"))
            return;
        const QSOClass c = classify(copy_);
        const dao::Bookmark qso = copy_.bookmark();
        for (int category : categories_) {
            if (!QSOInIOTACategory(freq, category))
                continue;
            // The subtraction is there because group numbers start at 1 and slots at 0.
            GroupEntry& e = (*tables_[category])[d.continent * kNumbers + d.number - 1];
            if (e.state != kVerified)
                apply(e, c, qso, counts_[category]);
        }
    }

    // The group the QSO's entity gives it at the QSO's date, written into
    // the QSO and listed; "" when none.
    QString insertTag() {
        // Writes to the log as well as to the report. The caller uses the returned group at once,
        // so the QSO counts in the same pass that tagged it.
        const QString prefix = GetQSOField(copy_, Item::DXCCPrefix);
        if (prefix.isEmpty())
            return QString();
        // The group of an entity's prefix, looked up once per run.
        auto known = groupOfPrefix_.constFind(prefix);
        // A prefix without a group is stored too, as an empty text, so that it is not looked up
        // again for each of its QSOs.
        if (known == groupOfPrefix_.cend()) {
            // The lookup leaves its result in the shared link, so the group must be read from it
            // right away, before another lookup replaces it.
            LookupByPrefix(prefix);
            known = groupOfPrefix_.insert(prefix, Link<LookupResultLink>::current().Text(LookupResultLink::IOTA).trimmed());
        }
        const QString group = *known;
        if (group.isEmpty())
            return QString();
        copy_.edit();
        copy_.setValue(QSOFieldName(Item::IOTA), group);
        UpdateQSORecordset(copy_);
        // The heading is written with the first tag only; a run that inserts none has no tag
        // section. The flag also keeps an aborted scan from dropping the report and adds blank
        // lines ahead of the Mixed counts.
        if (!tagsInserted_) {
            tagsInserted_ = true;
            file_.writeLine(QStringLiteral("IOTA tags inserted"));
            file_.writeLine(QString());
            Common::PrintField(out_, QStringLiteral("Callsign"), 16);
            Common::PrintField(out_, QStringLiteral("Date & Time"), 19);
            Common::PrintField(out_, QStringLiteral("IOTA"), 8);
            file_.endLine();
            file_.endLine();
        }
        Common::PrintField(out_, GetQSOField(copy_, Item::Call), 16);
        Common::PrintField(out_, beginText(), 19);
        Common::PrintField(out_, group, 8);
        file_.endLine();
        return group;
    }

    // A start time that cannot be read as a date is printed as it is stored.
    QString beginText() const {
        double begin = 0;
        return Common::LocaleTextToDate(GetQSOField(copy_, Item::QSO_Begin), begin)
                   ? ReportDateFormat(begin, QStringLiteral(" hh:nn"))
                   : GetQSOField(copy_, Item::QSO_Begin);
    }

    void writeCounts(const QString& name, const PassCounts& n) {
        // Mixed comes first when enabled, so it needs no gap unless tag lines precede it. The
        // other categories are set off by three blank lines.
        if (tagsInserted_ || name != QLatin1String("Mixed"))
            for (int i = 0; i < 3; ++i)
                file_.endLine();
        if (mode_ == 0) {
            file_.writeLine(name + QStringLiteral(" Islands worked or confirmed: ") + QString::number(n.worked));
            file_.writeLine(name + QStringLiteral(" Islands confirmed:           ") + QString::number(n.confirmed));
            file_.writeLine(name + QStringLiteral(" Islands verified:            ") + QString::number(n.verified));
        } else if (mode_ == 2) {
            file_.writeLine(name + QStringLiteral(" QSOs already in submission:  ") + QString::number(n.alreadySubmitted));
        }
    }

    // Decides which states get a line: a submission report shows LoTW-confirmed to submitted
    // groups (4-6), an assembly only those still to be submitted (4 and 5), and progress whatever
    // has been worked.
    bool listed(qint16 state) const {
        if (state == kNone)
            return false;
        switch (mode_) {
        case 1: return state == kLotWConfirmed || state == kConfirmed || state == kSubmitted;
        case 2: return state == kLotWConfirmed || state == kConfirmed;
        default: return true;
        }
    }

    // Lists the groups in table order, by continent and then number, whatever the order of the
    // QSOs. In an assembly it also marks each listed QSO as submitted.
    void listGroups(const QString& name) {
        // Tests for groups found, not for groups listed: a table holding only worked groups still
        // gets its caption line in a submission report, with no rows under it.
        const bool any = std::any_of(table_->begin(), table_->end(), [](const GroupEntry& e) { return e.state != kNone; });
        int lines = 0, added = 0, inSubmission = 0;
        if (any) {
            file_.endLine();
            const std::pair<const char*, int> captions[] = {{"Count", 6},     {"IOTA", 8},        {"Callsign", 16},
                                                            {"Date & Time", 19}, {"Band", 6},     {"Mode", 8},
                                                            {"Sent Via", 10},  {"Card Cfm", 10},  {"LotW Cfm", 10},
                                                            {"Club Log Cfm", 14}, {"IOTA Status", 13}};
            for (const auto& [text, width] : captions)
                Common::PrintField(out_, QString::fromLatin1(text), width);
            if (mode_ != 0) {
                // Nine characters wide, like the three blanks and six-wide number that writeLine
                // puts in this column.
                out_ << QStringLiteral("    QSL #");
                file_.endLine();
                file_.endLine();
            } else {
                file_.endLine();
            }
        }
        for (int continent = 0; continent < kContinents && any; ++continent) {
            for (int number = 1; number <= kNumbers; ++number) {
                const GroupEntry& e = (*table_)[continent * kNumbers + number - 1];
                if (e.state == kSubmitted)
                    ++inSubmission;
                if (!listed(e.state))
                    continue;
                // writeLine and the marking below both act on the current record, so the copy must
                // first stand on the group's QSO.
                copy_.setBookmark(e.qso);
                IOTADesignator d;
                d.continent = static_cast<qint16>(continent);
                d.number = static_cast<qint16>(number);
                d.valid = true;
                writeLine(++lines, d, e);
                if (mode_ == 2) {
                    ++added;
                    copy_.edit();
                    // classify reads this S as Submitted, which raises the group to kSubmitted in
                    // the next category's pass and keeps it out of that listing.
                    copy_.setValue(QSOFieldName(Item::IOTAVerified), QStringLiteral("S"));
                    UpdateQSORecordset(copy_);
                    marked_ = true;
                }
            }
        }
        if (mode_ == 2) {
            file_.endLine();
            file_.endLine();
            file_.writeLine(name + QStringLiteral(" QSOs added to submission     ") + QString::number(added));
            file_.endLine();
            file_.endLine();
            file_.writeLine(QStringLiteral("* an asterisk in the LoTW Cfm column means the IOTA designator submitted by "
                                           "your QSO partner matches the IOTA designator in the logged QSO"));
            file_.endLine();
        } else if (mode_ == 1) {
            file_.endLine();
            file_.endLine();
            file_.writeLine(name + QStringLiteral(" QSOs in submission     ") + QString::number(inSubmission));
        }
        AppendSeparator();
    }

    // Prints the group from the current record of copy_, with the state and match flag taken from
    // the table entry. The widths must agree with the captions in listGroups.
    void writeLine(int count, const IOTADesignator& d, const GroupEntry& e) {
        Common::PrintField(out_, QString::number(count), 6);
        Common::PrintField(out_, d.normal(), 8);
        Common::PrintField(out_, GetQSOField(copy_, Item::Call), 16);
        Common::PrintField(out_, beginText(), 19);
        Common::PrintField(out_, GetQSOField(copy_, Item::Band), 6);
        Common::PrintField(out_, GetQSOField(copy_, Item::Mode), 8);
        Common::PrintField(out_, GetQSOField(copy_, Item::QSL_SENT_VIA), 10);
        const QString card = GetQSOField(copy_, Item::QSL_Rcvd);
        // A card marked V or S is shown as a plain Y; other values appear as logged.
        Common::PrintField(out_, card == QLatin1String("V") || card == QLatin1String("S") ? QStringLiteral("Y") : card, 10);
        QString lotw = LotWStatus(copy_);
        // The asterisk is given only to a status of Y; V and S become Y without one.
        if (lotw == QLatin1String("V") || lotw == QLatin1String("S"))
            lotw = QStringLiteral("Y");
        else if (lotw == QLatin1String("Y") && e.lotwMatch)
            lotw = QStringLiteral("*Y");
        Common::PrintField(out_, lotw, 10);
        Common::PrintField(out_, ClubLogStatus(copy_), 14);
        switch (e.state) {
        case kRequested: Common::PrintField(out_, QStringLiteral("R"), 13); break;
        case kLotWConfirmed: case kConfirmed: Common::PrintField(out_, QStringLiteral("C"), 13); break;
        case kSubmitted: Common::PrintField(out_, QStringLiteral("S"), 13); break;
        case kVerified: Common::PrintField(out_, QStringLiteral("V"), 13); break;
        default:
            // A group only worked: its QSO goes to the QSL queue while Add
            // Needed runs the report (by card alone: LoTW and eQSL do not
            // count).
            if (mode_ == 0)
                AddUnconfirmedQSOIfNeeded(copy_, false, false, QStringLiteral("IOTA"));
            break;
        }
        if (mode_ != 0) {
            bool ok = false;
            const qint64 number = GetQSOField(copy_, Item::APP_Varnoke_QSL_NUMBER).trimmed().toLongLong(&ok);
            // Only numbers that fit the six-wide column are printed. A blank or non-numeric item
            // fails the conversion and leaves the column empty.
            if (ok && number > 0 && number <= 999999) {
                out_ << QStringLiteral("   ");
                Common::PrintField(out_, QString::number(number), 6);
            }
        }
        file_.endLine();
    }

public:
    // Tells the caller, once the run is over, whether an assembly wrote a submission mark and the
    // display must be told.
    bool marked() const { return marked_; }

private:
    int mode_;
    QTextStream& out_;
    ReportFile& file_;
    dao::Recordset& copy_;
    std::array<std::unique_ptr<GroupTable>, 3> tables_;
    std::array<PassCounts, 3> counts_{};
    std::vector<int> categories_;
    // Points into tables_ at the category being written; it is null until the first listing.
    GroupTable* table_ = nullptr;
    // After the first whole scan: the QSOs with a group (in the display's order).
    bool scanned_ = false;
    std::vector<dao::Bookmark> withGroup_;
    bool tagsInserted_ = false;
    bool marked_ = false;
    // Keyed by entity prefix; an empty value means the prefix was looked up and gives no group.
    QHash<QString, QString> groupOfPrefix_;
};

} // namespace

// The empty pathname tells an interactive call from a scripted one: without QSOs or enabled
// categories the first gets a message, the second just returns. The argument is overwritten with
// the name of the file used.
void GenerateIotaReportTo(int mode, QString& pathname) {
    const QString title = titleOf(mode);
    platform::Dialogs& dialogs = platform::Dialogs::current();
    try {
        Common::DebugLog(QStringLiteral("IOTAModule.GenerateIotaReport: start"));
        // Taken before the scan so that DisplayQSLAdditions can compare the queue with its size at
        // the start. Without a registered counter it is 0.
        qint32 queued = GetQSLQueueCounter() ? GetQSLQueueCounter()() : 0;
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0) {
            if (pathname.isEmpty())
                dialogs.msgBox(QStringLiteral("No QSOs match the current filter"), platform::vbOKOnly,
                               title + QStringLiteral(" Report Generator"));
            return;
        }
        if (!Options::IOTABandCheck(0) && !Options::IOTABandCheck(1) && !Options::IOTABandCheck(2)) {
            if (pathname.isEmpty())
                dialogs.msgBox(QStringLiteral("None of the Mixed, HF, nor VHF IOTA categories are enabled"),
                               platform::vbOKOnly, title + QStringLiteral(" Report Generator"));
            return;
        }
        // The deleted groups come from the IOTA database; without it the
        // report goes on without them, once said.
        SayIOTADatabaseMissingOnce();
        const double now = ReportLocalNow();
        const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
        if (addUnconfirmed) {
            // A queue scan uses its own file even when the caller gave a name, and removes the
            // previous one so that the output starts empty.
            pathname = GetAddUnconfirmedFilename();
            QFile::remove(pathname);
        } else if (pathname.isEmpty()) {
            pathname = DefaultReportPathname(Options::MyCallsign(), title, now, QStringLiteral(".txt"));
        }
        Common::DebugLog(QStringLiteral("IOTAModule.GenerateIotaReport: start, ReportName = ") + title +
                         QStringLiteral(", Add Unconfirmed to QSL Queue = ") + Common::TrueFalseText(addUnconfirmed));
        if (!OpenReportFile(pathname)) {
            dialogs.msgBox(QStringLiteral("Unable to open the file ") + pathname +
                               QStringLiteral(" for output; a log report cannot be generated"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        ReportFile& file = TheReportFile();
        // Closes the report file on the paths that leave early, such as an aborted run.
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.writeLine(QString());
        // The scan moves and edits this clone, so the display's own recordset is not stepped
        // through.
        dao::Recordset copy = display.clone();
        // The tags and marks written go to the log in a batch.
        dao::WriteBatch batch(GetLogDatabase());
        Generator generator(mode, file.stream(), file, copy);
        std::vector<int> categories;
        for (int category = 0; category < 3; ++category)
            if (Options::IOTABandCheck(category))
                categories.push_back(category);
        // One pass per category, each with its own progress and Abort: an
        // assembly marks what a category lists before the next one is read
        // (a group submitted for Mixed is not listed again for HF).
        std::vector<std::vector<int>> scans;
        // run can fill several categories in one scan; handing it one at a time is what lets each
        // pass see the marks of the one before.
        for (int category : categories)
            scans.push_back({category});
        for (const std::vector<int>& scan : scans) {
            if (!generator.run(scan)) {
                // Tags or marks written before the abort are still part of the batch, so it is
                // ended here as on the normal path.
                batch.end();
                copy.close();
                return;
            }
        }
        batch.end();
        copy.close();
        file.close();
        // Comes after the batch has ended, so the display is told of the changed QSOs when their
        // marks have been written.
        if (generator.marked())
            logSession().display().announceQSOsChanged();
        if (addUnconfirmed)
            DisplayQSLAdditions(queued, QStringLiteral("IOTA"));
        else if (!GetReportAppendFlag())
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.GenerateIotaReport"));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace IOTAModule
