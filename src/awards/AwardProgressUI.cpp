#include "awards/AwardProgressUI.h"

#include "platform/forms/DefaultInstance.h"

AwardProgressUI::AwardProgressUI() : Form(QStringLiteral("AwardProgressUI")) {
    setCaption(QStringLiteral("Varnoke Realtime Award Tracking"));
    AwardTab.move(60, 60, 7200, 2400);

    // Each filter panel: a frame on its tab with a caption over each selector.
    struct Panel {
        Frame& frame;
        Label& firstLabel;
        ComboBox& first;
        const char* firstTip;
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
    setWidth(7500);
    setHeight(3300);
}

AwardProgressUI::~AwardProgressUI() = default;

AwardProgressUI& awardProgressUI() { return platform::forms::defaultInstance<AwardProgressUI>(); }
