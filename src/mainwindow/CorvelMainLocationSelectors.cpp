// The location selectors' reactions to a choice, run inside the selector
// click reaction while the item box still holds the value from before the
// choice: the entity code from the prefix, the subdivision marks, state and
// section kept in agreement with zones and continent from them, and azimuth
// and distance from the myQTH and the antenna path.
#include "mainwindow/CorvelMain.h"

#include "common/TextHelpers.h"
#include "config/CorvelSetup.h"
#include "mainwindow/CallbookQuery.h"
#include "mainwindow/QSOEditState.h"
#include "mainwindow/QSOLocation.h"
#include "reference/LocationDatabases.h"
#include "reference/QTHDefinitions.h"
#include "reference/SectionAgreement.h"
#include "reference/SubdivisionDatabases.h"

namespace {

// Turns an item's text into an entity code. Text that is no whole number, or lies outside the
// 16-bit range, gives 0: " 291 " gives 291, while "40000" and empty text both give 0.
qint16 locationEntityCode(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= -32768 && value <= 32767 ? static_cast<qint16>(value) : 0;
}

} // namespace

// Reads items 15 and 26 from their boxes, so callers write a new choice there before calling. The
// result is taken by position: its first character goes to item 97 and its second to item 98. A
// result shorter than that leaves empty text in the mark, which clears an earlier one.
void CorvelMain::ApplySubdivisionValidity(qint16 dxccId) {
    const QString invalid = CorvelModule::CheckSubdivisionInvalidity(dxccId, Fieldbox[15].text(), Fieldbox[26].text());
    Fieldbox[97].setText(invalid.left(1));
    Fieldbox[98].setText(invalid.mid(1, 1));
    ShowFieldboxSubdivisionErrors();
}

// The first entry of a selector, or no entry when its list is empty.
void CorvelMain::ResetLocationSelector(int item) {
    ComboBox& box = Fieldcombo[item];
    box.setListIndex(box.listCount() > 0 ? 0 : -1);
}

// Items 2, 26, 33 and 84 finish inside the switch, while 15 and 49 break out of it to the shared
// part below, which applies the parsed location. The state reference is advanced before each step,
// so the caller can tell how far the reaction got if a step throws.
void CorvelMain::LocationComboReaction(int item, qint16 theDXCC, int& state) {
    ComboBox& selector = Fieldcombo[item];
    CorvelModule::ParsedQTH parsed;
    switch (item) {
    case 2: {
        state = 18;
        if (selector.listIndex() < 0)
            return;
        state = 19;
        // "~" means that no original value has been captured yet. The capture must come before the
        // box is overwritten below; a second choice finds a value other than "~" and so keeps the
        // first one.
        if (OriginalValue(3) == QStringLiteral("~"))
            SetOriginalValue(3, Fieldbox[3].text().toUpper());
        const long code = selector.itemData(selector.listIndex());
        // An entry whose code is 0 empties the item instead of showing "0".
        Fieldbox[3].setText(code != 0 ? QString::number(code) : QString());
        SetCurrentValue(3, Fieldbox[3].text());
        // The marks are checked against the code just chosen, not against theDXCC, which was
        // handed in by the caller.
        ApplySubdivisionValidity(static_cast<qint16>(code));
        return;
    }
    case 26:
        state = 21;
        // The box is written first because both the validity check and the section lookup below
        // read item 26 from it.
        Fieldbox[26].setText(selector.text());
        state = 22;
        ApplySubdivisionValidity(theDXCC);
        state = 23;
        // The section follows the county only for entity 291, and only with the setup option on.
        if (corvelSetup().MaintainARRLSectionCheck.value() == 1 && theDXCC == 291)
            Common::SetCombo(Fieldcombo[49],
                             CorvelModule::GetARRLSection(291, Fieldbox[15].text(), Fieldbox[26].text(),
                                                          Fieldbox[28].text(), false));
        return;
    case 15:
        state = 25;
        // Entity codes beyond the subdivision databases' range have no
        // secondary subdivisions.
        if (theDXCC >= 0 && theDXCC <= 1000 && CorvelModule::HasSecondarySubdivisions(theDXCC))
            Fieldcombo[26].setEnabled(true);
        Fieldbox[15].setText(selector.text());
        state = 26;
        ApplySubdivisionValidity(theDXCC);
        state = 27;
        // This comes after the enabling step above, so an emptied State disables the County
        // selector even when the entity has secondary subdivisions.
        if (Fieldbox[15].text().isEmpty())
            Fieldcombo[26].setEnabled(false);
        state = 28;
        // These three entity codes get their prefix and continent from the state: "HI" gives KH6
        // and OC, "AK" gives KL7 and NA, and another state such as "OH" gives K and NA. An empty
        // choice leaves both items as they were.
        if (theDXCC == 6 || theDXCC == 110 || theDXCC == 291) {
            const QString st = selector.text().toUpper();
            if (!st.isEmpty()) {
                const QString prefix = st == QStringLiteral("HI") ? QStringLiteral("KH6")
                                       : st == QStringLiteral("AK") ? QStringLiteral("KL7")
                                                                    : QStringLiteral("K");
                Common::SetCombo(Fieldcombo[2], prefix);
                Fieldbox[22].setText(st == QStringLiteral("HI") ? QStringLiteral("OC") : QStringLiteral("NA"));
            }
        }
        if (theDXCC == 1 || theDXCC == 6 || theDXCC == 110 || theDXCC == 291) {
            // The entity code is read from item 3 again instead of using theDXCC, so a code that
            // has changed since the call is the one parsed.
            parsed = CorvelModule::ParseQTH(selector.text(), locationEntityCode(Fieldbox[3].text()), Fieldbox[28].text());
            // A state that can't be parsed puts the selector back to its first entry, and the
            // shared part below then stops at its Valid test.
            if (!parsed.Valid)
                ResetLocationSelector(15);
        }
        break;
    case 49:
        state = 29;
        parsed = CorvelModule::ParseQTH(selector.text(), locationEntityCode(Fieldbox[3].text()), Fieldbox[28].text());
        // Without a parsed location there are three outcomes: an empty list loses its selection,
        // entity 1 gets its province from the section, and other entities have item 49 emptied.
        if (!parsed.Valid) {
            if (selector.listCount() == 0) {
                selector.setListIndex(-1);
            } else if (theDXCC == 1) {
                const QString section = selector.text().toUpper();
                const QString province = Fieldbox[15].text().toUpper();
                // Stays empty for a section that is not named below, which clears the province.
                // "GTA" gives ON; "MAR" covers several provinces, so it keeps NB, NS or PE if one
                // is already entered, but clears "QC".
                QString deduced;
                if (section == QStringLiteral("GTA") || section == QStringLiteral("ON"))
                    deduced = QStringLiteral("ON");
                else if (section == QStringLiteral("MAR"))
                    deduced = (province == QStringLiteral("NB") || province == QStringLiteral("NS") ||
                               province == QStringLiteral("PE"))
                                  ? Fieldbox[15].text()
                                  : QString();
                else if (section == QStringLiteral("NTS") || section == QStringLiteral("NT"))
                    deduced = QStringLiteral("NT");
                else if (section == QStringLiteral("NU"))
                    deduced = QStringLiteral("NU");
                Fieldbox[15].setText(deduced);
            } else {
                Fieldbox[49].setText(QString());
            }
        }
        break;
    case 33:
        state = 20;
        CorvelModule::UpdateVectorFieldboxesFromGrid();
        CorvelModule::SetPrevFieldValue(33, selector.text());
        return;
    case 84:
        state = 7;
        CorvelModule::UpdateVectorFieldboxesFromLatLon();
        return;
    default:
        return;
    }
    // Items 15 and 49: the parsed location, unless a callbook query is
    // applying its own values.
    state = 30;
    if (!parsed.Valid || CorvelModule::CBAQSOStatus().Populated)
        return;
    state = 31;
    // With no section parsed, the one shown is kept as long as it agrees with the state shown.
    // Index 0 counts as no choice, so there is nothing to reset at 0 or at -1.
    if (parsed.QTHSection.isEmpty()) {
        const QString shownState = Fieldcombo[15].text();
        const QString shownSection = Fieldcombo[49].text();
        // Entity 1 is checked by province and the other entities by state.
        const bool agree = theDXCC == 1 ? CorvelModule::ValidProvinceSectionAbbrev(shownState, shownSection)
                                        : CorvelModule::ValidStateSectionAbbrev(shownState, shownSection);
        if (Fieldcombo[49].listIndex() > 0 && !agree)
            Fieldcombo[49].setListIndex(0);
    } else {
        Common::SetCombo(Fieldcombo[49], parsed.QTHSection);
    }
    // A parsed state wins over a parsed province. With neither, only a choice of section goes on
    // to test item 15 and drop it if it disagrees; after a choice of state, item 15 is left alone.
    if (!parsed.QTHState.isEmpty()) {
        Fieldbox[15].setText(parsed.QTHState);
    } else if (!parsed.QTHProvince.isEmpty()) {
        Fieldbox[15].setText(parsed.QTHProvince);
    } else if (item == 49) {
        // The section's area picks the check: "U" tests item 15 as a state, "C" as a province.
        // Another area leaves item 15 unchanged.
        const QString area = CorvelModule::DeduceArea(Fieldcombo[49].text());
        const QString section = Fieldcombo[49].text();
        if (area == QStringLiteral("U")) {
            if (Fieldcombo[15].listIndex() > 0 && !CorvelModule::ValidStateSectionAbbrev(Fieldcombo[15].text(), section))
                Fieldcombo[15].setListIndex(0);
        } else if (area == QStringLiteral("C")) {
            // The province may stand in the box without being selected in the list. The selector's
            // text is compared when an entry past the first is selected, otherwise the box's text,
            // and whichever was compared is the one reset.
            const bool shown = Fieldcombo[15].listIndex() > 0;
            const QString province = shown ? Fieldcombo[15].text() : Fieldbox[15].text();
            if ((shown || !Fieldbox[15].text().isEmpty()) &&
                !CorvelModule::ValidProvinceSectionAbbrev(province, section)) {
                if (shown)
                    Fieldcombo[15].setListIndex(0);
                else
                    Fieldbox[15].setText(QString());
            }
        }
    }
    // Empty parsed zones and continent mean unknown, so they don't erase what the boxes hold.
    if (!parsed.QTHCQ.isEmpty())
        Fieldbox[24].setText(parsed.QTHCQ);
    if (!parsed.QTHITU.isEmpty()) {
        Fieldbox[23].setText(parsed.QTHITU);
    } else {
        // Without a parsed ITU zone, one is looked up from entity, state and grid. This must
        // follow the changes to item 15 above, since the lookup reads the state from its box.
        const QString itu = CallGridDatabaseModule::USStateGridToITUZone(locationEntityCode(Fieldbox[3].text()),
                                                               Fieldbox[15].text(), Fieldbox[28].text());
        if (!itu.isEmpty())
            Fieldbox[23].setText(itu);
    }
    // Written last, so a parsed continent replaces the NA or OC set when the state was chosen.
    if (!parsed.QTHCont.isEmpty())
        Fieldbox[22].setText(parsed.QTHCont);
}
