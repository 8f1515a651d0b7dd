#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The kit's base for a service's confirmations: what the service holds since
// a stamp, fetched into a file (the report as the service wrote it) and, when
// the service's reader has run, its records. The download writes nothing to
// the log: applying a confirmation is the caller's.
namespace Online {

// Polled between the steps of a download (the progress window's Abort, the
// main window's Abort button).
using AbortSignal = std::function<bool()>;

struct DownloadedConfirmation {
    QSORecord qso;
    // The record's items the QSO has no place for, as the service gave them.
    QStringList extras;
};

struct FetchResult {
    // "" when the fetch succeeded, else why it did not ("aborted" after an abort).
    QString failure;
    // The file the report was written into.
    QString file;
    std::vector<DownloadedConfirmation> records;
    // The stamp the next fetch starts from ("" when the report gives none;
    // the stamp then stays where it is).
    QString nextStamp;
};

class ConfirmationDownloader {
public:
    virtual ~ConfirmationDownloader() = default;
    virtual FetchResult FetchSince(const QString& stamp, const AbortSignal& aborted) = 0;
};

// A downloader whose report is one blocking URL download (Common::GetFileFromURL):
// the service's address for the stamp, the file it goes into, and the text
// the debug lines show for the address (its credentials masked).
class URLConfirmationDownloader : public ConfirmationDownloader {
public:
    using Address = std::function<QString(const QString& stamp)>;
    URLConfirmationDownloader(Address address, QString file) : address_(std::move(address)), file_(std::move(file)) {}
    FetchResult FetchSince(const QString& stamp, const AbortSignal& aborted) override;

private:
    Address address_;
    QString file_;
};

} // namespace Online
