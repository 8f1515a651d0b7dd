/*
 * Builds a progress report on United States counties from the log's QSOs, for the award kept under
 * the name "USA-CA". The entry point at the end fills a descriptor with callbacks and hands it to
 * the shared award report runner. The callbacks share one CountiesRun: the code list step opens
 * the error file and reads Alaska's table, the scan folds each QSO into a map of counties per
 * state, the body writes the lists and statistics from those maps, and the end step settles what
 * becomes of the error file. The scan needs Alaska's table loaded first, and the body needs the
 * scan's result.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTextStream>

#include <array>
#include <memory>

namespace CorvelModule {

namespace {

const QString kCountiesAward = QStringLiteral("USA-CA");
// Alaska is counted by these four districts instead of by borough. The unworked list looks the
// names up, upper-cased, among the scanned counties, so they must agree with the district texts in
// the Aux column; otherwise a worked district would be listed as unworked.
const char* const kAlaskaDistricts[] = {"Alaska First Judicial District", "Alaska Second Judicial District",
                                        "Alaska Third Judicial District", "Alaska Fourth Judicial District"};

// A county of a state as the scan found it, with the QSO that stands for it.
struct CountyEntry {
    QString county; // as the first QSO that added it spelt it
    // Only the place of the QSO is kept; the body seeks it again in the run's source to write its
    // columns.
    dao::Bookmark qso;
    // sendable means that QSL_Sent is not "N". It matters only while the county is unconfirmed,
    // when it decides whether a later QSO may take this one's place.
    bool confirmed = false, card = false, eqsl = false, sendable = false;
};

// What one run gathers. The callbacks hold it through a shared pointer, so what one step stores is
// there for the next.
struct CountiesRun {
    // Per state (index 1-50), its counties by upper-cased name, in that
    // name's order; as many as the log holds.
    std::array<QMap<QString, CountyEntry>, 51> states;
    // Filled while the unworked list is written and read by the statistics after it. It stays 0
    // for each state when that list is left out.
    std::array<int, 51> unworked{};
    // True when Alaska's secondary table gave at least one row. It stands for the county tables as
    // a whole: without it there is neither the mapping of boroughs to districts nor the list of
    // unworked counties.
    bool alaskaAvailable = false;
    // Alaska's boroughs (their codes folded) and their judicial districts.
    QHash<QString, QString> alaskaDistricts;
    QString errorsPath;
    QFile errors;
    int errorCount = 0;
};

// The rows of an entity's secondary table for a state: code and Aux.
QList<std::pair<QString, QString>> secondaryRows(qint16 entity, const QString& state) {
    QList<std::pair<QString, QString>> rows;
    // A table that cannot be opened and one without rows both give an empty list, so callers need
    // only test for that.
    if (!OpenSubdivisionSecondary(entity, state))
        return rows;
    dao::Recordset rs = GetMainSecondaryRecordset();
    if (!rs.isOpen() || rs.isEmpty())
        return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append({rs.value(QStringLiteral("Code")).toString(), rs.value(QStringLiteral("Aux")).toString()});
    return rows;
}

// Starts the run with an empty error file. Failure to create it throws, which ends the code list
// step before Alaska's table is read.
void openErrors(CountiesRun& c) {
    c.errorsPath = ReportFolderName() + QLatin1Char('/') + Common::Safefilename(Options::MyCallsign()) +
                   QStringLiteral(" County Errors.txt");
    QFile::remove(c.errorsPath);
    c.errors.setFileName(c.errorsPath);
    if (!c.errors.open(QIODevice::WriteOnly))
        throw std::runtime_error("the County Errors file cannot be created: " + c.errorsPath.toStdString());
}

// Adds a line for a QSO whose county names another state than its State item. The count, not the
// file's size, later decides whether the file is shown or removed.
void countyError(CountiesRun& c, const dao::Recordset& qso, const QString& left) {
    ++c.errorCount;
    const double begin = qso.value(QSOFieldName(Item::QSO_Begin)).toDouble();
    const QString when =
        QLocale::system().toString(platform::ole::toQDateTime(begin), QStringLiteral("dd-MMM-yyyy hh:mm:ss"));
    const QString line = GetQSOField(qso, Item::Call) + QStringLiteral(" @ ") + when +
                         QStringLiteral(" : state in County item (") + left +
                         QStringLiteral(") doesn't match state in State item (") + GetQSOField(qso, Item::State) +
                         QStringLiteral(")\r\n");
    c.errors.write(line.toUtf8());
}

// True only for exactly one character found in the set, so an empty or longer status never
// matches. The comparison minds case; callers pass upper-cased text.
bool in(const QString& letter, const char* letters) {
    return letter.size() == 1 && QLatin1String(letters).contains(letter.at(0));
}

// Enters one QSO under its state and county, or passes it over. Each county keeps a single QSO:
// the first confirmed one if there is any, else the first that is sendable, else simply the first.
void scanQSO(CountiesRun& c, const dao::Recordset& qso) {
    const QString prop = GetQSOField(qso, Item::PROP_MODE).toUpper();
    for (const char* excluded : {"ECH", "INTERNET", "IRL", "RPT", "SAT"})
        if (prop == QLatin1String(excluded))
            return;
    const QString entity = GetQSOField(qso, Item::DXCCID);
    if (entity != QLatin1String("6") && entity != QLatin1String("110") && entity != QLatin1String("291"))
        return;
    // Card, then the eQSL of an Authenticity-Guaranteed member.
    bool confirmed = false, card = false, eqsl = false, cardX = false, eqslX = false;
    const QString rcvd = GetQSOField(qso, Item::QSL_Rcvd).toUpper();
    // "I" drops the QSO altogether, so it does not even count as worked; the same holds for the
    // eQSL status below.
    if (rcvd == QLatin1String("I"))
        return;
    if (in(rcvd, "VSEBMY"))
        confirmed = card = true;
    cardX = rcvd == QLatin1String("X");
    // The eQSL status is looked at only for a member status of "A"; for others only the card can
    // confirm.
    if (GetQSOField(qso, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")) {
        const QString e = GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        if (e == QLatin1String("I"))
            return;
        if (in(e, "VSY"))
            confirmed = eqsl = true;
        if (e == QLatin1String("X")) {
            confirmed = false;
            eqslX = true;
        }
    }
    // A QSO marked "X" on both the card and the eQSL side is dropped, while an "X" on one side
    // alone still lets it count as worked.
    if (cardX && eqslX)
        return;
    const QString logged = GetQSOField(qso, Item::State);
    QString county = GetQSOField(qso, Item::CNTY).trimmed();
    if (logged.isEmpty() || county.isEmpty())
        return;
    // DC has no index of its own here and is counted under Maryland; the county check below allows
    // for that.
    const QString state = logged.toUpper() == QLatin1String("DC") ? QStringLiteral("MD") : logged;
    if (c.alaskaAvailable && state.toUpper() == QLatin1String("AK")) {
        // A borough found in the table is replaced by its district, so several boroughs fall into
        // one entry. The "AK, " in front lets the result pass the same state check as a logged
        // county: it is split at the comma and only the district remains. A borough not in the
        // table keeps its logged name.
        const QString district = c.alaskaDistricts.value(dao::foldText(county));
        if (!district.isEmpty())
            county = QStringLiteral("AK, ") + district;
    }
    const qint16 index = WASProgressTableDefinitions::GetStateIndex(state);
    if (index == 0)
        return;
    // The county may carry its state before or after a comma: with state MD, both "MD,Howard" and
    // "Howard,MD" give "Howard". Text without a comma, or with nothing before or after it, is
    // taken whole as the name.
    const qsizetype comma = county.indexOf(QLatin1Char(','));
    QString name = county;
    if (comma > 0 && comma < county.size() - 1) {
        const QString left = county.left(comma).trimmed();
        const QString right = county.mid(comma + 1).trimmed();
        // The order of these tests matters only for the name they leave; a QSO logged in DC
        // arrives here as MD, so "DC" on the left must be accepted as well.
        if (state == left.toUpper())
            name = right;
        else if (state == QLatin1String("MD") && left.toUpper() == QLatin1String("DC"))
            name = right;
        else if (state == right)
            name = left;
        else {
            // Neither side names the QSO's state, so it is reported and counted nowhere.
            countyError(c, qso, left);
            return;
        }
    }
    const bool sendable = GetQSOField(qso, Item::QSL_Sent).toUpper() != QLatin1String("N");
    QMap<QString, CountyEntry>& counties = c.states[static_cast<size_t>(index)];
    // Spellings that differ only in case share a key and so one entry. The unworked list must
    // build its keys the same way.
    const QString key = name.toUpper();
    auto it = counties.find(key);
    if (it == counties.end()) {
        CountyEntry e;
        e.county = name;
        e.qso = qso.bookmark();
        e.confirmed = confirmed;
        e.card = card;
        e.eqsl = eqsl;
        e.sendable = sendable;
        counties.insert(key, e);
        return;
    }
    CountyEntry& e = *it;
    // A confirmed entry is final; later QSOs change nothing, not even by adding a second kind of
    // confirmation.
    if (e.confirmed)
        return;
    // Say QSO A is worked but not sendable: a sendable B replaces it, a sendable C after that does
    // not, and a confirmed D replaces B for good. The county keeps the spelling of A throughout.
    if (confirmed || (!e.sendable && sendable)) {
        e.qso = qso.bookmark();
        e.confirmed = confirmed;
        e.card = card;
        e.eqsl = eqsl;
        if (!confirmed)
            e.sendable = true;
    }
}

// The QSO columns of a county's row: callsign, begin, band, mode, QTH.
void qsoColumns(QTextStream& out, const dao::Recordset& qso) {
    Common::PrintField(out, GetQSOField(qso, Item::Call), 16);
    Common::PrintField(out, platform::ole::isoDateTime(qso.value(QSOFieldName(Item::QSO_Begin)).toDouble()), 22);
    Common::PrintField(out, GetQSOField(qso, Item::Band), 8);
    Common::PrintField(out, GetQSOField(qso, Item::Mode), 8);
    Common::PrintField(out, GetQSOField(qso, Item::QTH), 36);
}

void headings(QTextStream& out, bool qsoColumnsToo) {
    Common::PrintField(out, QStringLiteral("Count"), 8);
    Common::PrintField(out, QStringLiteral("State"), 8);
    Common::PrintField(out, QStringLiteral("County"), 32);
    if (!qsoColumnsToo)
        return;
    // These widths must equal those in qsoColumns, or the headings no longer stand over their
    // columns.
    const std::pair<const char*, int> more[] = {
        {"Callsign", 16}, {"Date & Time", 22}, {"Band", 8}, {"Mode", 8}, {"QTH", 36}};
    for (const auto& [heading, width] : more)
        Common::PrintField(out, QLatin1String(heading), width);
}

// Writes the confirmed counties, then all counties in the log, then the unworked ones where the
// tables are available, and last the statistics by state. The unworked list has to precede the
// statistics, which use its counts.
void writeBody(awardreports::AwardRun& run, CountiesRun& c) {
    ReportFile& file = *run.file;
    QTextStream& out = file.stream();
    int confirmedTotal = 0, total = 0;
    // The totals stand above the lists, so they are counted in a pass of their own.
    for (qint16 s = 1; s <= 50; ++s)
        for (const CountyEntry& e : c.states[static_cast<size_t>(s)]) {
            ++total;
            confirmedTotal += e.confirmed ? 1 : 0;
        }
    // The QSO that stands for a county, or false when it is gone.
    const auto seek = [&run](const CountyEntry& e) { return awardreports::SeekListedQSO(run, e.qso); };
    file.writeLine(QStringLiteral("US Counties (confirmed)"));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("   confirmed: ") + QString::number(confirmedTotal));
    file.writeLine(QString());
    headings(out, true);
    Common::PrintField(out, QStringLiteral("Cards"), 8);
    Common::PrintField(out, QStringLiteral("eQSL-AG"), 8);
    file.endLine();
    int n = 0;
    for (qint16 s = 1; s <= 50; ++s)
        for (const CountyEntry& e : c.states[static_cast<size_t>(s)]) {
            // A successful seek leaves run.source on the county's QSO, which qsoColumns then
            // reads. A county whose QSO is gone gets no row and uses up no number, so the last
            // number can be lower than the total above.
            if (!e.confirmed || !seek(e))
                continue;
            Common::PrintField(out, QString::number(++n), 8);
            Common::PrintField(out, WASProgressTableDefinitions::StateCode(s), 8);
            Common::PrintField(out, e.county, 32);
            qsoColumns(out, run.source);
            Common::PrintField(out, e.card ? QStringLiteral("Y") : QString(), 8);
            Common::PrintField(out, e.eqsl ? QStringLiteral("Y") : QString(), 8);
            file.endLine();
            run.yield();
        }
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("US Counties (worked or confirmed)"));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("   confirmed: ") + QString::number(confirmedTotal));
    file.writeLine(QStringLiteral("   worked   : ") + QString::number(total - confirmedTotal));
    file.writeLine(QStringLiteral("   total    : ") + QString::number(total));
    file.writeLine(QString());
    headings(out, true);
    out << QStringLiteral("   Status");
    file.endLine();
    file.writeLine(QString());
    n = 0;
    for (qint16 s = 1; s <= 50; ++s)
        for (const CountyEntry& e : c.states[static_cast<size_t>(s)]) {
            // Unlike in the first list, a county whose QSO is gone keeps its row and number here;
            // only its QSO columns are missing.
            ++n;
            Common::PrintField(out, QString::number(n), 8);
            Common::PrintField(out, WASProgressTableDefinitions::StateCode(s), 8);
            Common::PrintField(out, e.county, 32);
            const bool found = seek(e);
            if (found)
                qsoColumns(out, run.source);
            // The last case needs no test of its own: the scan confirms a QSO only by card or
            // eQSL, so a confirmed entry without a card has the eQSL.
            out << (!e.confirmed          ? QStringLiteral("   worked")
                    : e.card && e.eqsl    ? QStringLiteral("   confirmed (C, E)")
                    : e.card              ? QStringLiteral("   confirmed (C)")
                                          : QStringLiteral("   confirmed (E)"));
            file.endLine();
            // Works on the QSO that run.source stands on, so it may run only after a successful
            // seek.
            if (found)
                AddUnconfirmedQSOIfNeeded(run.source, false, true, kCountiesAward);
            run.yield();
        }
    if (c.alaskaAvailable) {
        file.writeLine(QString());
        file.writeLine(QString());
        file.writeLine(QStringLiteral("Unworked US Counties"));
        file.writeLine(QString());
        headings(out, false);
        file.endLine();
        for (qint16 s = 1; s <= 50; ++s) {
            const QString code = WASProgressTableDefinitions::StateCode(s);
            QStringList candidates;
            // The scan files Alaska's QSOs under districts, so the candidates are the districts
            // and not the table's boroughs.
            if (code == QLatin1String("AK")) {
                for (const char* district : kAlaskaDistricts)
                    candidates << QLatin1String(district);
            } else {
                // Hawaii is an entity of its own, and its table is opened under that number.
                const qint16 entity = code == QLatin1String("HI") ? 110 : 291;
                // The first three characters of a code are cut off, so "MD,Howard" gives "Howard",
                // the form in which the scan keeps names.
                for (const auto& [rowCode, aux] : secondaryRows(entity, code))
                    candidates << rowCode.mid(3);
            }
            int unworked = 0;
            for (const QString& name : candidates) {
                if (c.states[static_cast<size_t>(s)].contains(name.toUpper()))
                    continue;
                // The empty line comes only with a state's first unworked county, so a state with
                // none leaves no gap. The state code is likewise shown on that first row alone.
                if (unworked == 0)
                    file.writeLine(QString());
                ++unworked;
                Common::PrintField(out, QString::number(unworked), 8);
                Common::PrintField(out, unworked == 1 ? code : QString(), 8);
                Common::PrintField(out, name, 32);
                file.endLine();
            }
            c.unworked[static_cast<size_t>(s)] = unworked;
            run.yield();
        }
    }
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("County Statistics by State"));
    file.writeLine(QString());
    Common::PrintField(out, QStringLiteral("State"), 8);
    for (const char* heading : {"Unworked", "Worked", "Confirmed", "Total"})
        Common::PrintField(out, QLatin1String(heading), 12);
    file.endLine();
    file.writeLine(QString());
    std::array<int, 3> sums{};
    for (qint16 s = 1; s <= 50; ++s) {
        // Worked leaves out the confirmed counties, so the columns add up: 3 unworked, 2 worked
        // and 5 confirmed give a total of 10.
        int worked = 0, confirmed = 0;
        for (const CountyEntry& e : c.states[static_cast<size_t>(s)])
            (e.confirmed ? confirmed : worked) += 1;
        const int unworked = c.unworked[static_cast<size_t>(s)];
        Common::PrintField(out, WASProgressTableDefinitions::StateCode(s), 8);
        for (const int count : {unworked, worked, confirmed, unworked + worked + confirmed})
            Common::PrintField(out, QString::number(count), 12);
        file.endLine();
        sums[0] += unworked;
        sums[1] += worked;
        sums[2] += confirmed;
    }
    Common::PrintField(out, QStringLiteral("Totals"), 8);
    for (const int count : {sums[0], sums[1], sums[2], sums[0] + sums[1] + sums[2]})
        Common::PrintField(out, QString::number(count), 12);
    AppendSeparator();
}

} // namespace

void GenerateCountiesReport(QString& pathname) {
    using namespace awardreports;
    // Read once, so that the caption and the end step go by the same value even if the option
    // changes during the run.
    const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
    auto c = std::make_shared<CountiesRun>();
    ReportDescriptor r;
    r.reportName = QStringLiteral("Worked All US Counties");
    r.traceName = QStringLiteral("CorvelModule.GenerateCountiesReport");
    r.state = std::make_shared<int>(0);
    r.progressCaption = addUnconfirmed ? QStringLiteral("Scanning QSOs for needed USA-CA QSLs (")
                                       : QStringLiteral("Generating USA-CA Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of Worked All US Counties Report generation");
    r.addUnconfirmedAward = kCountiesAward;
    r.sourceSort = QString();
    r.lotwCounts = false;
    r.eqslCounts = true;
    QStringList fields;
    // These are the fields that the scan, the error line and the QSO columns read; a field newly
    // used there belongs in this list too.
    for (const int item : {Item::Band, Item::Call, Item::DXCCID, Item::Mode, Item::QSL_Rcvd, Item::QSL_Sent, Item::QTH,
                           Item::State, Item::QSO_Begin, Item::CNTY, Item::PROP_MODE, Item::APP_Varnoke_EQSL_QSL_RCVD,
                           Item::APP_Varnoke_EQSL_MEMBER})
        fields << QSOFieldName(item);
    r.readFields = fields;
    Common::DebugLog(QStringLiteral("CorvelModule.GenerateCountiesReport: start, ReportName = Worked All US Counties, "
                                    "Add Unconfirmed to QSL Queue = ") +
                     (addUnconfirmed ? QStringLiteral("True") : QStringLiteral("False")));
    // The header, then the County Errors file made anew and Alaska's
    // boroughs read once.
    r.codeList = [c](AwardRun&, QString&) {
        openErrors(*c);
        const auto alaska = secondaryRows(6, QStringLiteral("AK"));
        c->alaskaAvailable = !alaska.isEmpty();
        // Boroughs without a district are left out, so their QSOs keep the logged county name.
        for (const auto& [code, aux] : alaska)
            if (!aux.trimmed().isEmpty())
                c->alaskaDistricts.insert(dao::foldText(code), aux.trimmed());
        return true;
    };
    r.scan = [c](AwardRun&, const dao::Recordset& qso) { scanQSO(*c, qso); };
    r.body = [c](AwardRun& run) { writeBody(run, *c); };
    r.end = [c, addUnconfirmed](AwardRun& run) {
        CloseWrittenReport(run, addUnconfirmed);
        // The file must be closed before it is opened for the operator or removed.
        c->errors.close();
        // When QSLs are being queued, the error file stays in the report folder, even if empty,
        // and is not shown.
        if (addUnconfirmed)
            return;
        if (c->errorCount > 0) {
            // After an abort the file is kept but not opened.
            if (!GetAbortLogReport())
                OpenFinishedReport(c->errorsPath);
        } else {
            QFile::remove(c->errorsPath);
        }
    };
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule
