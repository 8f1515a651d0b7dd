// The Capture window's entity items: the prefix and its entity code, the
// award item of the entity, the hidden items siblings write, and the Enter
// keys of the location selectors.
#include "capture/Capture.h"
#include "capture/CaptureItemKeys.h"
#include "capture/CaptureSetup.h"

#include "adif/RecordImportLink.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "reference/LocationDatabases.h"
#include "reference/MobileCallsigns.h"
#include "reference/QTHDefinitions.h"
#include "reference/SubdivisionLists.h"

namespace {

// Keeps the entity, award and location items in step with the entity code held as text in DXCCID.
// Choosing a prefix writes that code, InitializeCaptureAward picks the award item to show from it,
// and ApplyEntityLocation fills section, state and zones from the parsed location.
// ShowSubdivisionItems switches between selectors and free-text items, which decides where a
// county written by a sibling lands. DXCCID must hold the new code before the award and location
// methods run, since they read it from there.
bool oneOf(const QString& code, std::initializer_list<int> codes) {
    // The comparison is by text, so the code must be spelt as QString::number writes it: "6"
    // matches 6, but "06" and " 6" do not.
    for (int c : codes)
        if (code == QString::number(c))
            return true;
    return false;
}

// For these codes ApplyEntityLocation parses the text of the State item; for those of
// kFixedLocation it does not. Codes of both lists show the ARRL section.
const std::initializer_list<int> kParsedNorthAmerica = {1, 291};
// No code here may also stand in kParsedNorthAmerica, because ApplyEntityLocation tests that list
// first and would never reach this one.
const std::initializer_list<int> kFixedLocation = {6, 9, 20, 103, 105, 110, 123, 134, 138, 166, 174, 197, 202, 285, 297};

} // namespace

void Capture::buildEntity() {
    DXCC.onClick = [this] { DXCC_Click(); };
    // Text written to one of these items is carried on to its selector, so the list shows what a
    // sibling sent.
    DXCCText.onChange = [this] { Common::SetCombo(DXCC, DXCCText.text()); };
    Cont.onChange = [this] { Common::SetCombo(ContCombo, Cont.text()); };
    CountyText.onChange = [this] {
        const QString county = CorvelModule::RemoveStateFromUSCounty(CountyText.text(), EntityCode());
        // ShowSubdivisionItems keeps exactly one of County and Secondary enabled, and the county
        // goes to that one.
        if (County.enabled())
            Common::SetCombo(County, county);
        else
            Secondary.setText(county);
    };
    Secondary.onLostFocus = [this] {
        // Done on leaving the item, so the text does not change under the cursor during typing.
        Secondary.setText(Link<RecordImportLink>::current().CapitalizeFirstLetter(Secondary.text()));
    };

    // Enter moves on to the first shown item of each list; DOK and region
    // are upper-case, the DOK without "-".
    struct EnterMove {
        platform::forms::Control* item;
        std::vector<platform::forms::Control*> next;
        int kind; // 0 kept, 1 Ctrl+A dropped, 2 upper-case, 3 upper-case without "-"
    };
    // The order within each list is the order of preference, and Callsign stands last as the
    // fallback when none of the items before it is shown.
    const std::vector<EnterMove> moves = {
        {&ArrlSectionCombo, {&CQ, &Callsign}, 0},
        {&DOK, {&CQ, &Callsign}, 3},
        {&Region, {&CQ, &Callsign}, 2},
        {&County, {&ContCombo, &Callsign}, 0},
        {&Secondary, {&ContCombo, &Callsign}, 1},
        {&ContCombo, {&DOK, &Region, &ArrlSectionCombo, &CQ, &Callsign}, 0},
    };
    // Each handler keeps its own copy of m, because moves is gone once buildEntity returns and a
    // reference into it would dangle.
    for (const EnterMove& m : moves)
        m.item->onKeyPress = [this, m](int& keyAscii) {
            try {
                // A key taken as a command or as Enter skips the filters below.
                if (CaptureItemKeys::TakeCommandOrEnter(Navigate(keyAscii), keyAscii,
                                                        [&m] { CaptureItemKeys::FocusFirstShown(m.next); }))
                    return;
                // The kinds build on each other: Ctrl+A is dropped for 1, 2 and 3, upper-casing
                // applies to 2 and 3, and only 3 drops "-". A key set to 0 is discarded, so typing
                // "b-12" into DOK, kind 3, leaves "B12".
                if (m.kind >= 1 && keyAscii == 1)
                    keyAscii = 0;
                else if (m.kind == 3 && keyAscii == '-')
                    keyAscii = 0;
                else if (m.kind >= 2 && keyAscii > 0)
                    keyAscii = QChar(keyAscii).toUpper().unicode();
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("Capture.KeyPress"));
            }
        };
}

// Empty text or text that is not a number gives 0, the same value DXCC_Click writes for no entity.
// The result is narrowed to 16 bits, so codes have to stay at or below 32767.
qint16 Capture::EntityCode() const {
    bool ok = false;
    const int code = DXCCID.text().toInt(&ok);
    return ok ? qint16(code) : qint16(0);
}

void Capture::DXCC_Click() {
    try {
        const int index = DXCC.listIndex();
        // Entry 0 stands for no entity and -1 for no selection; both give code 0.
        const long entity = index > 0 ? DXCC.itemData(index) : 0;
        DXCCID.setText(QString::number(entity));
        const QString call = Callsign.text().trimmed();
        // A missing entity is accepted for ignored, maritime and aeronautical callsigns. For other
        // callsigns code 0 turns the label to the invalid colour.
        const bool known = entity > 0 || CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) ||
                           CorvelModule::AeronauticalQSO(call);
        DXCCLabel.setForeColor(known ? 0 : kInvalidColour);
        DXCC.setToolTipText(QStringLiteral("your QSO partner's DXCC prefix"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.DXCC_Click"));
    }
}

void Capture::InitializeCaptureAward(qint16 entity) {
    Q_UNUSED(entity);
    try {
        // Everything is cleared and hidden first, so the previous entity's items do not linger
        // when the new code falls in no group or the row is switched off.
        ARRLSectionShown = DOKShown = RegionShown = false;
        // The casts to the common base give the braced list a single element type, without which
        // the loop would not compile.
        for (platform::forms::Control* c :
             {static_cast<platform::forms::Control*>(&ArrlSectionCombo), static_cast<platform::forms::Control*>(&ARRLSectionLabel),
              static_cast<platform::forms::Control*>(&DOK), static_cast<platform::forms::Control*>(&DOKLabel),
              static_cast<platform::forms::Control*>(&Region), static_cast<platform::forms::Control*>(&RegionLabel),
              static_cast<platform::forms::Control*>(&OpenDOKCmd), static_cast<platform::forms::Control*>(&OpenCQWAECmd),
              static_cast<platform::forms::Control*>(&AwardSlashLabel)})
            c->setVisible(false);
        const QString code = DXCCID.text();
        const bool row6 = captureSetup().CaptureRowEnable[6].value() == 1;
        // The groups share no code and the branches exclude each other, so at most one of the
        // three flags ends up true.
        if (oneOf(code, kParsedNorthAmerica) || oneOf(code, kFixedLocation)) {
            ARRLSectionShown = true;
        } else if (oneOf(code, {81, 230})) {
            DOKShown = true;
            OpenDOKCmd.setEnabled(Options::DOKCheck());
        } else if (oneOf(code, {206, 248, 259, 296, 390, 279, 336})) {
            RegionShown = true;
            Region.setToolTipText(code == QLatin1String("279")
                                      ? QStringLiteral("CQ and DARC WAE region (GM/S) or Worked All Britain code")
                                  : code == QLatin1String("336") ? QStringLiteral("Holyland region")
                                                                 : QStringLiteral("CQ and DARC WAE region"));
            OpenCQWAECmd.setEnabled(Options::CQWAECheck());
            OpenCQWAECmd.setToolTipText(code == QLatin1String("336")
                                            ? QStringLiteral("click to select a Holyland region by name")
                                            : QStringLiteral("click to select a CQ or DARC WAE region by name"));
        } else if (oneOf(code, {106, 114, 122, 223, 245, 265, 294})) {
            RegionShown = true;
            Region.setToolTipText(QStringLiteral("Worked All Britain or Worked All Ireland code"));
            OpenCQWAECmd.setEnabled(false);
        }
        // With row 6 off the controls stay hidden, but the flags above still tell which award item
        // belongs to the entity.
        if (!row6)
            return;
        ArrlSectionCombo.setVisible(ARRLSectionShown);
        ARRLSectionLabel.setVisible(ARRLSectionShown);
        DOK.setVisible(DOKShown);
        DOKLabel.setVisible(DOKShown);
        OpenDOKCmd.setVisible(DOKShown);
        Region.setVisible(RegionShown);
        RegionLabel.setVisible(RegionShown);
        // The enabled state set above also decides whether this button shows: code 106 shows the
        // region without it. OpenDOKCmd differs, as it stays visible while disabled.
        OpenCQWAECmd.setVisible(RegionShown && OpenCQWAECmd.enabled());
        AwardSlashLabel.setVisible(ARRLSectionShown || DOKShown || RegionShown);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.InitializeCaptureAward"));
    }
}

void Capture::ApplyEntityLocation() {
    const QString code = DXCCID.text();
    const qint16 entity = EntityCode();
    CorvelModule::ParsedQTH parsed;
    if (oneOf(code, kParsedNorthAmerica))
        parsed = CorvelModule::ParseQTH(State.text(), entity, Grid.text());
    else if (oneOf(code, kFixedLocation))
        parsed = CorvelModule::ParseQTH(QStringLiteral("ignore"), entity, Grid.text());
    else
        return;
    // A parse that fails leaves all items as they were.
    if (!parsed.Valid)
        return;
    // Only parts that were found are written, so a partial result does not blank what is already
    // entered. State and province share one selector, and the province wins if both are filled
    // because it is set last.
    if (!parsed.QTHSection.isEmpty())
        Common::SetCombo(ArrlSectionCombo, parsed.QTHSection);
    if (!parsed.QTHState.isEmpty())
        Common::SetCombo(State, parsed.QTHState);
    if (!parsed.QTHProvince.isEmpty())
        Common::SetCombo(State, parsed.QTHProvince);
    // Comes after the state is set, because ApplyZones reads State.text() when it has to work out
    // the ITU zone itself.
    ApplyZones(parsed);
}

void Capture::ApplyZones(const CorvelModule::ParsedQTH& parsed) {
    if (!parsed.QTHCQ.isEmpty())
        CQ.setText(parsed.QTHCQ);
    // A parsed ITU zone takes precedence. Otherwise the zone is looked up from entity, state and
    // grid, and an empty answer keeps the zone already shown.
    if (!parsed.QTHITU.isEmpty()) {
        ITU.setText(parsed.QTHITU);
    } else {
        const QString zone = CallGridDatabaseModule::USStateGridToITUZone(EntityCode(), State.text(), Grid.text());
        if (!zone.isEmpty())
            ITU.setText(zone);
    }
    if (!parsed.QTHCont.isEmpty())
        Common::SetCombo(ContCombo, parsed.QTHCont);
}

void Capture::ShowSubdivisionItems() {
    // The selector of a list that has entries is enabled and in front, else
    // the free-text item in its place.
    const bool primaryList = State.listCount() > 1;
    // A list counts as filled from its second entry on: with 0 or 1 entries Secondary takes over,
    // with 2 County does. The counts are read only at this moment, so the method has to run again
    // after either list is refilled.
    const bool secondaryList = County.listCount() > 1;
    State.setEnabled(primaryList);
    StateLabel.setEnabled(primaryList);
    OpenStateCmd.setEnabled(primaryList);
    Primary.setEnabled(!primaryList);
    (primaryList ? static_cast<platform::forms::Control&>(State) : Primary).zOrder(0);
    County.setEnabled(secondaryList);
    CountyLabel.setEnabled(secondaryList);
    OpenCountyCmd.setEnabled(secondaryList);
    // Always the opposite of County, which the CountyText handler relies on when it chooses where
    // to write.
    Secondary.setEnabled(!secondaryList);
    (secondaryList ? static_cast<platform::forms::Control&>(County) : Secondary).zOrder(0);
}
