// The log grid's layout events: splits, column moves and widths, row height,
// scrolling and the posted messages that carry the work out of the events.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/SpotDetails.h"
#include "online/tqsl/TQSL.h"

#include <QLocale>

namespace {

const QString kGridEventsApp = QStringLiteral("Varnoke");

// A frequency box's MHz as kHz with one decimal ("#.0"); "0" when the text
// is no number.
QString kiloHertzText(const QString& megaHertz) {
    bool ok = false;
    const double mhz = megaHertz.trimmed().toDouble(&ok);
    if (!ok)
        return QStringLiteral("0");
    QString text = QString::number(mhz * 1000.0, 'f', 1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

// The splits' sizes read last, kept in the settings.
void saveSplitSizes(const LogGridRules::SplitSizes& splits, const QString& trace) {
    Common::SaveSetting(kGridEventsApp, QStringLiteral("LogGrid"), QStringLiteral("LogGridSplitSize0"),
                        QString::number(splits.size(0)));
    Common::SaveSetting(kGridEventsApp, QStringLiteral("LogGrid"), QStringLiteral("LogGridSplitSize1"),
                        QString::number(splits.size(1)));
    Common::DebugLog(trace + QStringLiteral(", LogGridSplitSize(0) = ") + QString::number(splits.size(0)) +
                     QStringLiteral(", LogGridSplitSize(1) = ") + QString::number(splits.size(1)));
}

} // namespace


void LogPageDisplay::LogGrid_RowResize() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        const double height = LogGrid.rowHeight();
        Common::SaveSetting(kGridEventsApp, QStringLiteral("Configuration"), QStringLiteral("LogRowHeight"),
                            QString::number(static_cast<float>(height)));
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_RowResize, CorvelMain.LogGrid.RowHeight = ") +
                         QString::number(static_cast<float>(height)));
    });
}

// The grid keeps at most two splits, so the operator cannot make a third one
// here: the branch that removes a third split has nothing to do.
void LogPageDisplay::LogGrid_SplitChange() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        const int splits = LogGrid.splitCount();
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_SplitChange, Splits.Count = ") + QString::number(splits));
        if (splits == 1)
            LogGridSplits.read(LogGridSplits.size(0), 0);
        else if (splits == 2)
            LogGridSplits.read(LogGrid.splitSize(0), LogGrid.splitSize(1));
        if (LogGridSplits.changed())
            saveSplitSizes(LogGridSplits, QStringLiteral("CorvelMain.LogGrid_SplitChange: "));
        LogGridSplits.keep(false);
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_SplitChange complete"));
    });
}

void LogPageDisplay::LogGrid_ColMove(int, int) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        LogGrid.postMsg(1);
    });
}

void LogPageDisplay::LogGrid_ColResize(int column) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        ResizedLogGridColumn = column;
        LogGrid.postMsg(2);
    });
}

void LogPageDisplay::LogGrid_Scroll() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        LogGrid.postMsg(3);
    });
}

void LogPageDisplay::LogGrid_KeyPress(int&) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        CorvelModule::SetModified(true, QStringLiteral("CorvelMain.LogGrid_KeyPress"));
    });
}

void LogPageDisplay::LogGrid_MouseDown(int button, int shift, double, double y) {
    LogGridShift = static_cast<qint16>(shift);
    LogGridMouseDownY = y;
    LogGridRightClick = button == 2;
    if (!LogGridRightClick)
        popQSO.setVisible(false);
}

void LogPageDisplay::LogGrid_MouseUp(int, int, double x, double) {
    LogGridMouseUpX = x;
    LogGrid.postMsg(0);
    // The menu follows the press: a right press opens it whichever button
    // is let go.
    if (LogGridRightClick)
        OpenPopupMenuAtPressedRow();
}

void LogPageDisplay::LogGrid_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (LogGridRightClick || !CorvelModule::LogOpen() || logSession().lock().commandInProgress())
            return;
        dao::Recordset& rs = LogPosition.recordset();
        ClickCallsign = CorvelModule::GetQSOField(rs, Item::Call);
        ClickAbsolute = rs.absolutePosition();
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_Click, ClickCallsign = ") + ClickCallsign +
                         QStringLiteral(", ClickAbsolute = ") + QString::number(ClickAbsolute));
        SetRowColFocus(2);
        if (rs.editMode() != dao::EditMode::None)
            rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
        // A QSO that New left where it was added takes its place in the
        // sort once the operator works in the grid; one with unsaved edits
        // waits for its save, which sorts it, so that the display is not
        // rebuilt under the edits.
        if (qsoCommands().RestoreSortPending && !CorvelModule::RecordModified()) {
            qsoCommands().RestoreSortPending = false;
            CorvelModule::RestoreSort(false);
        }
        RowChangeLookupTimer.setEnabled(true);
    });
}

qint16 LogPageDisplay::GetLogGridActiveSplit() const { return LogGridActiveSplit; }

bool LogPageDisplay::AdjustSplitsAfterMouseUp() {
    if (LogGrid.splitCount() < 2) {
        LogGridActiveSplit = 0;
        LogGridSplits.readFirst(LogGrid.splitSize(0));
        return true;
    }
    LogGridSplits.read(LogGrid.splitSize(0), LogGrid.splitSize(1));
    const int sum = LogGridSplits.total();
    if (sum <= 0) {
        // No split has room: nothing tells which one the pointer was in.
        Common::WriteErrorLog(QStringLiteral("CorvelMain.LogGrid_PostEvent: Split Adjustment, split sizes sum to 0"));
        return false;
    }
    const float fraction = static_cast<float>(LogGridSplits.size(0)) / static_cast<float>(sum);
    // The splits' sizes are pixels: the split under the pointer is told by
    // where the divider stands, not by a share of the grid's width.
    LogGridActiveSplit = static_cast<qint16>(LogGrid.splitAt(LogGridMouseUpX));
    if (LogGridSplits.changed())
        saveSplitSizes(LogGridSplits, QStringLiteral("CorvelMain.LogGrid_PostEvent: Split Adjustment") +
                                          QStringLiteral(", SplitFraction = ") + QString::number(fraction));
    LogGridSplits.keep(true);
    return true;
}

void LogPageDisplay::UpdatePopupMenuForCurrentQSO() {
    QSOItemPanels& panels = qsoItemPanels();
    const QString call = panels.Fieldbox[Item::Call].text();
    const QString mode = panels.Fieldbox[Item::Mode].text();
    const QString kHz = kiloHertzText(panels.Fieldbox[Item::Freq].text());
    const QString rxkHz = kiloHertzText(panels.Fieldbox[Item::FREQ_RX].text());
    popQSY.setCaption(QStringLiteral("QSY to ") + kHz + QStringLiteral(" in ") + mode);
    const QString split =
        CorvelModule::GetSpotDetails(panels.Fieldbox[Item::Freq].text(), panels.Fieldbox[Item::FREQ_RX].text()).Notes;
    const QString spot = split.isEmpty() ? QStringLiteral("Spot ") + call + QStringLiteral(" on ") + kHz +
                                               QStringLiteral(" in ") + mode
                                         : QStringLiteral("Spot ") + call + QStringLiteral(" on ") + rxkHz +
                                               QStringLiteral(" (") + split + QStringLiteral(") in ") + mode;
    popSpot.setCaption(spot);
    popSpotNotes.setCaption(spot + QStringLiteral(" with notes"));
    popCallsignProgress.setCaption(QStringLiteral("Display Progress for ") + call);
    // The LoTW upload names the station location of this QSO.
    popLotWUpload.setCaption(LOTW::LoTWUploadMenuCaption());
    LogGridRightClick = false;
    // QSOs of callsigns beginning with "!" are uploaded only when the QSL
    // configuration allows it.
    const bool bang = call.startsWith(QLatin1Char('!'));
    const bool allowed = Options::UploadCallsignExclamationQSOs() || !bang;
    for (Menu* upload : {&popeQSLUpload, &popLotWUpload, &popClubLogUpload, &popQRZUpload})
        upload->setEnabled(allowed);
    const int via = ::Link<QSLTabLink>::current().QSLModeIndex();
    const bool online = via == QSLTabLink::kQSLModeEQSL || via == QSLTabLink::kQSLModeLotW ||
                        via == QSLTabLink::kQSLModeClubLog || via == QSLTabLink::kQSLModeQRZ;
    popAddToQueue.setEnabled(online ? allowed : !bang);
}

void LogPageDisplay::LogGrid_PostEvent(int message) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        switch (message) {
        case 0:
            if (!AdjustSplitsAfterMouseUp())
                break;
            // The item rules see that the grid started this pass (the
            // receive band's rule opens its panel only then).
            ValidatingAfterGridClick = true;
            qsoCommands().GridPostEventValidation = true;
            qsoCommands().ValidFields(false);
            qsoCommands().GridPostEventValidation = false;
            ValidatingAfterGridClick = false;
            if (LogGridRightClick)
                UpdatePopupMenuForCurrentQSO();
            break;
        case 1:
            CorvelModule::SaveLogOrder();
            CorvelModule::PromptConfigurationSave();
            break;
        case 2:
            CorvelModule::UpdateColumnVisibility(ResizedLogGridColumn);
            CorvelModule::UpdateLogGridColumnWidths();
            CorvelModule::PromptConfigurationSave();
            break;
        case 3:
            CorvelModule::SaveHorizontalScroll();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ValidatingAfterGridClick = false;
        qsoCommands().GridPostEventValidation = false;
        Common::ReportError(e, scope.name() + QStringLiteral(", MsgID = ") + QString::number(message));
    }
}
