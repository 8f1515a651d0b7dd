#pragma once

// The benches' generator of realistic logs: the 126 items of table QSOs as
// the new-log routine makes them, and n QSOs of stations worked several
// times over 25 years, entities and bands as a typical log has them.
#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace lpdgen {

using namespace dao;

struct ItemType {
    const char* name;
    FieldType type;
    int size;
};

// The 126 items of table QSOs as the log's new-log routine makes them.
inline std::vector<FieldInfo> qsoFields() {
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
inline const Entity kEntities[] = {
    {291, 330, "K"}, {291, 120, "W"},  {291, 60, "N"},   {1, 50, "VE"},  {6, 8, "KL"},    {110, 6, "KH6"},
    {230, 70, "DL"}, {339, 60, "JA"},  {223, 40, "G"},   {227, 30, "F"}, {248, 30, "I"},  {281, 25, "EA"},
    {150, 25, "VK"}, {54, 30, "UA"},   {15, 10, "UA9"},  {108, 12, "PY"}, {100, 10, "LU"}, {263, 15, "PA"},
    {209, 12, "ON"}, {287, 10, "HB"},  {50, 12, "XE"},   {170, 8, "ZL"}, {318, 10, "BY"}, {137, 10, "HL"},
    {497, 6, "9A"},  {503, 6, "OK"},   {269, 8, "SP"},   {5, 6, "OH"},   {284, 6, "SM"},  {221, 5, "OZ"},
    {246, 1, "1A"},  {242, 1, "TF"},   {411, 1, "VP8"},
};
inline const char* const kBands[] = {"20M", "40M", "15M", "10M", "80M", "17M", "12M", "30M", "160M", "6M"};
inline const double kFreqs[] = {14.0, 7.0, 21.0, 28.0, 3.5, 18.068, 24.89, 10.1, 1.8, 50.0};
// Each band's width (MHz), so that every frequency lies in its band.
inline const double kBandWidths[] = {0.35, 0.3, 0.45, 1.7, 0.5, 0.1, 0.1, 0.05, 0.2, 4.0};
inline const char* const kModes[] = {"FT8", "CW", "SSB", "FT8", "RTTY", "FT4", "CW", "SSB", "PSK31", "FT8"};

inline int entityOf(int draw) { // draw in [0, total share)
    for (const Entity& e : kEntities) {
        if (draw < e.share)
            return static_cast<int>(&e - kEntities);
        draw -= e.share;
    }
    return 0;
}
inline int totalShare() {
    int t = 0;
    for (const Entity& e : kEntities)
        t += e.share;
    return t;
}

// The award items the award benches give every QSO besides: its WPX prefix
// one of `prefixes` (none when 0), its grid square one of `grids` squares (with a
// subsquare), a state for the United States' QSOs and an IOTA group for one
// QSO in twenty. Drawn apart from the other items, which stay as without them.
struct AwardItems {
    int prefixes = 0;
    int grids = 0;
};

// The i-th of the benches' WPX prefixes: two letters and a digit, then three
// letters and a digit.
inline QString wpxPrefix(int i) {
    const auto letter = [](int k) { return QChar('A' + k % 26); };
    if (i < 6760)
        return QString(letter(i / 260)) + letter(i / 10) + QChar('0' + i % 10);
    const int j = i - 6760;
    return QString(letter(j / 6760)) + letter(j / 260) + letter(j / 10) + QChar('0' + j % 10);
}

// The i-th of the benches' grid squares (i below 32,400).
inline QString gridSquare(int i) {
    return QString(QChar('A' + (i / 1800) % 18)) + QChar('A' + (i / 100) % 18) + QChar('0' + (i / 10) % 10) +
           QChar('0' + i % 10);
}

// The i-th of the benches' IOTA groups (about 1,260).
inline QString iotaGroup(int i) {
    static const char* const continents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
    return QString::fromLatin1(continents[i % 7]) + QStringLiteral("-%1").arg(1 + (i / 7) % 180, 3, 10, QLatin1Char('0'));
}

inline const char* const kStates[] = {"AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID",
                                      "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT",
                                      "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI",
                                      "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

// While a generated log of n QSOs is built: a page cache that holds the
// whole log (about 1 KiB a QSO beyond the layer's 64 MiB; SQLite takes the
// memory only as pages are read), given back at the end. The rows of a
// generated log land on pages all over the QSOs' indexes (the new-log
// routine makes 28): in a cache smaller than the log, each row added or
// changed in one transaction would push out a page changed before it, to be
// written again and again. Held, each page the fill (or a recompute after
// it) changes is written once at its commit, and the write-ahead log is
// folded into the file once, at the end, rather than after each commit.
class BuildCache {
public:
    BuildCache(Database& db, int n) : db_(db) {
        db_.setPageCacheKiB(65536 + std::max(n, 0));
        db_.setAutoCheckpoint(false);
    }
    ~BuildCache() {
        if (!db_.isOpen())
            return;
        db_.setAutoCheckpoint(true);
        db_.checkpoint();
        db_.setPageCacheKiB(0);
    }
    BuildCache(const BuildCache&) = delete;
    BuildCache& operator=(const BuildCache&) = delete;

private:
    Database& db_;
};

// Fills the log with n QSOs through the layer, in one transaction (built
// under a BuildCache): stations worked several times, entities and bands as
// a typical log has them.
// Stations: a third of n unless given; starts at whole seconds when asked
// (as logged QSOs have them), else anywhere in the second; the award items
// besides when asked.
inline void fill(Database& db, int n, int stationCount = 0, bool wholeSeconds = false, const AwardItems& award = {}) {
    std::mt19937 awardRandom(20250101);
    std::mt19937 random(20240517);
    const int total = totalShare();
    // Stations: each worked several times over the years.
    const int stations = stationCount > 0 ? stationCount : std::max(100, n / 3);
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
        if (wholeSeconds)
            when = std::ceil(when * 86400.0) / 86400.0;
        rs.addNew();
        rs.setValue(::Item::Band, QString::fromLatin1(kBands[band]));
        rs.setValue(::Item::Call, call);
        rs.setValue(::Item::DXCCPrefix, QString::fromLatin1(kEntities[e].prefix));
        rs.setValue(::Item::DXCCID, QString::number(kEntities[e].id));
        rs.setValue(::Item::Freq, kFreqs[band] + (random() % 300) / 300.0 * kBandWidths[band] * 0.99);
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
        // (Drawn in the same order whichever of the two a bench asks for.)
        if (award.prefixes > 0 || award.grids > 0) {
            const QString prefix =
                wpxPrefix(static_cast<int>(awardRandom() % static_cast<unsigned>(std::max(1, award.prefixes))));
            if (award.prefixes > 0)
                rs.setValue(::Item::PFX, prefix);
            rs.setValue(::Item::GRIDSQUARE,
                        gridSquare(static_cast<int>(awardRandom() % static_cast<unsigned>(std::max(1, award.grids)))) +
                            QStringLiteral("MM"));
            if (kEntities[e].id == 291)
                rs.setValue(::Item::State, QString::fromLatin1(kStates[awardRandom() % 50]));
            if (awardRandom() % 20 == 0)
                rs.setValue(::Item::IOTA, iotaGroup(static_cast<int>(awardRandom() % 1260)));
        }
        rs.update();
    }
    // One commit: a commit every few thousand rows wrote nearly every page
    // of the indexes again each time (into the write-ahead log, then into
    // the file), some 50 times the log's size for a million QSOs.
    db.commitTrans();
    rs.close();
}

// A log of the QSOs table alone (the 126 items, indexed on QSO_Begin and
// Call) with n generated QSOs, built beside path and then put there.
inline QString makeQSOsLog(const QString& path, int n) {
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
    {
        const BuildCache cache(db, n);
        fill(db, n);
    }
    db.close();
    QFile::rename(building, path);
    return path;
}

// The benches' command line: [sizes, comma-separated] [cache folder] [runs].
// The cache folder (made when missing) keeps generated logs between runs.
struct Args {
    std::vector<int> sizes;
    QString cache;
    int runs;
};

inline Args args(int argc, char** argv, std::vector<int> sizes, int runs) {
    Args a{std::move(sizes), QString(), runs};
    if (argc > 1) {
        a.sizes.clear();
        for (const QString& s : QString::fromLocal8Bit(argv[1]).split(QLatin1Char(',')))
            a.sizes.push_back(s.toInt());
    }
    a.cache = argc > 2 ? QString::fromLocal8Bit(argv[2])
                       : QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-cache");
    if (argc > 3)
        a.runs = std::max(1, std::atoi(argv[3]));
    QDir().mkpath(a.cache);
    return a;
}

} // namespace lpdgen
