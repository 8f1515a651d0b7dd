#pragma once

#include <functional>
#include <memory>
#include "config/options/OptionTable.h"
#include "platform/forms/ArrayGrid.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>
#include <QStringList>
#include <memory>

class UserItemsTab;
class UserItemAwardsFrame;

// The configuration window. Its controls are the live store of the options,
// which the rest of the program reads and writes through common/Options.h
// (ConfigurationOptions.cpp); what its handlers ask of the main window goes
// through PanelOptionsLink.h and ConfigNotices.h. The window is large,
// so its members are declared in one section file per area of the
// configuration, each included inside the class below, with each section's
// procedures in that area's own source files (CorvelSetup*.cpp).
class CorvelSetup : public platform::forms::Form {
public:
    CorvelSetup();
    ~CorvelSetup() override;

    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using OptionButton = platform::forms::OptionButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

#include "config/sections/General.inc"
#include "config/sections/LogFiles.inc"
#include "config/sections/AwardTracking.inc"
#include "config/sections/QSORecordOptions.inc"
#include "config/sections/CallbookOptions.inc"
#include "config/sections/MainWindowOptions.inc"
#include "config/sections/PanelOptions.inc"
#include "config/sections/NewQSODefaults.inc"
#include "config/sections/NewQSOInitialization.inc"
#include "config/sections/OptionStore.inc"
#include "config/sections/CaptureEntry.inc"
private:
    // The "User Items" tab's panels, held where the window's members are
    // destroyed in the order the new QSO's initialisation (which reads them)
    // relies on.
    std::unique_ptr<UserItemsTab> userItems_;
    std::unique_ptr<UserItemAwardsFrame> userItemAwards_;
public:
#include "config/sections/Contest.inc"
#include "config/sections/NetworkService.inc"
#include "config/sections/StationEntries.inc"
#include "config/sections/Guidance.inc"
#include "config/sections/CaptureOptions.inc"
#include "config/sections/Layout.inc"

    // What the load of the option table (SetupOptionRows.h) left; the
    // unload sweep writes from it.
    const OptionTable::LoadState& OptionLoad() const { return optionLoad_; }

    // The "User Items" tab's panels: the definition rows and the progress
    // report frame (config/useritems/, config/useritemawards/).
    UserItemsTab& userItems() { return *userItems_; }
    UserItemAwardsFrame& userItemAwards() { return *userItemAwards_; }

private:
    void buildUserItems();
    OptionTable::LoadState optionLoad_;
    // Loads the rows of one group of the option table, or only its row of
    // the key given.
    void loadOptionRows(int group, const QString& key = {});
    // Each section lays out and wires its own controls; called by the
    // constructor in the order of the sections above.
    void buildGeneral();
    void buildLogFiles();
    void buildLogLayout();
    void buildLogFonts();
    void buildAwardTracking();
    void buildDXCCSubmission();
    void buildQSLAging();
};

// The configuration window's one instance.
CorvelSetup& corvelSetup();

// Holds the window's file dialog guard (ConfigSelectorInProgress) for a file
// command; taken() is false when another command already has the dialog.
class ConfigSelectorHold {
public:
    explicit ConfigSelectorHold(CorvelSetup& setup) : setup_(setup), taken_(!setup.GetConfigSelectorInProgress()) {
        if (taken_)
            setup_.SetConfigSelectorInProgress(true);
    }
    ~ConfigSelectorHold() {
        if (taken_)
            setup_.SetConfigSelectorInProgress(false);
    }
    ConfigSelectorHold(const ConfigSelectorHold&) = delete;
    ConfigSelectorHold& operator=(const ConfigSelectorHold&) = delete;
    bool taken() const { return taken_; }

private:
    CorvelSetup& setup_;
    bool taken_;
};

namespace CorvelModule {
// Which log panels are shown ("LogFrameVisible" 0-7) and the layout grid's
// column widths, stored in the settings.
void SaveLogFrameVisibility();
void SaveLogLayoutGridColumnWidths();
// The four keys of the log grid's font ("LogFontName", "LogFontSize",
// "LogFontBold", " LogFontItalic") and of the log panels' font, that of the
// Call item box ("LogPanelFont..."), in section "Configuration".
void SaveLogFonts();
void SaveLogPanelFonts();
// A font size as stored: at most four decimals, no trailing zeros, no digit
// grouping, the user's decimal separator ("9.75", "10").
QString FontSizeText(double size);
} // namespace CorvelModule
