/*
 * Fills the satellite name and mode selectors of the main and Capture windows. Names go from one
 * file into both selectors line by line, while modes are gathered in the main selector first and
 * then copied across. Both functions add to the selectors without clearing them, so each is meant
 * to run once on empty selectors.
 */
#include "reference/Satellites.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "reference/CaptureItemsLink.h"
#include "reference/ReferenceFiles.h"

#include <QFile>

namespace CorvelModule {

QStringList FixedSatelliteModes() {
    return {QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("J"),  QStringLiteral("JL"), QStringLiteral("LS"),
            QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("K"),  QStringLiteral("KT"),
            QStringLiteral("L"),  QStringLiteral("R"),  QStringLiteral("RA"), QStringLiteral("RK"), QStringLiteral("RT"),
            QStringLiteral("S"),  QStringLiteral("SX"), QStringLiteral("T"),  QStringLiteral("US"), QStringLiteral("UT"),
            QStringLiteral("UU"), QStringLiteral("UV"), QStringLiteral("VA"), QStringLiteral("VS"), QStringLiteral("VT"),
            QStringLiteral("VU")};
}

// Failures are reported here and do not reach the caller, unlike those of InitializeSatModes
// outside its file reading.
void InitializeSats() {
    try {
        const QString satFilename =
            ReferenceFile(QStringLiteral("Satellites.txt"), QStringLiteral("DefaultSatellites.txt"));
        // Saved before the file is tested, so the setting holds the chosen pathname even when that
        // file does not exist.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("SatFilename"),
                            satFilename);
        platform::forms::ComboBox& mainNames = Link<ItemBoxesLink>::current().Fieldcombo()[Item::SAT_NAME];
        // Both selectors get their empty entry before the early return below, so they offer a
        // blank choice even without a file.
        mainNames.addItem(QString());
        platform::forms::ComboBox& captureNames = Link<CaptureItemsLink>::current().SatNameCombo();
        captureNames.addItem(QString());
        if (!QFile::exists(satFilename))
            return;
        for (const QString& line : ReadTextLines(satFilename)) {
            const QString name = line.trimmed();
            if (name.isEmpty())
                continue;
            mainNames.addItem(name);
            captureNames.addItem(name);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeSats"));
    }
}

void InitializeSatModes() {
    platform::forms::ComboBox& modes = Link<ItemBoxesLink>::current().Fieldcombo()[Item::SAT_MODE];
    modes.addItem(QString());
    const QString satModeFilename = ReadableDatabasesFile(QStringLiteral("SatelliteModes.txt"));
    // The fixed modes stand in only for a file that does not exist. One that is there but empty or
    // unreadable adds no modes, leaving just the empty entry.
    if (QFile::exists(satModeFilename)) {
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeCombos: loading SatMode selectors from ") +
                         satModeFilename);
        // Declared outside the try so that a failed read leaves an empty list and the copy to the
        // Capture window still takes place.
        QStringList lines;
        try {
            lines = ReadTextLines(satModeFilename);
        } catch (const std::exception&) {
            // An unreadable file ends its reading; the lists go on without it.
        }
        for (const QString& line : lines) {
            const QString mode = line.trimmed();
            if (mode.isEmpty())
                continue;
            Common::DebugLog(QStringLiteral("   adding ") + mode);
            modes.addItem(mode);
        }
    } else {
        for (const QString& mode : FixedSatelliteModes())
            modes.addItem(mode);
    }
    // Copied only once the main selector is complete; its empty first entry comes along, so none
    // is added separately here.
    platform::forms::ComboBox& captureModes = Link<CaptureItemsLink>::current().SatModeCombo();
    for (int i = 0; i < modes.listCount(); ++i)
        captureModes.addItem(modes.list(i));
}

} // namespace CorvelModule
