#include "awards/kit/AwardKit.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/iota/IOTAModule.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/vucc/VUCCModule.h"
#include "awards/was/WASModule.h"
#include "awards/wpx/WPXModule.h"
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "reference/subdivisions/StateNames.h"

#include <array>
#include <initializer_list>

namespace AwardKit {

namespace {

using UI = AwardProgressUI;

// The controls of a tab named after its award ("WASProgressGrid",
// "WASProgressFrame", ...; the DXCC's without a prefix).
#define DESCRIBE_TAB_CONTROLS(d, X)                                                                                       \
    (d).grid = &UI::X##ProgressGrid, (d).frame = &UI::X##ProgressFrame,                                               \
    (d).filterFrame = &UI::X##ProgressFilterFrame, (d).statusBoxes = &UI::X##ProgressStatusCheck,                     \
    (d).reportCmd = &UI::X##ProgressReportCmd, (d).position = &UI::X##ProgressPosition
#define DESCRIBE_TAB_SELECTORS(d, X)                                                                                      \
    (d).bandCombo = &UI::X##ProgressBandFilterCombo, (d).modeCombo = &UI::X##ProgressModeFilterCombo

struct ColumnText {
    int field;
    const char* caption;
    const char* tip;
};

// The award's row, its name, module and key field as its table has them.
Descriptor award(Award id) {
    const AwardTables::AwardTable& table = AwardTables::awardTable(id);
    Descriptor d{};
    d.id = id;
    d.name = table.name;
    d.module = table.module;
    d.uiPrefix = d.name;
    d.title = d.name;
    d.keyField = table.keyField;
    d.subject = [](const QString& key) { return key; };
    d.keyColumns = 1;
    d.lastColumn = -1;
    d.boxesAfterAll = {1, 1, 1, 1, 1, 0};
    return d;
}

// The caption's nouns, the report's entries and the Report button's tip.
void nouns(Descriptor& d, const char* singular, const char* plural, const char* entries, const char* reportTip) {
    d.singular = QString::fromLatin1(singular);
    d.plural = QString::fromLatin1(plural);
    d.reportEntries = QString::fromLatin1(entries);
    d.reportTip = QString::fromLatin1(reportTip);
}

// The award's update and recompute rules.
void updates(Descriptor& d, bool (*counts)(const dao::Recordset&), ProgressNotice (*notice)(const dao::Recordset&),
             const char* recompute, bool (*inProgress)()) {
    d.counts = counts;
    d.notice = notice;
    d.recomputeProcedure = QString::fromLatin1(recompute);
    d.recomputeInProgress = inProgress;
}

// The detail grid of the current row: the navigation flag and the painting.
void detailGrid(Descriptor& d, bool AwardProgressUI::*navigated, void (*showDetail)()) {
    d.navigated = navigated;
    d.showDetail = showDetail;
}

// The field a typed key jumps by, and whether letters jump too.
void jump(Descriptor& d, const char* field, bool letters) {
    d.jumpField = QString::fromLatin1(field);
    d.jumpLetters = letters;
}

// The binding of a tab whose opening states run from `first` (the dynaset)
// to first + 5 (done), the caption updated after the filter.
Binding opening(qint16 first) {
    Binding b;
    b.open = first;
    b.display = static_cast<qint16>(first + 1);
    b.captionAgain = true;
    b.end = static_cast<qint16>(first + 5);
    return b;
}

void columns(Descriptor& d, std::initializer_list<ColumnText> shown) {
    for (const ColumnText& c : shown)
        d.columns.push_back({c.field, QString::fromLatin1(c.caption), QString::fromLatin1(c.tip)});
}

// Band columns: a run of fields from `first`, each shown under its band's
// name with the tip "on <band>".
void bands(Descriptor& d, int first, std::initializer_list<const char*> names) {
    int field = first;
    for (const char* band : names) {
        const QString name = QString::fromLatin1(band);
        d.columns.push_back({field++, name, QStringLiteral("on ") + name});
    }
}

Descriptor dxcc() {
    Descriptor d = award(AwardDisplays::DXCC);
    d.uiPrefix.clear();
    DESCRIBE_TAB_CONTROLS(d, ), DESCRIBE_TAB_SELECTORS(d, );
    jump(d, "Prefix", true);
    detailGrid(d, &UI::ProgressGridNavigated, CorvelModule::UpdateDetailGrid);
    d.title = QStringLiteral("DXCC/TOP");
    d.progressFilter = CorvelModule::DXCCProgressFilter;
    d.caption = CorvelModule::DXCCCaption;
    d.clearPanel = CorvelModule::ResetDXCCPanel;
    d.cellTip = CorvelModule::DXCCCellTip;
    d.showCellInLog = CorvelModule::ShowDXCCCellInLog;
    d.layoutGrid = [](AwardProgressUI&) { CorvelModule::FormatProgressGrid(); };
    d.layoutOnRebind = true;
    d.includeDeleted = &UI::IncludeDeletedCheck;
    d.includeDeletedKey = QStringLiteral("IncludeDeleted");
    d.binding.open = 1016, d.binding.display = 1017, d.binding.detailLayout = 1022, d.binding.detail = 1023;
    d.binding.filterAgain = false;
    d.bound = CorvelModule::BindSecondProgressDisplay;
    d.layoutDetail = CorvelModule::FormatDetailGrid;
    d.removeFilter = CorvelModule::RemoveProgressFilter;
    return d;
}

Descriptor waz() {
    Descriptor d = award(AwardDisplays::WAZ);
    DESCRIBE_TAB_CONTROLS(d, WAZ), DESCRIBE_TAB_SELECTORS(d, WAZ);
    d.boxesAfterAll = {1, 1, 1, 1, 1, -1};
    nouns(d, "Zone", "Zones", "CQ zones", "click to generate a report showing the CQ zones matching the Progress Filter");
    columns(d, {{0, "Zone", ""}, {1, "Mixed", "for Mixed"}, {15, "SSB", "in SSB"}, {16, "CW", "in CW"},
                {17, "RTTY", "in RTTY"}, {18, "AM", "in AM"}, {19, "SSTV", "in SSTV"}, {20, "DIGI", "in Digital"}});
    bands(d, 3, {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"});
    // As wide as the fields hold: a zone of two digits, a status letter.
    for (Column& column : d.columns)
        column.chars = column.field == 0 ? 2 : 1;
    jump(d, "ZONE", false);
    d.keyTip = QStringLiteral(" - CQ Zone");
    d.subject = [](const QString& zone) { return QStringLiteral("CQ Zone ") + zone; };
    d.progressFilter = WAZModule::WAZProgressFilter;
    d.afterFilter = WAZModule::ShowWAZDetail;
    d.showCellInLog = WAZModule::ShowWAZCellInLog;
    detailGrid(d, &UI::WAZProgressGridNavigated, WAZModule::UpdateWAZDetailGrid);
    d.layoutDetail = WAZModule::FormatWAZDetailGrid;
    d.binding.display = 1030, d.binding.detail = 1034, d.binding.filter = 1045, d.binding.end = 1046;
    d.binding.onlyFilledSelectors = false;
    updates(d, WAZModule::CountsForWAZ, WAZModule::NoticeWAZ, "RecomputeWAZZoneProgress", WAZModule::GetRecomputeInProgress);
    d.raise = WAZModule::RaiseWAZProgress;
    d.countsMobileCalls = true; // the raise checks the callsign before leaving mobiles out
    d.rebuildKey = WAZModule::RebuildWAZZone;
    d.traceUpdate = true;
    d.traceItems = WAZModule::WAZTraceItems;
    d.traceEnd = true;
    return d;
}

Descriptor marathon() {
    Descriptor d = award(AwardDisplays::Marathon);
    DESCRIBE_TAB_CONTROLS(d, Marathon), DESCRIBE_TAB_SELECTORS(d, Marathon);
    d.noBand = 4, d.noMode = 17;
    d.boxesAfterAll = {1, 1, -1, -1, -1, -1};
    // Report and Submission are the Marathon's own (the year prompts): no
    // report tip.
    // The mode groups stand before the bands.
    columns(d, {{1, "Name", ""}, {3, "Mixed", "for Mixed"}, {18, "Phone", "in Phone"}, {19, "CW", "in CW"},
                {20, "DIGI", "in Digital"}});
    bands(d, 5, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m"});
    jump(d, "NAME", true);
    d.jumpNeedsOption = true;
    d.progressFilter = MarathonModule::MarathonProgressFilter;
    d.caption = MarathonModule::MarathonCaption;
    d.afterFormat = MarathonModule::AlignMarathonGridColumns;
    d.cellTip = MarathonModule::MarathonCellTip;
    updates(d, nullptr, MarathonModule::NoticeMarathon, "RecomputeMarathonZoneProgress",
            MarathonModule::GetRecomputeInProgress);
    d.raise = MarathonModule::RaiseMarathonProgress;
    d.rebuildKey = MarathonModule::RebuildMarathonCode;
    // A mobile call is judged after its validity (an invalid one is marked
    // broken first).
    d.countsMobileCalls = true;
    d.skippedKey = QStringLiteral("Z");
    d.showCellInLog = MarathonModule::ShowMarathonCellInLog;
    d.lastColumn = 20;
    d.binding.display = 1050;
    d.binding.onlyFilledSelectors = false;
    d.lostEntryLeavesNoRow = true;
    return d;
}

Descriptor iota() {
    Descriptor d = award(AwardDisplays::IOTA);
    DESCRIBE_TAB_CONTROLS(d, IOTA);
    d.bandCombo = &UI::IOTAProgressContFilterCombo, d.modeCombo = &UI::IOTAProgressCategoryFilterCombo;
    nouns(d, "Group", "Groups", "IOTA groups", "click to generate a report showing the IOTA groups matching the Progress Filter");
    columns(d, {{0, "Group", ""}, {2, "Status", ""}, {1, "Mixed", ""}, {4, "HF", ""}, {5, "VHF", ""}});
    d.keyColumns = 2;
    jump(d, "[GROUP]", true);
    d.progressFilter = IOTAModule::IOTAProgressFilter;
    d.caption = IOTAModule::IOTACaption;
    d.reportHead = IOTAModule::IOTAReportHead;
    d.cellTip = IOTAModule::IOTACellTip;
    updates(d, nullptr, IOTAModule::NoticeIOTA, "RecomputeIOTAProgress", IOTAModule::GetRecomputeInProgress);
    d.raise = IOTAModule::RaiseIOTAProgress;
    d.countsMobileCalls = true; // the raise checks the callsign before leaving mobiles out
    d.traceUpdate = true;
    d.traceEnd = true;
    d.afterFormat = IOTAModule::WidenIOTAGroupColumn;
    d.rebuildKey = IOTAModule::RebuildIOTAGroup;
    d.showCellInLog = IOTAModule::ShowIOTACellInLog;
    d.includeDeleted = &UI::IOTAIncludeDeletedCheck;
    d.includeDeletedKey = QStringLiteral("IncludeIOTADeleted");
    d.binding = opening(1100);
    return d;
}

Descriptor vucc() {
    Descriptor d = award(AwardDisplays::VUCC);
    DESCRIBE_TAB_CONTROLS(d, VUCC);
    d.bandCombo = &UI::VUCCProgressBandFilterCombo;
    d.noBand = 1;
    d.clearPanel = [](AwardProgressUI& ui) { ui.VUCCProgressGridSquare.setText(QString()); };
    nouns(d, "Grid Square", "Grid Squares", "Gridsquares", "click to generate a report showing the Gridsquares matching the Progress Filter");
    columns(d, {{0, "Grid   ", ""}, {1, "Mixed", "for Mixed"}});
    bands(d, 2, {"6m", "2m", "1.25m", "70cm", "33cm", "23cm"});
    columns(d, {{8, "Sat", "on satellite"}});
    // Each column as wide as its caption after three blanks, or as its
    // field's text: one status letter; the Grid column's four letters are
    // widened after the layout.
    for (AwardKit::Column& column : d.columns)
        column.chars = column.field == 0 ? 4 : 1;
    d.afterFormat = VUCCModule::WidenVUCCGridColumn;
    jump(d, "GRID", true);
    d.keyTip = QStringLiteral(" - Maidenhead grid square");
    d.subject = [](const QString& grid) { return QStringLiteral("Grid ") + grid; };
    d.progressFilter = VUCCModule::VUCCProgressFilter;
    d.reportHead = VUCCModule::VUCCReportHead;
    updates(d, nullptr, VUCCModule::NoticeVUCC, "RecomputeVUCCProgressGrids", VUCCModule::GetRecomputeInProgress);
    d.raise = VUCCModule::RaiseVUCCProgress;
    d.rebuildKey = VUCCModule::RebuildVUCCGrid;
    // A maritime mobile counts; the raise leaves out the aeronautical.
    d.countsMobileCalls = true;
    d.traceUpdate = true;
    d.showCellInLog = VUCCModule::ShowVUCCCellInLog;
    d.lastColumn = 8;
    d.binding = opening(1200);
    d.binding.clearPanel = true;
    return d;
}

Descriptor was() {
    Descriptor d = award(AwardDisplays::WAS);
    DESCRIBE_TAB_CONTROLS(d, WAS), DESCRIBE_TAB_SELECTORS(d, WAS);
    d.noBand = 2, d.noMode = 18, d.exclusiveSelectors = true;
    nouns(d, "State", "States", "WAS States", "click to generate a report showing the States matching the Progress Filter");
    columns(d, {{0, "State", ""}, {1, "Mixed", "for Mixed"}, {19, "Phone", "in Phone"}, {20, "CW", "in CW"},
                {21, "RTTY", "in RTTY"}, {22, "Digi", "in Digital"}, {23, "SSTV", "in SSTV"}, {24, "FT8", "in FT8"},
                {25, "FT4", "in FT4"}});
    bands(d, 3, {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "1.25m", "70cm"});
    columns(d, {{16, "Sat", "on Satellite"}});
    // Each column as wide as its caption after three blanks, or as its
    // field's text: the two letters of a state, one status letter.
    for (AwardKit::Column& column : d.columns)
        column.chars = column.field == 0 ? 2 : 1;
    jump(d, "STATE", true);
    d.subject = [](const QString& state) { return CorvelModule::StateName(state); };
    d.afterFormat = WASModule::SplitWASProgressGrid;
    updates(d, WASModule::CountsForWAS, WASModule::NoticeWAS, "RecomputeWASStateProgress", WASModule::GetRecomputeInProgress);
    d.raise = WASModule::RaiseWASProgress;
    d.countsMobileCalls = true; // the raise checks the callsign before leaving mobiles out
    d.traceUpdate = true;
    d.traceItems = WASModule::WASTraceItems;
    d.traceEnd = true;
    d.rebuildKey = WASModule::RebuildWASState;
    d.binding = opening(1300);
    return d;
}

Descriptor wpx() {
    Descriptor d = award(AwardDisplays::WPX);
    DESCRIBE_TAB_CONTROLS(d, WPX), DESCRIBE_TAB_SELECTORS(d, WPX);
    d.boxesAfterAll = {0, 1, 1, 1, 1, 0};
    d.noBand = 2, d.noMode = 14, d.exclusiveSelectors = true;
    nouns(d, "Prefix", "Prefixes", "WPX Prefixes",
          "click to generate a report showing the WPX Prefixes matching the Progress Filter");
    columns(d, {{0, "Prefix", ""}, {1, "Mixed", "for Mixed"}, {15, "SSB", "in Phone"}, {16, "CW", "in CW"},
                {17, "Digi", "in Digital"}});
    bands(d, 3, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"});
    // As wide as the fields hold: a prefix of up to eight characters, a status letter.
    for (Column& column : d.columns)
        column.chars = column.field == 0 ? 8 : 1;
    jump(d, "PREFIX", false);
    d.keyTip = QStringLiteral(" - WPX Prefix");
    updates(d, nullptr, WPXModule::NoticeWPX, "RecomputeWPXPrefixProgress", WPXModule::GetRecomputeInProgress);
    d.raise = WPXModule::RaiseWPXProgress;
    d.rebuildKey = WPXModule::RebuildWPXPrefix;
    d.countsMobileCalls = true;
    d.traceUpdate = true;
    d.progressFilter = WPXModule::WPXProgressFilter;
    d.afterFormat = WPXModule::FixWPXProgressGrid;
    d.traceEnd = true;
    d.showCellInLog = WPXModule::ShowWPXCellInLog;
    d.binding = opening(1400);
    return d;
}

#undef DESCRIBE_TAB_CONTROLS
#undef DESCRIBE_TAB_SELECTORS

} // namespace

const Descriptor& descriptor(Award award) {
    // In the order of AwardDisplays::Award.
    static const std::array<Descriptor, AwardDisplays::kAwardCount> table = {dxcc(), waz(),  marathon(), iota(),
                                                                        vucc(), was(), wpx()};
    return table[static_cast<size_t>(award)];
}

bool displayOn(const Descriptor& award) { return AwardTables::DisplayOptionOn(award.id); }

QString tipPhrase(const Descriptor& award, int field) {
    for (const Column& column : award.columns)
        if (column.field == field)
            return column.tip;
    return QString();
}

} // namespace AwardKit
