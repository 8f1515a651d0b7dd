// The rotator's heading and the antenna path from the entity-lookup sibling.
#include "interop/dde/DDEClient.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "interop/siblings/CaptureSlavingLink.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/TransceiverUpdatesLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "reference/CaptureItemsLink.h"

#include <cmath>

namespace {

// The main window's QSO is being entered and may be written.
bool mainQSOWritable() {
    // Both conditions must hold: a main QSO is active and the item boxes do not report their edit
    // state as visible. The two change handlers test this just before touching the main window's
    // boxes, after the capture side has been served.
    return CorvelModule::GetMainQSOActive() && !Link<ItemBoxesLink>::current().GetEditVisible();
}

// Returns a reference into the live box array, so writing through it changes what the user sees.
// The index is an Item constant.
platform::forms::TextBox& mainItem(int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item]; }

} // namespace

// Stores the new heading before the connection test, so CheckAntChange does not treat the same
// text as new again, even when this call returns early or fails. The capture QSO is served first
// and the main QSO second, each under its own condition.
void DDEClient::RotorHeading_Change() {
    try {
        LastRotorHeading = RotorHeading.text();
        if (!DDEClientModule::ServerConnected(DDEClientModule::kQuindle))
            return;
        const QString path = AntPath.text();
        if (CorvelModule::GetCaptureQSOActive()) {
            platform::forms::ComboBox& capturePath = Link<CaptureItemsLink>::current().AntPath();
            // The path is only a default here: an entry already present is kept. "0", "1", "S" and
            // an empty path give "S", "2" and "L" give "L", and any other text leaves the box
            // empty.
            if (capturePath.text().isEmpty()) {
                if (path == QLatin1String("0") || path.isEmpty() || path == QLatin1String("1") ||
                    path == QLatin1String("S"))
                    Common::SetCombo(capturePath, QStringLiteral("S"));
                else if (path == QLatin1String("2") || path == QLatin1String("L"))
                    Common::SetCombo(capturePath, QStringLiteral("L"));
            }
            if (Common::IsInteger(LastRotorHeading))
                if (platform::forms::TextBox* bearing = Link<CaptureSlavingLink>::current().CaptureItem(QStringLiteral("Bearing")))
                    bearing->setText(LastRotorHeading);
        }
        if (!mainQSOWritable())
            return;
        platform::forms::TextBox& antPath = mainItem(Item::ANT_PATH);
        if (antPath.text().isEmpty()) {
            if (path == QLatin1String("0") || path.isEmpty() || path == QLatin1String("1") || path == QLatin1String("S"))
                antPath.setText(QStringLiteral("S"));
            else if (path == QLatin1String("2") || path == QLatin1String("L"))
                antPath.setText(QStringLiteral("L"));
        }
        if (LastRotorHeading.isEmpty() || !Common::IsInteger(LastRotorHeading))
            return;
        // Must run before the azimuth is read, because the comparison below works with whatever
        // value this call leaves in the box.
        Link<TransceiverUpdatesLink>::current().UpdateVectorFieldboxesFromGrid();
        platform::forms::TextBox& azimuth = mainItem(Item::ANT_AZ);
        if (!azimuth.text().trimmed().isEmpty()) {
            bool number = false;
            const double computed = azimuth.text().trimmed().toDouble(&number);
            // The throw ends in this method's own handler, so a non-numeric azimuth is reported
            // and stays in its box instead of being replaced by the heading.
            if (!number)
                throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
            const double d = std::fabs(LastRotorHeading.toDouble() - computed);
            // The upper bound allows for the wrap at north. Heading 358 against azimuth 3 differs
            // by 355, which is really 5 degrees, so the distance stays. Heading 200 against 20
            // differs by 180, so the distance becomes "0".
            if (d >= 10 && d <= 350)
                mainItem(Item::DISTANCE).setText(QStringLiteral("0"));
        }
        // Written last, since the comparison above needs the earlier azimuth.
        azimuth.setText(LastRotorHeading);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.RotorHeading_Change"));
    }
}

// Unlike the heading handler, this overwrites a path already entered, in the capture window and in
// the main QSO alike. Text other than "0", "1" or "2" changes neither.
void DDEClient::AntPath_Change() {
    try {
        LastAntPath = AntPath.text();
        if (!DDEClientModule::ServerConnected(DDEClientModule::kQuindle))
            return;
        QString code;
        if (LastAntPath == QLatin1String("0") || LastAntPath == QLatin1String("1"))
            code = QStringLiteral("S");
        else if (LastAntPath == QLatin1String("2"))
            code = QStringLiteral("L");
        if (code.isEmpty())
            return;
        if (CorvelModule::GetCaptureQSOActive())
            Common::SetCombo(Link<CaptureItemsLink>::current().AntPath(), code);
        if (mainQSOWritable())
            mainItem(Item::ANT_PATH).setText(code);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.AntPath_Change"));
    }
}

// Catches box texts that differ from the last ones handled. The heading goes first, so a default
// path it fills in can still be replaced by the path handler.
void DDEClient::CheckAntChange() {
    if (RotorHeading.text() != LastRotorHeading)
        RotorHeading_Change();
    if (AntPath.text() != LastAntPath)
        AntPath_Change();
}
