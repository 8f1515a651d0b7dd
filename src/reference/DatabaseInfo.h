#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

class QWidget;

// The database information window: for each reference database the program
// uses, its pathname and version, or that it is absent. It only displays;
// the operator opens it from the configuration window, and closing it only
// hides it.
class DatabaseInfo : public platform::forms::Form {
public:
    DatabaseInfo();
    ~DatabaseInfo() override;

    using Label = platform::forms::Label;
    using Frame = platform::forms::Frame;

    // Frames 0-8: DXCC, IOTA, LotW, eQSL AG, USAP, RDA, YASME, POTA, SOTA,
    // shown in the alphabetical order of their captions.
    platform::forms::ControlArray<Frame> DBFrame;
    // The fixed captions: "Pathname:" (2i) and "Version:" (2i + 1) of frame i.
    platform::forms::ControlArray<Label> DBLabel;

    Label DXCCDatabasePathname{frameFor(0)};
    Label DXCCDatabaseVersion{frameFor(0)};
    Label IOTADatabasePathname{frameFor(1)};
    Label IOTADatabaseVersion{frameFor(1)};
    Label LotWDatabasePathname{frameFor(2)};
    Label LotWDatabaseVersion{frameFor(2)};
    Label eQSLDatabasePathname{frameFor(3)};
    Label eQSLDatabaseVersion{frameFor(3)};
    Label USAPDatabasePathname{frameFor(4)};
    Label USAPDatabaseVersion{frameFor(4)};
    Label RDADatabasePathname{frameFor(5)};
    Label RDADatabaseVersion{frameFor(5)};
    Label YASMEDatabasePathname{frameFor(6)};
    Label YASMEDatabaseVersion{frameFor(6)};
    Label POTADatabasePathname{frameFor(7)};
    Label POTADatabaseVersion{frameFor(7)};
    Label SOTADatabasePathname{frameFor(8)};
    Label SOTADatabaseVersion{frameFor(8)};

private:
    // Frame i, made on first use so that its labels can be built inside it.
    QWidget* frameFor(int index);

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
};

// The window's one instance.
DatabaseInfo& databaseInfo();

namespace CorvelModule {

// Fills the DXCC, IOTA, USAP, RDA, YASME, POTA and SOTA frames (loading the
// window hidden); the LotW and eQSL AG frames are filled by the membership
// databases when they open.
void DisplayDatabaseInfo();
// The configuration window's "Database Info": shows the window in the normal state.
void ShowDatabaseInfo();

} // namespace CorvelModule
