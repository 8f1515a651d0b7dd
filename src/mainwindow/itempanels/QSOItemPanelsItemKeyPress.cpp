// Characters typed into the item boxes: which are taken, upper-cased or
// refused per item, the modification marks they set, and the Enter key,
// which in the Call box fills the QSO from the callsign and elsewhere moves
// along fixed chains or applies the typed QTH, grid, summit or park.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "adif/import/ImportModules.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserDefinedFields.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/lookups/POTATags.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/core/Error.h"

namespace {

constexpr int kKeyEnter = 13;

int upperCode(int keyAscii) { return ItemValueRules::UpperKey(keyAscii); }

// Backspace, Ctrl+C, Ctrl+V and the digits.
bool digitFilterPasses(int keyAscii) {
    // Enter (13) is not in this set, so an item that acts on Enter has to test for it before
    // filtering; otherwise the key is dropped like a letter.
    return keyAscii == 8 || keyAscii == 3 || keyAscii == 22 || (keyAscii >= '0' && keyAscii <= '9');
}

bool boxChecked(const platform::forms::CheckBox& box) { return box.value() == 1; }

bool contestMode() {
    // The existence test comes first because the option is an element of a control array; without
    // element 0 the answer is simply false.
    CorvelSetup& setup = corvelSetup();
    return setup.ContestOptionCheck.exists(0) && boxChecked(setup.ContestOptionCheck[0]);
}

// The entity number at the start of a text, to the nearest integer (0 when
// the text starts with no number).
qint16 leadingEntityNumber(const QString& text) {
    // Takes the longest run of digits and points, with a minus allowed in front: "291 USA" gives
    // 291 and "290.5" rounds to 291. A run that is not one number, such as "1.2.3", fails the
    // conversion and gives 0.
    int end = 0;
    const QString t = text.trimmed();
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || (end == 0 && t[end] == QLatin1Char('-'))))
        ++end;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // The range is tested before the cast, since a value beyond 16 bits would not fit the result;
    // such a number counts as no number.
    if (!ok || value < -32768 || value > 32767)
        return 0;
    return static_cast<qint16>(qRound(value));
}

} // namespace

// Passes a key through the locked-QSO rule, the Call rules, the Ctrl commands and the per-item
// rules, in that order. keyAscii goes both ways: the caller gets back the character to insert, and
// 0 means that nothing is inserted.
void QSOItemPanels::Fieldbox_KeyPress(int item, int& keyAscii) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // Taken from the key as typed, before a rule changes or zeroes it. Ctrl+A (1) and Ctrl+C
        // (3) leave the text alone and so must not mark the item as modified.
        const bool editKey = keyAscii != 1 && keyAscii != 3;
        if (EditVisible) {
            // A locked QSO takes no typed character; Ctrl's commands still run.
            if ((FieldboxKeyShift & 2) == 2)
                CtrlNavigate(keyAscii);
            // Cleared whether or not a Ctrl command ran, so nothing reaches the box of a locked
            // QSO.
            keyAscii = 0;
            return;
        }
        if (item == Item::Call) {
            // Refused ahead of the colour reset below, so a character that does not go in leaves
            // the box's highlighting as it was.
            if (keyAscii == '\'' || keyAscii == ' ') {
                keyAscii = 0;
                return;
            }
            Fieldbox[item].setForeColor(0);
            Fieldbox[item].setFontBold(false);
            if (keyAscii == kKeyEnter) {
                keyAscii = 0;
                CallEnterSequence();
                return;
            }
            if (keyAscii == '!') {
                // A leading "!" marks a QSO the awards ignore, and takes its entity away.
                if (Fieldbox[item].selStart() == 0) {
                    // "~" is treated as no original value recorded yet. The entity code has to be
                    // saved here, before it is overwritten with 0 below; once a code is saved, a
                    // second "!" does not replace it.
                    if (qsoCommands().OriginalValue(Item::DXCCID) == QStringLiteral("~"))
                        qsoCommands().SetOriginalValue(Item::DXCCID, Fieldbox[Item::DXCCID].text());
                    Fieldcombo[Item::DXCCPrefix].setListIndex(0);
                    Fieldbox[Item::DXCCID].setText(QStringLiteral("0"));
                    qsoCommands().SetCurrentValue(Item::DXCCID, Fieldbox[Item::DXCCID].text());
                }
                return;
            }
            // A true result means the key was used up as a command, so it is neither upper-cased
            // nor counted as an edit.
            if (CtrlNavigate(keyAscii)) {
                keyAscii = 0;
                return;
            }
            keyAscii = upperCode(keyAscii);
            if (editKey)
                CorvelModule::SetFieldModified(item, true, true);
            return;
        }
        if (CtrlNavigate(keyAscii)) {
            keyAscii = 0;
            return;
        }
        ItemKeyPressRule(item, keyAscii, editKey);
    });
}

// Enter in the Call box: an empty box does nothing, an overlong callsign is marked, and an
// unchanged one just passes the focus on. A changed callsign is announced and then takes the first
// route that applies: run mode, contest entry, Shift+Enter, or the mode selector.
void QSOItemPanels::CallEnterSequence() {
    const QString text = Fieldbox[Item::Call].text();
    if (text.isEmpty())
        return;
    Common::DebugLog(
        QStringLiteral("CorvelMain.Fieldbox_KeyPress: Enter key in Call item, CorvelMain.Fieldbox(CallField).text = ") +
        text);
    if (text.size() > CorvelModule::QSOFieldSize(Item::Call)) {
        // SetFieldError colours the label, but the flashing needs the timer, which switches itself
        // off once no item is marked. It therefore has to be started again with each new mark.
        SetFieldError(Item::Call, true);
        ErrorTimer.setEnabled(true);
        return;
    }
    if (!CorvelModule::GetFieldModified(Item::Call)) {
        Fieldcombo[Item::Mode].setFocus();
        return;
    }
    // The trimmed text goes back into the box first, because the calls that follow work from the
    // box and not from the local copy.
    Fieldbox[Item::Call].setText(text.trimmed());
    DDEClientModule::SpotStation(Fieldbox[Item::Call].text());
    CorvelSetup& setup = corvelSetup();
    // The prefix mark is judged after InitializeQSO, from the entity code it leaves: an empty code
    // turns the label red, while a code such as "291" clears an earlier error or warning.
    auto initialize = [this] {
        CorvelModule::InitializeQSO();
        SetFieldError(Item::DXCCPrefix, Fieldbox[Item::DXCCID].text().isEmpty());
    };
    if (boxChecked(setup.RunCheck)) {
        // The QSO is initialised before the serial number advances and the new-QSO command runs;
        // the focus is set last, so the operator ends up in the Call box again.
        initialize();
        CorvelModule::IncrementTXSerialNumber();
        qsoCommands().NewCmd_Click();
        Fieldbox[Item::Call].setFocus();
    } else if (contestMode() && Fieldbox[Item::SRX].visible()) {
        initialize();
        Fieldbox[Item::SRX].setFocus();
    } else if (FieldboxKeyShift == 1) {
        // The test is for Shift alone: with Ctrl held as well the value is 3 and the mode selector
        // is used instead.
        initialize();
        // The begin time may be shown by a control other than a text box. It gets the focus in
        // either case, but the caret is put at the end only where there is a text box.
        platform::forms::Control& begin = DateOverlay(Item::QSO_Begin);
        begin.setFocus();
        if (auto* box = dynamic_cast<TextBox*>(&begin))
            box->setSelStart(static_cast<int>(box->text().size()));
    } else {
        // The mode selector's focus reaction initialises the QSO.
        Fieldcombo[Item::Mode].setFocus();
    }
}

// Decides per item what becomes of a key that was not a Ctrl command; Call and locked QSOs do not
// get here. The Enter chains are DXCCID, Name, QSL_Via, Band; RST_Sent, RST_Rcvd, TX_Power; and
// PFX, QTH, Freq, FREQ_RX. A new stop has to be linked from its predecessor's case.
void QSOItemPanels::ItemKeyPressRule(int item, int& keyAscii, bool editKey) {
    auto mark = [item, editKey] {
        if (editKey)
            CorvelModule::SetFieldModified(item, true, true);
    };
    // A refused key is zeroed and leaves the modified mark alone. Ctrl+C passes the filter, yet
    // mark skips it because editKey is false.
    auto digitFilter = [&] {
        if (digitFilterPasses(keyAscii))
            mark();
        else
            keyAscii = 0;
    };
    auto upperMarked = [&] {
        keyAscii = upperCode(keyAscii);
        mark();
    };
    auto enterTo = [&](platform::forms::Control& next) {
        keyAscii = 0;
        next.setFocus();
    };
    const bool enter = keyAscii == kKeyEnter;
    switch (item) {
    case Item::DXCCID:
        if (enter)
            enterTo(Fieldbox[Item::Name]);
        else
            digitFilter();
        return;
    case Item::Freq:
        if (enter) {
            NumericOverlay(Item::FREQ_RX).setFocus();
            return;
        }
        // The separator is handled ahead of the digit filter, which would refuse it. A second one
        // is dropped: with "14.07" in the box and a point as separator, another point does not go
        // in.
        if (QString(QChar(keyAscii)) == LocaleInfo::GetLocaleDecimalSeparator()) {
            if (Fieldbox[item].text().contains(LocaleInfo::GetLocaleDecimalSeparator()))
                keyAscii = 0;
            return;
        }
        digitFilter();
        return;
    case Item::Name:
        if (enter)
            enterTo(Fieldbox[Item::QSL_Via]);
        else
            mark();
        return;
    case Item::Operator:
    case Item::STATION_CALLSIGN:
    case Item::OWNER_CALLSIGN:
    case Item::EQ_CALL:
    case Item::ARRL_SECT:
    case Item::APP_Varnoke_REGION:
        // Enter has no follow-on item here and passes through without marking the item as
        // modified.
        if (!enter)
            upperMarked();
        return;
    case Item::QSL_Via:
        if (enter)
            enterTo(Fieldcombo[Item::Band]);
        else
            upperMarked();
        return;
    case Item::QTH:
        if (enter) {
            // The key is consumed before the parse, which rewrites several items and moves the
            // focus itself.
            keyAscii = 0;
            ApplyQTHParse();
        } else {
            mark();
        }
        return;
    case Item::RST_Rcvd:
        if (enter)
            enterTo(NumericOverlay(Item::TX_Power));
        else
            upperMarked();
        return;
    case Item::RST_Sent:
        if (enter)
            enterTo(Fieldbox[Item::RST_Rcvd]);
        else
            upperMarked();
        return;
    case Item::State:
    case Item::CNTY: {
        // The per-entity subdivision flags end at entity 1000: a larger code
        // is a subscript error, reported, and the character goes in as typed.
        if (!Options::DirectSubdivisionEntry()) {
            // Text that is not a whole number skips this check. Entity 1000 passes and 1001
            // throws, which leaves the handler before the key is replaced or the item marked.
            bool ok = false;
            const int entity = Fieldbox[Item::DXCCID].text().trimmed().toInt(&ok);
            if (ok && entity > 1000 && entity <= 32767)
                throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        }
        // Ctrl+A and Ctrl+C select and copy: they never change the item.
        const ItemValueRules::TypedKey typed = ItemValueRules::SubdivisionKey(
            item, keyAscii, Fieldbox[Item::DXCCID].text(), Options::DirectSubdivisionEntry());
        // The rule returns two answers: the character to insert, which may differ from the typed
        // one, and whether the key counts as a change.
        keyAscii = typed.key;
        if (typed.modifies)
            mark();
        return;
    }
    case Item::ITUZ:
    case Item::CQZ:
        // Enter is swallowed here too, because the digit filter does not let it through.
        digitFilter();
        return;
    case Item::IOTA:
    case Item::APP_Varnoke_LotWConfirmation:
        if (keyAscii == ' ')
            keyAscii = 0;
        else
            upperMarked();
        return;
    case Item::GRIDSQUARE:
        if (enter) {
            keyAscii = 0;
            DDEClientModule::UpdateGrid(Fieldbox[Item::GRIDSQUARE].text());
        } else if (keyAscii == ' ') {
            keyAscii = 0;
        }
        return;
    case Item::PFX:
        if (enter)
            Fieldbox[Item::QTH].setFocus();
        else
            upperMarked();
        return;
    case Item::APP_Varnoke_QSO_NUMBER:
    case Item::APP_Varnoke_Needed:
        // Typing cannot change these two items; Ctrl commands were already dealt with by the
        // caller.
        keyAscii = 0;
        return;
    case Item::APP_Varnoke_USER_DEFINED_0:
    case Item::APP_Varnoke_USER_DEFINED_1:
    case Item::APP_Varnoke_USER_DEFINED_2:
    case Item::APP_Varnoke_USER_DEFINED_3:
    case Item::APP_Varnoke_USER_DEFINED_4:
    case Item::APP_Varnoke_USER_DEFINED_5:
    case Item::APP_Varnoke_USER_DEFINED_6:
    case Item::APP_Varnoke_USER_DEFINED_7:
        UserItemKeyPressRule(item, keyAscii, editKey);
        return;
    case Item::APP_Varnoke_DOK:
        if (enter)
            return;
        // The hyphen is left out as it is typed, so "B-12" arrives as "B12".
        if (keyAscii == '-')
            keyAscii = 0;
        else
            upperMarked();
        return;
    case Item::APP_Varnoke_Grid2:
    case Item::APP_Varnoke_Grid3:
    case Item::APP_Varnoke_Grid4:
        if (enter || keyAscii == ' ')
            keyAscii = 0;
        return;
    case Item::SOTA_REF:
        if (enter) {
            keyAscii = 0;
            // Enter sends the summit reference to both receivers and puts no character into the
            // box.
            DDEClientModule::UpdateQuindleSOTA(Fieldbox[Item::SOTA_REF].text());
            SOTAModule::UpdateSourceWindow(Fieldbox[Item::SOTA_REF].text(), 1);
        } else {
            upperMarked();
        }
        return;
    default:
        mark();
        return;
    }
}

// The user item's own keystroke rule comes first and can refuse the key with 0, which also stops
// the park handling and the modified mark.
void QSOItemPanels::UserItemKeyPressRule(int item, int& keyAscii, bool editKey) {
    const int userItem = item - Item::FirstUserDefined;
    keyAscii = UserDefinedFieldsModule::ProcessUDFKeystroke(userItem, keyAscii, Fieldbox[item].text());
    if (keyAscii == 0)
        return;
    // The binding is compared with the item number, not with the zero-based userItem. With no
    // match, the key stays as ProcessUDFKeystroke returned it.
    if (CorvelModule::GetUserItemBinding(CorvelModule::POTABinding) == item) {
        if (keyAscii == kKeyEnter) {
            keyAscii = 0;
            // The normalised tag is written back before the two updates, so both receive the
            // tidied form and not the typed one.
            Fieldbox[item].setText(POTADatabaseModule::NormalizePOTATag(Fieldbox[item].text()));
            DDEClientModule::UpdateQuindlePOTA(Fieldbox[item].text());
            POTAModule::UpdateSourceWindow(Fieldbox[item].text(), 1);
        } else {
            keyAscii = upperCode(keyAscii);
        }
    }
    // editKey comes from the original key, so Enter on the park item marks it as modified even
    // though keyAscii is 0 by now; that Enter may have rewritten the box.
    if (editKey)
        CorvelModule::SetFieldModified(item, true, true);
}

// Splits the typed QTH into section, grid, state or province, zones and continent and fills the
// matching items. Parts the parse leaves empty do not erase what is there, and an invalid parse
// changes no item. The focus goes to the frequency in each case.
void QSOItemPanels::ApplyQTHParse() {
    // Reads the box afresh at each call, so later lookups use the entity code as it stands after
    // the prefix selector has been set.
    auto entityNumber = [this] { return leadingEntityNumber(Fieldbox[Item::DXCCID].text()); };
    if (!Fieldbox[Item::QTH].text().isEmpty()) {
        CorvelModule::ParsedQTH record = CorvelModule::ParseQTH(Fieldbox[Item::QTH].text(), entityNumber(), Fieldbox[Item::GRIDSQUARE].text());
        if (record.Valid) {
            Fieldbox[Item::QTH].setText(record.QTHText);
            CorvelModule::SetFieldModified(Item::QTH, true, true);
            if (!record.QTHSection.isEmpty())
                Common::SetCombo(Fieldcombo[Item::ARRL_SECT], record.QTHSection);
            if (!record.QTHGrid.isEmpty())
                Fieldbox[Item::GRIDSQUARE].setText(record.QTHGrid);
            // Copied out because record may be replaced by the second parse below, while the
            // continent rule at the end still needs the state found by the first one.
            const QString state = record.QTHState;
            const QString province = record.QTHProvince;
            if (!state.isEmpty()) {
                Common::SetCombo(Fieldcombo[Item::State], state);
                const QString upper = state.toUpper();
                // Hawaii and Alaska are DXCC entities of their own: "HI" selects KH6 and OC, "AK"
                // selects KL7 and NA, and another state such as "CO" selects K and NA.
                if (upper == QStringLiteral("HI")) {
                    Common::SetCombo(Fieldcombo[Item::DXCCPrefix], QStringLiteral("KH6"));
                    Fieldbox[Item::CONT].setText(QStringLiteral("OC"));
                } else if (upper == QStringLiteral("AK")) {
                    Common::SetCombo(Fieldcombo[Item::DXCCPrefix], QStringLiteral("KL7"));
                    Fieldbox[Item::CONT].setText(QStringLiteral("NA"));
                } else {
                    Common::SetCombo(Fieldcombo[Item::DXCCPrefix], QStringLiteral("K"));
                    Fieldbox[Item::CONT].setText(QStringLiteral("NA"));
                }
            } else if (!province.isEmpty()) {
                // Provinces share the State item with the US states.
                Common::SetCombo(Fieldcombo[Item::State], province);
            } else if (!record.QTHGrid.isEmpty()) {
                // Only a grid was found, so the state already in the QSO is parsed together with
                // that grid to obtain its zones. This result can be invalid, which is why Valid is
                // tested again below.
                record = CorvelModule::ParseQTH(Fieldbox[Item::State].text(), entityNumber(), record.QTHGrid);
            }
            // Read back from the box after the selector was set: zones are written only if the box
            // really shows the parsed state or province, so a choice that did not take brings no
            // foreign zones with it.
            const QString primary = Fieldbox[Item::State].text();
            if (record.Valid && ((!record.QTHState.isEmpty() && primary == record.QTHState) ||
                                 (!record.QTHProvince.isEmpty() && primary == record.QTHProvince))) {
                if (!record.QTHCQ.isEmpty())
                    Fieldbox[Item::CQZ].setText(record.QTHCQ);
                if (!record.QTHITU.isEmpty()) {
                    Fieldbox[Item::ITUZ].setText(record.QTHITU);
                } else {
                    // Without an ITU zone from the parse, the zone is looked up from the state and
                    // grid boxes, which by now hold the new values. An empty answer leaves the
                    // present zone.
                    const QString zone = CallGridDatabaseModule::USStateGridToITUZone(
                        entityNumber(), Fieldbox[Item::State].text(), Fieldbox[Item::GRIDSQUARE].text());
                    if (!zone.isEmpty())
                        Fieldbox[Item::ITUZ].setText(zone);
                }
                // The continent that the state chose stays: the USA parse
                // always says NA, which would give a Hawaii QSO a wrong one.
                if (!record.QTHCont.isEmpty() && state.isEmpty())
                    Fieldbox[Item::CONT].setText(record.QTHCont);
            }
        }
    }
    NumericOverlay(Item::Freq).setFocus();
}
