#pragma once

// The operator's answers to an import's dialogs in a bench: no backup, then
// the file given; installed for the scope's lifetime.
#include "platform/ui/ScriptedDialogs.h"

#include <QString>

namespace benchimport {

class ImportDialogs {
public:
    explicit ImportDialogs(const QString& file) {
        platform::Dialogs::install(&dialogs_);
        dialogs_.answerMsgBox(platform::vbNo);
        dialogs_.answerFile(file);
    }
    ~ImportDialogs() { platform::Dialogs::install(nullptr); }
    ImportDialogs(const ImportDialogs&) = delete;
    ImportDialogs& operator=(const ImportDialogs&) = delete;

private:
    platform::ScriptedDialogs dialogs_;
};

} // namespace benchimport
