#pragma once

#include "common/ErrorLog.h"

#include <QString>

#include <exception>

// A handler of the advanced window whose failure goes to the error log under
// its trace name ("AdvancedFilter." + trace) and changes nothing further.
template <class F>
void GuardedAdvancedHandler(const char* trace, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.") + QString::fromLatin1(trace));
    }
}
