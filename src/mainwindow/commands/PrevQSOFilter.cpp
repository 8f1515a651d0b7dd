// The callsign filter and the previous QSOs with the callsign being entered:
// one pass over them harvests the items that do not change from one QSO
// with a station to the next, the last-QSO summary, the duplicates of the
// Capture window's QSO, the sibling's last-QSO items, the comments and the
// callsign's band and mode progress.
#include "mainwindow/shared/PrevQSOFilter.h"

#include "adif/import/Overrides.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "capture/Capture.h"
#include "common/Callsigns.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "interop/dde/DDEServerModule.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserItemsTab.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEServer.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/commands/CallsignProgress.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/CallsignLookup.h"
#include "reports/QSOComments.h"

namespace {

// Taken from any previous QSO, and only from those with the very same callsign.
constexpr int kAnyCallItems[] = {Item::Name, Item::QSL_Via, Item::ADDRESS, Item::EMAIL, Item::WEB};
// These can differ between portable forms of one callsign. K1AB and K1AB/4 are found by the same
// lookup, yet a zone or grid logged for one need not hold for the other.
constexpr int kSameCallItems[] = {Item::DXCCPrefix,
                                  Item::DXCCID,
                                  Item::QTH,
                                  Item::State,
                                  Item::CONT,
                                  Item::ITUZ,
                                  Item::CQZ,
                                  Item::IOTA,
                                  Item::CNTY,
                                  Item::GRIDSQUARE,
                                  Item::ARRL_SECT,
                                  Item::LAT,
                                  Item::LON,
                                  Item::APP_Varnoke_LotW_MEMBER,
                                  Item::APP_Varnoke_EQSL_MEMBER,
                                  Item::APP_Varnoke_DOK,
                                  Item::APP_Varnoke_REGION};

// Counted in characters of the gathered comment text, line ends included.
constexpr int kCommentsLimit = 65000;
const QString kFreqFormat = QStringLiteral("#,###,##0.000###");

// Outcome of the latest FilterPrevQSOs. matches is -1 as long as no recordset of previous QSOs
// could be opened, and 0 when one was opened but held no rows.
struct PrevQSOPassState {
    QString lastQSOInfo;
    int matches = -1;
};
PrevQSOPassState prevQSOPass;

// The length test is needed because contains() also accepts an empty text and runs such as "SY".
bool confirmingStatus(const QString& status) {
    return status.size() == 1 && QStringLiteral("VSYEBM").contains(status);
}

// An item's text on the row; a number item's unset value is no value to carry.
QString prevRowText(const dao::Recordset& rs, int item) {
    // An empty result makes the harvest go on to an older QSO for this item, so the placeholders
    // -1 (type 4) and 0 (types 6 and 7) must not pass as values, or they would hide a real one
    // further back.
    const dao::Value v = rs.value(CorvelModule::QSOFieldName(item));
    if (v.isNull())
        return QString();
    const QString text = CorvelModule::GetQSOField(rs, item);
    const qint16 type = CorvelModule::QSOFieldType(item);
    if ((type == 4 && text == QStringLiteral("-1")) || ((type == 6 || type == 7) && text == QStringLiteral("0")))
        return QString();
    return text;
}

// Only letters, digits and "/" stand in the portable forms' patterns, so
// that a callsign brings no wildcard of its own.
bool plainCallsign(const QString& text) {
    // The test for codes below 128 keeps out letters and digits of other scripts, which
    // isLetterOrNumber() accepts.
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('/'))
            return false;
    return !text.isEmpty();
}

// Doubles each apostrophe, so that one inside a value does not end the quoted text of the filter.
QString quoted(const QString& text) {
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return q;
}

// exact tells whether the row was logged under the very callsign of the QSO. Without it only the
// any-call items qualify.
bool harvestedItem(int item, bool exact) {
    for (int i : kAnyCallItems)
        if (i == item)
            return true;
    if (!exact)
        return false;
    for (int i : kSameCallItems)
        if (i == item)
            return true;
    // User-defined items count from 0 in the options tab, so the first one is asked for as 0. The
    // existence test comes before the index, and only a box with value 1 lets the item through.
    if (item >= Item::FirstUserDefined && item <= Item::LastUserDefined) {
        const int udf = item - Item::FirstUserDefined;
        return userItemsTab().UDFHarvest.exists(udf) && userItemsTab().UDFHarvest[udf].value() == 1;
    }
    return false;
}

// The one-line summary of the newest previous QSO.
QString lastQSOSummary(const dao::Recordset& rs) {
    const double begin = rs.value(QStringLiteral("QSO_Begin")).toDouble();
    const double freq = rs.value(QStringLiteral("Freq")).toDouble();
    // With a frequency of 14.074, mode CW and card status Y, the text after the date and time
    // reads "Z on 14.074 in CW, QSL card rcvd". A row without a frequency shows its band instead.
    QString info = PanelFormat::FormatDate(begin, PanelFormat::kShortDate) + QStringLiteral(" at ") +
                   PanelFormat::FormatDate(begin, QStringLiteral("hhnn")) + QStringLiteral("Z on ") +
                   (freq == 0 ? rs.value(QStringLiteral("Band")).toString() : PanelFormat::FormatNumber(freq, kFreqFormat)) +
                   QStringLiteral(" in ") + rs.value(QStringLiteral("Mode")).toString();
    const QString card = rs.value(QStringLiteral("QSL_Rcvd")).toString().toUpper();
    if (card == QLatin1String("R"))
        info += QStringLiteral(", QSL requested");
    else if (card.size() == 1 && QStringLiteral("YSVEBM").contains(card))
        info += QStringLiteral(", QSL card rcvd");
    return info;
}

// The row of the Log Page Display's current QSO when it is stored; 0 else.
qint64 storedCurrentRow() {
    // A row still being added has no stored row number to compare with. The caller takes 0 as
    // "skip nothing".
    const dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.bof() || rs.eof() || rs.editMode() == dao::EditMode::Add)
        return 0;
    return rs.bookmark().rowid;
}

void showCallsignProgress(const QString& callsign, const QString& status) {
    CallsignProgressUI& window = callsignProgressUI();
    window.load();
    window.Callsign.setText(callsign);
    window.StatusString.setText(status);
    window.setCaption(QStringLiteral("Varnoke: ") + callsign + QStringLiteral(" Progress"));
    window.setWindowState(0);
    window.setVisible(true);
}

} // namespace

namespace CorvelModule {

// In a LIKE pattern "?" stands for any one character, so the result still matches the original
// name. It must be compared with LIKE, since "=" would look for a real question mark.
QString ReplaceApostrophes(const QString& text) {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        QString replaced = text;
        replaced.replace(QLatin1Char('\''), QLatin1Char('?'));
        return replaced;
    }, QString());
}

// K1AB finds K1AB, VE3/K1AB, K1AB/P and VE3/K1AB/P. A text with any other character, such as K1*,
// is matched only as it is written.
QString PrevQSOCriteria(const QString& callsign) {
    const QString c = quoted(callsign);
    const QString exact = QStringLiteral("(Call = '") + c + QStringLiteral("')");
    if (!plainCallsign(callsign))
        return exact;
    return exact + QStringLiteral(" or (Call LIKE '*/") + c + QStringLiteral("') or (Call LIKE '") + c +
           QStringLiteral("/*') or (Call LIKE '*/") + c + QStringLiteral("/*')");
}

QString GetLastQSOInfo() { return prevQSOPass.lastQSOInfo; }
int GetPrevQSOMatches() { return prevQSOPass.matches; }

// Shows the QSOs with a callsign or callsign pattern, and asks the linked programs about the
// station when the log holds little on it. The parameter is a reference: a leading "!" is removed
// from the caller's own text.
void FilterCall(QString& callsign) {
    Common::ProcedureScope scope("CorvelModule");
    scope.step(0);
    try {
        if (callsign.startsWith(QLatin1Char('!')))
            callsign.remove(0, 1);
        scope.step(1);
        const QString caption = QStringLiteral("Filter: Call=") + callsign.toUpper();
        const QString c = quoted(callsign);
        QString filter;
        // A pattern with "*" is used as typed, without the portable forms. Both branches also
        // match calls that are stored with a leading "!".
        if (callsign.contains(QLatin1Char('*'))) {
            filter = QStringLiteral("Call LIKE '") + c + QStringLiteral("' or Call LIKE '!") + c + QLatin1Char('\'');
        } else {
            // One arg() call fills every %1 in the text, so all six patterns get the same
            // callsign.
            filter = QStringLiteral("(Call LIKE '%1') or (Call LIKE '*/%1') or (Call LIKE '%1/*') or "
                                    "(Call LIKE '*/%1/*') or (Call LIKE '!%1') or (Call LIKE '!%1/*')")
                         .arg(c);
        }
        scope.step(2);
        FilterDisplay(filter, caption, true, false);
        scope.step(3);
        dao::Recordset& shown = logPageDisplay().LogPosition.recordset();
        const int count = shown.isOpen() ? shown.recordCount() : 0;
        const bool wildcards = callsign.contains(QLatin1Char('?')) || callsign.contains(QLatin1Char('*')) ||
                               callsign.contains(QLatin1Char('%')) || callsign.contains(QLatin1Char('_'));
        // A lookup needs one definite callsign, so a pattern is never sent. A rejected filter is
        // excluded because its row count says nothing about the station.
        if (count < 2 && !SuppressLookup() && !wildcards && !GetFilterDisplayBadFilter()) {
            scope.step(4);
            DDEClientModule::Lookup(callsign, QString());
            DDEClientModule::RequestQSLInfo(callsign);
        }
        scope.step(5);
        QSOItemPanels& items = qsoItemPanels();
        // The displays are fed from the item panels' boxes, not from the rows, so this has to
        // follow the filtering; without a DXCC prefix there it is left out.
        if (count > 0 && !items.Fieldbox[Item::DXCCPrefix].text().isEmpty())
            UpdateProgressDisplays(items.Fieldbox[Item::Call].text(), items.Fieldbox[Item::DXCCID].text(),
                                   items.Fieldbox[Item::DXCCPrefix].text(), items.Fieldbox[Item::CQZ].text(),
                                   items.Fieldbox[Item::APP_Varnoke_REGION].text(), items.Fieldbox[Item::IOTA].text(),
                                   items.Fieldbox[Item::GRIDSQUARE].text(), items.Fieldbox[Item::State].text(),
                                   items.Fieldbox[Item::PFX].text());
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", state=") + QString::number(scope.reached().value_or(0)));
    }
}

// filterCallsign chooses the rows, in its portable forms; qsoCallsign decides which of them are
// exact and may give the items tied to the very same callsign. The old harvest is cleared, the
// display is filtered, and a recordset of its own is then walked from the newest QSO to the
// oldest, each item keeping the first value found. ddeRequest also fills the DDE server's last-QSO
// boxes.
void FilterPrevQSOs(const QString& filterCallsign, const QString& qsoCallsign, bool ddeRequest,
                    bool ignoreContestMode) {
    Common::ProcedureScope scope("CorvelModule");
    scope.step(1);
    // Declared outside the try block, like the filter, caption and recordset below, so that the
    // handler can report them. It is -1 except while the item loop runs.
    int harvestItem = -1;
    QString filter;
    QString caption;
    dao::Recordset sorted;
    DDEServer& dde = ddeServer();
    // The order must match the names array in the debug output further down, which pairs the two
    // by position.
    platform::forms::TextBox* const lastQSOItems[] = {&dde.LastQSODateTime, &dde.LastQSOFreq, &dde.LastQSOBand,
                                                      &dde.LastQSOMode,     &dde.LastQSOCQ,   &dde.LastQSOQSLRcvd,
                                                      &dde.LastQSOCount,    &dde.DupCount};
    try {
        Common::DebugLog(scope.name());
        const bool showProgress = Options::DisplayCallsignProgressCheck();
        const bool showComments = Options::DisplayPrevCommentsCheck();
        if (showProgress)
            callsignProgressUI().load();
        // The status text is handed through each UpdateCallsignProgress call of the pass and shown
        // at its end.
        QString status = StatusString::Initialize();
        scope.step(2);
        // Cleared before the filtering, so a lookup that fails or returns early leaves nothing
        // from the station looked up before.
        ClearPrevQSOFields();
        prevQSOPass.lastQSOInfo.clear();
        prevQSOPass.matches = -1;
        bool commentFound = false;
        bool commentsFull = false;
        QString commentsText;
        QSOComments& comments = qsoComments();
        comments.Display.setText(QString());
        if (showComments) {
            comments.load();
            const platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
            comments.Display.setFontName(grid.fontName());
            comments.Display.setFontSize(grid.fontSize());
            comments.Display.setFontBold(grid.fontBold());
            comments.Display.setFontItalic(grid.fontItalic());
            comments.setCaption(QStringLiteral("Varnoke: ") + filterCallsign + QStringLiteral(" QSO Comments"));
        }
        // Emptied first because the pass fills most of them only when it meets a previous QSO;
        // otherwise an earlier station's values would remain for the requester.
        if (ddeRequest)
            for (platform::forms::TextBox* item : lastQSOItems)
                item->setText(QString());
        scope.step(3);
        filter = PrevQSOCriteria(filterCallsign);
        const QString contestID = Options::ContestNameCombo();
        // Contest mode narrows the lookup to the named contest in the current UTC year: in 2024,
        // from #2024-01-01# to #2024-12-31 23:59:59#. The callsign filter needs its own
        // parentheses because it may be a chain of "or" terms, and "and" would bind to the last of
        // them alone.
        if (!ignoreContestMode && Options::ContestOptionCheck(0) && !contestID.isEmpty()) {
            const QString year = QString::number(platform::ole::toParts(UTC::CurrentTime()).year);
            filter = QLatin1Char('(') + filter +
                     (contestID.contains(QLatin1Char('\''))
                          ? QStringLiteral(") and (Contest_ID LIKE '") + ReplaceApostrophes(contestID)
                          : QStringLiteral(") and (Contest_ID = '") + contestID) +
                     QStringLiteral("') and (QSO_Begin between #") + year + QStringLiteral("-01-01# and #") + year +
                     QStringLiteral("-12-31 23:59:59#)");
            caption = QStringLiteral("Filter: ") + contestID + QStringLiteral(" QSOs with ") + filterCallsign.toUpper();
        } else {
            caption = QStringLiteral("Filter: Previous QSOs with ") + filterCallsign.toUpper();
        }
        Common::DebugLog(scope.name() + QStringLiteral(", theFilter = ") + filter);
        // Switched off for a DDE request and allowed again further down only if no previous QSO is
        // found and lookups are not suppressed.
        DDEClientModule::AllowWickmereQueries(!ddeRequest);
        scope.step(4);
        // Inside the new-QSO initialisation the QSO being entered stays
        // current with its edits, unstored, and is no previous QSO of its
        // own. Another lookup that ignores row changes (the Capture window's,
        // a sibling's) keeps the main window's QSO in the same way only while
        // it has unsaved edits, which the lookup must neither store nor drop;
        // otherwise the display shows exactly the QSOs with the callsign.
        // A QSO still being added keeps the display as it is; the previous
        // QSOs are then read all the same.
        const LogPageDisplay& display = logPageDisplay();
        const bool entering = display.GetIgnoreRowColChange() && display.EnteredQSOKeptShown();
        const bool keepCurrent = entering || (display.GetIgnoreRowColChange() && RecordModified());
        qint64 currentRow = 0;
        if (keepCurrent) {
            // Only the QSO being entered is left out of the pass. In the other kept case
            // currentRow stays 0 and a stored row with unsaved edits is read like any other.
            if (entering)
                currentRow = storedCurrentRow();
            // Not fatal, since the pass reads its own recordset and not the display's rows. A
            // failure in the branch below does end the lookup, with matches still at -1.
            if (!FilterDisplayKeepingCurrent(filter, caption))
                Common::DebugLog(scope.name() + QStringLiteral(": display kept its rows"));
        } else if (!FilterDisplay(filter, caption, true, false)) {
            Common::DebugLog(scope.name() + QStringLiteral(": FilterDisplay failed"));
            return;
        }
        // The previous QSOs in time order, served by the callsign's indexes.
        // A rejected filter has none: the display then shows every QSO, and
        // none of them is taken for a previous QSO.
        scope.step(5);
        if (!GetFilterDisplayBadFilter()) {
            // Opened with the filter and the sort at once: no keyset of the
            // whole log is read first.
            try {
                sorted = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter, QStringLiteral("QSO_Begin"));
            } catch (const platform::Error&) {
                // A filter the database refuses is recorded as bad. The recordset stays closed, so
                // the lookup goes on as if there were no previous QSOs.
                SetFilterDisplayBadFilter(true);
            }
        }
        const bool empty = !sorted.isOpen() || sorted.recordCount() == 0;
        if (sorted.isOpen())
            prevQSOPass.matches = sorted.recordCount();
        // With nothing in the log to draw on, the station's details have to come from the linked
        // programs.
        if (empty && !SuppressLookup()) {
            if (ddeRequest)
                DDEClientModule::AllowWickmereQueries(true);
            else
                DDEClientModule::RequestQSLInfo(qsoCallsign);
        }
        QSOItemPanels& items = qsoItemPanels();
        if (!empty && !items.Fieldbox[Item::DXCCPrefix].text().isEmpty())
            UpdateProgressDisplays(items.Fieldbox[Item::Call].text(), items.Fieldbox[Item::DXCCID].text(),
                                   items.Fieldbox[Item::DXCCPrefix].text(), items.Fieldbox[Item::CQZ].text(),
                                   items.Fieldbox[Item::APP_Varnoke_REGION].text(), items.Fieldbox[Item::IOTA].text(),
                                   items.Fieldbox[Item::GRIDSQUARE].text(), items.Fieldbox[Item::State].text(),
                                   items.Fieldbox[Item::PFX].text());
        scope.step(6);
        // -1 means that no override exists for the callsign. If one exists, nothing is harvested,
        // and no comments are gathered either, as that happens in the same loop; duplicates,
        // summary and progress are still worked out.
        const bool harvest = ADIF::FindOverride(qsoCallsign, QString()) == -1;
        int dupCount = 0;
        if (!empty) {
            scope.step(7);
            Capture& cap = capture();
            const QString capCall = cap.Callsign.text();
            const QString capMode = cap.Mode.text();
            const QString capBand = cap.GetCaptureBand();
            const QString userMode = Options::UserMode1Combo();
            // Counts the rows without the QSO being entered, so it can be one less than matches.
            int previous = 0;
            bool newest = true;
            // The recordset is sorted by start time ascending, so starting at its end visits the
            // newest QSO first. The summary and the rule that the first value wins both rest on
            // this direction.
            sorted.moveLast();
            scope.step(8);
            for (; !sorted.bof(); sorted.movePrevious()) {
                // The step to the older row stands in the loop header, so continue still moves on.
                if (currentRow != 0 && sorted.bookmark().rowid == currentRow)
                    continue;
                ++previous;
                const QString call = sorted.value(QStringLiteral("Call")).toString();
                const QString mode = sorted.value(QStringLiteral("Mode")).toString();
                const QString band = sorted.value(QStringLiteral("Band")).toString();
                const QString card = sorted.value(QStringLiteral("QSL_Rcvd")).toString().toUpper();
                const QString lotw = sorted.value(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD")).toString().toUpper();
                const QString eqsl = sorted.value(QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD")).toString().toUpper();
                // Duplicates are judged against the Capture window's callsign, band and mode, not
                // against qsoCallsign. Case is ignored, and date and frequency play no part.
                if (call.compare(capCall, Qt::CaseInsensitive) == 0 && mode.compare(capMode, Qt::CaseInsensitive) == 0 &&
                    band.compare(capBand, Qt::CaseInsensitive) == 0)
                    ++dupCount;
                // Case counts here, unlike in the duplicate test above.
                const bool exact = call == qsoCallsign;
                if (harvest) {
                    for (int item = 0; item < Item::Count; ++item) {
                        harvestItem = item;
                        if (item == Item::Comment) {
                            const QString comment = sorted.value(QStringLiteral("Comment")).toString().trimmed();
                            if (!showComments || comment.isEmpty())
                                continue;
                            // Set before the size limit is checked, so the comments window is
                            // shown even if a line did not fit.
                            commentFound = true;
                            const double begin = sorted.value(QStringLiteral("QSO_Begin")).toDouble();
                            const QString line = PanelFormat::FormatDate(begin, QStringLiteral("yyyy-mm-dd @ hh:nn")) +
                                                 QStringLiteral(" > ") + comment + QStringLiteral(" (") + call +
                                                 QStringLiteral(")\r\n");
                            // Once a line has been refused no older one is added, not even a short
                            // one, so the text has no gaps in time.
                            if (commentsFull)
                                continue;
                            // With 64,980 characters gathered, a line of 40 would make 65,020 and
                            // is refused. Prepending while walking back in time leaves the oldest
                            // comment at the top and the newest at the bottom.
                            if (commentsText.size() + line.size() < kCommentsLimit)
                                commentsText.prepend(line);
                            else
                                commentsFull = true;
                            continue;
                        }
                        // An item that already has a value keeps it. If the newest QSO has no QTH,
                        // the second has Boston and the third Denver, Boston stays.
                        if (!harvestedItem(item, exact) || !GetPrevQSOField(static_cast<qint16>(item)).isEmpty())
                            continue;
                        const QString value = prevRowText(sorted, item);
                        if (value.isEmpty())
                            continue;
                        // The callsign is stored once, along with the first value found. The
                        // record becomes valid only through a harvested value; comments alone do
                        // not make it so.
                        if (!GetPrevQSOValid())
                            SetPrevQSOField(Item::Call, filterCallsign);
                        SetPrevQSOValid(true);
                        SetPrevQSOField(static_cast<qint16>(item), value);
                        Common::DebugLog(QStringLiteral("  ") + QSOFieldName(item) + QStringLiteral(" = ") + value);
                        if (item == Item::GRIDSQUARE) {
                            // Judged on the row that gave the grid. A card status from the
                            // confirming set is enough, but a LotW confirmation must also list G
                            // among its items: status Y with "SG" confirms the grid, status Y with
                            // "S" does not.
                            const QString lotwItems =
                                sorted.value(QStringLiteral("APP_Varnoke_LotWConfirmation")).toString().toUpper();
                            SetPrevQSOGridConfirmed(confirmingStatus(card) ||
                                                    (confirmingStatus(lotw) && lotwItems.contains(QLatin1Char('G'))));
                        }
                    }
                    harvestItem = -1;
                }
                // Reached after the skip above, so the newest row is never the QSO being entered.
                // The summary is kept for every lookup, the DDE boxes only for a DDE request.
                if (newest) {
                    newest = false;
                    if (ddeRequest) {
                        dde.LastQSODateTime.setText(GetQSOField(sorted, Item::QSO_Begin));
                        dde.LastQSOFreq.setText(
                            PanelFormat::FormatNumber(sorted.value(QStringLiteral("Freq")).toDouble(), kFreqFormat));
                        dde.LastQSOBand.setText(band);
                        dde.LastQSOMode.setText(mode);
                        dde.LastQSOCQ.setText(sorted.value(QStringLiteral("CQZ")).toString());
                        dde.LastQSOQSLRcvd.setText(sorted.value(QStringLiteral("QSL_Rcvd")).toString());
                    }
                    prevQSOPass.lastQSOInfo = lastQSOSummary(sorted);
                }
                // QSOs under another form of the callsign do not count towards this callsign's
                // progress.
                if (showProgress && exact) {
                    const QString sent = sorted.value(QStringLiteral("QSL_Sent")).toString().toUpper();
                    status = UpdateCallsignProgress(band, mode, card, sent, lotw, eqsl, status);
                    // A mode whose progress field is 17 is counted a second time as RTTY, so one
                    // QSO can mark both fields.
                    if (ModeProgressField(mode) == 17)
                        status = UpdateCallsignProgress(band, QStringLiteral("RTTY"), card, sent, lotw, eqsl, status);
                }
            }
            scope.step(9);
            if (showProgress)
                showCallsignProgress(qsoCallsign, status);
            if (showComments) {
                comments.Display.setText(commentsText);
                if (commentFound) {
                    comments.setVisible(true);
                    // Puts the cursor after the last line, where the newest comment stands.
                    comments.Display.setSelStart(static_cast<int>(comments.Display.text().size()));
                } else {
                    comments.hide();
                }
            }
            if (ddeRequest)
                dde.LastQSOCount.setText(QString::number(previous));
        } else {
            // Without previous QSOs the comments window is hidden, whereas the progress window
            // still appears, with the initial status.
            if (showComments)
                comments.hide();
            if (showProgress)
                showCallsignProgress(qsoCallsign, status);
        }
        scope.step(10);
        CloseQuietly(sorted);
        // Written for every lookup, not only for a DDE request, and 0 when there are no previous
        // QSOs.
        dde.DupCount.setText(QString::number(dupCount));
        if (Common::GetDebug()) {
            Common::DebugLog(scope.name() + QStringLiteral(" results"));
            const char* const names[] = {"LastQSODateTime", "LastQSOFreq", "LastQSOBand", "LastQSOMode",
                                         "LastQSOCQ",       "LastQSOQSLRcvd", "LastQSOCount", "DupCount"};
            for (size_t i = 0; i < std::size(names); ++i)
                Common::DebugLog(QStringLiteral("   ") + QString::fromLatin1(names[i]) + QStringLiteral(" = ") +
                                 lastQSOItems[i]->text());
            Common::DebugLog(scope.name() + QStringLiteral(" complete"));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + QString::number(scope.reached().value_or(0)));
        QSOItemPanels& items = qsoItemPanels();
        Common::WriteErrorLog(QStringLiteral("Call: ") + items.Fieldbox[Item::Call].text());
        Common::WriteErrorLog(QStringLiteral("Begin: ") + items.Fieldbox[Item::QSO_Begin].text());
        Common::WriteErrorLog(QStringLiteral("Freq: ") + items.Fieldbox[Item::Freq].text());
        Common::WriteErrorLog(QStringLiteral("Mode: ") + items.Fieldbox[Item::Mode].text());
        Common::WriteErrorLog(QStringLiteral("theFilter: ") + filter);
        Common::WriteErrorLog(QStringLiteral("theCapture: ") + caption);
        // Still set only when the failure happened inside the item loop; it then names the item
        // being harvested.
        if (harvestItem >= 0) {
            Common::WriteErrorLog(QStringLiteral("I = ") + QString::number(harvestItem));
            // Reading the item may fail again. That second error is dropped so that the recordset
            // is still closed below.
            try {
                Common::WriteErrorLog(QStringLiteral("CorvelModule.GetQSOField(SortedQSORecordset, I) = ") +
                                      GetQSOField(sorted, harvestItem));
            } catch (const std::exception&) {
            }
        }
        CloseQuietly(sorted);
    }
}

} // namespace CorvelModule

// The filter box chooses the rows and callsign is the one the exact items must match.
// SetLastFilter gets 0 for the whole log, 1 for previous QSOs and 3 for an entity filter that is
// left standing.
void LogPageDisplay::ShowPrevQSOs(const QString& callsign, bool remoteRequest, qint16 focusMode,
                              bool ignoreContestMode) {
    Common::ProcedureScope scope("CorvelMain");
    scope.step(1);
    try {
        Common::DebugLog(scope.name() + QStringLiteral(" Callsign = ") + callsign);
        SetRowColFocus(focusMode);
        // An empty filter box shows the whole log again.
        if (FilterField.text().isEmpty()) {
            SetLastFilter(0);
            CorvelModule::FilterDisplay(QString(), QStringLiteral("Filter: None "), true, false);
            Common::DebugLog(scope.name() + QStringLiteral(" complete, no FilterField"));
            return;
        }
        // The Log Page Display shows the QSOs with the filter box's callsign
        // in its portable forms, and their values are harvested in one pass.
        scope.step(2);
        // The entity branch runs no harvest, so the previous-QSO values, the summary and the match
        // count stay as the last lookup left them.
        if (DDEServerModule::GetNewEntryLogFilterKind() == QLatin1String("entity")) {
            // A "newentry" command that asked for the entity's QSOs has
            // applied the DXCC filter: it stays.
            SetLastFilter(3);
        } else {
            // Both callsigns as given: the harvest's own items come only
            // from QSOs logged as the QSO callsign, letter for letter.
            SetLastFilter(1);
            CorvelModule::FilterPrevQSOs(FilterField.text(), callsign, remoteRequest, ignoreContestMode);
        }
        platform::forms::doEvents();
        scope.step(4);
        CorvelModule::UpdateCaption(QString());
        // Only focus mode 3 moves the focus to the filter box, and only with the window visible on
        // its first tab and no DDE command having declined the focus.
        if (focusMode == 3 && MainFrame::CurrentTab() == 0 && !DDEServerModule::GetDeclineFocus() &&
            MainFrame::Visible())
            qsoItemPanels().SafeFocus(FilterField, false);
        SelectFilterTextboxContents();
        CorvelModule::EnableLogActions(true, QString(), false);
        Common::DebugLog(scope.name() + QStringLiteral(" complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", State = ") + QString::number(scope.reached().value_or(0)) +
                                   QStringLiteral(", CorvelMain.FilterField.Text = ") + FilterField.text());
    }
}

// Does nothing while another command runs. The box gets the base callsign, while the callsign as
// given is passed on, so rows are found by the base form and the exact items still need the full
// one.
void LogPageDisplay::DoShowPrevQSOs(const QString& callsign) {
    if (logSession().lock().commandInProgress())
        return;
    Common::ProcedureScope("CorvelMain").guard([&] {
        // Held until the guarded block is left, so it also covers the events handled by the last
        // doEvents, and is released when an exception ends the block.
        Common::CommandLockScope lock(logSession().lock());
        FilterField.setText(Common::BaseCallsign(callsign));
        ShowPrevQSOs(callsign, false, 0, false);
        platform::forms::doEvents();
    });
}
