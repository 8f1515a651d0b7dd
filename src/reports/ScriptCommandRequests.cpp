/*
 * Builds the shared request object on first use; later calls return it.
 */
#include "reports/ScriptCommandRequests.h"

ScriptCommandRequests& scriptCommandRequests() {
    static ScriptCommandRequests requests;
    return requests;
}
