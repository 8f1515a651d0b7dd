#pragma once

#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"

#include <QString>

// The two subdivision selector windows: the operator picks a primary and a
// secondary subdivision (or an oblast) by code or by name for the main
// window's QSO and for the Capture window's QSO. Both have the same layout;
// their lists are filled from the subdivision tables and keep their entries
// sorted.
class SubdivisionSelectorWindow : public platform::forms::Form {
public:
    SubdivisionSelectorWindow(const QString& name, const QString& caption, double clientHeight);

    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;
    using Frame = platform::forms::Frame;

    Frame PrimaryFrame{client(), QStringLiteral("Primary Administrative Subdivision")};
    ComboBox PrimaryCombo{PrimaryFrame.widget(), ComboBox::DropDownList, true};
    ComboBox OblastCombo{PrimaryFrame.widget(), ComboBox::DropDownList, true};
    ComboBox PrimaryNameCombo{PrimaryFrame.widget(), ComboBox::DropDownList, true};
    Label Label1{PrimaryFrame.widget(), QStringLiteral("Code")};
    Label OblastLabel{PrimaryFrame.widget(), QStringLiteral("Oblast")};
    Label Label2{PrimaryFrame.widget(), QStringLiteral("Name")};
    Frame SecondaryFrame{client(), QStringLiteral("Secondary Administrative Subdivision")};
    ComboBox SecondaryCombo{SecondaryFrame.widget(), ComboBox::DropDownList, true};
    ComboBox SecondaryNameCombo{SecondaryFrame.widget(), ComboBox::DropDownList, true};
    Label Label3{SecondaryFrame.widget(), QStringLiteral("Code")};
    Label Label4{SecondaryFrame.widget(), QStringLiteral("Name")};
    Label AuxLabel{SecondaryFrame.widget(), QStringLiteral("Aux")};
};

class MainSubdivisionSelector : public SubdivisionSelectorWindow {
public:
    MainSubdivisionSelector();
};

class CaptureSubdivisionSelector : public SubdivisionSelectorWindow {
public:
    CaptureSubdivisionSelector();
};

MainSubdivisionSelector& mainSubdivisionSelector();
CaptureSubdivisionSelector& captureSubdivisionSelector();

namespace CorvelModule {
// Shows or hides the oblast list and its label on both selector windows,
// loading (hidden) a window that is not loaded.
void SetSubdivisionSelectorOblastsVisible(bool visible);
} // namespace CorvelModule
