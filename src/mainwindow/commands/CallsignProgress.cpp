/*
 * Folds one QSO's confirmation statuses into a single cell of a callsign's progress string. Each
 * service's status becomes a level, the highest level is compared with the rank of the letter
 * already in the cell, and the cell is rewritten only when the level is higher. The input string
 * doubles as the "nothing to do" result, so callers get it back on every path that changes
 * nothing.
 */
#include "mainwindow/commands/CallsignProgress.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSLStatusRank.h"
#include "reports/ReportStatusLevels.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A level, or none for an invalid status.
using Level = std::optional<int>;

// The level a service's received status gives (logdb/qso/QSLStatusRank.h).
Level serviceLevel(CorvelModule::QSLService service, const QString& rcvd, const QString& sent = QString()) {
    const int level = CorvelModule::QSLServiceLevel(service, rcvd, sent);
    return level < 0 ? std::nullopt : Level(level);
}

// The position in the list is the order of merit: W gives 1, R gives 2, V gives 7, anything else
// 0. The length test matters because indexOf finds an empty string at 0, which would rank a blank
// as W.
int letterRank(const QString& letter) {
    static const QString letters = QStringLiteral("WRFEBMV");
    const qsizetype at = letter.size() == 1 ? letters.indexOf(letter) : -1;
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

} // namespace

namespace CorvelModule {

QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                               const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                               const QString& statusString) {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        const qint16 bandField = BandProgressField(band);
        const qint16 modeField = ModeProgressField(mode);
        if (statusString.size() != 44 || bandField < 0 || modeField < 0)
            return statusString;
        const int rank = letterRank(StatusString::GetProgress(statusString, bandField, modeField));
        using CorvelModule::QSLService;
        std::vector<Level> levels{serviceLevel(QSLService::Card, qslRcvd, qslSent),
                                  serviceLevel(QSLService::LoTW, lotwRcvd)};
        if (Options::CounteQSLCheck())
            levels.push_back(serviceLevel(QSLService::eQSL, eqslRcvd));
        // One invalid status stops the update even if another service confirms. Otherwise the best
        // level wins: with levels 0 and 3, a cell at R (rank 2) is rewritten, while one at F (rank
        // 3) stays.
        int level = 0;
        for (const Level& l : levels) {
            if (!l)
                return statusString;
            level = std::max(level, *l);
        }
        if (level <= rank)
            return statusString;
        return StatusString::SetProgress(statusString, bandField, modeField, GetCallsignStatusChar(level));
    }, statusString);
}

} // namespace CorvelModule
