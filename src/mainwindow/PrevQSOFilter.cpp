// The previous QSOs with the callsign being entered: the harvest of the
// items that do not change from one QSO with a station to the next.
#include "mainwindow/PrevQSOFilter.h"

#include "adif/Overrides.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/LogDisplayFilter.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/PrevQSOFields.h"
#include "platform/forms/EventLoop.h"
#include "mainwindow/QSOItemPanels.h"

namespace {

// Taken from any QSO with the base callsign, and only from QSOs with the
// very same callsign.
constexpr int kAnyCallItems[] = {Item::Name, Item::QSL_Via, Item::ADDRESS, Item::EMAIL, Item::WEB};
constexpr int kSameCallItems[] = {Item::DXCCPrefix,
                                  Item::DXCCID,
                                  Item::QTH,
                                  Item::State,
                                  Item::CONT,
                                  Item::ITUZ,
                                  Item::CQZ,
                                  Item::IOTA,
                                  Item::CNTY,
                                  Item::GRIDSQUARE,
                                  Item::ARRL_SECT,
                                  Item::LAT,
                                  Item::LON,
                                  Item::APP_Varnoke_LotW_MEMBER,
                                  Item::APP_Varnoke_EQSL_MEMBER,
                                  Item::APP_Varnoke_DOK,
                                  Item::APP_Varnoke_REGION};

bool confirmingStatus(const QString& status) {
    return status.size() == 1 && QStringLiteral("VSYEBM").contains(status);
}

QString prevRowText(const dao::Recordset& rs, int item) {
    const dao::Value v = rs.value(CorvelModule::QSOFieldName(item));
    if (v.isNull())
        return QString();
    const QString text = v.toString();
    // A number item's unset value is no value to carry.
    const qint16 type = CorvelModule::QSOFieldType(item);
    if ((type == 4 && text == QStringLiteral("-1")) || ((type == 6 || type == 7) && text == QStringLiteral("0")))
        return QString();
    return text;
}

// Only letters, digits and "/" may stand in the LIKE patterns, so that a
// callsign cannot bring wildcards of its own.
bool plainCallsign(const QString& text) {
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('/'))
            return false;
    return !text.isEmpty();
}

} // namespace

namespace CorvelModule {

QString PrevQSOCriteria(const QString& baseCallsign) {
    const QString exact = QLatin1Char('(') + CriteriaEquals(QStringLiteral("Call"), baseCallsign) + QLatin1Char(')');
    if (!plainCallsign(baseCallsign))
        return exact;
    QString quoted = baseCallsign;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return exact + QStringLiteral(" OR ([Call] LIKE '*/") + quoted + QStringLiteral("') OR ([Call] LIKE '") + quoted +
           QStringLiteral("/*') OR ([Call] LIKE '*/") + quoted + QStringLiteral("/*')");
}

void FilterPrevQSOs(const QString& callsign) {
    int state = 1;
    try {
        ClearPrevQSOFields();
        const QString call = callsign.trimmed().toUpper();
        const QString base = Common::BaseCallsign(call);
        if (!LogOpen() || base.isEmpty())
            return;
        // A callsign that an override places elsewhere now takes nothing
        // from its earlier QSOs.
        if (ADIF::FindOverride(call, QString()) != -1)
            return;
        state = 2;
        // Candidates by pattern, each then checked for the same base callsign.
        const QString criteria = PrevQSOCriteria(base);
        dao::Recordset qsos = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Dynaset);
        qsos.setFilter(criteria);
        qsos.setSort(QStringLiteral("QSO_Begin DESC"));
        dao::Recordset shown = qsos.openRecordset();
        const QString current = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text();
        CorvelSetup& setup = corvelSetup();
        state = 3;
        bool gridTaken = false;
        for (; !shown.eof(); shown.moveNext()) {
            const QString rowCall = prevRowText(shown, 1).toUpper();
            if (Common::BaseCallsign(rowCall) != base)
                continue;
            if (!current.isEmpty() && prevRowText(shown, 53) == current)
                continue;
            auto take = [&](int item) {
                if (!GetPrevQSOField(static_cast<qint16>(item)).isEmpty())
                    return false;
                const QString value = prevRowText(shown, item);
                if (value.trimmed().isEmpty())
                    return false;
                SetPrevQSOField(static_cast<qint16>(item), value);
                if (!GetPrevQSOValid())
                    SetPrevQSOField(Item::Call, call);
                SetPrevQSOValid(true);
                return true;
            };
            for (int item : kAnyCallItems)
                take(item);
            if (rowCall != call)
                continue;
            for (int item : kSameCallItems)
                if (take(item) && item == Item::GRIDSQUARE && !gridTaken) {
                    gridTaken = true;
                    const QString card = shown.value(QStringLiteral("QSL_Rcvd")).toString();
                    const QString lotw = shown.value(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD")).toString();
                    const QString lotwItems = shown.value(QStringLiteral("APP_Varnoke_LotWConfirmation")).toString();
                    SetPrevQSOGridConfirmed(confirmingStatus(card) ||
                                            (confirmingStatus(lotw) && lotwItems.contains(QLatin1Char('G'))));
                }
            for (int item = Item::FirstUserDefined; item <= Item::LastUserDefined; ++item)
                if (setup.UDFHarvest.exists(item - Item::FirstUserDefined) &&
                    setup.UDFHarvest[item - Item::FirstUserDefined].value() == 1)
                    take(item);
        }
        shown.close();
        qsos.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FilterPrevQSOs, State = ") + QString::number(state));
    }
}

} // namespace CorvelModule

void LogPageDisplay::ShowPrevQSOs(const QString& callsign, bool remoteRequest, qint16 focusMode,
                              bool ignoreContestMode) {
    Q_UNUSED(remoteRequest);
    Q_UNUSED(ignoreContestMode);
    int state = 1;
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.ShowPrevQSOs Callsign = ") + callsign);
        // An empty filter box shows the whole log again.
        if (FilterField.text().isEmpty()) {
            CorvelModule::FilterDisplay(QString(), QStringLiteral("Filter: None "), true, false);
            Common::DebugLog(QStringLiteral("CorvelMain.ShowPrevQSOs complete, no FilterField"));
            return;
        }
        // The Log Page Display shows the QSOs with the filter box's callsign
        // in its portable forms, and the current QSO stays current. Its
        // previous QSOs are then harvested. Outside the new-QSO
        // initialisation the current QSO's changes are stored first. Inside
        // it (row changes ignored) the QSO being initialised is shown with
        // them and keeps them unstored: the initialisation's own store
        // decides whether it is written, and a failed run writes nothing.
        state = 2;
        const QString base = Common::BaseCallsign(FilterField.text().trimmed().toUpper());
        const QString caption = QStringLiteral("Filter: Previous QSOs with ") + base;
        if (!base.isEmpty() && RowColChangeIgnored) {
            if (!CorvelModule::FilterDisplayKeepingCurrent(CorvelModule::PrevQSOCriteria(base), caption))
                Common::DebugLog(QStringLiteral("CorvelMain.ShowPrevQSOs: display kept its rows"));
        } else if (!base.isEmpty() &&
                   !CorvelModule::FilterDisplay(CorvelModule::PrevQSOCriteria(base), caption, true, false)) {
            Common::DebugLog(QStringLiteral("CorvelModule.FilterPrevQSOs: FilterDisplay failed"));
            return;
        }
        state = 3;
        CorvelModule::FilterPrevQSOs(FilterField.text());
        state = 4;
        CorvelModule::UpdateCaption(QString());
        if (focusMode == 3 && corvelMain().TabbedDialog.tab() == 0) {
            qsoItemPanels().SafeFocus(FilterField, false);
        }
        FilterField.setSelStart(0);
        FilterField.setSelLength(static_cast<int>(FilterField.text().size()));
        CorvelModule::EnableLogActions(true, QString(), false);
        Common::DebugLog(QStringLiteral("CorvelMain.ShowPrevQSOs complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ShowPrevQSOs, State = ") + QString::number(state) +
                                   QStringLiteral(", CorvelMain.FilterField.Text = ") + FilterField.text());
    }
}

void LogPageDisplay::DoShowPrevQSOs(const QString& callsign) {
    CorvelMain& main = corvelMain();
    if (main.MainCommandInProgress())
        return;
    try {
        main.SetCommandInProgress(true);
        main.SetMousePointer(11);
        FilterField.setText(Common::BaseCallsign(callsign));
        ShowPrevQSOs(callsign, false, 0, false);
        platform::forms::doEvents();
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DoShowPrevQSOs"));
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
    }
}
