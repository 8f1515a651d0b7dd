/*
 * Builds and runs the advanced sort, filter and modify window. The constructor creates the indexed
 * buttons, check boxes and labels, then the filters panel, and only then lays everything out in
 * three columns, because the layout places controls that must already exist. Loading restores the
 * window position and the stored date filter, and lets the helper panels load themselves;
 * unloading writes the same date settings back. Edits to the SQL boxes are passed on as notices
 * carrying the box's index, and script runs are handed to the script interpreter under a busy
 * flag.
 */
#include "tools/AdvancedFilter.h"

#include "common/ErrorLog.h"
#include "common/FlagScope.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "reports/ScriptCommands.h"
#include "tools/AdvancedFilterNotices.h"
#include "tools/advanced/filters/FiltersPanel.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>

AdvancedFilter::AdvancedFilter() : Form(QStringLiteral("AdvancedFilter")) {
    setCaption(QStringLiteral("Varnoke Advanced Sorts, Filters, & Modifiers"));
    // The position in this list is the button's index, and HelpCmd_Click uses the same index to
    // pick its page, so the captions and the pages must be kept in the same order and number.
    static const char* const helpCaptions[] = {"Help (Log Items)", "Help (Filtering)", "Help",
                                               "Help (Modify QSOs)", "Help (Duplicate QSOs)", "Help"};
    for (int k = 0; k < 6; ++k)
        HelpCmd.add(k, client(), QString::fromLatin1(helpCaptions[k]));
    HelpCmd.bind(&platform::forms::CommandButton::onClick, [this](int k) { HelpCmd_Click(k); });
    // Control indexes start at 1 and the array at 0, hence the i - 1: index 4 is labelled "30M".
    // 60M and 3CM stand at the end, as 16 and 17, out of wavelength order; moving a name would put
    // it beside a different check box index.
    static const char* const bands[] = {"160M", "80M", "40M",  "30M",  "20M",  "17M", "15M", "12M", "10M",
                                        "6M",   "4M",  "2M",   "70CM", "33CM", "23CM", "60M", "3CM"};
    for (int i = 1; i <= 17; ++i) {
        BandCheck.add(i, BandFilterFrame.widget());
        BandLabel.add(i, BandFilterFrame.widget(), QString::fromLatin1(bands[i - 1]));
    }
    // Same scheme as the bands, with 32 names for indexes 1 to 32: index 17 is "Olivia". A new
    // mode needs a name here, a higher loop bound and room in the mode grid of buildLayout.
    static const char* const modes[] = {"SSB",    "CW",   "RTTY",  "AM",     "ATV",  "MFSK8", "FM",   "HELL",
                                        "MFSK16", "MFSK", "MT63",  "PSK",    "SSTV", "Thrb",  "PSK31", "PSK63",
                                        "Olivia", "PSK125", "JT4", "JT9",    "JT65", "Domino", "CHIP", "Pac",
                                        "Opera",  "FT8",  "MSK144", "QRA64", "FT4",  "FST4",  "Q65",  "FT2"};
    for (int i = 1; i <= 32; ++i) {
        ModeCheck.add(i, ModeFilterFrame.widget());
        ModeLabel.add(i, ModeFilterFrame.widget(), QString::fromLatin1(modes[i - 1]));
    }
    DateFilterKind.add(0, UTCFilterFrame.widget(), QStringLiteral("within"));
    DateFilterKind.add(1, UTCFilterFrame.widget(), QStringLiteral("after"));
    // Gives the pair of option buttons a choice from the start; Form_Load replaces it with the
    // stored one.
    DateFilterKind[0].setValue(true);
    // Must come before buildLayout, which places buttons and frames reached through filters().
    filters_ = std::make_unique<FiltersPanel>(*this);
    DupRange.setText(QStringLiteral("0"));
    buildLayout();
    SQLquery.bind(&TextBox::onChange, [this](int i) { SQLquery_Change(i); });
    SQLCaption.bind(&TextBox::onChange, [this](int i) { SQLCaption_Change(i); });
    ScriptCmd.setToolTipText(QStringLiteral(
        "select a file containing Filter, Modify, and/or Report directives, and execute those directives"));
    ScriptCmd.onClick = [this] { ScriptCmd_Click(); };
    FocusTrap.move(0, 0, 15, 15);
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

// Opens the help page for the button and then moves the focus off it to FocusTrap. When the page
// cannot be opened the error is reported and the focus is left alone; a failure to move the focus
// is ignored, since the help is already showing.
void AdvancedFilter::HelpCmd_Click(int index) {
    static const char* const pages[] = {"Items.htm",
                                        "FilterLog.htm#Advanced%20filters",
                                        "SortLog.htm",
                                        "ModifyLog.htm",
                                        "FilterLog.htm#Duplicate%20filter",
                                        "FilterLog.htm#Set_Select_to_button"};
    try {
        Common::InvokeHelp(QString::fromLatin1(pages[index]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.HelpCmd_Click"));
        return;
    }
    try {
        FocusTrap.setFocus();
    } catch (const std::exception&) {
        // The focus stays where it is.
    }
}

namespace {

const QString kAdvancedApp = QStringLiteral("Varnoke");
const QString kAdvancedSection = QStringLiteral("Configuration");

QString storedAdvancedText(const char* key, const QString& defaultValue) {
    return Common::GetStringSetting(kAdvancedApp, kAdvancedSection, QString::fromLatin1(key), defaultValue);
}

// A stored date shown in the QSO date-time display format when it reads
// as a date, as stored otherwise.
QString shownDate(const QString& stored, const QString& format) {
    // Text that does not read as a date is returned untouched, so the user sees what was stored
    // instead of an empty box.
    return Common::IsDate(stored) ? PanelFormat::FormatDateText(stored, format) : stored;
}

} // namespace

// Fills the window from the settings. The state number rises before each step and is reported with
// an error, so "State = 5" points at the stored date filter kind. An exception outside the quiet
// steps ends the load, and the later steps are not run.
void AdvancedFilter::Form_Load() {
    int state = 0;
    try {
        Common::RestoreWindowPosition(*this);
        state = 1;
        FocusTrap.zOrder(1);
        state = 2;
        const double now = UTC::CurrentTime();
        // Dates here are counted in days, so subtracting 1 gives the same time on the day before,
        // the default lower bound.
        const double previousDay = now - 1;
        const QString format = PanelFormat::DateTimeFormat();
        FilterShiftState = 0;
        Common::DebugLog(QStringLiteral("AdvancedFilter.Form_Load, theCurrentTime = ") + platform::ole::isoDateTime(now) +
                         QStringLiteral(", PrevDay = ") + platform::ole::isoDateTime(previousDay) +
                         QStringLiteral(", theFormat = ") + format);
        // A setting that cannot be shown is passed over.
        state = 3;
        // Each setting gets its own try block, so one that throws leaves its box as it was and the
        // next ones still load.
        const auto quietly = [](auto&& step) {
            try {
                step();
            } catch (const std::exception&) {
            }
        };
        quietly([&] { DateFilterTolerance.setText(storedAdvancedText("DateFilterTolerance", QStringLiteral("15"))); });
        quietly([&] {
            // The default is written in ISO form and then passes through shownDate like a stored
            // value, so both end up in the display format.
            DateFilterCenter.setText(
                shownDate(storedAdvancedText("DateFilterCenter", PanelFormat::FormatDate(now, PanelFormat::kISODateTime)), format));
        });
        quietly([&] {
            DateFilterLowerBound.setText(shownDate(
                storedAdvancedText("DateFilterLowerBound", PanelFormat::FormatDate(previousDay, PanelFormat::kISODateTime)),
                format));
        });
        quietly([&] {
            DateFilterUpperBound.setText(shownDate(
                storedAdvancedText("DateFilterUpperBound", PanelFormat::FormatDate(now, PanelFormat::kISODateTime)), format));
        });
        state = 4;
        quietly([&] { selectionCommands.Form_Load(); });
        state = 5;
        const int kind =
            Common::GetIntegerSetting(kAdvancedApp, kAdvancedSection, QStringLiteral("DateFilterKind"), QStringLiteral("0"));
        // Only 0 (within) and 1 (after) have buttons. Any other stored number goes to the catch
        // below, before a missing button is indexed.
        if (!DateFilterKind.exists(kind))
            throw std::runtime_error("DateFilterKind names no option button");
        DateFilterKind[kind].setValue(true);
        state = 6;
        sqlFilterBanks.Form_Load();
        state = 7;
        // Puts the panels in their idle state: no duplicate progress, the modify and script frames
        // visible, and nothing to abort.
        selectionCommands.DupProgressFrame.setVisible(false);
        modifier.ModifyFrame.setVisible(true);
        ScriptFrame.setVisible(true);
        state = 8;
        selectionCommands.SelectFromCallsignAbortCmd.setEnabled(false);
        selectionCommands.SetSelectCallsignLabel.setVisible(false);
        state = 9;
        // Cleared first so that loading the window again does not list N and Y twice; index 0 then
        // selects N.
        filters().SetSelectValueSelector.clear();
        filters().SetSelectValueSelector.addItem(QStringLiteral("N"));
        filters().SetSelectValueSelector.addItem(QStringLiteral("Y"));
        filters().SetSelectValueSelector.setListIndex(0);
        state = 10;
        modifier.ModifyInProgress = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.Form_Load, State = ") + QString::number(state));
    }
}

// Mode 0, the user closing the window, is turned into hiding it: the unload is cancelled and the
// controls keep their contents for the next showing. Other modes leave cancel alone, so the unload
// goes ahead.
void AdvancedFilter::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0)
        return;
    cancel = 1;
    hide();
}

// Saves the window position, the date boxes as displayed, the selection panel's own settings and
// last the filter kind. An exception skips the saves after it and is reported, but does not stop
// the unload.
void AdvancedFilter::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::DebugLog(QStringLiteral("AdvancedFilter.Form_Unload"));
        Common::SaveWindowPosition(*this);
        Common::SaveSettings(kAdvancedApp, kAdvancedSection,
                             {{QStringLiteral("DateFilterTolerance"), DateFilterTolerance.text()},
                              {QStringLiteral("DateFilterCenter"), DateFilterCenter.text()},
                              {QStringLiteral("DateFilterLowerBound"), DateFilterLowerBound.text()},
                              {QStringLiteral("DateFilterUpperBound"), DateFilterUpperBound.text()}});
        selectionCommands.Form_Unload();
        Common::SaveSettings(kAdvancedApp, kAdvancedSection,
                             {{QStringLiteral("DateFilterKind"),
                               DateFilterKind[0].value() ? QStringLiteral("0") : QStringLiteral("1")}});
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.Form_Unload"));
    }
}

void AdvancedFilter::SQLquery_Change(int index) { emit advancedFilterNotices().sqlFilterChanged(index); }

void AdvancedFilter::SQLCaption_Change(int index) { emit advancedFilterNotices().sqlCaptionChanged(index); }

// Adds the frames to columns 0 to 2 from top to bottom in the order of the calls, so reordering
// the calls moves the frames. Several panels fill in their own frames through their own
// buildLayout.
void AdvancedFilter::buildLayout() {
    using platform::forms::Columns;
    using platform::forms::Rows;
    Columns columns(client(), 3);
    // The frames of the window's design that are no controls of their own
    // are plain Qt frames.
    columns.add(0, sqlFilterBanks.SQLQueryFilterFrame);
    sqlFilterBanks.buildLayout();

    columns.add(0, sorts.SortsFrame);
    sorts.buildLayout(HelpCmd[2].widget());
    auto* help = new QWidget;
    auto* helpRow = new QHBoxLayout(help);
    helpRow->setContentsMargins(0, 0, 0, 0);
    // Button 2 is left out because it was handed to the sorts panel above.
    for (int k : {0, 1, 3})
        helpRow->addWidget(HelpCmd[k].widget());
    helpRow->addStretch(1);
    columns.add(0, help);

    columns.add(1, UTCFilterFrame);
    auto* utc = new QGridLayout(UTCFilterFrame.widget());
    utc->addWidget(DateFilterKind[0].widget(), 0, 0);
    utc->addWidget(DateFilterTolerance.widget(), 0, 1);
    utc->addWidget(Rows::caption(QStringLiteral("minutes of")), 0, 2);
    utc->addWidget(DateFilterCenter.widget(), 0, 3);
    utc->addWidget(DateFilterKind[1].widget(), 1, 0);
    utc->addWidget(DateFilterLowerBound.widget(), 1, 1);
    utc->addWidget(Rows::caption(QStringLiteral("and before")), 1, 2);
    utc->addWidget(DateFilterUpperBound.widget(), 1, 3);
    utc->addWidget(filters().AdvancedUTCFilterCmd.widget(), 2, 3, Qt::AlignRight);
    // A date and time in the display format fits whole.
    for (TextBox* box : {&DateFilterCenter, &DateFilterLowerBound, &DateFilterUpperBound})
        box->widget()->setMinimumWidth(platform::forms::twipsToPixelsX(2600));
    DateFilterTolerance.widget()->setMaximumWidth(platform::forms::twipsToPixelsX(900));

    columns.add(1, ContestFilterFrame);
    Rows(ContestFilterFrame)
        .field(Rows::caption(QStringLiteral("Contest ID")), {&ContestNameCombo})
        .field(Rows::caption(QStringLiteral("Year")), {&ContestYear, &selectionCommands.YearClearCmd[3]})
        .line({&filters().ContestFilterCmd});

    columns.add(1, modifier.ModifyFrame);
    columns.add(1, filters().SetSelectFrame);

    // The band and mode filters: each box beside the label of its band or mode.
    columns.add(2, BandFilterFrame);
    auto* bandGrid = new QGridLayout(BandFilterFrame.widget());
    // Index i goes to row i - 1, so the 17 bands fill rows 0 to 16 and the filter button takes row
    // 17 below them.
    for (int i : BandCheck.indexes()) {
        bandGrid->addWidget(BandCheck[i].widget(), i - 1, 0);
        bandGrid->addWidget(BandLabel[i].widget(), i - 1, 1);
    }
    bandGrid->addWidget(filters().BandFilterCmd.widget(), 17, 0, 1, 2);
    bandGrid->setColumnStretch(2, 1);
    columns.add(2, ModeFilterFrame);
    auto* modeGrid = new QGridLayout(ModeFilterFrame.widget());
    // Modes run down two blocks of 16 rows, each block a column of boxes and one of labels. Index
    // 16 lands in row 15, columns 0 and 1; index 17 starts again at row 0 in columns 2 and 3. The
    // button spans all four columns in row 16.
    for (int i : ModeCheck.indexes()) {
        modeGrid->addWidget(ModeCheck[i].widget(), (i - 1) % 16, ((i - 1) / 16) * 2);
        modeGrid->addWidget(ModeLabel[i].widget(), (i - 1) % 16, ((i - 1) / 16) * 2 + 1);
    }
    modeGrid->addWidget(filters().ModeFilterCmd.widget(), 16, 0, 1, 4);
    modeGrid->setColumnStretch(4, 1);
    columns.add(1, selectionCommands.DuplicatesFrame);
    columns.add(1, selectionCommands.DupProgressFrame);
    columns.add(1, ScriptFrame);
    Rows(ScriptFrame).line({&ScriptCmd});
    selectionCommands.buildLayout();
    columns.stretch();
    // The search goes through nested widgets too, so it has to follow the panels' layouts to reach
    // the selectors placed by them.
    for (QComboBox* selector : client()->findChildren<QComboBox*>())
        selector->setMinimumWidth(platform::forms::twipsToPixelsX(1800));
    // Comes last because the size is measured from the finished layout.
    setClientSize(platform::forms::layoutWidth(client()), platform::forms::layoutHeight(client()));
}

// Run is guarded by the window's own flag, not the command lock: the
// interpreter takes that itself.
void AdvancedFilter::ScriptCmd_Click() {
    if (ModifyInProgress)
        return;
    // Lives until the function returns, so the flag covers the whole run, and a second click
    // during it ends at the check above.
    const FlagScope running(ModifyInProgress);
    ScriptCommands::RunChosenScript({QStringLiteral("AdvancedFilter.ScriptCmd: start"),
                                     QStringLiteral("AdvancedFilter.ScriptCmd: save modified QSO"),
                                     QStringLiteral("AdvancedFilter.ScriptCmd_Click")});
}

// Defined here, where FiltersPanel.h is included, because destroying the panel held by filters_
// needs its complete type.
AdvancedFilter::~AdvancedFilter() = default;

AdvancedFilter& advancedFilter() { return platform::forms::defaultInstance<AdvancedFilter>(); }
