// The validation pass over every item of the current QSO, and the
// correction of invalid items before a deletion.
#include "logdb/Items.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// These three items need a taller Award panel, so ValidFields asks this whenever it has opened a
// panel for a marked item.
bool furtherGrid(int item) {
    return item == Item::APP_Varnoke_Grid2 || item == Item::APP_Varnoke_Grid3 || item == Item::APP_Varnoke_Grid4;
}

// The Award panel made tall enough for the further grid squares, and the
// window laid out again.
void makeAwardPanelHoldFurtherGrids() {
    // The height is adjusted before LayOut so that the new layout already works with it.
    corvelSetup().AdjustDefaultLogFrameHeight(3);
    MainFrame::LayOut();
}

} // namespace

// Walks all items and sorts each into one of three cases: rejected by ValidField, accepted but
// carrying a field error, or without either. Only the first case makes the result false. A field
// error is marked for the user but does not fail the pass. seriousErrorsOnly only keeps panels
// from opening for field errors; a rejected item opens its panel whatever the flag says.
bool QSOCommands::ValidFields(bool seriousErrorsOnly) {
    const Common::ProcedureScope scope("CorvelMain");
    bool result = true;
    try {
        // With nothing to check the answer is true, so callers cannot tell a skipped pass from a
        // successful one.
        if (!ValidityCheckingEnabled || MainFrame::Terminating() || !CorvelModule::LogOpen())
            return true;
        try {
            // The record count has its own try block: a recordset that cannot be read counts as an
            // empty log and gives true without an error report.
            if (logPageDisplay().LogPosition.recordset().recordCount() == 0)
                return true;
        } catch (const std::exception&) {
            return true;
        }
        // While a new QSO is being created its items may still be incomplete, so they are not
        // judged here.
        if (CreatingNewQSO)
            return true;
        Common::DebugLog(scope.name() + QStringLiteral(": ") + qsoItemPanels().Fieldbox[Item::Call].text());
        bool anyMark = false;
        // The loop does not stop at the first bad item, so one pass brings the marks of all items
        // up to date.
        for (int item = 0; item < Item::Count; ++item) {
            const QString name = CorvelModule::FieldName(static_cast<qint16>(item));
            if (!ValidField(item)) {
                if (Common::GetDebug())
                    Common::WriteErrorLog(scope.name() + QStringLiteral(": not valid: ") + name +
                                          QStringLiteral(" = ") + qsoItemPanels().Fieldbox[item].text());
                qsoItemPanels().ForgetWarning(item);
                result = false;
                anyMark = true;
                // The return value tells whether the panel was set again; only then is the extra
                // height for a further grid square applied.
                const bool setAgain = qsoItemPanels().OpenFieldPanel(
                    item, scope.name() + QStringLiteral(": enabling panel %1: invalid field in ") + name);
                if (setAgain && furtherGrid(item))
                    makeAwardPanelHoldFurtherGrids();
            } else if (qsoItemPanels().FieldError(item)) {
                if (Common::GetDebug())
                    Common::WriteErrorLog(scope.name() + QStringLiteral(": FieldError: ") + name +
                                          QStringLiteral(" = ") + qsoItemPanels().Fieldbox[item].text());
                // The item counts as marked, which starts the timer below, while result keeps its
                // value.
                anyMark = true;
                qsoItemPanels().SetNonCriticalFieldError(item, true);
                const int panel = qsoItemPanels().GetFieldPanelIndex(item);
                // A panel index of -1 means the item belongs to no panel, and LogFrameSelect must
                // not be indexed with it. During a deletion no panel is opened for a mere field
                // error.
                if (!seriousErrorsOnly && !DeleteQSOInProgress && panel != -1) {
                    qsoItemPanels().LogFrameSelect[panel].setValue(1);
                    Common::DebugLog(scope.name() + QStringLiteral(": enabling panel ") +
                                     QString::number(panel) + QStringLiteral(": FieldError in ") + name);
                    if (furtherGrid(item))
                        makeAwardPanelHoldFurtherGrids();
                }
            } else {
                qsoItemPanels().ForgetWarning(item);
            }
        }
        // One mark of either kind starts the timer. A pass without marks leaves the timer as it
        // is.
        if (anyMark)
            qsoItemPanels().ErrorTimer.setEnabled(true);
        Common::DebugLog(scope.name() + QStringLiteral(": complete"));
        return result;
    } catch (const std::exception& e) {
        // An exception ends the walk. Items after the failing one stay unchecked, and the caller
        // gets the result reached so far.
        scope.report(e);
        return result;
    }
}

// Replaces the text of each item that ValidField rejects and leaves accepted items untouched. The
// replacement depends on the item first, then on whether it has a selector, and last on its field
// type.
void QSOCommands::CorrectInvalidFields() {
    const Common::ProcedureScope scope("CorvelMain");
    scope.guard([&] {
        for (int item = 0; item < Item::Count; ++item) {
            if (ValidField(item))
                continue;
            // The old text is read before the switch overwrites the box, since the log line at the
            // end reports it.
            const QString wrong = qsoItemPanels().Fieldbox[item].text();
            QString logged = wrong;
            switch (item) {
            case Item::QSO_Begin:
            case Item::QSO_End:
                // Begin and end both get the current UTC time as ISO text.
                qsoItemPanels().Fieldbox[item].setText(platform::ole::isoDateTime(UTC::CurrentTime()));
                break;
            case Item::QSLSDATE:
            case Item::QSLRDATE:
            case Item::APP_Varnoke_EQSL_QSLSDATE:
            case Item::APP_Varnoke_EQSL_QSLRDATE:
            case Item::APP_Varnoke_LotW_QSLSDATE:
            case Item::APP_Varnoke_LotW_QSLRDATE:
                // An empty QSL date is stored as the no-date value.
                qsoItemPanels().Fieldbox[item].setText(QString());
                break;
            case Item::STATION_CALLSIGN:
                qsoItemPanels().Fieldbox[item].setText(QStringLiteral("stn call"));
                break;
            case Item::OWNER_CALLSIGN:
                qsoItemPanels().Fieldbox[item].setText(QStringLiteral("owner"));
                break;
            case Item::PROP_MODE:
                qsoItemPanels().Fieldbox[item].setText(QStringLiteral("SAT"));
                break;
            default:
                if (CorvelModule::FieldIsCombo(static_cast<qint16>(item)) && qsoItemPanels().Fieldcombo.exists(item)) {
                    ComboBox& selector = qsoItemPanels().Fieldcombo[item];
                    // Selecting entry 0 needs a list with entries. With an empty list the
                    // selector's present text is copied to the box as it stands.
                    if (selector.listCount() > 0)
                        selector.setListIndex(0);
                    qsoItemPanels().Fieldbox[item].setText(selector.text());
                    logged = qsoItemPanels().Fieldbox[item].text();
                } else {
                    // The field type decides the neutral value: a rejected "12x" becomes "0" in a
                    // single or double field, "-1" in a long field and empty text in a field of
                    // another type.
                    const qint16 type = CorvelModule::QSOFieldType(item);
                    if (type == CorvelModule::kDoubleType || type == CorvelModule::kSingleType)
                        qsoItemPanels().Fieldbox[item].setText(QStringLiteral("0"));
                    else if (type == CorvelModule::kLongType)
                        qsoItemPanels().Fieldbox[item].setText(QStringLiteral("-1"));
                    else
                        qsoItemPanels().Fieldbox[item].setText(QString());
                }
                break;
            }
            Common::DebugLog(scope.name() + QStringLiteral(": corrected field ") + QString::number(item) +
                             QStringLiteral(", whose erroneous value was ") + logged);
        }
    });
}
