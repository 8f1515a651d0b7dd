#pragma once

#include <QString>

#include <functional>

// The kit's base for a service's confirmations: what the service holds since
// a stamp, fetched into a file (the report as the service wrote it). The
// download writes nothing to the log and returns no records: the caller hands
// the file to the service's reader, which applies the records in it one by
// one (a LoTW or eQSL report is read a line at a time), storing each QSO a
// record matched through Online::StoreConfirmedQSO (online/ConfirmationApply.h).
namespace Online {

// Polled between the steps of a download (the progress window's Abort, the
// main window's Abort button).
using AbortSignal = std::function<bool()>;

struct FetchResult {
    // "" when the fetch succeeded, else why it did not ("aborted" after an abort).
    QString failure;
    // The file the report was written into, for the service's reader.
    QString file;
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
