/*
 * Holds the ten colours of the log page display, which are the built-in defaults until
 * InitializeLogPageDisplayColors loads stored ones. That load reads the spot collector's settings
 * or the program's own, as the configuration's check box decides. Colours taken from the spot
 * collector are also saved as the program's own, so they stay in use after the option is switched
 * off.
 */
#include "interop/LogPageColors.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/CorvelSetup.h"

namespace {

// Red sits in the low byte and blue in the third: rgb(255, 255, 187) is 255 + 65280 + 12255232 =
// 12320767.
constexpr qint32 rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

constexpr qint32 kDefaultColors[DDEClientModule::kLogPageColorCount] = {
    rgb(0, 0, 0),       rgb(0, 0, 255),     rgb(255, 0, 0),     rgb(255, 255, 255), rgb(255, 255, 187),
    rgb(255, 0, 0),     rgb(0, 127, 0),     rgb(255, 0, 255),   rgb(255, 215, 255), rgb(215, 255, 255)};

// Starts as a copy of the defaults, so a colour asked for before the load is already usable.
qint32 logPageColors[DDEClientModule::kLogPageColorCount] = {
    kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3], kDefaultColors[4],
    kDefaultColors[5], kDefaultColors[6], kDefaultColors[7], kDefaultColors[8], kDefaultColors[9]};

const char* const kLogPageColorNames[DDEClientModule::kLogPageColorCount] = {
    "LogPageDisplayFontColorConfirmed",     "LogPageDisplayFontColorUnconfirmed",
    "LogPageDisplayFontColorBandModeUnworked", "LogPageDisplayBackgroundColorNormal",
    "LogPageDisplayBackgroundColorLotW",    "LogPageDisplayFontColorUnworked",
    "LogPageDisplayFontColorVerified",      "LogPageDisplayFontColorSpecial",
    "LogPageDisplayBackgroundColoreQSL",    "LogPageDisplayBackgroundColorLotWeQSL"};

const QString kOwnApp = QStringLiteral("Varnoke");
const QString kOwnSection = QStringLiteral("Configuration");
const QString kSpotApp = QStringLiteral("Pelvatch");
const QString kSpotSection = QStringLiteral("Spot");

bool colorIndexValid(int index) { return index >= 0 && index < DDEClientModule::kLogPageColorCount; }

// Blue, green and red of a colour, as the debug dump shows them.
QString colorComponents(qint32 color) {
    return QString::number((color >> 16) & 255) + QStringLiteral(", ") + QString::number((color >> 8) & 255) +
           QStringLiteral(", ") + QString::number(color & 255);
}

void debugLogPageColors() {
    // Lists the font colours first, then the backgrounds 3, 4, 8 and 9.
    for (int index : {0, 1, 2, 5, 6, 7, 3, 4, 8, 9}) {
        const QString name = QStringLiteral("   LogPageColorDisplayColor(") +
                             QString::fromLatin1(kLogPageColorNames[index]) + QStringLiteral(")");
        Common::WriteErrorLog(name.leftJustified(72, QLatin1Char(' ')) + QStringLiteral("= ") +
                              colorComponents(logPageColors[index]));
    }
}

} // namespace

namespace DDEClientModule {

qint32 LogPageColorDisplayColor(int index) { return colorIndexValid(index) ? logPageColors[index] : 0; }

qint32 DefaultLogPageDisplayColor(int index) { return colorIndexValid(index) ? kDefaultColors[index] : 0; }

// The two sources name their background colours differently: index 4 is "BackgroundColor4" in the
// program's own section but "PaneColor4" in the spot collector's. Index 0 is "PaneColor0" in both.
QString ColorSourceKey(const QString& section, qint16 index) {
    const bool background = index == 3 || index == 4 || index == 8 || index == 9;
    return (background && section == kOwnSection ? QStringLiteral("BackgroundColor") : QStringLiteral("PaneColor")) +
           QString::number(index);
}

void InitializeLogPageDisplayColors() {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.InitializeLogPageDisplayColors"));
        CorvelSetup& setup = corvelSetup();
        // No colour built by rgb is -1, so that default marks a missing key. This one key stands
        // for the whole set; others that are missing fall back to the defaults in the loop below.
        const bool spotColorsPresent =
            Common::GetLongSetting(kSpotApp, kSpotSection, ColorSourceKey(kSpotSection, 4), QStringLiteral("-1")) != -1;
        setup.UsePelvatchColorsCheckbox.setEnabled(spotColorsPresent);
        // A box that is ticked but disabled does not count, so without spot collector colours the
        // program's own settings are read.
        const bool fromSpotCollector =
            setup.UsePelvatchColorsCheckbox.value() == 1 && setup.UsePelvatchColorsCheckbox.enabled();
        const QString& app = fromSpotCollector ? kSpotApp : kOwnApp;
        const QString& section = fromSpotCollector ? kSpotSection : kOwnSection;
        for (qint16 n = 0; n < kLogPageColorCount; ++n)
            logPageColors[n] = Common::GetLongSetting(app, section, ColorSourceKey(section, n),
                                                      QString::number(kDefaultColors[n]));
        // The keys are built anew for the own section, so a background read from "PaneColor4" is
        // stored as "BackgroundColor4".
        if (fromSpotCollector)
            for (qint16 n = 0; n < kLogPageColorCount; ++n)
                Common::SaveSetting(kOwnApp, kOwnSection, ColorSourceKey(kOwnSection, n),
                                    QString::number(logPageColors[n]));
        if (Common::GetDebug())
            debugLogPageColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.InitializeLogPageDisplayColors"));
    }
}

} // namespace DDEClientModule
