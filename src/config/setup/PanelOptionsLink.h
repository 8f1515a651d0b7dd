#pragma once

#include "common/Link.h"

#include <QStringList>

#include <array>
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
    // The main window's panel selector `index` (0-7) set to the option box's
    // value without handing the change back.
    virtual void MirrorPanelSelector(int index, int value) {
        (void)index;
        (void)value;
    }
    // Item panel `index` shown or hidden; whether it is.
    virtual void SetLogFrameVisible(int index, bool shown) {
        (void)index;
        (void)shown;
    }
    virtual bool LogFrameShown(int index) { return (void)index, false; }

    // What a panel shown or hidden measures on the main window (twips).
    struct PanelArea {
        bool logQSOsShown = false; // the window is visible and shows its Log QSOs tab
        double windowHeight = 0;
        double screenHeight = 0;
        double logGridTop = 0;
        double logGridHeight = 0;
        double rowHeight = 0;
        double sortFrameTop = 0;
        int border = 120;
        double panelAreaHeight = 0; // bottom of the panels at the last layout
        double qsoPanelTop = 0;
        double qsoPanelHeight = 0;
        std::array<double, 8> panelHeights{};
    };
    // The measures; with storedHeights the panels first take the heights the
    // window keeps for them (as a two-column layout gives them).
    virtual PanelArea MeasurePanelArea(bool storedHeights) {
        (void)storedHeights;
        return {};
    }
    // The window state (0 normal, 1 minimised, 2 maximised), and the height
    // of the normal window, which is then laid out again.
    virtual int MainWindowState() { return 0; }
    virtual void SetMainWindowState(int state) { (void)state; }
    virtual void SetMainWindowHeight(double height) { (void)height; }
    // The edit lock shown: with editVisible the Edit button stands in the
    // place of the first Save button, else the reverse; on a tab other than
    // Log QSOs both stay hidden.
    virtual void ShowEditLock(bool editVisible) { (void)editVisible; }
    // The focus back on the item box that had it.
    virtual void FocusOnCurrentLabel() {}
    // The top of an item's box (twips).
    virtual double ItemBoxTop(int item) { return (void)item, 0.0; }
    // Item panel `index` made this high, and kept so as its default height.
    virtual void SetDefaultLogFrameHeight(int index, double height) {
        (void)index;
        (void)height;
    }
    // The Online QSL panel with its Club Log and QRZ frames (taller) or
    // without them.
    virtual void ShowOnlineQSLClubQRZ(bool shown) { (void)shown; }
    // The main window's QSL message item selector holds these entries.
    virtual void FillQSLMessageSelector(const QStringList& entries) { (void)entries; }
    // Entry `entry` of that selector becomes the text; the QSO shown keeps
    // its QSL message.
    virtual void SetQSLMessageEntry(int entry, const QString& text) {
        (void)entry;
        (void)text;
    }
    // The current item becomes the given one (Item::Call, or -1 for the
    // filter box), focused.
    virtual void FocusOnSpecifiedLabel(int item) { (void)item; }
    // The "CBA" button is enabled; its tool tip names the primary callbook.
    virtual void EnableCallbookCommand() {}
    virtual void SetCallbookCommandToolTip(const QString& toolTip) { (void)toolTip; }
    // The QSL panel, the QSO panel and the panel selectors' frame.
    virtual QSLKeyNeighbours QSLKeyPlaces() { return {}; }
    // Shows or hides the QSL key frame at the top given; a left given moves it.
    virtual void PlaceQSLKeyFrame(bool visible, double top, std::optional<double> left) {
        (void)visible;
        (void)top;
        (void)left;
    }
};
