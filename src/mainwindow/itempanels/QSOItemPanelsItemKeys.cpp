// Key-down and key-up of the item boxes: moving through the log, the lock,
// the value before an edit, the Ctrl and Ctrl+Alt shortcuts and the
// modified mark on the way down; what depends on the edited item (WPX
// prefix, entity selectors, band, subdivision marks, zones from the grid,
// upload marks, the carried value) on the way up.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/MainFrame.h"
#include "qsl/QSLTab.h"

#include "common/Options.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEntryServices.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "platform/forms/Keys.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QCoreApplication>

namespace {

// Items whose value before the operator's edit the key-down takes, upper-cased.
bool takesValueBeforeEdit(int item) {
    switch (item) {
    case Item::Call:
    case Item::DXCCID:
    case Item::State:
    case Item::CQZ:
    case Item::IOTA:
    case Item::PFX:
    case Item::APP_Varnoke_EQSL_MEMBER:
    case Item::APP_Varnoke_REGION:
    case Item::APP_Varnoke_LotWConfirmation:
    case Item::GRIDSQUARE:
    case Item::APP_Varnoke_Grid2:
    case Item::APP_Varnoke_Grid3:
    case Item::APP_Varnoke_Grid4:
        return true;
    default:
        return false;
    }
}

bool gridItem(int item) {
    return item == Item::GRIDSQUARE || item == Item::APP_Varnoke_Grid2 || item == Item::APP_Varnoke_Grid3 ||
           item == Item::APP_Varnoke_Grid4;
}

// A text as a 16-bit entity number, 0 when it is none.
int entityNumberOfText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= -32768 && value <= 32767 ? value : 0;
}

bool numberText(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

void QSOItemPanels::Fieldbox_KeyDown(int item, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    const int keyAtEntry = keyCode;
    try {
        FieldboxKeyShift = shift;
        if (MainFrame::HandleFunctionKeyDown(keyCode, shift)) {
            keyCode = 0;
            return;
        }
        switch (keyCode) {
        case 27: case 16: case 17: case 18: case 20: case 91:
            return;
        case 33:
        case 34:
            StepThroughLog(keyCode);
            return;
        case 35:
            if (shift == 2) {
                StepThroughLog(keyCode);
            } else if (shift == 0) {
                Fieldbox[item].setSelStart(static_cast<int>(Fieldbox[item].text().size()));
                keyCode = 0;
            }
            return;
        case 36:
            logPageDisplay().SetRowColFocus(1);
            if (shift == 2) {
                StepThroughLog(keyCode);
            } else if (shift == 0) {
                Fieldbox[item].setSelStart(0);
                keyCode = 0;
            }
            return;
        default:
            break;
        }
        if (EditVisible) {
            if (shift == 5 && keyCode == 'E') {
                qsoCommands().EditCmd_Click();
                keyCode = 0;
            }
            if (FieldboxKeyShift == 4)
                AltNavigate(keyCode);
            keyCode = 0;
            return;
        }
        if (takesValueBeforeEdit(item)) {
            if (qsoCommands().OriginalValue(item) == QStringLiteral("~"))
                qsoCommands().SetOriginalValue(item, Fieldbox[item].text().toUpper());
            if (gridItem(item))
                GridTextAtKeyDown = Fieldbox[item].text();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", KeyCode = ") + QString::number(keyAtEntry));
        return;
    }
    // From here on a failing step is passed over and the next one runs.
    const int entity = entityNumberOfText(Fieldbox[Item::DXCCID].text());
    const QString textBefore = Fieldbox[item].text();
    auto markModified = [item, &textBefore] {
        try {
            dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
            if (rs.isOpen() && rs.editMode() == dao::EditMode::None && rs.recordCount() > 0)
                rs.edit();
        } catch (const std::exception&) {
        }
        try {
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.fieldBox_Change, field = ") +
                                                CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                                textBefore);
        } catch (const std::exception&) {
        }
    };
    if (shift == 2) {
        try {
            if (keyCode == 'A') {
                Fieldbox[item].setSelStart(0);
                Fieldbox[item].setSelLength(static_cast<int>(Fieldbox[item].text().size()));
                keyCode = 0;
            } else if (keyCode == 'S') {
                Common::SetCombo(Fieldcombo[Item::QSL_Sent], QStringLiteral("Y"));
                keyCode = 0;
            } else if (keyCode == 'R') {
                Common::SetCombo(Fieldcombo[Item::QSL_Rcvd], QStringLiteral("Y"));
                keyCode = 0;
            } else if (keyCode >= '1' && keyCode <= '9' && !Fieldbox[Item::Mode].text().trimmed().isEmpty() &&
                       (item == Item::RST_Rcvd || item == Item::RST_Sent)) {
                Fieldbox[item].setText(
                    CorvelModule::ExpandSignalReport(keyCode - '0', Fieldbox[Item::Mode].text()));
                CorvelModule::SetModified(true, QStringLiteral("CorvelMain.fieldBox_Change, field = ") +
                                                    CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                                    Fieldbox[item].text());
            }
        } catch (const std::exception&) {
        }
        return;
    }
    if (shift == 6) {
        CtrlAltConfirm(keyCode);
        return;
    }
    if (shift == 4) {
        try {
            // A jump taken: the key goes no further (the box it was typed in
            // would insert it).
            if (AltNavigate(keyCode)) {
                keyCode = 0;
                return;
            }
        } catch (const std::exception&) {
        }
    }
    try {
        if (!CorvelModule::LogOpen())
            return;
    } catch (const std::exception&) {
    }
    try {
        if (!Options::DirectSubdivisionEntry() && entity > 0 &&
            (item == Item::State || item == Item::CNTY)) {
            const bool hasSubdivisions =
                entity > 1000 || (item == Item::State ? CorvelModule::HasPrimarySubdivisions(entity)
                                                      : CorvelModule::HasSecondarySubdivisions(entity));
            if (hasSubdivisions) {
                if (keyCode == 46 || keyCode == 8)
                    markModified();
                return;
            }
        }
    } catch (const std::exception&) {
    }
    // An ordinary key, arrows, Enter, Insert and letters alike. Tab is the
    // window's focus key, which a text box never sees as its own key.
    if (keyCode != 9)
        markModified();
}

// Page Up and Down, Ctrl+Home and Ctrl+End in an item: the Log Page Display
// moves to the previous, next, first or last QSO, and the focus comes back to
// the item; the key is consumed.
void QSOItemPanels::StepThroughLog(int& keyCode) {
    namespace keys = platform::forms::keys;
    logPageDisplay().SetRowColFocus(1);
    switch (keyCode) {
    case keys::Prior: logPageDisplay().LogPrevCmd_Click(); break;
    case keys::Next: logPageDisplay().LogNextCmd_Click(); break;
    case keys::Home: logPageDisplay().LogFirstCmd_Click(); break;
    case keys::End: logPageDisplay().LogLastCmd_Click(); break;
    default: return;
    }
    keyCode = 0;
}

void QSOItemPanels::CtrlAltConfirm(int keyCode) {
    try {
        QString via;
        switch (keyCode) {
        case 'B': via = QStringLiteral("B"); break;
        case 'D': via = QStringLiteral("D"); break;
        case 'E': via = QStringLiteral("E"); break;
        case 'C': break;
        default: return;
        }
        if (!via.isEmpty())
            Fieldbox[Item::QSL_RCVD_VIA].setText(via);
        qslTab().ConfirmCmd_Click();
    } catch (const std::exception&) {
    }
}

void QSOItemPanels::Fieldbox_KeyUp(int item, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(shift);
    try {
        if (MainFrame::HandleFunctionKeyUp(keyCode)) {
            keyCode = 0;
            return;
        }
        if (EditVisible)
            return;
        bool carry = true;
        ItemKeyUpReaction(item, carry);
        if (carry)
            CorvelModule::SetPrevFieldValue(item, Fieldbox[item].text());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSOItemPanels::ItemKeyUpReaction(int item, bool& carry) {
    switch (item) {
    case Item::Call: {
        qsoCommands().SetCurrentValue(Item::Call, Fieldbox[Item::Call].text().toUpper());
        if (qsoCommands().OriginalValue(Item::PFX) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::PFX, Fieldbox[Item::PFX].text());
        Fieldbox[Item::PFX].setText(Common::GetWPXPrefix(Fieldbox[Item::Call].text()));
        qsoCommands().SetCurrentValue(Item::PFX, Fieldbox[Item::PFX].text());
        return;
    }
    case Item::DXCCID:
        EntityCodeKeyUp(carry);
        return;
    case Item::Freq: {
        if (qsoCommands().OriginalValue(Item::Band) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::Band, Fieldbox[Item::Band].text().toUpper());
        const QString text = Fieldbox[Item::Freq].text();
        if (text.isEmpty())
            return;
        Common::DebugLog(QStringLiteral("Fieldbox_KeyUp(FreqField), Fieldbox(Index) = ") + text);
        double freq = 0;
        if (!numberText(text, freq)) {
            carry = false;
            return;
        }
        const QString band = CorvelModule::GetBandNameForFreq(freq);
        if (band.isEmpty()) {
            Common::DebugLog(QStringLiteral("Fieldbox_KeyUp(FreqField), band not found"));
            Fieldbox[Item::Band].setText(QString());
        } else {
            Common::DebugLog(QStringLiteral("Fieldbox_KeyUp(FreqField), theBand = ") + band);
            Fieldbox[Item::Band].setText(band);
        }
        qsoCommands().SetCurrentValue(Item::Band, Fieldcombo[Item::Band].text().toUpper());
        CorvelModule::SetPrevFieldValue(Item::Band, Fieldbox[Item::Band].text());
        return;
    }
    case Item::State:
    case Item::CNTY: {
        if (Options::DirectSubdivisionEntry()) {
            const QString result = CorvelModule::CheckSubdivisionInvalidity(
                static_cast<qint16>(entityNumberOfText(Fieldbox[Item::DXCCID].text())), Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text());
            Fieldbox[Item::PrimaryInvalid].setText(result.left(1));
            Fieldbox[Item::SecondaryInvalid].setText(result.mid(1, 1));
        } else {
            Fieldbox[item == Item::State ? Item::PrimaryInvalid : Item::SecondaryInvalid].setText(QStringLiteral("N"));
        }
        qsoCommands().ShowFieldboxSubdivisionErrors();
        if (item == Item::State)
            qsoCommands().SetCurrentValue(Item::State, Fieldbox[Item::State].text());
        return;
    }
    case Item::CQZ:
    case Item::PFX:
    case Item::APP_Varnoke_REGION:
    case Item::APP_Varnoke_LotWConfirmation:
        qsoCommands().SetCurrentValue(item, Fieldbox[item].text());
        return;
    case Item::IOTA:
        Fieldbox[Item::IOTA].setText(Fieldbox[Item::IOTA].text().trimmed().toUpper());
        qsoCommands().SetCurrentValue(Item::IOTA, Fieldbox[Item::IOTA].text());
        return;
    case Item::GRIDSQUARE:
        GridKeyUp();
        return;
    case Item::FREQ_RX: {
        const QString text = Fieldbox[Item::FREQ_RX].text();
        if (text.isEmpty()) {
            Fieldbox[Item::BAND_RX].setText(QString());
            CorvelModule::SetPrevFieldValue(Item::FREQ_RX, Fieldbox[Item::FREQ_RX].text());
            CorvelModule::SetPrevFieldValue(Item::BAND_RX, Fieldbox[Item::BAND_RX].text());
            carry = false;
            return;
        }
        double freq = 0;
        if (!numberText(text, freq)) {
            carry = false;
            return;
        }
        if (qsoCommands().OriginalValue(Item::BAND_RX) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::BAND_RX, Fieldbox[Item::BAND_RX].text().toUpper());
        Fieldbox[Item::BAND_RX].setText(CorvelModule::GetBandNameForFreq(freq));
        qsoCommands().SetCurrentValue(Item::BAND_RX, Fieldcombo.exists(Item::BAND_RX) ? Fieldcombo[Item::BAND_RX].text().toUpper() : Fieldbox[Item::BAND_RX].text().toUpper());
        return;
    }
    case Item::LAT:
    case Item::LON:
        CorvelModule::UpdateVectorFieldboxesFromLatLon();
        return;
    case Item::APP_Varnoke_Grid2:
    case Item::APP_Varnoke_Grid3:
    case Item::APP_Varnoke_Grid4: {
        const QString text = Fieldbox[item].text();
        if (text != GridTextAtKeyDown && (text.trimmed().isEmpty() || DXGridModule::IsGridSquare(text))) {
            for (int status : {Item::APP_Varnoke_ClubLog, Item::QRZcom_QSO_Upload_Status})
                if (Fieldbox[status].text() == QStringLiteral("Y"))
                    Fieldbox[status].setText(QStringLiteral("M"));
        }
        qsoCommands().SetCurrentValue(item, text);
        return;
    }
    default:
        return;
    }
}

void QSOItemPanels::EntityCodeKeyUp(bool& carry) {
    const QString text = Fieldbox[Item::DXCCID].text();
    if (!Common::IsInteger(text)) {
        Fieldcombo[Item::DXCCPrefix].setListIndex(0);
        DXCCEntityCombo.setListIndex(0);
        qsoCommands().SetCurrentValue(Item::DXCCID, text);
        return;
    }
    dao::Recordset entities = CorvelModule::GetDXCCDynaset();
    entities.findFirst(QStringLiteral("CountryCode = ") + text.trimmed());
    if (entities.noMatch()) {
        IgnoreFieldComboClick[Item::DXCCPrefix] = true;
        Fieldcombo[Item::DXCCPrefix].setListIndex(0);
        DXCCEntityCombo.setListIndex(0);
        QCoreApplication::processEvents();
        IgnoreFieldComboClick[Item::DXCCPrefix] = false;
        qsoCommands().SetCurrentValue(Item::DXCCID, text);
        return;
    }
    const QString prefix = entities.value(QStringLiteral("DXCCPrefix")).toString();
    ComboBox& selector = Fieldcombo[Item::DXCCPrefix];
    for (int i = 0; i < selector.listCount(); ++i)
        if (selector.list(i).toUpper() == prefix) {
            selector.setListIndex(i);
            carry = false;
            return;
        }
    qsoCommands().SetCurrentValue(Item::DXCCID, text);
}

void QSOItemPanels::GridKeyUp() {
    const QString text = Fieldbox[Item::GRIDSQUARE].text();
    QString source = Fieldcombo.exists(Item::State) ? Fieldcombo[Item::State].text() : Fieldbox[Item::State].text();
    if (source.isEmpty() && Fieldcombo.exists(Item::ARRL_SECT))
        source = Fieldcombo[Item::ARRL_SECT].text();
    if (!source.isEmpty()) {
        double number = 0;
        const qint16 entity =
            numberText(Fieldbox[Item::DXCCID].text(), number) && number >= -32768 && number <= 32767 ? static_cast<qint16>(qRound(number)) : 0;
        const CorvelModule::ParsedQTH record = CorvelModule::ParseQTH(source, entity, text);
        if (record.Valid) {
            if (!record.QTHSection.isEmpty())
                Common::SetCombo(Fieldcombo[Item::ARRL_SECT], record.QTHSection);
            if (!record.QTHCQ.isEmpty())
                Fieldbox[Item::CQZ].setText(record.QTHCQ);
            if (!record.QTHITU.isEmpty()) {
                Fieldbox[Item::ITUZ].setText(record.QTHITU);
            } else {
                const QString zone =
                    CallGridDatabaseModule::USStateGridToITUZone(entity, Fieldbox[Item::State].text(), Fieldbox[Item::GRIDSQUARE].text());
                if (!zone.isEmpty())
                    Fieldbox[Item::ITUZ].setText(zone);
            }
            if (!record.QTHCont.isEmpty())
                Fieldbox[Item::CONT].setText(record.QTHCont);
        }
    }
    if (text != GridTextAtKeyDown && (text.trimmed().isEmpty() || DXGridModule::IsGridSquare(text))) {
        for (int status : {Item::APP_Varnoke_ClubLog, Item::QRZcom_QSO_Upload_Status})
            if (Fieldbox[status].text() == QStringLiteral("Y"))
                Fieldbox[status].setText(QStringLiteral("M"));
    }
    CorvelModule::UpdateVectorFieldboxesFromGrid();
    qsoCommands().SetCurrentValue(Item::GRIDSQUARE, text);
}
