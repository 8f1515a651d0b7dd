#pragma once

#include "common/Options.h"

#include <QString>
#include <vector>

// The print settings of the QSL configuration window: every key of the QSL
// card, QSL label, envelope and address label layouts and their fonts, with
// the form of its value, its default, the option (control) that presents it
// and the group that saves it. The controls are the live settings; the keys
// only back them (QSLSetup::InitializeQSLInfo loads them, each group's save
// writes them).
namespace QSLPrintSettings {

// How a key's text is read and written.
enum class Form {
    Text,        // any text, as the box holds it
    Measurement, // a length: stored with "." as decimal mark, shown in the user's form
    Count,       // a whole number of labels, digits only
    Flag,        // a check box: "0" or "1"
    Choice,      // the index of the selected option button
    Boolean,     // "True" or "False" (a font's bold and italic)
    Colour,      // a colour, red + 256 * green + 65536 * blue, as decimal text
    FontSize,    // points, a positive number ("." as decimal mark when stored)
    PageLayout,  // QSLCardsPerPage: "1", "4", "-1" or "3" (options 0-3)
};

// The groups one save writes, each in one write of the settings store.
enum class Group {
    CardsPerPage,
    CardFreqBand,
    Cutlines,
    CardGridLines,
    LabelGridLines,
    CardInfo,
    UpperLeftInfo,
    UpperRightInfo,
    LowerLeftInfo,
    LowerRightInfo,
    BackgroundImageEnable,
    BackgroundImagePathname,
    BackgroundImageFolder,
    CardUnits,
    LabelFreqBand,
    LabelUnits,
    LabelInfo,
    EnvelopeUnits,
    EnvelopeInfo,
    AddressUnits,
    AddressLabel,
    AddressReportUnique,
    // The fonts: loaded when the window is made, written when it unloads.
    Fonts,
    Count
};

// No control: the key backs a value of the window's own (the background
// picture's folder).
inline constexpr int kNoIndex = -1;

struct Setting {
    QString section;
    QString key;
    Form form;
    // The default as stored ("." as decimal mark); for a key whose default is
    // what another key just loaded, that key's row (defaultFrom >= 0).
    QString fallback;
    int defaultFrom;
    Options::Key option;
    int index; // the element of a control array, 0 for a single control
    Group group;
};

// Every print setting, in the order the loader reads them.
const std::vector<Setting>& Settings();
// The rows of a group, in the order of the table.
std::vector<const Setting*> GroupSettings(Group group);

// A stored text that the form accepts, in the form a control is given (a
// measurement in the user's form, a flag or choice as its number); false
// for a value the form refuses.
bool ReadValue(const Setting& setting, const QString& stored, QString& shown);
// The text stored for what a control holds (a measurement typed in either
// form is stored with "."; a text that is no number is kept as typed).
QString StoredValue(const Setting& setting, const QString& shown);

} // namespace QSLPrintSettings
