#include "reports/awardreports/MaidenheadReports.h"

#include "awards/AddUnconfirmed.h"
#include "awards/ConfirmedStatus.h"
#include "awards/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/Geography.h"
#include "reference/MobileCallsigns.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportFiles.h"
#include "reports/awardreports/CellTally.h"
#include "reports/awardreports/ReportSteps.h"

#include <QScopeGuard>
#include <QStringList>
#include <QTextStream>

namespace MaidenheadModule {

namespace {

using namespace CorvelModule;

constexpr int kFieldCells = 18 * 18, kSquareCells = kFieldCells * 100;

// The fields a scan reads: the cell, the skip tests and the status letters.
QStringList scanFields(bool grids) {
    QStringList names;
    for (int item : {Item::Call, Item::GRIDSQUARE, Item::QSO_Begin, Item::QSL_Sent, Item::QSL_Rcvd,
                     Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_MEMBER,
                     Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_SENT})
        names << QSOFieldName(item);
    if (grids)
        names << QSOFieldName(Item::DISTANCE);
    return names;
}

// Ignored and aeronautical mobile QSOs count nowhere; maritime mobile ones do.
bool considered(const QString& call) { return !IgnoreQSO(call) && !AeronauticalQSO(call); }

// One of the letters, a whole letter.
bool oneOf(const QString& letter, QLatin1StringView letters) {
    return letter.size() == 1 && letters.contains(letter.at(0));
}

bool eQSLMember(const dao::Recordset& q) {
    return GetQSOField(q, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A");
}

QString caption(const QString& text, const dao::Recordset& qsos) {
    return text + QString::number(qsos.recordCount()) + QStringLiteral(" QSOs)");
}

// ---- fields

void placeField(const dao::Recordset& q, CellTally& tally, bool lotwCounts, double from) {
    if (!considered(GetQSOField(q, Item::Call)))
        return;
    bool isDate = false;
    double begin = q.value(QSOFieldName(Item::QSO_Begin)).toDouble(&isDate);
    if (!isDate)
        begin = platform::ole::fromParts(1900, 1, 1);
    if (begin < from)
        return;
    const int cell = FieldCell(GetQSOField(q, Item::GRIDSQUARE));
    if (cell < 0 || tally.confirmed(cell))
        return;
    const QString card = ConfirmedStatus(QSLStatus(q));
    const QString lotw = lotwCounts ? ConfirmedStatus(LotWStatus(q)) : QString();
    const QString eqsl = eQSLMember(q) ? ConfirmedStatus(eQSLStatus(q)) : QString();
    const QLatin1StringView yes("Y");
    if (card == yes || lotw == yes || eqsl == yes)
        tally.confirm(cell, q.bookmark());
    else
        tally.work(cell, q.bookmark(), GetQSOField(q, Item::QSL_Sent).toUpper() != QLatin1String("N"), true);
}

void writeFieldBody(ReportFile& file, dao::Recordset& q, const CellTally& tally, bool lotwCounts) {
    QTextStream& out = file.stream();
    awardreportfiles::WriteAwardCountLines(file, QStringLiteral("Fields worked or confirmed: "), tally.worked(),
                                           QStringLiteral("Fields confirmed:           "), tally.confirmedCount());
    file.endLine();
    const auto heading = [&out](const char* text, int width) { Common::PrintField(out, QLatin1String(text), width); };
    heading("Count", 8);
    heading("Field", 8);
    heading("Callsign", 16);
    heading("Date & Time", 20);
    heading("Band", 8);
    heading("Mode", 8);
    heading("Card", 8);
    if (lotwCounts)
        heading("LotW", 8);
    out << QStringLiteral("   eQSL-AG");
    file.endLine();
    int row = 0;
    for (int i = 0; i < tally.size(); ++i) {
        const CellTally::Cell& cell = tally.cell(i);
        if (cell.level == CellTally::kNone)
            continue;
        q.setBookmark(cell.qso);
        const std::array<QString, 4> qso = reportsteps::QSORowTexts(q);
        Common::PrintField(out, QString::number(++row), 8);
        Common::PrintField(out, GetQSOField(q, Item::GRIDSQUARE).left(2).toUpper(), 8);
        Common::PrintField(out, qso[0], 16);
        Common::PrintField(out, qso[1], 20);
        Common::PrintField(out, qso[2], 8);
        Common::PrintField(out, qso[3], 8);
        Common::PrintField(out, ConfirmedStatus(QSLStatus(q)), 8);
        if (lotwCounts)
            Common::PrintField(out, ConfirmedStatus(LotWStatus(q)), 8);
        out << QString(9, QLatin1Char(' ')) << ConfirmedStatus(eQSLStatus(q));
        file.endLine();
        AddUnconfirmedQSOIfNeeded(q, lotwCounts, eQSLMember(q), QStringLiteral("CQ Field"));
    }
    AppendSeparator();
}

// ---- grid squares

bool confirming(const QString& card, const QString& lotw, const QString& eqsl) {
    return oneOf(card, QLatin1StringView("YSEBMV")) || oneOf(lotw, QLatin1StringView("YSV")) ||
           oneOf(eqsl, QLatin1StringView("YSV"));
}

void placeSquare(const dao::Recordset& q, CellTally& tally, bool lotwCounts, bool eqslCounts) {
    if (!considered(GetQSOField(q, Item::Call)))
        return;
    const int cell = SquareCell(GetQSOField(q, Item::GRIDSQUARE));
    if (cell < 0 || tally.confirmed(cell))
        return;
    const QString card = QSLStatus(q);
    const QString lotw = lotwCounts ? LotWStatus(q) : QString();
    const QString eqsl = eqslCounts ? eQSLStatus(q) : QString();
    const QLatin1StringView r("R"), i("I"), x("X");
    if (confirming(card, lotw, eqsl)) {
        tally.confirm(cell, q.bookmark());
    } else if (card == r || lotw == r || eqsl == r) {
        tally.request(cell, q.bookmark());
    } else {
        const bool invalid = card == i || lotw == i || eqsl == i ||
                             (card == x && (lotw == x || !lotwCounts) && (eqsl == x || !eqslCounts));
        if (!invalid)
            tally.work(cell, q.bookmark());
    }
}

QString distanceText(const dao::Recordset& q, bool miles) {
    bool isNumber = false;
    const float km = static_cast<float>(q.value(QSOFieldName(Item::DISTANCE)).toDouble(&isNumber));
    if (!isNumber || km == 0)
        return QString();
    return PanelFormat::FormatNumber(miles ? km * 0.621371 : double(km), QStringLiteral("##,##0.0"));
}

void writeGridBody(ReportFile& file, dao::Recordset& q, const CellTally& tally, bool lotwCounts, bool eqslCounts) {
    QTextStream& out = file.stream();
    const bool miles = Options::DistanceUnit() == 0;
    awardreportfiles::WriteAwardCountLines(file, QStringLiteral("Grids worked or confirmed: "), tally.worked(),
                                           QStringLiteral("Grids confirmed:           "), tally.confirmedCount());
    file.endLine();
    const auto heading = [&out](const char* text, int width) { Common::PrintField(out, QLatin1String(text), width); };
    heading("Count", 8);
    heading("Grid", 8);
    heading("Callsign", 16);
    heading("Date & Time", 20);
    heading("Band", 8);
    heading("Mode", 8);
    heading(miles ? "Distance (mi)" : "Distance (km)", 16);
    heading("Card", 8);
    if (lotwCounts)
        heading("LotW", 8);
    if (eqslCounts)
        heading("eQSL", 8);
    file.endLine();
    int row = 0;
    for (int i = 0; i < tally.size(); ++i) {
        const CellTally::Cell& cell = tally.cell(i);
        if (cell.level == CellTally::kNone)
            continue;
        q.setBookmark(cell.qso);
        const std::array<QString, 4> qso = reportsteps::QSORowTexts(q);
        Common::PrintField(out, QString::number(++row), 8);
        Common::PrintField(out, GetQSOField(q, Item::GRIDSQUARE).left(4).toUpper(), 8);
        Common::PrintField(out, qso[0], 16);
        Common::PrintField(out, qso[1], 20);
        Common::PrintField(out, qso[2], 8);
        Common::PrintField(out, qso[3], 8);
        Common::PrintField(out, distanceText(q, miles), 16);
        Common::PrintField(out, QSLStatus(q), 8);
        if (lotwCounts)
            Common::PrintField(out, LotWStatus(q), 8);
        if (eqslCounts)
            Common::PrintField(out, eQSLStatus(q), 8);
        file.endLine();
    }
}

} // namespace

int FieldCell(const QString& locator) {
    if (!DXGridModule::IsGridSquare(locator))
        return -1;
    const int first = locator.at(0).toUpper().unicode() - 'A', second = locator.at(1).toUpper().unicode() - 'A';
    return first * 18 + second;
}

int SquareCell(const QString& locator) {
    const int field = FieldCell(locator);
    if (field < 0)
        return -1;
    return field * 100 + (locator.at(2).unicode() - '0') * 10 + (locator.at(3).unicode() - '0');
}

void GenerateMaidenheadFieldReport(QString& pathname) {
    const QString name = QStringLiteral("Maidenhead Fields");
    const QString trace = QStringLiteral("CorvelModule.GenerateMaidenheadFieldReport");
    const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
    qint32 queued = 0;
    try {
        queued = GetQSLQueueCounter() ? GetQSLQueueCounter()() : 0;
        if (!reportsteps::DisplayHasQSOs(pathname, name))
            return;
        if (!awardreportfiles::OpenAwardReportFile(name, pathname, ReportLocalNow(), addUnconfirmed))
            return;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        return;
    }
    bool finished = false;
    try {
        const ReportFileCloser closer;
        Common::DebugLog(QStringLiteral("CorvelModule.GenerateMaidenheadFieldReport: start, ReportName = ") + name +
                         QStringLiteral(", Add Unconfirmed to QSL Queue = ") + Common::TrueFalseText(addUnconfirmed));
        const bool lotwCounts = Options::CountLotWCheck();
        const double from = platform::ole::fromParts(1980, 1, 1);
        dao::Recordset q = LogDisplayRecordset().clone();
        const auto closeSource = qScopeGuard([&q] { q.close(); });
        q.setReadFields(scanFields(false));
        CellTally tally(kFieldCells);
        ReportRun run(caption(addUnconfirmed ? QStringLiteral("Scanning QSOs for needed CQ Field QSLs (")
                                             : QStringLiteral("Generating CQ Field Progress Report ("),
                              q),
                      QStringLiteral("Progress of CQ Field Report generation"));
        if (awardreportfiles::ScanSource(q, run, [&] { placeField(q, tally, lotwCounts, from); }))
            writeFieldBody(TheReportFile(), q, tally, lotwCounts);
        finished = true;
    } catch (const std::exception& e) {
        awardreportfiles::ReportAwardFailure(e, trace, name, pathname);
    }
    if (!finished)
        return;
    try {
        if (addUnconfirmed) {
            qint32 count = queued;
            DisplayQSLAdditions(count, QStringLiteral("Maidenhead Field"));
        } else if (!GetReportAppendFlag() && !GetAbortLogReport()) {
            OpenFinishedReport(pathname);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void GenerateMaidenheadGridReport(QString& pathname) {
    const QString name = QStringLiteral("Maidenhead Gridsquares");
    const QString trace = QStringLiteral("CorvelModule.GenerateMaidenheadGridReport");
    try {
        if (!reportsteps::DisplayHasQSOs(pathname, name) ||
            !awardreportfiles::OpenAwardReportFile(name, pathname, ReportLocalNow(), false))
            return;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        return;
    }
    bool finished = false;
    try {
        const ReportFileCloser closer;
        const bool lotwCounts = Options::CountLotWCheck(), eqslCounts = Options::CounteQSLCheck();
        dao::Recordset q = LogDisplayRecordset().clone();
        const auto closeSource = qScopeGuard([&q] { q.close(); });
        q.setReadFields(scanFields(true));
        CellTally tally(kSquareCells);
        ReportRun run(caption(QStringLiteral("Generating Maidenhead Gridsquare Progress Report ("), q), QString());
        if (awardreportfiles::ScanSource(q, run, [&] { placeSquare(q, tally, lotwCounts, eqslCounts); }))
            writeGridBody(TheReportFile(), q, tally, lotwCounts, eqslCounts);
        AppendSeparator();
        finished = true;
    } catch (const std::exception& e) {
        awardreportfiles::ReportAwardFailure(e, trace, name, pathname);
    }
    if (finished && !GetReportAppendFlag() && !GetAbortLogReport())
        OpenFinishedReport(pathname);
}

} // namespace MaidenheadModule

namespace CorvelModule {

void GenerateMaidenheadFieldReport(const QString& pathname) {
    QString written = pathname;
    MaidenheadModule::GenerateMaidenheadFieldReport(written);
}

} // namespace CorvelModule
