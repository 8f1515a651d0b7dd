#pragma once

#include "config/qslsetup/ColorBox.h"
#include "config/options/OptionTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

class CorvelSetup;
class QSLSetup;

// The controls of the configuration windows' option tables: a row's option
// (common/Options.h) and element name a check box, a text box, a selector, a
// colour box or a group of option buttons of one of the windows.
namespace OptionControls {

// The control of a row: one of the five kinds (none for a row without one).
struct Bound {
    platform::forms::CheckBox* check = nullptr;
    platform::forms::TextBox* text = nullptr;
    platform::forms::ComboBox* combo = nullptr;
    ColorBox* colour = nullptr;
    platform::forms::ControlArray<platform::forms::OptionButton>* options = nullptr;
    // The check box, text box, selector or colour box.
    platform::forms::Control* control() const;
};

// The row's control on the windows given (either may be null).
Bound ControlOf(CorvelSetup* setup, QSLSetup* qsl, const OptionTable::Row& row);

// The rows of the windows given reach their controls; a row of a window not
// given has none. Either window may be given while it is being made.
class WindowControls final : public OptionTable::Controls {
public:
    WindowControls(CorvelSetup* setup, QSLSetup* qsl) : setup_(setup), qsl_(qsl) {}
    bool shown(const OptionTable::Row& row, QString& value) override;
    void show(const OptionTable::Row& row, const QString& shown) override;
    // A control without a change handler of its own writes its row's key at
    // each change; errors go under trace. While a table loads it writes
    // nothing, unless writesWhileLoading: then it writes back what the load
    // gave it as any change does, but for a default shown in place of a
    // stored text the row refused.
    void saveOnChange(const OptionTable::Row& row, const QString& trace, bool writesWhileLoading = false);

private:
    CorvelSetup* setup_;
    QSLSetup* qsl_;
};

} // namespace OptionControls
