/*
 * Assembles the configuration window in its constructor: links first, then the controls group by
 * group, then the award option rows, and last the load and unload handlers, which therefore find
 * the controls built. Other code reaches the shared window through corvelSetup().
 */
#include "config/CorvelSetup.h"

#include "config/ConfigLinks.h"
#include "platform/forms/DefaultInstance.h"

CorvelSetup::CorvelSetup() : Form(QStringLiteral("CorvelSetup")) {
    // May repeat the start-up's call; the connections made there are function statics, so nothing
    // is connected twice.
    InstallConfigLinks();
    setCaption(QStringLiteral("Configuration"));
    buildGeneral();
    buildLogFiles();
    buildLogLayout();
    buildLogFonts();
    buildAwardTracking();
    buildDXCCSubmission();
    buildQSLAging();
    buildQSORecordOptions();
    buildCallbookOptions();
    buildMainWindowOptions();
    buildPanelOptions();
    buildNewQSODefaults();
    buildNewQSOInitialization();
    buildOptionStore();
    buildCaptureEntry();
    buildContest();
    buildNetworkService();
    buildCaptureOptions();
    buildLayout();
    bindAwardOptionRows();
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

CorvelSetup::~CorvelSetup() = default;

CorvelSetup& corvelSetup() { return platform::forms::defaultInstance<CorvelSetup>(); }
