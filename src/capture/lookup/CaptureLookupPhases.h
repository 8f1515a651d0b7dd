#pragma once

// The phases of the Capture lookup, run by Capture::DoLookup in the order of
// precedence of their sources (override, previous QSOs, callbook, defaults,
// need). Each takes its source's value (CallsignLookup.h) and shows it in
// the window, filling only items still empty save the exceptions its Part
// names. A phase that returns false ends the lookup (the callsign was
// emptied meanwhile).
#include <QString>

class Capture;

namespace CaptureLookup {

// The working values of one lookup, shared by its phases.
struct Context {
    QString LookupTime;
    int POTAItem = -1;
    int OverrideIndex = -1;
    QString OverrideSecondary;
    bool MobileCall = false;
    int PrevEntitySource = -1;
    bool PrefixInfoUpdated = false;
    bool ProgressShown = false;
    int State = 0;
};

// The callsign label red and plain: the lookup found no callsign.
bool EndWithEmptyCallsign(Capture& c);
// "call (n)": the number of previous QSOs the Log Page Display shows.
void ShowPreviousQSOCount(Capture& c);
// The newest previous QSO's summary up to its first parenthesis.
void ShowLastQSOInfo(Capture& c);
void ShowOverride(Capture& c, Context& ctx);
bool ShowPreviousQSO(Capture& c, Context& ctx, bool ddeRequest, bool supressShowPrevQSOs,
                     bool supressPopulateFromPrevQSOs);
bool ShowCallbook(Capture& c, Context& ctx, bool alwaysCheckCallbook);
void ShowDefaults(Capture& c, Context& ctx);
void ShowNeed(Capture& c, Context& ctx);
// Resolves the callsign or the chosen prefix and fills the empty entity,
// zone and location items from the result.
void ShowPrefixInfo(Capture& c, const QString& theCall, const QString& theGrid, bool updateGrid,
                    const QString& theQSODate);

} // namespace CaptureLookup
