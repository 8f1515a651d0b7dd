/*
 * Turns events in the program into commands for two sibling programs, addressed by the indexes
 * kQuindle and kPelvatch. A command goes out only after its link has been found up; its argument
 * is plain text, empty, or a run of encoded fields. Two private senders do the sending and differ
 * only in what a failure does: one calls the link's error handler, the other swallows the
 * exception. No state is kept here, so what the sibling shows or supports is asked anew at each
 * call. Plotting runs the other way round: the three map notices are handed as callbacks to the
 * plot routine.
 */
#include "interop/siblings/SiblingNotices.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "reference/locations/LocationDatabases.h"
#include "reports/LogPlot.h"

namespace DDEClientModule {

namespace {

// A notice whose failure marks the sibling lost.
void sendOrLose(int index, const QString& keyword, const QString& argument) {
    try {
        SendCommand(index, keyword, argument);
    } catch (const std::exception&) {
        // An index other than kQuindle goes to Pelvatch's handler, so a notice to a third sibling
        // would need a branch of its own here.
        if (index == kQuindle)
            HandleQuindleDDEError();
        else
            HandlePelvatchDDEError();
    }
}

// A notice whose failure is dropped without a trace.
void sendSilently(int index, const QString& keyword, const QString& argument) {
    try {
        // The caller goes on as if the notice had arrived, so one failed send does not cut short a
        // run of notices such as a plot.
        SendCommand(index, keyword, argument);
    } catch (const std::exception&) {
    }
}

bool quindle() { return ServerConnected(kQuindle); }

void ignored(const QString& line) { Common::DebugLog(line + QStringLiteral(" ignored -- Quindle not connected")); }

// Shared by the two coordinate commands, which therefore name and order these fields alike. The
// values are encoded as given, without trimming or a range check.
QString latLonRecord(const QString& latitude, const QString& longitude) {
    return DDECommon::EncodeField(QStringLiteral("lat"), latitude) +
           DDECommon::EncodeField(QStringLiteral("lon"), longitude);
}

} // namespace

void SpotStation(const QString& callsign) {
    if (ServerConnected(kPelvatch))
        sendSilently(kPelvatch, QStringLiteral("spotstation"),
                     DDECommon::EncodeField(QStringLiteral("SpotStationCallsign"), callsign));
}

void UpdateGrid(const QString& gridSquare) {
    if (gridSquare.isEmpty())
        return;
    if (!quindle()) {
        ignored(QStringLiteral("DDEClientModule.UpdateGrid: ") + gridSquare);
        return;
    }
    Common::DebugLog(QStringLiteral("DDEClientModule.UpdateGrid: ") + gridSquare);
    // The square last shown is read from the hidden client window, which saves a command when
    // nothing changed. The comparison is exact: "FN20" against "fn20" counts as a change and is
    // sent.
    if (ddeClient().Grid.text() == gridSquare)
        return;
    sendOrLose(kQuindle, QStringLiteral("updatewithgrid"), gridSquare);
}

void UpdateQuindleSOTA(const QString& summit) {
    if (summit.isEmpty())
        return;
    if (!quindle()) {
        ignored(QStringLiteral("DDEClientModule.UpdateQuindleSOTA: ") + summit);
        return;
    }
    if (!SOTADatabaseModule::GetQuindleSupportsSOTA())
        return;
    Common::DebugLog(QStringLiteral("DDEClientModule.UpdateQuindleSOTA: ") + summit);
    sendOrLose(kQuindle, QStringLiteral("updatewithsota"), summit);
}

void UpdateQuindlePOTA(const QString& park) {
    if (!quindle()) {
        ignored(QStringLiteral("DDEClientModule.UpdateQuindlePOTA: ") + park);
        return;
    }
    // Tested after the link, unlike the empty test in UpdateQuindleSOTA, so an empty park still
    // leaves an "ignored" line in the debug log while the link is down.
    if (park.isEmpty() || !POTADatabaseModule::GetQuindleSupportsPOTA())
        return;
    Common::DebugLog(QStringLiteral("DDEClientModule.UpdateQuindlePOTA: ") + park);
    sendOrLose(kQuindle, QStringLiteral("updatewithpota"), park);
}

void QuindleUpdateLogFilter(const QString& filter) {
    if (!quindle()) {
        ignored(QStringLiteral("DDEClientModule.QuindleUpdateLogFilter"));
        return;
    }
    Common::DebugLog(QStringLiteral("DDEClientModule.QuindleUpdateLogFilter via Quindle: ") + filter);
    // An empty filter is sent like any other: it stands for all QSOs and has to reach the sibling
    // to replace an earlier filter.
    sendSilently(kQuindle, QStringLiteral("updatelogfilter"), filter);
}

void UpdateLatLon(const QString& latitude, const QString& longitude) {
    if (!quindle()) {
        ignored(QStringLiteral("DDEClientModule.UpdateLatLon: ") + latitude + QStringLiteral(", ") + longitude);
        return;
    }
    Common::DebugLog(QStringLiteral("DDEClientModule.UpdateLatLon: ") + latitude + QStringLiteral(", ") + longitude);
    sendSilently(kQuindle, QStringLiteral("updatewithcoord"), latLonRecord(latitude, longitude));
}

void UpdateQuindleQTH(const QString& latitude, const QString& longitude) {
    if (!quindle()) {
        ignored(QStringLiteral("DDEClientModule.UpdateQuindleQTH: ") + latitude + QStringLiteral(", ") + longitude);
        return;
    }
    Common::DebugLog(QStringLiteral("DDEClientModule.UpdateQuindleQTH: ") + latitude + QStringLiteral(", ") + longitude);
    sendSilently(kQuindle, QStringLiteral("selectqth"),
                 latLonRecord(latitude, longitude) + DDECommon::EncodeField(QStringLiteral("area"), QString()));
}

void UpdatePosition(const QString& grid, const QString& latitude, const QString& longitude, const QString& pota,
                    const QString& sota) {
    try {
        // The first item that is not blank settles the branch, and support is asked only inside
        // it. With a SOTA reference given and no SOTA support nothing is sent, even when a park or
        // a grid is at hand. A latitude of "40.1" with a blank longitude, and no references, falls
        // through to the grid.
        if (!sota.trimmed().isEmpty()) {
            if (SOTADatabaseModule::GetQuindleSupportsSOTA())
                UpdateQuindleSOTA(sota.trimmed());
        } else if (!pota.trimmed().isEmpty()) {
            if (POTADatabaseModule::GetQuindleSupportsPOTA())
                UpdateQuindlePOTA(pota.trimmed());
        } else if (!latitude.trimmed().isEmpty() && !longitude.trimmed().isEmpty()) {
            // Trimming serves the test alone; the coordinates go out as they were given.
            UpdateLatLon(latitude, longitude);
        } else {
            UpdateGrid(grid);
        }
    } catch (const std::exception& e) {
        // Failed sends are dealt with inside the two senders. What arrives here comes from around
        // them, such as the support queries or a link error handler.
        Common::ReportError(e, QStringLiteral("DDEClientModule.UpdatePosition"));
    }
}

void SendQuindleNewAwards() {
    if (quindle())
        sendOrLose(kQuindle, QStringLiteral("newawards"), QString());
}

void SendPLNewAwards() {
    if (ServerConnected(kPelvatch))
        sendOrLose(kPelvatch, QStringLiteral("newawards"), QString());
}

void DisplayLoggedQSOs(const QString& filter) {
    if (quindle())
        sendSilently(kQuindle, QStringLiteral("displayloggedqsos"), filter);
}

void PlotLoggedQSO(const QString& call, const QString& frequency, const QString& band, const QString& mode,
                   const QString& dxccPrefix, const QString& grid, const QString& progress,
                   const QString& gridProgress) {
    if (!quindle())
        return;
    // Pointers to the parameters, so the texts are not copied into the table. The order of the
    // entries is the order of the fields in the record.
    const std::pair<const char*, const QString*> fields[] = {
        {"prefix", &dxccPrefix}, {"band", &band}, {"mode", &mode},         {"call", &call},
        {"freq", &frequency},    {"grid", &grid}, {"progress", &progress}, {"gridprogress", &gridProgress}};
    QString record;
    for (const auto& [name, value] : fields)
        record += DDECommon::EncodeField(QString::fromLatin1(name), *value);
    sendSilently(kQuindle, QStringLiteral("plotloggedqso"), record);
}

void CompleteLoggedQSOs() {
    if (quindle())
        sendSilently(kQuindle, QStringLiteral("completeloggedqsos"), QString());
}

// The order in the braces matters: the opening notice with the filter, the notice for one QSO,
// then the closing one.
void PlotLog(int kind) { CorvelModule::PlotLog(kind, {DisplayLoggedQSOs, PlotLoggedQSO, CompleteLoggedQSOs}); }

} // namespace DDEClientModule
