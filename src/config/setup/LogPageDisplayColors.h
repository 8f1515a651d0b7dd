#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The window of the ten callsign and log row colours: the Capture window's
// callsign font colours by the callsign's need, and the backgrounds that
// show a callsign's LoTW and eQSL membership there and in the Log Page
// Display's rows. Each button edits the table entry of its index in the
// configuration window's colour dialog; the swatches show the table.
class LogPageDisplayColors : public platform::forms::Form {
public:
    LogPageDisplayColors();

    platform::forms::Frame FontColorFrame{client(), QStringLiteral("Capture Callsign font colors")};
    platform::forms::Frame BackgroundColorFrame{client(),
                                                QStringLiteral("Capture Callsign and Log Page Display background colors")};
    // Indexed by the table entry: 0, 1, 2, 5, 6, 7 and 3, 4, 8, 9.
    platform::forms::ControlArray<platform::forms::CommandButton> FontColorCmd;
    platform::forms::ControlArray<platform::forms::Label> FontColorSwatch;
    platform::forms::ControlArray<platform::forms::CommandButton> BackgroundColorCmd;
    platform::forms::ControlArray<platform::forms::Label> BackgroundColorSwatch;
    platform::forms::CommandButton LogPageDisplayColorResetCmd{client(), QStringLiteral("Reset")};

    void FontColorCmd_Click(int index);
    void BackgroundColorCmd_Click(int index);
    // Every entry back to its default, the option of the spot collector's
    // colours cleared.
    void LogPageDisplayColorResetCmd_Click();
    // The swatches painted from the table, and the main window's QSL key
    // samples with them (ConfigNotices::logPageColorsPainted).
    void UpdateColorSwatches();
    // After the table was loaded or taken from the spot collector: the
    // swatches of the window (when it exists), the main window's QSL key
    // samples, the Capture window's callsign and the log rows painted anew.
    static void ShowLoadedColors();

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    // One entry chosen in the colour dialog and stored under the key; Cancel
    // changes nothing.
    void chooseColor(int index, const QString& trace);
    // The Capture window's callsign (looked up again when it holds one, so
    // that its font colour follows the table) and the log rows repainted.
    static void showNewColors();
    // After a colour chosen here or the defaults: the Capture window's
    // callsign background and the log rows repainted (the callsign is not
    // looked up again).
    static void repaintChosenColors();
};

LogPageDisplayColors& logPageDisplayColors();
