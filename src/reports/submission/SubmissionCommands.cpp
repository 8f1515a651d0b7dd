#include "reports/submission/DXCCSubmission.h"

#include "awards/vucc/VUCCSubmission.h"
#include "awards/was/WASSubmissionFilter.h"
#include "awards/waz/WAZVerification.h"
#include "awards/wpx/WPXSubmission.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/VUCCReports.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZSubmission.h"
#include "reports/awardreports/WPXSubmission.h"
#include "reports/submission/DXCCSubmissionRules.h"
#include "reports/submission/DXCCSubmissionSelection.h"
#include "reports/submission/SubmissionCommandFrame.h"
#include "reports/submission/SubmissionPasses.h"
#include "reports/submission/SubmissionReports.h"

#include <QWidget>

#include <optional>

using CorvelModule::SubmissionCommand;
using CorvelModule::SubmissionCommandFrame;
using CorvelModule::SubmissionCommandKind;
using CorvelModule::SubmissionCommandOf;

namespace {

constexpr int kCtrlMask = 2;

void tell(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
}

// The DXCC assembly writes no report: its result is the QSOs it marked,
// which the operator hears of (nothing when it did not run, having said why).
void tellAssembled(int marked) {
    if (marked < 0)
        return;
    if (marked == 0) {
        tell(QStringLiteral("no QSO in the Log Page Display was added to the DXCC submission: none brings a credit "
                            "that is not already verified or submitted"));
        return;
    }
    tell(QString::number(marked) + (marked == 1 ? QStringLiteral(" QSO was") : QStringLiteral(" QSOs were")) +
         QStringLiteral(" added to the DXCC submission and marked 'S'; View Submission shows the submission"));
}

const QString& bothSourcesDisabled() {
    static const QString text = QStringLiteral("both 'QSL cards' and 'LotW confirmations' are disabled");
    return text;
}

// The award the selector names, compared upper-cased, as the index of the
// source box arrays (-1 for none).
int awardOf(const QString& selectorText) {
    static const struct {
        const char* name;
        int award;
    } awards[] = {{"DXCC", DXCCSubmission::kDXCC}, {"IOTA", DXCCSubmission::kIOTA}, {"VUCC", DXCCSubmission::kVUCC},
                  {"WPX", DXCCSubmission::kWPX},   {"WAS", DXCCSubmission::kWAS},   {"WAZ", DXCCSubmission::kWAZ}};
    const QString upper = selectorText.toUpper();
    for (const auto& a : awards)
        if (upper == QLatin1String(a.name))
            return a.award;
    return -1;
}

// False when the configuration gives DXCC neither cards nor LoTW (said).
bool dxccSourcesEnabled() {
    if (Options::DXCCSubmitCardsCheck() || Options::DXCCSubmitLotWCheck())
        return true;
    tell(bothSourcesDisabled());
    return false;
}

// The eQSL service's name in texts.
QString eQSLName() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"),
                                    QStringLiteral("eQSLServiceName"), QStringLiteral("eQSL"));
}

// Runs the command's body inside the frame; a failure of the body is the
// command's, reported under its trace name.
template <class Body>
void framed(SubmissionCommand command, Body&& body) {
    SubmissionCommandFrame frame(command);
    if (!frame.proceed())
        return;
    try {
        body(frame);
    } catch (const std::exception& e) {
        frame.fail(e);
    }
}

template <class Body>
void framed(SubmissionCommandKind kind, Body&& body) {
    framed(SubmissionCommandOf(kind), std::forward<Body>(body));
}

} // namespace

bool DXCCSubmission::sourceOn(const ControlArray<CheckBox>& boxes, int award) const {
    return boxes.exists(award) && boxes[award].value() != 0;
}

// Every command first parks the focus on the trap, before it looks at
// anything else: a click refused at once leaves it there too.
void DXCCSubmission::BindCommands() {
    const struct {
        CommandButton* button;
        void (DXCCSubmission::*handler)();
    } commands[] = {{&AssembleSubmissionCmd, &DXCCSubmission::AssembleSubmissionCmd_Click},
                    {&CreateCardRecordSheetCmd, &DXCCSubmission::CreateCardRecordSheetCmd_Click},
                    {&CreatePlanningReportCmd, &DXCCSubmission::CreatePlanningReportCmd_Click},
                    {&CreateLotWRecordSheetCmd, &DXCCSubmission::CreateLotWRecordSheetCmd_Click},
                    {&ExportCardADIFFileCmd, &DXCCSubmission::ExportCardADIFFileCmd_Click},
                    {&MakeVerifiedCmd, &DXCCSubmission::MakeVerifiedCmd_Click},
                    {&ResetSubmissionCmd, &DXCCSubmission::ResetSubmissionCmd_Click},
                    {&ViewSubmissionCmd, &DXCCSubmission::ViewSubmissionCmd_Click}};
    for (const auto& c : commands)
        c.button->onClick = [this, handler = c.handler] {
            trapFocus();
            (this->*handler)();
        };
    ViewSubmissionCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        ViewSubmissionCmd_MouseDown(button, shift, x, y);
    };
    // Desktops that keep Ctrl-clicks for themselves get the same press here.
    ViewSubmissionCmd.setShiftMenu({{QStringLiteral("View the submission out of the whole log (Ctrl)"), kCtrlMask}});
}

void DXCCSubmission::ShowSubmissionWindow(const QString& award) {
    show();
    setWindowState(0);
    if (QWidget* w = window()) {
        w->raise();
        w->activateWindow();
    }
    if (!award.isEmpty())
        Common::SetCombo(AwardSelector, award);
}

// The award's module (mode 1 the submission report or card record sheet,
// mode 2 the assembly) over the Log Page Display; DXCC's are this window's own.
void DXCCSubmission::runAwardModule(int award, qint16 mode) {
    QString path;
    switch (award) {
    case kDXCC:
        if (mode == 2)
            tellAssembled(CorvelModule::GenerateARRLSubmission());
        else
            CorvelModule::GenerateDXCCCardRecordSheet();
        return;
    case kIOTA:
        IOTAModule::GenerateIotaReportTo(mode, path);
        return;
    case kVUCC:
        VUCCModule::GenerateVUCCReportTo(mode, false, path, VUCCSources());
        return;
    case kWPX: {
        const bool file = mode == 1 && GenerateWPXSubmissionFile.value() == 1;
        // Only a file that cannot be written clears the box; a run that
        // ends before it (no award, no source) leaves the box as it was.
        WPXModule::GenerateWPXSubmission(mode, path,
                                         {SourceMask(kWPX), WPXAwardSelector.text(), file, Options::EmailAddress(),
                                          [this] { GenerateWPXSubmissionFile.setValue(0); }});
        return;
    }
    case kWAS: {
        const int mask = SourceMask(kWAS);
        WASModule::GenerateWASSubmission(
            mode, path, {(mask & 1) != 0, (mask & 2) != 0, GetWASSubmissionPreference(), WASAwardSelector.text()});
        return;
    }
    case kWAZ:
        WAZModule::GenerateWAZSubmission(mode, path, SourceMask(kWAZ));
        return;
    default:
        return; // a text naming no award runs nothing
    }
}

void DXCCSubmission::AssembleSubmissionCmd_Click() {
    const int award = awardOf(AwardSelector.text());
    SubmissionCommand command = SubmissionCommandOf(SubmissionCommandKind::AssembleSubmission);
    // DXCC's sources are the configuration's; the other assemblers check their own.
    if (award == kDXCC)
        command.precondition = dxccSourcesEnabled;
    // This window shows the hourglass with the main window while the flag is held.
    command.windowPointer = [this](bool busy) {
        if (QWidget* w = window())
            busy ? w->setCursor(Qt::WaitCursor) : w->unsetCursor();
    };
    framed(command, [this, award](SubmissionCommandFrame& frame) {
        frame.setState(7);
        runAwardModule(award, 2);
        frame.setState(8);
        frame.setState(frame.rememberedFilter().isEmpty() ? 10 : 9);
    });
}

void DXCCSubmission::CreateCardRecordSheetCmd_Click() {
    const int award = awardOf(AwardSelector.text());
    framed(SubmissionCommandKind::CreateCardRecordSheet,
           [this, award](SubmissionCommandFrame&) { runAwardModule(award, 1); });
}

void DXCCSubmission::CreatePlanningReportCmd_Click() {
    framed(SubmissionCommandKind::CreatePlanningReport, [](SubmissionCommandFrame& frame) {
        if (!dxccSourcesEnabled()) {
            frame.endEarly();
            return;
        }
        CorvelModule::GenerateARRLPlanningReport();
    });
}

void DXCCSubmission::CreateLotWRecordSheetCmd_Click() {
    framed(SubmissionCommandKind::CreateLotWRecordSheet,
           [](SubmissionCommandFrame&) { CorvelModule::GenerateLotWRecordSheet(); });
}

void DXCCSubmission::ExportCardADIFFileCmd_Click() {
    framed(SubmissionCommandKind::ExportCardADIFFile,
           [](SubmissionCommandFrame&) { CorvelModule::ExportCardSubmission(); });
}

void DXCCSubmission::MakeVerifiedCmd_Click() {
    const QString award = AwardSelector.text().toUpper();
    framed(SubmissionCommandKind::MakeVerified,
           [this, &award](SubmissionCommandFrame& frame) { CorvelModule::VerifySubmission(frame, award, this); });
}

void DXCCSubmission::ResetSubmissionCmd_Click() {
    const QString award = AwardSelector.text().toUpper();
    SubmissionCommand command = SubmissionCommandOf(SubmissionCommandKind::ResetSubmission);
    // Only DXCC's reset needs displayed QSOs; the others' bodies run on an empty display too.
    command.emptyDisplayEnds = awardOf(award) == kDXCC;
    framed(command,
           [this, &award](SubmissionCommandFrame& frame) { CorvelModule::ResetSubmission(frame, award, this); });
}

QString DXCCSubmission::submissionSelection(int award) const {
    const bool cards = sourceOn(SubmitCardsCheck, award), lotw = sourceOn(SubmitLotWCheck, award),
               eqsl = sourceOn(SubmiteQSLCheck, award);
    switch (award) {
    case kDXCC:
        return CorvelModule::DXCCSubmissionFilter();
    case kIOTA:
        return QStringLiteral("(") + CorvelModule::QSOFieldName(Item::IOTAVerified) + QStringLiteral("='S')");
    case kVUCC:
        return VUCCModule::VUCCSubmissionFilter(VUCCSources());
    case kWPX:
        return WPXModule::WPXSubmissionFilter(cards, eqsl, lotw);
    case kWAS:
        return WASModule::WASSubmissionFilter({cards, lotw, GetWASSubmissionPreference()});
    case kWAZ:
        return WAZModule::WAZSubmissionFilter(cards, eqsl, lotw);
    default:
        return QString();
    }
}

// The sources the award's submission can be viewed by; false (said) when
// they are all off. IOTA has none to check.
bool DXCCSubmission::viewSourcesEnabled(int award) {
    const bool cards = sourceOn(SubmitCardsCheck, award), lotw = sourceOn(SubmitLotWCheck, award);
    if (award == kDXCC || award == kVUCC || award == kWAS) {
        if (cards || lotw)
            return true;
        tell(bothSourcesDisabled());
        return false;
    }
    if (award == kWAZ || award == kWPX) {
        if (cards || lotw || sourceOn(SubmiteQSLCheck, award))
            return true;
        tell(QStringLiteral("'QSL cards' and '") + eQSLName() +
             QStringLiteral(" confirmations' and 'LoTW confirmations' are all disabled"));
        return false;
    }
    return true;
}

// Changing the display's filter is this command's purpose: it neither saves
// the current QSO itself nor remembers the filter, and runs outside the frame.
void DXCCSubmission::ViewSubmissionCmd_Click() {
    if (logSession().lock().commandInProgress())
        return;
    std::optional<CommandInProgressScope> command;
    try {
        shellNotices().showTab(0);
        if (!CorvelModule::CurrentQSOItemsValid(CorvelModule::GetProgramName() + QStringLiteral(": View Submission"),
                                                platform::vbYesNo))
            return;
        const int award = awardOf(AwardSelector.text());
        if (!viewSourcesEnabled(award))
            return;
        command.emplace(true);
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        filters.FilterSubmissionPrep();
        const QString selection = submissionSelection(award);
        if (!selection.isEmpty()) {
            const bool combine = (ViewSubmissionShift & kCtrlMask) == 0;
            filters.FilterDisplay(selection, QStringLiteral("Filter: ") + selection, combine);
        }
        platform::forms::doEvents();
        CorvelModule::UpdateCaption(QString());
        logDisplayNotices().emptyFilterBox();
        CorvelModule::EnableLogActions(true, QString(), false);
    } catch (const std::exception& e) {
        command.reset();
        Common::ReportError(e, QStringLiteral("DXCCSubmission.ViewSubmissionCmd_Click"));
    }
}

void DXCCSubmission::ViewSubmissionCmd_MouseDown(int button, int shift, double x, double y) {
    (void)button;
    (void)x;
    (void)y;
    ViewSubmissionShift = shift;
}
