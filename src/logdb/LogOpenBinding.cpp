/*
 * Carries out two steps of opening a log. The first opens the settings, QTH and QSO recordsets on
 * the module's database, marks the log as open and binds the main window to a display recordset
 * derived from the QSO one. The second loads the per-log QTH options and fills the field lists of
 * the advanced filter and the aging option. It takes the field names from the recordset the first
 * step has bound, so it must run after it. Before each group of calls c.state gets a new number,
 * which shows how far the work came when an error passes to the caller.
 */
#include "logdb/Items.h"
#include "logdb/LogFile.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/CorvelSetup.h"
#include "config/UserDefinedFields.h"
#include "logdb/LogOpenSteps.h"
#include "logdb/MainWindowLink.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/dao/Errors.h"
#include "tools/AdvancedFilter.h"

namespace CorvelModule::OpenLogSteps {

namespace {


// A progress recordset that the award table checks left invalid (closed, or
// its connection closed to re-create a table) is opened again.
void reopenIfInvalid(AwardDisplays::Award award) {
    try {
        dao::Recordset rs = AwardDisplays::ProgressRecordset(award);
        // The count itself is not used; the call is a probe that throws on a closed recordset.
        // Only ObjectClosed leads to reopening, and any other error leaves the recordset as it is.
        try {
            rs.recordCount();
        } catch (const std::exception& e) {
            if (Common::ErrorNumber(e) != dao::err::ObjectClosed)
                return;
            AwardDisplays::SetProgressRecordset(
                award, GetLogDatabase().openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset));
        }
    } catch (const std::exception&) {
    }
}

// A per-log number shown by a check box. A text that is no check box value
// is reported and counts as 0: one bad row does not make the log unopenable.
int checkSetting(const QString& name) {
    const QString text = GetLogSetting(name).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    // Text such as "2" gives 2, while "3" is a number out of range and is reported. A missing row
    // gives empty text, which fails to parse and is reported too.
    if (ok && v >= 0 && v <= 2)
        return v;
    Common::ReportError(13, QStringLiteral("CorvelModule.OpenLog, Key = ") + name + QStringLiteral(", Value = \"") +
                                text + QStringLiteral("\" is not a check box value"));
    return 0;
}

void clearList(platform::forms::ComboBox& list) {
    while (list.listCount() > 0)
        list.removeItem(0);
}

} // namespace

void BindLogPageDisplay(Context& c) {
    MainWindowLink& main = MainWindowLink::current();
    for (int a = AwardDisplays::DXCC; a < AwardDisplays::kAwardCount; ++a) {
        const auto award = static_cast<AwardDisplays::Award>(a);
        bool probe = false;
        // A display option that cannot be read counts as off, so that award is passed over and the
        // opening goes on.
        try {
            probe = AwardDisplays::DisplayOptionOn(award);
        } catch (const std::exception&) {
        }
        if (probe)
            reopenIfInvalid(award);
    }

    // The settings recordset comes first because GetLogSetting, used in the next step, searches
    // through it.
    c.state = 1000;
    OpenSettingsRecordset();
    UserDefinedFieldsModule::LoadSettings();
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: Opening QTH recordset"));
    OpenQTHRecordset(c.pathname);

    c.state = 1001;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: Opening LogRecordset"));
    CloseQuietly(LogRecordset());
    LogRecordset() = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Dynaset);
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: QSO recordset opened"));

    c.state = 1002;
    // In DAO, sort and filter do not rearrange the recordset they are set on; they act on one
    // opened from it. They therefore have to be set before LogDisplayRecordset is opened below.
    LogRecordset().setSort(QSOFieldName(Item::QSO_Begin));
    LogRecordset().setFilter(QString());

    c.state = 1003;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: Opening LogDisplayRecordset"));
    LogDisplayRecordset() = LogRecordset().openRecordset();
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogDisplayRecordset opened"));

    c.state = 1004;
    // The log counts as open from here, before the window is bound, so code run by the calls below
    // sees LogOpen() true and LogOpening() false.
    SetLogOpen(true);
    SetLogOpening(false);
    corvelSetup().LogFileCmd[1].setEnabled(false);

    c.state = 1005;
    // Told to the window before it receives the recordset. This function does not set it back to
    // false itself.
    main.IgnoreLogReposition(true);
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: setting LogPosition.Recordset"));
    main.SetLogPosition(LogDisplayRecordset());
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogPosition.Recordset set"));

    c.state = 1006;
    main.SetLogPositionDatabaseName(c.pathname);
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogPosition.DatabaseName set"));

    c.state = 1007;
    main.SetLogPositionRecordSource(QStringLiteral("QSOs"));
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogPosition.RecordSource set"));

    c.state = 1008;
    main.InitializeLogLayout();

    c.state = 1009;
    c.state = 1010;
    main.InitializePrevFieldValues();

    c.state = 1011;
    // Only the value 1 turns the styling on; the third check box value, 2, counts as off.
    main.SetLogGridRowStyle(corvelSetup().HighlightCaptureMatchCheck.value() == 1);
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: SortQTHRecordset"));
    SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: QTHRecordset sorted"));
}

void ApplyMyQTHOptionsAndItemLists(Context& c) {
    CorvelSetup& setup = corvelSetup();
    AdvancedFilter& filter = advancedFilter();

    setup.UpdateDefaultMyQTHID();
    setup.AppendRadioNameCheck.setValue(checkSetting(QStringLiteral("AppendRadioNameCheck")));
    setup.RootmyQTHID.setText(GetLogSetting(QStringLiteral("RootMyQTHID")));
    setup.UpdateQuindleQTHCheck.setValue(checkSetting(QStringLiteral("UpdateQuindleQTH")));

    // The lists are emptied first, since filling them again for another log would otherwise list
    // each field twice.
    c.state = 1012;
    clearList(filter.FieldNameCombo);
    for (int i = 0; i < 3; ++i)
        clearList(filter.SortFieldCombo[i]);
    clearList(setup.AgingFieldNameCombo);
    clearList(filter.ModifierFieldCombo);

    c.state = 1013;
    setup.AgingFieldNameCombo.addItem(QString());
    for (int i = 0; i < 3; ++i)
        filter.SortFieldCombo[i].addItem(QString());
    // The names shown are those the bound recordset reports for its fields, which is why the
    // binding step must come first.
    const dao::Recordset shown = MainWindowLink::current().LogPositionRecordset();
    for (int item = 0; item < kQSOFieldCount; ++item) {
        if (item == Item::PROVINCE)
            continue;
        const QString name = shown.field(QSOFieldName(item)).name;
        filter.FieldNameCombo.addItem(name);
        for (int i = 0; i < 3; ++i)
            filter.SortFieldCombo[i].addItem(name);
        // This field can be filtered and sorted by, but is kept out of the aging and modifier
        // lists. PROVINCE, skipped above, appears in no list.
        if (item == Item::APP_Varnoke_QSO_NUMBER)
            continue;
        setup.AgingFieldNameCombo.addItem(name);
        filter.ModifierFieldCombo.addItem(name);
        // Skipped fields make list positions and item numbers differ, so the item number is kept
        // with the entry. newIndex() finds the entry just added, wherever the list has put it.
        filter.ModifierFieldCombo.setItemData(filter.ModifierFieldCombo.newIndex(), item);
    }

    // Entry 0 of the sort lists is the blank one, so no sort field is chosen at first. The other
    // two lists have no blank entry and start on a field.
    c.state = 1014;
    filter.FieldNameCombo.setListIndex(0);
    for (int i = 0; i < 3; ++i)
        filter.SortFieldCombo[i].setListIndex(0);
    filter.ModifierFieldCombo.setListIndex(0);

    c.state = 1015;
    Common::SetCombo(setup.AgingFieldNameCombo,
                     Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                              QStringLiteral("AgingOptionalItem"), QString()));
}

} // namespace CorvelModule::OpenLogSteps
