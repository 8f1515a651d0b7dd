// What the configuration windows ask of the main window (config/*Link.h).
#include "mainwindow/frame/ProgramLinks.h"

#include "common/Options.h"
#include "config/ConfigNotices.h"
#include "config/setup/PanelOptionsLink.h"
#include "config/useritems/UserDefinedFields.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "mainwindow/logpage/Resequence.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/SharedEntries.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/itempanels/QSOLocation.h"

#include <QGuiApplication>
#include <QScreen>
#include <array>

namespace {

// Copies the main window's geometry into a plain PanelArea value, so the asker gets numbers and no
// references to controls. The snapshot does not follow later changes of the window; it has to be
// taken again after them.
class MainPanelOptions final : public PanelOptionsLink {
public:
    // While there is no main window the answer is a default-constructed PanelArea. Values read
    // from a control that its array does not hold also stay at their defaults, so a caller must be
    // ready for defaults in single fields as well as in the whole.
    PanelArea MeasurePanelArea(bool storedHeights) override {
        PanelArea area;
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return area;
        // This has to come before the reads below, so that whatever heights it sets are the ones
        // measured. Called later, it would leave the snapshot with the heights of before.
        if (storedHeights)
            main->InitializeMainPanelHeights();
        QSOItemPanels& panels = main->qsoItemPanels();
        platform::forms::DataGrid& grid = main->logPageDisplay().LogGrid;
        // Tab 0 counts as shown only while the window itself is visible: a hidden window with tab
        // 0 selected gives false.
        area.logQSOsShown = main->visible() && main->TabbedDialog.tab() == 0;
        area.windowHeight = main->height();
        // Qt reports the screen in pixels, so the height is converted to twips. At 96 dots per
        // inch a pixel is 15 twips, and 1080 pixels would become 16200. Without a primary screen
        // the default stays.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area.screenHeight = platform::forms::pixelsToTwipsY(screen->geometry().height());
        area.logGridTop = grid.top();
        area.logGridHeight = grid.height();
        area.rowHeight = grid.rowHeight();
        area.sortFrameTop = main->logPageDisplay().SortFrame.top();
        area.border = main->GetBorderSize();
        area.panelAreaHeight = main->GetPanelAreaHeight();
        area.qsoPanelTop = panels.QSOFrame.top();
        area.qsoPanelHeight = panels.QSOFrame.height();
        // The same n, 0 to 7, indexes the frames and the area's two arrays, so those arrays need
        // at least eight elements. A gap in the frames is skipped and leaves that panel's entries
        // at their defaults.
        for (int n = 0; n < 8; ++n)
            if (panels.LogFrame.exists(n)) {
                area.panelHeights[static_cast<size_t>(n)] = panels.LogFrame[n].height();
                area.panelShown[static_cast<size_t>(n)] = panels.LogFrame[n].visible();
            }
        area.windowState = main->windowState();
        if (panels.Fieldbox.exists(Item::APP_Varnoke_Grid2))
            area.grid2BoxTop = panels.Fieldbox[Item::APP_Varnoke_Grid2].top();
        if (panels.Fieldbox.exists(Item::APP_Varnoke_REGION))
            area.regionBoxTop = panels.Fieldbox[Item::APP_Varnoke_REGION].top();
        if (panels.LogFrame.exists(1)) {
            area.qslPanelTop = panels.LogFrame[1].top();
            area.qslPanelLeft = panels.LogFrame[1].left();
            area.qslPanelWidth = panels.LogFrame[1].width();
        }
        area.panelSelectorsLeft = main->PanelEnableFrame.left();
        area.panelSelectorsWidth = main->PanelEnableFrame.width();
        return area;
    }
};

// The main window's side of the Log QSOs tab's options: its layout, panels,
// focus, edit lock, QSL message selector and callbook button. Without a main
// window they change nothing here.
void relayoutMainWindow() {
    // Form_Resize is called directly because the window's size has not changed, so no resize event
    // would come to bring the new layout about.
    if (CorvelMain* main = existingCorvelMain())
        main->Form_Resize();
}

// Sets a panel's selector to a value chosen elsewhere, with the selector's own handling held off
// from before the change until its events have run. An index without a selector is passed over.
void mirrorPanelSelector(int index, int value) {
    CorvelMain* main = existingCorvelMain();
    if (!main || !main->qsoItemPanels().LogFrameSelect.exists(index))
        return;
    main->qsoItemPanels().IgnoreFrameSelect();
    main->qsoItemPanels().LogFrameSelect[index].setValue(value);
    // Events queued by the change are delivered here, while the selectors are still ignored. With
    // this call and ObeyFrameSelect swapped they would arrive after the ignoring had ended.
    platform::forms::doEvents();
    main->qsoItemPanels().ObeyFrameSelect();
}

// Changes the one panel and leaves the rest of the window as it lies. A new layout is a separate
// request, mainWindowRelayoutRequested, which ends in relayoutMainWindow.
void setLogFrameVisible(int index, bool shown) {
    CorvelMain* main = existingCorvelMain();
    if (main && main->qsoItemPanels().LogFrame.exists(index))
        main->qsoItemPanels().LogFrame[index].setVisible(shown);
}

// The state is compared first, so a request for the state the window already has does not touch
// it.
void setMainWindowState(int state) {
    CorvelMain* main = existingCorvelMain();
    if (main && main->windowState() != state)
        main->setWindowState(state);
}

void setMainWindowHeight(double height) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    // The flag covers both the change of height and the resize events that doEvents delivers. It
    // is taken back before Form_Resize, so that the layout runs once, at the final height, and is
    // not itself ignored.
    main->IgnoreResize = true;
    main->setHeight(height);
    platform::forms::doEvents();
    main->IgnoreResize = false;
    main->Form_Resize();
}

void showEditLock(bool editVisible) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    QSOCommands& commands = main->qsoCommands();
    commands.ShowEditLock(editVisible);
    // Off tab 0, Edit and the first Save button are hidden whatever ShowEditLock made of them.
    // This must follow that call; placed before it, a visibility set there could bring the buttons
    // up over another tab.
    if (main->TabbedDialog.tab() != 0) {
        commands.EditCmd.setVisible(false);
        commands.SaveCmd[0].setVisible(false);
    }
}

void focusOnCurrentLabel() {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoItemPanels().FocusOnCurrentLabel();
}

void focusOnSpecifiedLabel(int item) {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoItemPanels().FocusOnSpecifiedLabel(item);
}

// Gives the frame a height and records the same value as the panel's default, so that the two
// agree. The default is passed on as a float, while the frame takes the double. The window is not
// laid out again here.
void setDefaultLogFrameHeight(int index, double height) {
    CorvelMain* main = existingCorvelMain();
    if (!main || !main->qsoItemPanels().LogFrame.exists(index))
        return;
    main->qsoItemPanels().LogFrame[index].setHeight(height);
    main->SetDefaultLogFrameHeight(index, static_cast<float>(height));
}

void showOnlineQSLClubQRZ(bool shown) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    QSOItemPanels& panels = main->qsoItemPanels();
    // The last section stands for the whole row: where section 3 exists, sections 0 to 2 are taken
    // to exist too and are used below without a check.
    if (!panels.LogFrame.exists(2) || !panels.OnlineQSLFrame.exists(3))
        return;
    // The Club Log and QRZ sections are the panel's second row.
    panels.OnlineQSLFrame[2].setVisible(shown);
    panels.OnlineQSLFrame[3].setVisible(shown);
    // The panel ends at its last visible section: section 3 with the second row shown, section 1
    // without it.
    const platform::forms::Frame& last = panels.OnlineQSLFrame[shown ? 3 : 1];
    // The top of section 0 serves again as the margin below the last one. With section 0 at 120
    // and the last shown section at 1500 with a height of 1300, the panel becomes 1500 + 1300 +
    // 120 = 2920 high.
    const double height = last.top() + last.height() + panels.OnlineQSLFrame[0].top();
    // Both the default and the frame's own height are set before Form_Resize, so the layout finds
    // the new value whichever of the two it reads.
    main->SetDefaultLogFrameHeight(2, static_cast<float>(height));
    panels.LogFrame[2].setHeight(height);
    main->Form_Resize();
}

void fillQSLMessageSelector(const QStringList& entries) {
    CorvelMain* main = existingCorvelMain();
    if (!main || !main->qsoItemPanels().Fieldcombo.exists(Item::QSLMsg))
        return;
    // The item keeps no selection: its text is the QSO's.
    platform::forms::ComboBox& selector = main->qsoItemPanels().Fieldcombo[Item::QSLMsg];
    // The text is taken before the list is cleared, since clearing may empty it too.
    const QString text = selector.text();
    selector.clear();
    for (const QString& entry : entries)
        selector.addItem(entry);
    // Only the DropDownCombo style gets its text back, and only if the refill altered it. A text
    // that survived is not assigned again, so no needless change is raised for the QSO.
    if (selector.style() == platform::forms::ComboBox::DropDownCombo && selector.text() != text)
        selector.setText(text);
}

void setQSLMessageEntry(int entry, const QString& text) {
    CorvelMain* main = existingCorvelMain();
    if (!main || !main->qsoItemPanels().Fieldcombo.exists(Item::QSLMsg))
        return;
    QSOItemPanels& panels = main->qsoItemPanels();
    platform::forms::ComboBox& selector = panels.Fieldcombo[Item::QSLMsg];
    // Only an existing entry can be replaced. With five entries, 0 to 4 pass and 5 is ignored, so
    // this cannot lengthen the list.
    if (entry < 0 || entry >= selector.listCount())
        return;
    const QString shown = selector.text();
    // The entry is replaced by taking it out and putting the new text in at the same index, which
    // keeps the others in place. For entry 2 of A, B, C, D the list becomes A, B, D and then A, B,
    // X, D.
    selector.removeItem(entry);
    selector.addItem(text, entry);
    // The selector's own handling puts the QSO's message back and
    // changes nothing while the restore flag is set.
    panels.SetRestoreQSLMsg(true);
    if (selector.style() == platform::forms::ComboBox::DropDownCombo && selector.text() != shown)
        selector.setText(shown);
    // What the changes queued is handled here, with the restore flag still set. Cleared before
    // this call, the flag would be missing when those events arrive.
    platform::forms::doEvents();
    panels.SetRestoreQSLMsg(false);
}

// Visibility and top are applied on every call, also when the frame is being hidden. Without a
// value for left the frame keeps its horizontal position.
void placeQSLKeyFrame(bool visible, double top, std::optional<double> left) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    platform::forms::Frame& key = main->qsoItemPanels().QSLKeyFrame;
    key.setVisible(visible);
    key.setTop(top);
    if (left)
        key.setLeft(*left);
}

// The notice carries no value: through it the button can be enabled but not disabled.
void enableCallbookCommand() {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoCommands().CallbookCmd.setEnabled(true);
}

void setCallbookCommandToolTip(const QString& toolTip) {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoCommands().CallbookCmd.setToolTipText(toolTip);
}

// The main window's side of the user-defined items' definitions: the
// selector that shows a List-style item's one list, the choice between each
// item's selector and its box, and its label. Without a main window the
// definitions change nothing here.
void showUserItemList(int index, const QStringList&) {
    CorvelMain* main = existingCorvelMain();
    // Item numbers of user-defined items run on from FirstUserDefined, so index 0 is the first of
    // them. An index that leads past LastUserDefined, or to an item without a selector, is
    // ignored.
    const int item = Item::FirstUserDefined + index;
    if (!main || item > Item::LastUserDefined || !main->qsoItemPanels().Fieldcombo.exists(item))
        return;
    // The entries sent with the notice are left unused. The selector is filled from the list
    // UserDefinedFieldsModule holds for this index, so that list must be up to date before
    // userItemListChanged is sent.
    UserDefinedFieldsModule::UserItemList(index).showIn(main->qsoItemPanels().Fieldcombo[item]);
}

void showUserItemStyle(int index, bool list) {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoItemPanels().ShowUserItemSelector(Item::FirstUserDefined + index, list);
}

// Empties the text box and leaves the item's selector alone, whichever of the two is on view.
void emptyUserItemBox(int index) {
    CorvelMain* main = existingCorvelMain();
    const int item = Item::FirstUserDefined + index;
    if (main && item <= Item::LastUserDefined && main->qsoItemPanels().Fieldbox.exists(item))
        main->qsoItemPanels().Fieldbox[item].setText(QString());
}

void showUserItemCaption(int index, const QString& caption) {
    CorvelMain* main = existingCorvelMain();
    const int item = Item::FirstUserDefined + index;
    if (!main || item > Item::LastUserDefined || !main->qsoItemPanels().fieldlabel.exists(item))
        return;
    main->qsoItemPanels().fieldlabel[item].setCaption(caption);
}

void alignUserItem(int index, int alignment) {
    CorvelMain* main = existingCorvelMain();
    const int item = Item::FirstUserDefined + index;
    if (main && item <= Item::LastUserDefined && main->qsoItemPanels().Fieldbox.exists(item))
        main->qsoItemPanels().Fieldbox[item].setAlignment(alignment);
}

// The flag follows the notice as it is and nothing here takes it back, so a sender of
// userItemsLoading with true must send false once the loading is done.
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
    // Empty text, text that is no number and a number beyond 16 bits all leave isNumber false, and
    // the items are then laid out for entity 0. So " 291 " gives 291, while "40000" gives 0.
    const qint16 entity = main->qsoItemPanels().Fieldbox[Item::DXCCID].text().trimmed().toShort(&isNumber);
    // An option has changed here, not the entity. The remembered entity is therefore overwritten
    // first; compared with the old one, the current entity would look as if there were nothing to
    // do.
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(isNumber ? entity : 0);
}

// The caption procedure is given no window, so whether there is one is asked here.
void updateDistanceCaption() {
    if (existingCorvelMain())
        CorvelModule::UpdateDistanceCaption();
}

// The "?" buttons of the DOK and region items follow their options.
void enableRegionalAwardCommand(ConfigNotices::RegionalAward award, bool enabled) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    // DOK has its button and every other award falls to the CQ WAE button, so a further award in
    // the enumeration would need a case of its own here.
    QSOItemPanels& panels = main->qsoItemPanels();
    (award == ConfigNotices::RegionalAward::DOK ? panels.OpenDOKCmd : panels.OpenCQWAECmd).setEnabled(enabled);
}

} // namespace

// Ties the two sides together: the link object answers the configuration's questions, and the
// notices carry its changes to the window. The handlers look the window up at each call, so this
// may run before there is one, and the connections stay useful if the window is replaced.
void InstallMainConfigurationLinks() {
    static MainPanelOptions panelOptions;
    installUnlessInstalled<PanelOptionsLink>(panelOptions);
    // Connected once for the program.
    ConfigNotices& notices = configNotices();
    // A static's initializer runs once, so calling this function again adds no second set of
    // handlers. The array's size goes with the list: one entry too many does not compile, and one
    // too few leaves an empty connection at the end. None of these connections has the window as
    // its receiver, so closing the window does not end them.
    static const std::array<QMetaObject::Connection, 28> connections = {
        QObject::connect(&notices, &ConfigNotices::userItemListChanged, showUserItemList),
        QObject::connect(&notices, &ConfigNotices::userItemStyleChanged, showUserItemStyle),
        QObject::connect(&notices, &ConfigNotices::userItemBoxEmptied, emptyUserItemBox),
        QObject::connect(&notices, &ConfigNotices::userItemCaptionChanged, showUserItemCaption),
        QObject::connect(&notices, &ConfigNotices::userItemAlignmentChanged, alignUserItem),
        QObject::connect(&notices, &ConfigNotices::userItemsLoading, ignoreItemChanges),
        QObject::connect(&notices, &ConfigNotices::regionalAwardCommandEnabled, enableRegionalAwardCommand),
        QObject::connect(&notices, &ConfigNotices::entityItemOptionChanged, refreshEntityItemLayout),
        QObject::connect(&notices, &ConfigNotices::distanceUnitChanged, updateDistanceCaption),
        QObject::connect(&notices, &ConfigNotices::resequenceRequested, CorvelModule::Resequence),
        QObject::connect(&notices, &ConfigNotices::mainWindowRelayoutRequested, relayoutMainWindow),
        QObject::connect(&notices, &ConfigNotices::panelSelectorMirrored, mirrorPanelSelector),
        QObject::connect(&notices, &ConfigNotices::logFrameVisibilityChanged, setLogFrameVisible),
        QObject::connect(&notices, &ConfigNotices::mainWindowStateRequested, setMainWindowState),
        QObject::connect(&notices, &ConfigNotices::mainWindowHeightRequested, setMainWindowHeight),
        QObject::connect(&notices, &ConfigNotices::editLockShown, showEditLock),
        QObject::connect(&notices, &ConfigNotices::currentItemFocusRestored, focusOnCurrentLabel),
        QObject::connect(&notices, &ConfigNotices::itemFocusRequested, focusOnSpecifiedLabel),
        QObject::connect(&notices, &ConfigNotices::defaultLogFrameHeightChanged, setDefaultLogFrameHeight),
        QObject::connect(&notices, &ConfigNotices::onlineQSLClubQRZShown, showOnlineQSLClubQRZ),
        QObject::connect(&notices, &ConfigNotices::qslMessageEntriesChanged, fillQSLMessageSelector),
        QObject::connect(&notices, &ConfigNotices::qslMessageEntryChanged, setQSLMessageEntry),
        QObject::connect(&notices, &ConfigNotices::callbookCommandEnabled, enableCallbookCommand),
        QObject::connect(&notices, &ConfigNotices::callbookCommandToolTipChanged, setCallbookCommandToolTip),
        QObject::connect(&notices, &ConfigNotices::qslKeyFramePlaced, placeQSLKeyFrame),
        QObject::connect(&notices, &ConfigNotices::logPageColorsPainted, [] {
            if (CorvelMain* main = existingCorvelMain())
                main->qsoItemPanels().PaintKeySwatches();
        }),
        QObject::connect(&notices, &ConfigNotices::eQSLAccountChanged, [] {
            if (CorvelMain* main = existingCorvelMain())
                main->logPageDisplay().UpdateeQSLDisplayMenu();
        }),
        QObject::connect(&notices, &ConfigNotices::clubLogAccountChanged, [] {
            CorvelMain* main = existingCorvelMain();
            if (!main)
                return;
            LogPageDisplay& page = main->logPageDisplay();
            // The callsign is read from the options when the notice arrives, so the new account
            // must be stored before clubLogAccountChanged is sent. With the callsign N0CALL the
            // first entry reads "Upload to Club Log: N0CALL".
            page.popClubLogUpload.setCaption(QStringLiteral("Upload to Club Log: ") + Options::ClubLogCallsign());
            page.popClubLogDelete.setCaption(QStringLiteral("Delete from Club Log: ") + Options::ClubLogCallsign());
            page.UpdateClubLogUploadMenu();
        }),
    };
    (void)connections;
}
