// The controls of the new-QSO defaults, Run-mode and the display
// form of QSO date-times.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/LocaleInfo.h"
#include "config/options/OptionTable.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "config/setup/SetupOptionRows.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

namespace {

// Element, caption.
struct IndexedCaption {
    // Element number in the control arrays, not a position in the table, so numbers may skip: the
    // modes use 0 and then 14 to 17.
    int index;
    const char* caption;
};

// One entry creates both a label and a box under the same element number. A number missing here,
// such as 1, gets no control from buildNewQSODefaults, so code that subscripts the arrays must
// keep to the listed numbers or walk indexes().
constexpr IndexedCaption kPowerByModeCaptions[] = {{0, "Digi"}, {14, "Phone"}, {15, "CW"}, {16, "RTTY"}, {17, "PSK"}};
// Entries stand in element order, not in wavelength order: 60m is element 14, after 2m at 13.
// Changing a number moves the caption, box and tooltip together to another element.
constexpr IndexedCaption kPowerByBandCaptions[] = {{3, "160m"},  {4, "80m"},   {5, "40m"},   {6, "30m"},
                                                   {7, "20m"},   {8, "17m"},   {9, "15m"},   {10, "12m"},
                                                   {11, "10m"},  {12, "6m"},   {13, "2m"},   {14, "60m"},
                                                   {15, "1.25m"}, {16, "70cm"}, {17, "33cm"}, {18, "23cm"}};
// The position is the element number and also the digit that ends the saved key: the choice for
// VHF, at 1, is stored as DefaultPropModeByBand1.
constexpr const char* kPropModeRangeCaptions[] = {"HF", "VHF", "UHF"};

} // namespace

// Creates the elements of the power, propagation-mode and switch arrays first, because the
// tooltips and handlers set further down subscript them. The selectors get no entries here;
// InitializeDefaultCombos fills them later and needs the propagation-mode elements made by this
// method.
void CorvelSetup::buildNewQSODefaults() {
    using platform::forms::ComboBox;
    using platform::forms::TextBox;
    // The order gives each switch its meaning: 0 is power by band, 1 power by mode, 2 propagation
    // mode by band. switchTips below and the key table in DefaultByBandModeEnabled_Click follow
    // the same order, so all three must change together.
    QWidget* const frames[] = {DefaultTXPowerByBandFrame.widget(), DefaultTXPowerByModeFrame.widget(),
                               DefaultPropModeByBandFrame.widget()};
    for (int i = 0; i < 3; ++i)
        DefaultByBandModeEnabled.add(i, frames[i], QStringLiteral("Enabled"));
    for (const IndexedCaption& c : kPowerByBandCaptions) {
        DefaultTXPowerByBandLabel.add(c.index, frames[0], QString::fromLatin1(c.caption));
        DefaultTXPowerByBand.add(c.index, frames[0]);
    }
    for (const IndexedCaption& c : kPowerByModeCaptions) {
        DefaultTXPowerByModeLabel.add(c.index, frames[1], QString::fromLatin1(c.caption));
        DefaultTXPowerByMode.add(c.index, frames[1]);
    }
    for (int i = 0; i < 3; ++i) {
        DefaultPropModeByBandLabel.add(i, frames[2], QString::fromLatin1(kPropModeRangeCaptions[i]));
        DefaultPropModeByBand.add(i, frames[2], ComboBox::DropDownList, false);
    }
    for (const IndexedCaption& c : kPowerByBandCaptions) {
        const QString band = QString::fromLatin1(c.caption);
        DefaultTXPowerByBand[c.index].setToolTipText(QStringLiteral("default ") + band +
                                                     QStringLiteral(" transmit power (new ") + band +
                                                     QStringLiteral(" QSO records are initialized with this transmit "
                                                                    "power if Default Transmit power by band is enabled)"));
    }
    // The name is read back from the label, so the labels must exist by now; element 15 yields
    // "default CW transmit power".
    for (int mode : {14, 15, 16}) {
        const QString name = DefaultTXPowerByModeLabel[mode].caption();
        DefaultTXPowerByMode[mode].setToolTipText(QStringLiteral("default ") + name + QStringLiteral(" transmit power (new ") +
                                                  name +
                                                  QStringLiteral(" QSO records are initialized with this transmit power "
                                                                 "if Default Transmit power by mode is enabled)"));
    }
    const char* const switchTips[] = {"a new QSO's TX Power is determined as a function of its band",
                                      "a new QSO's TX Power is determined as a function of its mode",
                                      "a new QSO's Propagation Mode is determined as a function of its band"};
    for (int i = 0; i < 3; ++i)
        DefaultByBandModeEnabled[i].setToolTipText(QStringLiteral("when enabled, ") + QLatin1String(switchTips[i]) +
                                                   QStringLiteral(" based on settings in this panel"));
    RunCheck.setToolTipText(QStringLiteral("check to set run-mode (see online help for explanation)"));
    DefaultByBandModeEnabled.bind(&platform::forms::CheckBox::onClick, [this](int i) { DefaultByBandModeEnabled_Click(i); });

    DefaultRSTSentRcvd.onChange = [this] { DefaultRSTSentRcvd_Change(); };
    // keyAscii is a reference, so assigning to it replaces the character that reaches the box: n
    // arrives as N, and 5nn is entered as 5NN. Zero and negative values are left as they are.
    DefaultRSTSentRcvd.onKeyPress = [](int& keyAscii) {
        if (keyAscii > 0)
            keyAscii = QChar(keyAscii).toUpper().unicode();
    };
    DefaultRSTSentRcvd.setToolTipText(
        QStringLiteral("default RST sent and rcvd; if a slash is present, the value before the slash is used for phone "
                       "modes, and the value after the slash is used for CW and digital modes (e.g. 59/599)"));
    // The element number is dropped because one filter serves every band's box.
    DefaultTXPowerByBand.bind(&TextBox::onKeyPress, [](int, int& keyAscii) { DefaultTXPowerByBand_KeyPress(keyAscii); });
    // The loop variable points to a box, not to an array index. The handler captures nothing, so
    // it does not depend on that pointer after the loop ends.
    for (TextBox* index : {&DefaultSFI, &DefaultAIndex, &DefaultKIndex})
        index->onKeyPress = [](int& keyAscii) {
            QSLPrintSettings::FilterKey(QSLPrintSettings::KeyFilter::Digit, keyAscii);
        };
    DefaultSFI.setToolTipText(QStringLiteral("Default solar flux"));
    DefaultAIndex.setToolTipText(QStringLiteral("Default A-index"));
    DefaultKIndex.setToolTipText(QStringLiteral("Default K-index"));

    // The default selectors write their keys as an entry is chosen; the
    // satellite's name and mode also as their text changes.
    auto saveSelector = [](ComboBox& box, const QString& key, const char* handler) {
        // The box is captured by reference and must outlive the handler, which holds because the
        // callers pass members of this window. The key is copied, since callers build it as a
        // temporary. The handler name stays a bare pointer, so it has to be a string literal.
        return [&box, key, handler] {
            // Putting the saved defaults into the boxes can raise these same events; without this
            // test the load would write each value back to the store.
            if (OptionTable::Loading())
                return;
            try {
                Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key, box.text());
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelSetup.") + QLatin1String(handler));
            }
        };
    };
    DefaultPropMode.onClick = saveSelector(DefaultPropMode, QStringLiteral("DefaultPropMode"), "DefaultPropMode_Click");
    // Click and change write the same key, so whichever runs last leaves the stored text. The two
    // names differ just to tell the events apart in an error report.
    DefaultPropMode.onChange = saveSelector(DefaultPropMode, QStringLiteral("DefaultPropMode"), "DefaultPropMode_Change");
    // The digit keeps these selectors' keys apart from the plain DefaultPropModeByBand key, which
    // holds the switch that enables them. The three share one handler name, so an error report
    // does not show which selector failed.
    for (int i = 0; i < 3; ++i)
        DefaultPropModeByBand[i].onClick = saveSelector(
            DefaultPropModeByBand[i], QStringLiteral("DefaultPropModeByBand") + QString::number(i), "DefaultPropModeByBand_Click");
    DefaultSatName.onClick = saveSelector(DefaultSatName, QStringLiteral("DefaultSatName"), "DefaultSatName_Click");
    DefaultSatName.onChange = saveSelector(DefaultSatName, QStringLiteral("DefaultSatName"), "DefaultSatName_Change");
    DefaultSatMode.onClick = saveSelector(DefaultSatMode, QStringLiteral("DefaultSatMode"), "DefaultSatMode_Click");
    DefaultSatMode.onChange = saveSelector(DefaultSatMode, QStringLiteral("DefaultSatMode"), "DefaultSatMode_Change");
    DefaultAntPath.onClick = saveSelector(DefaultAntPath, QStringLiteral("DefaultAntPath"), "DefaultAntPath_Click");
    DefaultMeteorShower.onClick =
        saveSelector(DefaultMeteorShower, QStringLiteral("DefaultMeteorShower"), "DefaultMeteorShower_Click");
    DefaultSatName.setToolTipText(QStringLiteral("default satellite name (new QSO records are initialized with this satellite name)"));
    DefaultSatMode.setToolTipText(
        QStringLiteral("default satellite mode   (new QSO records are initialized with this satellite mode)"));
    DefaultPropMode.setToolTipText(
        QStringLiteral("default propagation mode   (new QSO records are initialized with this propagation mode)"));
    DefaultAntPath.setToolTipText(QStringLiteral(
        "default antenna path: Short, Long, Greyline, Other (new QSO records are initialized with this my antenna path)"));
    DefaultMeteorShower.setToolTipText(QStringLiteral("default satellite meteor shower name"));
    const char* const rangeTips[] = {"HF", "VHF", "UHF"};
    for (int i = 0; i < 3; ++i)
        DefaultPropModeByBand[i].setToolTipText(QStringLiteral("default propagation mode on ") +
                                                QLatin1String(rangeTips[i]) + QStringLiteral(" bands"));

    DefaultCallsignCmd[0].setToolTipText(QStringLiteral("click to maintain the Default Callsigns in the current Log File"));
    DefaultCallsignCmd[1].setToolTipText(QStringLiteral("click to Maintain the Default Callsigns in the Windows Registry"));
    DefaultCallsignCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { DefaultCallsignCmd_Click(i); });
}

// Runs on each edit of the report text. The caption follows even while the options load, so it
// matches the restored value; the save alone is held back then. The caption shows the trimmed
// text, but the store gets it exactly as typed.
void CorvelSetup::DefaultRSTSentRcvd_Change() {
    try {
        FiveNineRSTCheck.setCaption(QStringLiteral("Initialize RST items to ") + DefaultRSTSentRcvd.text().trimmed());
        if (!OptionTable::Loading())
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                QStringLiteral("DefaultRSTSentRcvd"), DefaultRSTSentRcvd.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultRSTSentRcvd_Change"));
    }
}

// Refuses a key by setting keyAscii to 0 and accepts it by returning early with the value
// untouched. With a comma as decimal mark, 7 and the comma pass, while a full stop or a letter
// becomes 0.
void CorvelSetup::DefaultTXPowerByBand_KeyPress(int& keyAscii) {
    try {
        // Digits, the user's decimal mark, and Ctrl+V, Backspace and Ctrl+C.
        if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 22 || keyAscii == 8 || keyAscii == 3)
            return;
        // The comparison is between whole strings, so a separator of exactly one character can
        // match. The test for a positive code comes first to keep other values out of the QChar
        // conversion.
        if (keyAscii > 0 && QString(QChar(keyAscii)) == LocaleInfo::GetLocaleDecimalSeparator())
            return;
        keyAscii = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultTXPowerByBand_KeyPress"));
    }
}

// Element 0 copies the window's three callsigns into the current log's settings; element 1 blanks
// those settings again. Each branch ends by enabling the opposite button, so after a successful
// click just one of the two can be pressed. An exception on the way leaves the buttons and caption
// as they were.
void CorvelSetup::DefaultCallsignCmd_Click(int index) {
    try {
        // Paired by position with the calls array below: station, operator, owner. Reordering one
        // without the other would store a callsign under the wrong key.
        static const char* const logKeys[] = {"LogStationCall", "LogOperatorCall", "LogOwnerCall"};
        if (index == 0) {
            const QString calls[] = {MyCallsign.text().trimmed(), OperatorCallsign.text().trimmed(),
                                     OwnerCallsign.text().trimmed()};
            // All three are checked before the first is written, so a refused click changes
            // nothing in the log. The texts were trimmed above, so a box holding just spaces
            // counts as empty.
            for (const QString& call : calls)
                if (call.isEmpty()) {
                    platform::Dialogs::current().msgBox(
                        QStringLiteral("all three Default Callsigns must be specified to maintain them in the current Log"),
                        platform::vbOKOnly, QStringLiteral("Varnoke Default Callsigns"));
                    return;
                }
            for (int i = 0; i < 3; ++i)
                CorvelModule::CreateUpdateLogSetting(QLatin1String(logKeys[i]), calls[i]);
            DefaultCallsignCmd[0].setEnabled(false);
            DefaultCallsignCmd[1].setEnabled(true);
            DefaultCallsignsFrame.setCaption(QStringLiteral("Default Callsigns from ") +
                                             Common::SimpleName(LogPathname.text()));
        } else if (index == 1) {
            for (const char* key : logKeys)
                CorvelModule::CreateUpdateLogSetting(QLatin1String(key), QString());
            DefaultCallsignCmd[0].setEnabled(true);
            DefaultCallsignCmd[1].setEnabled(false);
            DefaultCallsignsFrame.setCaption(QStringLiteral("Default Callsigns"));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultCallsignCmd_Click"));
    }
}

// The lists must be filled before the option rows are loaded, so that a saved default can be found
// among a selector's entries. Since entries are added without clearing, a second call would list
// everything twice.
void CorvelSetup::InitializeDefaultCombos() {
    using platform::forms::ComboBox;
    try {
        // The main window's item selectors give the lists, appended to and
        // never cleared; then the saved defaults are put in.
        platform::forms::ControlArray<ComboBox>& items = Link<ItemBoxesLink>::current().Fieldcombo();
        // Copies one item's entries, in their order, to each selector given. When the main window
        // has no selector for that item, the targets simply gain no entries.
        auto append = [&items](int item, std::initializer_list<ComboBox*> selectors) {
            if (!items.exists(item))
                return;
            ComboBox& source = items[item];
            for (int i = 0; i < source.listCount(); ++i)
                for (ComboBox* selector : selectors)
                    selector->addItem(source.list(i));
        };
        append(Item::SAT_NAME, {&DefaultSatName});
        append(Item::SAT_MODE, {&DefaultSatMode});
        append(Item::ANT_PATH, {&DefaultAntPath});
        // One source feeds four selectors: the general default and the three band ranges. The
        // array elements must already have been created by buildNewQSODefaults.
        append(Item::PROP_MODE, {&DefaultPropMode, &DefaultPropModeByBand[0], &DefaultPropModeByBand[1],
                                 &DefaultPropModeByBand[2]});
        append(Item::MS_SHOWER, {&DefaultMeteorShower});
        loadOptionRows(SetupOptionRows::DefaultSelectors);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.InitializeDefaultCombos"));
    }
}

// Power by band and power by mode exclude each other; each box writes its key.
void CorvelSetup::DefaultByBandModeEnabled_Click(int index) {
    // Indexed by the switch's element number, in the order of the frames in buildNewQSODefaults.
    static const char* const keys[] = {"DefaultTXPowerByBand", "DefaultTXPowerByMode", "DefaultPropModeByBand"};
    try {
        // The index subscripts both the key table and the control array, so anything outside 0 to
        // 2 stops here.
        if (index < 0 || index > 2)
            return;
        // Power by band and power by mode exclude each other: the other box,
        // when set, writes its own "0" as it is cleared, also while the window
        // loads (a store that enables both keeps the later one).
        if (index < 2 && DefaultByBandModeEnabled[index].value() == 1) {
            // 1 - index turns 0 into 1 and 1 into 0; the test above keeps element 2 out, as it has
            // no opposite. The nested click this raises sees a value of 0, skips this block and so
            // cannot bounce back.
            DefaultByBandModeEnabled[1 - index].setValue(0);
            // Lets events raised by clearing the other box run before this box's own key is
            // written.
            platform::forms::doEvents();
        }
        // The value is read again here, not assumed to be 1, because the events just processed may
        // have changed the box.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(keys[index]),
                            QString::number(DefaultByBandModeEnabled[index].value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultByBandModeEnabled_Click"));
    }
}

QString CorvelSetup::GetDateTimeFormat() { return PanelFormat::DateTimeFormat(); }
