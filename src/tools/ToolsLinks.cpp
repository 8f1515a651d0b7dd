/*
 * Runs the tools' set-up steps one after another, so that other code can reach them through links.
 */
#include "tools/ToolsLinks.h"

#include "tools/DuplicateCheck.h"
#include "tools/LogBatchSelection.h"
#include "tools/QSOAudio.h"
#include "tools/ScriptRunner.h"

void InstallToolsLinks() {
    SubscribeFilterLists();
    InstallDuplicateCheckLinks();
    InstallQSOAudioLink();
    InstallScriptRunnerLink();
    InstallBatchSelectionLink();
}
