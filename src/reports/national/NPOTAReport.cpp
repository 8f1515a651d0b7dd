/*
 * Reports the parks of the 2016 NPOTA award and then updates the spot filter with them.
 * GenerateNPOTAReport fills a descriptor whose callbacks choose the QSOs, split their park
 * references, rank the confirmation and fill the row; RunAwardReport does the run. The body
 * callback writes the rows and collects the quoted parks in a shared list, which the end callback
 * turns into the filter, so the body must come first for the list to hold anything.
 */
#include "reports/national/NPOTAReport.h"

#include "awards/kit/SiblingProgressLink.h"
#include "common/Link.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include "platform/core/OleDate.h"

#include <QTextStream>

#include <algorithm>

#include <memory>

namespace CorvelModule {

namespace {

using awardreports::AwardRow;
using awardreports::AwardRun;
using awardreports::AwardStatus;

// The 2016 award's entities, compared as numbers.
constexpr int kNPOTAEntities[] = {1, 6, 9, 22, 103, 110, 166, 202, 285, 291};

// "D", a QSO confirmed through LoTW whose confirmation does not cover the
// park, ranks between worked and confirmed: the rank of a request.
constexpr AwardStatus kParkUnconfirmed = AwardStatus::Requested;

// The alias for a request is a case of its own here, so it prints the park wording. Statuses not
// named give an empty text.
QString statusText(AwardStatus status) {
    switch (status) {
    case AwardStatus::Confirmed: return QStringLiteral("confirmed");
    case kParkUnconfirmed: return QStringLiteral("QSO confirmed, Park unconfirmed");
    case AwardStatus::Worked: return QStringLiteral("worked");
    default: return QString();
    }
}

// A reference as the spot filter quotes it: control characters dropped,
// apostrophes doubled, in apostrophes.
QString quotedPark(const QString& code) {
    QString text;
    for (const QChar c : code)
        if (c.category() != QChar::Other_Control)
            text += c;
    // Only apostrophes inside the reference are doubled, the outer two being added around the
    // result: O'B becomes 'O''B'. Without the doubling, the reference would end the quoted text
    // early.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Writes the counts, the headings and one line per park in code order, adding to the parks list as
// it goes.
void writeBody(AwardRun& run, QStringList& parks) {
    ReportFile& file = *run.file;
    QTextStream& out = file.stream();
    // Every park with a row counts as worked, whatever its status.
    file.writeLine(QStringLiteral("Parks worked or confirmed: ") + QString::number(run.table.rows().size()));
    file.writeLine(QStringLiteral("Parks confirmed:           ") + QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    file.writeLine(QString());
    // The widths are repeated in the row loop and must match it: 6, 16, 20, 8 and 8 put the status
    // after 58 columns. The status comes last and is written unpadded, so its length disturbs
    // nothing.
    const std::pair<const char*, int> headings[] = {{"Code", 6}, {"Callsign", 16}, {"Date & Time", 20},
                                                    {"Band", 8}, {"Mode", 8},      {"LotW", 8}};
    for (const auto& [heading, width] : headings)
        Common::PrintLeftField(out, QLatin1String(heading), width);
    file.endLine();
    file.writeLine(QString());
    for (const AwardRow* row : run.table.sortedBy([](const AwardRow& r) { return r.code; })) {
        Common::PrintLeftField(out, row->code, 6);
        Common::PrintLeftField(out, row->call, 16);
        // A begin of 0 stands for no date and prints as an empty field; formatting it would show
        // the OLE base date.
        Common::PrintLeftField(out, row->begin != 0 ? ReportDateFormat(row->begin, QStringLiteral(" hh:nn")) : QString(),
                               20);
        Common::PrintLeftField(out, row->qsoBand, 8);
        Common::PrintLeftField(out, row->mode, 8);
        out << statusText(row->status);
        file.endLine();
        // A park that is merely worked is collected too, so the filter leaves out parks still
        // waiting for confirmation.
        if (row->status != AwardStatus::None)
            parks << quotedPark(row->code);
        run.yield();
    }
}

} // namespace

// Splits a comma-separated item into upper-case, trimmed references: "ab12, cd34" gives AB12 and
// CD34. Parsing stops at the first unusable part and keeps what came before, so "AB12,,CD34" gives
// AB12 alone.
QStringList ParseNPOTAReferences(const QString& item) {
    const QString text = item.toUpper();
    QStringList references;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), from);
        QString reference;
        qsizetype next = 0;
        if (comma >= 0) {
            // Fewer than two characters before a comma, blanks included, end the parsing. The last
            // part has no such minimum; it need only be more than blanks.
            if (comma - from < 2)
                break;
            reference = text.mid(from, comma - from).trimmed();
            next = comma + 1;
        } else {
            reference = text.mid(from).trimmed();
            next = text.size();
        }
        if (reference.isEmpty())
            break;
        references << reference;
        // Each pass moves past a comma or to the end of the text, so the loop terminates.
        from = next;
    }
    return references;
}

// Expects references already quoted by quotedPark. An empty list gets the short form, because "not
// in ()" with nothing in it is not valid SQL. One park 'AB12' gives (len(NPOTA)>0) and (NPOTA not
// in ('AB12')) and <AGEFILTER>.
QString NPOTASpotFilter(const QStringList& quotedParks) {
    if (quotedParks.isEmpty())
        return QStringLiteral("len(NPOTA)>0");
    return QStringLiteral("(len(NPOTA)>0) and (NPOTA not in (") + quotedParks.join(QLatin1Char(',')) +
           QStringLiteral(")) and <AGEFILTER>");
}

// Fills the descriptor completely before the run, which starts only in the last statement.
void GenerateNPOTAReport(QString& pathname) {
    awardreports::ReportDescriptor r;
    r.reportName = QStringLiteral("NPOTA");
    r.traceName = QStringLiteral("CorvelModule.GenerateNPOTAReport");
    r.progressCaption = QStringLiteral("Generating NPOTA Report (");
    r.progressToolTip = QStringLiteral("Progress of NPOTA Report generation");
    r.storeName = QStringLiteral("NPOTAReport.mdb");
    r.createFailureText = QStringLiteral("Unable to create a NPOTAReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing NPOTAReport database");
    r.staleStoreTitle = QStringLiteral("Generate NPOTA Report");
    r.lotwCounts = false;
    r.eqslCounts = false;
    r.addUnlistedCodes = true;
    r.skipMobile = false;
    r.dates = awardreports::ReportDescriptor::DateWindow{platform::ole::fromParts(2016, 1, 1),
                                                         platform::ole::fromParts(2017, 1, 1),
                                                         platform::ole::fromParts(4000, 1, 1)};
    // Only the year's QSOs are read: the date window, made by the source.
    r.sourceFilter = QStringLiteral("(QSO_Begin >= #2016-01-01#) and (QSO_Begin < #2017-01-01#)");
    r.captionCountsDisplay = true;
    // A number comparison accepts an entity written with leading zeros, such as 001 for 1. An
    // empty or non-numeric entity fails the conversion and leaves the QSO out.
    r.selector = [](const dao::Recordset& qso) {
        bool ok = false;
        const int entity = GetQSOField(qso, Item::DXCCID).trimmed().toInt(&ok);
        return ok && std::find(std::begin(kNPOTAEntities), std::end(kNPOTAEntities), entity) != std::end(kNPOTAEntities);
    };
    r.codes = [](const dao::Recordset& qso) {
        // A negative item number means there is no park field to read, so the QSO yields no
        // references.
        const qint16 item = GetNPOTAField();
        return item < 0 ? QStringList() : ParseNPOTAReferences(GetQSOField(qso, item));
    };
    r.status = [](const AwardRun&, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        const QString lotw = GetQSOField(qso, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
        if (lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V"))
            return GetQSOField(qso, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('N'))
                       ? AwardStatus::Confirmed
                       : kParkUnconfirmed;
        if (lotw == QLatin1String("I") || lotw == QLatin1String("X"))
            return AwardStatus::None;
        return AwardStatus::Worked;
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        row.call = GetQSOField(qso, Item::Call);
        // Read as a number instead of display text, since writeBody formats the date itself.
        row.begin = qso.value(QSOFieldName(Item::QSO_Begin)).toDouble();
        row.qsoBand = GetQSOField(qso, Item::Band);
        row.mode = GetQSOField(qso, Item::Mode);
    };
    // The park item's number is known only at run time, so the whole range of user-defined items
    // is added to the fields read, along with the confirmation item that the status callback
    // needs.
    QStringList fields = awardreports::FrameReadFields();
    fields << QSOFieldName(Item::APP_Varnoke_LotWConfirmation);
    for (int item = Item::FirstUserDefined; item <= Item::LastUserDefined; ++item)
        fields << QSOFieldName(item);
    r.readFields = fields;
    // Both callbacks hold the same list through this pointer. Captured by value, each would have
    // its own copy and the filter would never see the parks.
    auto parks = std::make_shared<QStringList>();
    r.body = [parks](AwardRun& run) { writeBody(run, *parks); };
    // After the file is closed, also after an abort (no parks then): the
    // spot collector's filter of the parks not yet logged.
    r.end = [parks](AwardRun& run) {
        CloseReportFile(run.pathname);
        Link<SiblingProgressLink>::current().UpdatePLFilter(QStringLiteral("NPOTA"), NPOTASpotFilter(*parks));
    };
    awardreports::RunAwardReport(r, pathname);
}

} // namespace CorvelModule
