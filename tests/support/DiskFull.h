#pragma once

// Header-only: a test that uses it links the import area (adif).
#include "adif/import/ImportState.h"
#include "platform/core/PauseHooks.h"
#include "platform/dao/Database.h"
#include "platform/ui/ScriptedDialogs.h"

namespace testsupport {

// The log's disk fills (Engine::failWritesAfter, as a full disk fails) at the
// first pause once an import has counted the given number of records, so
// that the writes of the next record fail; room is made when the operator
// answers the next box, and at the end.
class DiskFullAfterRecords {
public:
    DiskFullAfterRecords(int records, platform::ScriptedDialogs& dialogs)
        : hook_(platform::addPauseHook([records] {
              if (ADIF::importState().ProcessedCount == records)
                  dao::Engine::instance().failWritesAfter(0);
          })) {
        dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call&) {
            dao::Engine::instance().failWritesAfter(-1);
            return int(platform::vbOK);
        });
    }
    ~DiskFullAfterRecords() {
        platform::removePauseHook(hook_);
        dao::Engine::instance().failWritesAfter(-1);
    }
    DiskFullAfterRecords(const DiskFullAfterRecords&) = delete;
    DiskFullAfterRecords& operator=(const DiskFullAfterRecords&) = delete;

private:
    int hook_;
};

} // namespace testsupport
