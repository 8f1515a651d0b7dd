#include "mainwindow/commands/CallsignProgress.h"

#include "awards/CallsignProgressUI.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "logdb/ProgressTableDefinitions.h"
#include "reports/QSOComments.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A level, or none for an invalid status.
using Level = std::optional<int>;

Level cardLevel(const QString& rcvd, const QString& sent) {
    if (rcvd.isEmpty() || rcvd == QLatin1String(" ") || rcvd == QLatin1String("N") || rcvd == QLatin1String("Q"))
        return 1;
    if (rcvd == QLatin1String("I"))
        return std::nullopt;
    if (rcvd == QLatin1String("R"))
        return sent == QLatin1String("Y") ? 2 : 1;
    if (rcvd == QLatin1String("Y") || rcvd == QLatin1String("S"))
        return 3;
    if (rcvd == QLatin1String("E"))
        return 4;
    if (rcvd == QLatin1String("B"))
        return 5;
    if (rcvd == QLatin1String("M"))
        return 6;
    if (rcvd == QLatin1String("V"))
        return 7;
    return 0;
}

// LoTW and eQSL: the same but for S, which only LoTW counts as confirmed.
Level onlineLevel(const QString& rcvd, bool sConfirms) {
    if (rcvd.isEmpty() || rcvd == QLatin1String(" ") || rcvd == QLatin1String("N") || rcvd == QLatin1String("Q") ||
        rcvd == QLatin1String("R") || rcvd == QLatin1String("U"))
        return 1;
    if (rcvd == QLatin1String("I"))
        return std::nullopt;
    if (rcvd == QLatin1String("Y") || (sConfirms && rcvd == QLatin1String("S")))
        return 3;
    if (rcvd == QLatin1String("V"))
        return 7;
    return 0;
}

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
    try {
        const qint16 bandField = BandProgressField(band);
        const qint16 modeField = ModeProgressField(mode);
        if (statusString.size() != 44 || bandField < 0 || modeField < 0)
            return statusString;
        const int rank = letterRank(StatusString::GetProgress(statusString, bandField, modeField));
        std::vector<Level> levels{cardLevel(qslRcvd, qslSent), onlineLevel(lotwRcvd, true)};
        if (Options::CounteQSLCheck())
            levels.push_back(onlineLevel(eqslRcvd, false));
        int level = 0;
        for (const Level& l : levels) {
            if (!l)
                return statusString;
            level = std::max(level, *l);
        }
        if (level <= rank)
            return statusString;
        return StatusString::SetProgress(statusString, bandField, modeField, GetCallsignStatusChar(level));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateCallsignProgress"));
        return statusString;
    }
}

void FillCallsignProgress(const QString& callsign) {
    try {
        QString status = StatusString::Initialize();
        dao::Recordset qsos =
            GetLogDatabase().openRecordset(QStringLiteral("QSOs"), CriteriaEquals(QStringLiteral("Call"), callsign));
        auto text = [&qsos](const char* field) {
            const dao::Value v = qsos.value(QString::fromLatin1(field));
            return v.isNull() ? QString() : v.toString();
        };
        for (; !qsos.eof(); qsos.moveNext()) {
            if (text("Call") != callsign)
                continue;
            const QString band = text("Band");
            const QString mode = text("Mode");
            const QString card = text("QSL_Rcvd").toUpper();
            const QString sent = text("QSL_Sent").toUpper();
            const QString lotw = text("APP_Varnoke_LotW_QSL_RCVD").toUpper();
            const QString eqsl = text("APP_Varnoke_EQSL_QSL_RCVD").toUpper();
            status = UpdateCallsignProgress(band, mode, card, sent, lotw, eqsl, status);
            if (ModeProgressField(mode) == 17)
                status = UpdateCallsignProgress(band, QStringLiteral("RTTY"), card, sent, lotw, eqsl, status);
        }
        qsos.close();
        callsignProgressUI().StatusString.setText(status);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateCallsignProgress"));
    }
}

} // namespace CorvelModule
