/*
 * Runs the window in which a submission is prepared for one of six awards: the award selector
 * decides which buttons, source boxes and secondary lists appear, and UpdateWindow lays them out
 * again at every change. Award indexes follow kAwardNames and also index the three arrays of
 * source boxes, so a box's index tells its click handler which award it serves. The handlers store
 * choices in the settings, except that DXCC's card and LotW boxes go through the options. The
 * constructor must place the controls, fit them to the font and only then run Form_Load, which
 * measures the button spacing used by later layouts.
 */
#include "reports/submission/DXCCSubmission.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "reference/ModeTable.h"

#include <QWidget>

#include <algorithm>

namespace {

// Together with kAward this names where the window's choices are stored; another value would leave
// earlier choices unread.
const QString kApp = QStringLiteral("Varnoke");
const QString kAward = QStringLiteral("Award");

// The awards of the selector, in its order.
constexpr const char* kAwards[] = {"DXCC", "IOTA", "VUCC", "WAS", "WAZ", "WPX"};

// The submission award index's names: 0 IOTA, 1 VUCC, 2 WAS, 3 WPX, 4 DXCC, 5 WAZ.
constexpr const char* kAwardNames[] = {"IOTA", "VUCC", "WAS", "WPX", "DXCC", "WAZ"};

// The WAS awards before the mode table's modes.
constexpr const char* kWASAwards[] = {"Basic", "5BWAS", "160M", "80M", "40M", "30M", "20M",   "17M",  "15M",
                                      "12M",   "10M",   "6M",   "2M",  "1.25M", "70CM", "SAT", "QRP", "PHONE",
                                      "CW",    "DIGITAL", "SSTV"};

// UpdateWindow preselects "Mixed" by its text, so that entry has to keep its spelling.
constexpr const char* kWPXAwards[] = {"Mixed", "SSB", "CW",  "DIGITAL", "160M", "80M", "60M", "40M", "30M", "20M", "17M",
                                      "15M",   "12M", "10M", "6M",      "AF",   "AS",  "EU",  "NA",  "SA",  "OC"};

const QString kConsidered = QStringLiteral(
    " will be considered by the Assemble Submission, View Submission, Create Submisison Report, Verify Submission, and "
    "Reset Submission functions");
const QString kConsideredDXCC = QStringLiteral(
    " will be considered by the Assemble Submission, View Submission, Create Planning Report, Verify Submission, and "
    "Reset Submission functions");

// The name the texts give the eQSL service.
QString eQSLServiceName() {
    // The name comes from the settings and falls back to eQSL. The constructor reads it once for
    // the tool tips, so a later change does not reach them.
    return Common::GetStringSetting(kApp, QStringLiteral("Services"), QStringLiteral("eQSLServiceName"),
                                    QStringLiteral("eQSL"));
}

// A stored preference: 0 or 1, a value beyond them taken as the nearer.
qint16 storedPreference(const QString& key, qint16 byDefault) {
    // The default is handed over as text. The clamp keeps the result usable as an index into the
    // Preference list, which has two items: 5 becomes 1 and -3 becomes 0.
    const qint16 value = Common::GetIntegerSetting(kApp, kAward, key, QString::number(byDefault));
    return static_cast<qint16>(std::clamp<int>(value, 0, 1));
}

// The focus parked on the trap; a hidden window refuses it, which is no fault.
void parkFocus(platform::forms::TextBox& trap) {
    try {
        trap.setFocus();
    } catch (...) {
    }
}

// Used for WAS and WPX, where the tip names the chosen secondary award too. It replaces the
// general tip that UpdateWindow sets first.
QString reportTip(const QString& award, const QString& choice) {
    return QStringLiteral("create a ") + award + QLatin1Char(' ') + choice +
           QStringLiteral(" Submission report with an entry for each relevant QSO in the Log Page Display whose ") +
           award + QStringLiteral("_VFY item is set to 'S' or 'V'");
}

} // namespace

DXCCSubmission::DXCCSubmission() : Form(QStringLiteral("DXCCSubmission")) {
    setCaption(QStringLiteral("Varnoke DXCC Submission"));
    // Positions are left, top, width and height in twips, as designed; fitDesignToFont below may
    // spread them.
    AwardSelector.move(120, 120, 1500, 315);
    AwardSelector.setToolTipText(
        QStringLiteral("Select the Award for which you wish to create or manage a submission"));
    PrimaryAwardLabel.move(1695, 165, 960, 255);
    SecondaryAwardLabel.move(2700, 165, 960, 255);
    WASAwardSelector.move(3720, 120, 1500, 315);
    WASAwardSelector.setToolTipText(
        QStringLiteral("Select the WAS Award for which you wish to create an Submission Report"));
    // The WAS and WPX lists share one place, because UpdateWindow shows at most one of them.
    WPXAwardSelector.move(3720, 120, 1500, 315);
    WPXAwardSelector.setToolTipText(
        QStringLiteral("Select the WPX Award for which you wish to create an Submission Report"));
    GenerateWPXSubmissionFile.move(5520, 675, 1455, 375);
    GenerateWPXSubmissionFile.setToolTipText(
        QStringLiteral("when checked, the Create Submission Report function will also generate a submission file "
                       "that can be conveyed to the WPX Award Manager"));
    // The buttons are of one size and stand 1800 apart from left to right. Form_Load measures that
    // distance from the first two, so these must keep the spacing of the rest.
    const struct {
        CommandButton* button;
        double left, top;
    } buttons[] = {{&AssembleSubmissionCmd, 120, 600},    {&ViewSubmissionCmd, 1920, 600},
                   {&CreatePlanningReportCmd, 3720, 600}, {&CreateCardRecordSheetCmd, 5520, 600},
                   {&CreateLotWRecordSheetCmd, 7320, 600}, {&ExportCardADIFFileCmd, 9120, 600},
                   {&MakeVerifiedCmd, 3720, 1440},         {&ResetSubmissionCmd, 5520, 1440}};
    for (const auto& b : buttons)
        b.button->move(b.left, b.top, 1500, 525);
    CreatePlanningReportCmd.setToolTipText(
        QStringLiteral("create a Submission Planning Report with an entry for each QSO in the Log Page Display whose "
                       "QSL_Rcvd or LotW_Rcvd item is set to 'S'"));
    // Gives the buttons their DXCC texts from the start, as the window can be seen before an award
    // is picked.
    dxccTexts();

    const QString eqsl = QStringLiteral("when checked, QSOs confirmed via ") + eQSLServiceName() +
                         QStringLiteral(" with Authenticity Guaranteeed") + kConsidered;
    // Makes the three source boxes for each award, IOTA included. Boxes of different awards lie on
    // top of one another, so UpdateWindow has to hide them before it shows those of the chosen
    // award.
    for (int award = kIOTA; award <= kWAZ; ++award) {
        const QString& considered = award == kDXCC ? kConsideredDXCC : kConsidered;
        CheckBox& cards = SubmitCardsCheck.add(
            award, client(), award == kDXCC ? QStringLiteral("QSL cards") : QStringLiteral("QSL Cards"));
        cards.move(120, 1320, 1215, 255);
        cards.setToolTipText(QStringLiteral("when checked, QSOs confirmed via QSL cards") + considered);
        CheckBox& lotw = SubmitLotWCheck.add(award, client(), QStringLiteral("LotW confirmations"));
        lotw.move(120, 1560, 1695, 255);
        lotw.setToolTipText(QStringLiteral("when checked, QSOs confirmed via LotW") + considered);
        CheckBox& eqslBox = SubmiteQSLCheck.add(award, client(), QStringLiteral("eQSL confirmations"));
        eqslBox.move(120, 1800, 1695, 255);
        eqslBox.setToolTipText(eqsl);
    }
    PreferenceLabel.move(120, 1830, 855, 255);
    Preference.move(960, 1800, 825, 315);
    Preference.setToolTipText(
        QStringLiteral("select the submission to which a QSO confirmed via both QSL card and LotW will be added"));
    // The trap lies within the rectangle of the Assemble button, and Form_Load changes its
    // stacking order.
    FocusTrap.move(240, 600, 150, 195);

    AwardSelector.onClick = [this] { AwardSelector_Click(); };
    WASAwardSelector.onClick = [this] { WASAwardSelector_Click(); };
    WPXAwardSelector.onClick = [this] { WPXAwardSelector_Click(); };
    // The bound handlers get the index of the box, which is the index of its award.
    SubmitCardsCheck.bind(&CheckBox::onClick, [this](int i) { SubmitCardsCheck_Click(i); });
    SubmitLotWCheck.bind(&CheckBox::onClick, [this](int i) { SubmitLotWCheck_Click(i); });
    SubmiteQSLCheck.bind(&CheckBox::onClick, [this](int i) { SubmiteQSLCheck_Click(i); });
    Preference.onClick = [this] { Preference_Click(); };
    BindCommands();
    // The design's columns spread for the window's font; the re-layouts
    // work from the places as spread. The preference shares its row with
    // the eQSL boxes, which it never shows with: it is spread on a row of
    // its own.
    PreferenceLabel.setTop(2400);
    // 2400 lies below the last row of boxes, at 1800, so the two rows do not meet while the
    // columns are spread.
    Preference.setTop(2400);
    const double spread = platform::forms::fitDesignToFont(client());
    // Back to the designed row; only the horizontal places gained from the separate row.
    PreferenceLabel.setTop(1830);
    Preference.setTop(1800);
    // The width follows the spread of the columns while the height stays as designed.
    setClientSize(10710 * spread, 2190);
    setFixedDialogBorder();
    // Has to follow the font fitting, because it takes the margin and the button pitch from the
    // places as spread. The click handlers are already bound at this point.
    Form_Load();
    // The placement is the window's load: restored when first shown or placed.
    onLoad = [this] {
        try {
            Common::RestoreWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXCCSubmission.Form_Load"));
        }
    };
    // Closing by the window's own close control arrives as mode 0 and is turned into hiding, so
    // the window keeps its selections. Other ways of unloading go through.
    onQueryUnload = [this](int& cancel, int unloadMode) {
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    };
    onUnload = [this](int&) { Form_Unload(); };
}

// The lists and the preferences; no award is selected, no box loaded.
void DXCCSubmission::Form_Load() {
    try {
        // This order differs from that of kAwardNames, so the list position is not the award
        // index; SelectedAward goes by the text instead.
        for (const char* award : kAwards)
            AwardSelector.addItem(QString::fromLatin1(award));
        leftMargin_ = AssembleSubmissionCmd.left();
        // 1920 - 120 = 1800 in the design, more when the font has spread the columns. UpdateWindow
        // places moved buttons by this step.
        buttonPitch_ = ViewSubmissionCmd.left() - AssembleSubmissionCmd.left();
        for (const char* award : kWASAwards)
            WASAwardSelector.addItem(QString::fromLatin1(award));
        int modes = 0;
        for (const CorvelModule::ModeTableEntry& mode : CorvelModule::ModeTable().entries) {
            // Counts table entries, not the ones listed, so at most kMaxModes entries are looked
            // at however many of them qualify.
            if (++modes > CorvelModule::kMaxModes)
                break;
            // A named mode is listed when it has no parent and counts for digital WAS, or when it
            // is marked ADIFOnly, whatever its parent.
            if (!mode.Name.isEmpty() && ((mode.ParentMode.isEmpty() && mode.WASDigital) || mode.ADIFOnly))
                WASAwardSelector.addItem(mode.Name);
        }
        for (const char* award : kWPXAwards)
            WPXAwardSelector.addItem(QString::fromLatin1(award));
        // The order matters: Cards is 0 and LoTW is 1, the same numbers that the stored
        // preferences hold.
        Preference.addItem(QStringLiteral("Cards"));
        Preference.addItem(QStringLiteral("LoTW"));
        // The shared key serves as the default for the two separate ones. With 1 stored there and
        // no WAS key, WAS starts at LoTW; once WAS has a key of its own, the shared one no longer
        // counts for it.
        legacyPreference_ = storedPreference(QStringLiteral("VUCCWASSubmissionPreference"), 0);
        vuccPreference_ = storedPreference(QStringLiteral("VUCCSubmissionPreference"), legacyPreference_);
        wasPreference_ = storedPreference(QStringLiteral("WASSubmissionPreference"), legacyPreference_);
        // The designed "Cards" (no award is selected, so nothing is stored).
        Preference.setListIndex(0);
        // Changes the trap's stacking order, since it shares its place with the Assemble button.
        FocusTrap.zOrder(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.Form_Load"));
    }
}

void DXCCSubmission::Form_Unload() {
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.Form_Unload"));
    }
}

// Sets a new width on a window the user cannot resize. The old limits are lifted first because a
// fixed size would hold the window at its former width; the size that results is then fixed again.
void DXCCSubmission::setFixedWidth(double twips) {
    QWidget* frame = window();
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWidth(twips);
    frame->setFixedSize(frame->size());
}

// Packs the award's checked sources into bits: 1 for cards, 2 for LotW, 4 for eQSL. Cards and eQSL
// together give 5. An index without boxes, such as -1 for no award, gives 0, and a box in state 2
// does not count as checked.
int DXCCSubmission::SourceMask(int award) const {
    auto checked = [award](const ControlArray<CheckBox>& boxes) {
        return boxes.exists(award) && boxes[award].value() == 1;
    };
    return (checked(SubmitCardsCheck) ? 1 : 0) | (checked(SubmitLotWCheck) ? 2 : 0) | (checked(SubmiteQSLCheck) ? 4 : 0);
}

void DXCCSubmission::trapFocus() { parkFocus(FocusTrap); }

int DXCCSubmission::GetWASSubmissionPreference() const { return wasPreference_; }

int DXCCSubmission::GetVUCCSubmissionPreference() const { return vuccPreference_; }

// Splits the mask back into the card and LotW flags and adds the preference between them. The eQSL
// bit is not passed on.
VUCCModule::VUCCSubmissionSources DXCCSubmission::VUCCSources() const {
    const int mask = SourceMask(kVUCC);
    return {(mask & 1) != 0, (mask & 2) != 0, GetVUCCSubmissionPreference()};
}

// Gives -1 when the selector is empty or shows no known award. The text is raised to upper case
// because the lookup compares exactly.
int DXCCSubmission::SelectedAward() const { return SubmissionAwardIndex(AwardSelector.text().toUpper()); }

void DXCCSubmission::AwardSelector_Click() {
    try {
        UpdateWindow();
        // Takes the focus off the selector once the window is laid out again.
        parkFocus(FocusTrap);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.AwardSelector_Click"));
    }
}

void DXCCSubmission::WASAwardSelector_Click() {
    try {
        CreateCardRecordSheetCmd.setToolTipText(reportTip(QStringLiteral("WAS"), WASAwardSelector.text()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.WASAwardSelector_Click"));
    }
}

void DXCCSubmission::WPXAwardSelector_Click() {
    try {
        CreateCardRecordSheetCmd.setToolTipText(reportTip(QStringLiteral("WPX"), WPXAwardSelector.text()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.WPXAwardSelector_Click"));
    }
}

// Lays the window out for the selected award: it hides what varies, then shows and places what the
// award needs. DXCC has its own branch and returns early; the other awards share the rest. Both
// branches must set the caption, tip, place and visibility of a button they share, since it may
// still carry the other's.
void DXCCSubmission::UpdateWindow() {
    try {
        // Hides the boxes of all awards, as the one selected before is not recorded. Their values
        // are left alone.
        for (ControlArray<CheckBox>* boxes : {&SubmitCardsCheck, &SubmitLotWCheck, &SubmiteQSLCheck})
            for (const int i : boxes->indexes())
                (*boxes)[i].setVisible(false);
        const QString shown = AwardSelector.text();
        setCaption(QStringLiteral("Varnoke ") + shown + QStringLiteral(" Submission"));
        PrimaryAwardLabel.setCaption(QStringLiteral("Award Family"));
        for (platform::forms::Control* c : std::initializer_list<platform::forms::Control*>{
                 &SecondaryAwardLabel, &WASAwardSelector, &WPXAwardSelector, &GenerateWPXSubmissionFile, &Preference,
                 &PreferenceLabel})
            c->setVisible(false);
        // With no award the varying controls are already hidden; the buttons and the width stay as
        // they were.
        const int award = SelectedAward();
        if (award < 0)
            return;
        if (award == kDXCC) {
            dxccTexts();
            SubmitCardsCheck[kDXCC].setVisible(true);
            SubmitLotWCheck[kDXCC].setVisible(true);
            // Each place is derived from the button before it, so the order of these steps
            // matters. In design units they come to 3720, 5520, 7320 and 9120.
            CreatePlanningReportCmd.setLeft(ViewSubmissionCmd.left() + buttonPitch_);
            CreatePlanningReportCmd.setVisible(true);
            CreateCardRecordSheetCmd.setLeft(CreatePlanningReportCmd.left() + buttonPitch_);
            CreateCardRecordSheetCmd.setVisible(true);
            CreateLotWRecordSheetCmd.setLeft(CreateCardRecordSheetCmd.left() + buttonPitch_);
            CreateLotWRecordSheetCmd.setVisible(true);
            ExportCardADIFFileCmd.setLeft(CreateLotWRecordSheetCmd.left() + buttonPitch_);
            ExportCardADIFFileCmd.setVisible(true);
            // Sets the enabled state from the options, which the other awards' branch may have
            // overridden with a plain true.
            EnableDXCCRecordCommands();
            // The second row stands under the planning and card sheet buttons, so it is placed
            // after them.
            MakeVerifiedCmd.setLeft(CreatePlanningReportCmd.left());
            MakeVerifiedCmd.setVisible(true);
            ResetSubmissionCmd.setLeft(CreateCardRecordSheetCmd.left());
            ResetSubmissionCmd.setVisible(true);
            // The right edge of the last button plus one and a half margins: 9120 + 1500 + 180 =
            // 10800 in design units.
            setFixedWidth(ExportCardADIFFileCmd.left() + ExportCardADIFFileCmd.width() + 1.5 * leftMargin_);
            return;
        }

        const QString name = award == kIOTA ? QStringLiteral("IOTA") : shown;
        AssembleSubmissionCmd.setToolTipText(
            QStringLiteral("Identify QSOs in the Log Page Display to be submitted, and mark them as Submitted by "
                           "setting their ") +
            name + QStringLiteral("_VFY item to 'S'"));
        ViewSubmissionCmd.setToolTipText(QStringLiteral("show all QSOs in the Log Page Display whose ") + name +
                                         QStringLiteral("_VFY item is set to 'S'; CTRL-click to show all QSOs whose ") +
                                         name + QStringLiteral("_VFY item is set to 'S'"));
        CreatePlanningReportCmd.setVisible(false);
        // The card sheet button doubles as the report button of the other awards and takes the
        // place of the planning button, hidden just above.
        CreateCardRecordSheetCmd.setCaption(QStringLiteral("Create Submission Report"));
        CreateCardRecordSheetCmd.setToolTipText(QStringLiteral("create an ") + shown +
                                                QStringLiteral(" Submission report with an entry for each QSO in the "
                                                               "Log Page Display whose ") +
                                                shown + QStringLiteral("_VFY item is set to 'S'"));
        CreateCardRecordSheetCmd.setLeft(ViewSubmissionCmd.left() + buttonPitch_);
        // DXCC may have left the button disabled because its card source was off, which does not
        // apply to these awards.
        CreateCardRecordSheetCmd.setEnabled(true);
        CreateCardRecordSheetCmd.setVisible(true);
        // IOTA is left out: it has boxes, but they stay hidden.
        if (award == kVUCC || award == kWAS || award == kWAZ || award == kWPX) {
            SubmitCardsCheck[award].setVisible(true);
            SubmitLotWCheck[award].setVisible(true);
        }
        // These two awards accept eQSL. The boxes stand on the row that VUCC and WAS use for the
        // preference, so no award may show both.
        if (award == kWAZ || award == kWPX)
            SubmiteQSLCheck[award].setVisible(true);
        if (award == kVUCC || award == kWAS) {
            // The selector already names this award, so if the click handler runs it stores the
            // award's own value again and leaves the other award's alone.
            Preference.setListIndex(award == kVUCC ? vuccPreference_ : wasPreference_);
            Preference.setVisible(true);
            PreferenceLabel.setVisible(true);
        }
        if (award == kWAS) {
            SecondaryAwardLabel.setVisible(true);
            WASAwardSelector.setVisible(true);
            WASAwardSelector.setText(QStringLiteral("Basic"));
            // Called outright so that the report button's tip names the preselected award, in
            // place of the general tip set above.
            WASAwardSelector_Click();
        }
        if (award == kWPX) {
            SecondaryAwardLabel.setVisible(true);
            WPXAwardSelector.setVisible(true);
            WPXAwardSelector.setText(QStringLiteral("Mixed"));
            WPXAwardSelector_Click();
            GenerateWPXSubmissionFile.setVisible(true);
        }
        CreateLotWRecordSheetCmd.setVisible(false);
        ExportCardADIFFileCmd.setVisible(false);
        MakeVerifiedCmd.setCaption(QStringLiteral("Verify Submission"));
        MakeVerifiedCmd.setToolTipText(QStringLiteral("For each QSO in the Log Page Display marked Submitted, change its ") +
                                       name + QStringLiteral("_VFY item from 'S' to 'V'"));
        // Verify goes under View here, and Reset under the report button, one column further left
        // than for DXCC.
        MakeVerifiedCmd.setLeft(ViewSubmissionCmd.left());
        MakeVerifiedCmd.setVisible(true);
        ResetSubmissionCmd.setCaption(QStringLiteral("Reset Submission"));
        ResetSubmissionCmd.setToolTipText(
            QStringLiteral("For each QSO in the Log Page Display marked Submitted, clear its ") + name +
            QStringLiteral("_VFY item"));
        ResetSubmissionCmd.setLeft(CreateCardRecordSheetCmd.left());
        ResetSubmissionCmd.setVisible(true);
        const CommandButton& last = CreateCardRecordSheetCmd;
        // The WPX file box reaches further right than the report button: 5520 + 1455 = 6975
        // against 3720 + 1500 = 5220. With the margin added, the widths are 7155 and 5400 in
        // design units.
        const double right = award == kWPX ? GenerateWPXSubmissionFile.left() + GenerateWPXSubmissionFile.width()
                                           : last.left() + last.width();
        setFixedWidth(right + 1.5 * leftMargin_);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.UpdateWindow"));
    }
}

// The DXCC captions and tool tips of the commands, which are also the
// designed ones.
void DXCCSubmission::dxccTexts() {
    // Needed again whenever DXCC is selected, because the other awards overwrite several of these
    // texts.
    AssembleSubmissionCmd.setToolTipText(
        QStringLiteral("Identify QSOs in the Log Page Display to be submitted, and mark them as Submitted by setting "
                       "their QSL_Rcvd or LotW_Rcvd item to 'S'"));
    ViewSubmissionCmd.setToolTipText(
        QStringLiteral("show all QSOs in the Log Page Display whose QSL_Rcvd or LotW_Rcvd item is set to 'S'; "
                       "CTRL-click to show all QSOs whose QSL_Rcvd or LotW_Rcvd item is set to 'S'"));
    CreateCardRecordSheetCmd.setCaption(QStringLiteral("Create Card Record Sheet"));
    CreateCardRecordSheetCmd.setToolTipText(
        QStringLiteral("create a DXCC QSL Card Record Sheet with an entry for each QSO in the Log Page Display whose "
                       "QSL_Rcvd item is set to 'S'"));
    CreateLotWRecordSheetCmd.setCaption(QStringLiteral("Create LotW Record Sheet"));
    CreateLotWRecordSheetCmd.setToolTipText(
        QStringLiteral("create an LotW Record Sheet with an entry for each QSO in the Log Page Display whose "
                       "LotW_Rcvd item is set to 'S'"));
    ExportCardADIFFileCmd.setCaption(QStringLiteral("Export Card ADIF File"));
    ExportCardADIFFileCmd.setToolTipText(
        QStringLiteral("create an ADIF file containing a record for each QSO in the Log Page Display whose QSL_Rcvd "
                       "item is set to 'S'"));
    MakeVerifiedCmd.setCaption(QStringLiteral("Verify Submission"));
    MakeVerifiedCmd.setToolTipText(
        QStringLiteral("For each QSO in the Log Page Display marked Submitted, change its QSL_Rcvd or LotW_Rcvd item "
                       "from 'S' to 'V'"));
    ResetSubmissionCmd.setCaption(QStringLiteral("Reset Submission"));
    ResetSubmissionCmd.setToolTipText(
        QStringLiteral("For each QSO in the Log Page Display marked Submitted, change its QSL_Rcvd item from 'S' to "
                       "its previous value, or LotW_Rcvd item from 'S' to 'Y'"));
}

void DXCCSubmission::EnableDXCCRecordCommands() {
    // The other awards' "Create Submission Report" keeps its state.
    const int award = SelectedAward();
    // An index of -1 goes on, since before an award is chosen the buttons still stand as DXCC's.
    if (award >= 0 && award != kDXCC)
        return;
    // The card source governs both the record sheet and the ADIF export, which use the same
    // submitted cards; the LotW sheet follows the LotW source.
    CreateCardRecordSheetCmd.setEnabled(Options::DXCCSubmitCardsCheck());
    ExportCardADIFFileCmd.setEnabled(Options::DXCCSubmitCardsCheck());
    CreateLotWRecordSheetCmd.setEnabled(Options::DXCCSubmitLotWCheck());
}

// Cards and LoTW of VUCC and of DXCC exclude each other; DXCC's boxes follow
// (and are stored by) the configuration's. A handler changes a box only when
// its value differs, so a cascade ends within four handlers.
void DXCCSubmission::SubmitCardsCheck_Click(int index) {
    sourceChanged(index, SubmitCardsCheck, SubmitLotWCheck, &Options::DXCCSubmitCardsCheck,
                  &Options::SetDXCCSubmitCardsCheck, QStringLiteral("SubmitCards"),
                  QStringLiteral("DXCCSubmission.SubmitCardsCheck_Click"));
}

void DXCCSubmission::SubmitLotWCheck_Click(int index) {
    sourceChanged(index, SubmitLotWCheck, SubmitCardsCheck, &Options::DXCCSubmitLotWCheck,
                  &Options::SetDXCCSubmitLotWCheck, QStringLiteral("SubmitLotW"),
                  QStringLiteral("DXCCSubmission.SubmitLotWCheck_Click"));
}

// Shared by the card and LotW handlers, which pass their own boxes as changed and the opposite
// ones as other, along with the option's getter and setter. Adding an exclusive award means
// extending the tests here.
void DXCCSubmission::sourceChanged(int index, ControlArray<CheckBox>& changed, ControlArray<CheckBox>& other,
                                   bool (*configured)(), void (*configure)(bool), const QString& keyTail,
                                   const QString& trace) {
    try {
        CheckBox& box = changed[index];
        // Checking one VUCC source clears the other, whose own handler then stores its 0. Clearing
        // a box does not check the other, so both may be off.
        if (index == kVUCC && box.value() == 1 && other[kVUCC].value() == 1)
            other[kVUCC].setValue(0);
        if (index == kDXCC) {
            // The option is set only when it differs from the box. This comparison is what stops
            // the box and the option from calling each other without end.
            if (configured() != (box.value() == 1))
                configure(box.value() == 1);
            // The cleared box runs its own handler, which finds its option still on and turns it
            // off, so both options end in step with the boxes.
            if (box.value() == 1 && other[kDXCC].value() == 1)
                other[kDXCC].setValue(0);
        } else if (index != kIOTA) {
            // The key is the award's name and the tail, such as WASSubmitCards. IOTA is not
            // stored, and DXCC was handled above.
            Common::SaveSetting(kApp, kAward, SubmissionAward(index) + keyTail, QString::number(box.value()));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
    // Done after an error too, so the focus does not stay on the box.
    parkFocus(FocusTrap);
}

void DXCCSubmission::SubmiteQSLCheck_Click(int index) {
    try {
        // DXCC and IOTA never show an eQSL box, so nothing is stored for them. The others use keys
        // such as WAZSubmiteQSL.
        if (index != kDXCC && index != kIOTA)
            Common::SaveSetting(kApp, kAward, SubmissionAward(index) + QStringLiteral("SubmiteQSL"),
                                QString::number(SubmiteQSLCheck[index].value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.SubmiteQSLCheck_Click"));
    }
    parkFocus(FocusTrap);
}

void DXCCSubmission::Preference_Click() {
    try {
        const int index = Preference.listIndex();
        const QString award = AwardSelector.text().toUpper();
        // An index of -1, for no selection, must not be stored as a preference.
        if (index == 0 || index == 1) {
            // The list is shared, so the selected award decides whose preference changes. Under
            // any other award the click is ignored, which lets Form_Load set the list without
            // storing anything.
            if (award == QLatin1String("VUCC")) {
                vuccPreference_ = static_cast<qint16>(index);
                Common::SaveSetting(kApp, kAward, QStringLiteral("VUCCSubmissionPreference"), QString::number(index));
            } else if (award == QLatin1String("WAS")) {
                wasPreference_ = static_cast<qint16>(index);
                Common::SaveSetting(kApp, kAward, QStringLiteral("WASSubmissionPreference"), QString::number(index));
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.Preference_Click"));
    }
    parkFocus(FocusTrap);
}

// Sets the source boxes from the stored values, from VUCC to WAZ; IOTA, at index 0, is skipped.
// Setting a box can run its click handler, so for awards whose sources exclude each other the one
// loaded later wins: a VUCC with both stored as 1 ends with LotW checked and cards clear.
void DXCCSubmission::LoadSources() {
    try {
        const struct {
            ControlArray<CheckBox>* boxes;
            const char* key;
        } sources[] = {{&SubmitCardsCheck, "SubmitCards"}, {&SubmitLotWCheck, "SubmitLotW"},
                       {&SubmiteQSLCheck, "SubmiteQSL"}};
        // A state no box has leaves that box as it was, with one line under
        // the award options' load, which runs this; the others still load.
        for (int award = kVUCC; award <= kWAZ; ++award)
            for (const auto& s : sources) {
                const QString key = SubmissionAward(award) + QLatin1String(s.key);
                // A source that was never stored counts as checked.
                const qint16 stored = Common::GetIntegerSetting(kApp, kAward, key, QStringLiteral("1"));
                // 0, 1 and 2 are the states a check box can take.
                if (stored >= 0 && stored <= 2)
                    (*s.boxes)[award].setValue(stored);
                else
                    Common::ReportError(380, QStringLiteral("CorvelSetup.InitializeAwardTracking, key = ") + key);
            }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.LoadSources"));
    }
}

// An index outside the awards gives an empty name, which would yield a settings key without its
// award, so callers pass valid indexes.
QString DXCCSubmission::SubmissionAward(int index) {
    return index >= kIOTA && index <= kWAZ ? QString::fromLatin1(kAwardNames[index]) : QString();
}

// The comparison is exact, so callers pass the name in upper case. Text that matches no award
// gives -1, which callers test before using it as an index.
int DXCCSubmission::SubmissionAwardIndex(const QString& award) {
    for (int i = kIOTA; i <= kWAZ; ++i)
        if (award == QLatin1String(kAwardNames[i]))
            return i;
    return -1;
}

// Callers share the default instance, so they see the sources and preferences chosen in it.
DXCCSubmission& dxccSubmission() { return platform::forms::defaultInstance<DXCCSubmission>(); }
