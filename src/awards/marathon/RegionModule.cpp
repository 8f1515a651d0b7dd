/*
 * Loads the award regions from a text file into one process-wide table and answers lookups by
 * region number, DXCC entity or code. An accepted row fills the slot of its region number and adds
 * that number to its entity's list, so both views come from one pass. Initialize has to run before
 * the lookups can find anything. The loaded flag is set only after the last row, so a load that
 * stops early keeps Loaded() false.
 */
#include "awards/marathon/RegionModule.h"

#include "common/CsvRow.h"
#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <array>

namespace {

// Slot 0 exists but the loader does not fill it, so 1 to 99 are the usable region numbers.
constexpr int kRegionSlots = 100;
constexpr int kEntities = 1000;

// The loaded table.
struct RegionState {
    std::array<RegionModule::RegionInfo, kRegionSlots> regions;
    std::array<QStringList, kEntities> entityRegions; // region numbers per entity
    // -1 means that no row has been read, and makes the loop in GetRegionNameFromPrefix end at
    // once.
    qint16 highestRegion = -1;
    bool loaded = false;
};

RegionState& regionState() {
    static RegionState state;
    return state;
}

const QString kRegionTitle = QStringLiteral("Varnoke Award Tracking");

void tell(const QString& text) { platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kRegionTitle); }

bool validContinent(const QString& c) {
    static const QStringList continents = {QStringLiteral("AF"), QStringLiteral("AS"), QStringLiteral("EU"),
                                           QStringLiteral("NA"), QStringLiteral("OC"), QStringLiteral("SA"),
                                           QStringLiteral("AN")};
    // The comparison is exact, so "EU" passes while "eu" ends the load.
    return continents.contains(c);
}

} // namespace

namespace RegionModule {

void ResetRegionState() { regionState() = RegionState(); }

void Initialize() {
    Common::DebugLog(QStringLiteral("RegionModule.Initialize started"));
    RegionState& state = regionState();
    state.loaded = false;
    const QString pathname =
        platform::sys::readablePath(QStringLiteral("Databases/CQWAE.txt"));
    try {
        QFile file(pathname);
        // The file is looked for before the old table is cleared, so a reload with the file gone
        // keeps the earlier regions, though Loaded() turns false.
        if (!file.exists()) {
            tell(QStringLiteral("CQ-WAE award file ") + pathname + QStringLiteral(" is missing"));
            return;
        }
        state.regions = {};
        for (QStringList& list : state.entityRegions)
            list.clear();
        state.highestRegion = -1;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("CQWAE.txt cannot be read");
        QTextStream in(&file);
        int lineNumber = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            if (line.trimmed().isEmpty())
                continue;
            // An item may stand in double quotes, which are not part of it.
            const QStringList items = Common::SplitCsvRow(line);
            if (items.size() < 7)
                throw std::runtime_error("CQWAE.txt: a record with fewer than seven items");
            const QString continent = items[6].trimmed();
            if (!validContinent(continent)) {
                tell(QStringLiteral("CQ-WAE award file ") + pathname +
                     QStringLiteral(" contains an entry that does not specify the region's continent"));
                return;
            }
            // toInt gives 0 for text that is not a number, and such a row is passed over by the
            // test for values below 1.
            const int region = items[0].trimmed().toInt();
            const int entity = items[1].trimmed().toInt();
            // Tested before the number is used as an index: 99 is the last slot, and 100 ends the
            // load.
            if (region >= kRegionSlots) {
                tell(QStringLiteral("CQ-WAE award file ") + pathname + QStringLiteral(" defines more than ") +
                     QString::number(kRegionSlots) + QStringLiteral(" regions"));
                return;
            }
            // Raised before the row is stored or skipped, so the highest number may belong to an
            // unused slot; the search up to it tests InUse.
            if (region > state.highestRegion)
                state.highestRegion = static_cast<qint16>(region);
            if (region < 1 || entity < 1)
                continue;
            RegionInfo& r = state.regions[region];
            // A region number met again overwrites its slot with the later row, and is appended
            // once more to the list of that row's entity.
            r.InUse = true;
            r.DXCCID = static_cast<qint16>(entity);
            r.Code = items[2].trimmed();
            r.Name = items[3].trimmed();
            r.CQ = items[4].trimmed().toUpper() == QLatin1String("CQ");
            r.WAE = items[5].trimmed().toUpper() == QLatin1String("WAE");
            r.Continent = continent.toUpper();
            // The entity table has no slot above 999: the region's slot is
            // filled, its entity's list is not.
            if (entity >= kEntities)
                throw platform::Error(platform::err::SubscriptOutOfRange,
                                      QStringLiteral("CQWAE.txt line %1: DXCC entity %2").arg(lineNumber).arg(entity));
            state.entityRegions[entity] << QString::number(region);
        }
        state.loaded = true;
        Common::DebugLog(QStringLiteral("RegionModule.Initialize completed"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionModule.Initialize"));
    }
}

bool Loaded() { return regionState().loaded; }

RegionInfo GetRegionInfo(qint16 region) {
    // Returns a copy; a number out of range quietly gives a blank record with InUse false.
    return region >= 0 && region < kRegionSlots ? regionState().regions[region] : RegionInfo{};
}

qint16 GetRegionCount(qint16 dxccId) {
    if (dxccId < 0 || dxccId >= kEntities) {
        Common::ReportError(9, QStringLiteral("RegionModule.GetRegionCount"));
        return 0;
    }
    return static_cast<qint16>(regionState().entityRegions[dxccId].size());
}

qint16 GetRegionIDFromList(qint16 dxccId, qint16 position) {
    if (dxccId < 0 || dxccId >= kEntities) {
        Common::ReportError(9, QStringLiteral("RegionModule.GetRegionIDFromList"));
        return -1;
    }
    const QStringList& list = regionState().entityRegions[dxccId];
    // Positions count from 1 up to GetRegionCount. For an entity whose list holds 3 and 7,
    // position 2 gives 7, while positions 0 and 3 give -1.
    return position >= 1 && position <= list.size() ? static_cast<qint16>(list[position - 1].toInt()) : -1;
}

namespace {

// The slot's region when it is in use; a number outside the table is an
// error of the caller's, reported under its procedure.
const RegionInfo* regionInUse(qint16 region, const char* procedure) {
    if (region < 0 || region >= kRegionSlots) {
        Common::ReportError(platform::err::SubscriptOutOfRange, QStringLiteral("RegionModule.") + QLatin1String(procedure));
        return nullptr;
    }
    // The pointer leads into the shared table, which a later load or reset rewrites, so the
    // callers copy the text out at once.
    const RegionInfo& r = regionState().regions[static_cast<size_t>(region)];
    return r.InUse ? &r : nullptr;
}

} // namespace

QString GetRegionCode(qint16 region) {
    const RegionInfo* r = regionInUse(region, "GetRegionCode");
    return r ? r->Code : QString();
}

QString GetRegionName(qint16 region) {
    const RegionInfo* r = regionInUse(region, "GetRegionName");
    return r ? r->Name : QString();
}

QString GetRegionContinent(qint16 region) {
    const RegionInfo* r = regionInUse(region, "GetRegionContinent");
    return r ? r->Continent : QString();
}

QString GetRegionNameFromPrefix(const QString& code) {
    // Searches upward, so the lowest region number wins when codes repeat. Stored codes were
    // trimmed but the argument is not, so stray blanks prevent a match.
    for (qint16 region = 1; region <= regionState().highestRegion; ++region) {
        const RegionInfo r = GetRegionInfo(region);
        if (r.InUse && r.Code.compare(code, Qt::CaseInsensitive) == 0)
            return r.Name;
    }
    return QString();
}

} // namespace RegionModule
