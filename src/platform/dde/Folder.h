#pragma once

#include <QString>

namespace platform::dde {

// The folder that holds the program's DDE sockets: $VARNOKE_DDE_DIR, else
// $XDG_RUNTIME_DIR/varnoke-dde, else varnoke-dde-<user id> in the temporary
// folder. It is made with mode 0700 so that only the user's own processes can
// connect. A folder that is a symbolic link, belongs to another user or is
// open to others is not used: path is then empty and problem says why.
struct SocketFolder {
    QString path;
    QString problem;
    bool usable() const { return !path.isEmpty(); }
};
SocketFolder socketFolder();

// The socket of an application in the folder: its name percent-encoded
// (names may hold blanks) with ".sock".
QString socketPath(const QString& folder, const QString& application);

} // namespace platform::dde
