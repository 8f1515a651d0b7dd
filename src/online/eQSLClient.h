#pragma once

// The eQSL client's confirmation synchronisation.
namespace eQSL {

// Sync eQSL QSLs: the inbox since the last synchronisation ("eQSLGetQSLDate"),
// or the whole inbox; true when a download was started that completes later.
// The caller has set the command in progress; the synchronisation clears it.
bool DownloadInbox(bool wholeInbox);

} // namespace eQSL
