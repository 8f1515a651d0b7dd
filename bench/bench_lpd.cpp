// The Log Page Display's work at the database layer on logs of 10,000,
// 100,000 and 1,000,000 QSOs of the 126 items: opening the log's dynaset in
// QSO_Begin order either way and in Call then QSO_Begin order, the filters
// DXCCID = n and Call Like 'K1*', FindFirst/FindNext over an entity (as the
// need colour of a callsign asks), deleting one QSO, counting the QSOs,
// listing the columns, counting the QSOs without a callsign, storing a QSO
// with and without a checkpoint.
//
// Then the same at the display level: the data control and the log grid
// (the model of our own over the display's set, a 40-row window painted
// offscreen) on the log with its entity and callsign indexes: the whole log
// in QSO_Begin order to its first screen, on its last QSO; a heading sort
// by Call; the callsign filter with its portable forms and a walk of its
// QSOs as the previous-QSO harvest makes it; the DXCC filter; the Since
// filter; a move of the current row to the last QSO; and the memory the
// display holds per QSO (resident size before and after it opens).
//
// Each log is made once through the layer (AddNew/Update) into the cache
// folder and copied for each run; every figure is the median of its runs.
// Usage: bench_lpd [sizes, e.g. 10000,100000,1000000] [cache folder] [runs]
// The cache folder defaults to bench-cache beside the program's folder.
// Built with LPD_EARLIER_LAYER defined it uses only what earlier releases of
// the layer offer (no TableDef::recordCount, no Database::checkpoint), so that
// the same program measures them.
#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QTableView>
#include <QWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace dao;

namespace {

struct ItemType {
    const char* name;
    FieldType type;
    int size;
};

// The 126 items of table QSOs as the log's new-log routine makes them.
std::vector<FieldInfo> qsoFields() {
    static const ItemType items[] = {
#define LPD_TYPE_Text FieldType::Text
#define LPD_TYPE_Memo FieldType::Memo
#define LPD_TYPE_Double FieldType::Double
#define LPD_TYPE_Date FieldType::Date
#define LPD_TYPE_Long FieldType::Long
#define LPD_TYPE_SameAsQSL_Rcvd FieldType::Text
#define LPD_ITEM(number, name, type, size) {#name, LPD_TYPE_##type, size > 0 ? size : 1},
        VARNOKE_QSO_ITEMS(LPD_ITEM)
#undef LPD_ITEM
    };
    std::vector<FieldInfo> out;
    for (const ItemType& i : items) {
        FieldInfo f = FieldInfo::make(QString::fromLatin1(i.name), i.type, i.size);
        f.allowZeroLength = isTextType(i.type);
        out.push_back(f);
    }
    return out;
}

// Entities with their share of a typical log (per mille) and a call prefix.
struct Entity {
    int id;
    int share;
    const char* prefix;
};
const Entity kEntities[] = {
    {291, 330, "K"}, {291, 120, "W"},  {291, 60, "N"},   {1, 50, "VE"},  {6, 8, "KL"},    {110, 6, "KH6"},
    {230, 70, "DL"}, {339, 60, "JA"},  {223, 40, "G"},   {227, 30, "F"}, {248, 30, "I"},  {281, 25, "EA"},
    {150, 25, "VK"}, {54, 30, "UA"},   {15, 10, "UA9"},  {108, 12, "PY"}, {100, 10, "LU"}, {263, 15, "PA"},
    {209, 12, "ON"}, {287, 10, "HB"},  {50, 12, "XE"},   {170, 8, "ZL"}, {318, 10, "BY"}, {137, 10, "HL"},
    {497, 6, "9A"},  {503, 6, "OK"},   {269, 8, "SP"},   {5, 6, "OH"},   {284, 6, "SM"},  {221, 5, "OZ"},
    {246, 1, "1A"},  {242, 1, "TF"},   {411, 1, "VP8"},
};
const char* const kBands[] = {"20M", "40M", "15M", "10M", "80M", "17M", "12M", "30M", "160M", "6M"};
const double kFreqs[] = {14.0, 7.0, 21.0, 28.0, 3.5, 18.068, 24.89, 10.1, 1.8, 50.0};
const char* const kModes[] = {"FT8", "CW", "SSB", "FT8", "RTTY", "FT4", "CW", "SSB", "PSK31", "FT8"};

int entityOf(int draw) { // draw in [0, total share)
    for (const Entity& e : kEntities) {
        if (draw < e.share)
            return static_cast<int>(&e - kEntities);
        draw -= e.share;
    }
    return 0;
}
int totalShare() {
    int t = 0;
    for (const Entity& e : kEntities)
        t += e.share;
    return t;
}

// Fills the log with n QSOs through the layer, in transactions of 5,000:
// stations worked several times, entities and bands as a typical log has them.
void fill(Database& db, int n) {
    std::mt19937 random(20240517);
    const int total = totalShare();
    // Stations: each worked several times over the years.
    const int stations = std::max(100, n / 3);
    std::vector<std::pair<int, QString>> station;
    station.reserve(static_cast<size_t>(stations));
    for (int s = 0; s < stations; ++s) {
        const int e = entityOf(static_cast<int>(random() % static_cast<unsigned>(total)));
        QString call = QString::fromLatin1(kEntities[e].prefix) + QString::number(random() % 10);
        const int letters = 1 + static_cast<int>(random() % 3);
        for (int l = 0; l < letters; ++l)
            call += QChar('A' + static_cast<int>(random() % 26));
        station.emplace_back(e, call);
    }
    double when = platform::ole::fromParts(2000, 1, 1);
    Recordset rs = db.openRecordset("QSOs");
    db.beginTrans();
    for (int i = 0; i < n; ++i) {
        const auto& [e, call] = station[static_cast<size_t>(random() % static_cast<unsigned>(stations))];
        const int band = static_cast<int>(random() % 10);
        when += (random() % 1000) / 500.0 * 9131.0 / n; // 25 years of QSOs
        rs.addNew();
        rs.setValue(::Item::Band, QString::fromLatin1(kBands[band]));
        rs.setValue(::Item::Call, call);
        rs.setValue(::Item::DXCCPrefix, QString::fromLatin1(kEntities[e].prefix));
        rs.setValue(::Item::DXCCID, QString::number(kEntities[e].id));
        rs.setValue(::Item::Freq, kFreqs[band] + (random() % 300) / 1000.0);
        rs.setValue(::Item::Mode, QString::fromLatin1(kModes[random() % 10]));
        if (random() % 3 == 0)
            rs.setValue(::Item::Name, QStringLiteral("Operator %1").arg(random() % 5000));
        rs.setValue(::Item::QSL_Rcvd, random() % 4 == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        rs.setValue(::Item::QSL_Sent, random() % 2 == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        if (random() % 5 == 0)
            rs.setValue(::Item::Comment, QStringLiteral("tnx fer QSO, rig %1, ant %2").arg(random() % 40).arg(random() % 12));
        rs.setValue(::Item::RST_Rcvd, QStringLiteral("599"));
        rs.setValue(::Item::RST_Sent, QStringLiteral("59%1").arg(random() % 10));
        rs.setValue(::Item::TX_Power, static_cast<double>(5 + random() % 1500));
        rs.setValue(::Item::QSO_Begin, Value::date(when));
        rs.setValue(::Item::QSO_End, Value::date(when + (1 + random() % 10) / 1440.0));
        rs.setValue(::Item::CONT, QStringLiteral("NA"));
        rs.setValue(::Item::ITUZ, QString::number(1 + random() % 75));
        rs.setValue(::Item::CQZ, QString::number(1 + random() % 40));
        rs.setValue(::Item::GRIDSQUARE, QStringLiteral("FN%1%2").arg(random() % 10).arg(random() % 10));
        rs.setValue(::Item::STATION_CALLSIGN, QStringLiteral("K1ZZ"));
        rs.setValue(::Item::QSO_COMPLETE, QStringLiteral("Y"));
        rs.setValue(::Item::APP_Varnoke_QSO_NUMBER, i + 1);
        rs.setValue(::Item::DISTANCE, static_cast<double>(random() % 20000));
        rs.setValue(::Item::APP_Varnoke_LotW_QSL_RCVD, random() % 3 == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        rs.setValue(::Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
        rs.setValue(::Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("N"));
        rs.setValue(::Item::APP_Varnoke_SUBMODE, QString());
        rs.setValue(::Item::APP_Varnoke_FILE, QStringLiteral("import.adi"));
        rs.update();
        if ((i + 1) % 5000 == 0) {
            db.commitTrans();
            db.beginTrans();
        }
    }
    db.commitTrans();
    rs.close();
}

QString makeLog(const QString& path, int n) {
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    Database db = Engine::instance().createDatabase(building, QString::fromLatin1(kGeneralLocale));
    TableDef t = db.createTableDef("QSOs");
    for (const FieldInfo& f : qsoFields())
        t.appendField(f);
    db.appendTableDef(t);
    TableDef attached = db.tableDef("QSOs");
    attached.appendIndex({"Timestamp", {"QSO_Begin"}, false, false});
    attached.appendIndex({"Callsign", {"Call"}, false, false});
    fill(db, n);
    db.close();
    QFile::rename(building, path);
    return path;
}

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The median of runs of fn, in milliseconds.
double median(int runs, const std::function<void()>& fn) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(ms(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What the Log Page Display does with a set: the first screen of rows.
void firstScreen(Recordset& rs) {
    if (rs.recordCount() == 0)
        return;
    rs.moveFirst();
    for (int i = 0; i < 40 && !rs.eof(); ++i) {
        (void)rs.value("Call");
        rs.moveNext();
    }
}

// The display's set opened from the log's dynaset, which stays open.
void openSorted(Recordset& log, const QString& sort, const QString& filter = {}) {
    log.setSort(sort);
    log.setFilter(filter);
    Recordset shown = log.openRecordset();
    firstScreen(shown);
}

// As the need colour asks: every QSO of an entity, by FindFirst/FindNext.
#ifndef LPD_EARLIER_LAYER
// The same asked with one query: the entity's QSOs alone.
int entityQSOs(Database& db, const QString& id) {
    Recordset rs = db.openRecordset("QSOs", QStringLiteral("DXCCID = '") + id + QLatin1Char('\''));
    int n = 0;
    for (; !rs.eof() && rs.recordCount() > 0; rs.moveNext()) {
        (void)rs.value("Band");
        (void)rs.value("Mode");
        ++n;
    }
    return n;
}
#endif

// At most limit matches (0: all of them).
int findEntity(Database& db, const QString& id, int limit = 0) {
    Recordset rs = db.openRecordset("QSOs", RecordsetType::Dynaset, true);
    const QString criteria = QStringLiteral("DXCCID = '") + id + QLatin1Char('\'');
    int n = 0;
    for (rs.findFirst(criteria); !rs.noMatch() && (limit == 0 || n < limit); rs.findNext(criteria)) {
        (void)rs.value("Band");
        (void)rs.value("Mode");
        ++n;
    }
    return n;
}

void storeOne(Database& db, Recordset& rs, int i) {
    rs.addNew();
    rs.setValue("Call", QStringLiteral("N%1XYZ").arg(i % 10));
    rs.setValue("DXCCID", QStringLiteral("291"));
    rs.setValue("Band", QStringLiteral("20M"));
    rs.setValue("Mode", QStringLiteral("FT8"));
    rs.setValue("QSO_Begin", Value::date(platform::ole::fromParts(2030, 1, 1) + i / 1440.0));
    rs.update();
    (void)db;
}

struct Row {
    QString name;
    std::vector<double> values;
};

// The process's resident size in bytes (Linux), 0 when unknown.
double residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 : 0;
}

// The Log Page Display's chain: the log's dynaset carrying filter and sort,
// the display's set opened from it, the data control and the grid.
struct Display {
    QWidget window;
    platform::forms::DataControl position;
    platform::forms::DataGrid grid{&window};
    Recordset shown;

    Display() {
        window.resize(1200, 700);
        grid.widget()->setGeometry(0, 0, 1200, 700);
        grid.setDataSource(position);
        window.show();
    }
    void paint() { grid.tableView()->viewport()->repaint(); }
    // A new filter and sort: the display's set reopened and shown.
    void show(Recordset& log, const QString& sort, const QString& filter, bool last) {
        log.setSort(sort);
        log.setFilter(filter);
        Recordset next = log.openRecordset();
        position.setRecordset(next);
        if (shown.isOpen())
            shown.close();
        shown = next;
        if (last && shown.recordCount() > 0)
            shown.moveLast();
        paint();
    }
};

// The previous-QSO filter with its portable forms (call, x/call, call/x,
// x/call/y), as the program writes it.
QString callFilter(const QString& call) {
    return QStringLiteral("(Call = '%1') or (Call LIKE '*/%1') or (Call LIKE '%1/*') or (Call LIKE '*/%1/*')")
        .arg(call);
}

// The previous-QSO harvest's walk: every shown QSO, the items it takes.
int harvest(Recordset& rs) {
    int n = 0;
    if (rs.recordCount() == 0)
        return 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (const char* item : {"Name", "QTH", "GRIDSQUARE", "QSO_Begin", "Band", "Mode", "QSL_Rcvd"})
            (void)rs.value(QString::fromLatin1(item));
        ++n;
    }
    return n;
}

void displayFigures(Database& db, size_t col, int runs, const std::function<void(const QString&, size_t, double)>& put) {
    Recordset log = db.openRecordset("QSOs");
    const int n = db.tableDef("QSOs").recordCount();
    {
        // The window, the grid and an empty display first: what remains is
        // what the display holds for the log's QSOs.
        Display d;
        d.show(log, "QSO_Begin", "DXCCID = '-1'", false);
        const double before = residentBytes();
        put("display: whole log by QSO_Begin, last", col,
            median(runs, [&] { d.show(log, "QSO_Begin", QString(), true); }));
        put("display: memory per QSO (bytes)", col, (residentBytes() - before) / std::max(1, n));
        std::vector<double> moves;
        for (int k = 0; k < runs * 4; ++k) {
            d.shown.moveFirst();
            d.paint();
            QElapsedTimer t;
            t.start();
            d.shown.moveLast();
            d.paint();
            moves.push_back(ms(t));
        }
        std::sort(moves.begin(), moves.end());
        put("display: move to the last QSO", col, moves[moves.size() / 2]);
        put("display: heading sort by Call", col, median(runs, [&] { d.show(log, "Call", QString(), false); }));
        // A callsign of the log: the first QSO's.
        d.show(log, "QSO_Begin", QString(), false);
        const QString call = d.shown.value("Call").toString();
        int got = 0;
        put("display: callsign filter + harvest", col, median(runs, [&] {
                d.show(log, "QSO_Begin", callFilter(call), true);
                Recordset walk = d.shown.clone();
                got = harvest(walk);
                walk.close();
            }));
        put("  (QSOs of the callsign)", col, got);
        put("display: callsign filter, a callsign not logged", col,
            median(runs, [&] { d.show(log, "QSO_Begin", callFilter(QStringLiteral("ZZ9ZZZ")), true); }));
        put("display: DXCC filter '291'", col, median(runs, [&] { d.show(log, "QSO_Begin", "DXCCID = '291'", true); }));
        put("display: DXCC filter '242'", col, median(runs, [&] { d.show(log, "QSO_Begin", "DXCCID = '242'", true); }));
        const QString since = QStringLiteral("QSO_Begin >= #") +
                              platform::ole::isoDateTime(platform::ole::fromParts(2024, 1, 1)) + QLatin1Char('#');
        put("display: Since filter (2024 on)", col, median(runs, [&] { d.show(log, "QSO_Begin", since, true); }));
        d.position.setRecordset(Recordset());
        if (d.shown.isOpen())
            d.shown.close();
    }
    log.close();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes{10000, 100000, 1000000};
    if (argc > 1) {
        sizes.clear();
        for (const QString& s : QString::fromLocal8Bit(argv[1]).split(QLatin1Char(',')))
            sizes.push_back(s.toInt());
    }
    const QString cache = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                   : QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-cache");
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    QDir().mkpath(cache);

    std::vector<Row> rows;
    auto put = [&rows](const QString& name, size_t column, double v) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
        if (it == rows.end()) {
            rows.push_back({name, {}});
            it = rows.end() - 1;
        }
        it->values.resize(std::max(it->values.size(), column + 1), -1);
        it->values[column] = v;
    };

    for (size_t col = 0; col < sizes.size(); ++col) {
        const int n = sizes[col];
        const QString cached = QDir(cache).filePath(QStringLiteral("lpd-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            QElapsedTimer t;
            t.start();
            makeLog(cached, n);
            std::printf("made %s: %d QSOs in %.1f s (%.0f QSOs/s), %.0f MB\n", qPrintable(cached), n, ms(t) / 1000,
                        n / (ms(t) / 1000), QFileInfo(cached).size() / 1e6);
            std::fflush(stdout);
        }
        const QString work = QDir(cache).filePath(QStringLiteral("work-%1.mdb").arg(n));
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(work + QLatin1String(side));
        QFile::copy(cached, work);
        Database db = Engine::instance().openDatabase(work);

        Recordset log;
        put("open the log's dynaset (rowid order)", col, median(runs, [&] {
                log = db.openRecordset("QSOs");
                firstScreen(log);
            }));
        const auto figures = [&](const QString& suffix) {
            put("open, QSO_Begin ascending" + suffix, col, median(runs, [&] { openSorted(log, "QSO_Begin"); }));
            put("open, QSO_Begin descending" + suffix, col, median(runs, [&] { openSorted(log, "QSO_Begin DESC"); }));
            put("open, Call then QSO_Begin" + suffix, col, median(runs, [&] { openSorted(log, "Call, QSO_Begin"); }));
            put("filter Call Like 'K1*'" + suffix, col,
                median(runs, [&] { openSorted(log, "QSO_Begin DESC", "Call Like 'K1*'"); }));
            put("filter DXCCID = '291'" + suffix, col,
                median(runs, [&] { openSorted(log, "QSO_Begin DESC", "DXCCID = '291'"); }));
            put("filter DXCCID = '242'" + suffix, col,
                median(runs, [&] { openSorted(log, "QSO_Begin DESC", "DXCCID = '242'"); }));
            put("FindFirst + 100 FindNext, '291'" + suffix, col, median(runs, [&] { findEntity(db, "291", 101); }));
            put("FindFirst + 100 FindNext, '242'" + suffix, col, median(runs, [&] { findEntity(db, "242", 101); }));
#ifndef LPD_EARLIER_LAYER
            int found = 0;
            put("find loop, all of '291'" + suffix, col, median(runs, [&] { found = findEntity(db, "291"); }));
            put("  (QSOs of 291)" + suffix, col, found);
            put("find loop, all of '242'" + suffix, col, median(runs, [&] { found = findEntity(db, "242"); }));
            put("  (QSOs of 242)" + suffix, col, found);
            put("entity's dynaset DXCCID = '242'" + suffix, col, median(runs, [&] { entityQSOs(db, "242"); }));
#endif
        };
        figures(QString());

        {
            log.setFilter(QString());
            log.setSort("QSO_Begin");
            Recordset shown = log.openRecordset();
            put("delete one QSO", col, median(runs, [&] {
                    shown.setAbsolutePosition(shown.recordCount() / 2);
                    shown.deleteRow();
                    shown.moveNext();
                }));
            // As the display comes back to the QSO it showed.
            shown.setAbsolutePosition(shown.recordCount() / 3);
            const Bookmark kept = shown.bookmark();
            put("delete one QSO, back to a bookmark", col, median(runs, [&] {
                    shown.setAbsolutePosition(shown.recordCount() / 2);
                    shown.deleteRow();
                    shown.setBookmark(kept);
                }));
        }
        put("count, table-type recordset", col, median(runs, [&] {
                Recordset t = db.openRecordset("QSOs", RecordsetType::Table, true);
                (void)t.recordCount();
            }));
#ifndef LPD_EARLIER_LAYER
        put("count, TableDef::recordCount", col, median(runs, [&] { (void)db.tableDef("QSOs").recordCount(); }));
#endif
        // The log's column listing at opening (missing fields, field upgrade).
        put("list the columns, recordset", col, median(runs, [&] {
                Recordset r = db.openRecordset("QSOs");
                QStringList names;
                for (int f = 0; f < r.fieldCount(); ++f)
                    names << r.field(f).name;
                r.close();
            }));
#ifndef LPD_EARLIER_LAYER
        put("list the columns, TableDef::fields", col, median(runs, [&] {
                const TableDef def = db.tableDef("QSOs");
                QStringList names;
                for (const FieldInfo& f : def.fields())
                    names << f.name;
            }));
        // The opening's look for QSOs an interrupted entry left.
        put("count QSOs without a callsign", col, median(runs, [&] {
                Recordset r = db.openRecordset("QSOs", "(Call Is Null) OR (Call = '')");
                (void)r.recordCount();
                r.close();
            }));
#endif
        {
            Recordset rs = db.openRecordset("QSOs");
            int i = 0;
            put("store one QSO", col, median(runs * 20, [&] { storeOne(db, rs, i++); }));
#ifndef LPD_EARLIER_LAYER
            put("store one QSO + checkpoint", col, median(runs * 20, [&] {
                    storeOne(db, rs, i++);
                    db.checkpoint();
                }));
            std::vector<double> alone;
            for (int k = 0; k < runs * 20; ++k) {
                storeOne(db, rs, i++);
                QElapsedTimer t;
                t.start();
                db.checkpoint();
                alone.push_back(ms(t));
            }
            std::sort(alone.begin(), alone.end());
            put("  checkpoint alone", col, alone[alone.size() / 2]);
#endif
        }

        // With the indexes the log would add: the entity and the callsign, each
        // with the time, so that each serves its filter or sort in time order,
        // and the callsign's parts between slashes (its portable forms).
        {
            QElapsedTimer t;
            t.start();
            TableDef def = db.tableDef("QSOs");
            def.appendIndex({"EntityTime", {"DXCCID", "QSO_Begin"}, false, false});
            def.appendIndex({"CallTime", {"Call", "QSO_Begin"}, false, false});
            put("add the two indexes", col, ms(t));
            t.start();
            def.appendIndex({"CallsignBehindPrefix", {"Call"}, false, false, IndexKey::AfterLastSlash});
            def.appendIndex({"CallsignBetweenSlashes", {"Call"}, false, false, IndexKey::BetweenSlashes});
            put("add the callsign's slash-part indexes", col, ms(t));
        }
        figures(" +idx");
        displayFigures(db, col, runs, put);
        log.close();
        db.close();
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(work + QLatin1String(side));
    }

    std::printf("%-40s", "milliseconds (median)");
    for (int n : sizes)
        std::printf("%14d", n);
    std::printf("\n");
    for (const Row& r : rows) {
        std::printf("%-40s", qPrintable(r.name));
        for (double v : r.values) {
            if (v < 0)
                std::printf("%14s", "-");
            else
                std::printf("%14.2f", v);
        }
        std::printf("\n");
    }
    return 0;
}
