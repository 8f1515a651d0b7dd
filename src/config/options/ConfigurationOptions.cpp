/*
 * Lets the program read and write options by key while the values themselves live in the controls
 * of the configuration windows. WindowStore answers each call with a switch over the key, and most
 * of the cases are generated from the two option tables, which pair a control's kind with its
 * name. The macros turn such a pair into a case for the accessors that suit the kind and into
 * nothing for the others. The cases end in small overloaded helpers that handle single controls
 * and control arrays alike. The user-defined items have hand-written cases, as their controls sit
 * on a tab of their own. Install must run before options are reached through this store.
 */
#include "config/options/ConfigurationOptions.h"

#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/QSLSetupControls.h"
#include "config/useritems/UserDefinedFields.h"
#include "config/useritems/UserItemsTab.h"
#include "logdb/logfile/LogFile.h"

namespace {

// The check box of a check box option of either window (nullptr for an
// option of another kind), from the option tables.
platform::forms::CheckBox* optionCheckBox(Options::Key option) {
// The address of the control is returned, so the caller works on the window's own box and does not
// own it.
#define VARNOKE_SETUP_CHECK_Check(name) \
    case Options::Key::name:             \
        return &corvelSetup().name;
#define VARNOKE_QSL_CHECK_Check(name) \
    case Options::Key::name:           \
        return &VARNOKE_QSL_CONTROL(qslSetup(), name);
// The tables list options of every kind, so each kind needs a macro even if it yields no case.
// Check box arrays are left out too, because a key without an index cannot pick one of their
// boxes; such keys end at default with nullptr.
#define VARNOKE_SETUP_CHECK_CheckArray(name)
#define VARNOKE_SETUP_CHECK_Text(name)
#define VARNOKE_SETUP_CHECK_Combo(name)
#define VARNOKE_SETUP_CHECK_TextArray(name)
#define VARNOKE_SETUP_CHECK_ComboArray(name)
#define VARNOKE_SETUP_CHECK_Choice(name)
#define VARNOKE_QSL_CHECK_CheckArray(name)
#define VARNOKE_QSL_CHECK_Text(name)
#define VARNOKE_QSL_CHECK_Combo(name)
#define VARNOKE_QSL_CHECK_TextArray(name)
#define VARNOKE_QSL_CHECK_ComboArray(name)
#define VARNOKE_QSL_CHECK_Choice(name)
// Joins the kind to the macro's name, so that a table entry of kind Check becomes a case and an
// entry of kind Text disappears.
#define VARNOKE_SETUP_CHECK(kind, name) VARNOKE_SETUP_CHECK_##kind(name)
#define VARNOKE_QSL_CHECK(kind, name) VARNOKE_QSL_CHECK_##kind(name)
    switch (option) {
        VARNOKE_SETUP_OPTIONS(VARNOKE_SETUP_CHECK)
        VARNOKE_QSL_OPTIONS(VARNOKE_QSL_CHECK)
    default: return nullptr;
    }
#undef VARNOKE_SETUP_CHECK
#undef VARNOKE_QSL_CHECK
}


using platform::forms::CheckBox;
using platform::forms::ComboBox;
using platform::forms::ControlArray;
using platform::forms::OptionButton;
using platform::forms::TextBox;

// The single box takes an index it ignores, so that the generated cases can make the same call for
// a box and for an array and leave the choice to overload resolution. Only the value 1 counts as
// checked; any other state reads as false.
bool readCheck(CheckBox& box, int) { return box.value() == 1; }
// The index is tested before the box is touched, so a missing box reads as unchecked.
bool readCheck(ControlArray<CheckBox>& boxes, int index) { return boxes.exists(index) && boxes[index].value() == 1; }
void writeCheck(CheckBox& box, int, bool value) { box.setValue(value ? 1 : 0); }
void writeCheck(ControlArray<CheckBox>& boxes, int index, bool value) {
    // Writing to an index without a box does nothing.
    if (boxes.exists(index))
        boxes[index].setValue(value ? 1 : 0);
}

template <class Box>
QString readText(Box& box, int) {
    return box.text();
}
// For a control array both templates match, and the compiler takes this one as the more
// specialized. An index with no control gives an empty string, which the caller cannot tell from
// an empty box.
template <class Box>
QString readText(ControlArray<Box>& boxes, int index) {
    return boxes.exists(index) ? boxes[index].text() : QString();
}
template <class Box>
void writeText(Box& box, int, const QString& value) {
    box.setText(value);
}
template <class Box>
void writeText(ControlArray<Box>& boxes, int index, const QString& value) {
    if (boxes.exists(index))
        boxes[index].setText(value);
}

// Gives the control index of the first button that is set, which need not be its position in the
// group, or -1 when none is.
int readChoice(ControlArray<OptionButton>& buttons) {
    for (int index : buttons.indexes())
        if (buttons[index].value())
            return index;
    return -1;
}
// An index without a button, such as -1, clears the whole group, so readChoice then returns -1
// again. With a valid index only that button is set here, and the others are not touched.
void writeChoice(ControlArray<OptionButton>& buttons, int index) {
    if (buttons.exists(index)) {
        buttons[index].setValue(true);
        return;
    }
    for (int other : buttons.indexes())
        buttons[other].setValue(false);
}

// One switch per kind of control, generated from the option tables.
#define WINDOW_CONTROL_corvelSetup(name) corvelSetup().name
// The window's name is joined to WINDOW_CONTROL_, which lets one case macro serve both windows
// although the QSL window's controls are reached through a macro of their own.
#define WINDOW_CONTROL_qslSetup(name) VARNOKE_QSL_CONTROL(qslSetup(), name)
// The case uses the name index from the function it is expanded in, and the writing macros also
// use value. The parameters of WindowStore's methods must keep these names.
#define CHECK_CASE_Check(window, name) \
    case Options::Key::name:           \
        return readCheck(WINDOW_CONTROL_##window(name), index);
#define CHECK_CASE_CheckArray(window, name) CHECK_CASE_Check(window, name)
#define SET_CHECK_CASE_Check(window, name)        \
    case Options::Key::name:                      \
        writeCheck(WINDOW_CONTROL_##window(name), index, value); \
        return;
#define SET_CHECK_CASE_CheckArray(window, name) SET_CHECK_CASE_Check(window, name)
#define TEXT_CASE_Text(window, name) \
    case Options::Key::name:         \
        return readText(WINDOW_CONTROL_##window(name), index);
#define TEXT_CASE_Combo(window, name) TEXT_CASE_Text(window, name)
#define TEXT_CASE_TextArray(window, name) TEXT_CASE_Text(window, name)
#define TEXT_CASE_ComboArray(window, name) TEXT_CASE_Text(window, name)
#define SET_TEXT_CASE_Text(window, name)         \
    case Options::Key::name:                     \
        writeText(WINDOW_CONTROL_##window(name), index, value); \
        return;
#define SET_TEXT_CASE_Combo(window, name) SET_TEXT_CASE_Text(window, name)
#define SET_TEXT_CASE_TextArray(window, name) SET_TEXT_CASE_Text(window, name)
#define SET_TEXT_CASE_ComboArray(window, name) SET_TEXT_CASE_Text(window, name)
#define CHOICE_CASE_Choice(window, name) \
    case Options::Key::name:             \
        return readChoice(WINDOW_CONTROL_##window(name));
// Here index is the button to choose, not the place of a control in an array, so it goes to
// writeChoice as the value.
#define SET_CHOICE_CASE_Choice(window, name) \
    case Options::Key::name:                 \
        writeChoice(WINDOW_CONTROL_##window(name), index);   \
        return;

// Swallows the entry, so a key asked for through the wrong accessor, such as text() for a check
// box, reaches that switch's default. A new kind of control needs a definition for each of the six
// case families and in the two lists of optionCheckBox, or the tables no longer compile.
#define NO_CASE(window, name)
#define CHECK_CASE_Text NO_CASE
#define CHECK_CASE_Combo NO_CASE
#define CHECK_CASE_TextArray NO_CASE
#define CHECK_CASE_ComboArray NO_CASE
#define CHECK_CASE_Choice NO_CASE
#define SET_CHECK_CASE_Text NO_CASE
#define SET_CHECK_CASE_Combo NO_CASE
#define SET_CHECK_CASE_TextArray NO_CASE
#define SET_CHECK_CASE_ComboArray NO_CASE
#define SET_CHECK_CASE_Choice NO_CASE
#define TEXT_CASE_Check NO_CASE
#define TEXT_CASE_CheckArray NO_CASE
#define TEXT_CASE_Choice NO_CASE
#define SET_TEXT_CASE_Check NO_CASE
#define SET_TEXT_CASE_CheckArray NO_CASE
#define SET_TEXT_CASE_Choice NO_CASE
#define CHOICE_CASE_Check NO_CASE
#define CHOICE_CASE_CheckArray NO_CASE
#define CHOICE_CASE_Text NO_CASE
#define CHOICE_CASE_Combo NO_CASE
#define CHOICE_CASE_TextArray NO_CASE
#define CHOICE_CASE_ComboArray NO_CASE
#define SET_CHOICE_CASE_Check NO_CASE
#define SET_CHOICE_CASE_CheckArray NO_CASE
#define SET_CHOICE_CASE_Text NO_CASE
#define SET_CHOICE_CASE_Combo NO_CASE
#define SET_CHOICE_CASE_TextArray NO_CASE
#define SET_CHOICE_CASE_ComboArray NO_CASE

// The tables call a macro with (kind, name), and these twelve add the window. For example,
// SETUP_TEXT(Combo, X) becomes TEXT_CASE_Combo(corvelSetup, X), then TEXT_CASE_Text, and ends as a
// case that returns readText(corvelSetup().X, index).
#define SETUP_CHECK(kind, name) CHECK_CASE_##kind(corvelSetup, name)
#define QSL_CHECK(kind, name) CHECK_CASE_##kind(qslSetup, name)
#define SETUP_SET_CHECK(kind, name) SET_CHECK_CASE_##kind(corvelSetup, name)
#define QSL_SET_CHECK(kind, name) SET_CHECK_CASE_##kind(qslSetup, name)
#define SETUP_TEXT(kind, name) TEXT_CASE_##kind(corvelSetup, name)
#define QSL_TEXT(kind, name) TEXT_CASE_##kind(qslSetup, name)
#define SETUP_SET_TEXT(kind, name) SET_TEXT_CASE_##kind(corvelSetup, name)
#define QSL_SET_TEXT(kind, name) SET_TEXT_CASE_##kind(qslSetup, name)
#define SETUP_CHOICE(kind, name) CHOICE_CASE_##kind(corvelSetup, name)
#define QSL_CHOICE(kind, name) CHOICE_CASE_##kind(qslSetup, name)
#define SETUP_SET_CHOICE(kind, name) SET_CHOICE_CASE_##kind(corvelSetup, name)
#define QSL_SET_CHOICE(kind, name) SET_CHOICE_CASE_##kind(qslSetup, name)

// Holds no values of its own, so what it returns is what the controls or the user items' module
// hold at that moment. A key with a hand-written case must not yield a generated one in the same
// switch, as duplicate case labels do not compile.
class WindowStore final : public Options::Store {
public:
    // Passes the number on unchanged, whereas setCheck can only give 0 or 1. Keys that are not
    // single check boxes are ignored without a sign.
    void setCheckValue(Options::Key key, int value) override {
        if (platform::forms::CheckBox* box = optionCheckBox(key))
            box->setValue(value);
    }
    bool check(Options::Key key, int index) override {
        switch (key) {
        // Read from the module and not from the box, while setCheck goes through the box; the two
        // agree because the box's handler stores the change.
        case Options::Key::UDFADIF: return UserDefinedFieldsModule::UDFADIF(index);
        case Options::Key::UDFHarvest: return readCheck(userItemsTab().UDFHarvest, index);
            VARNOKE_SETUP_OPTIONS(SETUP_CHECK)
            VARNOKE_QSL_OPTIONS(QSL_CHECK)
        default:
            return false;
        }
    }
    void setCheck(Options::Key key, int index, bool value) override {
        switch (key) {
        case Options::Key::UDFADIF:
            // Through the item's box, whose handler stores it.
            userItemsTab().UDFADIF[index].setValue(value ? 1 : 0);
            return;
        case Options::Key::UDFHarvest: writeCheck(userItemsTab().UDFHarvest, index, value); return;
            VARNOKE_SETUP_OPTIONS(SETUP_SET_CHECK)
            VARNOKE_QSL_OPTIONS(QSL_SET_CHECK)
        default:
            return;
        }
    }
    QString text(Options::Key key, int index) override {
        switch (key) {
        case Options::Key::UDFCaption: return UserDefinedFieldsModule::UDFCaption(index);
        case Options::Key::UDFDefault: {
            // A List-style item's default is the entry chosen in its selector.
            UserItemsTab& tab = userItemsTab();
            // The selector counts only if it exists and the item has the List style at this
            // moment; otherwise the plain text box supplies the default.
            if (tab.UDFDefaultCombo.exists(index) && tab.IsListStyle(index))
                return tab.UDFDefaultCombo[index].text();
            return readText(tab.UDFDefault, index);
        }
            VARNOKE_SETUP_OPTIONS(SETUP_TEXT)
            VARNOKE_QSL_OPTIONS(QSL_TEXT)
        default:
            return {};
        }
    }
    void setText(Options::Key key, int index, const QString& value) override {
        switch (key) {
        case Options::Key::UDFCaption:
            // Through the item's caption box, whose handler stores it and
            // shows it in the windows.
            userItemsTab().UDFCaption[index].setText(value);
            return;
        case Options::Key::UDFDefault: writeText(userItemsTab().UDFDefault, index, value); return;
            VARNOKE_SETUP_OPTIONS(SETUP_SET_TEXT)
            VARNOKE_QSL_OPTIONS(QSL_SET_TEXT)
        default:
            return;
        }
    }
    // Gives -1 both for a group with no button set and for a key that is no choice.
    int choice(Options::Key key) override {
        switch (key) {
            VARNOKE_SETUP_OPTIONS(SETUP_CHOICE)
            VARNOKE_QSL_OPTIONS(QSL_CHOICE)
        default:
            return -1;
        }
    }
    void setChoice(Options::Key key, int index) override {
        switch (key) {
            VARNOKE_SETUP_OPTIONS(SETUP_SET_CHOICE)
            VARNOKE_QSL_OPTIONS(QSL_SET_CHOICE)
        default:
            return;
        }
    }
};

} // namespace

namespace ConfigurationOptions {

void Install() {
    // Being static, the store outlives this call, as the pointer handed over requires. Further
    // calls install the same object again.
    static WindowStore store;
    Options::installStore(&store);
}

} // namespace ConfigurationOptions
