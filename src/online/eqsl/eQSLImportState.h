#pragma once

// What one eQSL inbox import keeps (not for other areas).
#include <QFile>
#include <QtGlobal>

#include <memory>

namespace eQSL::detail {

struct eQSLImportRun {
    qint32 expectedRecords = -1;
    qint32 updatedQSOs = 0;
    qint32 swlReports = 0;
    // Records whose work ended in a program error, and records for which no
    // logged QSO was found.
    qint32 recordFailures = 0;
    qint32 unmatchedRecords = 0;
    std::unique_ptr<QFile> swl;
};

eQSLImportRun& importRun();

} // namespace eQSL::detail
