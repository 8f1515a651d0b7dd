#pragma once

#include <QString>

#include <functional>

// Selecting the QSOs of the Log Page Display whose callsigns a file lists,
// as the advanced filter window asks for it: the file read line by line,
// each line's first token taken when it is a callsign, the Select item of
// every displayed QSO with that callsign set to "Y" (nothing is set to "N"),
// a running count, an Abort and the counts at the end.
namespace CorvelModule {

// The text without its leading and trailing blanks; tabs stay.
QString TrimBlanks(const QString& text);

// The line's token: the line without its leading and trailing blanks, cut
// before its first comma, else its first blank, else its first "|", else
// its first ";", else its first tab.
QString CallsignFileToken(const QString& line);

struct CallsignFileCounts {
    qint64 lines = 0;
    qint64 callsigns = 0; // tokens that are callsigns
    qint64 qsos = 0;      // QSOs set, counted each time (a callsign listed twice counts twice)
};

// What the run shows and asks while it runs.
struct CallsignFileWindow {
    std::function<void(const QString& caption)> count; // the running count
    std::function<bool()> aborted;
};

// The run over the file (its caller holds the command lock and chose the
// file). A line that cannot be read ends the run with the message "Error
// while reading line n - ..." and the counts reached; the results message
// follows in every case but a failure, which is reported.
CallsignFileCounts SelectFromCallsignFile(const QString& pathname, const CallsignFileWindow& window);

// The results message's text.
QString CallsignFileResults(const CallsignFileCounts& counts);

} // namespace CorvelModule
