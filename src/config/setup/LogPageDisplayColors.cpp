/*
 * Builds the colour window from two entry lists and keeps its swatches in step with the shared
 * colour table in DDEClientModule. A colour button leads through chooseColor, which saves the
 * choice, updates the table, then repaints the swatches, the Capture callsign and the log rows.
 * Reset puts the defaults into the table and takes the same repaint path. ShowLoadedColors serves
 * callers that changed the table elsewhere and works whether or not this window exists. The
 * window's class holds no colours of its own, so the table must be changed before any repaint.
 */
#include "config/setup/LogPageDisplayColors.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "config/ConfigNotices.h"
#include "config/setup/CorvelSetup.h"
#include "interop/siblings/LogPageColors.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Layouts.h"
#include "platform/ui/Dialogs.h"

namespace {

// One index addresses the button, the swatch and the colour table entry. The gaps in the two lists
// are therefore meaningful: 3 and 4 are missing from the fonts because they are backgrounds.
// Renumbering an entry would make its button edit another colour.
struct Entry {
    int index;
    const char* caption;
};
constexpr Entry kFontEntries[] = {{0, "Unneeded DX"},         {1, "Unconfirmed DX"}, {2, "Unworked  DX Band or Mode"},
                                  {5, "Unworked DX Counter"}, {6, "Verified DX"},    {7, "Tagged Special Callsign"}};
constexpr Entry kBackgroundEntries[] = {{3, "Normal"}, {4, "LotW"}, {8, "eQSL"}, {9, "Both"}};

} // namespace

LogPageDisplayColors::LogPageDisplayColors() : Form(QStringLiteral("LogPageDisplayColors")) {
    setCaption(QStringLiteral("Varnoke Capture and Log Page Display Colors"));
    // Generic over the list and the control arrays, so both frames are filled by the same steps.
    // The controls are added under the entry's index, not its position in the list.
    const auto addEntries = [](const auto& entries, platform::forms::Frame& frame, auto& buttons, auto& swatches) {
        platform::forms::Rows rows(frame);
        for (const Entry& e : entries) {
            platform::forms::CommandButton& button =
                buttons.add(e.index, frame.widget(), QString::fromLatin1(e.caption));
            platform::forms::Label& swatch = swatches.add(e.index, frame.widget(), QString());
            // An empty picture asks the layout for no room: it is given a
            // swatch's size, as wide as four of the button's heights and as high as the button.
            const int height = button.widget()->sizeHint().height();
            swatch.widget()->setFixedSize(4 * height, height);
            // The swatches in a column of their own, beside their buttons.
            rows.field(button, {&swatch});
        }
    };
    addEntries(kFontEntries, FontColorFrame, FontColorCmd, FontColorSwatch);
    addEntries(kBackgroundEntries, BackgroundColorFrame, BackgroundColorCmd, BackgroundColorSwatch);
    platform::forms::Columns page(client(), 2);
    page.add(0, FontColorFrame);
    page.add(1, BackgroundColorFrame);
    page.rows(1).line({&LogPageDisplayColorResetCmd});
    page.stretch();
    // Measured from the finished layout, so this has to follow the filling of both frames and the
    // Reset row.
    setClientSize(platform::forms::layoutWidth(client()), platform::forms::layoutHeight(client()));
    setFixedDialogBorder();

    // A single handler serves a whole array; the bound function receives the index of the button
    // that was clicked.
    FontColorCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { FontColorCmd_Click(i); });
    BackgroundColorCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { BackgroundColorCmd_Click(i); });
    LogPageDisplayColorResetCmd.onClick = [this] { LogPageDisplayColorResetCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void LogPageDisplayColors::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        UpdateColorSwatches();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LogPageDisplayColors.Form_Load"));
    }
}

// Mode 0, the operator closing the window, is turned into a hide, so the form stays loaded and
// reopens as it was. Other modes return at once and let the unload go on to Form_Unload.
void LogPageDisplayColors::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0)
        return;
    cancel = 1;
    hide();
}

// The position is saved when the form really unloads, not when closing merely hides it.
void LogPageDisplayColors::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LogPageDisplayColors.Form_Unload"));
    }
}

void LogPageDisplayColors::UpdateColorSwatches() {
    for (const Entry& e : kFontEntries)
        FontColorSwatch[e.index].setBackColor(DDEClientModule::LogPageColorDisplayColor(e.index));
    for (const Entry& e : kBackgroundEntries)
        BackgroundColorSwatch[e.index].setBackColor(DDEClientModule::LogPageColorDisplayColor(e.index));
    // Sent after the swatches are set, and from here for both a chosen colour and a reset, so the
    // listeners follow either without a call of their own.
    emit configNotices().logPageColorsPainted();
}

// Uses the Capture window without testing that it exists; ShowLoadedColors makes that test before
// calling.
void LogPageDisplayColors::showNewColors() {
    Capture& window = capture();
    window.UpdateCaptureCallsignBackcolor();
    if (!window.Callsign.text().isEmpty())
        window.LookupCmd_Click();
    logSession().display().announceQSOsChanged();
}

void LogPageDisplayColors::repaintChosenColors() {
    // The existence test keeps a colour change from reaching for a Capture window that has not
    // been made. The log rows are announced either way.
    if (platform::forms::hasDefaultInstance<Capture>())
        capture().UpdateCaptureCallsignBackcolor();
    logSession().display().announceQSOsChanged();
}

void LogPageDisplayColors::ShowLoadedColors() {
    try {
        // Without this window there are no swatches to paint, so the signal is sent alone; with
        // it, UpdateColorSwatches sends the same signal. Listeners hear it once on either path.
        if (platform::forms::hasDefaultInstance<LogPageDisplayColors>())
            logPageDisplayColors().UpdateColorSwatches();
        else
            emit configNotices().logPageColorsPainted();
        if (platform::forms::hasDefaultInstance<Capture>())
            showNewColors();
        else
            logSession().display().announceQSOsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LogPageDisplayColors.ShowLoadedColors"));
    }
}

void LogPageDisplayColors::chooseColor(int index, const QString& trace) {
    Common::DebugLog(trace);
    CorvelSetup& setup = corvelSetup();
    // One selector at a time across the configuration. This return comes before the flag is
    // raised, so a refused click does not clear the flag of the selector that is already open.
    if (setup.GetConfigSelectorActive())
        return;
    setup.SetConfigSelectorActive(true);
    try {
        // The dialog opens on the entry's present colour. An empty result means nothing was
        // chosen, and settings, table and option all stay as they are.
        const std::optional<long> chosen =
            platform::Dialogs::current().pickColor(DDEClientModule::LogPageColorDisplayColor(index));
        if (chosen) {
            // Saved before the option is cleared at the end of this block: that click reloads the
            // table from the saved colours, and an unsaved choice would be lost to the former one.
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                DDEClientModule::ColorSourceKey(QStringLiteral("Configuration"), static_cast<qint16>(index)),
                                QString::number(*chosen));
            DDEClientModule::SetLogPageColorDisplayColor(index, static_cast<qint32>(*chosen));
            UpdateColorSwatches();
            repaintChosenColors();
            // The colour is the operator's own now; the option's click loads
            // the table from the operator's colours, the new one with them.
            setup.UsePelvatchColorsCheckbox.setValue(0);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
    // Reached after a choice, a cancel or a caught exception. Left raised, the flag would turn
    // away later clicks on the colour buttons.
    setup.SetConfigSelectorActive(false);
}

// The trace text serves twice, as the debug log line and as the place named in an error report, so
// the shared chooseColor still tells which handler ran.
void LogPageDisplayColors::FontColorCmd_Click(int index) {
    chooseColor(index, QStringLiteral("LogPageDisplayColors.FontColorCmd_Click"));
}

void LogPageDisplayColors::BackgroundColorCmd_Click(int index) {
    chooseColor(index, QStringLiteral("LogPageDisplayColors.BackgroundColorCmd_Click"));
}

void LogPageDisplayColors::LogPageDisplayColorResetCmd_Click() {
    try {
        DDEClientModule::DefaultLogPageDisplayColors();
        // Repaints as after a chosen colour: the callsign's background and the log rows change,
        // but the callsign is not looked up again.
        UpdateColorSwatches();
        repaintChosenColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LogPageDisplayColors.LogPageDisplayColorResetCmd_Click"));
    }
}

LogPageDisplayColors& logPageDisplayColors() { return platform::forms::defaultInstance<LogPageDisplayColors>(); }
