// The change reaction of the current QSO's item boxes: whoever changed an
// item's text (the operator, a row change, a selector or overlay, a lookup),
// everything that shows or depends on the item is brought in step with it.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "qsl/QSLTab.h"

#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/dxcc/PartialDXCCCredit.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSODefaults.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/ItemAccess.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "reference/subdivisions/SubdivisionSelectors.h"
#include "platform/core/OleDate.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// Compares whole comma-separated entries, case-sensitively, so callers pass text that is already
// upper-cased. Empty text matches none of the lists used here: a blank status counts as neither
// confirmed nor verified.
bool oneOf(const QString& text, const char* const letters) {
    return QString::fromLatin1(letters).split(QLatin1Char(',')).contains(text);
}

void writeIfDifferent(platform::forms::TextBox& box, const QString& text) {
    if (box.text() != text)
        box.setText(text);
}

} // namespace

// The steps run in a fixed order: the guards, a first group of reactions, the credits window, the
// one-shot ignore flag, a second group, then the item's selector or its formatted overlay. Several
// steps write to boxes themselves, so this method can be entered again for another item, or the
// same one, before the outer call ends; the ignore flags keep that from running in circles.
void QSOItemPanels::Fieldbox_Change(int item) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // This exit leaves the one-shot flags as they are; they are consumed only by a change that
        // gets past it.
        if (!CorvelModule::LogOpen() || IgnoreFieldChanges)
            return;
        // One-shot: the flag swallows a single change of the call box and is cleared here, so the
        // change after it is handled normally.
        if (item == Item::Call && IgnoreCallBoxChange) {
            IgnoreCallBoxChange = false;
            return;
        }
        // Read before the error mark is cleared, because the SAT_NAME and PROP_MODE cases below
        // need to know whether this item was marked until now.
        const bool hadError = FieldError(item);
        SetFieldError(item, false);
        const QString text = Fieldbox[item].text();
        const QString upper = text.toUpper();

        // First group: runs whatever the ignore flag says.
        switch (item) {
        case Item::Call:
            // A missing DXCC prefix is no error for a callsign that is to be ignored, nor once an
            // entity code is present.
            if (CorvelModule::IgnoreQSO(text) || !Fieldbox[Item::DXCCID].text().isEmpty())
                SetFieldError(Item::DXCCPrefix, false);
            if (text.trimmed().size() != text.size()) {
                // The flag must be set before the trimmed call is written, so that the change
                // caused by that write returns at the top instead of repeating this work. Note
                // that the local text still holds the untrimmed call afterwards; code further down
                // that needs the current value has to read the box again.
                IgnoreCallBoxChange = true;
                Fieldbox[Item::Call].setText(text.trimmed());
                platform::forms::doEvents();
            }
            break;
        case Item::DXCCPrefix:
        case Item::Comment:
        case Item::QSO_Begin:
        case Item::QSO_End:
        case Item::APP_Varnoke_DXCCCreditNumber:
            UpdateQSOFrameCaption();
            break;
        case Item::DXCCID:
            // An empty entity code is marked as an error only for an existing QSO that has a
            // callsign; the prefix and the code are marked or cleared together.
            if (!qsoCommands().CreatingNewQSO && !Fieldbox[Item::Call].text().isEmpty()) {
                const bool missing = text.isEmpty();
                SetFieldError(Item::DXCCPrefix, missing);
                SetFieldError(Item::DXCCID, missing);
                if (MainSubdivisionSelectorLoaded)
                    mainSubdivisionSelector().Update(Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text());
                mainRegionalAwardSelector().UpdateCurrent();
            }
            break;
        case Item::QSL_Rcvd:
            // The two buttons follow the status: blank or N enables only Confirm, Y enables only
            // Verify, and V disables both. Because the upper-cased text is compared, y works like
            // Y.
            qslTab().ConfirmCmd.setEnabled(!oneOf(upper, "Y,S,E,B,M,V"));
            qslTab().VerifyCmd.setEnabled(oneOf(upper, "Y,S,E,B,M"));
            if (oneOf(upper, "E,B,M"))
                CorvelModule::ActivatePartialDXCCCredit();
            break;
        case Item::GRIDSQUARE:
        case Item::APP_Varnoke_Grid2:
        case Item::APP_Varnoke_Grid3:
        case Item::APP_Varnoke_Grid4:
            if (!qsoCommands().CreatingNewQSO) {
                TextBox& box = Fieldbox[item];
                const QString normal = ItemValueRules::NormalGridText(box.text());
                // Writing only when the text differs ends the recursion: the rewrite triggers
                // another change, which finds the grid already in its normal form. The caret is
                // saved first and put back afterwards so that typing continues at the same place.
                if (normal != box.text()) {
                    const int caret = box.selStart();
                    box.setText(normal);
                    box.setSelStart(caret);
                }
            }
            // Location, zones and section are derived from the grid only when the grid box was the
            // one right-clicked; other grid changes leave those items alone.
            if (item == Item::GRIDSQUARE && FieldboxRightClickItem == Item::GRIDSQUARE)
                UpdateFromRightClickedGrid();
            break;
        case Item::SAT_NAME:
            // Satellite name and propagation mode are marked as a pair, so changing either one
            // clears the mark on the other, but only if the changed item was marked itself.
            if (hadError)
                SetFieldError(Item::PROP_MODE, false);
            break;
        case Item::PROP_MODE:
            if (hadError)
                SetFieldError(Item::SAT_NAME, false);
            break;
        case Item::APP_Varnoke_EQSL_QSL_RCVD:
            qslTab().eQSL_CFMCmd.setEnabled(upper != QStringLiteral("Y") && upper != QStringLiteral("V"));
            qslTab().eQSL_VFYCmd.setEnabled(upper == QStringLiteral("Y"));
            break;
        case Item::APP_Varnoke_LotW_QSL_RCVD:
            // S counts as confirmed here, as it does for paper cards, whereas the eQSL buttons
            // above look only at Y and V.
            qslTab().LoTW_CFMCmd.setEnabled(!oneOf(upper, "Y,S,V"));
            qslTab().LoTW_VFYCmd.setEnabled(oneOf(upper, "Y,S"));
            break;
        case Item::LAT:
        case Item::LON:
            if (FieldboxRightClickItem == item)
                CorvelModule::UpdateVectorFieldboxesFromLatLon();
            break;
        case Item::APP_Varnoke_QRZcom_LogID:
            if (OnlineQSLFrame.exists(3))
                OnlineQSLFrame[3].setCaption(text.isEmpty() ? QStringLiteral("QRZ")
                                                            : QStringLiteral("QRZ (LogID = ") + text + QLatin1Char(')'));
            break;
        default:
            break;
        }
        // Placed before the ignore flag is tested, so the credits window also follows changes
        // whose remaining reactions are suppressed.
        UpdateCreditsWindowView(item);

        // One flag per item, good for a single change. It skips the second group, the selector,
        // the overlay and the modified mark, but not the first group above.
        if (IgnoreFieldBoxChange[item]) {
            IgnoreFieldBoxChange[item] = false;
            return;
        }

        // Second group, outside the creation of a new QSO.
        if (!qsoCommands().CreatingNewQSO) {
            // For an existing QSO, State, CNTY and PROVINCE return from inside this switch, so
            // they never reach the generic selector matching below; the subdivision selector takes
            // care of state and county instead. While a new QSO is being created they do fall
            // through to it.
            switch (item) {
            case Item::State:
                if (MainSubdivisionSelectorLoaded)
                    mainSubdivisionSelector().Update(Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text());
                if (!text.trimmed().isEmpty())
                    Fieldcombo[Item::CNTY].setEnabled(true);
                // The mark was cleared at the top, so it has to be set again as long as the item
                // is flagged invalid. The PrimaryInvalid case below does the same from the other
                // side, which makes the result independent of which of the two boxes is filled
                // first.
                if (Fieldbox[Item::PrimaryInvalid].text().toUpper() == QStringLiteral("Y"))
                    SetNonCriticalFieldError(Item::State, true);
                return;
            case Item::CNTY:
                if (MainSubdivisionSelectorLoaded)
                    mainSubdivisionSelector().Update(Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text());
                if (Fieldbox[Item::SecondaryInvalid].text().toUpper() == QStringLiteral("Y"))
                    SetNonCriticalFieldError(Item::CNTY, true);
                return;
            case Item::PROVINCE:
                return;
            case Item::PrimaryInvalid:
                if (upper == QStringLiteral("Y"))
                    SetNonCriticalFieldError(Item::State, true);
                break;
            case Item::SecondaryInvalid:
                if (upper == QStringLiteral("Y"))
                    SetNonCriticalFieldError(Item::CNTY, true);
                break;
            case Item::APP_Varnoke_DOK:
            case Item::APP_Varnoke_REGION:
                mainRegionalAwardSelector().UpdateCurrent();
                break;
            default:
                break;
            }
        }

        // An item with a selector ends here: it has no overlay step and does not reach the
        // modified mark below.
        if (CorvelModule::FieldIsCombo(static_cast<qint16>(item)) && Fieldcombo.exists(item)) {
            SyncFieldcombo(item, upper);
            return;
        }
        UpdateFieldOverlay(item);
        if (item == Item::DXCCID)
            SyncDXCCEntityCombo();
        // Only a change that arrives while the recorded mouse button is 2 marks the QSO as
        // modified here, so values loaded by a row change do not do so by themselves.
        if (FieldboxMouseButton == 2)
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldBox_Change, field = ") +
                                                CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                                Fieldbox[item].text());
    } catch (const std::exception& e) {
        // The exception is reported and goes no further. Reading the box for the log has its own
        // try, since the box access may be the very thing that failed.
        scope.report(e);
        Common::WriteErrorLog(QStringLiteral("Field = ") + QString::number(item));
        try {
            Common::WriteErrorLog(QStringLiteral("Fieldbox(") + QString::number(item) + QStringLiteral(") = ") +
                                  Fieldbox[item].text());
        } catch (const std::exception&) {
        }
    }
}

// Builds the caption from left to right: entity name, duration, comment hint, credit link. A full
// one ends like "(12:34) (comment in Details panel) - linked to DXCC Credit (credit only QSO)".
void QSOItemPanels::UpdateQSOFrameCaption() {
    if (qsoCommands().CreatingNewQSO) {
        QSOFrame.setCaption(QStringLiteral("QSO"));
        return;
    }
    QString caption = QStringLiteral("QSO: ") + CorvelModule::GetDXCCName(Fieldbox[Item::DXCCPrefix].text().toUpper());
    double begin = 0;
    double end = 0;
    // Both times must be readable, otherwise the duration is left out. The values count days,
    // hence the factor 86400, and rounding removes the small error of fractional days.
    if (PanelFormat::ReadDate(Fieldbox[Item::QSO_Begin].text(), begin) && PanelFormat::ReadDate(Fieldbox[Item::QSO_End].text(), end)) {
        // Whole seconds between begin and end; a QSO of 32,768 s or more, or
        // one ending before it began, shows no duration.
        const double seconds = std::nearbyint((end - begin) * 86400.0);
        if (seconds > 0 && seconds <= std::numeric_limits<qint16>::max()) {
            const int n = static_cast<int>(seconds);
            // Minutes are not carried into hours: 754 s gives (12:34), 3725 s gives (62:05) and 45
            // s gives (00:45).
            if (n >= 60)
                caption += QStringLiteral(" (") + QString::number(n / 60) + QLatin1Char(':') +
                           QStringLiteral("%1").arg(n % 60, 2, 10, QLatin1Char('0')) + QLatin1Char(')');
            else
                caption += QStringLiteral(" (00:") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) +
                           QLatin1Char(')');
        }
    }
    if (!Fieldbox[Item::Comment].text().trimmed().isEmpty())
        caption += QStringLiteral(" (comment in Details panel)");
    const bool creditOnly = Fieldbox[Item::APP_Varnoke_CreditOnly].text() == QStringLiteral("Y");
    if (Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].text().isEmpty()) {
        if (creditOnly)
            caption += QStringLiteral(" - credit only QSO");
    } else {
        caption += QStringLiteral(" - linked to DXCC Credit");
        if (creditOnly)
            caption += QStringLiteral(" (credit only QSO)");
    }
    QSOFrame.setCaption(caption);
}

void QSOItemPanels::UpdateFromRightClickedGrid() {
    const QString grid = Fieldbox[Item::GRIDSQUARE].text();
    if (DXGridModule::IsGridSquare(grid)) {
        const qint16 code = PanelFormat::EntityCode(Fieldbox[Item::DXCCID].text());
        CorvelModule::ParsedQTH parsed;
        bool haveParsed = false;
        // The state selector takes precedence; the section is consulted only when the state is
        // empty, not when the state's text fails to parse.
        if (!Fieldcombo[Item::State].text().isEmpty()) {
            parsed = CorvelModule::ParseQTH(Fieldcombo[Item::State].text(), code, grid);
            haveParsed = true;
        } else if (!Fieldcombo[Item::ARRL_SECT].text().isEmpty()) {
            parsed = CorvelModule::ParseQTH(Fieldcombo[Item::ARRL_SECT].text(), code, grid);
            haveParsed = true;
        }
        if (haveParsed && parsed.Valid) {
            // Only parts that the parse delivered are written, so an unknown section, zone or
            // continent does not blank what is already there.
            if (!parsed.QTHSection.isEmpty())
                Common::SetCombo(Fieldcombo[Item::ARRL_SECT], parsed.QTHSection);
            if (!parsed.QTHCQ.isEmpty())
                Fieldbox[Item::CQZ].setText(parsed.QTHCQ);
            if (!parsed.QTHITU.isEmpty()) {
                Fieldbox[Item::ITUZ].setText(parsed.QTHITU);
            } else {
                // Fallback when the parsed location names no ITU zone: state and grid together may
                // still determine one.
                const QString itu = CallGridDatabaseModule::USStateGridToITUZone(code, Fieldbox[Item::State].text(), grid);
                if (!itu.isEmpty())
                    Fieldbox[Item::ITUZ].setText(itu);
            }
            if (!parsed.QTHCont.isEmpty())
                Fieldbox[Item::CONT].setText(parsed.QTHCont);
        }
    }
    // These two steps run even when the text is not a valid grid, so the vector boxes and the
    // stored current value keep up with the box.
    CorvelModule::UpdateVectorFieldboxesFromGrid();
    qsoCommands().SetCurrentValue(Item::GRIDSQUARE, Fieldbox[Item::GRIDSQUARE].text());
}

// The DXCC Credits window's Selected QSO panel follows the current QSO while
// that window is open and not minimized.
void QSOItemPanels::UpdateCreditsWindowView(int item) {
    if (!DXCCCreditModule::WindowOpen() || DXCCCreditUI::SelectedQSOBox(item) < 0 ||
        !platform::forms::hasDefaultInstance<DXCCCreditUI>())
        return;
    DXCCCreditUI& credits = dxccCreditUI();
    if (credits.windowState() == 1)
        return;
    credits.ShowSelectedQSOItem(
        item, Fieldbox.exists(item) ? ItemValueRules::CreditsWindowItemText(item, Fieldbox[item].text()) : QString());
}

// Selects the first entry that equals the item's text regardless of case; the caller has already
// upper-cased the text.
void QSOItemPanels::SyncFieldcombo(int item, const QString& upperText) {
    ComboBox& selector = Fieldcombo[item];
    for (int entry = 0; entry < selector.listCount(); ++entry) {
        if (selector.list(entry).toUpper() == upperText) {
            if (selector.listIndex() != entry) {
                // Set only when the selection is really about to move. Setting it without a move
                // would leave it standing, ready to swallow a later click by the operator.
                IgnoreFieldComboClick[item] = true;
                selector.setListIndex(entry);
            }
            return;
        }
    }
    // These items may hold text that is not in the list: an editable selector shows it as typed,
    // any other style keeps its selection.
    if (item == Item::QSLMsg || item == Item::SAT_NAME || item == Item::SAT_MODE || item == Item::MS_SHOWER) {
        if (selector.style() == ComboBox::DropDownCombo)
            selector.setText(Fieldbox[item].text());
        return;
    }
    // For the remaining items, unknown text falls back to the first entry. A selector with no
    // selection (-1) is left that way.
    if (selector.listIndex() > 0) {
        IgnoreFieldComboClick[item] = true;
        selector.setListIndex(0);
    }
}

// The item's box keeps the raw text, while a separate overlay box shows it formatted. Items
// without an overlay, or whose overlay box does not exist, are passed over.
void QSOItemPanels::UpdateFieldOverlay(int item) {
    const QString text = Fieldbox[item].text();
    switch (item) {
    case Item::Freq:
    case Item::FREQ_RX:
    case Item::TX_Power: {
        if (!FormatBox.exists(item))
            return;
        double value = 0;
        QString shown;
        // Empty, unreadable or zero values leave the overlay blank.
        if (!text.isEmpty() && PanelFormat::ReadNumber(text, value) && value != 0)
            shown = item == Item::TX_Power ? CorvelModule::FormattedPower(text)
                                           : PanelFormat::FormatNumber(value, QStringLiteral("#,###,##0.000###"));
        writeIfDifferent(FormatBox[item], shown);
        return;
    }
    case Item::DISTANCE:
        CorvelModule::UpdateDXBox();
        return;
    case Item::RX_PWR:
    case Item::SFI:
    case Item::A_INDEX:
    case Item::K_INDEX:
    case Item::ANT_AZ:
    case Item::ANT_EL:
    case Item::MAX_BURSTS:
    case Item::NR_BURSTS:
    case Item::NR_PINGS:
    case Item::APP_Varnoke_QSL_NUMBER: {
        if (!FormatBox.exists(item))
            return;
        double value = 0;
        // -1 stands for "nothing to show" and is kept for unreadable or out-of-range numbers, so a
        // value that rounds to -1 is blank as well. Zero is shown, unlike for frequency and power;
        // 2.5 becomes 2 and 3.5 becomes 4.
        double whole = -1;
        if (PanelFormat::ReadNumber(text, value)) {
            whole = std::nearbyint(value); // halves to even
            if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
                whole = -1;
        }
        writeIfDifferent(FormatBox[item], text.isEmpty() || whole == -1
                                              ? QString()
                                              : QString::number(static_cast<qint32>(whole)));
        return;
    }
    case Item::QSLSDATE:
    case Item::QSLRDATE:
    case Item::APP_Varnoke_EQSL_QSLSDATE:
    case Item::APP_Varnoke_EQSL_QSLRDATE:
    case Item::APP_Varnoke_LotW_QSLSDATE:
    case Item::APP_Varnoke_LotW_QSLRDATE:
    case Item::APP_Varnoke_ClubLogDate:
    case Item::APP_Varnoke_ClubLog_QSLRDate:
    case Item::QRZcom_QSO_Upload_Date:
    case Item::APP_Varnoke_QRZcom_QSLRDate: {
        if (!DateBox.exists(item))
            return;
        const dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // QSL dates are formatted only while the log page stands on a record.
        if (!rs.isOpen() || rs.bof() || rs.eof())
            return;
        double date = 0;
        // Starts as the no-date text, so unreadable input and a stored "no date" both end in an
        // empty overlay, and the date variable is formatted only after a successful read.
        QString iso = platform::ole::kNoDateText;
        if (PanelFormat::ReadDate(text, date))
            iso = PanelFormat::FormatDate(date, PanelFormat::kISODate);
        writeIfDifferent(DateBox[item], iso == platform::ole::kNoDateText ? QString() : PanelFormat::FormatDate(date, PanelFormat::kShortDate));
        return;
    }
    case Item::QSO_Begin:
    case Item::QSO_End: {
        if (!DateBox.exists(item))
            return;
        QString format = corvelSetup().GetDateTimeFormat();
        if (format.isEmpty())
            format = PanelFormat::kDefaultDateTimeFormat;
        writeIfDifferent(DateBox[item], PanelFormat::FormatDateText(text, format));
        return;
    }
    default:
        return;
    }
}

void QSOItemPanels::ShowEntityOfCurrentQSO() {
    SyncDXCCEntityCombo();
    UpdateQSOFrameCaption();
}

// Brings the entity selector and the visibility of entity-dependent items in line with the code in
// the DXCCID box.
void QSOItemPanels::SyncDXCCEntityCombo() {
    if (qsoCommands().CreatingNewQSO) {
        // The flag is dropped here too, so it cannot outlive the creation of the QSO and suppress
        // a later change.
        IgnoreDXCCIDBoxChange = false;
        return;
    }
    // One-shot: this skips the visibility update as well as the selector.
    if (IgnoreDXCCIDBoxChange) {
        IgnoreDXCCIDBoxChange = false;
        return;
    }
    const qint16 code = PanelFormat::EntityCode(Fieldbox[Item::DXCCID].text());
    // Shared fallback for a zero code and for a code without a known name. The click flag is
    // raised only if the selection moves, and an empty list is left alone.
    const auto firstEntry = [this] {
        if (DXCCEntityCombo.listIndex() != 0 && DXCCEntityCombo.listCount() > 0) {
            IgnoreDXCCEntityComboClick = true;
            DXCCEntityCombo.setListIndex(0);
        }
    };
    if (code != 0) {
        const QString name = CorvelModule::GetDXCCEntity(Fieldbox[Item::DXCCID].text());
        if (name.isEmpty()) {
            firstEntry();
        } else if (name != DXCCEntityCombo.text()) {
            // An entity missing from the selector's list leaves it as it is.
            for (int entry = 0; entry < DXCCEntityCombo.listCount(); ++entry)
                if (DXCCEntityCombo.list(entry).compare(name, Qt::CaseInsensitive) == 0) {
                    IgnoreDXCCEntityComboClick = true;
                    DXCCEntityCombo.setListIndex(entry);
                    break;
                }
        }
    } else {
        firstEntry();
    }
    // Reached for a zero code too, and also when the selector already showed the right entity.
    CorvelModule::UpdateFieldVisibility(code);
}
