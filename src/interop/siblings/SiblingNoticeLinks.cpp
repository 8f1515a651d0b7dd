// The sibling links' side of what the log's code tells the sibling programs
// (logdb/SiblingRequests.h).
#include "interop/InteropLinks.h"

#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/PelvatchProgress.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/SiblingRequests.h"

#include <array>

// Works in two stages. The request signals belong to a program-wide object and are connected in a
// static initializer, which runs on the first call only. The log life-cycle signals belong to a
// session and are guarded by a key, so calling this again does not connect them twice. None of the
// connections names a receiver, so they last as long as the sending object.
void InstallSiblingNoticeLinks() {
    // What the code asks of the siblings, sent; connected once for the program.
    static const std::array<QMetaObject::Connection, 4> requests = {
        QObject::connect(&SiblingRequests::program(), &SiblingRequests::clientInformed,
                         [](const QString& application) { DDEServerModule::InformClient(application); }),
        QObject::connect(&SiblingRequests::program(), &SiblingRequests::prefixLookupAsked,
                         [](const QString& callsign, const QString& prefix, bool updateMap, bool ignorable,
                            const QString& qsoDate) {
                             // The arguments are passed by position: the signal's ignorable flag
                             // arrives as PrefixLookup's multiQSO.
                             DDEClientModule::PrefixLookup(callsign, prefix, updateMap, ignorable, qsoDate);
                         }),
        QObject::connect(&SiblingRequests::program(), &SiblingRequests::qslInfoAsked,
                         [](const QString& callsign) { DDEClientModule::RequestQSLInfo(callsign); }),
        QObject::connect(&SiblingRequests::program(), &SiblingRequests::pelvatchRecomputeAsked,
                         [](const QString& filter, bool forced) {
                             DDEClientModule::StandalonePLFilteredRecompute(filter, forced);
                         }),
    };
    (void)requests;
    LogSession& session = logSession();
    // Without this guard a repeated call would add a second set of handlers, and each new log
    // would be announced twice.
    if (!session.firstSubscription("interop.siblingNotices"))
        return;
    // This signal carries no pathname and tells both siblings, the entity lookup first. The two
    // signals below each name a log to just one sibling.
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logAnnouncedToSiblings, [] {
        DDEClientModule::SendQuindleNewlog();
        DDEClientModule::SendPelvatchNewlog();
    });
    // "newlog" to each sibling; the DDE item "QSLMode" of the "DDEServer" topic.
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::entityLookupLogNamed,
                     [](const QString& pathname) { DDEClientModule::QuindleNewLog(pathname); });
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::spotCollectorLogNamed,
                     [](const QString& pathname) { DDEClientModule::PelvatchNewLog(pathname); });
    // Sends no command: it only changes the text of the server's box.
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::qslModePublished,
                     [](const QString& text) { ddeServer().QSLMode.setText(text); });
}
