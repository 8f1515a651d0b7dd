/*
 * Passes the signals of the session's three parts on as the session's own, decides which
 * LogSession the program uses, and moves the display to the newest QSO. Code reaches the session
 * through logSession(), which prefers one installed by ScopedLogSession over the program's static
 * one. The two functions at the end take the display and its sort direction from that session, so
 * they follow an installed session as well.
 */
#include "logdb/LogSession.h"

#include "logdb/LogFile.h"
#include "logdb/LogGridLink.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"

#include <QVariant>

namespace {

// Null means that the program's own session is in use. The pointer doesn't own what it points to.
LogSession* installedSession = nullptr;

} // namespace

// Signals are connected straight to signals of the same name, so an emission by a part reaches the
// session's subscribers at once, inside the part's own call. A signal added to a part needs a
// declaration in LogSession and a line here, or subscribers of the session won't receive it. The
// senders are members of the session, so their connections end with it and need no disconnecting.
LogSession::LogSession(QObject* parent) : QObject(parent) {
    connect(&lifeCycle_, &LogLifeCycle::logOpening, this, &LogSession::logOpening);
    connect(&lifeCycle_, &LogLifeCycle::logOpened, this, &LogSession::logOpened);
    connect(&lifeCycle_, &LogLifeCycle::logClosing, this, &LogSession::logClosing);
    connect(&lifeCycle_, &LogLifeCycle::logClosed, this, &LogSession::logClosed);
    connect(&lifeCycle_, &LogLifeCycle::logSettingsLoaded, this, &LogSession::logSettingsLoaded);
    connect(&lifeCycle_, &LogLifeCycle::settingsTableOpened, this, &LogSession::settingsTableOpened);
    connect(&lifeCycle_, &LogLifeCycle::logSettingsLoadingChanged, this, &LogSession::logSettingsLoadingChanged);
    connect(&lifeCycle_, &LogLifeCycle::stationCallsignFromLog, this, &LogSession::stationCallsignFromLog);
    connect(&lifeCycle_, &LogLifeCycle::defaultCallsignsRead, this, &LogSession::defaultCallsignsRead);
    connect(&lifeCycle_, &LogLifeCycle::logAnnouncedToSiblings, this, &LogSession::logAnnouncedToSiblings);
    connect(&lifeCycle_, &LogLifeCycle::logTablesReady, this, &LogSession::logTablesReady);
    connect(&lifeCycle_, &LogLifeCycle::logTablesClosing, this, &LogSession::logTablesClosing);
    connect(&lifeCycle_, &LogLifeCycle::myQTHsCounted, this, &LogSession::myQTHsCounted);
    connect(&lifeCycle_, &LogLifeCycle::awardModeFiltersRefilling, this, &LogSession::awardModeFiltersRefilling);
    connect(&lifeCycle_, &LogLifeCycle::awardTableChecked, this, &LogSession::awardTableChecked);
    connect(&lifeCycle_, &LogLifeCycle::userDigitalModeSettled, this, &LogSession::userDigitalModeSettled);
    connect(&lifeCycle_, &LogLifeCycle::qsoStored, this, &LogSession::qsoStored);
    connect(&lifeCycle_, &LogLifeCycle::qsoDeleted, this, &LogSession::qsoDeleted);
    connect(&lifeCycle_, &LogLifeCycle::recomputeStarted, this, &LogSession::recomputeStarted);
    connect(&lifeCycle_, &LogLifeCycle::recomputeEnded, this, &LogSession::recomputeEnded);
    connect(&lifeCycle_, &LogLifeCycle::entityLookupLogNamed, this, &LogSession::entityLookupLogNamed);
    connect(&lifeCycle_, &LogLifeCycle::spotCollectorLogNamed, this, &LogSession::spotCollectorLogNamed);
    connect(&lifeCycle_, &LogLifeCycle::qslModePublished, this, &LogSession::qslModePublished);
    connect(&lifeCycle_, &LogLifeCycle::statusTextChanged, this, &LogSession::statusTextChanged);
    connect(&lifeCycle_, &LogLifeCycle::captureCaptionChanged, this, &LogSession::captureCaptionChanged);
    connect(&lifeCycle_, &LogLifeCycle::logActionsEnabledChanged, this, &LogSession::logActionsEnabledChanged);
    connect(&lifeCycle_, &LogLifeCycle::logActionsChanged, this, &LogSession::logActionsChanged);
    connect(&display_, &DisplayRecordsets::displayReplaced, this, &LogSession::displayReplaced);
    connect(&display_, &DisplayRecordsets::displayItemsListed, this, &LogSession::displayItemsListed);
    connect(&display_, &DisplayRecordsets::displayBound, this, &LogSession::displayBound);
    connect(&display_, &DisplayRecordsets::displaySourceNamed, this, &LogSession::displaySourceNamed);
    connect(&display_, &DisplayRecordsets::qsosChanged, this, &LogSession::qsosChanged);
    connect(&display_, &DisplayRecordsets::rowChangeWorkCancelled, this, &LogSession::rowChangeWorkCancelled);
    connect(&display_, &DisplayRecordsets::rowChangesSettled, this, &LogSession::rowChangesSettled);
    connect(&display_, &DisplayRecordsets::rowChangeWorkRequested, this, &LogSession::rowChangeWorkRequested);
    connect(&display_, &DisplayRecordsets::validityCheckingChanged, this, &LogSession::validityCheckingChanged);
    connect(&display_, &DisplayRecordsets::bulkOperationStarted, this, &LogSession::bulkOperationStarted);
    connect(&display_, &DisplayRecordsets::bulkOperationEnded, this, &LogSession::bulkOperationEnded);
    connect(&display_, &DisplayRecordsets::myQTHsBound, this, &LogSession::myQTHsBound);
    connect(&display_, &DisplayRecordsets::myQTHsSourceNamed, this, &LogSession::myQTHsSourceNamed);
    connect(&display_, &DisplayRecordsets::myQTHModifiedChanged, this, &LogSession::myQTHModifiedChanged);
    connect(&display_, &DisplayRecordsets::myQTHFieldsEnabledChanged, this, &LogSession::myQTHFieldsEnabledChanged);
    connect(&lock_, &CommandLock::commandLockChanged, this, &LogSession::commandLockChanged);
    connect(&lock_, &CommandLock::siblingCommandLockTaken, this, &LogSession::siblingCommandLockTaken);
    connect(&lock_, &CommandLock::mousePointerChanged, this, &LogSession::mousePointerChanged);
}

LogSession::~LogSession() = default;

bool LogSession::firstSubscription(const char* subscriber) {
    // The mark is a dynamic property of this object, named after the subscriber. An unset property
    // reads as an invalid QVariant, which toBool() turns into false, so the first call returns
    // true and a second call with the same name returns false. The marks belong to the session: a
    // newly made one starts with none.
    if (property(subscriber).toBool())
        return false;
    // setProperty() returns false for a dynamic property even when it was stored, so its result
    // says nothing useful here.
    setProperty(subscriber, true);
    return true;
}

LogSession& logSession() {
    if (installedSession)
        return *installedSession;
    // Built on the first call that finds no installed session. A caller that keeps the returned
    // reference won't notice a session installed later.
    static LogSession program;
    return program;
}

// The previous pointer is saved by the initializer before the body replaces it. Scopes can
// therefore nest, provided the inner one ends first, and the session passed in must outlive its
// scope.
ScopedLogSession::ScopedLogSession(LogSession& session) : previous_(installedSession) { installedSession = &session; }

ScopedLogSession::~ScopedLogSession() { installedSession = previous_; }

void CorvelModule::ShowNewestDisplayedQSO() {
    dao::Recordset shown = logSession().displayRecordset();
    if (!shown.isOpen() || shown.recordCount() <= 0)
        return;
    // The newest QSO is the first row in descending order and the last row in ascending order. The
    // grid is scrolled in the ascending case alone, to one past the count: 40 QSOs give row 41.
    if (logSession().chronOrderDescending()) {
        shown.moveFirst();
    } else {
        shown.moveLast();
        Link<LogGridLink>::current().ScrollLogGrid(0, shown.recordCount() + 1);
    }
}

void CorvelModule::ShowNewestOnLogQSOsTab() {
    // The report filter is held off while the tabs change, since tab 0 is shown just long enough
    // to position the display before tab 1 comes up.
    shellNotices().setReportFilterOnTabSelect(false);
    shellNotices().showTab(0);
    ShowNewestDisplayedQSO();
    shellNotices().showTab(1);
    // Events still waiting from the tab changes are handled while the filter is off. Turning it on
    // first would let them run with it. Other waiting events run here too, so callers should
    // expect state to change during this call.
    platform::forms::doEvents();
    shellNotices().setReportFilterOnTabSelect(true);
}
