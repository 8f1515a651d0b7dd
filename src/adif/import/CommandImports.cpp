/*
 * Runs ADIF text that arrives by command instead of from a file the user picks: one path logs the
 * QSOs it describes, the other filters the log display to the QSO it describes. Both first settle
 * the current QSO, then feed a working copy of the text to Parse until it is used up. Parse hands
 * the records to the callback it is given, a RecordImporter or SelectImportedRecord. Exceptions
 * end in ReportError with a state number, and the shared import state carries the outcome to the
 * caller.
 */
#include "adif/import/CommandImports.h"

#include "adif/import/UserItemTags.h"
#include "adif/AdifParse.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportState.h"
#include "adif/import/RecordImport.h"
#include "common/ErrorLog.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "platform/core/OleDate.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"

namespace ADIF {

namespace {

// An exception while asking counts as holding no QSOs, so the callers skip the steps that need a
// current QSO instead of giving up the whole command.
bool holdsQSOs(dao::Recordset& rs) {
    try {
        return rs.isOpen() && rs.recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The check of the current QSO: the unsaved changes of an invalid current
// QSO are discarded.
void dropInvalidEdit(dao::Recordset& rs) {
    // The empty end is filled first, so that ValidFields judges the QSO with it in place. An edit
    // is cancelled only if one is open.
    CorvelModule::FillEmptyQSOEnd();
    if (!Link<CurrentQSOLink>::current().ValidFields(false) && rs.editMode() != dao::EditMode::None)
        rs.cancelUpdate();
}

} // namespace

void Process(const QString& text, dao::Recordset& rs, bool external) {
    ImportContext context;
    // Raised before the steps below and put into the error report, where it tells how far the call
    // got.
    int state = 1;
    try {
        if (holdsQSOs(rs)) {
            state = 2;
            CorvelModule::FillEmptyQSOEnd();
            state = 3;
            if (!Link<CurrentQSOLink>::current().ValidFields(false) && rs.editMode() != dao::EditMode::None) {
                state = 4;
                rs.cancelUpdate();
            }
        }
        ImportState& s = context.state;
        s.NewMyQTHDefined = false;
        QString buffer = text;
        state = 5;
        ClearRecord(context.record);
        SetImportUDFADIFFlag();
        state = 7;
        // Nothing but Parse shortens buffer here, so its calls must use the text up or the loop
        // does not end. This is also how several records in one text are worked through.
        while (!buffer.isEmpty()) {
            state = 8;
            Parse(context, buffer, rs, false, false, ImportMode::Record, external, RecordImporter{context, false, false, external});
        }
        // A myQTH the record defined takes its place in the sorted list.
        if (s.NewMyQTHDefined)
            ResortMyQTHsAfterImport();
        if (holdsQSOs(rs)) {
            state = 9;
            CorvelModule::EnableLogActions(true, QString(), false);
            state = 10;
            currentQSONotices().enableItemBoxes(true);
        }
        state = 11;
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.Process; state = ") + QString::number(state));
    }
}

void Find(const QString& text) {
    ImportContext context;
    int state = 1;
    try {
        dao::Recordset shown = logSession().display().displayRecordset();
        if (holdsQSOs(shown)) {
            state = 2;
            dropInvalidEdit(shown);
        }
        state = 5;
        ImportState& s = importState();
        // Cleared before parsing, so that a true afterwards comes from a record of this text and
        // not from an earlier search.
        s.FindFilterApplied = false;
        QString buffer = text;
        // (The user items' import flag stays as the last import left it.)
        ClearRecord(context.record);
        state = 7;
        while (!buffer.isEmpty()) {
            // The display's recordset anew before every call: a record's
            // filter replaces it.
            dao::Recordset rs = logSession().display().displayRecordset();
            Parse(context, buffer, rs, false, false, ImportMode::Find, false,
                  [](QSORecord& rec, dao::Recordset&) { SelectImportedRecord(rec); });
        }
        state = 8;
        // Fetched once more, because the filter of the last record may have replaced the recordset
        // that shown held.
        if (holdsQSOs(shown = logSession().display().displayRecordset())) {
            CorvelModule::EnableLogActions(true, QString(), false);
            state = 9;
            currentQSONotices().enableItemBoxes(true);
        }
        state = 11;
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.Find; state = ") + QString::number(state));
    }
}

void SelectImportedRecord(const QSORecord& r) {
    int state = 1;
    try {
        Common::DebugLog(QStringLiteral("ADIF.SelectImportedRecord"));
        // Date, time and callsign are all needed to single out a QSO. A record that lacks one
        // leaves the display's filter and FindFilterApplied as they were.
        if (!r.import().ImportedQSODate.given) {
            Common::DebugLog(QStringLiteral("   QSO date not specified"));
            return;
        }
        if (!r.import().ImportedTimeOn.given) {
            Common::DebugLog(QStringLiteral("   QSO time not specified"));
            return;
        }
        if (!r.import().ImportedFieldValid[Item::Call]) {
            Common::DebugLog(QStringLiteral("   QSO callsign not specified"));
            return;
        }
        const QString date = r.import().ImportedQSODate.text;
        const QString time = r.import().ImportedTimeOn.text;
        // Date 20240315 and time 0412 give "2024-03-15 04:12". The digits are not checked here;
        // text that makes no date is turned down by the parse below.
        QString begin = date.mid(0, 4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2) +
                        QLatin1Char(' ') + time.mid(0, 2) + QLatin1Char(':') + time.mid(2, 2);
        if (time.size() == 6) {
            bool ok = false;
            int seconds = time.mid(4, 2).toInt(&ok);
            // Only a six-character time brings seconds: 041207 adds ":07", while 041275 and 0412xx
            // add ":00", so unusable seconds do not stop the search.
            if (!ok || seconds < 0 || seconds > 59)
                seconds = 0;
            begin += QLatin1Char(':') + QString::number(seconds).rightJustified(2, QLatin1Char('0'));
        }
        double when = 0;
        if (!platform::ole::parse(begin, when)) {
            Common::DebugLog(QStringLiteral("   invalid QSO date not specified"));
            return;
        }
        // The callsign is a literal of the filter, which the layer binds; the
        // doubled apostrophes keep any value one literal.
        const QString call = r[Item::Call];
        const QString stamp = Common::ISODateTime(when, QStringLiteral(" "));
        const QString filter = QStringLiteral("QSO_Begin = #") + stamp + QStringLiteral("# AND Call = '") +
                               QString(call).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        // The title shows the callsign as it was given, without the doubled apostrophes. The flag
        // is set after FilterDisplay has returned, so a filter that threw does not count as
        // applied.
        Link<LogDisplayFilterLink>::current().FilterDisplay(filter, call + QStringLiteral(" at ") + stamp, false);
        importState().FindFilterApplied = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.SelectImportedRecord; state = ") + QString::number(state));
    }
}

} // namespace ADIF
