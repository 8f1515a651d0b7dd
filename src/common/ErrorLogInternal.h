#pragma once

#include <QString>

class QFile;

// State of the error log shared by the line writer (ErrorLog.cpp) and the run
// header (RunHeader.cpp). Not for use elsewhere.
namespace Common::errorlog {

struct State {
    QString pathname;          // the file written
    double startTime = 0;      // UTC start of the run, whole seconds; stamps the header
    bool headerWritten = false;
    bool headerInProgress = false; // lines logged while the header is written get no second header
    bool debug = false;
    bool logHasContent = false;
    QFile* file = nullptr;     // open only during one WriteErrorLog call
    int depth = 0;             // nesting of WriteErrorLog (the header's hooks may log)
};

State& state();

// The program's folder + "/ErrorLog.txt".
QString defaultPathname();

// Appends one line (CR LF, Windows-1252; control characters of the text
// escaped) to the open file; nothing when it is not open.
void writeRawLine(const QString& text);

// Writes the run separator, the header items and the monitor lines to the open
// file, then sets the header-written and log-has-content flags and calls the
// caption hook.
void writeRunHeader();

} // namespace Common::errorlog
