#pragma once

#include "common/Link.h"

#include <QStringList>

#include <optional>

// What the configuration's options for the main window's Log QSOs tab ask of
// the main window: its layout, its item panels, the default focus and the
// regional award items. The main window implements it; until it is
// installed (and while there is no main window) the options change nothing
// there.
class PanelOptionsLink {
public:
    // Where the QSL key frame's neighbours stand on the Log QSOs tab (twips).
    struct QSLKeyNeighbours {
        double qsoPanelTop = 0;
        double qslPanelTop = 0;
        double qslPanelLeft = 0;
        double qslPanelWidth = 0;
        double panelSelectorsLeft = 0;
        double panelSelectorsWidth = 0;
        int border = 120;
    };

    virtual ~PanelOptionsLink() = default;
    // Lays the main window out again for the options (one or two columns,
    // the panels shown).
    virtual void RelayoutMainWindow() {}
    // Item panel `index` (0-7) as its option box's value says (1 shown): the
    // main window's panel selector follows without handing the change back,
    // and the panel is shown or hidden. With makeRoom, a panel that appears
    // or disappears in the normal (restored) window changes the window's
    // height by its own height, so that the Log Page Display keeps its room.
    virtual void ShowLogFrame(int index, int value, bool makeRoom) {
        (void)index;
        (void)value;
        (void)makeRoom;
    }
    // The Online QSL panel with its Club Log and QRZ frames (taller) or
    // without them.
    virtual void ShowOnlineQSLClubQRZ(bool shown) { (void)shown; }
    // The main window's QSL message item selector holds these entries.
    virtual void FillQSLMessageSelector(const QStringList& entries) { (void)entries; }
    // The current item becomes the given one (Item::Call, or -1 for the
    // filter box), focused.
    virtual void FocusOnSpecifiedLabel(int item) { (void)item; }
    // The QSL panel, the QSO panel and the panel selectors' frame.
    virtual QSLKeyNeighbours QSLKeyPlaces() { return {}; }
    // Shows or hides the QSL key frame at the top given; a left given moves it.
    virtual void PlaceQSLKeyFrame(bool visible, double top, std::optional<double> left) {
        (void)visible;
        (void)top;
        (void)left;
    }
};
