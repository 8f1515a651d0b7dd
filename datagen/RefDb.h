#pragma once

// Writes the entity database (DXCC.mdb) and the two subdivision databases
// through the program's database layer, so that they carry the layer's
// table definitions (field types and sizes, index names) and read back as
// the program expects: table-type recordsets on index "PrimaryKey", Seek by
// key without regard to case.

#include "datagen/EntityData.h"
#include "datagen/SubdivisionData.h"

#include "platform/dao/Schema.h"

#include <QString>
#include <vector>

namespace datagen {

struct TableLayout {
    QString name;
    std::vector<dao::FieldInfo> fields;
    std::vector<dao::IndexInfo> indexes;
};

// The layouts the generators create.
TableLayout dxccLayout();
TableLayout prefixLayout();
TableLayout callsignLayout();  // Callsign, DXCCPrefix, Location
TableLayout locationLayout();
TableLayout entitySettingsLayout();  // Name, Value
TableLayout primariesLayout();
TableLayout primaryLayout(int dxccId);   // Primary_<nnn>
TableLayout secondariesLayout();
TableLayout secondaryLayout(int dxccId); // Secondary_<nnn>
TableLayout subdivisionSettingsLayout(); // Version, Date, SourceFolder

struct SourceInfo {
    QString date;          // "yyyy-mm-dd": the date of the source data
    QString sourceFolder;  // where the source file lives
};

// Each file is built beside its final path and moved into place when
// complete, so a failed run never leaves a half-written database behind.
// Throws Error (or the layer's platform::Error) on failure.
void writeEntityDatabase(const EntityData& data, const QString& path);
void writeSubdivisionDatabases(const SubdivisionData& data, const SourceInfo& source,
                               const QString& primaryPath, const QString& secondaryPath);

} // namespace datagen
