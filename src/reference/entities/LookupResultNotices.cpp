/*
 * Builds the shared notices object on the first call and returns that same object afterwards.
 */
#include "reference/entities/LookupResultNotices.h"

LookupResultNotices& lookupResultNotices() {
    static LookupResultNotices notices;
    return notices;
}
