// The progress window's Abort for a wait on a service outside a synchronisation.
#include "online/AbortOffer.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/logfile/LogSession.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"

namespace Online {

// The delay runs on the timer's events, so the window can come up only if the wait keeps an event
// loop running in this thread. The handler holds this object's address, which stays valid because
// the class can't be copied and the timer is its own member.
AbortOffer::AbortOffer(QString caption, QString line, std::function<void()> stop)
    : caption_(std::move(caption)), line_(std::move(line)), stop_(std::move(stop)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Qt doesn't support exceptions leaving a handler it calls, so they end here.
        try {
            show();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("Online.AbortOffer"));
        }
    });
    timer_.start();
}

void AbortOffer::show() {
    // The window of an operation under way stays its own; one that shows a
    // finished operation's OK is taken over.
    if (OnlineQSLSyncShown() && !syncWindowNotices().okVisible())
        return;
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    SyncWindowNotices& notices = syncWindowNotices();
    pointer_ = logSession().lock().mousePointer();
    window.Load();
    notices.setProgressVisible(false);
    notices.setInfo1(line_);
    notices.setInfo1Visible(true);
    notices.setInfo2Visible(false);
    notices.setCaption(caption_);
    notices.setOKVisible(false);
    notices.setAbortEnabled(true);
    notices.setAbortVisible(true);
    // The press is noted before stop runs, so code that stop sets going already finds pressed()
    // true.
    notices.setCancelHandle([this] {
        pressed_ = true;
        Common::DebugLog(caption_ + QStringLiteral(": aborted by the operator"));
        if (stop_)
            stop_();
    });
    // Set ahead of BringUp, so the destructor takes the window down even when BringUp throws.
    shown_ = true;
    window.BringUp();
}

AbortOffer::~AbortOffer() {
    timer_.stop();
    if (!shown_)
        return;
    try {
        SyncWindowNotices& notices = syncWindowNotices();
        // The handle points to this object and must be gone before the object is.
        notices.clearCancelHandle();
        notices.setAbortVisible(false);
        notices.setMousePointer(CommandLock::kDefaultPointer);
        notices.hide();
        logSession().lock().SetMousePointer(pointer_);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Online.AbortOffer"));
    }
}

} // namespace Online
