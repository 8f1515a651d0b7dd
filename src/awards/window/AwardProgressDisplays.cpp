#include "awards/window/AwardProgressDisplays.h"

#include "awards/kit/AwardKit.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "awards/credits/DXCCCreditUI.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/SiblingRequests.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

#include <utility>

// The award modules' own filters (their status letters by band and mode) and
// grid layouts come with those modules; until then a display is filtered
// only as far as its status boxes are all clear ("FALSE": nothing shown),
// and its grid keeps the table's columns.

namespace AwardDisplays {

namespace {

// The open log's award recordsets besides DXCC's (which the log keeps) and
// the DXCC credits' recordsets.
struct AwardDisplayState {
    dao::Recordset display[kAwardCount];
    dao::Recordset creditRecordset;
    dao::Recordset creditDisplay;
};

AwardDisplayState& displays() {
    static AwardDisplayState state;
    return state;
}

} // namespace

platform::forms::ControlArray<platform::forms::CheckBox>& StatusBoxes(Award award) {
    return awardProgressUI().*AwardKit::descriptor(award).statusBoxes;
}

void UpdateCaption(Award award) { awardTab(award).updateCaption(); }

void ResetAwardDisplayState() {
    AwardDisplayState& state = displays();
    for (int award = 0; award < kAwardCount; ++award) {
        CorvelModule::CloseQuietly(state.display[award]);
        if (award == DXCC)
            continue;
        dao::Recordset progress = AwardTables::ProgressRecordset(static_cast<Award>(award));
        CorvelModule::CloseQuietly(progress);
        AwardTables::SetProgressRecordset(static_cast<Award>(award), dao::Recordset());
    }
    CorvelModule::CloseQuietly(state.creditDisplay);
    CorvelModule::CloseQuietly(state.creditRecordset);
    state = AwardDisplayState();
}

QString KeyField(Award award) { return AwardTables::awardTable(award).keyField; }

void ReopenDisplay(Award award) {
    dao::Recordset progress = ProgressRecordset(award);
    if (!progress.isOpen())
        return;
    dao::Recordset& display = DisplayRecordset(award);
    // The rows shown before are let go once the grid shows the new ones.
    dao::Recordset before = std::exchange(display, dao::Recordset());
    progress.setSort(SortText(award));
    display = progress.openRecordset();
    ProgressPosition(award).setRecordset(display);
    CorvelModule::CloseQuietly(before);
}

void ApplyFilter(Award award, const QString& filter, const QString& trace) {
    try {
        dao::Recordset progress = ProgressRecordset(award);
        if (!progress.isOpen())
            return;
        dao::Recordset& display = DisplayRecordset(award);
        platform::forms::DataControl& position = ProgressPosition(award);
        // The entry shown now, found again when it still passes.
        QString key;
        bool hadRows = false;
        try {
            hadRows = display.isOpen() && display.recordCount() > 0;
            if (hadRows && !display.eof() && !display.bof())
                key = display.value(KeyField(award)).toString();
        } catch (const std::exception&) {
            key.clear();
        }
        if (!hadRows)
            position.setRecordset(progress);
        // The rows shown before are let go only once the grid shows the new
        // ones: a grid whose rows close loses its columns' layout, which the
        // format after every refilter would then set up again.
        struct LetGo {
            dao::Recordset rows;
            ~LetGo() { CorvelModule::CloseQuietly(rows); }
        } before{std::exchange(display, dao::Recordset())};
        try {
            progress.setFilter(filter);
            display = progress.openRecordset();
        } catch (const platform::Error&) {
            // DXCC's own table is the program's "progress"; the others name their award.
            const QString whose = award == DXCC ? QString() : AwardTables::awardTable(award).name + QLatin1Char(' ');
            platform::Dialogs::current().msgBox(QStringLiteral("Invalid ") + whose + QStringLiteral("progress Filter expression"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            progress.setFilter(QString());
            display = progress.openRecordset();
        }
        position.setRecordset(display);
        CorvelModule::CloseQuietly(before.rows);
        const AwardKit::Descriptor& d = AwardKit::descriptor(award);
        if (d.layoutOnRebind) {
            (awardProgressUI().*d.grid).refresh();
            awardTab(award).formatGrid();
        }
        UpdateCaption(award);
        if (display.recordCount() > 0) {
            bool current = false;
            if (!key.trimmed().isEmpty()) {
                display.findFirst(CorvelModule::CriteriaEquals(KeyField(award), key));
                current = !display.noMatch();
                // An entry no longer shown: the first one instead, or none
                // (the Marathon's).
                if (!current && !d.lostEntryLeavesNoRow) {
                    display.moveFirst();
                    current = true;
                }
            }
            if (!current) {
                display.moveLast();
                display.moveNext();
            }
        }
        CorvelModule::UpdateAwardProgressWindowCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

QString TableName(Award award) { return AwardTables::awardTable(award).table; }
QString SortText(Award award) { return AwardTables::awardTable(award).sort; }
int CurrentFieldCount(Award award) { return AwardTables::awardTable(award).fieldCount(); }
QString Name(Award award) { return AwardTables::awardTable(award).name; }


dao::Recordset& DisplayRecordset(Award award) {
    return award == DXCC ? CorvelModule::ProgressDisplayRecordset(0) : displays().display[award];
}

platform::forms::DataControl& ProgressPosition(Award award) {
    return awardProgressUI().*AwardKit::descriptor(award).position;
}


void FilterAgain(Award award) { awardTab(award).filterAgain(); }

namespace {
struct HeldRefresh {
    int depth = 0;
    int spotDepth = 0;
    std::array<bool, kAwardCount> filters{};
    bool detail = false;
    QStringList spotFilters;
};
HeldRefresh& held() {
    static HeldRefresh h;
    return h;
}
} // namespace

DeferredProgressRefresh::DeferredProgressRefresh(Spots spots) : spots_(spots == Spots::Held) {
    ++held().depth;
    if (spots_)
        ++held().spotDepth;
}

DeferredProgressRefresh::~DeferredProgressRefresh() {
    HeldRefresh& h = held();
    if (spots_)
        --h.spotDepth;
    if (--h.depth > 0)
        return;
    // Each refresh reports its own failures; none may leave the scope's end.
    for (int award = 0; award < kAwardCount; ++award) {
        if (!h.filters[static_cast<size_t>(award)])
            continue;
        h.filters[static_cast<size_t>(award)] = false;
        try {
            awardTab(static_cast<Award>(award)).filterAgain();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("AwardDisplays.DeferredProgressRefresh"));
        }
    }
    if (h.detail) {
        h.detail = false;
        try {
            CorvelModule::UpdateDetailGrid();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("AwardDisplays.DeferredProgressRefresh"));
        }
    }
    if (!h.spotFilters.isEmpty()) {
        const QString filter = std::exchange(h.spotFilters, QStringList()).join(QStringLiteral("OR"));
        try {
            siblingRequests().standalonePLFilteredRecompute(filter, false);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("AwardDisplays.DeferredProgressRefresh"));
        }
    }
}

bool DeferredProgressRefresh::holdFilter(Award award) {
    HeldRefresh& h = held();
    if (h.depth == 0)
        return false;
    h.filters[static_cast<size_t>(award)] = true;
    return true;
}

bool DeferredProgressRefresh::holdSpotRecompute(const QString& filter) {
    HeldRefresh& h = held();
    if (h.spotDepth == 0)
        return false;
    if (!filter.trimmed().isEmpty() && !h.spotFilters.contains(filter))
        h.spotFilters << filter;
    return true;
}

bool DeferredProgressRefresh::holding() { return held().spotDepth > 0; }

void DeferredProgressRefresh::filtered(Award award) { held().filters[static_cast<size_t>(award)] = false; }

bool DeferredProgressRefresh::holdDetail() {
    HeldRefresh& h = held();
    if (h.depth == 0)
        return false;
    h.detail = true;
    return true;
}

} // namespace AwardDisplays

namespace CorvelModule {

void InitializeDXCCProgressModeFilterCombo() {
    try {
        platform::forms::ComboBox& combo = awardProgressUI().ProgressModeFilterCombo;
        combo.clear();
        const struct {
            const char* text;
            long column;
        } entries[] = {{"MIXED", -1}, {"PHONE", 14}, {"CW", 15}, {"DIGI", 16}};
        for (const auto& e : entries) {
            combo.addItem(QString::fromLatin1(e.text));
            combo.setItemData(combo.newIndex(), e.column);
        }
        const QString digital = Options::UserMode1Combo();
        if (!digital.isEmpty()) {
            combo.addItem(digital);
            combo.setItemData(combo.newIndex(), 17);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeDXCCProgressModeFilterCombo"));
    }
}

void SortDXCCCredits() {
    try {
        AwardDisplays::AwardDisplayState& state = AwardDisplays::displays();
        if (!state.creditRecordset.isOpen()) {
            // No log open: there are no credits to sort.
            Common::ReportError(91, QStringLiteral("CorvelModule.SortDXCCCredits"));
            return;
        }
        DXCCCreditUI& ui = dxccCreditUI();
        // An empty display is let go of only once the control holds the dynaset.
        if (!state.creditDisplay.isOpen() || state.creditDisplay.recordCount() == 0)
            ui.DXCCCreditPosition.setRecordset(state.creditRecordset);
        CloseQuietly(state.creditDisplay);
        state.creditRecordset.setSort(QStringLiteral("Prefix, Freq, Mode"));
        state.creditDisplay = state.creditRecordset.openRecordset();
        ui.DXCCCreditPosition.setRecordset(state.creditDisplay);
        FormatDXCCCreditGrid();
        // Kept (b): the filter frame's count of the credits displayed, which
        // the download, linking or repair behind this re-sort changed, would
        // otherwise stay as it was.
        UpdateDXCCCreditFilterCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SortDXCCCredits"));
    }
}

dao::Recordset DXCCCreditDisplayRecordset() { return AwardDisplays::displays().creditDisplay; }
dao::Recordset& DXCCCreditBase() { return AwardDisplays::displays().creditRecordset; }
dao::Recordset& DXCCCreditDisplay() { return AwardDisplays::displays().creditDisplay; }

void CloseDXCCCreditRecordset() {
    CloseQuietly(AwardDisplays::displays().creditDisplay);
    CloseQuietly(AwardDisplays::displays().creditRecordset);
}

} // namespace CorvelModule

// The other awards' displays.

namespace WAZModule {
dao::Recordset GetWAZProgressRecordset() { return AwardDisplays::ProgressRecordset(AwardDisplays::WAZ); }
} // namespace WAZModule

namespace MarathonModule {
dao::Recordset GetMarathonProgressRecordset() { return AwardDisplays::ProgressRecordset(AwardDisplays::Marathon); }
} // namespace MarathonModule

namespace IOTAModule {
dao::Recordset GetIOTAProgressRecordset() { return AwardDisplays::ProgressRecordset(AwardDisplays::IOTA); }
} // namespace IOTAModule

namespace VUCCModule {
dao::Recordset GetVUCCProgressRecordset() { return AwardDisplays::ProgressRecordset(AwardDisplays::VUCC); }
} // namespace VUCCModule

namespace WASModule {
dao::Recordset GetWASProgressRecordset() { return AwardDisplays::ProgressRecordset(AwardDisplays::WAS); }
} // namespace WASModule

namespace WPXModule {
dao::Recordset GetWPXProgressRecordset() { return AwardDisplays::ProgressRecordset(AwardDisplays::WPX); }
} // namespace WPXModule
