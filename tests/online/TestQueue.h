/*
 * Creates a PrintQueue table in a new database file and hands its recordset out through
 * QSLQueueLink, so that code under test works on real rows while the test looks on. Rows go in
 * with add and are read back by CALL with value. A sort request is carried out by reopening the
 * recordset in the asked order; requests to complete or remove entries are merely recorded. All of
 * these share rs, which SortQSL replaces.
 */
#pragma once

// A QSL queue of its own in a small database, played to the online uploads
// as the QSL area's queue.
#include "online/QSLQueueLink.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include <QMap>

inline const char* const kQueueFields[] = {"CALL",      "RST_SENT", "RST_RCVD", "MODE",     "FREQ",    "BAND",
                               "VIA",       "NOTES",    "ENABLED",  "MYQTHID",  "BAND_RX", "FREQ_RX",
                               "PROP_MODE", "SAT_NAME", "SAT_MODE", "STATION_CALLSIGN", "SUBMODE"};

class TestQueue final : public QSLQueueLink {
public:
    explicit TestQueue(const QString& file) {
        db = dao::Engine::instance().createDatabase(file);
        dao::TableDef t = db.createTableDef(QStringLiteral("PrintQueue"));
        for (const char* f : kQueueFields)
            t.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Text, 64));
        t.appendField(dao::FieldInfo::make(QStringLiteral("QSO_BEGIN"), dao::FieldType::Date));
        t.appendField(dao::FieldInfo::make(QStringLiteral("QSL_DATE"), dao::FieldType::Date));
        // The definition has to be appended before the next line can open the table by name.
        db.appendTableDef(t);
        rs = db.openRecordset(QStringLiteral("PrintQueue"));
    }
    ~TestQueue() override {
        // The recordset goes first, since it was opened from db.
        rs.close();
        db.close();
    }
    // The keys of values must be PrintQueue columns. QSO_BEGIN and QSL_DATE are written after the
    // loop, so they win over entries of the same name. The returned rowid can be compared with
    // what lands in removed.
    qint64 add(const QMap<QString, QString>& values, const QString& begin) {
        rs.addNew();
        for (auto it = values.begin(); it != values.end(); ++it)
            rs.setValue(it.key(), dao::Value(it.value()));
        double when = 0;
        platform::ole::parse(begin, when);
        rs.setValue(QStringLiteral("QSO_BEGIN"), dao::Value::date(when));
        rs.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(platform::ole::kNoDate));
        rs.update();
        return rs.lastModified().rowid;
    }
    QString value(const QString& call, const char* field) {
        rs.findFirst(QStringLiteral("CALL = '") + call + u'\'');
        return rs.noMatch() ? QStringLiteral("<none>") : rs.value(QLatin1String(field)).toString();
    }
    dao::Recordset QueueRecordset() override { return rs; }
    void SortQSL(const QString& expression) override {
        sorts << expression;
        rs.close();
        rs = db.openRecordset(QStringLiteral("PrintQueue"), QString(), expression);
    }
    void ProcessPrintedQSLs() override { ++completions; }
    // The rows stay in the table, so value can still read an entry after its removal was asked
    // for.
    void RemoveQueueEntries(const QList<qint64>& rowids) override { removed << rowids; }

    dao::Database db;
    dao::Recordset rs;
    QStringList sorts;
    int completions = 0;
    QList<qint64> removed;
};

