// What the configuration windows ask of the main window (config/*Link.h).
#include "mainwindow/links/ProgramLinks.h"

#include "config/ConfigNotices.h"
#include "config/PanelOptionsLink.h"
#include "logdb/Items.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "mainwindow/logpage/Resequence.h"
#include "platform/forms/EventLoop.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/itempanels/QSOLocation.h"

#include <array>

namespace {

class MainPanelOptions final : public PanelOptionsLink {
public:
    void RelayoutMainWindow() override {
        if (CorvelMain* main = existingCorvelMain())
            main->Form_Resize();
    }

    void ShowLogFrame(int index, int value, bool makeRoom) override {
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return;
        const bool shown = value == 1;
        // The panel selector follows without handing the change back.
        if (main->qsoItemPanels().LogFrameSelect.exists(index)) {
            main->qsoItemPanels().IgnoreFrameSelect();
            main->qsoItemPanels().LogFrameSelect[index].setValue(value);
            platform::forms::doEvents();
            main->qsoItemPanels().ObeyFrameSelect();
        }
        if (!main->qsoItemPanels().LogFrame.exists(index))
            return;
        platform::forms::Frame& panel = main->qsoItemPanels().LogFrame[index];
        const bool changed = panel.visible() != shown;
        panel.setVisible(shown);
        if (changed && makeRoom && main->MainWindowRestored && main->windowState() == 0) {
            const double delta = main->GetDefaultLogFrameHeight(index) + main->GetBorderSize();
            main->IgnoreResize = true;
            main->setHeight(main->height() + (shown ? delta : -delta));
            platform::forms::doEvents();
            main->IgnoreResize = false;
        }
    }

    QSLKeyNeighbours QSLKeyPlaces() override {
        QSLKeyNeighbours at;
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return at;
        QSOItemPanels& panels = main->qsoItemPanels();
        at.qsoPanelTop = panels.QSOFrame.top();
        if (panels.LogFrame.exists(1)) {
            at.qslPanelTop = panels.LogFrame[1].top();
            at.qslPanelLeft = panels.LogFrame[1].left();
            at.qslPanelWidth = panels.LogFrame[1].width();
        }
        at.panelSelectorsLeft = main->PanelEnableFrame.left();
        at.panelSelectorsWidth = main->PanelEnableFrame.width();
        at.border = main->GetBorderSize();
        return at;
    }

    void PlaceQSLKeyFrame(bool visible, double top, std::optional<double> left) override {
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return;
        platform::forms::Frame& key = main->qsoItemPanels().QSLKeyFrame;
        key.setVisible(visible);
        key.setTop(top);
        if (left)
            key.setLeft(*left);
    }

    void FocusOnSpecifiedLabel(int item) override {
        if (CorvelMain* main = existingCorvelMain())
            main->qsoItemPanels().FocusOnSpecifiedLabel(item);
    }

};


// The main window's side of the user-defined items' definitions: the
// selector that holds a List-style item's entries, the choice between each
// item's selector and its box, and its label. Without a main window the
// definitions change nothing here.
void showUserItemList(int index, const QStringList& entries) {
    CorvelMain* main = existingCorvelMain();
    const int item = Item::FirstUserDefined + index;
    if (!main || item > Item::LastUserDefined || !main->qsoItemPanels().Fieldcombo.exists(item))
        return;
    main->qsoItemPanels().Fieldcombo[item].setEntries(entries);
}

void showUserItemStyle(int index, bool list) {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoItemPanels().ShowUserItemSelector(Item::FirstUserDefined + index, list);
}

void showUserItemCaption(int index, const QString& caption) {
    CorvelMain* main = existingCorvelMain();
    const int item = Item::FirstUserDefined + index;
    if (!main || item > Item::LastUserDefined || !main->qsoItemPanels().fieldlabel.exists(item))
        return;
    main->qsoItemPanels().fieldlabel[item].setCaption(caption.isEmpty() ? CorvelModule::ItemLabelCaption(item)
                                                                         : caption);
}

void alignUserItem(int index, int alignment) {
    CorvelMain* main = existingCorvelMain();
    const int item = Item::FirstUserDefined + index;
    if (main && item <= Item::LastUserDefined && main->qsoItemPanels().Fieldbox.exists(item))
        main->qsoItemPanels().Fieldbox[item].setAlignment(alignment);
}

void ignoreItemChanges(bool loading) {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoItemPanels().SetIgnoreFieldChanges(loading);
}

// The entity-dependent items laid out again for the current QSO's entity.
void refreshEntityItemLayout() {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    bool isNumber = false;
    const qint16 entity = main->qsoItemPanels().Fieldbox[Item::DXCCID].text().trimmed().toShort(&isNumber);
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(isNumber ? entity : 0);
}

void updateDistanceCaption() {
    if (existingCorvelMain())
        CorvelModule::UpdateDistanceCaption();
}

// The "?" buttons of the DOK and region items follow their options.
void enableRegionalAwardCommand(ConfigNotices::RegionalAward award, bool enabled) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    QSOItemPanels& panels = main->qsoItemPanels();
    (award == ConfigNotices::RegionalAward::DOK ? panels.OpenDOKCmd : panels.OpenCQWAECmd).setEnabled(enabled);
}

} // namespace

void InstallMainConfigurationLinks() {
    static MainPanelOptions panelOptions;
    installUnlessInstalled<PanelOptionsLink>(panelOptions);
    // Connected once for the program.
    ConfigNotices& notices = configNotices();
    static const std::array<QMetaObject::Connection, 9> connections = {
        QObject::connect(&notices, &ConfigNotices::userItemListChanged, showUserItemList),
        QObject::connect(&notices, &ConfigNotices::userItemStyleChanged, showUserItemStyle),
        QObject::connect(&notices, &ConfigNotices::userItemCaptionChanged, showUserItemCaption),
        QObject::connect(&notices, &ConfigNotices::userItemAlignmentChanged, alignUserItem),
        QObject::connect(&notices, &ConfigNotices::userItemsLoading, ignoreItemChanges),
        QObject::connect(&notices, &ConfigNotices::regionalAwardCommandEnabled, enableRegionalAwardCommand),
        QObject::connect(&notices, &ConfigNotices::entityItemOptionChanged, refreshEntityItemLayout),
        QObject::connect(&notices, &ConfigNotices::distanceUnitChanged, updateDistanceCaption),
        QObject::connect(&notices, &ConfigNotices::resequenceRequested, CorvelModule::Resequence),
    };
    (void)connections;
}
