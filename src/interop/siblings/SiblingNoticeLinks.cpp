// The sibling links' side of what the log's code tells the sibling programs
// (logdb/links/SiblingsLink.h).
#include "interop/InteropLinks.h"

#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/PelvatchProgress.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/SiblingsLink.h"

namespace {

class SiblingNotices final : public SiblingsLink {
public:
    void InformClient(const QString& application) override { DDEServerModule::InformClient(application); }
    void PrefixLookup(const QString& callsign, const QString& prefix, bool updateMap, bool ignorable,
                      const QString& qsoDate) override {
        DDEClientModule::PrefixLookup(callsign, prefix, updateMap, ignorable, qsoDate);
    }
    void RequestQSLInfo(const QString& callsign) override { DDEClientModule::RequestQSLInfo(callsign); }
    void StandalonePLFilteredRecompute(const QString& filter, bool forced) override {
        DDEClientModule::StandalonePLFilteredRecompute(filter, forced);
    }
    void DisplayLoggedQSOs(const QString& filter) override { DDEClientModule::DisplayLoggedQSOs(filter); }
    void PlotLoggedQSO(const QString& call, const QString& freq, const QString& band, const QString& mode,
                       const QString& prefix, const QString& grid, const QString& progress,
                       const QString& gridProgress) override {
        DDEClientModule::PlotLoggedQSO(call, freq, band, mode, prefix, grid, progress, gridProgress);
    }
    void CompleteLoggedQSOs() override { DDEClientModule::CompleteLoggedQSOs(); }
};

} // namespace

void InstallSiblingNoticeLinks() {
    static SiblingNotices notices;
    Link<SiblingsLink>::install(&notices);
    LogSession& session = logSession();
    if (!session.firstSubscription("interop.siblingNotices"))
        return;
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logAnnouncedToSiblings, [] {
        DDEClientModule::SendQuindleNewlog();
        DDEClientModule::SendPelvatchNewlog();
    });
    // "newlog" to each sibling; the DDE item "QSLMode" of the "DDEServer" topic.
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::entityLookupLogNamed,
                     [](const QString& pathname) { DDEClientModule::QuindleNewLog(pathname); });
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::spotCollectorLogNamed,
                     [](const QString& pathname) { DDEClientModule::PelvatchNewLog(pathname); });
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::qslModePublished,
                     [](const QString& text) { ddeServer().QSLMode.setText(text); });
}
