// The bands, modes and slots tracked for each award, on the Bands & Modes tab.
#include "config/CorvelSetup.h"

#include "awards/vucc/VUCCModule.h"

#include "config/AwardOptionRows.h"
#include "config/PersistedControls.h"
#include "platform/forms/EventLoop.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace {

using platform::forms::CheckBox;
using platform::forms::ControlArray;

// The WPX boxes' band and mode names, which their stored keys are made of:
// the band boxes 0-10, the mode boxes 1-3.
ConfigPersistence::AwardChoiceBoxes wpxBands(CorvelSetup& setup) {
    return {setup.WPXBandCheck, QStringLiteral("WPXBandAward"), AwardOptionRows::WPXBandName};
}
ConfigPersistence::AwardChoiceBoxes wpxModes(CorvelSetup& setup) {
    return {setup.WPXModeCheck, QStringLiteral("WPXModeAward"), AwardOptionRows::WPXModeName};
}

// The VUCC band boxes 2-8, kept under "VUCCBandAward" and the column's
// caption ("VUCCBandAward6M", "VUCCBandAwardSAT"), and box 0 under
// "VUCCBand13cmAndUp".
ConfigPersistence::AwardChoiceBoxes vuccBands(CorvelSetup& setup) {
    return {setup.VUCCBandCheck, QStringLiteral("VUCCBandAward"),
            [](int element) { return VUCCProgressTableDefinitions::VUCCBandFieldName(element); }};
}
// Wraps the same control array as vuccBands but with another key scheme, and its name function
// ignores the element. It must therefore be used for box 0 alone: any other element would get the
// key "VUCCBand13cmAndUp" too.
ConfigPersistence::AwardChoiceBoxes vuccMicrowave(CorvelSetup& setup) {
    return {setup.VUCCBandCheck, QStringLiteral("VUCCBand"), [](int) { return QStringLiteral("13cmAndUp"); }};
}

// Boxes a row holds before the next one starts.
constexpr int kColumns = 8;

int slotPixels(double twips) { return platform::forms::twipsToPixelsX(twips); }

// Lays out rows of boxes under a heading in a grid of the page: the heading
// in the first column, the boxes after it, a new row after kColumns boxes.
class SlotRows {
public:
    SlotRows(QWidget* page, QGridLayout* grid) : page_(page), grid_(grid) {}

    void heading(ControlArray<platform::forms::Label>& labels, int index, const QString& caption) {
        newRow();
        grid_->addWidget(labels.add(index, page_, caption).widget(), row_, 0);
    }
    // Wraps before placing, not after, so a row that is exactly full leaves no empty row behind
    // it. DXCC has 17 controls: 160M to 12M fill the first row, 10M to HFDXCCCmd the second, and
    // VHFDXCCCmd stands alone in the third. Column 0 stays empty in the wrapped rows, which keeps
    // the boxes aligned to the right of the heading.
    void place(platform::forms::Control& box) {
        if (column_ > kColumns)
            newRow();
        grid_->addWidget(box.widget(), row_, column_++);
    }
    // The caption doubles as the tool tip; the WPX and most VUCC boxes get a fuller one later,
    // which replaces it.
    CheckBox& add(ControlArray<CheckBox>& boxes, int element, const QString& caption) {
        CheckBox& box = boxes.add(element, page_, caption);
        box.setToolTipText(caption);
        place(box);
        return box;
    }
    // Each box is given with its element number because the order shown is not the order of the
    // array: BandNone is element 2 but comes after 2M, and "13 CM and up" is element 0 but comes
    // last.
    void adds(ControlArray<CheckBox>& boxes, std::initializer_list<std::pair<int, const char*>> elements) {
        for (const auto& [element, caption] : elements)
            add(boxes, element, QString::fromLatin1(caption));
    }
    void newRow() {
        // The first call keeps row 0; without started_ the grid would begin with an empty row.
        if (started_)
            ++row_;
        started_ = true;
        column_ = 1;
    }
    // A block across every column below the rows (the next row after it).
    void block(QLayout* layout) {
        grid_->addLayout(layout, ++row_, 0, 1, kColumns + 1);
        // Marks the row as full, so that a box placed next starts a new row instead of landing on
        // the block.
        column_ = kColumns + 1;
    }

private:
    QWidget* page_;
    QGridLayout* grid_;
    int row_ = 0;
    int column_ = 1;
    bool started_ = false;
};

} // namespace

// Controls passed to place() directly, such as WASCheck or AwardCheck[17], are not created here
// but only given a cell; those passed through add() and adds() are created on the page as well.
// The element numbers identify the slots to the rest of the program, so a box may be moved on the
// page but not renumbered.
void CorvelSetup::buildAwardSlots() {
    auto* page = new QVBoxLayout(BandsModesPage);
    page->setContentsMargins(slotPixels(120), slotPixels(120), slotPixels(120), slotPixels(120));
    auto* digital = new QHBoxLayout;
    digital->addWidget(new QLabel(QStringLiteral("User-specified digital mode family")));
    digital->addWidget(UserMode1Combo.widget());
    digital->addStretch(1);
    page->addLayout(digital);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(slotPixels(60));
    grid->setVerticalSpacing(slotPixels(30));
    // The column after the last box takes the spare width, so the boxes stay together at the left
    // when the page is wide.
    grid->setColumnStretch(kColumns + 1, 1);
    page->addLayout(grid);
    page->addStretch(1);

    SlotRows rows(BandsModesPage, grid);
    // AwardSlotsLabel is shared by all the headings, so each index may be used once: 0-2 and 10-12
    // are the awards, 3 the WAZ slots heading, 4-9 its mode labels and 20-30 its band labels.
    rows.heading(AwardSlotsLabel, 0, QStringLiteral("DXCC"));
    rows.adds(AwardCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                           {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {14, "Phone"}, {15, "CW"},
                           {16, "RTTY"}});
    rows.place(AwardCheck[17]);
    rows.place(HFDXCCCmd);
    rows.place(VHFDXCCCmd);

    rows.heading(AwardSlotsLabel, 1, QStringLiteral("WAS"));
    rows.place(WASCheck);
    rows.adds(WASBandCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                             {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {14, "1.25M"}, {15, "70CM"},
                             {16, "Sat"}, {17, "EME"}});
    rows.adds(WASModeCheck, {{19, "Phone"}, {20, "CW"}, {21, "RTTY"}, {22, "Digital"}, {23, "SSTV"}, {24, "FT8"},
                             {25, "FT4"}});

    rows.heading(AwardSlotsLabel, 2, QStringLiteral("WAZ"));
    rows.place(WAZMixedCheck);
    rows.adds(WAZBandCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                             {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {2, "BandNone"}});
    rows.adds(WAZModeCheck, {{15, "SSB"}, {16, "CW"}, {17, "RTTY"}, {18, "AM"}, {19, "SSTV"}, {20, "Digital"},
                             {21, "Sat"}, {22, "EME"}, {14, "ModeNone"}});
    rows.place(WAZ5BandCheck);

    // The WAZ band-mode slots: a column per band 160M ... 2M, a row per
    // mode SSB ... Digital, in a grid of their own; element 0 names no slot
    // and stays hidden.
    static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    static const char* const modes[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital"};
    WAZBandModeCheck.add(0, BandsModesPage, QString()).setVisible(false);
    auto* bandModes = new QGridLayout;
    bandModes->setHorizontalSpacing(slotPixels(60));
    bandModes->setVerticalSpacing(slotPixels(30));
    bandModes->addWidget(AwardSlotsLabel.add(3, BandsModesPage, QStringLiteral("WAZ slots")).widget(), 0, 0);
    for (int b = 0; b < 11; ++b)
        bandModes->addWidget(AwardSlotsLabel.add(20 + b, BandsModesPage, QString::fromLatin1(bands[b])).widget(), 0, 1 + b,
                         Qt::AlignHCenter);
    for (int m = 0; m < 6; ++m) {
        bandModes->addWidget(AwardSlotsLabel.add(4 + m, BandsModesPage, QString::fromLatin1(modes[m])).widget(), 1 + m, 0);
        for (int b = 0; b < 11; ++b) {
            // Elements run through the bands of one mode before the next mode starts: 160M SSB is
            // 1, 2M SSB is 11, 160M CW is 12, 40M RTTY is 1 + 2 + 22 = 25 and 2M Digital is 66. A
            // band added to the table would shift the numbers of every mode after SSB.
            CheckBox& box = WAZBandModeCheck.add(1 + b + 11 * m, BandsModesPage, QString());
            // The box has no caption, so the tool tip, "40M RTTY" for element 25, names its slot.
            box.setToolTipText(QString::fromLatin1(bands[b]) + QLatin1Char(' ') + QString::fromLatin1(modes[m]));
            bandModes->addWidget(box.widget(), 1 + m, 1 + b, Qt::AlignHCenter);
        }
    }
    bandModes->setColumnStretch(12, 1);
    rows.block(bandModes);

    rows.heading(AwardSlotsLabel, 12, QStringLiteral("Marathon"));
    rows.adds(MarathonBandCheck, {{5, "160M"}, {6, "80M"}, {7, "60M"}, {8, "40M"}, {9, "30M"}, {10, "20M"}, {11, "17M"},
                                  {12, "15M"}, {13, "12M"}, {14, "10M"}, {15, "6M"}, {16, "2M"}});
    rows.adds(MarathonModeCheck, {{18, "Phone"}, {19, "CW"}, {20, "Digital"}});

    rows.heading(AwardSlotsLabel, 10, QStringLiteral("WPX"));
    rows.place(WPXCheck);
    rows.adds(WPXBandCheck, {{0, "160M"}, {1, "80M"}, {2, "60M"}, {3, "40M"}, {4, "30M"}, {5, "20M"}, {6, "17M"},
                             {7, "15M"}, {8, "12M"}, {9, "10M"}, {10, "6M"}});
    rows.adds(WPXModeCheck, {{1, "SSB"}, {2, "CW"}, {3, "Digital"}});
    // Made after the boxes, since tip and saveOnClick work on existing elements. The ranges are
    // inclusive and follow the arrays: bands 0-10, but modes 1-3, as there is no mode box 0.
    const ConfigPersistence::AwardChoiceBoxes wpxBandChoices = wpxBands(*this), wpxModeChoices = wpxModes(*this);
    wpxBandChoices.tip(0, 10, QStringLiteral("check if you are pursuing WPX on the "), QStringLiteral(" band"));
    wpxBandChoices.saveOnClick(0, 10);
    wpxModeChoices.tip(1, 3, QStringLiteral("check if you are pursuing WPX in the "), QStringLiteral(" mode"));
    wpxModeChoices.saveOnClick(1, 3);

    rows.heading(AwardSlotsLabel, 11, QStringLiteral("VUCC"));
    rows.adds(VUCCBandCheck, {{2, "6M"}, {3, "2M"}, {4, "1.25M"}, {5, "70 CM"}, {6, "33 CM"}, {7, "23 CM"},
                              {8, "Satellite"}, {0, "13 CM and up"}});
    const ConfigPersistence::AwardChoiceBoxes vuccBandChoices = vuccBands(*this), vuccMicrowaveChoice = vuccMicrowave(*this);
    // Stops at 7 because the wording ends in " band", which does not suit Satellite; box 8 gets
    // its own text below. Saving does cover 2-8, since box 8 is stored under the same key scheme
    // as the bands.
    vuccBandChoices.tip(2, 7, QStringLiteral("check if you are pursuing VUCC on the "), QStringLiteral(" band"));
    VUCCBandCheck[8].setToolTipText(QStringLiteral("check if you are pursuing VUCC via Satellite"));
    vuccBandChoices.saveOnClick(2, 8);
    vuccMicrowaveChoice.saveOnClick(0, 0);
}

// The name given is the common start of both VUCC key schemes, "VUCCBandAward..." and
// "VUCCBand13cmAndUp". The WPX band and mode keys differ earlier, so they are loaded by two calls.
void CorvelSetup::RestoreVUCCAwardSlots() { loadAwardRows(QStringLiteral("VUCCBand")); }

void CorvelSetup::RestoreWPXAwardSlots() {
    // A WPX box keeps a stored 2 (greyed) as well.
    loadAwardRows(QStringLiteral("WPXBandAward"));
    loadAwardRows(QStringLiteral("WPXModeAward"));
}
