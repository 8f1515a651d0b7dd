// Whether the open log's DXCC progress table still lists exactly the
// entities of the entity database (same country codes, same prefixes).

#include "reference/entities/EntityDatabase.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"
#include "reference/RefDbHelpers.h"

namespace CorvelModule {

namespace {

// A copy of the recordset's rows ordered by the field; the shared cursor
// keeps its position, filter and order.
dao::Recordset orderedCopy(const dao::Recordset& shared, const QString& field) {
    dao::Recordset clone = shared.clone();
    // In DAO a sort order takes effect only in a recordset opened afterwards from the sorted one,
    // hence the second recordset; the clone is not needed after that.
    clone.setSort(field);
    dao::Recordset ordered = clone.openRecordset();
    clone.close();
    return ordered;
}

} // namespace

// Walks both tables side by side in prefix order and stops at the first difference. The result
// becomes true only when both run out of rows at the same step.
bool DXCCProgressIsConsistent() {
    Common::DebugLog(QStringLiteral("CorvelModule.DXCCProgressIsConsistent"));
    bool result = false;
    // Declared outside the try so that the handler can close whichever of them was already open.
    dao::Recordset entities, progress;
    try {
        dao::Recordset sharedProgress = GetProgressRecordset();
        dao::Recordset sharedEntities = GetDXCCDynaset();
        sharedProgress.moveFirst();
        sharedEntities.moveFirst();
        // Different row counts settle the answer as false without making the sorted copies.
        if (sharedProgress.recordCount() == sharedEntities.recordCount()) {
            entities = orderedCopy(sharedEntities, QStringLiteral("DXCCPrefix"));
            progress = orderedCopy(sharedProgress, QStringLiteral("Prefix"));
            entities.moveFirst();
            progress.moveFirst();
            while (true) {
                const dao::Value code = entities.value(QStringLiteral("CountryCode"));
                // The entity's code is turned into plain decimal text to compare with the progress
                // text, so code 1 matches "1" but not "001". A Null code compares as empty text.
                if ((code.isNull() ? QString() : QString::number(code.toLongLong())) != refdb::text(progress, "CountryCode"))
                    break;
                if (refdb::text(entities, "DXCCPrefix") != refdb::text(progress, "Prefix"))
                    break;
                entities.moveNext();
                progress.moveNext();
                if (entities.eof()) {
                    result = progress.eof();
                    break;
                }
                if (progress.eof())
                    break;
                // Lets waiting events run between rows. The walk uses its own copies, so a handler
                // that moves a shared cursor does not disturb it.
                platform::forms::doEvents();
            }
            entities.close();
            progress.close();
        }
        Common::DebugLog(QStringLiteral("CorvelModule.DXCCProgressIsConsistent complete"));
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DXCCProgressIsConsistent"));
        for (dao::Recordset* rs : {&entities, &progress}) {
            // Each close has its own try, so a failure with the first recordset does not keep the
            // second from being closed.
            try {
                if (rs->isOpen())
                    rs->close();
            } catch (const std::exception&) {
            }
        }
        return false;
    }
}

} // namespace CorvelModule
