/*
 * Remembers the log display before a modification of many QSOs and puts it back afterwards. take()
 * fills the fields from the filter link and the current row, and restore() hands them back through
 * the same link. OfferRecompute stands apart and uses none of that state.
 */
#include "tools/DisplayRestore.h"

#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

// Expects a fresh object: caption, row and locator are assigned only when there is something to
// store, so row stays -1 without a current QSO.
void SavedDisplay::take() {
    LogDisplayFilterLink& link = Link<LogDisplayFilterLink>::current();
    filter = link.GetLogFilter();
    const QString frame = link.FilterCaption();
    if (!filter.isEmpty() && frame.size() > 8)
        caption = frame.mid(8);
    const dao::Recordset& shown = LogDisplayRecordset();
    if (shown.isOpen() && shown.recordCount() > 0 && !shown.eof() && !shown.bof()) {
        row = shown.bookmark().rowid;
        const dao::Value begin = shown.value(QSOFieldName(Item::QSO_Begin));
        if (!begin.isNull())
            locator = QStringLiteral("(Call = '") + shown.value(QSOFieldName(Item::Call)).toString() +
                      QStringLiteral("') and (QSO_Begin = #") + Common::ISODateTime(begin.toDouble(), QStringLiteral(" ")) +
                      QStringLiteral("#)");
    }
}

void SavedDisplay::restore() const {
    LogDisplayFilterLink& link = Link<LogDisplayFilterLink>::current();
    if (filter.isEmpty()) {
        link.FilterDisplay(QString(), QStringLiteral("Filter: None"), false);
        // Row -1 skips the search and goes straight to the usual position, as does a QSO that is
        // no longer found.
        if (row < 0 || !link.MoveLogDisplayToRow(row))
            link.RestoreLogPosition();
    } else {
        // Here the move comes before the filter and its result is ignored: the filter is applied
        // whether or not the QSO was found.
        if (row >= 0)
            link.MoveLogDisplayToRow(row);
        link.FilterDisplay(filter, QStringLiteral("Filter: ") + caption, false);
    }
}

void OfferRecompute(const QString& opening) {
    // The connection only chooses the question's wording; after Yes both recompute calls below are
    // made either way.
    const bool pelvatch = DDEClientModule::ServerConnected(4);
    const QString prompt =
        opening + QStringLiteral(" may require recomputation of realtime award progress in Varnoke and Pelvatch; do you want ") +
        (pelvatch ? QStringLiteral("Varnoke and Pelvatch to perform recompute operations now?")
                  : QStringLiteral("Varnoke to perform a recompute operation now?"));
    if (platform::Dialogs::current().msgBox(prompt, platform::vbYesNo, QStringLiteral("Varnoke Modify QSOs")) !=
        platform::vbYes)
        return;
    Link<CheckProgressLink>::current().RunRecomputeNow(true);
    DDEClientModule::StandalonePLFilteredRecompute(QString(), false);
}

} // namespace CorvelModule
