// The "?" buttons beside the State, County, DOK and region items.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

void QSOItemPanels::PlaceSelectorButtons() {
    // On the caption row of each item, at its right end, in the container
    // of its label: they show and hide with the item's panel.
    const struct {
        CommandButton& button;
        int item;
    } buttons[] = {{OpenStateCmd, Item::State},
                   {OpenCountyCmd, Item::CNTY},
                   {OpenDOKCmd, Item::APP_Varnoke_DOK},
                   {OpenCQWAECmd, Item::APP_Varnoke_REGION}};
    // The label gives up the room the button takes.
    constexpr double kButtonWidth = 300;
    for (const auto& b : buttons) {
        Label& label = fieldlabel[b.item];
        const bool shown = b.button.visible();
        const double right = label.left() + label.width();
        label.setWidth(label.width() - kButtonWidth - 15);
        b.button.widget()->setParent(label.widget()->parentWidget());
        b.button.move(right - kButtonWidth, label.top(), kButtonWidth, 240);
        b.button.setVisible(shown);
    }
}

void QSOItemPanels::buildSelectorButtons() {
    OpenStateCmd.setToolTipText(QStringLiteral("click to select a primary administrative subdivision by name"));
    OpenCountyCmd.setToolTipText(QStringLiteral("click to select a secondary administrative subdivision by name"));
    OpenDOKCmd.setToolTipText(QStringLiteral("click to select a DOK by name"));
    OpenCQWAECmd.setToolTipText(QStringLiteral("click to select a CQ or DARC WAE region by name"));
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
    try {
        selector.ensureLoaded();
        selector.Update(first, second);
        selector.show();
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

} // namespace

void QSOItemPanels::OpenStateCmd_Click() {
    openSelectorWindow(mainSubdivisionSelector(), Fieldbox[Item::State].text(),
                       Fieldbox[Item::CNTY].text(), "CorvelMain.OpenStateCmd_Click");
}

void QSOItemPanels::OpenCountyCmd_Click() {
    openSelectorWindow(mainSubdivisionSelector(), Fieldbox[Item::State].text(),
                       Fieldbox[Item::CNTY].text(), "CorvelMain.OpenCountyCmd_Click");
}

void QSOItemPanels::OpenDOKCmd_Click() {
    openSelectorWindow(mainRegionalAwardSelector(), Fieldbox[Item::DXCCID].text(),
                       Fieldbox[Item::APP_Varnoke_DOK].text(), "CorvelMain.OpenDOKCmd_Click");
}

void QSOItemPanels::OpenCQWAECmd_Click() {
    openSelectorWindow(mainRegionalAwardSelector(), Fieldbox[Item::DXCCID].text(),
                       Fieldbox[Item::APP_Varnoke_REGION].text(), "CorvelMain.OpenCQWAECmd");
}
