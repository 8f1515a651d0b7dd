// The kit's confirmation download over one URL.
#include "online/ConfirmationDownloader.h"

#include "common/ErrorLog.h"
#include "common/WebShell.h"
#include "online/RequestChannel.h"

namespace Online {

// Polls for an abort only before and after the transfer, because the download itself blocks. The
// result names the file even on failure, and nextStamp stays empty, so the caller's stamp does not
// move.
FetchResult URLConfirmationDownloader::FetchSince(const QString& stamp, const AbortSignal& aborted) {
    FetchResult result;
    result.file = file_;
    if (aborted && aborted()) {
        result.failure = QStringLiteral("aborted");
        return result;
    }
    const QString url = address_(stamp);
    // Masked once for both the debug line and the download call, as the address may carry
    // credentials.
    const QString shown = MaskCredentials(url);
    Common::DebugLog(QStringLiteral("Online.FetchSince: downloading ") + shown);
    result.failure = Common::GetFileFromURL(url, file_, shown);
    // A download failure keeps its own text; a late abort is noted only when the transfer
    // succeeded.
    if (result.failure.isEmpty() && aborted && aborted())
        result.failure = QStringLiteral("aborted");
    return result;
}

} // namespace Online
