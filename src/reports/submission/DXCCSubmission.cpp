#include "reports/submission/DXCCSubmission.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardUpdates.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ShellLink.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZSubmission.h"
#include "awards/was/WASSubmissionFilter.h"
#include "common/Settings.h"
#include "reference/ModeTable.h"

#include <functional>

namespace {

// The WAS awards of the record sheet before the mode table's modes.
constexpr const char* kWASAwards[] = {"Basic", "5BWAS", "160M", "80M", "40M", "30M", "20M",   "17M",  "15M",
                                      "12M",   "10M",   "6M",   "2M",  "1.25M", "70CM", "SAT", "QRP", "PHONE",
                                      "CW",    "DIGITAL", "SSTV"};

QString awardSettings(const char* key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QLatin1String(key),
                                    QStringLiteral("0"));
}

// The rows of the recordset whose mark is "S" made verified ("V") or
// cleared, each stored and then handed to the award's progress update.
void changeMarks(dao::Recordset& qsos, int item, bool verify, const std::function<void(dao::Recordset&)>& update) {
    using namespace CorvelModule;
    dao::WriteBatch batch(GetLogDatabase());
    const QString field = QSOFieldName(item);
    if (qsos.recordCount() > 0)
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            if (GetQSOField(qsos, item) != QLatin1String("S"))
                continue;
            qsos.edit();
            qsos.setValue(field, verify ? QStringLiteral("V") : QString());
            if (!UpdateQSORecordset(qsos)) {
                qsos.cancelUpdate();
                continue;
            }
            update(qsos);
        }
    batch.end();
}

} // namespace

DXCCSubmission::DXCCSubmission() : Form(QStringLiteral("DXCCSubmission")) {
    setCaption(QStringLiteral("Varnoke DXCC Submission"));
    AwardLabel.move(120, 165, 700, 255);
    AwardSelector.move(840, 120, 1500, 315);
    AwardSelector.addItem(QStringLiteral("WAZ"));
    AwardSelector.addItem(QStringLiteral("WAS"));
    AwardSelector.setListIndex(0);
    SourcesFrame.move(120, 600, 3300, 1380);
    const struct {
        ControlArray<CheckBox>* boxes;
        const char* caption;
    } sources[] = {{&SubmitCardsCheck, "QSL Cards"}, {&SubmitLotWCheck, "LotW confirmations"},
                   {&SubmiteQSLCheck, "eQSL confirmations"}};
    int top = 300;
    for (const auto& s : sources) {
        CheckBox& box = s.boxes->add(kWAZ, SourcesFrame.widget(), QString::fromLatin1(s.caption));
        box.move(180, top, 2940, 285);
        top += 345;
    }
    SubmitCardsCheck[kWAZ].setValue(1);
    // WAS takes cards and LoTW, in the same places.
    top = 300;
    for (const auto& s : sources) {
        if (s.boxes == &SubmiteQSLCheck)
            continue;
        CheckBox& box = s.boxes->add(kWAS, SourcesFrame.widget(), QString::fromLatin1(s.caption));
        box.move(180, top, 2940, 285);
        top += 345;
    }
    SubmitCardsCheck[kWAS].setValue(1);
    WASPreferenceLabel.move(180, 1020, 1080, 255);
    WASPreferenceSelector.move(1320, 975, 1800, 315);
    WASPreferenceSelector.addItem(QStringLiteral("Cards"));
    WASPreferenceSelector.addItem(QStringLiteral("LoTW"));
    bool isNumber = false;
    const int preference = awardSettings("WASSubmissionPreference").toInt(&isNumber);
    WASPreferenceSelector.setListIndex(isNumber && preference == 1 ? 1 : 0);
    WASPreferenceSelector.onClick = [this] {
        try {
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                QStringLiteral("WASSubmissionPreference"),
                                QString::number(GetWASSubmissionPreference()));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXCCSubmission.WASPreferenceSelector_Click"));
        }
    };
    WASAwardLabel.move(2460, 165, 1080, 255);
    WASAwardSelector.move(3600, 120, 2700, 315);
    for (const char* award : kWASAwards)
        WASAwardSelector.addItem(QString::fromLatin1(award));
    for (const CorvelModule::ModeTableEntry& mode : CorvelModule::ModeTable().entries) {
        bool listed = mode.ADIFOnly;
        for (int i = 0; i < WASAwardSelector.listCount() && !listed; ++i)
            listed = WASAwardSelector.list(i).compare(mode.Name, Qt::CaseInsensitive) == 0;
        if (!listed)
            WASAwardSelector.addItem(mode.Name);
    }
    WASAwardSelector.setListIndex(0);
    AwardSelector.onClick = [this] { showAward(); };
    const struct {
        CommandButton* button;
        int top;
    } buttons[] = {{&AssembleSubmissionCmd, 600}, {&CreateCardRecordSheetCmd, 1020}, {&MakeVerifiedCmd, 1440},
                   {&ResetSubmissionCmd, 1860}};
    for (const auto& b : buttons)
        b.button->move(3600, b.top, 2700, 345);
    AssembleSubmissionCmd.onClick = [this] { AssembleSubmissionCmd_Click(); };
    CreateCardRecordSheetCmd.onClick = [this] { CreateCardRecordSheetCmd_Click(); };
    MakeVerifiedCmd.onClick = [this] { MakeVerifiedCmd_Click(); };
    ResetSubmissionCmd.onClick = [this] { ResetSubmissionCmd_Click(); };
    setClientSize(6420, 2340);
    showAward();
    onQueryUnload = [this](int& cancel, int unloadMode) {
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    };
}

int DXCCSubmission::GetWASSubmissionPreference() const { return WASPreferenceSelector.listIndex() == 1 ? 1 : 0; }

void DXCCSubmission::showAward() {
    const bool was = AwardSelector.text() == QLatin1String("WAS");
    for (ControlArray<CheckBox>* boxes : {&SubmitCardsCheck, &SubmitLotWCheck, &SubmiteQSLCheck}) {
        if (boxes->exists(kWAS))
            (*boxes)[kWAS].setVisible(was);
        if (boxes->exists(kWAZ))
            (*boxes)[kWAZ].setVisible(!was);
    }
    for (platform::forms::Control* c : std::initializer_list<platform::forms::Control*>{
             &WASPreferenceLabel, &WASPreferenceSelector, &WASAwardLabel, &WASAwardSelector})
        c->setVisible(was);
}

int DXCCSubmission::SourceMask(int award) const {
    auto checked = [award](const ControlArray<CheckBox>& boxes) {
        return boxes.exists(award) && boxes[award].value() == 1;
    };
    return (checked(SubmitCardsCheck) ? 1 : 0) | (checked(SubmitLotWCheck) ? 2 : 0) | (checked(SubmiteQSLCheck) ? 4 : 0);
}

bool DXCCSubmission::commandAllowed(const QString& title) {
    const QString award = AwardSelector.text();
    if (logSession().commandInProgress() || !CorvelModule::LogOpen() ||
        (award != QLatin1String("WAZ") && award != QLatin1String("WAS")))
        return false;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (!display.isOpen() || display.recordCount() == 0) {
        dialogs.msgBox(QStringLiteral("the Log Page Display is empty"), platform::vbOKOnly, title);
        return false;
    }
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        Link<ShellLink>::current().SetTab(0);
        dialogs.msgBox(QStringLiteral("before proceding, correct the items on the Main window's 'Log QSOs' tab whose "
                                      "labels are flashing"),
                       platform::vbOKOnly, title);
        return false;
    }
    return true;
}

void DXCCSubmission::generate(qint16 kind) {
    try {
        const bool was = AwardSelector.text() == QLatin1String("WAS");
        const QString title = was ? QStringLiteral("VarnokeWAS Submission") : QStringLiteral("VarnokeWAZ Submission");
        if (!commandAllowed(title))
            return;
        Common::CommandLockScope<LogSession> lock(logSession());
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        if (kind == 2 && !filter.GetLogFilter().isEmpty() &&
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is currently filtered; do you "
                                                               "wish this filter removed so that all QSOs are "
                                                               "considered?"),
                                                platform::vbYesNo, title) == platform::vbYes)
            filter.FilterClear(false);
        QString path;
        if (was) {
            const int mask = SourceMask(kWAS);
            WASModule::GenerateWASSubmission(
                kind, path, {(mask & 1) != 0, (mask & 2) != 0, GetWASSubmissionPreference(), WASAwardSelector.text()});
            return;
        }
        WAZModule::GenerateWAZSubmission(kind, path, SourceMask(kWAZ));
    } catch (const std::exception& e) {
        Common::ReportError(e, kind == 2 ? QStringLiteral("DXCCSubmission.AssembleSubmissionCmd_Click")
                                         : QStringLiteral("DXCCSubmission.CreateCardRecordSheetCmd_Click"));
    }
}

void DXCCSubmission::AssembleSubmissionCmd_Click() { generate(2); }
void DXCCSubmission::CreateCardRecordSheetCmd_Click() { generate(1); }

void DXCCSubmission::changeSubmitted(bool verify) {
    using namespace CorvelModule;
    try {
        const bool was = AwardSelector.text() == QLatin1String("WAS");
        if (!commandAllowed(was ? QStringLiteral("VarnokeWAS Submission") : QStringLiteral("VarnokeWAZ Submission")))
            return;
        Common::CommandLockScope<LogSession> lock(logSession());
        if (was) {
            changeWASSubmitted(verify);
            return;
        }
        dao::Recordset qsos = LogDisplayRecordset().clone();
        changeMarks(qsos, Item::WAZVerified, verify, [verify](dao::Recordset& q) {
            if (verify)
                WAZModule::UpdateWAZProgress(q, false, true, false);
            else
                WAZModule::RecomputeWAZZoneProgress(
                    GetQSOField(q, Item::CQZ), GetQSOField(q, Item::QSO_Begin), GetQSOField(q, Item::QSL_Rcvd),
                    GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD), GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD),
                    GetQSOField(q, Item::Band), GetQSOField(q, Item::Mode), QStringLiteral("S"));
        });
        if (Options::WAZProgressDisplayCheck())
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, verify ? QStringLiteral("DXCCSubmission.MakeVerifiedCmd_Click")
                                      : QStringLiteral("DXCCSubmission.ResetSubmissionCmd_Click"));
    }
}

void DXCCSubmission::changeWASSubmitted(bool verify) {
    using namespace CorvelModule;
    const int mask = SourceMask(kWAS);
    const QString filter =
        WASModule::WASSubmissionFilter({(mask & 1) != 0, (mask & 2) != 0, GetWASSubmissionPreference()});
    if (filter.isEmpty())
        return;
    dao::Recordset qsos = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter);
    changeMarks(qsos, Item::WASVerified, verify, [verify](dao::Recordset& q) {
        if (verify)
            WASModule::UpdateWASProgress(q, false, true);
        else
            WASModule::RecomputeWASStateProgress(
                GetQSOField(q, Item::State), GetQSOField(q, Item::QSO_Begin), GetQSOField(q, Item::QSL_Rcvd),
                GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD), GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD),
                GetQSOField(q, Item::Band), GetQSOField(q, Item::Mode), GetQSOField(q, Item::PROP_MODE),
                QStringLiteral("S"));
    });
    if (Options::RealtimeProgressDisplayCheck(2))
        WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
}

void DXCCSubmission::MakeVerifiedCmd_Click() { changeSubmitted(true); }
void DXCCSubmission::ResetSubmissionCmd_Click() { changeSubmitted(false); }

DXCCSubmission& dxccSubmission() { return platform::forms::defaultInstance<DXCCSubmission>(); }
