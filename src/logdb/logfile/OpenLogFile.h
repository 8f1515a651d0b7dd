#pragma once

#include "logdb/logfile/LogFile.h"

#include <array>

// The open log as one object: its connection, pathname, recordsets, flags and
// user-item bindings, and the filter text of its deleted entities. The
// program reaches it through the functions of LogFile.h; the log's own code
// that keeps it (LogFile.cpp, QTHRecordsets.cpp) reaches it here.
namespace CorvelModule {

struct OpenLogFile {
    // The open log's connection, or the connection a schema step opened for its own use.
    dao::Database database;
    // The pathname given to the most recent opening (kept after the log is closed).
    QString pathname;
    dao::Recordset log;
    dao::Recordset display;
    dao::Recordset qth;
    dao::Recordset qthSorted;
    dao::Recordset settings;
    dao::Recordset progress;
    dao::Recordset progressDisplay[2];
    bool open = false;
    bool opening = false;
    bool dxccRecompute = false;
    // The my QTHs tab's myQTH holds unsaved changes.
    bool qthModified = false;
    std::array<qint16, kUserItemBindingCount> userItemBindings{-1, -1, -1, -1};
    QString deletedEntityExpression;
};

OpenLogFile& TheOpenLog();

} // namespace CorvelModule
