/*
 * Builds the window where the operator sets the Marathon year, class, category and contact
 * details, and keeps them in the settings. The constructor lays out the controls from constant
 * tables and wires their events; the load handler fills them from the settings, and the change and
 * click handlers write edits straight back. A class or category lives in three places that must
 * agree: the option button, the stored number and the caption cached in class_ or category_.
 * Challenge takes no category, so choosing it clears the category, and choosing a category clears
 * Challenge.
 */
#include "awards/marathon/MarathonSetup.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>

#include <vector>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Award");
const QString kYearKey = QStringLiteral("MarathonYear");
const QString kCategoryKey = QStringLiteral("MarathonScoresheetCategory");
const QString kClassKey = QStringLiteral("MarathonScoresheetClass");
// Used when nothing is stored yet: class 2 is "Unlimited" and category 3 is "Mixed".
constexpr int kDefaultClass = 2, kDefaultCategory = 3;
constexpr int kFormControlMenu = 0;

// The box number becomes part of the stored key, so the callsign in box 0 is kept under
// "MarathonInformation-0". Renumbering the boxes would load stored texts into the wrong fields.
QString infoKey(int n) { return QStringLiteral("MarathonInformation-") + QString::number(n); }

void save(const QString& key, const QString& value) { Common::SaveSetting(kApp, kSection, key, value); }

// Class captions by number, and each button's place: row and column in the frame.
struct ClassEntry {
    const char* caption;
    int row, column;
};
// The position here is the class number, so "Challenge" must stay at index 4 to match
// kChallengeClass. The loops over classes count to a literal 7.
constexpr ClassEntry kClasses[] = {{"Formula 100W", 0, 1}, {"Limited", 0, 2},       {"Unlimited", 1, 2},
                                   {"QRP Limited", 0, 0},  {"Challenge", 0, 3},     {"QRP Unlimited", 1, 0},
                                   {"Formula Unlimited", 1, 1}};

struct CategoryEntry {
    int number;
    const char* caption;
};
// The numbers serve as control indexes and stored values, and they have gaps: 4 and 17 belong to
// no button, so an index needs care before it is used.
constexpr CategoryEntry kCategories[] = {{3, "Mixed"}, {5, "160m"}, {6, "80m"},   {7, "60m"},  {8, "40m"},   {9, "30m"},
                                         {10, "20m"},  {11, "17m"}, {12, "15m"},  {13, "12m"}, {14, "10m"},  {15, "6m"},
                                         {16, "2m"},   {18, "Phone"}, {19, "CW"}, {20, "Digi"}};

struct InfoEntry {
    const char* label;
    const char* what; // the tool tip's middle
};
constexpr InfoEntry kInfo[] = {
    {"Callsign", "the Callsign"},   {"Name", "the Name"},
    {"City", "the City"},           {"State/Province", "the State or Province"},
    {"Country", "the Country"},     {"Postal Code", "the Postal Code"},
    {"CQ Zone", "the CQ zone"},     {"Email Address", "the Email Address"},
    {"Club Name", "the Club Name"}, {"Antenna Description", "the Antenna Description"},
    {"Street", "the Street"},       {"Comments", "Comments"},
    {"Overlay", "the Overlay"}};

// The information boxes' places (twips): left, top, width; the label sits under each box.
struct Place {
    int box;
    int left, top, width;
};
constexpr int kBoxHeight = 288, kLabelHeight = 240, kRowStep = 750;
constexpr int kStreetTop = 3480;
// Listed by position on the window, not by box number. Comments, four rows below Street, sits at
// 3480 + 4 * 750 = 6480, and its label ends at 6480 + 300 + 240 = 7020, inside the client height
// of 7590.
constexpr Place kPlaces[] = {
    {0, 1560, 120, 2880},
    {1, 4560, 120, 4050},
    {10, 120, kStreetTop, 8490},
    {2, 120, kStreetTop + kRowStep, 2760},
    {3, 3000, kStreetTop + kRowStep, 2760},
    {4, 5880, kStreetTop + kRowStep, 2730},
    {5, 120, kStreetTop + 2 * kRowStep, 1320},
    {6, 1560, kStreetTop + 2 * kRowStep, 960},
    {7, 2640, kStreetTop + 2 * kRowStep, 3000},
    {8, 5760, kStreetTop + 2 * kRowStep, 2850},
    {12, 120, kStreetTop + 3 * kRowStep, 2760},
    {9, 3000, kStreetTop + 3 * kRowStep, 5610},
    {11, 120, kStreetTop + 4 * kRowStep, 8490},
};

void styleFrame(platform::forms::Frame& frame) {
    frame.setFontBold(true);
    frame.setForeColor(0xFF0000); // blue (red in the low byte)
}

// The button labels inside a frame keep the window's plain font.
void plainLabel(platform::forms::Label& label) {
    label.setFontBold(false);
    label.setForeColor(0x000000);
    label.setAlignment(2);
}

} // namespace

MarathonSetup::MarathonSetup() : Form(QStringLiteral("MarathonSetup")) {
    setCaption(QStringLiteral("Marathon Year and Submission Information"));
    setClientSize(8730, 7590);
    MarathonYear.move(120, 120, 1320, kBoxHeight);
    MarathonYear.setToolTipText(QStringLiteral(
        "specifies the current CQ DX Marathon contest's year, which is referenced when the Progress Report or "
        "Submission functions are invoked without depressing the CTRL key"));
    MarathonLabel.add(0, client(), QStringLiteral("Current year")).move(120, 120 + 300, 1320, kLabelHeight);
    for (const Place& p : kPlaces) {
        const InfoEntry& info = kInfo[p.box];
        TextBox& box = MarathonInfo.add(p.box, client());
        box.move(p.left, p.top, p.width, kBoxHeight);
        box.setToolTipText(QStringLiteral("specifies ") + QString::fromLatin1(info.what) +
                           (p.box == 4 ? QStringLiteral(" to be included in the generated CQ DX Marathonsubmission")
                                       : QStringLiteral(" to be included in the generated CQ DX Marathon submission")));
        MarathonLabel.add(p.box + 2, client(), QString::fromLatin1(info.label))
            .move(p.left, p.top + 300, p.width, kLabelHeight);
    }

    styleFrame(ClassFrame);
    ClassFrame.move(120, 840, 8490, 1380);
    constexpr int classColumn = 2100;
    for (int n = 0; n < 7; ++n) {
        const ClassEntry& c = kClasses[n];
        const QString caption = QString::fromLatin1(c.caption);
        // "Challenge" at row 0, column 3 gets left 120 + 3 * 2100 = 6420. Its button, 255 wide,
        // starts 840 further on, which centres it over the label of 1935.
        const int left = 120 + c.column * classColumn, top = 300 + c.row * 540;
        OptionButton& button = MarathonClass.add(n, ClassFrame.widget());
        button.move(left + 840, top, 255, 240);
        button.setToolTipText(QStringLiteral("click to select ") + caption + QStringLiteral(" class"));
        Label& label = MarathonClassLabel.add(n, ClassFrame.widget(), caption);
        label.move(left, top + 240, 1935, kLabelHeight);
        plainLabel(label);
    }

    styleFrame(CategoryFrame);
    CategoryFrame.move(120, 2340, 8490, 900);
    // Sixteen captions share one row: each label is as wide as its caption
    // and the room left over is spread evenly between them.
    std::vector<double> widths;
    double used = 0;
    for (const CategoryEntry& k : kCategories) {
        Label& label = MarathonKindLabel.add(k.number, CategoryFrame.widget(), QString::fromLatin1(k.caption));
        // The plain font is set before the width is measured, because bold text would measure
        // wider and spoil the spacing.
        plainLabel(label);
        const QFontMetrics metrics(label.label()->font());
        widths.push_back(platform::forms::pixelsToTwipsX(metrics.horizontalAdvance(label.caption()) + 4));
        used += widths.back();
    }
    // The gap depends on the total width, hence the second pass. There is one gap more than there
    // are captions, to cover both ends: if sixteen captions use 6790 twips, each gap is (8490 -
    // 6790) / 17 = 100.
    const double gap = (8490 - used) / (static_cast<double>(widths.size()) + 1);
    double left = gap;
    size_t i = 0;
    for (const CategoryEntry& k : kCategories) {
        const double width = widths[i++];
        MarathonKindLabel[k.number].move(left, 540, width, kLabelHeight);
        MarathonKind.add(k.number, CategoryFrame.widget()).move(left + width / 2 - 127, 300, 255, 240);
        left += width + gap;
    }

    MarathonClass.bind(&OptionButton::onClick, [this](int n) { MarathonClass_Click(n); });
    MarathonKind.bind(&OptionButton::onClick, [this](int n) { MarathonKind_Click(n); });
    MarathonInfo.bind(&TextBox::onChange, [this](int n) { MarathonInfo_Change(n); });
    MarathonYear.onChange = [this] { MarathonYear_Change(); };
    MarathonYear.onKeyPress = [this](int& key) { MarathonYear_KeyPress(key); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int&) {
        try {
            Common::SaveWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("MarathonSetup.Form_Unload"));
        }
    };
}

void MarathonSetup::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        // The clock gives UTC but the default year follows local time: at 02:00 UTC on 1 January,
        // a station five hours behind still gets the old year.
        const QString thisYear =
            QString::number(platform::Clock::current().nowUtc().toLocalTime().date().year());
        MarathonYear.setText(Common::GetStringSetting(kApp, kSection, kYearKey, thisYear));
        // Only the callsign has a default, taken from the options; the other twelve boxes start
        // empty when nothing is stored.
        for (int n = 0; n <= 12; ++n)
            MarathonInfo[n].setText(
                Common::GetStringSetting(kApp, kSection, infoKey(n), n == 0 ? Options::MyCallsign() : QString()));
        for (const CategoryEntry& k : kCategories) {
            const QString caption = QString::fromLatin1(k.caption);
            MarathonKind[k.number].setToolTipText(
                QStringLiteral("click to set Category to ") +
                (k.number >= 5 && k.number <= 16   ? QStringLiteral("single band ")
                 : k.number >= 18 && k.number <= 20 ? QStringLiteral("single mode ")
                                                    : QString()) +
                caption);
        }
        // A stored category with no button fails here (the control array has
        // no such element): the load ends, reported, with no class selected.
        const int category =
            Common::GetIntegerSetting(kApp, kSection, kCategoryKey, QString::number(kDefaultCategory));
        // -1 is the stored mark for no category, written when Challenge is clicked. It has to be
        // caught before the number is used as an index.
        if (category == -1) {
            category_.clear();
        } else {
            MarathonKind[category].setValue(true);
            // The cached caption is set here directly, so it is right whether or not setValue runs
            // the click handler.
            category_ = MarathonKindLabel[category].caption();
        }
        // A stored class with no button selects none.
        const int theClass =
            Common::GetIntegerSetting(kApp, kSection, kClassKey, QString::number(kDefaultClass));
        if (theClass == -1 || !MarathonClass.exists(theClass)) {
            class_.clear();
        } else {
            MarathonClass[theClass].setValue(true);
            class_ = MarathonClassLabel[theClass].caption();
        }
        UpdateMarathonCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonSetup.Form_Load"));
    }
}

void MarathonSetup::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode == kFormControlMenu) {
        // Cancelling keeps the form loaded, so its controls and cached captions stay readable
        // while it is hidden. Other unload modes pass through.
        cancel = 1;
        hide();
    }
}

void MarathonSetup::MarathonClass_Click(int index) {
    try {
        save(kClassKey, QString::number(index));
        // All category buttons go off, -1 is stored and the cached caption is emptied together, so
        // the next load restores the same state. Other classes leave the category alone.
        if (index == kChallengeClass) {
            for (const CategoryEntry& k : kCategories)
                MarathonKind[k.number].setValue(false);
            save(kCategoryKey, QStringLiteral("-1"));
            category_.clear();
        }
        // The cached caption has to change before UpdateMarathonCaption, which builds its text
        // from it.
        class_ = MarathonClassLabel[index].caption();
        UpdateMarathonCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonSetup.MarathonClass_Click"));
    }
}

void MarathonSetup::MarathonKind_Click(int index) {
    try {
        save(kCategoryKey, QString::number(index));
        // Picking a category leaves Challenge without putting another class in its place, so the
        // class is none (-1) until the operator picks one. Any other class is kept.
        if (MarathonClass[kChallengeClass].value()) {
            MarathonClass[kChallengeClass].setValue(false);
            save(kClassKey, QStringLiteral("-1"));
            class_.clear();
        }
        category_ = MarathonKindLabel[index].caption();
        UpdateMarathonCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonSetup.MarathonKind_Click"));
    }
}

void MarathonSetup::MarathonInfo_Change(int index) {
    try {
        save(infoKey(index), MarathonInfo[index].text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonSetup.MarathonInfo_Change"));
    }
}

void MarathonSetup::MarathonYear_Change() {
    try {
        save(kYearKey, MarathonYear.text());
        // The caption text holds no year; the effect of this call is to run the listener again.
        UpdateMarathonCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonSetup.MarathonYear_Change"));
    }
}

void MarathonSetup::MarathonYear_KeyPress(int& keyAscii) {
    // The key is passed by reference: digits and 8 (backspace) go through unchanged, and anything
    // else becomes 0, which cancels the keystroke.
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}

QString MarathonSetup::GetMarathonCategory() const { return category_; }

namespace {
QString firstChosen(const platform::forms::ControlArray<platform::forms::OptionButton>& buttons,
                    const platform::forms::ControlArray<platform::forms::Label>& labels, int from, int to) {
    // The lowest selected number wins, and exists() guards numbers without a button. With 40m
    // chosen, the range 5 to 16 gives "40m" and 18 to 20 gives an empty string.
    for (int n = from; n <= to; ++n)
        if (buttons.exists(n) && buttons[n].value())
            return labels[n].caption();
    return QString();
}
} // namespace

QString MarathonSetup::GetMarathonBandCategory() const { return firstChosen(MarathonKind, MarathonKindLabel, 5, 16); }
QString MarathonSetup::GetMarathonModeCategory() const { return firstChosen(MarathonKind, MarathonKindLabel, 18, 20); }
QString MarathonSetup::GetMarathonClass() const { return class_; }

int MarathonSetup::SelectedClass() const {
    for (int n = 0; n < 7; ++n)
        if (MarathonClass[n].value())
            return n;
    return -1;
}

int MarathonSetup::SelectedCategory() const {
    for (const CategoryEntry& k : kCategories)
        if (MarathonKind[k.number].value())
            return k.number;
    return -1;
}

void MarathonSetup::UpdateMarathonCaption() {
    // The Challenge button decides the form of the text, so the handlers settle it before calling
    // here. Unlimited with Mixed gives "DX Marathon: Unlimited Mixed".
    frameCaption_ = MarathonClass[kChallengeClass].value()
                        ? QStringLiteral("DX Marathon: ") + class_
                        : QStringLiteral("DX Marathon: ") + class_ + QLatin1Char(' ') + category_;
    // Calling an empty std::function throws, so the listener is optional; the text is kept in
    // frameCaption_ either way.
    if (FrameCaptionChanged)
        FrameCaptionChanged(frameCaption_);
}

MarathonSetup& marathonSetup() { return platform::forms::defaultInstance<MarathonSetup>(); }
