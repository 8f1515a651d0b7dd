// The least of the eQSL inbox synchronisation, which the eQSL client's own
// code replaces: the operator is told that it is not available here.
#include "online/eQSLClient.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/QSOEditState.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"

namespace eQSL {

bool DownloadInbox(bool wholeInbox) {
    Common::DebugLog(QStringLiteral("eQSL.DownloadInbox, whole inbox = ") + Common::TrueFalseText(wholeInbox));
    platform::Dialogs::current().msgBox(QStringLiteral("Synchronizing with the eQSL inbox is not available in this "
                                                       "version of Varnoke"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
    Link<ShellLink>::current().SetCommandInProgress(false);
    return false;
}

} // namespace eQSL
