/*
 * Builds the configuration window and hands out its one instance. The constructor runs one area's
 * build step after another, then sets the number guards and the award boxes' handlers, and last
 * routes the form's load and unload events to its own methods. The User Items page is filled by
 * two panel objects the window owns, which the functions at the end reach through the instance.
 */
#include "config/setup/CorvelSetup.h"

#include "config/useritemawards/UserItemAwardsFrame.h"
#include "config/useritems/UserItemsTab.h"

#include <QBoxLayout>

#include "config/ConfigLinks.h"
#include "platform/forms/DefaultInstance.h"

CorvelSetup::CorvelSetup() : Form(QStringLiteral("CorvelSetup")) {
    InstallConfigLinks();
    setCaption(QStringLiteral("Varnoke Configuration"));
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
    buildStationEntries();
    buildGuidance();
    buildCaptureOptions();
    buildUserItems();
    buildLayout();
    guardNumberBoxes();
    bindAwardBoxes();
    bindAwardOptionRows();
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

// Defaulted here because the header only forward-declares the two panel classes, and deleting them
// through unique_ptr needs the complete types.
CorvelSetup::~CorvelSetup() = default;

CorvelSetup& corvelSetup() { return platform::forms::defaultInstance<CorvelSetup>(); }

void CorvelSetup::buildUserItems() {
    userItems_ = std::make_unique<UserItemsTab>(UserItemsPage);
    userItemAwards_ = std::make_unique<UserItemAwardsFrame>(UserItemsPage);
    // Null when the page has no box layout: the panels still exist then, but the frame and the
    // Help button are not placed here.
    if (auto* sides = qobject_cast<QBoxLayout*>(UserItemsPage->layout())) {
        // The progress report frame, with the tab's Help button below it.
        auto* right = new QVBoxLayout;
        right->addWidget(userItemAwards_->UDIAwardFrame.widget());
        right->addWidget(HelpConfigCmd[6].widget(), 0, Qt::AlignLeft);
        right->addStretch();
        sides->addLayout(right);
    }
    userItems_->InitializeUserDefinedFields();
}

UserItemsTab& userItemsTab() { return corvelSetup().userItems(); }
UserItemAwardsFrame& userItemAwardsFrame() { return corvelSetup().userItemAwards(); }
