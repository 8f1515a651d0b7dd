// What the code asks of the sibling programs, and which of them run.
#include "logdb/SiblingRequests.h"

#include "common/ErrorLog.h"
#include "platform/sys/ProcessList.h"

#include <QMetaMethod>

namespace {
SiblingRequests* installedSiblingRequests = nullptr;
}

void SiblingRequests::informClient(const QString& application) { emit clientInformed(application); }

void SiblingRequests::prefixLookup(const QString& callsign, const QString& prefix, bool updateMap, bool ignorable,
                                   const QString& qsoDate) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&SiblingRequests::prefixLookupAsked)))
        prefixLookups_ << callsign + QLatin1Char('|') + prefix;
    emit prefixLookupAsked(callsign, prefix, updateMap, ignorable, qsoDate);
}

void SiblingRequests::requestQSLInfo(const QString& callsign) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&SiblingRequests::qslInfoAsked)))
        qslInfoRequests_ << callsign;
    emit qslInfoAsked(callsign);
}

void SiblingRequests::standalonePLFilteredRecompute(const QString& filter, bool forced) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&SiblingRequests::pelvatchRecomputeAsked)))
        pelvatchRecomputes_ << filter;
    emit pelvatchRecomputeAsked(filter, forced);
}

SiblingRequests& SiblingRequests::program() {
    static SiblingRequests programRequests;
    return programRequests;
}

SiblingRequests& siblingRequests() {
    return installedSiblingRequests ? *installedSiblingRequests : SiblingRequests::program();
}

ScopedSiblingRequests::ScopedSiblingRequests(SiblingRequests& requests) : previous_(installedSiblingRequests) {
    installedSiblingRequests = &requests;
}

ScopedSiblingRequests::~ScopedSiblingRequests() { installedSiblingRequests = previous_; }

namespace CorvelModule {

QString GetRunningApps() {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.GetRunningApps: start"));
        QString apps;
        const platform::sys::ProcessList& processes = platform::sys::ProcessList::current();
        if (processes.isProcessRunning(QStringLiteral("Quindle.exe")))
            apps += QLatin1Char('D');
        if (processes.isProcessRunning(QStringLiteral("Pelvatch.exe")))
            apps += QLatin1Char('S');
        Common::DebugLog(QStringLiteral("CorvelModule.GetRunningApps: ") + apps);
        return apps;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRunningApps"));
        return QString();
    }
}

} // namespace CorvelModule
