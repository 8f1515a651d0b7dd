#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>

namespace testsupport {

// A plain file stands where a folder goes while the object lives, so that
// nothing can be made in that folder; the folder's own contents are moved
// aside and come back when it goes.
class BlockedFolder {
public:
    explicit BlockedFolder(const QString& folder)
        : folder_(folder), aside_(folder + QStringLiteral(".aside")),
          moved_(QFileInfo(folder).isDir() && QDir().rename(folder, aside_)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QFile blocker(folder);
        blocked_ = blocker.open(QIODevice::WriteOnly);
    }
    ~BlockedFolder() {
        QFile::remove(folder_);
        if (moved_)
            QDir().rename(aside_, folder_);
    }
    BlockedFolder(const BlockedFolder&) = delete;
    BlockedFolder& operator=(const BlockedFolder&) = delete;

    // Whether the file could be put where the folder goes.
    bool blocked() const { return blocked_; }

private:
    QString folder_, aside_;
    bool moved_ = false;
    bool blocked_ = false;
};

} // namespace testsupport
