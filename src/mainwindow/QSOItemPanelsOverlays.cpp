// The numeric format boxes and the date boxes of the current QSO's items:
// their controls, laid over the items' boxes.
#include "logdb/Items.h"
#include "mainwindow/QSOItemPanels.h"

#include <QWidget>
#include <algorithm>

namespace {

// The item number stands as text beside its tip so that both columns share one type;
// buildFormatBoxes turns it into an int to index FormatBox, so a row belongs here only for an item
// of kFormatBoxItems.
const char* const kFormatBoxToolTips[][2] = {
    {"4", "QSO transmit frequency in MHz."},
    {"39", "QSO receive frequency in MHz."},
    {"18", "QSO transmit power, in watts; double-click to set the default transmit power"},
    {"64", "transmit power used at contacted station, in watts"},
    {"85", "QSL card number"},
    {"72", "solar flux index"},
    {"73", "Boulder A index"},
    {"74", "Boulder K index"},
    {"77", "bearing to your QSO partner's station (degrees)"},
    {"78", "antenna elevation (degrees)"},
    {"80", "maximum length of meteor scatter bursts heard by the logging station, in seconds"},
    {"82", "the number of meteor scatter bursts heard by the logging station"},
    {"83", "the number of meteor scatter pings heard by the logging station"},
};

} // namespace

bool QSOItemPanels::IsFormatBoxItem(int item) {
    return std::find(std::begin(kFormatBoxItems), std::end(kFormatBoxItems), item) != std::end(kFormatBoxItems);
}

bool QSOItemPanels::IsDateBoxItem(int item) {
    return std::find(std::begin(kDateBoxItems), std::end(kDateBoxItems), item) != std::end(kDateBoxItems);
}

void QSOItemPanels::buildOverlays() { buildFormatBoxes(); }

// The item boxes must exist already, since each overlay is created on the parent of the box it
// covers. The controls come first, then their tips and places, and the wiring last.
void QSOItemPanels::buildFormatBoxes() {
    for (const int item : kFormatBoxItems)
        FormatBox.add(item, Fieldbox[item].widget()->parentWidget());
    for (const int item : kDateBoxItems)
        DateBox.add(item, Fieldbox[item].widget()->parentWidget());
    for (const auto& tip : kFormatBoxToolTips)
        FormatBox[QString::fromLatin1(tip[0]).toInt()].setToolTipText(QString::fromLatin1(tip[1]));
    FormatBox[Item::DISTANCE].setToolTipText(QStringLiteral("distance to contacted station (km)"));
    PlaceFormatBoxes();
    wireFormatBoxes();
    wireDateBoxes();
    wireEntitySelector();
    wireItemDoubleClick();
}

// Can run again whenever the item boxes have moved or changed parent; it brings the overlays back
// over them.
void QSOItemPanels::PlaceFormatBoxes() {
    auto place = [this](TextBox& overlay, int item) {
        QWidget* box = Fieldbox[item].widget();
        QWidget* w = overlay.widget();
        if (w->parentWidget() != box->parentWidget()) {
            // Qt hides a widget when its parent changes, so the visibility is read before
            // setParent and put back after it.
            const bool shown = overlay.visible();
            w->setParent(box->parentWidget());
            overlay.setVisible(shown);
        }
        // Geometry counts from the parent, so copying it is right only once both controls share
        // one.
        w->setGeometry(box->geometry());
        // Siblings overlap in stacking order; without the raise the item box could cover its
        // overlay.
        w->raise();
    };
    for (const int item : kFormatBoxItems)
        place(FormatBox[item], item);
    for (const int item : kDateBoxItems)
        place(DateBox[item], item);
}
