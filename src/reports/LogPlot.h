#pragma once

#include <QString>

#include <functional>

// The plot of the Log Page Display's QSOs on the entity-lookup sibling's
// world map: one message per QSO and grid square with the QSO's prefix,
// band, mode, call, frequency, square and two confirmation letters.
namespace CorvelModule {

// The two letters of a QSO: of its entity and of its grid square ("W"
// worked, "R" requested, "C" confirmed, "V" verified, "" not counted).
struct PlotLetters {
    QString progress;
    QString gridProgress;
};

// The letters from the QSO's card received and card sent items, its LoTW
// and eQSL received items and its LoTW confirmation text (a "G" in it: LoTW
// confirmed the square); eQSL counts only with eqslCounts.
PlotLetters PlotConfirmation(const QString& card, const QString& cardSent, const QString& lotw, const QString& eqsl,
                             const QString& lotwConfirmation, bool eqslCounts);

// The frequency as the plot sends it: digit groups, at least one whole
// digit and three to six decimals ("0" for a text that is no number).
QString PlotFrequency(const QString& frequency);

// Where the plot's messages go (the entity-lookup sibling, which the caller
// reaches): the start with the Log Page Display's filter, one record per QSO
// and grid square (the confirmation letters of the entity and of the
// square), and the end.
struct PlotMessages {
    std::function<void(const QString& filter)> start;
    std::function<void(const QString& call, const QString& freq, const QString& band, const QString& mode,
                       const QString& prefix, const QString& grid, const QString& progress,
                       const QString& gridProgress)>
        qso;
    std::function<void()> complete;
};

// Plots the QSOs, sending the messages to the given ends. The kind is the modifier state of the Plot button (Shift
// 1, Ctrl 2, Alt 4): Ctrl, Shift and Alt alone first filter the display to
// the last 24 hours, 7 days or 30 days, a filter that stays in force after
// the plot; any other kind plots the display as it is. The progress frame
// shows the count and an Abort button; the end message goes out on every
// way out once the start was sent.
void PlotLog(int kind, const PlotMessages& messages);

} // namespace CorvelModule
