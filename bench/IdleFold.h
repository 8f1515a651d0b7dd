#pragma once

// The program idle, as while the operator reads a command's results: the
// fold of the write-ahead log into the log file that a long command leaves
// for an idle moment is done before the bench goes on (untimed).
#include "logdb/logfile/LogFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace benchlog {

// Runs the event loop until the armed checkpoint has run, at most `limitMs`.
inline void waitForIdleFold(int limitMs) {
    QElapsedTimer idle;
    idle.start();
    while (CorvelModule::CheckpointLogPending() && idle.elapsed() < limitMs) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

} // namespace benchlog
