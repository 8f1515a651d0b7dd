// The Capture window's entity items: the DXCC prefix and its entity code,
// the subdivision items set up for the entity, its award item (ARRL section,
// DOK or region), the location a chosen entity or section implies.
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/LocationDatabases.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "reference/subdivisions/RegionalAwards.h"
#include "reference/subdivisions/SectionAgreement.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Texts are compared, not numbers: "291" matches, but "0291" or "291 " does not, and neither does
// an empty code.
bool oneOf(const QString& code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (code == QString::number(c))
            return true;
    return false;
}

// The entities of the award items, by their codes as DXCCID holds them.
const std::initializer_list<int> kParsedNorthAmerica = {1, 291};
// These codes and the two above make up the same 17 entities as kSectionEntities. A code added to
// one of the lists has to be added there too, or DXCCID_Change would set a section whose item is
// neither shown nor enabled.
const std::initializer_list<int> kFixedLocation = {6, 9, 20, 103, 105, 110, 123, 134, 138, 166, 174, 197, 202, 285, 297};
// Used twice: InitializeCaptureAward decides by it whether the section item is visible,
// sectionEntity whether it is enabled.
const std::initializer_list<int> kSectionEntities = {291, 1, 6, 110, 285, 105, 202, 166, 20, 103, 123, 174, 197,
                                                     134, 138, 9, 297};
const std::initializer_list<int> kDOKEntities = {230, 81};
// 279 and 336 also use the region item but are tested separately in InitializeCaptureAward, since
// their tips differ.
const std::initializer_list<int> kWAERegions = {206, 248, 259, 390, 296};
const std::initializer_list<int> kBritishRegions = {223, 294, 245, 265, 122, 106, 114};

bool sectionEntity(qint16 entity) {
    for (int c : kSectionEntities)
        if (entity == c)
            return true;
    return false;
}

// The call needs no entity: maritime or aeronautical mobile, or marked "!".
bool callWithoutEntity(const QString& call) {
    return CorvelModule::AeronauticalQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::IgnoreQSO(call);
}

} // namespace

// Empty text, text that is no number and codes beyond 16 bits all become 0, which the methods here
// treat as no entity.
qint16 Capture::EntityCode() const {
    bool ok = false;
    const int code = DXCCID.text().toInt(&ok);
    return ok && code >= -32768 && code <= 32767 ? qint16(code) : qint16(0);
}

// The subdivision items are set up first, and only then is the location parsed and written into
// them. In the reverse order the reset in InitializeCapturePrimary would clear the state just
// chosen.
void Capture::DXCCID_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        const qint16 entity = EntityCode();
        InitializeCapturePrimary(entity);
        InitializeCaptureSecondary(entity);
        InitializeCaptureAward(entity);
        // The regional award selector, while loaded, follows the entity.
        if (platform::forms::hasDefaultInstance<CaptureRegionalAwardSelector>() &&
            captureRegionalAwardSelector().isLoaded())
            captureRegionalAwardSelector().UpdateCurrent();
        const QString code = DXCCID.text();
        CorvelModule::ParsedQTH parsed;
        // For entities 1 and 291 the location depends on the State item; the fixed-location
        // entities pass a placeholder text instead. Other entities end here and keep their
        // section, state and zones as they are.
        if (oneOf(code, kParsedNorthAmerica))
            parsed = CorvelModule::ParseQTH(State.text(), entity, Grid.text());
        else if (oneOf(code, kFixedLocation))
            parsed = CorvelModule::ParseQTH(QStringLiteral("ignore"), entity, Grid.text());
        else
            return;
        // An invalid result changes nothing, and an empty part of a valid one leaves its item
        // alone. State takes either a state or a province.
        if (!parsed.Valid)
            return;
        if (!parsed.QTHSection.isEmpty())
            Common::SetCombo(ArrlSectionCombo, parsed.QTHSection);
        if (!parsed.QTHState.isEmpty())
            Common::SetCombo(State, parsed.QTHState);
        if (!parsed.QTHProvince.isEmpty())
            Common::SetCombo(State, parsed.QTHProvince);
        // Comes last because the ITU fallback in ApplyZones reads the State item set just above.
        ApplyZones(parsed);
    });
}

void Capture::DXCC_Click() {
    // While this flag is set, a change of the selection has none of the effects below.
    if (IgnoreDXCCClick)
        return;
    Common::ProcedureScope("Capture", "DXCC_click").guard([&] {
        // Entry 0 stands for no entity and gives code 0; later entries carry their entity code as
        // item data. With no selection (-1) DXCCID keeps its text, so whoever deselects has to
        // clear it, as ClearPreviousLookup does.
        const int index = DXCC.listIndex();
        if (index == 0)
            DXCCID.setText(QStringLiteral("0"));
        else if (index > 0)
            DXCCID.setText(QString::number(DXCC.itemData(index)));
        if (index > 0) {
            DXCCLabel.setForeColor(0);
            DXCC.setToolTipText(QStringLiteral("DXCC entity: ") + CorvelModule::GetDXCCEntity(DXCCID.text()));
            // Follows the assignment of DXCCID because EntityCode reads the code back from that
            // item.
            UpdateFieldVisibility(EntityCode());
        } else if (callWithoutEntity(Callsign.text())) {
            DXCCLabel.setForeColor(0);
            DXCC.setToolTipText(QStringLiteral("not associated with a DXCC entity"));
        } else {
            DXCCLabel.setForeColor(kInvalidColour);
            DXCC.setToolTipText(QStringLiteral("unknown DXCC entity"));
        }
    });
}

// Code 0 leaves the items as they were. This sets whether the section item is enabled; whether it
// is visible is decided in InitializeCaptureAward. The two calls below do nothing when the entity
// is already set up.
void Capture::UpdateFieldVisibility(qint16 entity) {
    Common::ProcedureScope("Capture").guard([&] {
        if (entity == 0)
            return;
        ArrlSectionCombo.setEnabled(sectionEntity(entity));
        InitializeCapturePrimary(entity);
        InitializeCaptureSecondary(entity);
    });
}

namespace {

// One subdivision item reset to free text: the selector emptied, without a
// selection and disabled behind its text box; the label and "?" disabled.
void freeTextItem(platform::forms::ComboBox& list, platform::forms::TextBox& text, platform::forms::Label& label,
                  platform::forms::CommandButton& button, const QString& caption) {
    // The list and the text box take turns: one is enabled and in front while the other is
    // disabled. listItem reverses these settings, so a property changed in one function has to be
    // matched in the other.
    list.clear();
    list.setListIndex(-1);
    list.setEnabled(false);
    text.setEnabled(true);
    text.zOrder(0);
    label.setCaption(caption);
    label.setEnabled(false);
    button.setEnabled(false);
}

// The selector of an item with a list in front, its first entry chosen,
// the label captioned with the entity's kind of subdivision.
void listItem(platform::forms::ComboBox& list, platform::forms::TextBox& text, platform::forms::Label& label,
              platform::forms::CommandButton& button, const std::function<QString()>& caption) {
    // An empty list has no entry 0 and stays without a selection.
    if (list.listCount() > 0)
        list.setListIndex(0);
    list.setEnabled(true);
    list.zOrder(0);
    text.setEnabled(false);
    // The caption is fetched only after the list is usable. If that throws, the list can still be
    // used, while the label keeps its reset caption and both label and button stay disabled.
    label.setCaption(caption());
    label.setEnabled(true);
    button.setEnabled(true);
}

// The kind names are kept for the entity codes 0-1000: a larger code has
// none, a failure that leaves the label as the reset made it.
std::function<QString()> kindName(qint16 entity, QString (*kind)(int)) {
    // The range test runs when listItem calls the function, not when the argument is built. Thrown
    // earlier, the exception would keep listItem from running and leave the list disabled. Code
    // 1000 still passes, 1001 throws.
    return [entity, kind] {
        if (entity < 0 || entity > 1000)
            throw std::out_of_range("Subscript out of range: no subdivision kind for entity " +
                                    std::to_string(entity));
        return kind(entity);
    };
}

} // namespace

void Capture::InitializeCapturePrimary(qint16 entity) {
    Common::ProcedureScope("Capture").guard([&] {
        // A repeated call for the same entity must not reset the item, or the state already chosen
        // would be lost. Both DXCCID_Change and UpdateFieldVisibility call this for one change of
        // entity.
        if (entity == LastPrimaryDXCCID)
            return;
        // Remembered before the work is done, so an entity without a primary list, or one whose
        // setup failed, is not tried again until the entity changes.
        LastPrimaryDXCCID = entity;
        freeTextItem(State, Primary, StateLabel, OpenStateCmd, QStringLiteral("pri sub"));
        if (entity == 0 || !CorvelModule::OpenCaptureSubdivisionPrimary(entity))
            return;
        // The list is filled before listItem, which chooses the first entry and can do so only
        // when there is one.
        CorvelModule::InitializeCaptureStateCombo();
        listItem(State, Primary, StateLabel, OpenStateCmd, kindName(entity, CorvelModule::PrimarySubdivisionKind));
    });
}

void Capture::InitializeCaptureSecondary(qint16 entity) {
    Common::ProcedureScope("Capture").guard([&] {
        if (entity == LastSecondaryDXCCID)
            return;
        LastSecondaryDXCCID = entity;
        freeTextItem(County, Secondary, CountyLabel, OpenCountyCmd, QStringLiteral("sec sub"));
        // The secondary list is opened for the current state, so the primary item has to be set up
        // first, as both callers do. A change of state alone does not rebuild the list here, since
        // the entity is still the remembered one.
        if (entity == 0 || !CorvelModule::OpenCaptureSubdivisionSecondary(entity, State.text()))
            return;
        CorvelModule::InitializeCaptureCountyCombo(entity);
        listItem(County, Secondary, CountyLabel, OpenCountyCmd, kindName(entity, CorvelModule::SecondarySubdivisionKind));
    });
}

// All award items are hidden first and then at most one is shown, so nothing remains from the
// previous entity. The choice is made by the text of DXCCID and not by the argument, so that item
// must already hold the new code.
void Capture::InitializeCaptureAward(qint16 entity) {
    Q_UNUSED(entity);
    Common::ProcedureScope("Capture").guard([&] {
        for (platform::forms::Control* c :
             {static_cast<platform::forms::Control*>(&ARRLSectionLabel), static_cast<platform::forms::Control*>(&ArrlSectionCombo),
              static_cast<platform::forms::Control*>(&DOK), static_cast<platform::forms::Control*>(&DOKLabel),
              static_cast<platform::forms::Control*>(&Region), static_cast<platform::forms::Control*>(&RegionLabel)})
            c->setVisible(false);
        // These flags record which item belongs to the entity even while shown is false and the
        // item itself stays hidden.
        ARRLSectionShown = DOKShown = RegionShown = false;
        const QString code = DXCCID.text();
        // The award items follow the visibility of the QSL request label.
        const bool shown = QSLRequestLabel.visible();
        auto showRegion = [&](const QString& tip) {
            Region.setVisible(shown);
            RegionLabel.setVisible(shown);
            Region.setToolTipText(tip);
            RegionShown = true;
        };
        if (oneOf(code, kSectionEntities)) {
            ARRLSectionLabel.setVisible(shown);
            ArrlSectionCombo.setVisible(shown);
            ARRLSectionShown = true;
        } else if (oneOf(code, kDOKEntities)) {
            DOK.setVisible(shown);
            DOKLabel.setVisible(shown);
            DOKShown = true;
        } else if (oneOf(code, kWAERegions) || oneOf(code, {336, 279})) {
            showRegion(code == QLatin1String("336")   ? QStringLiteral("Holyland region")
                       : code == QLatin1String("279") ? QStringLiteral("CQ and DARC WAE region (GM/S) or Worked All Britain code")
                                                      : QStringLiteral("CQ and DARC WAE region"));
            OpenCQWAECmd.setToolTipText(code == QLatin1String("336")
                                            ? QStringLiteral("click to select a Holyland region by name")
                                            : QStringLiteral("click to select a CQ or DARC WAE region by name"));
            // The button needs both the option and a loaded award list for this entity; otherwise
            // the region can only be typed.
            OpenCQWAECmd.setEnabled(Options::CQWAECheck() && RegionalAwardModule::AwardListLoaded(code.toShort()));
        } else if (oneOf(code, kBritishRegions)) {
            showRegion(QStringLiteral("Worked All Britain or Worked All Ireland code"));
            OpenCQWAECmd.setEnabled(false);
        }
        // Without the button the region box takes up its space: 715 wide instead of 495.
        Region.setWidth(OpenCQWAECmd.enabled() ? 495 : 715);
        // A section or DOK entity does not touch the button's enabled state, which may still come
        // from an earlier region entity. RegionShown is therefore tested as well.
        OpenCQWAECmd.setVisible(OpenCQWAECmd.enabled() && RegionShown && shown);
        AwardSlashLabel.setVisible(shown && (ARRLSectionShown || DOKShown || RegionShown));
        OpenDOKCmd.setVisible(shown && DOKShown);
        OpenDOKCmd.setEnabled(Options::DOKCheck());
    });
}

// The chosen section fills in the state or province and then the zones. The step numbers tell the
// error report how far it got; an empty section or an invalid parse changes nothing.
void Capture::ArrlSectionCombo_Click() {
    Common::ProcedureScope scope("Capture");
    scope.step(0);
    try {
        const qint16 entity = EntityCode();
        const QString section = ArrlSectionCombo.text();
        if (section.isEmpty())
            return;
        scope.step(1);
        const CorvelModule::ParsedQTH parsed = CorvelModule::ParseQTH(section, entity, Grid.text());
        if (!parsed.Valid)
            return;
        scope.step(2);
        // "U" leads to a state and "C" to a province; any other area goes straight to the zones.
        const QString area = CorvelModule::DeduceArea(section);
        if (area == QLatin1String("U")) {
            scope.step(3);
            // The section alone does not give a state here. A state that is valid for the section
            // is kept; another one falls back to the first entry, provided the list has one.
            if (parsed.QTHState.isEmpty()) {
                if (!CorvelModule::ValidStateSectionAbbrev(State.text(), section) && State.listCount() > 0)
                    State.setListIndex(0);
            } else {
                Common::SetCombo(State, parsed.QTHState);
            }
        } else if (area == QLatin1String("C")) {
            scope.step(5);
            if (parsed.QTHProvince.isEmpty()) {
                if (!CorvelModule::ValidProvinceSectionAbbrev(State.text(), section) && State.listCount() > 0)
                    State.setListIndex(0);
            } else {
                Common::SetCombo(State, parsed.QTHProvince);
            }
        }
        scope.step(7);
        // Runs after State is settled, because the ITU zone may be derived from it.
        ApplyZones(parsed);
        scope.step(10);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Only parts that are present overwrite their items, so a zone entered earlier survives a location
// that does not determine it.
void Capture::ApplyZones(const CorvelModule::ParsedQTH& parsed) {
    if (!parsed.QTHCQ.isEmpty())
        CQ.setText(parsed.QTHCQ);
    if (!parsed.QTHITU.isEmpty()) {
        ITU.setText(parsed.QTHITU);
    } else {
        // Without an ITU zone in the parsed location, it is derived from entity, state and grid;
        // if that gives nothing either, the item keeps its text.
        const QString zone = CallGridDatabaseModule::USStateGridToITUZone(EntityCode(), State.text(), Grid.text());
        if (!zone.isEmpty())
            ITU.setText(zone);
    }
    if (!parsed.QTHCont.isEmpty())
        Common::SetCombo(ContCombo, parsed.QTHCont);
}
