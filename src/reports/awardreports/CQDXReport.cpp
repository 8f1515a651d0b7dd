/*
 * Grades QSOs against a table of CQ countries and prints the table as a progress report.
 * GenerateCQDXReport fills a descriptor with settings, texts and callbacks and passes it to
 * RunAwardReport. loadCQCountries puts the rows into the table, cqdxKey names the row a QSO
 * belongs to, and cqdxStatus grades the QSO. Keys from the first two must have the same form, or a
 * QSO misses its row. writeCQDXBody prints the rows and offers their listed QSOs for the
 * unconfirmed queue. The callbacks share the AwardRun, which carries the table, the source, the
 * output file and the LotW switch.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/ConfirmedStatus.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QTextStream>

namespace CorvelModule {

namespace {

const QString kCQDXAward = QStringLiteral("CQ DX");

// The CQ regions of the CQ-WAE region list, then the current entities of
// the log's progress table; without regions, the entities alone.
bool loadCQCountries(awardreports::AwardRun& run, QString&) {
    // Slots 0 to 99 are probed one by one; a slot not in use, or one without the CQ flag, is
    // passed over, so gaps in the list do no harm.
    for (qint16 i = 0; i <= 99; ++i) {
        const RegionModule::RegionInfo region = RegionModule::GetRegionInfo(i);
        if (!region.InUse || !region.CQ)
            continue;
        awardreports::AwardRow row;
        // The code is the number of the entity the region belongs to, so several rows may share a
        // code; the region in the key tells them apart.
        row.code = QString::number(region.DXCCID);
        row.region = region.Code;
        row.prefix = region.Code;
        row.name = region.Name;
        run.table.add(awardreports::JoinKey(row.code, row.region), std::move(row));
    }
    // These rows are keyed with an empty region, which is the key cqdxKey builds for a QSO that
    // has no region of its own.
    awardreports::AddCurrentEntities(
        run, [](const awardreports::AwardRow& row) { return awardreports::JoinKey(row.code, QString()); });
    return true;
}

std::optional<QString> cqdxKey(const dao::Recordset& qso) {
    // Any region longer than four characters that ends in "-SLD" is folded into "GM/S": "AB-SLD"
    // becomes "GM/S", while a bare "-SLD" stays as it is. Upper-casing comes first, so "ab-sld" is
    // folded too.
    QString region = GetQSOField(qso, Item::APP_Varnoke_REGION).toUpper();
    if (region.size() > 4 && region.endsWith(QLatin1String("-SLD")))
        region = QStringLiteral("GM/S");
    return awardreports::JoinKey(GetQSOField(qso, Item::DXCCID), region);
}

bool eQSLMemberAG(const dao::Recordset& qso) {
    return GetQSOField(qso, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A");
}

// An invalid letter keeps the QSO out even where another one confirms it.
std::optional<awardreports::AwardStatus> cqdxStatus(const awardreports::AwardRun& run, const dao::Recordset& qso) {
    using awardreports::AwardStatus;
    const QString card = GetQSOField(qso, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(qso, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    const QString eqsl = GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
    // An eQSL "Y" or an eQSL request counts only for a station whose member item is "A"; an eQSL
    // "V" counts without it.
    const bool ag = eQSLMemberAG(qso);
    const QString i = QStringLiteral("I");
    // This test must come before the confirming one: a card "I" with a LotW "Y" gives no status at
    // all, not Confirmed. With lotwCounts off, a LotW "I" is ignored just as a LotW "Y" is.
    if (card == i || (run.lotwCounts && lotw == i) || eqsl == i)
        return std::nullopt;
    // The size test comes first because at(0) may not be called on an empty string; an empty or
    // longer value matches no letter.
    const auto in = [](const QString& letter, const char* letters) {
        return letter.size() == 1 && QLatin1String(letters).contains(letter.at(0));
    };
    // The strongest grade is tried first. A card "N" with an eQSL "Y" is Confirmed when the member
    // item is "A"; otherwise it falls through to the request test and may end as Worked.
    if (in(card, "YSEBMV") || (run.lotwCounts && in(lotw, "YSV")) || (eqsl == QLatin1String("Y") && ag) ||
        eqsl == QLatin1String("V"))
        return AwardStatus::Confirmed;
    if (QSLStatus(qso) == QLatin1String("R") || (run.lotwCounts && LotWStatus(qso) == QLatin1String("R")) ||
        (ag && eQSLStatus(qso) == QLatin1String("R")))
        return AwardStatus::Requested;
    return AwardStatus::Worked;
}

// The listed QSO as the debug line names it: its callsign, band, mode and
// begin, each value quoted with its apostrophes doubled.
QString listedQSOCriteria(const awardreports::AwardRow& row) {
    // Doubling keeps a value in one piece within its quotes: A'B is written as 'A''B'.
    const auto quoted = [](int item, const QString& value) {
        return QLatin1Char('(') + QSOFieldName(item) + QStringLiteral("='") +
               QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("')");
    };
    return quoted(Item::Call, row.call) + QStringLiteral(" AND ") + quoted(Item::Band, row.qsoBand) +
           QStringLiteral(" AND ") + quoted(Item::Mode, row.mode) + QStringLiteral(" AND (") +
           QSOFieldName(Item::QSO_Begin) + QStringLiteral("=#") + platform::ole::isoDateTime(row.begin) +
           QStringLiteral("#)");
}

void writeCQDXBody(awardreports::AwardRun& run) {
    using awardreports::AwardRow;
    using awardreports::AwardStatus;
    ReportFile& file = *run.file;
    file.writeLine(QStringLiteral("CQ Countries worked or confirmed: ") + QString::number(run.table.workedCount()));
    file.writeLine(QStringLiteral("CQ Countries confirmed:           ") + QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    file.writeLine(QString());
    QTextStream& out = file.stream();
    const std::pair<const char*, int> headings[] = {{"Prefix", 16}, {"Name", 50}, {"Callsign", 16},
                                                    {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Card", 8}};
    for (const auto& [heading, width] : headings)
        Common::PrintLeftField(out, QLatin1String(heading), width);
    if (run.lotwCounts)
        Common::PrintLeftField(out, QStringLiteral("LotW"), 8);
    out << QStringLiteral("   eQSL-AG");
    file.endLine();
    // Rows are listed by prefix, which for a region row is its region code, so regions sort among
    // the entities.
    for (const AwardRow* row : run.table.sortedBy([](const AwardRow& r) { return r.prefix; })) {
        Common::PrintLeftField(out, row->prefix, 16);
        Common::PrintLeftField(out, row->name, 50);
        // A row without a QSO still gets its line, with prefix and name only, so the report also
        // shows what is missing.
        if (row->status != AwardStatus::None) {
            // The card text is changed on a copy, because the table's row keeps the status as it
            // was stored.
            AwardRow shown = *row;
            shown.qsl = ConfirmedStatus(row->qsl);
            awardreports::PrintQSOColumns(out, shown);
            if (run.lotwCounts)
                Common::PrintLeftField(out, ConfirmedStatus(row->lotw), 8);
            // The heading is three blanks and "eQSL-AG", ten characters; after nine blanks the
            // value starts in the tenth column, under the "G".
            out << QString(9, QLatin1Char(' ')) << ConfirmedStatus(row->eqsl);
            // The listed QSO itself, by its place in the source: never a
            // duplicate of it.
            if (awardreports::SeekListedQSO(run, row->qso))
                AddUnconfirmedQSOIfNeeded(run.source, run.lotwCounts, true, kCQDXAward);
            else
                Common::DebugLog(QStringLiteral("CorvelModule.GenerateCQDXReport: can't locate QSO, thecriteria = ") +
                                 listedQSOCriteria(*row));
        }
        file.endLine();
        run.yield();
    }
    // The separator belongs to the body here, since the end callback closes the file as it stands.
    AppendSeparator();
}

} // namespace

void GenerateCQDXReport(QString& pathname) {
    using namespace awardreports;
    // Read once, so that the caption, the debug line and the end callback all go by the same
    // answer.
    const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
    ReportDescriptor r;
    r.reportName = QStringLiteral("Worked All CQ Countries");
    r.traceName = QStringLiteral("CorvelModule.GenerateCQDXReport");
    r.progressCaption = addUnconfirmed ? QStringLiteral("Scanning QSOs for needed CQ DX QSLs (")
                                       : QStringLiteral("Generating CQ DX Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of CQ DX Report generation");
    r.storeName = QStringLiteral("CQDXReport.mdb");
    r.createFailureText = QStringLiteral("Unable to create a CQDXReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing CQDXReport database");
    r.staleStoreTitle = QStringLiteral("Generate CQ DX Report");
    r.addUnconfirmedAward = kCQDXAward;
    // This one switch decides both whether LotW letters affect the grade and whether the LotW
    // column is printed; without a stored setting the default is "0".
    r.lotwCounts = Common::GetBooleanSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                             QStringLiteral("CountLotW"), QStringLiteral("0"));
    // cqdxStatus does not look at this flag; it judges eQSL by its own letter and member rules.
    r.eqslCounts = false;
    // What grading reads of every QSO (a listed QSO's details are read whole).
    r.readFields = ItemFields({Item::Call, Item::DXCCID, Item::APP_Varnoke_REGION, Item::QSL_Rcvd, Item::QSL_Sent,
                               Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_SENT,
                               Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT,
                               Item::APP_Varnoke_EQSL_MEMBER});
    Common::DebugLog(QStringLiteral("CorvelModule.GenerateCQDXReport: start, ReportName = Worked All CQ Countries, "
                                    "Add Unconfirmed to QSL Queue = ") +
                     (addUnconfirmed ? QStringLiteral("True") : QStringLiteral("False")));
    r.codeList = loadCQCountries;
    // Items that cqdxKey or cqdxStatus reads from a QSO have to be in the field list above; add to
    // both together.
    r.code = cqdxKey;
    r.status = cqdxStatus;
    r.raised = RaiseKeepingSendable;
    // The eQSL status is kept for a confirmed QSO or an "A" member and left blank otherwise, so a
    // merely worked QSO with another station shows no eQSL.
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus letter) {
        FrameDetails(row, qso,
                     letter == AwardStatus::Confirmed || eQSLMemberAG(qso) ? eQSLStatus(qso) : QString());
    };
    r.body = writeCQDXBody;
    // The file is closed as it stands (the body wrote its separator); the
    // report is opened unless appended, aborted or written for Add Needed.
    r.end = [addUnconfirmed](AwardRun& run) { CloseWrittenReport(run, addUnconfirmed); };
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule
