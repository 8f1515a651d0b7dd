// The location selectors' reactions to a choice, run inside the selector
// click reaction while the item box still holds the value from before the
// choice: the entity code from the prefix, the subdivision marks, state and
// section kept in agreement with zones and continent from them, and azimuth
// and distance from the myQTH and the antenna path.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/Options.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SectionAgreement.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/core/Error.h"

namespace {

// Reacts to a choice in a location selector by storing it in the item boxes and then bringing
// related items into line. LocationComboReaction branches on the item: the prefix, CNTY, MYQTHID
// and antenna path branches finish by themselves, while the State and section branches leave a
// parsed location that a shared tail spreads over section, state, zones and continent. A choice is
// stored before its validity is checked, because ApplySubdivisionValidity reads the boxes and not
// the selectors. Entity codes read from text become 0 when the text is no number or does not fit
// 16 bits.
qint16 locationEntityCode(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= -32768 && value <= 32767 ? static_cast<qint16>(value) : 0;
}

} // namespace

// The answer is split by position: its first character becomes the primary mark and its second the
// secondary mark, so a shorter answer leaves the later mark empty. The display is refreshed last,
// once both marks are in place.
void QSOItemPanels::ApplySubdivisionValidity(qint16 dxccId) {
    const QString invalid = CorvelModule::CheckSubdivisionInvalidity(dxccId, Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text());
    Fieldbox[Item::PrimaryInvalid].setText(invalid.left(1));
    Fieldbox[Item::SecondaryInvalid].setText(invalid.mid(1, 1));
    qsoCommands().ShowFieldboxSubdivisionErrors();
}

// The first entry of a selector, or no entry when its list is empty.
void QSOItemPanels::ResetLocationSelector(int item) {
    ComboBox& box = Fieldcombo[item];
    box.setListIndex(box.listCount() > 0 ? 0 : -1);
}

// The state argument is advanced before each step, so when an exception leaves the method the
// caller still holds the number of the step that was under way. theDXCC stays fixed during the
// reaction, while the parsing calls read the entity code from the DXCCID box.
void QSOItemPanels::LocationComboReaction(int item, qint16 theDXCC, int& state) {
    ComboBox& selector = Fieldcombo[item];
    CorvelModule::ParsedQTH parsed;
    switch (item) {
    case Item::DXCCPrefix: {
        state = 18;
        // Without a selected entry there is no item data to read, so the entity code stays as it
        // was.
        if (selector.listIndex() < 0)
            return;
        state = 19;
        // An original value of "~" is replaced by the code still in the box, so this has to come
        // before the box is overwritten. Any other original value is kept.
        if (qsoCommands().OriginalValue(Item::DXCCID) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::DXCCID, Fieldbox[Item::DXCCID].text().toUpper());
        // The entity code travels as the entry's item data. A code of 291 is written as "291",
        // while 0 empties the box instead of showing a zero.
        const long code = selector.itemData(selector.listIndex());
        Fieldbox[Item::DXCCID].setText(code != 0 ? QString::number(code) : QString());
        qsoCommands().SetCurrentValue(Item::DXCCID, Fieldbox[Item::DXCCID].text());
        // The new code is passed here, since theDXCC is not updated by this choice.
        ApplySubdivisionValidity(static_cast<qint16>(code));
        return;
    }
    case Item::CNTY:
        state = 21;
        Fieldbox[Item::CNTY].setText(selector.text());
        state = 22;
        ApplySubdivisionValidity(theDXCC);
        state = 23;
        // The section is looked up from the State, CNTY and GRIDSQUARE boxes, so the new CNTY
        // value must already be stored. Only entity 291 with the option switched on gets this
        // lookup.
        if (Options::MaintainARRLSectionCheck() && theDXCC == 291)
            Common::SetCombo(Fieldcombo[Item::ARRL_SECT],
                             CorvelModule::GetARRLSection(291, Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text(),
                                                          Fieldbox[Item::GRIDSQUARE].text(), false));
        return;
    case Item::State:
        state = 25;
        // The per-entity subdivision flags hold entities 0-1000: another code
        // ends the choice with a subscript error.
        if (theDXCC < 0 || theDXCC > 1000)
            throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        // This only ever enables the CNTY selector. An entity without secondary subdivisions
        // leaves it as it is, unless the state turns out empty below.
        if (CorvelModule::HasSecondarySubdivisions(theDXCC))
            Fieldcombo[Item::CNTY].setEnabled(true);
        Fieldbox[Item::State].setText(selector.text());
        state = 26;
        ApplySubdivisionValidity(theDXCC);
        state = 27;
        // Runs after the enabling above so that an empty state wins, even for an entity that has
        // secondary subdivisions.
        if (Fieldbox[Item::State].text().isEmpty())
            Fieldcombo[Item::CNTY].setEnabled(false);
        state = 28;
        // For these three entity codes the state decides prefix and continent: HI gives KH6 and
        // OC, AK gives KL7 and NA, and another state such as OH gives K and NA. An empty state
        // changes neither.
        if (theDXCC == 6 || theDXCC == 110 || theDXCC == 291) {
            const QString st = selector.text().toUpper();
            if (!st.isEmpty()) {
                const QString prefix = st == QStringLiteral("HI") ? QStringLiteral("KH6")
                                       : st == QStringLiteral("AK") ? QStringLiteral("KL7")
                                                                    : QStringLiteral("K");
                Common::SetCombo(Fieldcombo[Item::DXCCPrefix], prefix);
                Fieldbox[Item::CONT].setText(st == QStringLiteral("HI") ? QStringLiteral("OC") : QStringLiteral("NA"));
            }
        }
        // Only these entities have their state parsed; for others the parsed location keeps its
        // initial content. A state that does not parse sends the selector back to its first entry.
        if (theDXCC == 1 || theDXCC == 6 || theDXCC == 110 || theDXCC == 291) {
            parsed = CorvelModule::ParseQTH(selector.text(), locationEntityCode(Fieldbox[Item::DXCCID].text()), Fieldbox[Item::GRIDSQUARE].text());
            if (!parsed.Valid)
                ResetLocationSelector(Item::State);
        }
        break;
    case Item::ARRL_SECT:
        state = 29;
        parsed = CorvelModule::ParseQTH(selector.text(), locationEntityCode(Fieldbox[Item::DXCCID].text()), Fieldbox[Item::GRIDSQUARE].text());
        if (!parsed.Valid) {
            if (selector.listCount() == 0) {
                selector.setListIndex(-1);
            } else if (theDXCC == 1) {
                // For entity 1 a section that did not parse can still tell the province. GTA and
                // ON both give ON. MAR keeps the present province if it is NB, NS or PE, so MAR
                // with NS stays NS, while MAR with QC empties it.
                const QString section = selector.text().toUpper();
                const QString province = Fieldbox[Item::State].text().toUpper();
                QString deduced;
                if (section == QStringLiteral("GTA") || section == QStringLiteral("ON"))
                    deduced = QStringLiteral("ON");
                else if (section == QStringLiteral("MAR"))
                    deduced = (province == QStringLiteral("NB") || province == QStringLiteral("NS") ||
                               province == QStringLiteral("PE"))
                                  ? Fieldbox[Item::State].text()
                                  : QString();
                else if (section == QStringLiteral("NTS") || section == QStringLiteral("NT"))
                    deduced = QStringLiteral("NT");
                else if (section == QStringLiteral("NU"))
                    deduced = QStringLiteral("NU");
                // Written even when nothing was deduced, so a section outside the cases above
                // clears the State box.
                Fieldbox[Item::State].setText(deduced);
            } else {
                Fieldbox[Item::ARRL_SECT].setText(QString());
            }
        }
        break;
    case Item::MYQTHID:
        state = 20;
        // The remembered MYQTHID is replaced after the update, which therefore still runs with the
        // previous value in place.
        CorvelModule::UpdateVectorFieldboxesFromGrid();
        CorvelModule::SetPrevFieldValue(Item::MYQTHID, selector.text());
        return;
    case Item::ANT_PATH:
        state = 7;
        CorvelModule::UpdateVectorFieldboxesFromLatLon();
        return;
    default:
        return;
    }
    // Items 15 and 49: the parsed location, unless a callbook query is
    // applying its own values.
    state = 30;
    // After an unsuccessful parse the resets and deductions made above are the final result, and
    // zones and continent keep their values.
    if (!parsed.Valid || CorvelModule::CBAQSOStatus().Populated)
        return;
    state = 31;
    // When the parse names no section, the shown one is kept as long as it agrees with the shown
    // state or province. Index 0 is the reset position, so only a later entry needs resetting.
    if (parsed.QTHSection.isEmpty()) {
        const QString shownState = Fieldcombo[Item::State].text();
        const QString shownSection = Fieldcombo[Item::ARRL_SECT].text();
        const bool agree = theDXCC == 1 ? CorvelModule::ValidProvinceSectionAbbrev(shownState, shownSection)
                                        : CorvelModule::ValidStateSectionAbbrev(shownState, shownSection);
        if (Fieldcombo[Item::ARRL_SECT].listIndex() > 0 && !agree)
            Fieldcombo[Item::ARRL_SECT].setListIndex(0);
    } else {
        Common::SetCombo(Fieldcombo[Item::ARRL_SECT], parsed.QTHSection);
    }
    // A parsed state takes precedence over a parsed province. With neither, only a section choice
    // goes on to test the state already shown; a State choice leaves it alone.
    if (!parsed.QTHState.isEmpty()) {
        Fieldbox[Item::State].setText(parsed.QTHState);
    } else if (!parsed.QTHProvince.isEmpty()) {
        Fieldbox[Item::State].setText(parsed.QTHProvince);
    } else if (item == Item::ARRL_SECT) {
        const QString area = CorvelModule::DeduceArea(Fieldcombo[Item::ARRL_SECT].text());
        const QString section = Fieldcombo[Item::ARRL_SECT].text();
        if (area == QStringLiteral("U")) {
            if (Fieldcombo[Item::State].listIndex() > 0 && !CorvelModule::ValidStateSectionAbbrev(Fieldcombo[Item::State].text(), section))
                Fieldcombo[Item::State].setListIndex(0);
        } else if (area == QStringLiteral("C")) {
            // The province may be shown by the selector or held only in the State box. Whichever
            // supplied the text is the one reset when it disagrees with the section.
            const bool shown = Fieldcombo[Item::State].listIndex() > 0;
            const QString province = shown ? Fieldcombo[Item::State].text() : Fieldbox[Item::State].text();
            if ((shown || !Fieldbox[Item::State].text().isEmpty()) &&
                !CorvelModule::ValidProvinceSectionAbbrev(province, section)) {
                if (shown)
                    Fieldcombo[Item::State].setListIndex(0);
                else
                    Fieldbox[Item::State].setText(QString());
            }
        }
    }
    // Empty parsed parts do not overwrite what the boxes hold, here and for the continent below.
    if (!parsed.QTHCQ.isEmpty())
        Fieldbox[Item::CQZ].setText(parsed.QTHCQ);
    if (!parsed.QTHITU.isEmpty()) {
        Fieldbox[Item::ITUZ].setText(parsed.QTHITU);
    } else {
        // The fallback looks up the ITU zone from the State box, so it must follow the state
        // changes above. An empty result leaves the present zone.
        const QString itu = CallGridDatabaseModule::USStateGridToITUZone(locationEntityCode(Fieldbox[Item::DXCCID].text()),
                                                               Fieldbox[Item::State].text(), Fieldbox[Item::GRIDSQUARE].text());
        if (!itu.isEmpty())
            Fieldbox[Item::ITUZ].setText(itu);
    }
    // A parsed continent replaces the OC or NA that the State branch may have set.
    if (!parsed.QTHCont.isEmpty())
        Fieldbox[Item::CONT].setText(parsed.QTHCont);
}
