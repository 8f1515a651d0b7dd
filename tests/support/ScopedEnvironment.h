#pragma once

// A variable of the process's environment set, or removed, for a scope and
// put back as it was at the scope's end.
#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace testsupport {

class ScopedEnvironment {
public:
    // value nullopt removes the variable.
    ScopedEnvironment(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            before_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (before_)
            qputenv(name_, *before_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> before_;
};

} // namespace testsupport
