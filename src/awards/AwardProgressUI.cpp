/*
 * Builds the controls of the award tracking window and handles its filter checkboxes and summary
 * button. The constructor places the filter panels, then has layoutStatusFilters, layoutFrame and
 * wireDXCCTab do the rest, so the event handlers are in place before awardProgressUI() loads the
 * window. A click on a status box goes through StatusCheck_Click, which saves the box as a setting
 * and then filters that award's grid again. The ignore flag of CheckProgressLink interrupts this
 * path after the save, so that code can set several boxes without a filter run for each.
 */
#include "awards/AwardProgressUI.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "awards/DXCCSummary.h"
#include "logdb/CheckProgressLink.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/ShellLink.h"
#include "platform/forms/DefaultInstance.h"

AwardProgressUI::AwardProgressUI() : Form(QStringLiteral("AwardProgressUI")) {
    setCaption(QStringLiteral("Varnoke Realtime Award Tracking"));
    AwardTab.move(60, 60, 7200, 6600);

    // Each filter panel: a frame on its tab with a caption over each selector.
    struct Panel {
        Frame& frame;
        Label& firstLabel;
        ComboBox& first;
        const char* firstTip;
        // The three second fields are null for a tab with a single selector. That is VUCC, where
        // the grid square box takes the second selector's place at 1440, 540.
        Label* secondLabel;
        ComboBox* second;
        const char* secondTip;
    } panels[] = {
        {ProgressFilterFrame, ProgressBandLabel, ProgressBandFilterCombo,
         "select a band by which to filter the Award Progress table", &ProgressModeLabel, &ProgressModeFilterCombo,
         "select a mode by which to filter the Award Progress table"},
        {IOTAProgressFilterFrame, IOTAProgressContLabel, IOTAProgressContFilterCombo,
         "select a continent by which to filter the IOTA Award Progress table", &IOTAProgressCategoryLabel,
         &IOTAProgressCategoryFilterCombo, "select the Band Category by which to filter the IOTA Award Progress table"},
        {MarathonProgressFilterFrame, MarathonProgressBandLabel, MarathonProgressBandFilterCombo,
         "select a band by which to filter the Marathon Award Progress table", &MarathonProgressModeLabel,
         &MarathonProgressModeFilterCombo, "select a mode by which to filter the Marathon Award Progress table"},
        {VUCCProgressFilterFrame, VUCCProgressBandLabel, VUCCProgressBandFilterCombo,
         "select a band by which to filter the VUCC Award Progress table", nullptr, nullptr, nullptr},
        {WASProgressFilterFrame, WASProgressBandLabel, WASProgressBandFilterCombo,
         "select a band by which to filter the WAS Award Progress table", &WASProgressModeLabel,
         &WASProgressModeFilterCombo, "select a mode by which to filter the WAS Award Progress table"},
        {WAZProgressFilterFrame, WAZProgressBandLabel, WAZProgressBandFilterCombo,
         "select a band by which to filter the WAZ Award Progress table", &WAZProgressModeLabel,
         &WAZProgressModeFilterCombo, "select a mode by which to filter the WAZ Award Progress table"},
        {WPXProgressFilterFrame, WPXProgressBandLabel, WPXProgressBandFilterCombo,
         "select a band by which to filter the WPX Award Progress table", &WPXProgressModeLabel,
         &WPXProgressModeFilterCombo, "select a mode by which to filter the WPX Award Progress table"},
    };
    for (Panel& p : panels) {
        p.frame.move(120, 120, 3000, 1020);
        p.firstLabel.move(120, 300, 1200, 240);
        p.first.move(120, 540, 1200, 315);
        p.first.setToolTipText(QString::fromLatin1(p.firstTip));
        if (p.second) {
            p.secondLabel->move(1440, 300, 1200, 240);
            p.second->move(1440, 540, 1200, 315);
            p.second->setToolTipText(QString::fromLatin1(p.secondTip));
        }
    }
    layoutStatusFilters();
    ProgressGrid.setDataSource(ProgressPosition);
    // Shows a cell holding F or f as C, the letter the key explains as confirmed. This applies to
    // columns 3 to 17 and 19; column 18 keeps its text. The whole cell is compared, so a longer
    // text that contains an F is left alone.
    ProgressGrid.onFormatText = [](int, int column, QString& text) {
        if (((column >= 3 && column <= 17) || column == 19) && text.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            text = QStringLiteral("C");
    };
    layoutFrame();
    wireDXCCTab();
    setWidth(9000);
    setHeight(7500);
}

void AwardProgressUI::layoutStatusFilters() {
    const char* captions[] = {"Unworked", "Worked", "Requested", "Confirmed", "Verified", "Unverified"};
    // One row per tab: key is the stem of the setting names, and count limits how many captions
    // are used. Marathon, with 2, gets just Unworked and Worked.
    struct Tab {
        ControlArray<CheckBox>& boxes;
        QWidget* page;
        int award;
        const char* key;
        int count;
    } tabs[] = {
        {ProgressStatusCheck, DXCCPage, AwardDisplays::DXCC, "ProgressStatus", 6},
        {WAZProgressStatusCheck, WAZPage, AwardDisplays::WAZ, "WAZProgressStatus", 6},
        {MarathonProgressStatusCheck, MarathonPage, AwardDisplays::Marathon, "MarathonProgressStatus", 2},
        {IOTAProgressStatusCheck, IOTAPage, AwardDisplays::IOTA, "IOTAProgressStatus", 6},
        {VUCCProgressStatusCheck, VUCCPage, AwardDisplays::VUCC, "VUCCProgressStatus", 6},
        {WASProgressStatusCheck, WASPage, AwardDisplays::WAS, "WASProgressStatus", 6},
        {WPXProgressStatusCheck, WPXPage, AwardDisplays::WPX, "WPXProgressStatus", 6},
    };
    for (Tab& t : tabs) {
        for (int i = 0; i < t.count; ++i) {
            CheckBox& box = t.boxes.add(i, t.page, QString::fromLatin1(captions[i]));
            // The boxes fill columns of three from the top down. Box 4, Verified, has i / 3 = 1
            // and i % 3 = 1 and so lands at 4740, 420.
            box.move(3240 + (i / 3) * 1500, 120 + (i % 3) * 300, 1440, 255);
        }
        // The handler outlives the local tabs array, so it takes copies of award and key. The
        // boxes reference names the form's own control array, not the local row, and stays valid
        // as long as the form does.
        const int award = t.award;
        const QString key = QString::fromLatin1(t.key);
        ControlArray<CheckBox>& boxes = t.boxes;
        t.boxes.bind(&CheckBox::onClick, [this, award, key, &boxes](int i) {
            // Box 3 of the WAS tab is saved as WASProgressStatus3. Renumbering the boxes would
            // attach stored settings to other statuses.
            StatusCheck_Click(award, key + QString::number(i), boxes[i].value());
        });
    }
    IncludeDeletedCheck.move(3240, 1020, 3000, 255);
    ProgressFrame.move(120, 1560, 6900, 3600);
    ProgressGrid.move(60, 240, 6780, 3300);
    DetailFrame.move(120, 5220, 6900, 1080);
    DetailGrid.move(60, 240, 6780, 780);
    IncludeDeletedCheck.onClick = [this] {
        StatusCheck_Click(AwardDisplays::DXCC, QStringLiteral("IncludeDeleted"), IncludeDeletedCheck.value());
    };
    IOTAIncludeDeletedCheck.move(3240, 1020, 3000, 255);
    IOTAIncludeDeletedCheck.onClick = [this] {
        StatusCheck_Click(AwardDisplays::IOTA, QStringLiteral("IncludeIOTADeleted"), IOTAIncludeDeletedCheck.value());
    };
    VUCCProgressGridSquare.move(1440, 540, 900, 315);
    for (Label* caption : {&WAZProgressCaption, &MarathonProgressCaption, &IOTAProgressCaption,
                           &VUCCProgressCaption, &WASProgressCaption, &WPXProgressCaption})
        caption->move(120, 1260, 5600, 255);
    SummaryCmd.move(5820, 1200, 1200, 330);
    SummaryCmd.setEnabled(false);
    SummaryCmd.onClick = [this] { SummaryCmd_Click(); };
}

// The setting is saved before the ignore flag is looked at, so boxes set by code are remembered
// too. A save that fails is reported, and the filter still runs.
void AwardProgressUI::StatusCheck_Click(int award, const QString& key, int value) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key, QString::number(value));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.StatusCheck_Click"));
    }
    // ClearAwardFilter raises this flag while it sets the boxes and selectors. It has already
    // applied the filter itself by then.
    if (Link<CheckProgressLink>::current().GetIgnoreProgressFilterFlag())
        return;
    AwardDisplays::FilterAgain(static_cast<AwardDisplays::Award>(award));
    // Only DXCC has a follow-up step, which is told false while the shell is still initializing.
    if (award == AwardDisplays::DXCC)
        afterDXCCFilter(!Link<ShellLink>::current().GetInitializing());
}

void AwardProgressUI::SummaryCmd_Click() {
    try {
        ShellLink& shell = Link<ShellLink>::current();
        if (shell.MainCommandInProgress() || !Link<CurrentQSOLink>::current().ValidFields(false))
            return;
        // The flag goes up only after both checks have passed, and it must come down on either way
        // out. If ComputeSummaryGrids throws, the line below is skipped and the handler lowers the
        // flag instead.
        shell.SetCommandInProgress(true);
        CorvelModule::ComputeSummaryGrids();
        shell.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Link<ShellLink>::current().SetCommandInProgress(false);
        Common::ReportError(e, QStringLiteral("AwardProgressUI.SummaryCmd_Click"));
    }
}

AwardProgressUI::~AwardProgressUI() = default;

AwardProgressUI& awardProgressUI() {
    // Loaded on its first use, hidden until shown.
    AwardProgressUI& ui = platform::forms::defaultInstance<AwardProgressUI>();
    // Loading runs Form_Load through the onLoad handler that the constructor has set, so callers
    // get a window with its position and tab restored.
    ui.ensureLoaded();
    return ui;
}
