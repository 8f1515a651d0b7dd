/*
 * Runs both award updates for one confirmed row between a start and a completion call on the same
 * sibling link. The order matters: an update moved outside that pair would miss the shared
 * notification.
 */
#include "online/ConfirmationAwards.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/Link.h"

namespace Online {

void TellAwardsOfConfirmation(dao::Recordset& row) {
    SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
    siblings.StartPelvatchProgressUpdate();
    IOTAModule::UpdateIOTAProgress(row, false, true);
    MarathonModule::UpdateMarathonProgress(row, false, true);
    siblings.CompletePelvatchProgressUpdate();
}

} // namespace Online
