#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace app {

// The program's window until the main window takes its place: the program's
// name and version on an empty window captioned "Varnoke".
class StartWindow : public platform::forms::Form {
public:
    StartWindow();

private:
    platform::forms::Label TitleLabel;
    platform::forms::Label VersionLabel;
    void Form_Resize();
};

} // namespace app
