// The bands, modes and slots tracked for each award, on the Bands & Modes tab.
#include "config/setup/CorvelSetup.h"

#include "awards/vucc/VUCCModule.h"

#include "config/options/AwardOptionRows.h"
#include "common/ErrorLog.h"
#include "common/FlagScope.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "config/ConfigNotices.h"
#include "config/options/PersistedControls.h"
#include "awards/window/AwardProgressDisplays.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "logdb/ShellNotices.h"
#include "logdb/schema/WASProgressTableDefinitions.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Keys.h"
#include "platform/ui/Dialogs.h"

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
    // Prefix and name function are the pair WPXBandCheck_Click() builds its key from, so a change
    // to either has to be made in both places.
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

// Boxes a row holds before the next one starts.
constexpr int kColumns = 8;

// Sizes are given in twips, 1440 to the inch: at 96 dots per inch a pixel is 15 twips, so 120
// comes to 8 pixels and 60 to 4.
int slotPixels(double twips) { return platform::forms::twipsToPixelsX(twips); }

// Lays out rows of boxes under a heading in a grid of the page: the heading
// in the first column, the boxes after it, a new row after kColumns boxes.
class SlotRows {
public:
    SlotRows(QWidget* page, QGridLayout* grid) : page_(page), grid_(grid) {}

    // The index is the label's element number in the shared label array, not a row number.
    // buildAwardSlots() uses 0-3 and 10-12 for headings, 4-9 for the WAZ slot modes and 20-30 for
    // the WAZ slot bands, so a new heading needs a number outside these.
    void heading(ControlArray<platform::forms::Label>& labels, int index, const QString& caption) {
        newRow();
        grid_->addWidget(labels.add(index, page_, caption).widget(), row_, 0);
    }
    void place(platform::forms::Control& box) {
        // Boxes stand in columns 1 to 8. The DXCC boxes show the wrap: the first eight (160M to
        // 12M) fill row 0, column_ is then 9, and the ninth (10M) starts row 1 in column 1.
        if (column_ > kColumns)
            newRow();
        grid_->addWidget(box.widget(), row_, column_++);
    }
    // Buttons side by side in one cell (a row's presets).
    void placeTogether(std::initializer_list<platform::forms::Control*> controls) {
        // Only the first of the two columns is checked. A cell that starts in column 8 reaches
        // into column 9, the stretching column, as the DXCC presets do after their fifteen boxes.
        if (column_ > kColumns)
            newRow();
        auto* cell = new QHBoxLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(slotPixels(60));
        for (platform::forms::Control* control : controls)
            cell->addWidget(control->widget());
        cell->addStretch(1);
        grid_->addLayout(cell, row_, column_, 1, 2);
        column_ += 2;
    }
    // The caption doubles as the tooltip until something better is set, so a longer tooltip has to
    // be given after this call or it is overwritten.
    CheckBox& add(ControlArray<CheckBox>& boxes, int element, const QString& caption) {
        CheckBox& box = boxes.add(element, page_, caption);
        box.setToolTipText(caption);
        place(box);
        return box;
    }
    void adds(ControlArray<CheckBox>& boxes, std::initializer_list<std::pair<int, const char*>> elements) {
        for (const auto& [element, caption] : elements)
            add(boxes, element, QString::fromLatin1(caption));
    }
    // The first call leaves row_ at 0, so the first heading gets the top row and no empty row
    // stands above it; later calls move one row down. Column 0 is left to the heading, also on a
    // continued row, which keeps the boxes aligned.
    void newRow() {
        if (started_)
            ++row_;
        started_ = true;
        column_ = 1;
    }
    // A block across every column below the rows (the next row after it).
    void block(QLayout* layout) {
        // The row is advanced first, as the current one may already hold boxes. column_ is then
        // left past the last box column, so a box placed next without a heading would wrap below
        // the block instead of landing on it.
        grid_->addLayout(layout, ++row_, 0, 1, kColumns + 1);
        column_ = kColumns + 1;
    }

private:
    QWidget* page_;
    QGridLayout* grid_;
    int row_ = 0;
    // The next free column. A value of 9 or 10 means the row is full, and the next box or preset
    // cell starts a new one.
    int column_ = 1;
    bool started_ = false;
};

} // namespace

// Makes the boxes and lays them out, award by award. The element numbers are what matters: the
// click handlers and the start-up load find a box's band or mode, and so its stored key, by that
// number, while the place in a list only decides where the box appears. Boxes may be reordered on
// the page, but not renumbered.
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
    // The column after the last box column takes the spare width, so the boxes stay packed to the
    // left when the window is widened.
    grid->setColumnStretch(kColumns + 1, 1);
    page->addLayout(grid);
    page->addStretch(1);

    SlotRows rows(BandsModesPage, grid);
    rows.heading(AwardSlotsLabel, 0, QStringLiteral("DXCC"));
    rows.adds(AwardCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                           {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {14, "Phone"}, {15, "CW"},
                           {16, "RTTY"}});
    // Placed but not added: element 17 must already exist when this runs. It stands for the
    // digital mode family chosen in the selector above, whose text the start-up load puts into
    // this box's tooltip.
    rows.place(AwardCheck[17]);
    rows.placeTogether({&HFDXCCCmd, &VHFDXCCCmd});

    rows.heading(AwardSlotsLabel, 1, QStringLiteral("WAS"));
    rows.place(WASCheck);
    rows.adds(WASBandCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                             {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {14, "1.25M"}, {15, "70CM"},
                             {16, "Sat"}, {17, "EME"}});
    rows.adds(WASModeCheck, {{19, "Phone"}, {20, "CW"}, {21, "RTTY"}, {22, "Digital"}, {23, "SSTV"}, {24, "FT8"},
                             {25, "FT4"}});
    // The element number picks the range in WASBandSel_Click(): 0 for the HF bands, 1 for 6M and
    // 2M.
    WASBandSel.add(0, BandsModesPage, QStringLiteral("HF"));
    WASBandSel.add(1, BandsModesPage, QStringLiteral("VHF"));
    rows.placeTogether({&WASBandSel[0], &WASBandSel[1]});
    WASBandSel[0].setToolTipText(QStringLiteral("check every WAS band from 160M to 10M"));
    WASBandSel[1].setToolTipText(QStringLiteral("check the 6M and 2M WAS bands"));

    rows.heading(AwardSlotsLabel, 2, QStringLiteral("WAZ"));
    rows.place(WAZMixedCheck);
    // The boxes of 80M to 10M stay hidden (the five bands follow "5-band
    // WAZ", the WARC bands are not tracked): they take no place in the row.
    for (const auto& [element, caption] : {std::pair{4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"},
                                          {9, "15M"}, {10, "12M"}, {11, "10M"}})
        WAZBandCheck.add(element, BandsModesPage, QString::fromLatin1(caption)).setVisible(false);
    // Elements 3 to 13 are the bands and 2 collects what counts on none of them; it is listed last
    // so that it follows the real bands on the page.
    rows.adds(WAZBandCheck, {{3, "160M"}, {12, "6M"}, {13, "2M"}, {2, "BandNone"}});
    rows.adds(WAZModeCheck, {{15, "SSB"}, {16, "CW"}, {17, "RTTY"}, {18, "AM"}, {19, "SSTV"}, {20, "Digital"},
                             {21, "Sat"}, {22, "EME"}, {14, "ModeNone"}});
    WAZBandCheck[2].setToolTipText(QStringLiteral(
        "check to track the WAZ QSOs counted on no band: a band WAZ does not count, or a QSO before its band's start "
        "date"));
    WAZModeCheck[14].setToolTipText(QStringLiteral(
        "check to track the WAZ QSOs counted in no mode: a mode WAZ does not count, or a QSO before its mode's start "
        "date"));
    rows.place(WAZ5BandCheck);

    // The WAZ band-mode slots: a column per band 160M ... 2M, a row per
    // mode SSB ... Digital, in a grid of their own; element 0 names no slot
    // and stays hidden.
    static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    static const char* const modes[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital"};
    // The slots are numbered from 1, so that the element for 160M SSB is 1.
    WAZBandModeCheck.add(0, BandsModesPage, QString()).setVisible(false);
    auto* bandModes = new QGridLayout;
    bandModes->setHorizontalSpacing(slotPixels(60));
    bandModes->setVerticalSpacing(slotPixels(30));
    bandModes->addWidget(AwardSlotsLabel.add(3, BandsModesPage, QStringLiteral("WAZ slots")).widget(), 0, 0);
    // Labels 20 to 30 head the eleven band columns. Column 0 is kept for the mode names, hence the
    // 1 + b.
    for (int b = 0; b < 11; ++b)
        bandModes->addWidget(AwardSlotsLabel.add(20 + b, BandsModesPage, QString::fromLatin1(bands[b])).widget(), 0, 1 + b,
                         Qt::AlignHCenter);
    for (int m = 0; m < 6; ++m) {
        bandModes->addWidget(AwardSlotsLabel.add(4 + m, BandsModesPage, QString::fromLatin1(modes[m])).widget(), 1 + m, 0);
        for (int b = 0; b < 11; ++b) {
            // Elements run band by band within a mode, eleven to a mode: 20M RTTY has b = 4 and m
            // = 2 and so is element 1 + 4 + 22 = 27. The last one, 2M Digital, is 1 + 10 + 55 =
            // 66.
            CheckBox& box = WAZBandModeCheck.add(1 + b + 11 * m, BandsModesPage, QString());
            box.setToolTipText(QString::fromLatin1(bands[b]) + QLatin1Char(' ') + QString::fromLatin1(modes[m]));
            bandModes->addWidget(box.widget(), 1 + m, 1 + b, Qt::AlignHCenter);
        }
    }
    // Column 0 holds the mode names and 1 to 11 the bands; the empty column 12 takes the spare
    // width and keeps the slots close together.
    bandModes->setColumnStretch(12, 1);
    rows.block(bandModes);

    rows.heading(AwardSlotsLabel, 12, QStringLiteral("Marathon"));
    rows.adds(MarathonBandCheck, {{5, "160M"}, {6, "80M"}, {7, "60M"}, {8, "40M"}, {9, "30M"}, {10, "20M"}, {11, "17M"},
                                  {12, "15M"}, {13, "12M"}, {14, "10M"}, {15, "6M"}, {16, "2M"}});
    rows.adds(MarathonModeCheck, {{18, "Phone"}, {19, "CW"}, {20, "Digital"}});
    rows.placeTogether({&HFMarathonCmd, &VHFMarathonCmd});
    HFMarathonCmd.setToolTipText(QStringLiteral("check every Marathon band from 160M to 10M"));
    VHFMarathonCmd.setToolTipText(QStringLiteral("check the 6M and 2M Marathon bands"));

    rows.heading(AwardSlotsLabel, 10, QStringLiteral("WPX"));
    rows.place(WPXCheck);
    rows.adds(WPXBandCheck, {{0, "160M"}, {1, "80M"}, {2, "60M"}, {3, "40M"}, {4, "30M"}, {5, "20M"}, {6, "17M"},
                             {7, "15M"}, {8, "12M"}, {9, "10M"}, {10, "6M"}});
    rows.adds(WPXModeCheck, {{1, "SSB"}, {2, "CW"}, {3, "Digital"}});
    rows.placeTogether({&HFWPXCmd});
    HFWPXCmd.setToolTipText(QStringLiteral("check every WPX band from 160M to 10M"));
    // These tips replace the plain captions that adds() has just set, so they have to come after
    // the boxes are made. The WPX modes are numbered from 1 and the bands from 0.
    const ConfigPersistence::AwardChoiceBoxes wpxBandChoices = wpxBands(*this), wpxModeChoices = wpxModes(*this);
    wpxBandChoices.tip(0, 10, QStringLiteral("check if you are pursuing WPX on the "), QStringLiteral(" band"));
    wpxModeChoices.tip(1, 3, QStringLiteral("check if you are pursuing WPX in the "), QStringLiteral(" mode"));

    rows.heading(AwardSlotsLabel, 11, QStringLiteral("VUCC"));
    rows.adds(VUCCBandCheck, {{2, "6M"}, {3, "2M"}, {4, "1.25M"}, {5, "70 CM"}, {6, "33 CM"}, {7, "23 CM"},
                              {8, "Satellite"}, {0, "13 CM and up"}});
    const ConfigPersistence::AwardChoiceBoxes vuccBandChoices = vuccBands(*this);
    // Satellite is no band and gets its own wording below, while box 0 keeps its caption, "13 CM
    // and up", as its tip.
    vuccBandChoices.tip(2, 7, QStringLiteral("check if you are pursuing VUCC on the "), QStringLiteral(" band"));
    VUCCBandCheck[8].setToolTipText(QStringLiteral("check if you are pursuing VUCC via Satellite"));
}

// The prefix takes in both kinds of key the band boxes use, "VUCCBandAward..." and
// "VUCCBand13cmAndUp". It leaves out the plain "VUCC" key, so VUCCCheck is not reloaded.
void CorvelSetup::RestoreVUCCAwardSlots() { loadAwardRows(QStringLiteral("VUCCBand")); }

void CorvelSetup::RestoreWPXAwardSlots() {
    // A WPX box keeps a stored 2 (greyed) as well.
    loadAwardRows(QStringLiteral("WPXBandAward"));
    // Bands and modes are loaded by two separate prefixes, as a shorter "WPX" would also match
    // "WPXAward", the key WPXCheck is stored under.
    loadAwardRows(QStringLiteral("WPXModeAward"));
}

// ---- The other awards' band, mode and variant boxes ----

namespace {

// The WAZ band boxes that "5-band WAZ" stands for (80, 40, 20, 15, 10 m).
bool isFiveBand(int index) { return index == 4 || index == 5 || index == 7 || index == 9 || index == 11; }

// The Marathon challenge bands: 80 m and 40-10 m.
bool isChallengeBand(int index) { return index == 6 || (index >= 8 && index <= 14); }

} // namespace

// Connects the award boxes to their handlers, an array's handler being given the element number. A
// value set by the program runs these handlers too, the start-up load's values included, which is
// why the handlers ask OptionTable whether a load is under way. The constructor calls this before
// bindAwardOptionRows(), which serves the boxes that have no handler of their own.
void CorvelSetup::bindAwardBoxes() {
    using platform::forms::CommandButton;
    WAZMixedCheck.onClick = [this] { WAZMixedCheck_Click(); };
    WAZBandCheck.bind(&CheckBox::onClick, [this](int i) { WAZBandCheck_Click(i); });
    WAZModeCheck.bind(&CheckBox::onClick, [this](int i) { WAZModeCheck_Click(i); });
    WAZBandModeCheck.bind(&CheckBox::onClick, [this](int i) { WAZBandModeCheck_Click(i); });
    WASCheck.onClick = [this] { WASCheck_Click(); };
    WASBandCheck.bind(&CheckBox::onClick, [this](int i) { WASBandCheck_Click(i); });
    WASModeCheck.bind(&CheckBox::onClick, [this](int i) { WASModeCheck_Click(i); });
    WASQRPCheck.onClick = [this] { WASQRPCheck_Click(); };
    WPXCheck.onClick = [this] { WPXCheck_Click(); };
    WPXBandCheck.bind(&CheckBox::onClick, [this](int i) { WPXBandCheck_Click(i); });
    WPXModeCheck.bind(&CheckBox::onClick, [this](int i) { WPXModeCheck_Click(i); });
    VUCCBandCheck.bind(&CheckBox::onClick, [this](int i) { VUCCBandCheck_Click(i); });
    VUCCCheck.onClick = [this] { VUCCCheck_Click(); };
    IOTABandCheck.bind(&CheckBox::onClick, [this](int i) { IOTABandCheck_Click(i); });
    MarathonMixedCheck.onClick = [this] { MarathonMixedCheck_Click(); };
    MarathonChallengeCheck.onClick = [this] { MarathonChallengeCheck_Click(); };
    MarathonBandCheck.bind(&CheckBox::onClick, [this](int i) { MarathonBandCheck_Click(i); });
    MarathonModeCheck.bind(&CheckBox::onClick, [this](int i) { MarathonModeCheck_Click(i); });
    MarathonConfirmedLowRiskCheck.onClick = [this] { MarathonConfirmedLowRiskCheck_Click(); };
    IgnorePropagationModeCheck.onClick = [this] { IgnorePropagationModeCheck_Click(); };
    MaxPower.onChange = [this] { MaxPower_Change(); };
    // The key is passed by reference, so the handler can change or drop it before the box takes
    // it.
    MaxPower.onKeyPress = [this](int& key) { MaxPower_KeyPress(key); };
    WASBandSel.bind(&CommandButton::onClick, [this](int i) { WASBandSel_Click(i); });
    HFWPXCmd.onClick = [this] { HFWPXCmd_Click(); };
    HFMarathonCmd.onClick = [this] { HFMarathonCmd_Click(); };
    VHFMarathonCmd.onClick = [this] { VHFMarathonCmd_Click(); };
}

// The common path of the award boxes: stores the box's value under the key, then tells the sibling
// programs if the notice box is ticked. A null notice means that nobody is told. The result
// answers whether the caller may go on: it is false only after a reported error, and true also
// when nothing was stored because a refused value is being shown.
bool CorvelSetup::awardBoxChanged(const CheckBox& box, const QString& key, const CheckBox* notice, bool wazGrids,
                                  const QString& handler) {
    // A default shown for a stored text the load refused is not written; the
    // start-up load writes back the value it read and goes no further, as no
    // sibling is connected yet.
    if (OptionTable::ShowingRefused())
        return true;
    try {
        // The number is stored as it is, so a greyed box is kept as 2 and not turned into 0 or 1.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), key, QString::number(box.value()));
        // The value is already stored here; what follows only informs others. A notice box counts
        // as ticked at 1 alone, so a greyed one sends nothing.
        if (OptionTable::Loading() || !notice || notice->value() != 1)
            return true;
        DDEClientModule::SendPLNewAwards();
        // Reached only with the notice box ticked, so the WAZ grids are not refreshed while the
        // WAZ progress display is off.
        if (wazGrids)
            WAZModule::UpdateWAZDetailGrid();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.") + handler);
        return false;
    }
}

void CorvelSetup::WAZMixedCheck_Click() {
    awardBoxChanged(WAZMixedCheck, QStringLiteral("WAZMixedAward"), &WAZProgressDisplayCheck, true,
                    QStringLiteral("WAZMixedCheck_Click"));
}

void CorvelSetup::WAZBandCheck_Click(int index) {
    if (!awardBoxChanged(WAZBandCheck[index], QStringLiteral("WAZBandAward") + AwardOptionRows::DXCCBandName(index),
                         &WAZProgressDisplayCheck, true, QStringLiteral("WAZBandCheck_Click")))
        return;
    // One of the five bands given up: no longer 5-band WAZ.
    try {
        // Unticking 20M (7) clears "5-band WAZ", unticking 30M (6) does not. The start-up load
        // sets the five boxes to 0 only when "5-band WAZ" is not ticked, so it does not end the
        // option by itself.
        if (WAZBandCheck[index].value() == 0 && isFiveBand(index))
            WAZ5BandCheck.setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.WAZBandCheck_Click"));
    }
}

void CorvelSetup::WAZModeCheck_Click(int index) {
    awardBoxChanged(WAZModeCheck[index], QStringLiteral("WAZModeAward") + AwardOptionRows::WAZKeyModeName(index),
                    &WAZProgressDisplayCheck, true, QStringLiteral("WAZModeCheck_Click"));
}

void CorvelSetup::WAZBandModeCheck_Click(int index) {
    const int band = index % 11 + 2, mode = index / 11 + 15;
    CheckBox& box = WAZBandModeCheck[index];
    // No SSB, AM or SSTV on 30 m: the box goes back (its own run stores the 0).
    if (band == 6 && (mode == 15 || mode == 18 || mode == 19) && box.value() == 1)
        box.setValue(0);
    // The value is read after the step above, so a refused tick on 30 m is passed on as 0 and not
    // as 1.
    awardBoxChanged(box,
                    QStringLiteral("WAZBandModeAward-") + AwardOptionRows::DXCCBandName(band) + QLatin1Char('-') +
                        AwardOptionRows::WAZKeyModeName(mode),
                    &WAZProgressDisplayCheck, true, QStringLiteral("WAZBandModeCheck_Click"));
}

// In this and the following handlers the element of RealtimeProgressDisplayCheck names the award
// whose display decides on the notice: 1 for VUCC, 2 for WAS, 3 for WPX.
void CorvelSetup::WASCheck_Click() {
    awardBoxChanged(WASCheck, QStringLiteral("WASAward"), &RealtimeProgressDisplayCheck[2], false,
                    QStringLiteral("WASCheck_Click"));
}

void CorvelSetup::WASBandCheck_Click(int index) {
    // The key's ending is the band's field name in the WAS progress table, so renaming a field
    // there would also change the key the box is stored under. The cast loses nothing, as the
    // elements end at 17.
    awardBoxChanged(WASBandCheck[index],
                    QStringLiteral("WASBandAward") + WASProgressTableDefinitions::WASBandFieldName(static_cast<qint16>(index)),
                    &RealtimeProgressDisplayCheck[2], false, QStringLiteral("WASBandCheck_Click"));
}

void CorvelSetup::WASModeCheck_Click(int index) {
    awardBoxChanged(WASModeCheck[index],
                    QStringLiteral("WASModeAward") + WASProgressTableDefinitions::WASModeFieldName(static_cast<qint16>(index)),
                    &RealtimeProgressDisplayCheck[2], false, QStringLiteral("WASModeCheck_Click"));
}

void CorvelSetup::WPXCheck_Click() {
    awardBoxChanged(WPXCheck, QStringLiteral("WPXAward"), &RealtimeProgressDisplayCheck[3], false,
                    QStringLiteral("WPXCheck_Click"));
}

void CorvelSetup::WPXBandCheck_Click(int index) {
    awardBoxChanged(WPXBandCheck[index], QStringLiteral("WPXBandAward") + AwardOptionRows::WPXBandName(index),
                    &RealtimeProgressDisplayCheck[3], false, QStringLiteral("WPXBandCheck_Click"));
}

void CorvelSetup::WPXModeCheck_Click(int index) {
    awardBoxChanged(WPXModeCheck[index], QStringLiteral("WPXModeAward") + AwardOptionRows::WPXModeName(index),
                    &RealtimeProgressDisplayCheck[3], false, QStringLiteral("WPXModeCheck_Click"));
}

void CorvelSetup::VUCCBandCheck_Click(int index) {
    // "13 CM and up" has a key of its own and tells no sibling.
    if (index == 0)
        awardBoxChanged(VUCCBandCheck[0], QStringLiteral("VUCCBand13cmAndUp"), nullptr, false,
                        QStringLiteral("VUCCBandCheck_Click"));
    else
        awardBoxChanged(VUCCBandCheck[index],
                        QStringLiteral("VUCCBandAward") + VUCCProgressTableDefinitions::VUCCBandFieldName(index),
                        &RealtimeProgressDisplayCheck[1], false, QStringLiteral("VUCCBandCheck_Click"));
}

void CorvelSetup::IOTABandCheck_Click(int index) {
    // The element number itself ends the key, so box 3 is stored as "IotaBandCategory3";
    // renumbering the boxes would mix up the stored choices.
    awardBoxChanged(IOTABandCheck[index], QStringLiteral("IotaBandCategory") + QString::number(index), nullptr, false,
                    QStringLiteral("IOTABandCheck_Click"));
}

void CorvelSetup::MarathonMixedCheck_Click() {
    awardBoxChanged(MarathonMixedCheck, QStringLiteral("MarathonMixedAward"), &MarathonProgressDisplayCheck, false,
                    QStringLiteral("MarathonMixedCheck_Click"));
}

void CorvelSetup::MarathonBandCheck_Click(int index) {
    // Stores the band first and then looks at "Challenge". While marathonChallengeTicking_ is set
    // the value is still stored, only the notice is held back.
    CheckBox& box = MarathonBandCheck[index];
    // "Challenge" ticks its eight bands and tells the spot collector once.
    if (!awardBoxChanged(box, QStringLiteral("MarathonBandAward") + AwardOptionRows::MarathonBandName(index),
                         marathonChallengeTicking_ ? nullptr : &MarathonProgressDisplayCheck, false,
                         QStringLiteral("MarathonBandCheck_Click")))
        return;
    // A challenge band given up ends "Challenge", the start-up load's
    // settings included (it reads "Challenge" before the bands).
    try {
        // Unticking 80M (6) ends "Challenge"; unticking 60M (7) or 6M (15) does not. Clearing it
        // runs MarathonChallengeCheck_Click(), which stores the 0 and returns, so the other bands
        // keep their ticks.
        if (box.value() == 0 && isChallengeBand(index))
            MarathonChallengeCheck.setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.MarathonBandCheck_Click"));
    }
}

void CorvelSetup::MarathonModeCheck_Click(int index) {
    awardBoxChanged(MarathonModeCheck[index], QStringLiteral("MarathonModeAward") + AwardOptionRows::MarathonModeName(index),
                    &MarathonProgressDisplayCheck, false, QStringLiteral("MarathonModeCheck_Click"));
}

void CorvelSetup::MarathonConfirmedLowRiskCheck_Click() {
    awardBoxChanged(MarathonConfirmedLowRiskCheck, QStringLiteral("MarathonConfirmedLowRiskCheck"), nullptr, false,
                    QStringLiteral("MarathonConfirmedLowRiskCheck_Click"));
}

void CorvelSetup::IgnorePropagationModeCheck_Click() {
    awardBoxChanged(IgnorePropagationModeCheck, QStringLiteral("MarathonIgnorePropagationMode"), nullptr, false,
                    QStringLiteral("IgnorePropagationModeCheck_Click"));
}

// Works in one direction: ticking it ticks the challenge bands, while clearing it only stores the
// 0. It passes no notice box, since the notice has to wait until the bands are stored as well.
void CorvelSetup::MarathonChallengeCheck_Click() {
    if (!awardBoxChanged(MarathonChallengeCheck, QStringLiteral("MarathonChallengeAward"), nullptr, false,
                         QStringLiteral("MarathonChallengeCheck_Click")) ||
        MarathonChallengeCheck.value() != 1)
        return;
    try {
        {
            // The inner braces limit the flag to the loop. Each band ticked here runs
            // MarathonBandCheck_Click(), which stores it without a notice; the one notice for all
            // of them follows below.
            FlagScope ticking(marathonChallengeTicking_);
            for (int band : {6, 8, 9, 10, 11, 12, 13, 14})
                MarathonBandCheck[band].setValue(1);
        }
        if (!OptionTable::Loading() && MarathonProgressDisplayCheck.value() == 1)
            DDEClientModule::SendPLNewAwards();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.MarathonChallengeCheck_Click"));
    }
}

// Asks nothing itself: WASQRPCheck_Click() and MaxPower_KeyPress() call it after the user has
// answered Yes. It catches nothing either, so an error is reported by the calling handler.
void CorvelSetup::runRecomputeCommand() {
    // The recompute is watched on the Check Progress tab (a refusal for the
    // current QSO's items shows the Log QSOs tab instead).
    shellNotices().showTab(2);
    // The tab is shown first, so that the recompute's progress can be seen from its start.
    Link<CheckProgressLink>::current().RunRecomputeNow();
}

void CorvelSetup::WASQRPCheck_Click() {
    if (!awardBoxChanged(WASQRPCheck, QStringLiteral("WASQRP"), nullptr, false, QStringLiteral("WASQRPCheck_Click")))
        return;
    try {
        // The question is only for a change made while the program is up: not during an option
        // load, not while the main window initialises, not before the setup is loaded, and not
        // when WAS realtime tracking is off and there is nothing to recompute.
        if (OptionTable::Loading() || Link<ShellLink>::current().GetInitializing() || !CorvelModule::GetSetupLoaded() ||
            RealtimeProgressDisplayCheck[2].value() != 1)
            return;
        // The option is already stored at this point. Answering No therefore keeps the new choice
        // and only leaves the recompute undone.
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("Recompute your WAS Realtime Award Tracking with QRP ") +
                    (WASQRPCheck.value() == 1 ? QStringLiteral("enabled") : QStringLiteral("disabled")) +
                    QStringLiteral("?"),
                platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
            runRecomputeCommand();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.WASQRPCheck_Click"));
    }
}

// Stores the text at every change and does not wait for Enter, so an emptied box is stored as
// empty text. Text shown in place of a refused stored value is not written.
void CorvelSetup::MaxPower_Change() {
    if (OptionTable::ShowingRefused())
        return;
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("MarathonMaxPower"),
                            MaxPower.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.MaxPower_Change"));
    }
}

void CorvelSetup::MaxPower_KeyPress(int& keyAscii) {
    try {
        // Enter (13) has to be tested before the digit filter at the end, which drops it. With
        // 1500 in the box it asks whether to recompute with that power, which MaxPower_Change()
        // has stored by then.
        if (keyAscii == 13 && MarathonProgressDisplayCheck.value() == 1 &&
            platform::Dialogs::current().msgBox(QStringLiteral("Recompute your Marathon progress with maximum TX power of ") +
                                                    MaxPower.text() + QStringLiteral(" ?"),
                                                platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
            runRecomputeCommand();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.MaxPower_KeyPress"));
    }
    // Digits and Backspace only; Enter adds nothing either.
    platform::forms::keys::keepDigits(keyAscii);
}

// Does not use awardBoxChanged(), as no sibling is told: what follows the save is a new layout of
// the main window.
void CorvelSetup::VUCCCheck_Click() {
    if (OptionTable::ShowingRefused())
        return;
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("VUCC"),
                            QString::number(VUCCCheck.value()));
        // Four grids per QSO change the Award panel's rows (the start-up
        // load lays the panels out after it).
        if (!OptionTable::Loading() && LogFrameVisible.exists(3) && LogFrameVisible[3].value() == 1) {
            // The panel's height is set before the signal, because a directly connected slot runs
            // inside the emit and would otherwise lay out with the old height.
            AdjustDefaultLogFrameHeight(3);
            emit configNotices().mainWindowRelayoutRequested();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.VUCCCheck_Click"));
    }
}

// Elements 3 to 11 are 160M to 10M, 12 and 13 are 6M and 2M. The boxes from 1.25M upwards, Sat and
// EME belong to neither button, and another index does nothing.
void CorvelSetup::WASBandSel_Click(int index) {
    if (index == 0)
        tickBoxes(WASBandCheck, 3, 11, QStringLiteral("WASBandSel_Click"));
    else if (index == 1)
        tickBoxes(WASBandCheck, 12, 13, QStringLiteral("WASBandSel_Click"));
}

// Elements 0 to 9 are 160M to 10M with 60M among them; 6M (10) is left as it is.
void CorvelSetup::HFWPXCmd_Click() { tickBoxes(WPXBandCheck, 0, 9, QStringLiteral("HFWPXCmd_Click")); }

// Elements 5 to 14 take in 60M (7) as well, which "Challenge" does not tick.
void CorvelSetup::HFMarathonCmd_Click() { tickBoxes(MarathonBandCheck, 5, 14, QStringLiteral("HFMarathonCmd_Click")); }

// Elements 15 and 16 are 6M and 2M, the two Marathon bands above the HF range.
void CorvelSetup::VHFMarathonCmd_Click() { tickBoxes(MarathonBandCheck, 15, 16, QStringLiteral("VHFMarathonCmd_Click")); }
