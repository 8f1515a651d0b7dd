// Normalising the current QSO's item boxes and the rows of QSO recordsets,
// and storing them.
#include "mainwindow/commands/QSOStore.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ZoneText.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/ItemValueChecks.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/commands/QSOEditWindow.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "common/TextHelpers.h"

namespace {

void setStoreBox(QSOItemPanels& items, int item, const QString& text) {
    if (items.Fieldbox[item].text() != text)
        items.Fieldbox[item].setText(text);
}

// The form the row gives a date: the date, and the time when it has one.
QString storedDateText(double date) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return platform::ole::isoDate(date);
    return platform::ole::isoDateTime(date);
}

// A date box is stored by reading its text as the row reads dates (ISO or
// month/day/year). A text the user's locale reads otherwise (a day-first
// short date, a month name) takes the row's form of the same date, so that
// the date stored is the date shown; other texts stay as typed.
void keepStoredDate(QSOItemPanels& items, int item) {
    const QString text = items.Fieldbox[item].text();
    double shown = 0;
    if (text.trimmed().isEmpty() || !Common::LocaleTextToDate(text, shown))
        return;
    double stored = 0;
    if (platform::ole::parse(text.trimmed(), stored) && stored == shown)
        return;
    setStoreBox(items, item, storedDateText(shown));
}

void normalizeNumberBoxes(QSOItemPanels& items) {
    using namespace CorvelModule;
    for (int item = 0; item < kQSOFieldCount; ++item) {
        const QString text = items.Fieldbox[item].text();
        switch (QSOFieldType(item)) {
        case kDoubleType: {
            double d = 0;
            if (!TextToDouble(text, d))
                setStoreBox(items, item, QStringLiteral("0"));
            break;
        }
        case kSingleType: {
            float f = 0;
            if (!TextToSingle(text, f))
                setStoreBox(items, item, QStringLiteral("0"));
            break;
        }
        case kLongType: {
            qint32 n = 0;
            if (!TextToLong(text, n))
                setStoreBox(items, item, QStringLiteral("-1"));
            break;
        }
        default:
            break;
        }
    }
}


// Set while StoreEntryInProgress stores.
bool storingEntryInProgress = false;

} // namespace

namespace CorvelModule {

void NormalizeFieldboxDate(int item) {
    try {
        QSOItemPanels& items = qsoItemPanels();
        const QString text = items.Fieldbox[item].text().trimmed();
        double date = 0;
        if (text.isEmpty() || !Common::LocaleTextToDate(text, date))
            setStoreBox(items, item, platform::ole::kNoDateText);
        else
            keepStoredDate(items, item);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.NormalizeFieldboxDate"));
    }
}

void CapitalizeFieldBox(int item) {
    try {
        QSOItemPanels& items = qsoItemPanels();
        const QString upper = items.Fieldbox[item].text().toUpper();
        if (upper != items.Fieldbox[item].text())
            items.Fieldbox[item].setText(upper);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CapitalizeFieldBox"));
    }
}

void CapitalizeFieldBoxes() {
    try {
        for (const int item : kCapitalizedItems)
            CapitalizeFieldBox(item);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CapitalizeFieldBoxes"));
    }
}

void NormalizeFieldboxes() {
    QSOItemPanels& items = qsoItemPanels();
    try {
        for (const int item : kNormalizedDateItems)
            NormalizeFieldboxDate(item);
        CapitalizeFieldBoxes();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.NormalizeFieldboxes"));
        LogCurrentFieldBoxes();
        return;
    }
    try {
        normalizeNumberBoxes(items);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.NormalizeFieldboxes"));
    }
}

bool StoreEntryInProgress(const QString& callerInfo, QString* failure) {
    storingEntryInProgress = true;
    const bool stored = StoreCurrentQSO(callerInfo, failure);
    storingEntryInProgress = false;
    return stored;
}

bool StoreCurrentQSO(const QString& callerInfo, QString* failure) {
    QSOItemPanels& items = qsoItemPanels();
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateLogPositionRecordset"));
        NormalizeFieldboxes();
        // The QSO times are not normalised; a time the row would read as
        // another date is given in the row's form.
        keepStoredDate(items, Item::QSO_Begin);
        keepStoredDate(items, Item::QSO_End);
        const QString cqZone = TypedZoneText(items.Fieldbox[Item::CQZ].text());
        const QString ituZone = TypedZoneText(items.Fieldbox[Item::ITUZ].text());
        setStoreBox(items, Item::CQZ, cqZone);
        setStoreBox(items, Item::ITUZ, ituZone);
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        if (rs.editMode() == dao::EditMode::None) {
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateLogPositionRecordset: CallerInfo = ") + callerInfo +
                             QStringLiteral(", CorvelMain.LogPosition.Recordset.EditMode = dbEditNone"));
            rs.edit();
        }
        if (!storingEntryInProgress && rs.value(QSOFieldName(Item::BROKEN)).toString() == kUnsavedEntryMark)
            logPageDisplay().LogPosition.setBoundText(QSOFieldName(Item::BROKEN), QString());
        // The bound boxes' edits go into the row and the row is stored; a
        // row without bound edits (a new, empty one) is stored as it stands.
        logPageDisplay().LogPosition.updateRecord();
        if (rs.editMode() != dao::EditMode::None)
            rs.update();
        CorvelModule::CheckpointLog();
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateLogPositionRecordset: complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLogPositionRecordset: CallerInfo = ") + callerInfo);
        const QString description = Common::ErrorDescription(e);
        try {
            const dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.LogPosition.Recordset.BOF = ") + Common::TrueFalseText(rs.bof()));
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.LogPosition.Recordset.EOF = ") + Common::TrueFalseText(rs.eof()));
        } catch (const std::exception&) {
        }
        // The empty row of a new QSO has nothing to check: its items are
        // empty on purpose, and a message about them would mislead.
        if (!qsoCommands().CreatingNewQSO)
            LogCurrentFieldBoxes();
        // The row keeps its edit mode and the boxes their values, so that a
        // later store can complete it. A caller that takes the failure tells
        // the operator itself; otherwise the operator is told here.
        if (failure) {
            *failure = description;
        } else {
            try {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("the QSO could not be stored in the log (") + description +
                        QStringLiteral("); its items are kept as entered, so that you can correct them and save again"),
                    platform::vbOKOnly, GetProgramName());
            } catch (const std::exception&) {
            }
        }
        return false;
    }
}

} // namespace CorvelModule
