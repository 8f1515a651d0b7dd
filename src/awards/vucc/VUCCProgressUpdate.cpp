// VUCC progress kept by QSO: the status letters, the level a QSO gives each
// of its up to four grid squares, the per-QSO raise of their rows (added the
// first time a square counts) and the rebuild of one grid square when a
// changed or deleted QSO may have set its cells.
#include "awards/vucc/VUCCModule.h"
#include "awards/vucc/VUCCSubmission.h"

#include "awards/window/AwardCellFilters.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/ConfirmedStatus.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "reference/locations/Geography.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/myqth/MyQTHModule.h"

#include <algorithm>
#include <array>

namespace VUCCModule {
namespace {

using AwardTableKit::KeyedRow;
using VUCCProgressTableDefinitions::kColumnCount;
using VUCCProgressTableDefinitions::MixedColumn;
using VUCCProgressTableDefinitions::SatColumn;

const AwardTableKit::StatusScale kVuccScale{VUCCStatusValue, VUCCStatusCharacter};

const char* const kSavingBroken = "VUCCModule.UpdateVUCCProgress: saving broken record, state = ";

// The four grid items are read in the order of kGridItems
// (awards/vucc/VUCCSubmission.h), each with the letter LoTW records for it.
QString lotwTag(const GridItem& g) { return QString(QChar::fromLatin1(g.letter)); }

bool eqslCounts() { return Options::CounteQSLCheck(); }

bool vuccTracked() { return Options::RealtimeProgressDisplayCheck(1); }

bool beginOf(const QString& text, double& date) { return Common::LocaleTextToDate(text.trimmed(), date); }

QString item(const dao::Recordset& qsos, int number) { return CorvelModule::GetQSOField(qsos, number); }

// A callsign whose QSOs may count: valid, not ignored, not aeronautical
// mobile (a maritime mobile counts).
bool countingCall(const QString& call) {
    return !CorvelModule::IgnoreQSO(call) && CorvelModule::ValidCallsign(call) && !CorvelModule::AeronauticalQSO(call);
}

// The items of a QSO the update reads, as texts.
struct VUCCItems {
    QString call, band, propMode, myQTH;
    bool dated = false;
    double begin = 0;
    std::array<QString, 4> grids;
    ConfirmationItems confirmation;
};

// Whether the QSO can count at all (call, date, column and myQTH aside from
// its grid squares), and its column.
qint16 countedColumn(const VUCCItems& q) {
    const qint16 column = VUCCColumn(q.band, q.propMode);
    if (column == -1 || !q.dated || q.begin < VUCCProgressTableDefinitions::GetVUCCStartDate())
        return -1;
    return MyQTHModule::GoodVUCCQTH(q.myQTH) ? column : qint16(-1);
}

// The notice the last raise leaves for the spot collector: its grid list
// and the letter of the last rated square's cell in the QSO's column.
struct LastNotice {
    QString grids;
    QString letter;
};
LastNotice& lastNotice() {
    static LastNotice notice;
    return notice;
}

// The highest level each cell of one grid square's row gets from the QSOs
// gathered.
class GridLevels {
public:
    void add(int column, qint16 level) {
        for (int c : {int(MixedColumn), column})
            cells_[static_cast<size_t>(c)] = std::max(cells_[static_cast<size_t>(c)], level);
    }
    void write(KeyedRow& row) const {
        for (int column = MixedColumn; column < kColumnCount; ++column)
            if (cells_[static_cast<size_t>(column)] > 0)
                row.set(column, VUCCStatusCharacter(cells_[static_cast<size_t>(column)]));
    }

private:
    std::array<qint16, kColumnCount> cells_{};
};

// The fields a grid square's rebuild reads of its QSOs, in this order.
enum ReadSlot { CallSlot, BandSlot, PropSlot, BeginSlot, MyQTHSlot, FirstGridSlot, VerifiedSlot = FirstGridSlot + 4,
                CardSlot, CardSentSlot, LotWSlot, LotWGridsSlot, EQSLSlot, SlotCount };

QStringList rebuildFields() {
    QStringList fields;
    for (int i : {Item::Call, Item::Band, Item::PROP_MODE, Item::QSO_Begin, Item::MYQTHID})
        fields << CorvelModule::QSOFieldName(i);
    for (const GridItem& g : kGridItems)
        fields << CorvelModule::QSOFieldName(g.item);
    for (int i : {Item::VUCCVerified, Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_LotW_QSL_RCVD,
                  Item::APP_Varnoke_LotWConfirmation, Item::APP_Varnoke_EQSL_QSL_RCVD})
        fields << CorvelModule::QSOFieldName(i);
    return fields;
}

QString groupText(const std::vector<dao::Value>& values, size_t i) {
    return i < values.size() && !values[i].isNull() ? values[i].toString() : QString();
}

// The QSOs with the grid square in any of their four grid items, by the
// first four characters of each (the engine takes each term on its item's
// index). Only a checked square is ever put into it. The joints after the
// first have no blank before "or".
QString gridFilter(const QString& grid) {
    QString text;
    for (size_t i = 0; i < std::size(kGridItems); ++i)
        text += (i == 0 ? QStringLiteral("(MID(") : i == 1 ? QStringLiteral(" or (MID(") : QStringLiteral("or (MID(")) +
                CorvelModule::QSOFieldName(kGridItems[i].item) + QStringLiteral(",1,4)='") + grid + QStringLiteral("')");
    return text;
}

// Empties the grid square's row and applies its QSOs again, showing its
// progress in the notification window's bar.
void rebuildGrid(const QString& grid) {
    AwardTableKit::KeyRebuild rebuild;
    rebuild.award = AwardTables::VUCC;
    rebuild.key = grid;
    rebuild.filter = gridFilter(grid);
    rebuild.readFields = rebuildFields();
    rebuild.dateField = CorvelModule::QSOFieldName(Item::QSO_Begin);
    rebuild.dateBounds = {VUCCProgressTableDefinitions::GetVUCCStartDate()};
    rebuild.gateField = CorvelModule::QSOFieldName(Item::Call);
    rebuild.gate = countingCall;
    rebuild.empty = [](KeyedRow& row) {
        for (int column = MixedColumn; column < kColumnCount; ++column)
            row.set(column, QString());
    };
    const bool eqsl = eqslCounts();
    GridLevels levels;
    rebuild.apply = [&levels, &grid, eqsl](const std::vector<dao::Value>& values) {
        if (!countingCall(groupText(values, CallSlot)))
            return;
        VUCCItems q;
        q.band = groupText(values, BandSlot);
        q.propMode = groupText(values, PropSlot);
        q.myQTH = groupText(values, MyQTHSlot);
        bool numeric = false;
        q.begin = values.size() > BeginSlot && !values[BeginSlot].isNull() ? values[BeginSlot].toDouble(&numeric) : 0;
        q.dated = numeric;
        const qint16 column = countedColumn(q);
        if (column == -1)
            return;
        const ConfirmationItems c{groupText(values, VerifiedSlot), groupText(values, CardSlot),
                                  groupText(values, CardSentSlot), groupText(values, LotWSlot),
                                  groupText(values, LotWGridsSlot), groupText(values, EQSLSlot)};
        // As the update reads the items: the first that is no grid square
        // ends the QSO.
        for (size_t i = 0; i < std::size(kGridItems); ++i) {
            const QString text = groupText(values, FirstGridSlot + i);
            if (text.isEmpty())
                continue;
            const QString square = text.left(4);
            if (!DXGridModule::IsGridSquare(square))
                return;
            if (square.compare(grid, Qt::CaseInsensitive) == 0)
                levels.add(column, VUCCConfirmationStatus(c, lotwTag(kGridItems[i]), eqsl));
        }
    };
    rebuild.finish = [&levels](KeyedRow& row) { levels.write(row); };
    {
        AwardTableKit::RebuildBar bar(QStringLiteral("Progress of recomputing VUCC"));
        rebuild.progress = bar.progress();
        AwardTableKit::RebuildKey(rebuild, CorvelModule::GetLogDatabase());
    }
    awardTab(AwardDisplays::VUCC).filterAgain();
}

// The first four characters of a grid text when they are a grid square,
// upper-cased (the rows' keys); "" otherwise.
QString checkedSquare(const QString& text) {
    const QString square = text.left(4);
    return DXGridModule::IsGridSquare(square) ? square.toUpper() : QString();
}

} // namespace

QString VUCCStatusCharacter(qint16 level) {
    static const QString letters = QStringLiteral(" WRCV");
    return level >= 0 && level < letters.size() ? letters.mid(level, 1) : QString();
}

qint16 VUCCStatusValue(const QString& letter) {
    if (letter == QLatin1String("V"))
        return 4;
    if (letter == QLatin1String("S") || letter == QLatin1String("C"))
        return 3;
    if (letter == QLatin1String("R"))
        return 2;
    if (letter == QLatin1String("W") || letter == QLatin1String("X") || letter == QLatin1String("Q"))
        return 1;
    return 0;
}

qint16 VUCCConfirmationStatus(const ConfirmationItems& items, const QString& tag, bool eqsl) {
    if (items.verified == QLatin1String("V"))
        return 4;
    if (items.verified == QLatin1String("S"))
        return 3;
    if (items.verified == QLatin1String("I"))
        return 0;
    const QString& card = items.qslRcvd;
    qint16 level = 1;
    if (card == QLatin1String("I") || card == QLatin1String("X"))
        level = 0;
    else if (card.size() == 1 && QStringView(u"YSVEBM").contains(card.front()))
        level = 3;
    else if (card == QLatin1String("R"))
        level = items.qslSent == QLatin1String("Y") ? 2 : 1;
    // LoTW and eQSL: "I" or "X" 0, "Y", "S" or "V" 3 (LoTW only for a grid
    // square whose letter it recorded, else 1), anything else 1.
    const auto channel = CorvelModule::ElectronicConfirmationLevel;
    level = std::max(level, channel(items.lotwRcvd, items.lotwGrids.toUpper().contains(tag)));
    return eqsl ? std::max(level, channel(items.eqslRcvd, true)) : level;
}

qint16 VUCCConfirmationStatus(const dao::Recordset& qsos, const QString& tag) {
    try {
        const ConfirmationItems c{item(qsos, Item::VUCCVerified),
                                  item(qsos, Item::QSL_Rcvd),
                                  item(qsos, Item::QSL_Sent),
                                  item(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                                  item(qsos, Item::APP_Varnoke_LotWConfirmation),
                                  item(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD)};
        return VUCCConfirmationStatus(c, tag, eqslCounts());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.VUCCConfirmationStatus"));
        return 1;
    }
}

qint16 VUCCColumn(const QString& band, const QString& propMode) {
    using namespace VUCCProgressTableDefinitions;
    const QString upper = band.toUpper();
    if (ExtendedVUCCBandIndex(upper) != -1 && propMode.toUpper() == QLatin1String("SAT"))
        return SatColumn;
    return VUCCBandIndex(upper);
}

AwardKit::Descriptor::Raised RaiseVUCCProgress(dao::Recordset& qsos, bool flagBroken) {
    int state = 1;
    QString criteria;
    const auto noChange = [] {
        Common::DebugLog(QStringLiteral("VUCCModule.UpdateVUCCProgress: complete (no change)"));
        return AwardKit::Descriptor::Raised{};
    };
    const auto complete = [] {
        Common::DebugLog(QStringLiteral("VUCCModule.UpdateVUCCProgress: complete"));
        return AwardKit::Descriptor::Raised{};
    };
    lastNotice() = LastNotice{};
    AwardKit::Descriptor::Raised raised{};
    try {
        VUCCItems q;
        q.call = item(qsos, Item::Call);
        if (!CorvelModule::ValidCallsign(q.call)) {
            state = 3;
            if (flagBroken)
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 3, QStringLiteral("Broken: invalid callsign"));
            return noChange();
        }
        if (CorvelModule::AeronauticalQSO(q.call))
            return complete();
        state = 4;
        q.band = item(qsos, Item::Band);
        q.propMode = item(qsos, Item::PROP_MODE);
        q.myQTH = item(qsos, Item::MYQTHID);
        q.dated = beginOf(item(qsos, Item::QSO_Begin), q.begin);
        if (!q.dated)
            return noChange();
        const qint16 column = VUCCColumn(q.band, q.propMode);
        if (column == -1 || q.begin < VUCCProgressTableDefinitions::GetVUCCStartDate())
            return complete();
        if (!MyQTHModule::GoodVUCCQTH(q.myQTH))
            return noChange();
        state = 5;
        KeyedRow row(AwardTables::VUCC);
        if (!row.isOpen())
            return noChange();
        QStringList grids;
        QString letter;
        bool rated = false;
        for (const GridItem& g : kGridItems) {
            const QString text = item(qsos, g.item);
            if (text.isEmpty())
                continue;
            state = 6;
            // The square as the item gives it: a row it adds keeps it so (the
            // table's comparisons ignore letter case).
            const QString square = checkedSquare(text).isEmpty() ? QString() : text.left(4);
            if (square.isEmpty()) {
                if (flagBroken)
                    CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 6,
                                                QStringLiteral("Broken: invalid VUCC Grid ") + text.left(4));
                noChange();
                return {false, raised.changed};
            }
            grids << square;
            const qint16 level = VUCCConfirmationStatus(qsos, lotwTag(g));
            rated = true;
            if (level <= 0)
                continue;
            state = 7;
            // (a checked grid square: letters and digits only)
            criteria = QStringLiteral("GRID = '") + square + QLatin1Char('\'');
            if (!row.find(square))
                row.add(square, QStringLiteral(" "));
            bool changed = row.raise(MixedColumn, level, kVuccScale);
            changed = row.raise(column, level, kVuccScale) || changed;
            row.save();
            raised.changed = raised.changed || changed;
            letter = row.cell(column);
        }
        lastNotice() = LastNotice{grids.join(QStringLiteral(", ")), letter};
        raised.found = rated;
        Common::DebugLog(QStringLiteral("VUCCModule.UpdateVUCCProgress: complete"));
        return raised;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.UpdateVUCCProgress, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") + item(qsos, Item::Call));
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + (flagBroken ? QStringLiteral("True") : QStringLiteral("False")));
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        // A failure between the two switches of a save leaves the spot
        // collector's notices on again.
        Link<SiblingProgressLink>::current().IgnorePLUpdate(false);
        return {false, raised.changed};
    }
}

ProgressNotice NoticeVUCC(const dao::Recordset& qsos) {
    return {QString(), item(qsos, Item::Band).toUpper(), QString(), {lastNotice().grids}, lastNotice().letter, QString()};
}

void RebuildVUCCGrid(const QString& grid) {
    const QString square = checkedSquare(grid);
    if (square.isEmpty())
        return;
    AwardTableKit::RebuildGuard guard(GetRecomputeInProgress, SetRecomputeInProgress);
    if (guard.entered())
        rebuildGrid(square);
}

void RecomputeVUCCProgress(int, const QString& grid, const QString& begin, const QString& qslRcvd,
                           const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                           const QString& propMode, const QString& vuccVerified) {
    if (!Options::AutoProgressRecomputeCheck() || !vuccTracked() || grid.isEmpty())
        return;
    AwardTableKit::RunKeyRecompute(
        GetRecomputeInProgress, SetRecomputeInProgress, QStringLiteral("VUCCModule"),
        QStringLiteral("RecomputeVUCCProgress"), [&](AwardTableKit::KeyRecompute& frame) {
            const bool eqsl = eqslCounts();
            Common::DebugLog(QStringLiteral("RecomputeVUCCProgress, grid = ") + grid + QStringLiteral(", eQSLVUCC = ") +
                             (eqsl ? QStringLiteral("True") : QStringLiteral("False")));
            frame.state = 3;
            const qint16 column = VUCCColumn(band, propMode);
            // Only a grid square reaches the log's queries; a square without a
            // row has nothing to repair.
            const QString square = checkedSquare(grid);
            KeyedRow row(AwardTables::VUCC);
            if (square.isEmpty() || !row.isOpen() || !row.find(square))
                return;
            frame.state = 5;
            double date = 0;
            if (!frame.begins(begin, date))
                return;
            frame.state = 6;
            if (column == -1)
                return;
            const bool counted = date >= VUCCProgressTableDefinitions::GetVUCCStartDate();
            const int rowLevel = counted ? std::min(CorvelModule::ProgressValue(row.cell(MixedColumn)),
                                                    CorvelModule::ProgressValue(row.cell(column)))
                                         : 0;
            if (rowLevel < AwardTableKit::ChangedQSOThreshold({vuccVerified, qslRcvd, eqslRcvd, lotwRcvd, eqsl})) {
                frame.state = 8;
                frame.rebuild(QStringLiteral("VUCC"), QStringLiteral("gridsquare ") + grid,
                              [&] { rebuildGrid(square); });
            }
        });
}

void RecomputeVUCCProgressGrids(const QString& grid, const QString& grid2, const QString& grid3, const QString& grid4,
                                const QString& begin, const QString& qslRcvd, const QString& eqslRcvd,
                                const QString& lotwRcvd, const QString& band, const QString& propMode,
                                const QString& vuccVerified) {
    if (!Options::AutoProgressRecomputeCheck())
        return;
    const std::array<const QString*, 4> grids = {&grid, &grid2, &grid3, &grid4};
    for (size_t i = 0; i < grids.size(); ++i) {
        const QString square = grids[i]->left(4);
        if (!square.trimmed().isEmpty())
            RecomputeVUCCProgress(kGridItems[i].item, square, begin, qslRcvd, eqslRcvd, lotwRcvd, band, propMode,
                                  vuccVerified);
    }
}

} // namespace VUCCModule
