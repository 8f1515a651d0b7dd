// The Mod command: the chosen item given the new value in every QSO of the
// Log Page Display, the value worked out afresh for each QSO.
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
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

// The window's date-time shifts of the expanded value, written in the
// user's "ddddd   hh:nn:ss": "-seconds" takes the seconds off the item's own
// date-time; for QSO_Begin and QSO_End "+" or "-", a count and a unit letter
// move it. An unknown letter gives the error text;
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
        return Common::ShortDateTimeText(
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
    return Common::ShortDateTimeText(date);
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
    if (ModifyInProgress || logSession().lock().commandInProgress())
        return;
    const int item = ModifierItemIndex;
    const QString name = QSOFieldName(item);
    bool subdivisionFlag = false;
    bool recomputeOffer = false;
    SavedDisplay saved;
    bool displayTaken = false;
    // Where the run is, for the error log: 0 start and questions, 1 the end
    // time, 2 the current QSO saved, 3-5 the display, the home coordinates
    // and the second recordset, 6 the loop, 10-20 expansion, 30-35 date-time
    // shifts, 36-48 blank values and checks, 50-77 storing, 90-100 computing,
    // 110-114 a QSO's outcome and the move on, 120-128 the end.
    int state = 0;
    QString value;
    {
        struct Done {
            ModifierPanel& panel;
            ~Done() {
                panel.NewFieldValue = panel.SavedNewFieldValue;
                panel.ModifyInProgress = false;
            }
        } const done{*this};
        SavedNewFieldValue = NewFieldValue;
        try {
            Common::DebugLog(QStringLiteral("AdvancedFilter.ModifyCmd: set ") + name + QStringLiteral(" to ") +
                             NewFieldValue);
            ModifyInProgress = true;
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
            state = 1;
            platform::forms::ControlArray<platform::forms::TextBox>& boxes = Link<ItemBoxesLink>::current().Fieldbox();
            if (boxes.exists(Item::QSO_End) && boxes[Item::QSO_End].text().isEmpty()) {
                if (Options::AutoSetDateTimeCheck())
                    currentQSONotices().stampQSOEndTime();
                else
                    Link<CurrentQSOLink>::current().DefaultQSOEndTime();
            }
            state = 2;
            SettleCurrentQSO(QStringLiteral("AdvancedFilter.ModifyCmd: save modified QSO"));
            // The QSO last written through the display is the one the display
            // comes back to.
            if (display.recordCount() > 0) {
                try {
                    display.setBookmark(display.lastModified());
                    if (display.editMode() == dao::EditMode::None)
                        display.edit();
                } catch (const std::exception&) {
                }
            }
            state = 3;
            saved.take();
            displayTaken = true;
            Common::DebugLog(QStringLiteral("AdvancedFilter.ModifyCmd current QSO = ") + saved.locator);
            state = 4;
            HomeCoordinates home(Options::DefaultQTHLatitude(), Options::DefaultQTHLongitude());
            const QHash<QString, int> itemNames = LowerCaseItemNames();
            const QString today = platform::ole::isoDate(UTC::CurrentTime());
            const bool compute = templ.trimmed().toLower() == QLatin1String("<compute>");

            bool valueError = false;
            bool dxccError = false;
            bool gridShortened = false;
            {
                state = 5;
                const dao::Database log = GetLogDatabase();
                dao::Recordset rows = display.clone();
                rows.moveLast();
                rows.moveFirst();
                const qint64 count = rows.recordCount();
                dao::WriteBatch batch(log);
                platform::forms::TimeSlicedYield yield;
                state = 6;
                for (; !rows.eof(); rows.moveNext()) {
                    valueError = false;
                    dxccError = false;
                    QString errorText;
                    state = 10;
                    const ModificationSource source{[&rows](int i) { return GetQSOField(rows, i); }, today, true};
                    NewFieldValue = ExpandModificationValue(templ, item, source, itemNames);
                    state = 30;
                    value = shiftDate(rows, item, NewFieldValue, errorText);
                    valueError = !errorText.isEmpty();
                    ModifierOutcome outcome;
                    if (!valueError && !compute) {
                        state = 36;
                        const ModifierValue checked = CheckModifierValue(item, value);
                        if (!checked.ok) {
                            // A refused value ends the run, with no recompute offer.
                            valueError = true;
                            tellModify(checked.message);
                            break;
                        }
                        state = 50;
                        outcome = StoreModifierValue(rows, item, checked);
                    } else if (!valueError) {
                        state = 90;
                        outcome = ComputeModifierItem(rows, item, home);
                    }
                    state = 110;
                    if (outcome.result == ModifierOutcome::ValueError) {
                        valueError = true;
                        errorText = outcome.error;
                    }
                    dxccError = outcome.result == ModifierOutcome::InvalidDXCC;
                    gridShortened = gridShortened || outcome.gridShortened;
                    if (!outcome.letters.isEmpty() && outcome.letters != QLatin1String("NN"))
                        subdivisionFlag = true;
                    state = 111;
                    if (outcome.result == ModifierOutcome::Written && !UpdateQSORecordset(rows)) {
                        // The database refused the row: it keeps its old values.
                        // Kept (b): asked about as a QSO that cannot be updated,
                        // not passed over as though it were stored.
                        valueError = true;
                        errorText = QStringLiteral("the log did not store the QSO");
                    }
                    if (valueError || dxccError) {
                        state = 112;
                        if (rows.editMode() != dao::EditMode::None)
                            rows.cancelUpdate();
                        const QString why = valueError ? QStringLiteral(" - ") + errorText
                                                       : QStringLiteral(" because QSO's DXCC entity is invalid");
                        const QString text =
                            QStringLiteral("Cannot update ") + name + QStringLiteral(" with ") + value + why;
                        if (count < 2) {
                            tellModify(text);
                        } else if (platform::Dialogs::current().msgBox(
                                       text + QStringLiteral("; continue modifying QSOs?"), platform::vbYesNo,
                                       QStringLiteral("Varnoke")) != platform::vbYes) {
                            break;
                        }
                    }
                    state = 114;
                    if (yield.yield() && (!LogOpen() || !(GetLogDatabase() == log)))
                        return;
                }
                state = 120;
                batch.end();
                rows.close();
            }
            state = 121;
            saved.restore();
            state = 124;
            recomputeOffer = FieldChangeMayRequireRecompute(item) && !valueError && !dxccError && !gridShortened &&
                             Options::AutoProgressRecomputeCheck();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("AdvancedFilter.ModifyCmd_Click, State = ") + QString::number(state) +
                                       QStringLiteral(", NewFieldValue = ") + NewFieldValue +
                                       QStringLiteral(", NewField = ") + value);
            // The display shows the log as it now is, under its filter. Kept
            // (b): left as it was, its row stays in the edit the command
            // opened, and the next store of that row would write the old
            // values over the modified ones.
            if (displayTaken && LogOpen()) {
                try {
                    saved.restore();
                } catch (const std::exception& again) {
                    Common::ReportError(again, QStringLiteral("AdvancedFilter.ModifyCmd: restoring the display"));
                }
            }
            return;
        }
    }
    if (subdivisionFlag)
        tellModify(QStringLiteral("Modifications to ") + name +
             QStringLiteral(" items may have created invalid primary and/or secondary administrative entities; "
                            "activate the Broke filter to review suspect QSOs"));
    if (recomputeOffer)
        OfferRecompute(QStringLiteral("This change just made"));
}
