#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// What the log's code asks of the entity and subdivision databases (the
// DXCC progress table is one row per entity; the content migration checks
// subdivisions). The reference data installs its own; until then there is no
// entity database.
class EntityDatabaseLink {
public:
    virtual ~EntityDatabaseLink() = default;

    // The entity table (a handle; not open without an entity database).
    virtual dao::Recordset GetDXCCRecordset() { return dao::Recordset(); }
    // The entity database's version, "" when unknown.
    virtual QString GetDXCCDatabaseVersion() { return QString(); }
    // The open log's Progress table lists exactly the database's entities.
    virtual bool DXCCProgressIsConsistent() { return false; }
    // The entity's name for a country code text ("" for a code no entity has).
    virtual QString GetDXCCEntity(const QString& entityCode) {
        (void)entityCode;
        return QString();
    }
    // Two letters, primary and secondary subdivision: "Y" invalid, "N" valid.
    virtual QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary) {
        (void)entityCode;
        (void)primary;
        (void)secondary;
        return QStringLiteral("NN");
    }
};
