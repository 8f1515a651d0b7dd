/*
 * Hands out the one shared ImportNotices object, created on the first call.
 */
#include "adif/ImportNotices.h"

ImportNotices& importNotices() {
    static ImportNotices notices;
    return notices;
}
