#pragma once

#include <QString>

// What the network service asks of the configuration window: its "Network
// Service" frame shows the service's status. Until the window installs its
// own, the caption is only kept by TCPServerModule.
class TCPServiceLink {
public:
    virtual ~TCPServiceLink() = default;
    virtual void SetServiceFrameCaption(const QString& caption) { (void)caption; }
};
