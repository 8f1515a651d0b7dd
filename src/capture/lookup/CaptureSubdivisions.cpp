// The Capture window's subdivision items follow the primary subdivision
// (chosen, typed or sent by a sibling): the secondary item, the label, the
// section, zones and continent; their keys; and the QSL route's address
// editor.
#include "capture/Capture.h"
#include "capture/CaptureItemKeys.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "platform/core/OleDate.h"

#include <QLocale>
#include "platform/forms/DefaultInstance.h"
#include "qsl/address/AddressEditor.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SectionAgreement.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

namespace {

// The entity as the primary subdivision's rules read it: DXCCID rounded to
// a whole number, 0 when it is none.
qint16 roundedEntity(const QString& text) {
    // "291.4" gives 291; blank text or "abc" gives 0. The range is tested before the cast because
    // a larger number would not survive the narrowing to qint16.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -32768 || value > 32767)
        return 0;
    return qint16(qRound(value));
}

// Entities for which State_Click checks the chosen section against the state; entity 1 has its own
// province check there.
const std::initializer_list<int> kStateSectionEntities = {6, 110, 291};

bool stateSectionEntity(qint16 entity) {
    for (int c : kStateSectionEntities)
        if (entity == c)
            return true;
    return false;
}

} // namespace

void Capture::buildSubdivisions() {
    StateText.onChange = [this] { StateText_Change(); };
    State.onChange = [this] { State_Change(); };
    State.onClick = [this] { State_Click(); };
    County.onClick = [this] { County_Click(); };
    QSLVia.onDblClick = [this] { QSLVia_DblClick(); };

    // Enter moves on; the primary subdivision's characters are upper case.
    struct KeyItem {
        platform::forms::Control* item;
        QString trace;
        std::vector<platform::forms::Control*> enter;
        // Ctrl+A arrives as character 1. State does not ask for it to be dropped, so there it
        // reaches the upper-case branch, which leaves it unchanged.
        bool dropCtrlA;
        bool upperCase;
    };
    const std::vector<KeyItem> items = {
        {&State, QStringLiteral("State_KeyPress"), {&QSLVia, &DXCC}, false, true},
        {&Primary, QStringLiteral("Primary_KeyPress"), {&QSLVia, &DXCC}, true, true},
        {&myQTHid, QStringLiteral("myQTHid_KeyPress"), {&ContestTX, &Callsign}, false, false},
        {&Notes, QStringLiteral("Notes_KeyPress"), {&Contest, &DXCC}, true, false},
    };
    // Each handler holds its own copy of the item, because the items list is gone once
    // buildSubdivisions returns. The inner lambda may refer to that copy, as it is used only
    // during the key press.
    for (const KeyItem& k : items)
        k.item->onKeyPress = [this, k](int& keyAscii) {
            try {
                if (CaptureItemKeys::TakeCommandOrEnter(Navigate(keyAscii), keyAscii, [this, &k] {
                        if (k.item != &Notes)
                            return CaptureItemKeys::FocusFirstShown(k.enter);
                        // The comment item ignores a failed focus move.
                        try {
                            CaptureItemKeys::FocusFirstShown(k.enter);
                        } catch (const std::exception&) {
                        }
                    }))
                    return;
                if (keyAscii == 1 && k.dropCtrlA)
                    keyAscii = 0;
                else if (k.upperCase)
                    keyAscii = QChar(keyAscii).toUpper().unicode();
            } catch (const std::exception& e) {
                // The comment item's report also gives the key.
                Common::ReportError(e, QStringLiteral("Capture.") + k.trace +
                                           (k.item == &Notes ? QStringLiteral(", KeyAscii = ") + QString::number(keyAscii)
                                                             : QString()));
            }
        };
}

namespace {

// Passes the current primary and secondary to the selector window, and does nothing while that
// window is not loaded. The secondary goes through AddStateToUSCounty first, so the selector gets
// it in the same form as from County_Click.
void refreshSubdivisionSelector(Capture& c) {
    if (!c.GetCaptureSubdivisionSelectorLoaded())
        return;
    const QString primary = c.State.text();
    captureSubdivisionSelector().Update(
        primary, CorvelModule::AddStateToUSCounty(primary, c.County.text(), roundedEntity(c.DXCCID.text())));
}

} // namespace

// Takes a value sent by a sibling to whichever primary item is in use: the State list when it is
// enabled, otherwise the free text in Primary.
void Capture::StateText_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        if (State.enabled())
            Common::SetCombo(State, StateText.text());
        else
            Primary.setText(StateText.text());
    });
}

// Runs on every change of the text and only opens County for input. It does not look at the
// entity; State_Click decides whether a list of secondaries exists. A blank text leaves the items
// as they are.
void Capture::State_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        refreshSubdivisionSelector(*this);
        if (!State.text().trimmed().isEmpty()) {
            County.setEnabled(true);
            County.zOrder(0);
            Secondary.setEnabled(false);
            CountyLabel.setEnabled(true);
            OpenCountyCmd.setEnabled(true);
        }
    });
}

// Settles everything that depends on the primary: first which secondary item is in use, then
// section, CQ zone, ITU zone and continent. Each early return leaves the remaining items with
// their present values.
void Capture::State_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        const qint16 entity = roundedEntity(DXCCID.text());
        const QString primary = State.text();
        // Switches to the free-text secondary item. County and Secondary trade places here and
        // below: one is enabled and raised while the other is disabled, so both branches must set
        // the same group of controls.
        auto freeSecondary = [this](const QString& caption) {
            if (County.listIndex() != -1)
                County.setListIndex(-1);
            County.setEnabled(false);
            Secondary.setEnabled(true);
            Secondary.zOrder(0);
            CountyLabel.setEnabled(false);
            CountyLabel.setCaption(caption);
            OpenCountyCmd.setEnabled(false);
        };
        // Without a primary or an entity there is nothing to look up. The selector is refreshed
        // after the switch, so that it reads County once its selection has been dropped.
        if (primary.isEmpty() || entity == 0) {
            freeSecondary(QStringLiteral("sec sub"));
            refreshSubdivisionSelector(*this);
            return;
        }
        refreshSubdivisionSelector(*this);
        // InitializeCaptureCountyCombo is given the entity but not the primary, so it runs only
        // after the secondaries of this entity and primary have been opened successfully.
        if (CorvelModule::OpenCaptureSubdivisionSecondary(entity, primary)) {
            CorvelModule::InitializeCaptureCountyCombo(entity);
            // No entry is preselected, so a secondary is recorded only when the user picks one.
            County.setListIndex(-1);
            County.setEnabled(true);
            County.zOrder(0);
            Secondary.setEnabled(false);
            CountyLabel.setEnabled(true);
            CountyLabel.setCaption(CorvelModule::SecondarySubdivisionKind(entity));
            OpenCountyCmd.setEnabled(true);
        } else {
            freeSecondary(QStringLiteral("2nd sub"));
        }
        const CorvelModule::ParsedQTH parsed = CorvelModule::ParseQTH(primary, entity, Grid.text());
        if (!parsed.Valid)
            return;
        // A section given by the QTH wins. Otherwise the present section stays if it is valid for
        // the primary and falls back to the first entry if not. For an entity outside these
        // checks, such as 5, the section is left alone.
        if (!parsed.QTHSection.isEmpty()) {
            Common::SetCombo(ArrlSectionCombo, parsed.QTHSection);
        } else if (entity == 1) {
            if (!CorvelModule::ValidProvinceSectionAbbrev(primary, ArrlSectionCombo.text()) &&
                ArrlSectionCombo.listCount() > 0)
                ArrlSectionCombo.setListIndex(0);
        } else if (stateSectionEntity(entity)) {
            // The list is asked for its size because an empty one has no entry 0 to select.
            if (!CorvelModule::ValidStateSectionAbbrev(primary, ArrlSectionCombo.text()) &&
                ArrlSectionCombo.listCount() > 0)
                ArrlSectionCombo.setListIndex(0);
        }
        if (!parsed.QTHCQ.isEmpty())
            CQ.setText(parsed.QTHCQ);
        // The ITU zone has a second source, the grid, for primaries whose QTH names none. If both
        // are empty, the typed zone stays. The CQ zone has no such fallback.
        QString itu = parsed.QTHITU;
        if (itu.isEmpty())
            itu = CallGridDatabaseModule::USStateGridToITUZone(entity, primary, Grid.text());
        if (!itu.isEmpty())
            ITU.setText(itu);
        if (!parsed.QTHCont.isEmpty())
            Common::SetCombo(ContCombo, parsed.QTHCont);
    });
}

// Passes the chosen county to the selector window and, if the option asks for it, derives the
// section from the county. State_Click sets the section without consulting that option.
void Capture::County_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        const QString county =
            CorvelModule::AddStateToUSCounty(State.text(), County.text(), EntityCode());
        if (CaptureSubdivisionSelectorLoaded)
            captureSubdivisionSelector().Update(State.text(), county);
        if (Options::MaintainARRLSectionCheck()) {
            // The entity comes from LastSecondaryDXCCID, not from the DXCCID text that State_Click
            // reads.
            const QString section =
                CorvelModule::GetARRLSection(qint16(LastSecondaryDXCCID), State.text(), county, Grid.text(), false);
            // No section found for this county: select the first entry rather than keep the
            // section of an earlier county.
            if (section.isEmpty()) {
                if (ArrlSectionCombo.listCount() > 0)
                    ArrlSectionCombo.setListIndex(0);
            } else {
                Common::SetCombo(ArrlSectionCombo, section);
            }
        }
    });
}

void Capture::QSLVia_DblClick() {
    // The scope has a name here because both debug lines use scope.name().
    const Common::ProcedureScope scope("Capture");
    scope.guard([&] {
        Common::DebugLog(scope.name() + QStringLiteral(" start"));
        // Stands in for the start time when the window does not show one.
        QString when = QStringLiteral("?");
        if (QSOStartTime.visible()) {
            const QString format = Options::DisplaySecondsCheckbox() ? QStringLiteral("dd-MMM-yyyy  hh:mm:ss")
                                                                      : QStringLiteral("dd-MMM-yyyy  hh:mm");
            // The C locale keeps the month names English, whatever the user's regional settings
            // are.
            when = QLocale::c().toString(platform::ole::toQDateTime(CaptureQSOStart), format);
        }
        AddressEditor& editor = addressEditor();
        editor.ensureLoaded();
        editor.Address.setText(QSLAddress.text());
        editor.QSLMessage.setText(QSLMsg.text());
        // The editor gets its destination and the UpdateQSLInfo callback before it is shown, so it
        // knows where its result belongs by the time the user can act.
        editor.SetDestinationCapture(Callsign.text(), QSLVia.text(), when, CaptureModule::UpdateQSLInfo);
        editor.show();
        editor.setWindowState(0);
        Common::DebugLog(scope.name() + QStringLiteral(" complete"));
    });
}
