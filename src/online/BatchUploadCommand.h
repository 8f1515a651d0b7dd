#pragma once

#include <QString>

#include <functional>

// The frame of a service's batch upload command (the QSL tab's upload button
// and Sync All): the current QSO completed, checked and saved first (a QSO
// with invalid items refuses the command, naming the operation), then the
// service's run; "QSL via" enabled again and the command in progress cleared
// on every way out, a failure reported under the trace name. The result is
// run's (true when QSOs were uploaded); false when the QSO was refused.
namespace Online {
bool RunBatchUploadCommand(const QString& operation, const QString& saveCaller, const QString& trace,
                           const std::function<bool()>& run);
} // namespace Online
