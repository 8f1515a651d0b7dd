// The filter selectors of the award tracking window (one band and mode pair
// per award, each entry carrying its progress table column) and of the DXCC
// credits window (band, mode and entity prefix).
#include "awards/window/AwardFilterSelectors.h"

#include "awards/window/AwardProgressUI.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "logdb/schema/WASProgressTableDefinitions.h"
#include "logdb/schema/WPXProgressTableDefinitions.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/EntitySelectors.h"
#include "reference/RefDbHelpers.h"

#include <utility>
#include <vector>

namespace CorvelModule {

namespace {

using FilterEntries = std::vector<std::pair<QString, long>>;

// Appends the entries in order, each with its progress table column as item data.
void appendFilterEntries(platform::forms::ComboBox& box, const FilterEntries& entries) {
    for (const auto& [text, column] : entries) {
        box.addItem(text);
        box.setItemData(box.newIndex(), column);
    }
}

// Appends texts without item data.
void appendFilterTexts(platform::forms::ComboBox& box, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        box.addItem(QString::fromLatin1(text));
}

// "ANY" with its code, then each band with the column that follows it.
FilterEntries bandFilterEntries(long anyCode, long firstColumn, std::initializer_list<const char*> bands) {
    FilterEntries entries{{QStringLiteral("ANY"), anyCode}};
    long column = firstColumn;
    for (const char* band : bands)
        entries.emplace_back(QString::fromLatin1(band), column++);
    return entries;
}

} // namespace

void InitializeAwardFilterCombos() {
    AwardProgressUI& ui = awardProgressUI();
    DXCCCreditUI& credit = dxccCreditUI();

    // DXCC: the Progress table's band columns M160 (3) to M2 (13).
    appendFilterEntries(ui.ProgressBandFilterCombo,
                        bandFilterEntries(-1, 3, {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M",
                                                  "2M"}));
    appendFilterTexts(credit.DXCCCreditBandFilterCombo,
                      {"ANY", "160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"});
    appendFilterTexts(credit.DXCCCreditModeFilterCombo, {"MIXED", "PHONE", "CW", "DATA", "SATELLITE"});

    // WAZ: NOBAND (2), M160 (3) to M6 (12); NOMODE (14), SSB, CW, RTTY, then
    // SSTV and DIGITAL before AM.
    appendFilterEntries(ui.WAZProgressBandFilterCombo,
                        bandFilterEntries(2, 3, {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"}));
    appendFilterEntries(ui.WAZProgressModeFilterCombo, {{QStringLiteral("MIXED"), 14},
                                                        {QStringLiteral("SSB"), 15},
                                                        {QStringLiteral("CW"), 16},
                                                        {QStringLiteral("RTTY"), 17},
                                                        {QStringLiteral("SSTV"), 19},
                                                        {QStringLiteral("DIGI"), 20},
                                                        {QStringLiteral("AM"), 18}});

    // CQ DX Marathon: NOBAND (4), M160 (5) to M2 (16); NOMODE (17), SSB, CW, DIGITAL.
    appendFilterEntries(ui.MarathonProgressBandFilterCombo,
                        bandFilterEntries(4, 5, {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M",
                                                 "6M", "2M"}));
    appendFilterEntries(ui.MarathonProgressModeFilterCombo, {{QStringLiteral("MIXED"), 17},
                                                             {QStringLiteral("PHONE"), 18},
                                                             {QStringLiteral("CW"), 19},
                                                             {QStringLiteral("DIGI"), 20}});

    // IOTA: read by their texts.
    appendFilterTexts(ui.IOTAProgressContFilterCombo, {"ALL", "AF", "AN", "AS", "EU", "NA", "OC", "SA"});
    appendFilterTexts(ui.IOTAProgressCategoryFilterCombo, {"ANY", "HF", "VHF"});

    // VUCC: MIXED (1), M6 (2) to SAT (8).
    appendFilterEntries(ui.VUCCProgressBandFilterCombo,
                        bandFilterEntries(1, 2, {"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "SAT"}));

    // WAS and WPX: the award's own column names (WAS bands up to Sat, without EME).
    FilterEntries wasBands{{QStringLiteral("ANY"), 2}};
    for (qint16 c = 3; c <= 16; ++c)
        wasBands.emplace_back(WASProgressTableDefinitions::WASBandFieldName(c), c);
    appendFilterEntries(ui.WASProgressBandFilterCombo, wasBands);
    FilterEntries wasModes{{QStringLiteral("MIXED"), 18}};
    for (qint16 c = 19; c <= 25; ++c)
        wasModes.emplace_back(WASProgressTableDefinitions::WASModeFieldName(c), c);
    appendFilterEntries(ui.WASProgressModeFilterCombo, wasModes);

    FilterEntries wpxBands{{QStringLiteral("ANY"), 2}};
    for (qint16 c = 3; c <= 13; ++c)
        wpxBands.emplace_back(WPXProgressTableDefinitions::WPXBandFieldName(c), c);
    appendFilterEntries(ui.WPXProgressBandFilterCombo, wpxBands);
    FilterEntries wpxModes{{QStringLiteral("MIXED"), 14}};
    for (qint16 c = 15; c <= 17; ++c)
        wpxModes.emplace_back(WPXProgressTableDefinitions::WPXModeFieldName(c), c);
    appendFilterEntries(ui.WPXProgressModeFilterCombo, wpxModes);
}

void InitializeDXCCCreditPrefixFilter() {
    try {
        platform::forms::ComboBox& box = dxccCreditUI().DXCCCreditPrefixFilterCombo;
        const QString shown = box.listIndex() > 0 ? box.text() : QString();
        box.clear();
        box.addItem(QStringLiteral("ANY"));
        dao::Recordset dxcc = GetDXCCRecordset();
        if (dxcc.recordCount() > 0)
            dxcc.moveFirst();
        for (; !dxcc.eof(); dxcc.moveNext())
            box.addItem(refdb::text(dxcc, "DXCCPrefix"));
        ReselectEntry(box, shown, [](bool) {});
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("InitializeDXCCCombo"));
    }
}

} // namespace CorvelModule
