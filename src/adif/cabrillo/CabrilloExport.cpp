#include "adif/cabrillo/CabrilloExport.h"

#include "adif/cabrillo/Cabrillo.h"
#include "adif/export/ExportWriters.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/Error.h"

#include <QTextStream>
#include <functional>

namespace {

// Runs a writer on a text buffer and hands the buffer to the export file;
// false when the writer refused or the file could not take it (then nothing
// of it is written).
bool writeThrough(const std::function<bool(QTextStream&)>& writer) {
    QString text;
    QTextStream out(&text);
    if (!writer(out))
        return false;
    out.flush();
    try {
        ADIF::WriteExportText(text);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

} // namespace

namespace Cabrillo {

bool WriteExportHeaderToFile() {
    return writeThrough([](QTextStream& out) { return WriteExportHeader(out); });
}

bool ExportQSOToFile(const dao::Recordset& row) {
    const QSORecord qso = QSORecord::fromRow(row);
    return writeThrough([&qso](QTextStream& out) { return ExportQSO(qso, out); });
}

bool WriteExportTrailerToFile() {
    return writeThrough([](QTextStream& out) { return WriteExportTrailer(out); });
}

} // namespace Cabrillo
