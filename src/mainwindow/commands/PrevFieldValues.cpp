// The values carried from one QSO into the next new QSO: per item the value,
// whether it counts as present, and for the twenty carried-over items their
// persistence in section "Configuration" between runs and logs.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/ItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleText.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "platform/core/Error.h"

namespace {

// Marks the items whose values are written back to the settings. The values and their presence are
// held elsewhere and reached through SetPrevFieldValue and SetPrevFieldPresent.
struct PrevFieldValuesState {
    bool prevFieldCarried[Item::Count] = {};
};

PrevFieldValuesState prevFieldValues;

// In the order they are loaded.
constexpr int kCarriedItems[] = {Item::Freq,
                                 Item::Mode,
                                 Item::APP_Varnoke_SUBMODE,
                                 Item::Band,
                                 Item::FREQ_RX,
                                 Item::BAND_RX,
                                 Item::MYQTHID,
                                 Item::PROP_MODE,
                                 Item::MS_SHOWER,
                                 Item::SFI,
                                 Item::A_INDEX,
                                 Item::K_INDEX,
                                 Item::SAT_NAME,
                                 Item::SAT_MODE,
                                 Item::TX_Power,
                                 Item::ANT_PATH,
                                 Item::STATION_CALLSIGN,
                                 Item::Operator,
                                 Item::OWNER_CALLSIGN,
                                 Item::QSO_Begin};

const QString kPrevProgram = QStringLiteral("Varnoke");
const QString kPrevSection = QStringLiteral("Configuration");

// Item 5 gives "PrevFieldValue5". The item number is part of the stored key, so renumbering the
// items would load old settings into the wrong ones.
QString prevKey(int item) { return QStringLiteral("PrevFieldValue") + QString::number(item); }

void checkPrevItem(int item) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Serves the debug log only; text that does not read as a date is returned as it stands.
QString shownDateTime(const QString& text) {
    double date = 0;
    return Common::LocaleTextToDate(text, date) ? Common::ShortDateTimeText(date) : text;
}

} // namespace

namespace CorvelModule {

bool PrevFieldValueCarried(int item) {
    return item >= 0 && item < Item::Count && prevFieldValues.prevFieldCarried[item];
}

void InitializePrevFieldValue(int item, const QString& defaultValue) {
    const Common::ProcedureScope scope("CorvelModule");
    try {
        checkPrevItem(item);
        // Marked before the setting is read, so an item whose loading fails afterwards is still
        // among those SavePrevFieldValues writes.
        prevFieldValues.prevFieldCarried[item] = true;
        QString text = Common::GetStringSetting(kPrevProgram, kPrevSection, prevKey(item), defaultValue);
        double mhz = 0;
        // Gives both frequencies at least three and at most six decimals: a stored 7 becomes
        // 7.000. Text that does not read as a number is carried unchanged.
        if ((item == Item::Freq || item == Item::FREQ_RX) && !text.isEmpty() && PanelFormat::ReadNumber(text, mhz))
            text = PanelFormat::FormatNumber(mhz, QStringLiteral("0.000###"));
        SetPrevFieldValue(item, text);
        SetPrevFieldPresent(item, !text.isEmpty());
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", theField = ") +
                                   QString::number(item));
    }
}

// Starts from nothing: values and carried marks are cleared first, then the listed items are
// loaded and marked again. A mark set earlier for an item outside the list is lost here, and that
// item is no longer saved.
void InitializePrevFieldValues() {
    const Common::ProcedureScope scope("CorvelModule");
    scope.guard([&] {
        ClearPrevFieldValues();
        for (bool &carried : prevFieldValues.prevFieldCarried)
            carried = false;
        // The frequency edit state is not reset here: only a QSO that stops
        // counting as modified resets it.
        ResetFieldModifiedMarks();
        CleareQSLLoTWClublogQRZChangeWarnings();
        // With an empty default, an item that has no stored setting ends up carried but not
        // present.
        for (const int item : kCarriedItems)
            InitializePrevFieldValue(item, QString());
        if (Common::IsDate(RecordedPrevFieldValue(Item::QSO_Begin))) {
            Common::DebugLog(scope.name() + QStringLiteral(", initial QSO_Begin = ") +
                             shownDateTime(RecordedPrevFieldValue(Item::QSO_Begin)));
        } else {
            // Only the presence is withdrawn. The unreadable text stays recorded, and since the
            // item is still marked as carried, the next save writes it back.
            SetPrevFieldPresent(Item::QSO_Begin, false);
            Common::DebugLog(scope.name() + QStringLiteral(", initial QSO_Begin is invalid"));
        }
    });
}

void SavePrevFieldValues() {
    const Common::ProcedureScope scope("CorvelModule");
    scope.guard([&] {
        std::vector<std::pair<QString, QString>> carried;
        // The carried mark decides, not the presence, so an item that has become empty is written
        // as empty and replaces its older setting.
        for (int item = 0; item < Item::Count; ++item)
            if (prevFieldValues.prevFieldCarried[item])
                carried.emplace_back(prevKey(item), RecordedPrevFieldValue(item));
        Common::SaveSettings(kPrevProgram, kPrevSection, carried);
        Common::DebugLog(scope.name() + QStringLiteral(", PrevFieldValue(QSO_BeginField) = ") +
                         shownDateTime(RecordedPrevFieldValue(Item::QSO_Begin)));
    });
}

// Compares the IDs without regard to case and does nothing when another location is carried.
void ClearDeletedMyQTHPrevFieldValue(const QString& myQTHID) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (!PrevFieldHasValue(Item::MYQTHID))
            return;
        if (RecordedPrevFieldValue(Item::MYQTHID).toUpper() != myQTHID.toUpper())
            return;
        SetPrevFieldValue(Item::MYQTHID, QString());
        SetPrevFieldPresent(Item::MYQTHID, false);
        // Written at once and not left to the next SavePrevFieldValues; otherwise a run that ends
        // without saving would bring the deleted ID back at the next start.
        Common::SaveSetting(kPrevProgram, kPrevSection, prevKey(Item::MYQTHID), QString());
    });
}

// Drops the carried marks only; until items are initialized again, SavePrevFieldValues has no
// values to write.
void ResetPrevFieldValuesState() { prevFieldValues = PrevFieldValuesState(); }

} // namespace CorvelModule
