// The captions of the main and Capture windows, and the commands that follow
// the current QSO's modified flag.
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOEditWindow.h"

#include "capture/Capture.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "platform/forms/VbColor.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Words the record count for the caption: 0 gives "no QSOs", 1 gives "1 QSO" and 2 gives "2 QSOs".
QString qsoCountText() {
    try {
        const int count = logPageDisplay().LogPosition.recordset().recordCount();
        if (count == 0)
            return QStringLiteral("no QSOs");
        if (count == 1)
            return QStringLiteral("1 QSO");
        return QString::number(count) + QStringLiteral(" QSOs");
    } catch (const std::exception&) {
        // The failure is logged and turned into text instead of being passed on, so
        // BuildMainCaption can still finish the caption.
        Common::WriteErrorLog(QStringLiteral(
            "CorvelModule.UpdateCaption: unable to reference CorvelMain.LogPosition.Recordset.RecordCount"));
        return QStringLiteral("no QSOs (log inaccessible)");
    }
}

// The text begins with a blank so that it can be appended straight after the QSO count. It is
// empty when no counter is set, when the queue holds nothing and when counting fails.
QString qslQueueText() {
    try {
        const std::function<qint32()>& qslQueueCounter = CorvelModule::GetQSLQueueCounter();
        // Calling an empty std::function would throw, so an unset counter is caught here first.
        if (!qslQueueCounter)
            return QString();
        const qint32 count = qslQueueCounter();
        if (count <= 0)
            return QString();
        if (count == 1)
            return QStringLiteral(" [QSL queue: 1 QSL]");
        return QStringLiteral(" [QSL queue: ") + QString::number(count) + QStringLiteral(" QSLs]");
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

namespace CorvelModule {

// Enables or disables the save and revert commands together with the modified flag. The first save
// button belongs to a control array and may not exist, so it is tested before use.
void ShowModifiedCommands(bool modified) {
    if (qsoCommands().SaveCmd.exists(0))
        qsoCommands().SaveCmd[0].setEnabled(modified);
    qsoCommands().RevertCmd.setEnabled(modified);
}

// Sets the main window's caption in two stages: first the whole text for the closed or open log,
// then the station callsign in braces. With an open log it also recolours the frames and refreshes
// the Capture caption. The step numbers name the stage reached and appear as the state in an error
// report.
void BuildMainCaption(const QString& text) {
    Common::ProcedureScope scope("CorvelModule", "UpdateCaption");
    scope.step(0);
    const QString programName = GetProgramName();
    const QString interopCaption = GetInteropCaption();
    try {
        if (MainFrame::Terminating())
            return;
        if (!LogOpen()) {
            scope.step(6);
            // While the window initialises without a log the caption is left
            // as it is, station part included, so that repeated refreshes
            // during start-up do not pile up station parts.
            if (MainFrame::Initializing())
                return;
            MainFrame::SetCaption(programName + QLatin1Char(' ') + Common::Version() + interopCaption +
                            QStringLiteral(" (no log open)"));
        } else {
            scope.step(1);
            // The count and queue texts are fetched before the form of the caption is chosen, so
            // both are computed even when the given text replaces them.
            const QString countText = qsoCountText();
            scope.step(2);
            const QString queueText = qslQueueText();
            scope.step(3);
            // Blue marks a modified record; 0 is black. The frame around the QSO and the item
            // frames share the colour.
            const long frameColour = RecordModified() ? platform::forms::rgb(0, 0, 255) : 0;
            qsoItemPanels().QSOFrame.setForeColor(frameColour);
            for (int i = 0; i < 8; ++i)
                if (qsoItemPanels().LogFrame.exists(i))
                    qsoItemPanels().LogFrame[i].setForeColor(frameColour);
            scope.step(4);
            CorvelSetup& setup = corvelSetup();
            QString contestText;
            // The contest part appears only when option 4 exists and is chosen. A blank contest
            // name shows as a question mark, and the part carries its own surrounding blanks.
            if (setup.ContestOptionCheck.exists(4) && setup.ContestOptionCheck[4].value() == 1) {
                const QString name = setup.ContestNameCombo.text().trimmed();
                contestText = name.isEmpty() ? QStringLiteral(" Contest: ? ")
                                             : QStringLiteral(" Contest: ") + name + QLatin1Char(' ');
            }
            // The time is set before BuildCaptureCaption runs, because that caption shows
            // GetCurrentTime().
            SetCurrentTime();
            scope.step(5);
            const QString version = Common::Version();
            const QString logName = Common::SimpleName(setup.LogPathname.text());
            QString caption;
            // The first match wins: a given text, then an existing error log, then a filtered log,
            // then the plain form. A filtered log with an error log therefore shows the error log
            // hint and not "(filtered)". The plain form ends like "name : 2 QSOs [QSL queue: 1
            // QSL]".
            if (!text.isEmpty())
                caption = programName + QLatin1Char(' ') + version + contestText + interopCaption +
                          QStringLiteral(" - ") + text;
            else if (Common::GetErrorLogExists())
                caption = QStringLiteral("See ") + programName + QStringLiteral(" Errorlog.txt ") + contestText +
                          interopCaption + QStringLiteral(" - ") + logName + QStringLiteral(" : ") + countText +
                          queueText;
            else if (GetLogFiltered())
                caption = programName + QLatin1Char(' ') + version + contestText + interopCaption +
                          QStringLiteral(" - ") + logName + QStringLiteral(" (filtered): ") + countText + queueText;
            else
                caption = programName + QLatin1Char(' ') + version + contestText + interopCaption +
                          QStringLiteral(" - ") + logName + QStringLiteral(" : ") + countText + queueText;
            // The caption is replaced as a whole before the station part is appended below, so a
            // repeated refresh does not collect several station parts.
            MainFrame::SetCaption(caption);
            BuildCaptureCaption();
        }
        // Trimming serves only the test for a blank callsign; the text in braces is the callsign
        // as configured.
        const QString station = Options::MyCallsign();
        if (station.trimmed().isEmpty())
            MainFrame::SetCaption(MainFrame::Caption() + QStringLiteral(" {no station callsign specified}"));
        else
            MainFrame::SetCaption(MainFrame::Caption() + QStringLiteral(" {") + station + QLatin1Char('}'));
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + QString::number(scope.reached().value_or(0)));
    }
}

// Shows the current time in the configured format, followed by Z for UTC. It does nothing while
// the main window is initialising.
void BuildCaptureCaption() {
    Common::ProcedureScope("CorvelModule", "UpdateCaptureCaption").guard([&] {
        if (MainFrame::Initializing())
            return;
        capture().setCaption(GetProgramName() + QStringLiteral(" Capture @ ") +
                             PanelFormat::FormatDate(GetCurrentTime(), corvelSetup().GetDateTimeFormat()) +
                             QStringLiteral(" Z"));
    });
}

} // namespace CorvelModule
