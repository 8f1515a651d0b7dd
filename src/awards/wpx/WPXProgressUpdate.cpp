// WPX progress kept by QSO: the per-QSO raise of a prefix's row (added the
// first time the prefix counts), the rebuild of one prefix when a changed or
// deleted QSO may have set its cells, and the status letters.
#include "awards/wpx/WPXModule.h"

#include "awards/waz/WAZModule.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/ConfirmedStatus.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/recompute/RecomputeActions.h"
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
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"

#include <algorithm>
#include <array>

namespace WPXModule {
namespace {

using AwardTableKit::KeyedRow;
using WPXProgressTableDefinitions::kColumnCount;
using WPXProgressTableDefinitions::kPrefixLength;
using WPXProgressTableDefinitions::MixedColumn;
using WPXProgressTableDefinitions::NoBandColumn;
using WPXProgressTableDefinitions::NoModeColumn;
using WPXProgressTableDefinitions::WPXBandIndex;
using WPXProgressTableDefinitions::WPXModeIndex;

const AwardTableKit::StatusScale kWpxScale{WPXModule::WPXStatusValue, WPXModule::WPXStatusCharacter};

const char* const kSavingBroken = "WPXModule.UpdateWPXProgress: saving broken record, state = ";

QString wpxItem(const dao::Recordset& qsos, int number) { return CorvelModule::GetQSOField(qsos, number); }

bool beginOf(const QString& text, double& date) { return Common::LocaleTextToDate(text.trimmed(), date); }

double startDate() { return platform::ole::fromDate(1900, 1, 1); }

// The items of a QSO the update reads, in the order a prefix's rebuild reads
// them of its QSOs (the confirmation items from Verified on, in the order of
// kWPXConfirmationItems).
constexpr std::array<int, 5> kKeyItems = {Item::PFX, Item::Call, Item::Band, Item::Mode, Item::QSO_Begin};

struct WPXItems {
    QString prefix, call, band, mode;
    bool dated = false;
    double begin = 0;
    WPXModule::WPXConfirmationItems confirmation;
};

WPXItems itemsOf(const dao::Recordset& qsos) {
    WPXItems q{wpxItem(qsos, Item::PFX).trimmed(), wpxItem(qsos, Item::Call), wpxItem(qsos, Item::Band),
               wpxItem(qsos, Item::Mode), false, 0, {}};
    q.dated = beginOf(wpxItem(qsos, Item::QSO_Begin), q.begin);
    for (size_t i = 0; i < q.confirmation.size(); ++i)
        q.confirmation[i] = wpxItem(qsos, WPXModule::kWPXConfirmationItems[i]);
    return q;
}

// What one QSO gives its prefix's row: the row's key ("" for none), the band
// and mode columns and the level; why it is refused where the operator should
// hear of it.
struct Contribution {
    QString prefix;
    int band = NoBandColumn;
    int mode = NoModeColumn;
    qint16 level = 0;
    bool invalidCall = false;
    bool longPrefix = false;
};

Contribution contributionOf(const WPXItems& q) {
    Contribution c;
    if (!CorvelModule::ValidCallsign(q.call)) {
        c.invalidCall = true;
        return c;
    }
    if (q.prefix.isEmpty())
        return c;
    c.band = WPXBandIndex(q.band.toUpper());
    c.mode = WPXModule::WPXModeColumn(q.mode.toUpper());
    if (c.band == NoBandColumn || c.mode == NoModeColumn || !q.dated || q.begin < startDate()) {
        c.band = NoBandColumn;
        return c;
    }
    // A prefix longer than a row's key counts for no row.
    if (q.prefix.size() > kPrefixLength) {
        c.longPrefix = true;
        return c;
    }
    c.level = WPXModule::WPXConfirmationStatus(q.confirmation);
    c.prefix = q.prefix;
    return c;
}

// The highest level each cell of a prefix's row gets from the QSOs gathered.
class PrefixLevels {
public:
    void add(const Contribution& c) {
        for (int column : {int(MixedColumn), c.band, c.mode})
            cells_[static_cast<size_t>(column)] = std::max(cells_[static_cast<size_t>(column)], c.level);
    }
    void write(KeyedRow& row) const {
        for (int column = MixedColumn; column < kColumnCount; ++column)
            if (cells_[static_cast<size_t>(column)] > 0)
                row.set(column, WPXModule::WPXStatusCharacter(cells_[static_cast<size_t>(column)]));
    }

private:
    std::array<qint16, kColumnCount> cells_{};
};

QStringList rebuildFields() {
    QStringList fields;
    for (int item : kKeyItems)
        fields << CorvelModule::QSOFieldName(item);
    for (int item : WPXModule::kWPXConfirmationItems)
        fields << CorvelModule::QSOFieldName(item);
    return fields;
}

QString groupText(const std::vector<dao::Value>& values, size_t i) {
    return i < values.size() && !values[i].isNull() ? values[i].toString() : QString();
}

// Empties the prefix's row and applies the prefix's QSOs again, showing its
// progress in the notification window's bar.
void rebuildPrefix(const QString& prefix) {
    AwardTableKit::KeyRebuild rebuild;
    rebuild.award = AwardTables::WPX;
    rebuild.key = prefix;
    rebuild.qsoField = CorvelModule::QSOFieldName(Item::PFX);
    rebuild.qsoKeys = {prefix};
    rebuild.readFields = rebuildFields();
    rebuild.empty = [](KeyedRow& row) {
        for (int column = MixedColumn; column < kColumnCount; ++column)
            row.set(column, QString());
    };
    PrefixLevels levels;
    rebuild.apply = [&levels, &prefix](const std::vector<dao::Value>& values) {
        WPXItems q{groupText(values, 0).trimmed(), groupText(values, 1), groupText(values, 2), groupText(values, 3),
                   false, 0, {}};
        if (CorvelModule::IgnoreQSO(q.call))
            return;
        bool numeric = false;
        q.begin = values.size() > 4 && !values[4].isNull() ? values[4].toDouble(&numeric) : 0;
        q.dated = numeric;
        for (size_t i = 0; i < q.confirmation.size(); ++i)
            q.confirmation[i] = groupText(values, kKeyItems.size() + i);
        const Contribution c = contributionOf(q);
        // The query's collation takes every case of the prefix, as the row's
        // key index does.
        if (c.level > 0 && c.prefix.compare(prefix, Qt::CaseInsensitive) == 0)
            levels.add(c);
    };
    // The row stays, emptied, when no QSO of the prefix is left.
    rebuild.finish = [&levels](KeyedRow& row) { levels.write(row); };
    {
        AwardTableKit::RebuildBar bar(QStringLiteral("Progress of recomputing WPX"));
        rebuild.progress = bar.progress();
        AwardTableKit::RebuildKey(rebuild, CorvelModule::GetLogDatabase());
    }
    awardTab(AwardDisplays::WPX).filterAgain();
}

} // namespace

// The letters of the award progress status, on the scale WAZ reads and
// writes them.
qint16 WPXStatusValue(const QString& letter) { return WAZModule::WAZStatusValue(letter); }

QString WPXStatusCharacter(qint16 level) { return WAZModule::WAZStatusCharacter(level); }

QString WPXStatusName(qint16 level) {
    static const char* const names[] = {"Unworked", "Worked", "Requested", "Confirmed", "Submitted", "Verified"};
    return level >= 0 && level < 6 ? QString::fromLatin1(names[level]) : QString();
}

qint16 WPXConfirmationStatus(const WPXConfirmationItems& items) {
    const QString& verified = items[0];
    if (verified == QLatin1String("V"))
        return 5;
    if (verified == QLatin1String("S"))
        return 3;
    if (verified == QLatin1String("I"))
        return 0;
    const QString& card = items[1];
    qint16 level = 1;
    if (card == QLatin1String("I") || card == QLatin1String("X"))
        level = 0;
    else if (card.size() == 1 && QStringView(u"YSVEBM").contains(card.front()))
        level = 3;
    else if (card == QLatin1String("R"))
        level = items[2] == QLatin1String("Y") ? 2 : 1;
    // LoTW and eQSL: "I" or "X" 0, "Y", "S" or "V" 3 (eQSL only for an AG
    // member, else 1), anything else 1.
    const auto channel = CorvelModule::ElectronicConfirmationLevel;
    level = std::max(level, channel(items[5], true));
    return std::max(level, channel(items[3], items[4].toUpper() == QLatin1String("A")));
}

qint16 WPXConfirmationStatus(const dao::Recordset& qsos) {
    WPXConfirmationItems items;
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = wpxItem(qsos, kWPXConfirmationItems[i]);
    return WPXConfirmationStatus(items);
}

qint16 WPXModeColumn(const QString& mode) {
    const qint16 column = WPXModeIndex(mode);
    if (column != NoModeColumn)
        return column;
    using namespace WPXProgressTableDefinitions;
    // The mode table's entry, searched once for its three families.
    const qint16 index = mode.isEmpty() ? -1 : CorvelModule::FindModeTableEntry(mode);
    if (index < 1)
        return NoModeColumn;
    const CorvelModule::ModeTableEntry& entry = CorvelModule::ModeTable()[index];
    if (entry.WPXPhone)
        return SSBColumn;
    if (entry.WPXCW)
        return CWColumn;
    return entry.WPXDigital ? DigitalColumn : NoModeColumn;
}

void UpdateWPXProgress(dao::Recordset& qsos, bool flagBroken, bool notify, bool suppressGridUpdate) {
    AwardUpdates::UpdateAwardProgress(AwardDisplays::WPX, qsos, flagBroken, notify, suppressGridUpdate);
}

AwardKit::Descriptor::Raised RaiseWPXProgress(dao::Recordset& qsos, bool flagBroken) {
    using End = AwardKit::Descriptor::Raised::End;
    // The step reached and the prefix row's search, for the error log.
    int state = 2;
    QString criteria;
    try {
        const WPXItems q = itemsOf(qsos);
        const Contribution c = contributionOf(q);
        if (c.invalidCall) {
            if (flagBroken) {
                state = 3;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 3,
                                            QStringLiteral("Broken: invalid callsign"));
            }
            return {false, false, End::NoChange};
        }
        state = 7;
        if (c.prefix.isEmpty() && !c.longPrefix)
            return {false, false, End::NoChange};
        KeyedRow row(AwardTables::WPX);
        if (!row.isOpen())
            return {false, false, End::NoChange};
        state = 8;
        const QString prefix = c.longPrefix ? q.prefix : c.prefix;
        if (row.cell(0) != prefix) {
            state = 9;
            criteria = QStringLiteral("PREFIX = '") + prefix + QLatin1Char('\'');
        }
        state = 10;
        if (!row.find(prefix)) {
            // The prefix's first counted QSO adds its row, blank, whatever it
            // raises; PREFIX holds 8 characters, so a longer prefix is a row
            // that cannot be written.
            state = 11;
            if (c.longPrefix)
                throw platform::Error(3163, QStringLiteral("The field is too small to accept the amount of data you "
                                                          "attempted to add."));
            row.add(prefix, QStringLiteral(" "));
            state = 13;
        }
        state = 25;
        bool changed = row.raise(MixedColumn, c.level, kWpxScale);
        changed = row.raise(c.band, c.level, kWpxScale) || changed;
        changed = row.raise(c.mode, c.level, kWpxScale) || changed;
        state = 31;
        row.save();
        return {true, changed};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.UpdateWPXProgress, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") + wpxItem(qsos, Item::Call));
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + (flagBroken ? QStringLiteral("True") : QStringLiteral("False")));
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        // The notices go again, whatever a failed save of a broken QSO left.
        Link<SiblingProgressLink>::current().IgnorePLUpdate(false);
        return {false, false, End::Failed};
    }
}

ProgressNotice NoticeWPX(const dao::Recordset& qsos) {
    ProgressNotice notice{QString(), wpxItem(qsos, Item::Band).toUpper(), wpxItem(qsos, Item::Mode).toUpper(),
                          {wpxItem(qsos, Item::PFX).trimmed()}, QString(), QString()};
    const KeyedRow row(AwardTables::WPX);
    const int band = WPXBandIndex(notice.band), mode = WPXModeColumn(notice.mode);
    for (int column : {int(MixedColumn), band, mode})
        notice.progress += row.cell(column);
    return notice;
}

void RebuildWPXPrefix(const QString& prefix) {
    const QString key = prefix.trimmed();
    if (key.isEmpty())
        return;
    AwardTableKit::RebuildGuard guard(GetRecomputeInProgress, SetRecomputeInProgress);
    if (guard.entered())
        rebuildPrefix(key);
}

int RebuildThreshold(const QString& qslRcvd, const QString& eqslRcvd, const QString& lotwRcvd,
                     const QString& wpxVerified) {
    if (wpxVerified == QLatin1String("V"))
        return 100;
    if (wpxVerified == QLatin1String("S"))
        return 4;
    const auto level = [](const QString& letter, const QStringList& confirming) {
        if (letter.isEmpty() || letter == QLatin1String("R"))
            return 3;
        if (confirming.contains(letter))
            return 4;
        return letter == QLatin1String("X") || letter == QLatin1String("I") ? 100 : 0;
    };
    // A LoTW or eQSL "S" confirms as the per-QSO update counts it: read as 0,
    // the only QSO confirming a cell could go and leave it confirmed by none.
    const QStringList electronic{QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("V")};
    return std::max({level(qslRcvd, {"Y", "S", "V", "E", "B", "M"}), level(eqslRcvd, electronic),
                     level(lotwRcvd, electronic)});
}

void RecomputeWPXPrefixProgress(const QString& prefix, const QString& begin, const QString& qslRcvd,
                                const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                                const QString& mode, const QString& wpxVerified) {
    const QString& key = prefix;
    if (!Options::AutoProgressRecomputeCheck() || !Options::RealtimeProgressDisplayCheck(3) || key.isEmpty())
        return;
    AwardTableKit::RunKeyRecompute(
        GetRecomputeInProgress, SetRecomputeInProgress, QStringLiteral("WPXModule"),
        QStringLiteral("RecomputeWPXPrefixProgress"), [&](AwardTableKit::KeyRecompute& frame) {
            Common::DebugLog(QStringLiteral("RecomputeWPXPrefixProgress, WPX Prefix = ") + prefix);
            frame.state = 3;
            KeyedRow row(AwardTables::WPX);
            // A prefix without a row has nothing to repair.
            if (!row.isOpen() || !row.find(key))
                return;
            double date = 0;
            if (!frame.begins(begin, date))
                return;
            frame.state = 5;
            // The columns as the definitions map the texts: a mode only the mode
            // table places (USB, FT8) reads the NOMODE cell, which nothing raises.
            const int bandColumn = WPXBandIndex(band), modeColumn = WPXModeIndex(mode);
            const int rowLevel = date < startDate() ? 0
                                                    : std::min({CorvelModule::ProgressValue(row.cell(MixedColumn)),
                                                                CorvelModule::ProgressValue(row.cell(bandColumn)),
                                                                CorvelModule::ProgressValue(row.cell(modeColumn))});
            if (rowLevel < RebuildThreshold(qslRcvd, eqslRcvd, lotwRcvd, wpxVerified)) {
                frame.state = 9;
                frame.rebuild(QStringLiteral("WPX"), key, [&] { rebuildPrefix(key); });
            }
        });
}

} // namespace WPXModule
