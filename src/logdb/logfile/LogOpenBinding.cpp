#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogOpenSteps.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/dao/Errors.h"

namespace CorvelModule::OpenLogSteps {

namespace {


// A progress recordset that the award table checks left invalid (closed, or
// its connection closed to re-create a table) is opened again.
void reopenIfInvalid(AwardTables::Award award) {
    try {
        dao::Recordset rs = AwardTables::ProgressRecordset(award);
        try {
            rs.recordCount();
        } catch (const std::exception& e) {
            if (Common::ErrorNumber(e) != dao::err::ObjectClosed)
                return;
            AwardTables::SetProgressRecordset(
                award, GetLogDatabase().openRecordset(AwardTables::awardTable(award).table, dao::RecordsetType::Dynaset));
        }
    } catch (const std::exception&) {
    }
}

// A per-log number shown by a check box. A text that is no check box value
// counts as 0, with one error-log line naming it, as a refused setting has:
// one bad row does not make the log unopenable, and is no program error.
int checkSetting(const QString& name) {
    const QString text = GetLogSetting(name).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && v >= 0 && v <= 2)
        return v;
    Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: log setting ") + name + QStringLiteral(" = \"") + text +
                          QStringLiteral("\" is not a check box value; its default \"0\" is used"));
    return 0;
}

} // namespace

void BindLogPageDisplay(Context& c) {
    LogDisplayLink& main = Link<LogDisplayLink>::current();
    for (int a = AwardTables::DXCC; a < AwardTables::kAwardCount; ++a) {
        const auto award = static_cast<AwardTables::Award>(a);
        bool probe = false;
        try {
            probe = AwardTables::DisplayOptionOn(award);
        } catch (const std::exception&) {
        }
        if (probe)
            reopenIfInvalid(award);
    }

    c.state = 1000;
    OpenSettingsRecordset();
    logSession().lifeCycle().announceSettingsLoaded();
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: Opening QTH recordset"));
    OpenQTHRecordset(c.pathname);

    c.state = 1001;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: Opening LogRecordset"));
    CloseQuietly(LogRecordset());
    LogRecordset() = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Dynaset);
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: QSO recordset opened"));

    c.state = 1002;
    LogRecordset().setSort(QSOFieldName(Item::QSO_Begin));
    LogRecordset().setFilter(QString());

    c.state = 1003;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: Opening LogDisplayRecordset"));
    LogDisplayRecordset() = LogRecordset().openRecordset();
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogDisplayRecordset opened"));

    c.state = 1004;
    SetLogOpen(true);
    SetLogOpening(false);
    logSession().lifeCycle().announceQSORecordsetsOpen();

    c.state = 1005;
    logSession().display().ignoreDisplayReposition(true);
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: setting LogPosition.Recordset"));
    logSession().display().bindDisplay(LogDisplayRecordset());
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogPosition.Recordset set"));

    c.state = 1006;
    logSession().display().nameDisplaySource(c.pathname, QStringLiteral("QSOs"));
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogPosition.DatabaseName set"));

    c.state = 1007;
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: LogPosition.RecordSource set"));

    c.state = 1008;
    main.InitializeLogLayout();
    // The sort that formats the grid at the end of the opening passes over a
    // display without rows: such a display (a new log's) is formatted here,
    // so that its first QSO shows in the layout's formats and alignments.
    if (LogDisplayRecordset().recordCount() == 0)
        logDisplayNotices().formatLogGrid();

    c.state = 1009;
    c.state = 1010;
    Link<CurrentQSOLink>::current().InitializePrevFieldValues();

    c.state = 1011;
    logDisplayNotices().setLogGridRowStyle(Options::HighlightCaptureMatchCheck());
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: SortQTHRecordset"));
    SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog: QTHRecordset sorted"));
}

void ApplyMyQTHOptionsAndItemLists(Context& c) {
    Link<DefaultMyQTHLink>::current().UpdateDefaultMyQTHID();
    Options::SetCheckValue(Options::Key::AppendRadioNameCheck, checkSetting(QStringLiteral("AppendRadioNameCheck")));
    Options::SetRootmyQTHID(GetLogSetting(QStringLiteral("RootMyQTHID")));
    Options::SetCheckValue(Options::Key::UpdateQuindleQTHCheck, checkSetting(QStringLiteral("UpdateQuindleQTH")));

    c.state = 1012;
    logSession().display().emptyDisplayItemLists();

    c.state = 1013;
    QList<DisplayItemName> names;
    const dao::Recordset shown = logSession().display().displayRecordset();
    for (int item = 0; item < kQSOFieldCount; ++item) {
        if (item == Item::PROVINCE)
            continue;
        const QString name = shown.field(QSOFieldName(item)).name;
        const bool modifiable = item != Item::APP_Varnoke_QSO_NUMBER;
        names.append({name, item, modifiable});
    }
    // The windows that offer item names fill their lists: the advanced
    // filter's and the aging item's.
    logSession().display().listDisplayItems(names);

    c.state = 1014;
    logSession().display().chooseFirstDisplayItems();

    c.state = 1015;
    // The aging item's saved choice.
    logSession().display().restoreDisplayItemChoices();
}

} // namespace CorvelModule::OpenLogSteps
