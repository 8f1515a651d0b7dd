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
    BindCommands();
    setClientSize(6420, 2745);
    for (CommandButton* dxccOnly : {&CreatePlanningReportCmd, &CreateLotWRecordSheetCmd, &ExportCardADIFFileCmd})
        dxccOnly->setVisible(false);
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

void DXCCSubmission::UpdateWindow() {}
void DXCCSubmission::SubmitCardsCheck_Click(int index) { (void)index; }
void DXCCSubmission::SubmitLotWCheck_Click(int index) { (void)index; }
void DXCCSubmission::SubmiteQSLCheck_Click(int index) { (void)index; }
void DXCCSubmission::LoadSources() {}
QString DXCCSubmission::SubmissionAward(int index) {
    (void)index;
    return QString();
}
int DXCCSubmission::SubmissionAwardIndex(const QString& award) {
    (void)award;
    return -1;
}

DXCCSubmission& dxccSubmission() { return platform::forms::defaultInstance<DXCCSubmission>(); }
