#include "reports/awardreports/HelvetiaReport.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/LogReportAbort.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/ReportSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace HelvetiaModule {

namespace {

const QString kReportName = QStringLiteral("Helvetia 26");
constexpr int kEntity = 287;
constexpr int kCantons = 26, kSections = 14;

// The cantons in the award's order, which the grid and its rows follow.
constexpr const char* kCantonCodes[kCantons] = {"AG", "AR", "AI", "BL", "BS", "BE", "FR", "GE", "GL",
                                                "GR", "JU", "LU", "NE", "NW", "OW", "SH", "SZ", "SO",
                                                "SG", "TI", "TG", "UR", "VD", "VS", "ZH", "ZG"};

struct Section {
    const char* name;
    const char* heading;
};
// Sections 0 Mixed, 1 CW, 2 Phone (AM and SSB), 3 Digital, 4 FT8, 5-13 the
// bands 160-10 m.
constexpr Section kSectionTable[kSections] = {
    {"Mixed", "Mix"}, {"CW", "CW"},       {"Phone", "Phone"}, {"Digital", "Digi"}, {"FT8", "FT8"},
    {"160m", "160M"}, {"80m", "80M"},     {"40m", "40M"},     {"30m", "30M"},      {"20m", "20M"},
    {"17m", "17M"},   {"15m", "15M"},     {"12m", "12M"},     {"10m", "10M"}};
constexpr int kFirstBandSection = 5;
constexpr const char* kSectionBands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M"};

// The digital modes: these names, and the names that begin with one of the
// prefixes or hold "HELL" (the section's Like patterns, case ignored).
bool isDigital(const QString& upperMode) {
    for (const char* name : {"RTTY", "SSTV", "FST4", "JS8", "PAX", "PKT"})
        if (upperMode == QLatin1String(name))
            return true;
    for (const char* prefix : {"PSK", "JT", "FT", "MFSK", "OLIVIA", "PAC", "CHIP", "DOMINO", "OPERA", "SCAMP"})
        if (upperMode.startsWith(QLatin1String(prefix)))
            return true;
    return upperMode.contains(QLatin1String("HELL"));
}

// The sections whose criteria a QSO of the band and mode meets, as flags by
// section: Mixed every QSO, CW, Phone (AM and SSB), Digital and FT8 by Mode,
// the bands by Band.
std::array<bool, kSections> sectionsOf(const QString& band, const QString& mode) {
    std::array<bool, kSections> in{};
    const QString m = mode.toUpper(), b = band.toUpper();
    in[0] = true;
    in[1] = m == QLatin1String("CW");
    in[2] = m == QLatin1String("AM") || m == QLatin1String("SSB");
    in[3] = isDigital(m);
    in[4] = m == QLatin1String("FT8");
    for (int i = 0; i < kSections - kFirstBandSection; ++i)
        in[static_cast<size_t>(kFirstBandSection + i)] = b == QLatin1String(kSectionBands[i]);
    return in;
}

int rank(const QString& status) {
    if (status == QLatin1String("C"))
        return 3;
    if (status == QLatin1String("R"))
        return 2;
    return status == QLatin1String("W") ? 1 : 0;
}

// The status of the QSO at the recordset's row: only paper cards confirm
// or count as requested; a rejected card (or LoTW) or an invalid QSO gives
// no credit.
QString rate(const dao::Recordset& qsos) {
    using namespace CorvelModule;
    const QString card = GetQSOField(qsos, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    if (card.size() == 1 && QStringLiteral("YSEBMV").contains(card))
        return QStringLiteral("C");
    if (QSLStatus(qsos) == QLatin1String("R"))
        return QStringLiteral("R");
    if (card == QLatin1String("I") || lotw == QLatin1String("I") ||
        (card == QLatin1String("X") && lotw == QLatin1String("X")))
        return QString();
    return QStringLiteral("W");
}

// The canton names of the primary subdivision database, by upper-case code;
// none when it has no table of the entity.
QHash<QString, QString> cantonNames() {
    QHash<QString, QString> names;
    try {
        dao::Database db = CorvelModule::GetPrimarySubdivisionDB();
        if (!db.isOpen())
            return names;
        dao::Recordset rs = db.openRecordset(SubdivisionDatabaseModule::GetPrimaryTableName(kEntity));
        for (; !rs.eof(); rs.moveNext())
            names.insert(rs.value(QStringLiteral("Code")).toString().toUpper(), rs.value(QStringLiteral("Name")).toString());
        rs.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("HelvetiaModule.CantonNames"));
    }
    return names;
}

// The grid of every canton and section: "C", "W" or nothing.
using Grid = std::array<std::array<QChar, kSections>, kCantons>;

const QString kStore = QStringLiteral("CantonReport.mdb");
const QString kTable = QStringLiteral("CantonTable");

// The work database of a report: CantonReport.mdb made anew with its table
// CantonTable, which holds each canton's best QSO of the section being
// read. Unset, with the engine's reason, when it cannot be made.
dao::Database makeCantonStore(const QString& pathname, QString& notMade) {
    std::vector<dao::FieldInfo> fields;
    const std::pair<const char*, dao::FieldType> kinds[] = {
        {"Code", dao::FieldType::Memo},      {"Status", dao::FieldType::Text},     {"Call", dao::FieldType::Memo},
        {"Begin", dao::FieldType::Date},     {"Band", dao::FieldType::Memo},       {"Mode", dao::FieldType::Memo},
        {"QSLStatus", dao::FieldType::Text}, {"LotWStatus", dao::FieldType::Text}, {"eQSLstatus", dao::FieldType::Text}};
    for (const auto& [name, type] : kinds) {
        dao::FieldInfo field = dao::FieldInfo::make(QString::fromLatin1(name), type, type == dao::FieldType::Text ? 1 : 0);
        field.allowZeroLength = type != dao::FieldType::Date;
        fields.push_back(field);
    }
    return awardreports::MakeWorkStoreOf(pathname, kTable, fields, notMade);
}

void writeColumns(CorvelModule::ReportFile& file, std::initializer_list<std::pair<QString, int>> columns) {
    QTextStream& out = file.stream();
    for (const auto& [text, width] : columns)
        Common::PrintLeftField(out, text, width);
    file.endLine();
}

// The section's counts and its table of cantons, read from CantonTable in
// the order of their codes.
void writeSection(CorvelModule::ReportFile& file, int section, dao::Recordset& table,
                  const QHash<QString, QString>& names) {
    table.setSort(QStringLiteral("Code"));
    table.setFilter(QString());
    dao::Recordset sorted = table.openRecordset();
    int worked = 0, confirmed = 0;
    if (!sorted.isEmpty())
        for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext()) {
            const QString status = sorted.value(QStringLiteral("Status")).toString();
            worked += !status.isEmpty();
            confirmed += status == QLatin1String("C");
        }
    const QString name = QString::fromLatin1(kSectionTable[section].name);
    file.writeLine(name + QStringLiteral(" Cantons worked or confirmed: ") + QString::number(worked));
    file.writeLine(name + QStringLiteral(" Cantons confirmed:           ") + QString::number(confirmed));
    file.writeLine(QString());
    writeColumns(file, {{QStringLiteral("Code"), 8},
                        {QStringLiteral("Canton"), 24},
                        {QStringLiteral("Callsign"), 16},
                        {QStringLiteral("Date & Time"), 20},
                        {QStringLiteral("Band"), 8},
                        {QStringLiteral("Mode"), 8},
                        {QStringLiteral("Card"), 8}});
    platform::forms::TimeSlicedYield yield;
    if (!sorted.isEmpty())
        for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext()) {
            const QString code = sorted.value(QStringLiteral("Code")).toString();
            writeColumns(file, {{code, 8},
                                {names.value(code), 24},
                                {sorted.value(QStringLiteral("Call")).toString(), 16},
                                {CorvelModule::ReportDateFormat(sorted.value(QStringLiteral("Begin")).toDouble(),
                                                                QStringLiteral(" hh:nn")),
                                 20},
                                {sorted.value(QStringLiteral("Band")).toString(), 8},
                                {sorted.value(QStringLiteral("Mode")).toString(), 8},
                                {sorted.value(QStringLiteral("QSLStatus")).toString(), 8}});
            yield.yield();
        }
    sorted.close();
    file.writeLine(QString());
    file.writeLine(QString());
}

// Empties CantonTable row by row for the next section.
void emptyTable(dao::Recordset& table) {
    platform::forms::TimeSlicedYield yield;
    while (!table.isEmpty()) {
        table.moveFirst();
        table.deleteRow();
        yield.yield();
    }
}

// Whether the canton's cells of the sections are all worked or confirmed
// (confirmedOnly: all confirmed).
bool allOf(const std::array<QChar, kSections>& cells, std::initializer_list<int> sections, bool confirmedOnly) {
    for (const int s : sections) {
        const QChar cell = cells[static_cast<size_t>(s)];
        if (cell != u'C' && (confirmedOnly || cell != u'W'))
            return false;
    }
    return true;
}

void writeStatistics(CorvelModule::ReportFile& file, const Grid& grid, const QHash<QString, QString>& names) {
    for (int i = 0; i < 2; ++i)
        file.writeLine(QString());
    file.writeLine(QStringLiteral("Multiband Statistics"));
    file.writeLine(QString());
    QTextStream& out = file.stream();
    Common::PrintLeftField(out, QStringLiteral("Code"), 8);
    Common::PrintLeftField(out, QStringLiteral("Canton"), 24);
    for (const Section& s : kSectionTable)
        Common::PrintLeftField(out, QString::fromLatin1(s.heading), 6);
    file.endLine();
    // Counts of 5 bands (80, 40, 20, 15, 10 m), 6 (and 160 m) and 9 (and
    // 30, 17, 12 m): worked or confirmed, and confirmed.
    int worked[3] = {0, 0, 0}, confirmed[3] = {0, 0, 0};
    for (int c = 0; c < kCantons; ++c) {
        const QString code = QString::fromLatin1(kCantonCodes[c]);
        Common::PrintLeftField(out, code, 8);
        Common::PrintLeftField(out, names.value(code), 24);
        const auto& cells = grid[static_cast<size_t>(c)];
        for (const QChar cell : cells)
            Common::PrintLeftField(out, cell.isNull() ? QString() : QString(cell), 6);
        file.endLine();
        for (int k = 0; k < 2; ++k) {
            const bool only = k == 1;
            int* counts = only ? confirmed : worked;
            if (!allOf(cells, {6, 7, 9, 11, 13}, only))
                continue;
            ++counts[0];
            if (!allOf(cells, {5}, only))
                continue;
            ++counts[1];
            if (allOf(cells, {8, 10, 12}, only))
                ++counts[2];
        }
    }
    for (int i = 0; i < 3; ++i)
        file.writeLine(QString());
    writeColumns(file, {{QStringLiteral("Award"), 12},
                        {QStringLiteral("Cantons Worked or Confirmed"), 40},
                        {QStringLiteral("Cantons Confirmed"), 32}});
    const char* const awards[] = {"5-band", "6-band", "9-band"};
    for (int i = 0; i < 3; ++i)
        writeColumns(file, {{QString::fromLatin1(awards[i]), 12},
                            {QString::number(worked[i]), 40},
                            {QString::number(confirmed[i]), 32}});
}

// A QSO of the entity as the sections read it: what its rows and cells
// take, and the sections whose criteria it meets; canton -1 for a QSO the
// sections pass over (an ignored or mobile call, no canton).
struct SwissQSO {
    qint16 canton = -1;
    std::array<bool, kSections> in{};
    QString status, call, band, mode, card, lotw, eqsl;
    double begin = 0;
};

// The display's QSOs of the entity, newest first, read once (the entity
// index serves the query); the display itself is left alone.
std::vector<SwissQSO> readSwissQSOs() {
    using namespace CorvelModule;
    dao::Recordset shown = LogDisplayRecordset().clone();
    shown.setFilter(QStringLiteral("DXCCID='") + QString::number(kEntity) + QLatin1Char('\''));
    shown.setSort(QStringLiteral("QSO_Begin DESC"));
    dao::Recordset qsos = shown.openRecordset();
    shown.close();
    const QString beginField = QSOFieldName(Item::QSO_Begin);
    std::vector<SwissQSO> read;
    for (; !qsos.eof(); qsos.moveNext()) {
        SwissQSO q;
        q.call = GetQSOField(qsos, Item::Call);
        q.band = GetQSOField(qsos, Item::Band);
        q.mode = GetQSOField(qsos, Item::Mode);
        q.in = sectionsOf(q.band, q.mode);
        if (!IgnoreQSO(q.call) && !MaritimeQSO(q.call) && !AeronauticalQSO(q.call))
            q.canton = SwissCantonIndex(GetQSOField(qsos, Item::State).toUpper());
        if (q.canton >= 0) {
            q.status = rate(qsos);
            q.begin = qsos.value(beginField).toDouble();
            q.card = QSLStatus(qsos);
            q.lotw = LotWStatus(qsos);
            q.eqsl = eQSLStatus(qsos);
        }
        read.push_back(std::move(q));
    }
    qsos.close();
    return read;
}

// One section's pass over its QSOs, newest first: each canton's row of
// CantonTable takes the QSO of a higher status, and the grid's cells of the
// section rise. False when the operator aborted (the flag is read before
// each QSO).
bool passSection(CorvelModule::ReportRun& run, int section, const std::vector<SwissQSO>& qsos, dao::Recordset& table,
                 Grid& grid) {
    const auto s = static_cast<size_t>(section);
    const qint64 total = std::count_if(qsos.begin(), qsos.end(), [s](const SwissQSO& q) { return q.in[s]; });
    qint64 read = 0;
    const auto store = [&table](const SwissQSO& q) {
        table.setValue(QStringLiteral("Status"), q.status);
        table.setValue(QStringLiteral("Call"), q.call);
        table.setValue(QStringLiteral("Begin"), dao::Value::date(q.begin));
        table.setValue(QStringLiteral("Band"), q.band);
        table.setValue(QStringLiteral("Mode"), q.mode);
        table.setValue(QStringLiteral("QSLStatus"), q.card);
        table.setValue(QStringLiteral("LotWStatus"), q.lotw);
        table.setValue(QStringLiteral("eQSLstatus"), q.eqsl);
        table.update();
    };
    for (const SwissQSO& q : qsos) {
        if (!q.in[s])
            continue;
        if (CorvelModule::GetAbortLogReport())
            return false;
        if (q.canton >= 0) {
            const QString code = QString::fromLatin1(kCantonCodes[q.canton]);
            if (!table.isEmpty())
                table.findFirst(QStringLiteral("(CODE = '") + code + QStringLiteral("')"));
            if (table.isEmpty() || table.noMatch()) {
                table.addNew();
                table.setValue(QStringLiteral("Code"), code);
                store(q);
            } else if (rank(q.status) > rank(table.value(QStringLiteral("Status")).toString())) {
                table.edit();
                store(q);
            }
            QChar& cell = grid[static_cast<size_t>(q.canton)][s];
            if (q.status == QLatin1String("C"))
                cell = u'C';
            else if (!q.status.isEmpty() && cell != u'C')
                cell = u'W';
        }
        // Pending events run here; an Abort is seen before the next QSO.
        run.progress(++read, total);
    }
    return true;
}

} // namespace

qint16 SwissCantonIndex(const QString& code) {
    for (int i = 0; i < kCantons; ++i)
        if (code.compare(QLatin1String(kCantonCodes[i]), Qt::CaseInsensitive) == 0)
            return static_cast<qint16>(i);
    return -1;
}

QString SwissCantonName(qint16 index) {
    return index >= 0 && index < kCantons ? QString::fromLatin1(kCantonCodes[index]) : QString();
}

QString HelvetiaReportPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, kReportName, now, QStringLiteral(".txt"));
}

void GenerateHelvetiaReport(QString& pathname) {
    using namespace CorvelModule;
    try {
        if (!reportsteps::DisplayHasQSOs(pathname, kReportName))
            return;
        const double now = ReportLocalNow();
        if (pathname.isEmpty())
            pathname = HelvetiaReportPathname(Options::MyCallsign(), now);
        if (!OpenReportFile(pathname)) {
            reportsteps::TellCannotOpen(pathname, "a log report");
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + kReportName + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.writeLine(QString());
        if (!awardreports::ClearStaleStore(QStringLiteral("CantonReport.mdb"),
                                           QStringLiteral("unable to delete existing CantonReport database"),
                                           QStringLiteral("Generate Helvetia 26 Report"))) {
            file.close();
            return;
        }
        const QString storePath = awardreports::WorkStorePathname(kStore);
        QString notMade;
        dao::Database work = makeCantonStore(storePath, notMade);
        if (!work.isOpen()) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to create a CantonReport database in ") +
                                                    storePath + QStringLiteral(" because ") + notMade,
                                                platform::vbOKOnly, GetProgramName());
            file.close();
            return;
        }
        dao::Recordset table = work.openRecordset(kTable);
        const QHash<QString, QString> names = cantonNames();
        Grid grid{};
        {
            const QString toolTip = QStringLiteral("Progress of ") + kReportName + QStringLiteral(" Report generation");
            const auto caption = [](int section) {
                return QStringLiteral("Generating ") + kReportName + QStringLiteral(" Report, ") +
                       QLatin1String(kSectionTable[section].name) + QStringLiteral(" section ");
            };
            ReportRun run(caption(0), toolTip);
            const std::vector<SwissQSO> qsos = readSwissQSOs();
            for (int s = 0; s < kSections; ++s) {
                run.setCaption(caption(s));
                ClearAbortLogReport();
                run.progress(0, 1);
                if (!passSection(run, s, qsos, table, grid)) {
                    // The sections before stay written; the file is closed
                    // unopened and the display put on its newest QSO. The
                    // work database is left for the next report to delete.
                    file.close();
                    run.end();
                    Link<LogDisplayFilterLink>::current().RestoreLogPosition();
                    return;
                }
                writeSection(file, s, table, names);
                emptyTable(table);
            }
            writeStatistics(file, grid, names);
        }
        CloseReportFile(pathname);
        table.close();
        work.close();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(storePath + QLatin1String(suffix));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("HelvetiaModule.GenerateHelvetiaReport"));
        TheReportFile().close();
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
    }
}

} // namespace HelvetiaModule
