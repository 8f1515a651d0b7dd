// The award reports Add Needed runs in add-unconfirmed mode. They come with
// their awards' reports; until then each does nothing, queues nothing and
// reports no additions.
#include "awards/vucc/VUCCModule.h"

namespace VUCCModule {
void GenerateVUCCReport(int kind, bool trga, const QString& pathname) {
    (void)kind;
    (void)trga;
    (void)pathname;
}
} // namespace VUCCModule
