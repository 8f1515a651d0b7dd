// The Mod command: the chosen item given the new value in every QSO of the
// Log Page Display, the value worked out afresh for each QSO.
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "tools/DisplayRestore.h"
#include "tools/ModificationValue.h"
#include "tools/RecomputeRelevance.h"
#include "tools/advanced/modifier/ModifierPanel.h"
#include "tools/advanced/modifier/ModifierRules.h"

namespace {

using namespace CorvelModule;

const QString kTitle = QStringLiteral("Varnoke Modify QSOs");

int askModify(const QString& text) {
    return platform::Dialogs::current().msgBox(text, platform::vbYesNo, kTitle);
}
void tellModify(const QString& text, const QString& title = kTitle) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

bool isBeginOrEnd(int item) { return item == Item::QSO_Begin || item == Item::QSO_End; }

// The window's date-time shifts of the expanded value: "-seconds" takes the
// seconds off the item's own date-time; for QSO_Begin and QSO_End "+" or "-",
// a count and a unit letter move it. An unknown letter gives the error text;
// a count below 1 leaves the value as it is (the date check refuses it).
QString shiftDate(const dao::Recordset& row, int item, const QString& value, QString& errorText) {
    double date = 0;
    const auto currentDate = [&] { return Common::LocaleTextToDate(GetQSOField(row, item), date); };
    if (value.toLower() == QLatin1String("-seconds")) {
        if (!currentDate()) {
            errorText = QStringLiteral("the current value is not a date");
            return value;
        }
        const platform::ole::DateParts parts = platform::ole::toParts(date);
        return platform::ole::isoDateTime(
            platform::ole::fromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, 0));
    }
    if (!isBeginOrEnd(item) || value.size() < 3 || (value.at(0) != QLatin1Char('+') && value.at(0) != QLatin1Char('-')))
        return value;
    const QString rest = value.mid(1).trimmed();
    if (rest.size() < 2)
        return value;
    const QChar letter = rest.back().toLower();
    if (!QStringLiteral("ymdhns").contains(letter)) {
        errorText = QString(letter) + QStringLiteral(" is an invalid interval selector");
        return value;
    }
    if (!currentDate() || !ApplyDateOffset(value, date))
        return value;
    return platform::ole::isoDateTime(date);
}

// The question asked before anything changes; an empty text refuses without one.
bool confirmed(const QString& templ, const QString& name, int item, const QString& toolTip) {
    const QString whole = templ.trimmed().toLower();
    if (templ.isEmpty())
        return askModify(QStringLiteral("Clear the ") + name + QStringLiteral(" item of each QSO in the Log Page Display?")) ==
               platform::vbYes;
    if (whole == QLatin1String("<compute>"))
        return askModify(QStringLiteral("Compute the value of the ") + name +
                   QStringLiteral(" item of each qualifying QSO in the Log Page Display?")) == platform::vbYes;
    if (whole == QLatin1String("<shortgrid>")) {
        if (item != Item::GRIDSQUARE && item != Item::APP_Varnoke_Grid2 && item != Item::APP_Varnoke_Grid3 &&
            item != Item::APP_Varnoke_Grid4) {
            tellModify(QStringLiteral("<shortgrid> is not valid new value for ") + name);
            return false;
        }
        return askModify(QStringLiteral("Reduce the precision of the ") + name +
                   QStringLiteral(" item of each qualifying QSO in the Log Page Display to a 4-character grid square?")) ==
               platform::vbYes;
    }
    if (FindUnescaped(1, templ.toLower(), QStringLiteral("<appendudi ")) > 0)
        return askModify(QStringLiteral("Append the contents of the specified user-defined items to the ") + name +
                         QStringLiteral(" item of each qualifying QSO in the Log Page Display?")) == platform::vbYes;
    return askModify(toolTip + QStringLiteral(" ?")) == platform::vbYes;
}

} // namespace

void ModifierPanel::ModifyCmd_Click() {
    if (ModifyInProgress || logSession().commandInProgress())
        return;
    const int item = ModifierItemIndex;
    const QString name = QSOFieldName(item);
    bool subdivisionFlag = false;
    bool recomputeOffer = false;
    SavedDisplay saved;
    bool displayTaken = false;
    try {
        Common::DebugLog(QStringLiteral("AdvancedFilter.ModifyCmd: set ") + name + QStringLiteral(" to ") + NewFieldValue);
        ModifyInProgress = true;
        struct Done {
            ModifierPanel& panel;
            ~Done() {
                panel.NewFieldValue = panel.SavedNewFieldValue;
                panel.ModifyInProgress = false;
            }
        } const done{*this};
        SavedNewFieldValue = NewFieldValue;
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0) {
            tellModify(QStringLiteral("the Log Page Display is currently empty"));
            return;
        }
        const QString templ = SavedNewFieldValue;
        if (!confirmed(templ, name, item, ModifyCmd.toolTipText()))
            return;

        // The lock is held until the display is back, and given back before
        // the recompute, which takes it itself.
        const CommandInProgressScope command(true);
        platform::forms::ControlArray<platform::forms::TextBox>& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        if (boxes.exists(Item::QSO_End) && boxes[Item::QSO_End].text().isEmpty()) {
            if (Options::AutoSetDateTimeCheck())
                Link<CurrentQSOLink>::current().SetQSOEndTime();
            else
                Link<CurrentQSOLink>::current().DefaultQSOEndTime();
        }
        if (RecordModified()) {
            Common::DebugLog(QStringLiteral("AdvancedFilter.ModifyCmd: save modified QSO"));
            UpdateLogPositionRecordset(QStringLiteral("AdvancedFilter.ModifyCmd: save modified QSO"));
        }
        saved.take();
        displayTaken = true;
        HomeCoordinates home(Options::DefaultQTHLatitude(), Options::DefaultQTHLongitude());
        const QHash<QString, int> itemNames = LowerCaseItemNames();
        const QString today = platform::ole::isoDate(UTC::CurrentTime());
        const bool compute = templ.trimmed().toLower() == QLatin1String("<compute>");

        bool valueError = false;
        bool dxccError = false;
        bool gridShortened = false;
        {
            const dao::Database log = GetLogDatabase();
            dao::Recordset rows = display.clone();
            rows.moveLast();
            rows.moveFirst();
            const qint64 count = rows.recordCount();
            dao::WriteBatch batch(log);
            platform::forms::TimeSlicedYield yield;
            for (; !rows.eof(); rows.moveNext()) {
                valueError = false;
                dxccError = false;
                QString errorText;
                const ModificationSource source{[&rows](int i) { return GetQSOField(rows, i); }, today, true};
                NewFieldValue = ExpandModificationValue(templ, item, source, itemNames);
                const QString value = shiftDate(rows, item, NewFieldValue, errorText);
                valueError = !errorText.isEmpty();
                ModifierOutcome outcome;
                if (!valueError && !compute) {
                    const ModifierValue checked = CheckModifierValue(item, value);
                    if (!checked.ok) {
                        tellModify(checked.message);
                        break;
                    }
                    outcome = StoreModifierValue(rows, item, checked);
                } else if (!valueError) {
                    outcome = ComputeModifierItem(rows, item, home);
                }
                if (outcome.result == ModifierOutcome::ValueError) {
                    valueError = true;
                    errorText = outcome.error;
                }
                dxccError = outcome.result == ModifierOutcome::InvalidDXCC;
                gridShortened = gridShortened || outcome.gridShortened;
                if (!outcome.letters.isEmpty() && outcome.letters != QLatin1String("NN"))
                    subdivisionFlag = true;
                if (outcome.result == ModifierOutcome::Written && !UpdateQSORecordset(rows)) {
                    // The database refused the row: it keeps its old values.
                    valueError = true;
                    errorText = QStringLiteral("the log did not store the QSO");
                }
                if (valueError || dxccError) {
                    if (rows.editMode() != dao::EditMode::None)
                        rows.cancelUpdate();
                    const QString why = valueError
                                            ? QStringLiteral(" - ") + errorText
                                            : QStringLiteral(" because QSO's DXCC entity is invalid");
                    const QString text = QStringLiteral("Cannot update ") + name + QStringLiteral(" with ") + value + why;
                    if (count < 2) {
                        tellModify(text);
                    } else if (platform::Dialogs::current().msgBox(text + QStringLiteral("; continue modifying QSOs?"),
                                                                   platform::vbYesNo,
                                                                   QStringLiteral("Varnoke")) != platform::vbYes) {
                        break;
                    }
                }
                if (yield.yield() && (!LogOpen() || !(GetLogDatabase() == log)))
                    return;
            }
            batch.end();
            rows.close();
        }
        saved.restore();
        recomputeOffer = FieldChangeMayRequireRecompute(item) && !valueError && !dxccError && !gridShortened &&
                         Options::AutoProgressRecomputeCheck();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.ModifyCmd"));
        // The display shows the log as it now is, under its filter.
        if (displayTaken && LogOpen()) {
            try {
                saved.restore();
            } catch (const std::exception& again) {
                Common::ReportError(again, QStringLiteral("AdvancedFilter.ModifyCmd: restoring the display"));
            }
        }
        return;
    }
    if (subdivisionFlag)
        tellModify(QStringLiteral("Modifications to ") + name +
             QStringLiteral(" items may have created invalid primary and/or secondary administrative entities; "
                            "activate the Broke filter to review suspect QSOs"));
    if (recomputeOffer)
        OfferRecompute(QStringLiteral("This change just made"));
}
