#include "reports/submission/DXCCSubmission.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardUpdates.h"
#include "awards/SubmissionMark.h"
#include "awards/waz/WAZVerification.h"
#include "awards/wpx/WPXSubmission.h"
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
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/VUCCReports.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZSubmission.h"
#include "reports/awardreports/WPXSubmission.h"
#include "awards/iota/IOTAModule.h"
#include "awards/was/WASSubmissionFilter.h"
#include "common/Settings.h"
#include "reference/ModeTable.h"

namespace {

// The WAS awards of the record sheet before the mode table's modes.
constexpr const char* kWASAwards[] = {"Basic", "5BWAS", "160M", "80M", "40M", "30M", "20M",   "17M",  "15M",
                                      "12M",   "10M",   "6M",   "2M",  "1.25M", "70CM", "SAT", "QRP", "PHONE",
                                      "CW",    "DIGITAL", "SSTV"};

QString awardSettings(const char* key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QLatin1String(key),
                                    QStringLiteral("0"));
}

// The award's name in the window's titles.
QString submissionTitle(int award) {
    return QStringLiteral("Varnoke%1 Submission")
        .arg(award == DXCCSubmission::kWPX    ? QStringLiteral("WPX")
             : award == DXCCSubmission::kWAS  ? QStringLiteral("WAS")
             : award == DXCCSubmission::kIOTA ? QStringLiteral("IOTA")
             : award == DXCCSubmission::kVUCC ? QStringLiteral("VUCC")
                                              : QStringLiteral("WAZ"));
}

} // namespace

DXCCSubmission::DXCCSubmission() : Form(QStringLiteral("DXCCSubmission")) {
    setCaption(QStringLiteral("Varnoke DXCC Submission"));
    AwardLabel.move(120, 165, 700, 255);
    AwardSelector.move(840, 120, 1500, 315);
    AwardSelector.addItem(QStringLiteral("WAZ"));
    AwardSelector.addItem(QStringLiteral("WAS"));
    AwardSelector.addItem(QStringLiteral("WPX"));
    AwardSelector.addItem(QStringLiteral("IOTA"));
    AwardSelector.addItem(QStringLiteral("VUCC"));
    AwardSelector.setListIndex(0);
    AwardSelector.onClick = [this] { AwardSelector_Click(); };
    WPXAwardSelector.move(2760, 120, 1500, 315);
    for (const char* award : {"Mixed", "SSB", "CW", "DIGITAL", "160M", "80M", "60M", "40M", "30M", "20M", "17M",
                              "15M", "12M", "10M", "6M", "AF", "AS", "EU", "NA", "SA", "OC"})
        WPXAwardSelector.addItem(QString::fromLatin1(award));
    WPXAwardSelector.setListIndex(0);
    GenerateWPXSubmissionFile.move(120, 2070, 3300, 285);
    SourcesFrame.move(120, 600, 3300, 1380);
    const struct {
        ControlArray<CheckBox>* boxes;
        const char* caption;
    } sources[] = {{&SubmitCardsCheck, "QSL Cards"}, {&SubmitLotWCheck, "LotW confirmations"},
                   {&SubmiteQSLCheck, "eQSL confirmations"}};
    // Each award's boxes lie in the same place; the selected award's show.
    for (const int award : {kWAZ, kWPX}) {
        int top = 300;
        for (const auto& s : sources) {
            CheckBox& box = s.boxes->add(award, SourcesFrame.widget(), QString::fromLatin1(s.caption));
            box.move(180, top, 2940, 285);
            top += 345;
        }
        SubmitCardsCheck[award].setValue(1);
    }
    // WAS and VUCC take cards and LoTW, in the same places, and a preference.
    const struct {
        int award;
        platform::forms::Label* label;
        platform::forms::ComboBox* selector;
        const char* key;
    } preferred[] = {{kWAS, &WASPreferenceLabel, &WASPreferenceSelector, "WASSubmissionPreference"},
                     {kVUCC, &VUCCPreferenceLabel, &VUCCPreferenceSelector, "VUCCSubmissionPreference"}};
    for (const auto& p : preferred) {
        int top = 300;
        for (const auto& s : sources) {
            if (s.boxes == &SubmiteQSLCheck)
                continue;
            CheckBox& box = s.boxes->add(p.award, SourcesFrame.widget(), QString::fromLatin1(s.caption));
            box.move(180, top, 2940, 285);
            top += 345;
        }
        SubmitCardsCheck[p.award].setValue(1);
        p.label->move(180, 1020, 1080, 255);
        p.selector->move(1320, 975, 1800, 315);
        p.selector->addItem(QStringLiteral("Cards"));
        p.selector->addItem(QStringLiteral("LoTW"));
        bool isNumber = false;
        const int preference = awardSettings(p.key).toInt(&isNumber);
        p.selector->setListIndex(isNumber && preference == 1 ? 1 : 0);
        p.selector->onClick = [selector = p.selector, key = p.key] {
            try {
                Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QLatin1String(key),
                                    QString::number(selector->listIndex() == 1 ? 1 : 0));
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("DXCCSubmission.PreferenceSelector_Click"));
            }
        };
    }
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
    const struct {
        CommandButton* button;
        int top;
    } buttons[] = {{&AssembleSubmissionCmd, 600}, {&CreateCardRecordSheetCmd, 1020}, {&ViewSubmissionCmd, 1440},
                   {&MakeVerifiedCmd, 1860}, {&ResetSubmissionCmd, 2280}};
    for (const auto& b : buttons)
        b.button->move(3600, b.top, 2700, 345);
    AssembleSubmissionCmd.onClick = [this] { AssembleSubmissionCmd_Click(); };
    CreateCardRecordSheetCmd.onClick = [this] { CreateCardRecordSheetCmd_Click(); };
    ViewSubmissionCmd.onClick = [this] { ViewSubmissionCmd_Click(); };
    MakeVerifiedCmd.onClick = [this] { MakeVerifiedCmd_Click(); };
    ResetSubmissionCmd.onClick = [this] { ResetSubmissionCmd_Click(); };
    setClientSize(6420, 2745);
    AwardSelector_Click();
    onQueryUnload = [this](int& cancel, int unloadMode) {
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    };
}

int DXCCSubmission::SourceMask(int award) const {
    auto checked = [award](const ControlArray<CheckBox>& boxes) {
        return boxes.exists(award) && boxes[award].value() == 1;
    };
    return (checked(SubmitCardsCheck) ? 1 : 0) | (checked(SubmitLotWCheck) ? 2 : 0) | (checked(SubmiteQSLCheck) ? 4 : 0);
}

int DXCCSubmission::GetWASSubmissionPreference() const { return WASPreferenceSelector.listIndex() == 1 ? 1 : 0; }

int DXCCSubmission::GetVUCCSubmissionPreference() const { return VUCCPreferenceSelector.listIndex() == 1 ? 1 : 0; }

VUCCModule::VUCCSubmissionSources DXCCSubmission::VUCCSources() const {
    const int mask = SourceMask(kVUCC);
    return {(mask & 1) != 0, (mask & 2) != 0, GetVUCCSubmissionPreference()};
}

int DXCCSubmission::SelectedAward() const {
    const QString award = AwardSelector.text();
    return award == QLatin1String("WAZ")   ? kWAZ
           : award == QLatin1String("WAS") ? kWAS
           : award == QLatin1String("WPX")  ? kWPX
           : award == QLatin1String("IOTA") ? kIOTA
           : award == QLatin1String("VUCC") ? kVUCC
                                            : -1;
}

void DXCCSubmission::AwardSelector_Click() {
    const int award = SelectedAward();
    for (ControlArray<CheckBox>* boxes : {&SubmitCardsCheck, &SubmitLotWCheck, &SubmiteQSLCheck})
        for (const int i : boxes->indexes())
            (*boxes)[i].setVisible(i == award);
    WPXAwardSelector.setVisible(award == kWPX);
    if (award == kWPX)
        WPXAwardSelector.setListIndex(0);
    GenerateWPXSubmissionFile.setVisible(award == kWPX);
    ViewSubmissionCmd.setVisible(award == kWPX);
    CreateCardRecordSheetCmd.setCaption(award == kWPX ? QStringLiteral("Create Submission Report")
                                                      : QStringLiteral("Create Card Record Sheet"));
    for (platform::forms::Control* c : std::initializer_list<platform::forms::Control*>{
             &WASPreferenceLabel, &WASPreferenceSelector, &WASAwardLabel, &WASAwardSelector})
        c->setVisible(award == kWAS);
    VUCCPreferenceLabel.setVisible(award == kVUCC);
    VUCCPreferenceSelector.setVisible(award == kVUCC);
}

bool DXCCSubmission::commandAllowed(const QString& title) {
    if (logSession().commandInProgress() || !CorvelModule::LogOpen() || SelectedAward() < 0)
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
        const int award = SelectedAward();
        const QString title = submissionTitle(award);
        if (!commandAllowed(title))
            return;
        CommandInProgressScope command(true);
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        if (kind == 2 && !filter.GetLogFilter().isEmpty() &&
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is currently filtered; do you "
                                                               "wish this filter removed so that all QSOs are "
                                                               "considered?"),
                                                platform::vbYesNo, title) == platform::vbYes)
            filter.FilterClear(false);
        QString path;
        if (award == kIOTA) {
            IOTAModule::GenerateIotaReportTo(kind, path);
            return;
        }
        if (award == kVUCC) {
            VUCCModule::GenerateVUCCReportTo(kind, false, path, VUCCSources());
            return;
        }
        if (award == kWPX) {
            const bool file = kind == 1 && GenerateWPXSubmissionFile.value() == 1;
            if (!WPXModule::GenerateWPXSubmission(
                    kind, path, {SourceMask(kWPX), WPXAwardSelector.text(), file, Options::EmailAddress()}) &&
                file)
                GenerateWPXSubmissionFile.setValue(0);
            return;
        }
        if (award == kWAS) {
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

QString DXCCSubmission::submissionSelection(int award) const {
    const int sources = SourceMask(award);
    const bool cards = (sources & 1) != 0, eqsl = (sources & 4) != 0, lotw = (sources & 2) != 0;
    if (award == kWAS)
        return WASModule::WASSubmissionFilter({cards, lotw, GetWASSubmissionPreference()});
    if (award == kWAZ)
        return WAZModule::WAZSubmissionFilter(cards, eqsl, lotw);
    if (award == kWPX)
        return WPXModule::WPXSubmissionFilter(cards, eqsl, lotw);
    if (award == kVUCC)
        return VUCCModule::VUCCSubmissionFilter(VUCCSources());
    return QString();
}

void DXCCSubmission::ViewSubmissionCmd_Click() {
    try {
        const int award = SelectedAward();
        if (award != kWPX || !commandAllowed(submissionTitle(award)))
            return;
        CommandInProgressScope command(true);
        const QString selection = submissionSelection(award);
        if (!selection.isEmpty())
            Link<LogDisplayFilterLink>::current().FilterDisplay(selection, QStringLiteral("Filter: ") + selection, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.ViewSubmissionCmd_Click"));
    }
}

void DXCCSubmission::changeSubmitted(bool verify) {
    using namespace CorvelModule;
    try {
        const int award = SelectedAward();
        if (!commandAllowed(submissionTitle(award)))
            return;
        CommandInProgressScope command(true);
        // WAZ's, WPX's and VUCC's submission is the submitted QSOs of the display
        // confirmed through the checked sources; WAS's the log's submitted
        // QSOs its filter selects.
        const QString selection = submissionSelection(award);
        if ((award == kWAS || award == kWAZ || award == kWPX || award == kVUCC) && selection.isEmpty())
            return;
        dao::Recordset qsos;
        if (award == kWAS) {
            qsos = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), selection);
        } else {
            qsos = LogDisplayRecordset().clone();
            if (!selection.isEmpty()) {
                qsos.setFilter(selection);
                qsos = qsos.openRecordset();
            }
        }
        dao::WriteBatch batch(GetLogDatabase());
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            if (!SubmissionMark::IsSubmitted(qsos, award))
                continue;
            qsos.edit();
            if (verify)
                SubmissionMark::MarkVerified(qsos, award);
            else
                SubmissionMark::MarkReset(qsos, award);
            if (!UpdateQSORecordset(qsos)) {
                qsos.cancelUpdate();
                continue;
            }
            if (award == kIOTA) {
                if (verify)
                    IOTAModule::UpdateIOTAProgress(qsos, false, true);
                else
                    IOTAModule::RecomputeIOTAProgress(
                        GetQSOField(qsos, Item::IOTA), GetQSOField(qsos, Item::QSL_Rcvd),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_ClubLog_QSL_Rcvd), SubmissionMark::kSubmitted,
                        GetQSOField(qsos, Item::Band), GetQSOField(qsos, Item::QSO_Begin));
            } else if (award == kWAS) {
                if (verify)
                    WASModule::UpdateWASProgress(qsos, false, true);
                else
                    WASModule::RecomputeWASStateProgress(
                        GetQSOField(qsos, Item::State), GetQSOField(qsos, Item::QSO_Begin),
                        GetQSOField(qsos, Item::QSL_Rcvd), GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::Mode), GetQSOField(qsos, Item::PROP_MODE), SubmissionMark::kSubmitted);
            } else if (award == kVUCC) {
                if (verify)
                    VUCCModule::UpdateVUCCProgress(qsos, false, true);
                else
                    VUCCModule::RecomputeVUCCProgressGrids(
                        GetQSOField(qsos, Item::GRIDSQUARE), GetQSOField(qsos, Item::APP_Varnoke_Grid2),
                        GetQSOField(qsos, Item::APP_Varnoke_Grid3), GetQSOField(qsos, Item::APP_Varnoke_Grid4),
                        GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                        GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::PROP_MODE), SubmissionMark::kSubmitted);
            } else if (award == kWPX) {
                if (verify)
                    WPXModule::UpdateWPXProgress(qsos, false, true);
                else
                    WPXModule::RecomputeWPXPrefixProgress(
                        GetQSOField(qsos, Item::PFX), GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                        GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::Mode), SubmissionMark::kSubmitted);
            } else if (verify) {
                WAZModule::UpdateWAZProgress(qsos, false, true, false);
            } else {
                WAZModule::RecomputeWAZZoneProgress(
                    GetQSOField(qsos, Item::CQZ), GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                    GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD), GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                    GetQSOField(qsos, Item::Band), GetQSOField(qsos, Item::Mode), SubmissionMark::kSubmitted);
            }
        }
        batch.end();
        if (award == kWAZ && Options::WAZProgressDisplayCheck())
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
        if (award == kIOTA && Options::RealtimeProgressDisplayCheck(kIOTA))
            IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
        if (award == kWAS && Options::RealtimeProgressDisplayCheck(kWAS))
            WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
        if (award == kVUCC && Options::RealtimeProgressDisplayCheck(kVUCC))
            VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
        if (award == kWPX && Options::RealtimeProgressDisplayCheck(kWPX))
            WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, verify ? QStringLiteral("DXCCSubmission.MakeVerifiedCmd_Click")
                                      : QStringLiteral("DXCCSubmission.ResetSubmissionCmd_Click"));
    }
}

void DXCCSubmission::MakeVerifiedCmd_Click() { changeSubmitted(true); }
void DXCCSubmission::ResetSubmissionCmd_Click() { changeSubmitted(false); }

DXCCSubmission& dxccSubmission() { return platform::forms::defaultInstance<DXCCSubmission>(); }
