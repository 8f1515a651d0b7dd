#include "support/TempDir.h"

namespace testsupport {

TempDir::TempDir() { dir_.setAutoRemove(true); }

QString fixture(const QString& relative) {
    return qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative;
}

} // namespace testsupport
