// The DXBase prefix database a DXBase file import resolves entities with.
#include "adif/import/FileImport.h"
#include "adif/import/RecordSteps.h"

#include "common/ErrorLog.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Paths.h"
#include "reference/RefDbHelpers.h"

#include <QFileInfo>

namespace ADIF {

namespace {

// Members are destroyed in reverse order, so the recordset goes before the database it was opened
// from.
struct DXBaseDatabase {
    dao::Database db;
    dao::Recordset prefixes;
};

DXBaseDatabase& dxbase() {
    static DXBaseDatabase state;
    return state;
}

} // namespace

namespace RecordSteps {
dao::Recordset& DXBasePrefixRecordset() { return dxbase().prefixes; }
} // namespace RecordSteps

QString DXBPrefixDatabasePath() {
    return platform::sys::readablePath(QStringLiteral("Databases/DXBPrefix.mdb"));
}

// Closing first makes a repeated call start afresh. The index is set last because it belongs to
// the opened table. An error at any step, a missing file included, is logged and whatever was
// already open is closed again.
bool OpenDXBDatabase() {
    CloseDXBDatabase();
    DXBaseDatabase& s = dxbase();
    const QString path = DXBPrefixDatabasePath();
    try {
        // (Opening a missing file would make an empty one.)
        if (!QFileInfo::exists(path))
            dao::err::raise(dao::err::FileNotFound, path);
        s.db = refdb::openReference(path);
        s.prefixes = s.db.openRecordset(QStringLiteral("Prefix"), dao::RecordsetType::Table, true);
        s.prefixes.setIndex(QStringLiteral("DXBPrefix"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.OpenDXBDatabase"));
        CloseDXBDatabase();
        return false;
    }
}

// Also runs when nothing or only part was opened, hence the isOpen test. The recordset is closed
// before its database, and the final assignment drops the old database object even when closing it
// threw.
void CloseDXBDatabase() {
    DXBaseDatabase& s = dxbase();
    try {
        refdb::closeQuietly(s.prefixes);
        if (s.db.isOpen())
            s.db.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.CloseDXBDatabase"));
    }
    s.db = dao::Database();
}

} // namespace ADIF
