/*
 * Holds the table of ten log page colours in memory and keeps it in step with the settings.
 * Loading picks one source, the operator's own section or Pelvatch's, and colours taken from
 * Pelvatch are written back to the own section, so they remain when the option is later turned
 * off. Both loading functions end by emitting logPageColorsChanged, after the table is complete,
 * so that listeners read the new values. Until a load has run, the table holds the built-in
 * defaults.
 */
#include "interop/siblings/LogPageColors.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/InteropNotices.h"

namespace {

// Red sits in the lowest byte and blue in the highest of the three: rgb(255, 255, 187) is 255 +
// 65280 + 12255232 = 12320767.
constexpr qint32 rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Ordered by LogPageColorIndex; inserting or moving an entry shifts the meaning of the saved
// settings too, since their keys end in the index.
constexpr qint32 kDefaultColors[DDEClientModule::kLogPageColorCount] = {
    rgb(0, 0, 0),       rgb(0, 0, 255),     rgb(255, 0, 0),     rgb(255, 255, 255), rgb(255, 255, 187),
    rgb(255, 0, 0),     rgb(0, 127, 0),     rgb(255, 0, 255),   rgb(255, 215, 255), rgb(215, 255, 255)};

// The table in use: the defaults until it is loaded.
struct LogPageColorsState {
    qint32 colors[DDEClientModule::kLogPageColorCount] = {
        kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3], kDefaultColors[4],
        kDefaultColors[5], kDefaultColors[6], kDefaultColors[7], kDefaultColors[8], kDefaultColors[9]};
};
LogPageColorsState logPageColors;

// Names for the debug dump, in the same index order as the colours. They are not the settings
// keys, which ColorSourceKey builds.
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
    // The shift and mask take one byte at a time, so 12320767 is shown as "187, 255, 255".
    return QString::number((color >> 16) & 255) + QStringLiteral(", ") + QString::number((color >> 8) & 255) +
           QStringLiteral(", ") + QString::number(color & 255);
}

void debugLogPageColors() {
    // Font colours come first and the four background entries 3, 4, 8 and 9 last, so the dump is
    // not in index order.
    for (int index : {0, 1, 2, 5, 6, 7, 3, 4, 8, 9}) {
        const QString name = QStringLiteral("   LogPageColorDisplayColor(") +
                             QString::fromLatin1(kLogPageColorNames[index]) + QStringLiteral(")");
        Common::WriteErrorLog(name.leftJustified(72, QLatin1Char(' ')) + QStringLiteral("= ") +
                              colorComponents(logPageColors.colors[index]));
    }
}

// Every entry of the table into the operator's own section, in one write.
void saveOwnColors() {
    std::vector<std::pair<QString, QString>> entries;
    for (qint16 n = 0; n < DDEClientModule::kLogPageColorCount; ++n)
        entries.emplace_back(DDEClientModule::ColorSourceKey(kOwnSection, n),
                             QString::number(logPageColors.colors[n]));
    Common::SaveSettings(kOwnApp, kOwnSection, entries);
}

} // namespace

namespace DDEClientModule {

qint32 LogPageColorDisplayColor(int index) { return colorIndexValid(index) ? logPageColors.colors[index] : 0; }

void SetLogPageColorDisplayColor(int index, qint32 color) {
    if (colorIndexValid(index))
        logPageColors.colors[index] = color;
}

// Membership in both is tested first, because either single test would also match such a station
// and hide the combined colour.
qint32 MembershipBackgroundColor(bool lotw, bool ag, qint32 neither) {
    if (lotw && ag)
        return LogPageColorDisplayColor(LogPageDisplayBackgroundColorLotWeQSL);
    if (lotw)
        return LogPageColorDisplayColor(LogPageDisplayBackgroundColorLotW);
    if (ag)
        return LogPageColorDisplayColor(LogPageDisplayBackgroundColoreQSL);
    return neither;
}

qint32 DefaultLogPageDisplayColor(int index) { return colorIndexValid(index) ? kDefaultColors[index] : 0; }

QString ColorSourceKey(const QString& section, qint16 index) {
    // Entry 4 is "BackgroundColor4" in the operator's own section but "PaneColor4" in Pelvatch's;
    // entry 5 is "PaneColor5" in both.
    const bool background = index == 3 || index == 4 || index == 8 || index == 9;
    return (background && section == kOwnSection ? QStringLiteral("BackgroundColor") : QStringLiteral("PaneColor")) +
           QString::number(index);
}

void InitializeLogPageDisplayColors() {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.InitializeLogPageDisplayColors"));
        // The fallback "-1" stands for a missing entry: the colours made by rgb() are never
        // negative, so reading -1 means Pelvatch has stored no colours.
        const bool spotColorsPresent =
            Common::GetLongSetting(kSpotApp, kSpotSection, ColorSourceKey(kSpotSection, 4), QStringLiteral("-1")) != -1;
        // The option counts only while it is usable.
        emit interopNotices().pelvatchColorsAvailable(spotColorsPresent);
        const bool fromSpotCollector = Options::UsePelvatchColorsCheckbox() && spotColorsPresent;
        const QString& app = fromSpotCollector ? kSpotApp : kOwnApp;
        const QString& section = fromSpotCollector ? kSpotSection : kOwnSection;
        for (qint16 n = 0; n < kLogPageColorCount; ++n)
            logPageColors.colors[n] = Common::GetLongSetting(app, section, ColorSourceKey(section, n),
                                                             QString::number(kDefaultColors[n]));
        // Colours that came from the own section need no saving; only those read from Pelvatch are
        // copied over.
        if (fromSpotCollector)
            saveOwnColors();
        if (Common::GetDebug())
            debugLogPageColors();
        emit interopNotices().logPageColorsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.InitializeLogPageDisplayColors"));
    }
}

void UpdateSpotColors() {
    try {
        if (!Options::UsePelvatchColorsCheckbox()) {
            Common::DebugLog(QStringLiteral("   using colors specified in Varnoke"));
            return;
        }
        // Reported as available without probing the settings; an entry that is missing below falls
        // back to its own default.
        emit interopNotices().pelvatchColorsAvailable(true);
        for (qint16 n = 0; n < kLogPageColorCount; ++n)
            logPageColors.colors[n] = Common::GetLongSetting(kSpotApp, kSpotSection, ColorSourceKey(kSpotSection, n),
                                                             QString::number(kDefaultColors[n]));
        saveOwnColors();
        // One dark background is enough to discard the whole set, including the colours just
        // saved. The loop must stop there, as the table then holds the defaults, whose backgrounds
        // all pass this test.
        for (int n : {3, 4, 8, 9}) {
            if (BackgroundColorTooDark(logPageColors.colors[n])) {
                DefaultLogPageDisplayColors();
                break;
            }
        }
        if (Common::GetDebug())
            debugLogPageColors();
        emit interopNotices().logPageColorsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.UpdateSpotColors"));
    }
}

bool BackgroundColorTooDark(qint32 color) {
    const int blue = (color & 16711680) / 65536;
    const int green = (color & 65280) / 256;
    const int red = color & 255;
    // A grey of 64, 64, 64 adds up to 192 and is too dark; 65, 65, 65 adds up to 195 and is
    // accepted.
    return blue + green + red <= 194;
}

void DefaultLogPageDisplayColors() {
    try {
        for (int n = 0; n < kLogPageColorCount; ++n)
            logPageColors.colors[n] = kDefaultColors[n];
        // The defaults are saved before the option is cleared, because with the option off the own
        // section becomes the source of the next load.
        saveOwnColors();
        if (Options::UsePelvatchColorsCheckbox())
            Options::SetUsePelvatchColorsCheckbox(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.DefaultLogPageDisplayColors"));
    }
}

void ResetLogPageColorsState() { logPageColors = LogPageColorsState(); }

} // namespace DDEClientModule
