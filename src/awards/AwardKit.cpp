/*
 * Holds one Descriptor per award: its progress table and fields, the AwardProgressUI controls that
 * belong to it, its wording, and the hooks that differ between awards. Each builder function fills
 * one Descriptor; descriptor() runs them all on its first call and then serves references by
 * award. displayOn and tipPhrase answer from that data, so they need no code per award. A column
 * entry pairs a field number with a caption and a tip, and the order of the entries is independent
 * of the field numbers.
 */
#include "awards/AwardKit.h"

#include "awards/AwardProgressUI.h"
#include "awards/IOTAModule.h"
#include "awards/MarathonModule.h"
#include "awards/VUCCModule.h"
#include "awards/WASModule.h"
#include "awards/WAZModule.h"
#include "common/Options.h"
#include "reference/StateNames.h"

#include <array>
#include <initializer_list>

namespace AwardKit {

namespace {

using UI = AwardProgressUI;

// Band columns: a run of fields from `first`, each shown under its band's
// name with the tip "on <band>".
void addBands(std::vector<Column>& columns, int first, std::initializer_list<const char*> bands) {
    // Field numbers are consecutive, so the bands must be listed in the table's field order
    // without gaps: from first = 3, "160m", "80m" and "40m" become fields 3, 4 and 5. Leaving one
    // out would shift every later band to the wrong field.
    int field = first;
    for (const char* band : bands) {
        const QString name = QString::fromLatin1(band);
        columns.push_back({field++, name, QStringLiteral("on ") + name});
    }
}

QString plainSubject(const QString& key) { return key; }

// This award adds no columns, so tipPhrase finds no entry for it and returns an empty string.
Descriptor dxcc() {
    Descriptor d{};
    d.id = AwardDisplays::DXCC;
    d.name = QStringLiteral("DXCC");
    d.module = QStringLiteral("CorvelModule");
    d.table = QStringLiteral("Progress");
    d.sort = QStringLiteral("Prefix");
    d.fieldCount = 20;
    d.keyField = QStringLiteral("CountryCode");
    // With no ownOption set, -1 makes displayOn return true whatever the options are.
    d.realtimeIndex = -1;
    d.grid = &UI::ProgressGrid;
    d.frame = &UI::ProgressFrame;
    d.filterFrame = &UI::ProgressFilterFrame;
    d.bandCombo = &UI::ProgressBandFilterCombo;
    d.modeCombo = &UI::ProgressModeFilterCombo;
    d.statusBoxes = &UI::ProgressStatusCheck;
    d.reportCmd = &UI::ProgressReportCmd;
    d.position = &UI::ProgressPosition;
    d.subject = plainSubject;
    return d;
}

Descriptor waz() {
    Descriptor d{};
    d.id = AwardDisplays::WAZ;
    d.name = QStringLiteral("WAZ");
    d.module = QStringLiteral("WAZModule");
    d.table = QStringLiteral("WAZProgress");
    d.sort = QStringLiteral("ZONE");
    d.fieldCount = 24;
    d.keyField = QStringLiteral("ZONE");
    d.realtimeIndex = -1;
    // A function rather than a value, so the option is read at each displayOn call and not frozen
    // when the table is built. It takes precedence over realtimeIndex.
    d.ownOption = [] { return Options::WAZProgressDisplayCheck(); };
    d.grid = &UI::WAZProgressGrid;
    d.frame = &UI::WAZProgressFrame;
    d.filterFrame = &UI::WAZProgressFilterFrame;
    d.bandCombo = &UI::WAZProgressBandFilterCombo;
    d.modeCombo = &UI::WAZProgressModeFilterCombo;
    d.statusBoxes = &UI::WAZProgressStatusCheck;
    d.reportCmd = &UI::WAZProgressReportCmd;
    d.position = &UI::WAZProgressPosition;
    d.singular = QStringLiteral("Zone");
    d.plural = QStringLiteral("Zones");
    d.reportEntries = QStringLiteral("CQ zones");
    d.reportTip = QStringLiteral("click to generate a report showing the CQ zones matching the WAZ Progress Filter");
    d.columns = {{0, QStringLiteral("Zone"), QString()},      {1, QStringLiteral("Mixed"), QStringLiteral("for Mixed")},
                 {15, QStringLiteral("SSB"), QStringLiteral("in SSB")}, {16, QStringLiteral("CW"), QStringLiteral("in CW")},
                 {17, QStringLiteral("RTTY"), QStringLiteral("in RTTY")}, {18, QStringLiteral("AM"), QStringLiteral("in AM")},
                 {19, QStringLiteral("SSTV"), QStringLiteral("in SSTV")},
                 {20, QStringLiteral("DIGI"), QStringLiteral("in Digital")}};
    // Appended after the mode columns, so the bands come last in the list although their fields, 3
    // to 12, lie before the modes' 15 to 20.
    addBands(d.columns, 3, {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"});
    d.keyColumns = 1;
    d.jumpField = QStringLiteral("ZONE");
    d.keyTip = QStringLiteral(" - CQ Zone");
    d.subject = [](const QString& zone) { return QStringLiteral("CQ Zone ") + zone; };
    d.progressFilter = WAZModule::WAZProgressFilter;
    d.afterFilter = WAZModule::ShowWAZDetail;
    return d;
}

Descriptor marathon() {
    Descriptor d{};
    d.id = AwardDisplays::Marathon;
    d.name = QStringLiteral("Marathon");
    d.module = QStringLiteral("MarathonModule");
    d.table = QStringLiteral("MarathonProgress");
    // Three different fields serve here: SORTNAME for the sort, CODE as the key and NAME for the
    // jump.
    d.sort = QStringLiteral("SORTNAME");
    d.fieldCount = 21;
    d.keyField = QStringLiteral("CODE");
    d.realtimeIndex = -1;
    d.ownOption = [] { return Options::MarathonProgressDisplayCheck(); };
    d.grid = &UI::MarathonProgressGrid;
    d.frame = &UI::MarathonProgressFrame;
    d.filterFrame = &UI::MarathonProgressFilterFrame;
    d.bandCombo = &UI::MarathonProgressBandFilterCombo;
    d.modeCombo = &UI::MarathonProgressModeFilterCombo;
    d.statusBoxes = &UI::MarathonProgressStatusCheck;
    d.reportCmd = &UI::MarathonProgressReportCmd;
    d.position = &UI::MarathonProgressPosition;
    // Fields 4 and 17 have no entry in the columns below: 4 lies between Mixed and the bands, 17
    // between the bands and the modes. A change of the field layout must move these two numbers
    // along with the columns.
    d.noBand = 4;
    d.noMode = 17;
    // Report and Submission are the Marathon's own (the year prompts).
    d.columns = {{1, QStringLiteral("Name"), QString()}, {3, QStringLiteral("Mixed"), QStringLiteral("for Mixed")}};
    // Twelve bands take fields 5 to 16. This list includes 60m and 2m, which the WAZ list lacks,
    // so the two cannot be shared.
    addBands(d.columns, 5, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m"});
    d.columns.push_back({18, QStringLiteral("Phone"), QStringLiteral("in Phone")});
    d.columns.push_back({19, QStringLiteral("CW"), QStringLiteral("in CW")});
    d.columns.push_back({20, QStringLiteral("DIGI"), QStringLiteral("in Digital")});
    d.keyColumns = 1;
    d.jumpField = QStringLiteral("NAME");
    d.jumpLetters = true;
    d.jumpNeedsOption = true;
    d.subject = plainSubject;
    d.progressFilter = MarathonModule::MarathonProgressFilter;
    d.caption = MarathonModule::MarathonCaption;
    d.cellTip = MarathonModule::MarathonCellTip;
    return d;
}

Descriptor iota() {
    Descriptor d{};
    d.id = AwardDisplays::IOTA;
    d.name = QStringLiteral("IOTA");
    d.module = QStringLiteral("IOTAModule");
    d.table = QStringLiteral("IOTAProgress");
    d.sort = QStringLiteral("GROUP");
    d.fieldCount = 6;
    d.keyField = QStringLiteral("GROUP");
    // displayOn passes this index to RealtimeProgressDisplayCheck. It numbers the options, not the
    // awards: IOTA, VUCC, WAS and WPX use 0 to 3, while their places in the descriptor table are 3
    // to 6.
    d.realtimeIndex = 0;
    d.grid = &UI::IOTAProgressGrid;
    d.frame = &UI::IOTAProgressFrame;
    d.filterFrame = &UI::IOTAProgressFilterFrame;
    // Neither bandCombo nor modeCombo is set for this award, and vucc() sets only bandCombo, so
    // code using these members must allow for awards without them.
    d.statusBoxes = &UI::IOTAProgressStatusCheck;
    d.reportCmd = &UI::IOTAProgressReportCmd;
    d.position = &UI::IOTAProgressPosition;
    d.singular = QStringLiteral("Group");
    d.plural = QStringLiteral("Groups");
    d.reportEntries = QStringLiteral("IOTA groups");
    d.reportTip = QStringLiteral("click to generate a report showing the IOTA groups matching the Progress Filter");
    d.columns = {{0, QStringLiteral("Group"), QString()},
                 {2, QStringLiteral("Status"), QString()},
                 {1, QStringLiteral("Mixed"), QString()},
                 {4, QStringLiteral("HF"), QString()},
                 {5, QStringLiteral("VHF"), QString()}};
    // Group and Status both count as key columns. AwardGridFormat::Format left-aligns key columns
    // and does not turn their "F" into "C".
    d.keyColumns = 2;
    // GROUP is an SQL keyword; the brackets make it read as a field name where it stands in a
    // query or criterion.
    d.jumpField = QStringLiteral("[GROUP]");
    d.jumpLetters = true;
    d.subject = plainSubject;
    d.progressFilter = IOTAModule::IOTAProgressFilter;
    d.caption = IOTAModule::IOTACaption;
    d.reportHead = IOTAModule::IOTAReportHead;
    d.cellTip = IOTAModule::IOTACellTip;
    return d;
}

Descriptor vucc() {
    Descriptor d{};
    d.id = AwardDisplays::VUCC;
    d.name = QStringLiteral("VUCC");
    d.module = QStringLiteral("VUCCModule");
    d.table = QStringLiteral("VUCCProgress");
    d.sort = QStringLiteral("GRID");
    d.fieldCount = 9;
    d.keyField = QStringLiteral("GRID");
    d.realtimeIndex = 1;
    d.grid = &UI::VUCCProgressGrid;
    d.frame = &UI::VUCCProgressFrame;
    d.filterFrame = &UI::VUCCProgressFilterFrame;
    d.bandCombo = &UI::VUCCProgressBandFilterCombo;
    d.statusBoxes = &UI::VUCCProgressStatusCheck;
    d.reportCmd = &UI::VUCCProgressReportCmd;
    d.position = &UI::VUCCProgressPosition;
    // Field 1 is also the Mixed column here, whereas marathon(), was() and wpx() give a field that
    // has no column.
    d.noBand = 1;
    d.singular = QStringLiteral("Grid");
    d.plural = QStringLiteral("Grids");
    d.reportEntries = QStringLiteral("Gridsquares");
    d.reportTip = QStringLiteral("click to generate a report showing the Gridsquares matching the Progress Filter");
    // The three trailing spaces are part of the caption, so a column width measured from the
    // caption text includes them.
    d.columns = {{0, QStringLiteral("Grid   "), QString()}, {1, QStringLiteral("Mixed"), QStringLiteral("for Mixed")}};
    addBands(d.columns, 2, {"6m", "2m", "1.25m", "70cm", "33cm", "23cm"});
    d.columns.push_back({8, QStringLiteral("Sat"), QStringLiteral("on satellite")});
    d.keyColumns = 1;
    d.jumpField = QStringLiteral("GRID");
    d.jumpLetters = true;
    d.keyTip = QStringLiteral(" - Maidenhead grid square");
    d.subject = [](const QString& grid) { return QStringLiteral("Grid ") + grid; };
    d.progressFilter = VUCCModule::VUCCProgressFilter;
    d.reportHead = VUCCModule::VUCCReportHead;
    return d;
}

Descriptor was() {
    Descriptor d{};
    d.id = AwardDisplays::WAS;
    d.name = QStringLiteral("WAS");
    d.module = QStringLiteral("WASModule");
    d.table = QStringLiteral("WASProgress");
    d.sort = QStringLiteral("STATE");
    d.fieldCount = 26;
    d.keyField = QStringLiteral("STATE");
    d.realtimeIndex = 2;
    d.grid = &UI::WASProgressGrid;
    d.frame = &UI::WASProgressFrame;
    d.filterFrame = &UI::WASProgressFilterFrame;
    d.bandCombo = &UI::WASProgressBandFilterCombo;
    d.modeCombo = &UI::WASProgressModeFilterCombo;
    d.statusBoxes = &UI::WASProgressStatusCheck;
    d.reportCmd = &UI::WASProgressReportCmd;
    d.position = &UI::WASProgressPosition;
    d.noBand = 2;
    d.noMode = 18;
    d.singular = QStringLiteral("State");
    d.plural = QStringLiteral("States");
    d.reportEntries = QStringLiteral("WAS States");
    d.reportTip = QStringLiteral("click to generate a report showing the States matching the Progress Filter");
    d.columns = {{0, QStringLiteral("State"), QString()},       {1, QStringLiteral("Mixed"), QStringLiteral("for Mixed")},
                 {19, QStringLiteral("Phone"), QStringLiteral("in Phone")}, {20, QStringLiteral("CW"), QStringLiteral("in CW")},
                 {21, QStringLiteral("RTTY"), QStringLiteral("in RTTY")},   {22, QStringLiteral("Digi"), QStringLiteral("in Digital")},
                 {23, QStringLiteral("SSTV"), QStringLiteral("in SSTV")},   {24, QStringLiteral("FT8"), QStringLiteral("in FT8")},
                 {25, QStringLiteral("FT4"), QStringLiteral("in FT4")}};
    addBands(d.columns, 3, {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "1.25m", "70cm"});
    // Field 16 continues the run of thirteen bands in 3 to 15. It is added by itself because
    // addBands would make its tip "on Sat".
    d.columns.push_back({16, QStringLiteral("Sat"), QStringLiteral("on Satellite")});
    d.keyColumns = 1;
    d.jumpField = QStringLiteral("STATE");
    d.jumpLetters = true;
    // The key goes through a name lookup instead of getting a prefix, so the subject is
    // StateName's result and not the raw key.
    d.subject = [](const QString& state) { return CorvelModule::StateName(state); };
    d.exclusiveSelectors = true;
    // No other award sets this hook, so a change to how grids are formatted needs a check against
    // this one too.
    d.afterFormat = WASModule::SplitWASProgressGrid;
    return d;
}

Descriptor wpx() {
    Descriptor d{};
    d.id = AwardDisplays::WPX;
    d.name = QStringLiteral("WPX");
    d.module = QStringLiteral("WPXModule");
    d.table = QStringLiteral("WPXProgress");
    d.sort = QStringLiteral("PREFIX");
    d.fieldCount = 18;
    d.keyField = QStringLiteral("PREFIX");
    d.realtimeIndex = 3;
    d.grid = &UI::WPXProgressGrid;
    d.frame = &UI::WPXProgressFrame;
    d.filterFrame = &UI::WPXProgressFilterFrame;
    d.bandCombo = &UI::WPXProgressBandFilterCombo;
    d.modeCombo = &UI::WPXProgressModeFilterCombo;
    d.statusBoxes = &UI::WPXProgressStatusCheck;
    d.reportCmd = &UI::WPXProgressReportCmd;
    d.position = &UI::WPXProgressPosition;
    d.noBand = 2;
    d.noMode = 14;
    d.singular = QStringLiteral("Prefix");
    d.plural = QStringLiteral("Prefixes");
    d.reportEntries = QStringLiteral("WPX Prefixes");
    d.reportTip = QStringLiteral("click to generate a report showing the WPX Prefixes matching the Progress Filter");
    // Caption and tip are independent: field 15 is headed "SSB", but its tip says "in Phone".
    d.columns = {{0, QStringLiteral("Prefix"), QString()},
                 {1, QStringLiteral("Mixed"), QStringLiteral("for Mixed")},
                 {15, QStringLiteral("SSB"), QStringLiteral("in Phone")},
                 {16, QStringLiteral("CW"), QStringLiteral("in CW")},
                 {17, QStringLiteral("Digi"), QStringLiteral("in Digital")}};
    addBands(d.columns, 3, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"});
    d.keyColumns = 1;
    d.jumpField = QStringLiteral("PREFIX");
    d.keyTip = QStringLiteral(" - WPX Prefix");
    d.subject = plainSubject;
    d.exclusiveSelectors = true;
    return d;
}

} // namespace

// The table is built once and is const, so the returned reference stays valid until the program's
// statics are destroyed. The index is not checked: award must be a real enumerator, not a count.
// Fewer builders than kAwardCount would leave blank descriptors at the end; more would not
// compile.
const Descriptor& descriptor(Award award) {
    // In the order of AwardDisplays::Award.
    static const std::array<Descriptor, AwardDisplays::kAwardCount> table = {dxcc(), waz(),  marathon(), iota(),
                                                                        vucc(), was(), wpx()};
    return table[static_cast<size_t>(award)];
}

// The award's own option decides if there is one. Otherwise a negative index means on, and an
// index of 0 or more selects an option: WAZ follows its own check, DXCC is on, and VUCC reads
// option 1.
bool displayOn(const Descriptor& award) {
    if (award.ownOption)
        return award.ownOption();
    return award.realtimeIndex < 0 || Options::RealtimeProgressDisplayCheck(award.realtimeIndex);
}

QString tipPhrase(const Descriptor& award, int field) {
    // The match is on the field number, not the place in the list: WAZ field 5 gives "on 40m". An
    // empty result can mean a column without a tip, such as the WAZ zone, or a field that has no
    // column.
    for (const Column& column : award.columns)
        if (column.field == field)
            return column.tip;
    return QString();
}

} // namespace AwardKit
