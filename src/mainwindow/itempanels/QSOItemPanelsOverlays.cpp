// The numeric format boxes and the date boxes of the current QSO's items:
// their controls, laid over the items' boxes.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QWidget>
#include <algorithm>

namespace {

// Gives each numeric and date item a box of its own, laid exactly over the item's plain box.
// buildOverlays creates the boxes, sets their tips, then has them placed and wired. PlaceOverlays
// reads the plain boxes' current parent and geometry, so calling it again makes the overlays
// follow a changed layout. Every item in the tip table must also have a format box, because the
// table's item numbers index FormatBox.
const struct {
    int item;
    const char *tip;
} kFormatBoxToolTips[] = {
    {Item::Freq, "QSO transmit frequency in MHz."},
    {Item::FREQ_RX, "QSO receive frequency in MHz."},
    {Item::TX_Power, "QSO transmit power, in watts; double-click to set the default transmit power"},
    {Item::RX_PWR, "transmit power used at contacted station, in watts"},
    {Item::APP_Varnoke_QSL_NUMBER, "QSL card number"},
    {Item::SFI, "solar flux index"},
    {Item::A_INDEX, "Boulder A index"},
    {Item::K_INDEX, "Boulder K index"},
    {Item::ANT_AZ, "bearing to your QSO partner's station (degrees)"},
    {Item::ANT_EL, "antenna elevation (degrees)"},
    {Item::MAX_BURSTS, "maximum length of meteor scatter bursts heard by the logging station, in seconds"},
    {Item::NR_BURSTS, "the number of meteor scatter bursts heard by the logging station"},
    {Item::NR_PINGS, "the number of meteor scatter pings heard by the logging station"},
};

} // namespace

// Creation comes first because the tips, placement and wiring all reach the overlays by item
// number.
void QSOItemPanels::buildOverlays() {
    for (const int item : ItemValueRules::kFormatBoxItems)
        FormatBox.add(item, Fieldbox[item].widget()->parentWidget());
    for (const int item : ItemValueRules::kDateBoxItems)
        DateBox.add(item, Fieldbox[item].widget()->parentWidget());
    for (const auto& tip : kFormatBoxToolTips)
        FormatBox[tip.item].setToolTipText(QString::fromLatin1(tip.tip));
    FormatBox[Item::DISTANCE].setToolTipText(QStringLiteral("distance to contacted station (km)"));
    ItemPanelsWiring::PlaceOverlays(*this);
    ItemPanelsWiring::WireFormatBoxes(*this);
    ItemPanelsWiring::WireDateBoxes(*this);
    ItemPanelsWiring::WireEntitySelector(*this);
    ItemPanelsWiring::WireItemDoubleClick(*this);
    ItemPanelsWiring::SetTabOrder(*this);
}

void ItemPanelsWiring::PlaceOverlays(QSOItemPanels& panels) {
    auto place = [&panels](QSOItemPanels::TextBox& overlay, int item) {
        QWidget* box = panels.Fieldbox[item].widget();
        QWidget* w = overlay.widget();
        // Geometry is relative to the parent widget, so copying it is only right when both boxes
        // share one parent.
        if (w->parentWidget() != box->parentWidget()) {
            // Qt hides a widget when its parent is changed, so the visibility is noted beforehand
            // and restored afterwards.
            const bool shown = overlay.visible();
            w->setParent(box->parentWidget());
            overlay.setVisible(shown);
        }
        w->setGeometry(box->geometry());
        // Siblings overlap in stacking order; without raising, the overlay could lie beneath the
        // item box it should cover.
        w->raise();
    };
    for (const int item : ItemValueRules::kFormatBoxItems)
        place(panels.FormatBox[item], item);
    for (const int item : ItemValueRules::kDateBoxItems)
        place(panels.DateBox[item], item);
}
