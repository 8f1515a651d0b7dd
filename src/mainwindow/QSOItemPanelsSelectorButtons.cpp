// The "?" buttons beside the State, County, DOK and region items.
#include "logdb/Items.h"
#include "mainwindow/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "reference/RegionalAwardSelectors.h"
#include "reference/SubdivisionSelectors.h"

namespace {


} // namespace

// The labels must have their places before this runs, because the buttons take their position from
// them once; a label moved later does not take its button along.
void QSOItemPanels::buildSelectorButtons() {
    // On the caption row of each item, at its right end.
    const struct {
        // A reference, so that move() acts on the panel's own button.
        CommandButton& button;
        int item;
    } buttons[] = {{OpenStateCmd, Item::State},
                   {OpenCountyCmd, Item::CNTY},
                   {OpenDOKCmd, Item::APP_Varnoke_DOK},
                   {OpenCQWAECmd, Item::APP_Varnoke_REGION}};
    for (const auto& b : buttons) {
        const Label& label = fieldlabel[b.item];
        // The right edges of button and label meet: a label at left 1000 with width 1440 puts the
        // 300 wide button at 2140.
        b.button.move(label.left() + label.width() - 300, label.top(), 300, 240);
    }
    OpenStateCmd.setToolTipText(QStringLiteral("click to select a primary administrative subdivision by name"));
    OpenCountyCmd.setToolTipText(QStringLiteral("click to select a secondary administrative subdivision by name"));
    OpenDOKCmd.setToolTipText(QStringLiteral("click to select a DOK by name"));
    OpenCQWAECmd.setToolTipText(QStringLiteral("click to select a CQ or DARC WAE region by name"));
    // The handlers capture this, so they may run only while the panels object lives.
    OpenStateCmd.onClick = [this] { OpenStateCmd_Click(); };
    OpenCountyCmd.onClick = [this] { OpenCountyCmd_Click(); };
    OpenDOKCmd.onClick = [this] { OpenDOKCmd_Click(); };
    OpenCQWAECmd.onClick = [this] { OpenCQWAECmd_Click(); };
}

namespace {

// Loads the selector window, brings it up to date with the two items and
// shows it, modeless.
template <typename Selector>
void openSelectorWindow(Selector& selector, const QString& first, const QString& second, const char* trace) {
    // The window is loaded before Update fills it and shown last, so it appears with the current
    // values. A failure in any of the three steps is reported under the caller's trace name and
    // does not reach the click handler.
    try {
        selector.ensureLoaded();
        selector.Update(first, second);
        selector.show();
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

} // namespace

// State and County open the same window with the same two values; only the trace name tells their
// errors apart.
void QSOItemPanels::OpenStateCmd_Click() {
    openSelectorWindow(mainSubdivisionSelector(), Fieldbox[Item::State].text(),
                       Fieldbox[Item::CNTY].text(), "CorvelMain.OpenStateCmd_Click");
}

void QSOItemPanels::OpenCountyCmd_Click() {
    openSelectorWindow(mainSubdivisionSelector(), Fieldbox[Item::State].text(),
                       Fieldbox[Item::CNTY].text(), "CorvelMain.OpenCountyCmd_Click");
}

// The DOK and region buttons share one window too, but each passes its own item's text as the
// second value, after the entity code.
void QSOItemPanels::OpenDOKCmd_Click() {
    openSelectorWindow(mainRegionalAwardSelector(), Fieldbox[Item::DXCCID].text(),
                       Fieldbox[Item::APP_Varnoke_DOK].text(), "CorvelMain.OpenDOKCmd_Click");
}

void QSOItemPanels::OpenCQWAECmd_Click() {
    openSelectorWindow(mainRegionalAwardSelector(), Fieldbox[Item::DXCCID].text(),
                       Fieldbox[Item::APP_Varnoke_REGION].text(), "CorvelMain.OpenCQWAECmd");
}
