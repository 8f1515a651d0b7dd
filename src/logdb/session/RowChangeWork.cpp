/*
 * Holds one replaceable callback in a function-local static; it is tested before the call, because
 * calling an empty std::function throws.
 */
#include "logdb/session/RowChangeWork.h"

namespace RowChangeWork {

namespace {
std::function<bool()>& pendingQuery() {
    static std::function<bool()> query;
    return query;
}
} // namespace

void setPendingQuery(std::function<bool()> query) { pendingQuery() = std::move(query); }

bool pending() {
    const std::function<bool()>& query = pendingQuery();
    return query && query();
}

} // namespace RowChangeWork
