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
#include "platform/core/OleDate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/LogReportAbort.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/ReportSteps.h"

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

// A canton's best QSO in a section: status "C" confirmed, "R" requested,
// "W" worked, "" no credit.
struct Row {
    bool present = false;
    QString status, call, band, mode, card;
    double begin = 0;
};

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

// What the pass gathers: each section's rows by canton, and the grid.
struct Tables {
    std::array<std::array<Row, kCantons>, kSections> rows;
    std::array<std::array<QChar, kSections>, kCantons> grid{};
};

void writeColumns(CorvelModule::ReportFile& file, std::initializer_list<std::pair<QString, int>> columns) {
    QTextStream& out = file.stream();
    for (const auto& [text, width] : columns)
        Common::PrintLeftField(out, text, width);
    file.endLine();
}

void writeSection(CorvelModule::ReportFile& file, int section, const std::array<Row, kCantons>& rows,
                  const QHash<QString, QString>& names) {
    int worked = 0, confirmed = 0;
    std::vector<int> listed;
    for (int c = 0; c < kCantons; ++c) {
        const Row& r = rows[static_cast<size_t>(c)];
        if (!r.present)
            continue;
        listed.push_back(c);
        worked += !r.status.isEmpty();
        confirmed += r.status == QLatin1String("C");
    }
    std::sort(listed.begin(), listed.end(),
              [](int a, int b) { return qstrcmp(kCantonCodes[a], kCantonCodes[b]) < 0; });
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
    for (const int c : listed) {
        const Row& r = rows[static_cast<size_t>(c)];
        const QString code = QString::fromLatin1(kCantonCodes[c]);
        writeColumns(file, {{code, 8},
                            {names.value(code), 24},
                            {r.call, 16},
                            {CorvelModule::ReportDateFormat(r.begin, QStringLiteral(" hh:nn")), 20},
                            {r.band, 8},
                            {r.mode, 8},
                            {r.card, 8}});
    }
    file.writeLine(QString());
    file.writeLine(QString());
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

void writeStatistics(CorvelModule::ReportFile& file, const Tables& t, const QHash<QString, QString>& names) {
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
        const auto& cells = t.grid[static_cast<size_t>(c)];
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
    QString status, call, band, mode, card;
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
        }
        read.push_back(std::move(q));
    }
    qsos.close();
    return read;
}

// One section's pass over its QSOs, newest first: each canton's best QSO
// and the grid's cells of the section. False when the operator aborted
// (the flag is read before each QSO).
bool passSection(CorvelModule::ReportRun& run, int section, const std::vector<SwissQSO>& qsos, Tables& t) {
    const auto s = static_cast<size_t>(section);
    const qint64 total = std::count_if(qsos.begin(), qsos.end(), [s](const SwissQSO& q) { return q.in[s]; });
    auto& rows = t.rows[s];
    qint64 read = 0;
    for (const SwissQSO& q : qsos) {
        if (!q.in[s])
            continue;
        if (CorvelModule::GetAbortLogReport())
            return false;
        if (q.canton >= 0) {
            Row& row = rows[static_cast<size_t>(q.canton)];
            if (!row.present || rank(q.status) > rank(row.status)) {
                row.present = true;
                row.status = q.status;
                row.call = q.call;
                row.begin = q.begin;
                row.band = q.band;
                row.mode = q.mode;
                row.card = q.card;
            }
            QChar& cell = t.grid[static_cast<size_t>(q.canton)][s];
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
        const QHash<QString, QString> names = cantonNames();
        auto tables = std::make_unique<Tables>();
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
                if (!passSection(run, s, qsos, *tables)) {
                    // The sections before stay written; the file is closed
                    // unopened and the display put on its newest QSO.
                    file.close();
                    run.end();
                    Link<LogDisplayFilterLink>::current().RestoreLogPosition();
                    return;
                }
                writeSection(file, s, tables->rows[static_cast<size_t>(s)], names);
            }
            writeStatistics(file, *tables, names);
        }
        CloseReportFile(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("HelvetiaModule.GenerateHelvetiaReport"));
        TheReportFile().close();
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
    }
}

} // namespace HelvetiaModule
