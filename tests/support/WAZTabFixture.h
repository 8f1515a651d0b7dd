#pragma once

// The WAZ tab over a small log, for the tests of the tab and of the reports
// it reaches: the log of awards/ProgressLog.h with table WAZProgress, the
// display bound to it sorted by zone, the band and mode selectors filled,
// and the window's links (support/AwardWindowLinks.h) installed.
#include "awards/ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "support/AwardWindowLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace testsupport {

// Writes cells of a zone's row ("MIXED", "W").
inline void setWAZZone(dao::Database& db, int zone, std::initializer_list<std::pair<const char*, const char*>> cells) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"));
    rs.findFirst(QStringLiteral("ZONE = '") + QString::number(zone) + QLatin1Char('\''));
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    for (const auto& [field, value] : cells)
        rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
    rs.update();
    rs.close();
}

class WAZTabTest : public ::testing::Test, protected AwardWindowLinks {
protected:
    // WAZ tracked in a log with table WAZProgress and its 40 empty zones;
    // the test sets its zones, then shows the table.
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetWAZProgressDisplayCheck(true);
        db = makeProgressLog(dir.file(QStringLiteral("waz.mdb")), {{"291", "K"}});
        WAZModule::CreateWAZProgressTable(db);
    }
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        closeProgressLog();
        Options::resetNeutralStore();
    }
    // The tab's display over the table, sorted by zone, its selectors on
    // ANY and MIXED (bands ANY, 20M; modes MIXED, SSB, CW) and no filter.
    void showTable() {
        dao::Recordset progress = db.openRecordset(QStringLiteral("WAZProgress"), dao::RecordsetType::Dynaset);
        progress.setSort(QStringLiteral("ZONE"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::WAZ, progress.openRecordset());
        AwardProgressUI& ui = awardProgressUI();
        ui.WAZProgressBandFilterCombo.clear();
        ui.WAZProgressModeFilterCombo.clear();
        const std::pair<const char*, long> bands[] = {{"ANY", 2}, {"20M", 7}};
        for (const auto& [text, data] : bands) {
            ui.WAZProgressBandFilterCombo.addItem(QString::fromLatin1(text));
            ui.WAZProgressBandFilterCombo.setItemData(ui.WAZProgressBandFilterCombo.newIndex(), data);
        }
        const std::pair<const char*, long> modes[] = {{"MIXED", 14}, {"SSB", 15}, {"CW", 16}};
        for (const auto& [text, data] : modes) {
            ui.WAZProgressModeFilterCombo.addItem(QString::fromLatin1(text));
            ui.WAZProgressModeFilterCombo.setItemData(ui.WAZProgressModeFilterCombo.newIndex(), data);
        }
        WAZModule::ClearWAZProgressFilter();
    }
    // The status boxes set without filtering one by one; then, with filter,
    // the grid filtered once.
    static void tick(std::initializer_list<int> boxes, bool filter = false) {
        AwardProgressUI& ui = awardProgressUI();
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        for (int i = 0; i < 6; ++i)
            ui.WAZProgressStatusCheck[i].setValue(std::find(boxes.begin(), boxes.end(), i) != boxes.end() ? 1 : 0);
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        if (filter)
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    }

    TempDir dir;
    dao::Database db;
};

} // namespace testsupport
