/*
 * Filters again each award whose display option is on. An exception ends the whole pass, so the
 * awards after the failing one are skipped.
 */
#include "mainwindow/CorvelMain.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"

void CorvelMain::UpdateProgressFilters() {
    try {
        for (int a = AwardDisplays::DXCC; a < AwardDisplays::kAwardCount; ++a) {
            const auto award = static_cast<AwardDisplays::Award>(a);
            if (AwardDisplays::DisplayOptionOn(award))
                AwardDisplays::FilterAgain(award);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateProgressFilters"));
    }
}
