/*
 * Holds the program's one notifier, built on the first call.
 */
#include "interop/InteropNotices.h"

InteropNotices& interopNotices() {
    static InteropNotices notices;
    return notices;
}
