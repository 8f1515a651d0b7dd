// The regional award selector windows of the main and the Capture window.
#include "reference/subdivisions/RegionalAwardSelectors.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/CaptureItemsLink.h"
#include "reference/subdivisions/RegionalAwards.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

#include <QWidget>

namespace {

// The award entities, in the order of the award table.
constexpr qint16 kAwardEntities[] = {230, 81, 206, 279, 248, 259, 390, 296, 336};

// Selects, in `to`, the partner of the entry selected in `from` (none when
// `from` has no selection).
void selectAwardPartner(const platform::forms::ComboBox& from, platform::forms::ComboBox& to) {
    const int selected = from.listIndex();
    if (selected < 0) {
        to.setListIndex(-1);
        return;
    }
    // The item data of an entry is used as the row of its partner in the other list. A number
    // outside that list leaves its selection as it was.
    const long partner = from.itemData(selected);
    if (partner >= 0 && partner < to.listCount())
        to.setListIndex(static_cast<int>(partner));
}

} // namespace

RegionalAwardSelectorWindow::RegionalAwardSelectorWindow(const QString& name, const QString& caption,
                                                         double clientHeight, bool capture)
    : Form(name), capture_(capture) {
    QWidget* w = window();
    w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    w->setFixedSize(platform::forms::twipsToPixelsX(7350), platform::forms::twipsToPixelsY(clientHeight));
    setCaption(caption);
    // Each entity gets its own pair of lists, keyed by its number and placed at the same spot as
    // the others; visibility decides which pair is seen. The BringToFront call below needs the
    // first pair to exist.
    for (const qint16 id : kAwardEntities) {
        ComboBox& code = CodeCombo.add(id, client(), ComboBox::DropDownList, true);
        code.move(120, 120, 1335, 315);
        code.setToolTipText(QStringLiteral("click to select regional award code"));
        ComboBox& names = NameCombo.add(id, client(), ComboBox::DropDownList, true);
        names.move(1920, 120, 5295, 315);
        names.setToolTipText(QStringLiteral("click to select regional award name"));
        code.setVisible(false);
        names.setVisible(false);
    }
    CodeLabel.move(120, 480, 1095, 255);
    NameLabel.move(1920, 480, 1095, 255);
    BringToFront(kAwardEntities[0]);

    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    CodeCombo.bind(&ComboBox::onClick, [this](int index) { CodeCombo_Click(index); });
    NameCombo.bind(&ComboBox::onClick, [this](int index) { NameCombo_Click(index); });
}

// Shows one entity's pair and hides the pair shown before; 0 in shown_ means that there is none to
// hide. The number must be one of kAwardEntities, as the constructor adds lists for no others.
void RegionalAwardSelectorWindow::BringToFront(qint16 dxccId) {
    if (shown_ != 0 && shown_ != dxccId) {
        CodeCombo[shown_].setVisible(false);
        NameCombo[shown_].setVisible(false);
    }
    CodeCombo[dxccId].setVisible(true);
    NameCombo[dxccId].setVisible(true);
    CodeCombo[dxccId].zOrder(0);
    NameCombo[dxccId].zOrder(0);
    shown_ = dxccId;
}

void RegionalAwardSelectorWindow::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        IgnoreCodeComboClick = false;
        IgnoreNameComboClick = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Form_Load"));
    }
}

void RegionalAwardSelectorWindow::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        Common::DebugLog(name() + QStringLiteral(".Form_QueryUnload"));
        // Only mode 0 is turned into a hide; in other modes cancel keeps its value and the window
        // may unload.
        if (unloadMode != 0)
            return;
        // The operator's close only hides the window; lists, selections and
        // caption stay for the next "?".
        cancel = 1;
        hide();
        // Form_Unload does not follow a cancelled close, so the position is saved here.
        Common::SaveWindowPosition(*this);
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Form_QueryUnload"));
    }
}

void RegionalAwardSelectorWindow::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Form_Unload"));
    }
}

void RegionalAwardSelectorWindow::SetIgnoreCodeComboClick(bool flag) { IgnoreCodeComboClick = flag; }
void RegionalAwardSelectorWindow::SetIgnoreNameComboClick(bool flag) { IgnoreNameComboClick = flag; }

// Points the selector at the award of entity dxccId and selects code together with its name. An
// entity without a regional award leaves lists and caption as they were.
void RegionalAwardSelectorWindow::Update(const QString& dxccId, const QString& code) {
    try {
        // Loading runs Form_Load, which lowers both ignore flags, so it has to come before they
        // are raised.
        ensureLoaded();
        const qint16 n = CorvelModule::EntityNumberOf(dxccId);
        if (!RegionalAwardModule::HasRegionalAward(n))
            return;
        BringToFront(n);
        setCaption((capture_ ? QStringLiteral("Capture Award Selector: ") : QStringLiteral("Main Award Selector: ")) +
                   RegionalAwardModule::AwardName(n));
        // Selecting entries from code can raise the same clicks as the operator does; with both
        // flags up they are dropped instead of being written back to the QSO.
        IgnoreCodeComboClick = IgnoreNameComboClick = true;
        Common::SetCombo(CodeCombo[n], code);
        selectAwardPartner(CodeCombo[n], NameCombo[n]);
        // Events already queued are handled while the flags are still up.
        if (capture_)
            platform::forms::doEvents();
        IgnoreCodeComboClick = IgnoreNameComboClick = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Update"));
        // Without this a failed update would leave later picks ignored.
        IgnoreCodeComboClick = IgnoreNameComboClick = false;
    }
}

// Takes the code from the item that belongs to the kind of award: the DOK item for DOK entities,
// the region item for region entities. For other entities nothing changes.
void RegionalAwardSelectorWindow::UpdateCurrent() {
    try {
        const QString id = OwnerDXCCID();
        const qint16 n = CorvelModule::EntityNumberOf(id);
        if (RegionalAwardModule::IsDOKEntity(n))
            Update(id, OwnerDOK());
        else if (RegionalAwardModule::IsRegionEntity(n))
            Update(id, OwnerRegion());
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".UpdateCurrent"));
    }
}

// Handles a pick in either list: selects the partner in the other list, then passes the code to
// the owner window. index is the entity whose lists were used, and byName tells that the name list
// was clicked.
void RegionalAwardSelectorWindow::Picked(int index, bool byName) {
    ComboBox& codes = CodeCombo[index];
    ComboBox& names = NameCombo[index];
    bool& otherFlag = byName ? IgnoreCodeComboClick : IgnoreNameComboClick;
    // Only the list about to be changed by the program is silenced; doEvents runs before the flag
    // drops, so that a click still queued for that list is ignored too.
    otherFlag = true;
    if (byName)
        selectAwardPartner(names, codes);
    else
        selectAwardPartner(codes, names);
    platform::forms::doEvents();
    otherFlag = false;
    // A pick writes only into a QSO of the entity whose lists were picked
    // from: lists still shown for an earlier entity must not put one award's
    // code into another award's item.
    const qint16 n = CorvelModule::EntityNumberOf(OwnerDXCCID());
    // With the lists of 230 still shown and a QSO of entity 81, n is 81 and index 230: the pick is
    // logged and the item keeps its value.
    if (n != index) {
        Common::DebugLog(name() + QStringLiteral(": pick from the lists of ") + QString::number(index) +
                         QStringLiteral(" not written to a QSO of entity ") + QString::number(n));
        return;
    }
    // The code list is read even after a pick by name, which is why its partner entry had to be
    // selected first.
    WriteToOwner(n, codes.text());
}

void RegionalAwardSelectorWindow::CodeCombo_Click(int index) {
    try {
        if (IgnoreCodeComboClick)
            return;
        Picked(index, false);
    } catch (const std::exception& e) {
        // Picked raises this flag for the name list, and an exception there skips its reset; left
        // up, it would make later name picks be ignored.
        IgnoreNameComboClick = false;
        Common::ReportError(e, name() + QStringLiteral(".CodeCombo_Change"));
    }
}

void RegionalAwardSelectorWindow::NameCombo_Click(int index) {
    try {
        if (IgnoreNameComboClick)
            return;
        Picked(index, true);
    } catch (const std::exception& e) {
        IgnoreCodeComboClick = false;
        Common::ReportError(e, name() + QStringLiteral(".nameCombo_Change"));
    }
}

// ---------------------------------------------------------------- the twins

MainRegionalAwardSelector::MainRegionalAwardSelector()
    : RegionalAwardSelectorWindow(QStringLiteral("MainRegionalAwardSelector"), QStringLiteral("Main Award Selector"),
                                  855, false) {}

// The base class reaches its window through these functions; each call reads the item boxes
// afresh, so UpdateCurrent and Picked see the QSO as it is at that moment.
QString MainRegionalAwardSelector::OwnerDXCCID() {
    return Link<ItemBoxesLink>::current().Fieldbox()[Item::DXCCID].text();
}
QString MainRegionalAwardSelector::OwnerDOK() {
    return Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_DOK].text();
}
QString MainRegionalAwardSelector::OwnerRegion() {
    return Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_REGION].text();
}
void MainRegionalAwardSelector::WriteToOwner(qint16 dxccId, const QString& code) {
    RegionalAwardModule::UpdateMainWindow(dxccId, code);
}

CaptureRegionalAwardSelector::CaptureRegionalAwardSelector()
    : RegionalAwardSelectorWindow(QStringLiteral("CaptureRegionalAwardSelector"),
                                  QStringLiteral("Capture Award Selector"), 810, true) {}

QString CaptureRegionalAwardSelector::OwnerDXCCID() { return Link<CaptureItemsLink>::current().DXCCID().text(); }
QString CaptureRegionalAwardSelector::OwnerDOK() { return Link<CaptureItemsLink>::current().DOK().text(); }
QString CaptureRegionalAwardSelector::OwnerRegion() { return Link<CaptureItemsLink>::current().Region().text(); }
// Picked calls this only when dxccId equals the entity of the lists picked from.
void CaptureRegionalAwardSelector::WriteToOwner(qint16 dxccId, const QString& code) {
    RegionalAwardModule::UpdateCaptureWindow(dxccId, code);
}

MainRegionalAwardSelector& mainRegionalAwardSelector() {
    return platform::forms::defaultInstance<MainRegionalAwardSelector>();
}

CaptureRegionalAwardSelector& captureRegionalAwardSelector() {
    return platform::forms::defaultInstance<CaptureRegionalAwardSelector>();
}
