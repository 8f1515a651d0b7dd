// The default QTH and its two texts in the configuration window.
#include "config/setup/DefaultQTH.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEServer.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"

namespace {

using LatLonModule::Angle;
using LatLonModule::Location;

// Both signs start at 0, a value that marks neither hemisphere; loading or accepting a position
// replaces it. ResetDefaultQTHState returns to this state by assigning a fresh object.
struct DefaultQTHState {
    Location DefaultQTH{Angle{0, 0, 0, 0}, Angle{0, 0, 0, 0}};
};
DefaultQTHState defaultQTHState;

const QString kProgramApp = QStringLiteral("Varnoke");
const QString kQTHSection = QStringLiteral("QTH");
const QString kSibling = QStringLiteral("Quindle");
constexpr qint16 kNoAngle = 1000; // no store holds the angle
constexpr long kRed = 0x0000FF;

// The four keys of one angle: "Lat" or "Lon" followed by Deg, Min, Sec, Sign.
struct AngleKeys {
    QString deg, min, sec, sign;
};
// keysOf("Lat") gives LatDeg, LatMin, LatSec and LatSign. Loading, repair and storing share these
// names, so a repaired part goes back under the key it was read from.
AngleKeys keysOf(const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    return {p + QStringLiteral("Deg"), p + QStringLiteral("Min"), p + QStringLiteral("Sec"), p + QStringLiteral("Sign")};
}

void store(const QString& key, qint16 value) {
    Common::SaveSetting(kProgramApp, kQTHSection, key, QString::number(value));
}

// Resolves the four parts independently: the program's own value, else the sibling's, else the
// literal fallback. The sibling is read first because its answer is the default handed to the own
// read. With no LatDeg of its own and 42 at the sibling, the degrees become 42; with neither, they
// become 1000, which is kNoAngle.
Angle loadAngle(const AngleKeys& k) {
    const auto sibling = [](const QString& key, const char* fallback) {
        return Common::GetIntegerSetting(kSibling, kQTHSection, key, QString::fromLatin1(fallback));
    };
    const auto own = [](const QString& key, qint16 fallback) {
        return Common::GetIntegerSetting(kProgramApp, kQTHSection, key, QString::number(fallback));
    };
    Angle a;
    a.Degrees = own(k.deg, sibling(k.deg, "1000"));
    a.Minutes = own(k.min, sibling(k.min, "0"));
    a.Seconds = own(k.sec, sibling(k.sec, "0"));
    a.Sign = own(k.sign, sibling(k.sign, "1"));
    return a;
}

// Turns negative degrees into the form used here, a magnitude with a separate sign: -71 becomes 71
// with Sign -1, and both are written back so the next start reads them repaired. Degrees of 0 or
// more leave the stored sign alone.
void repairSign(Angle& a, const AngleKeys& k) {
    if (a.Degrees >= 0)
        return;
    a.Degrees = static_cast<qint16>(-a.Degrees);
    a.Sign = -1;
    store(k.deg, a.Degrees);
    store(k.sign, a.Sign);
}

// Serves minutes and seconds alike. The bounds are inclusive, so 60 is kept, while -5 or 75
// becomes 0 in memory and in the settings.
void repairPart(qint16& part, const QString& key) {
    if (part >= 0 && part <= 60)
        return;
    part = 0;
    store(key, 0);
}

void storeAngle(const Angle& a, const AngleKeys& k) {
    store(k.deg, a.Degrees);
    store(k.min, a.Minutes);
    store(k.sec, a.Seconds);
    store(k.sign, a.Sign);
}

// A text of blanks counts as no ID. When an ID is set, updateAngle and SetDefaultQTH still keep
// the position but do not send it to the siblings themselves.
bool defaultMyQTHIDSet() { return !corvelSetup().DefaultMyQTHID.text().trimmed().isEmpty(); }

QString gridPrompt() { return QStringLiteral("please specify your QTH grid square: "); }

// Takes one of the two texts. The text replaces the angle in memory before it
// is checked; only an accepted one is stored and served. A latitude's letter
// may be typed in lower case, a longitude's only in upper case.
void updateAngle(bool latitude) {
    CorvelSetup& setup = corvelSetup();
    platform::forms::TextBox& box = latitude ? setup.DefaultQTHLatitude : setup.DefaultQTHLongitude;
    const QString text = latitude ? box.text().toUpper() : box.text();
    Location& qth = defaultQTHState.DefaultQTH;
    LatLonModule::Angle& angle = latitude ? qth.Latitude : qth.Longitude;
    // The reference points into the shared state, so GetDefaultQTH sees the parsed angle from here
    // on, even when the checks below reject the text.
    angle = CorvelModule::ParseLatLonString(text);
    const bool letter = latitude ? text.contains(QLatin1Char('N')) || text.contains(QLatin1Char('S'))
                                 : text.contains(QLatin1Char('W')) || text.contains(QLatin1Char('E'));
    // Both tests must hold: a hemisphere letter of the right axis and degrees within the limit.
    // Degrees of 90 pass for a latitude and 91 do not; for a longitude the limit is 180.
    const bool accepted = letter && angle.Degrees <= (latitude ? 90 : 180);
    const int label = latitude ? 3 : 4;
    if (setup.DefaultLabel.exists(label))
        setup.DefaultLabel[label].setForeColor(accepted ? 0 : kRed);
    if (!accepted)
        return; // the settings keep the last accepted position
    // Stored ahead of the ID test, so an accepted angle survives a restart even when it is not
    // served.
    storeAngle(angle, keysOf(latitude ? "Lat" : "Lon"));
    if (defaultMyQTHIDSet())
        return;
    // While the other text is not accepted its angle may lie off the globe:
    // the siblings then hear no grid square rather than the "undefined" text.
    const QString grid = DXGridModule::GetGridSquare(qth);
    // The square depends on both angles, so a change of either text sends it anew. A result of up
    // to six characters goes out as it is; a longer one is replaced by an empty text.
    ddeServer().MyGrid.setText(grid.size() <= 6 ? grid : QString());
    (latitude ? ddeServer().MyLatitude : ddeServer().MyLongitude).setText(box.text());
}

// Filling the texts sets off their change handling, which parses each text back into its own
// angle. The whole position must therefore be in the state before this is called. The latitude's
// handling leaves the longitude alone, so the second text is still made from the position the
// caller set.
void showDefaultQTH() {
    CorvelSetup& setup = corvelSetup();
    setup.DefaultQTHLatitude.setText(LatLonModule::LatitudeString(defaultQTHState.DefaultQTH));
    setup.DefaultQTHLongitude.setText(LatLonModule::LongitudeString(defaultQTHState.DefaultQTH));
}

} // namespace

namespace CorvelModule {

void InitializeDefaultQTH() {
    try {
        const AngleKeys lat = keysOf("Lat"), lon = keysOf("Lon");
        Location& qth = defaultQTHState.DefaultQTH;
        qth.Latitude = loadAngle(lat);
        qth.Longitude = loadAngle(lon);
        // Logged ahead of the repairs, so the trace shows the parts as they were read, including a
        // negative or missing one.
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.InitializeDefaultQTH: loaded ") +
                             LatLonModule::LatitudeString(qth) + QStringLiteral(", ") +
                             LatLonModule::LongitudeString(qth) + QStringLiteral(" (signs ") +
                             QString::number(qth.Latitude.Sign) + QStringLiteral(", ") +
                             QString::number(qth.Longitude.Sign) + QLatin1Char(')'));
        // Signs come first because the range tests further down compare the degrees with an upper
        // limit alone; a negative value would pass them.
        repairSign(qth.Latitude, lat);
        repairSign(qth.Longitude, lon);
        repairPart(qth.Latitude.Minutes, lat.min);
        repairPart(qth.Longitude.Minutes, lon.min);
        repairPart(qth.Latitude.Seconds, lat.sec);
        repairPart(qth.Longitude.Seconds, lon.sec);
        // The operator is asked when both degrees are absent. If just one is, its 1000 exceeds the
        // limit in the other branch and becomes 0, and the angle that was found is kept.
        if (qth.Latitude.Degrees == kNoAngle && qth.Longitude.Degrees == kNoAngle) {
            const QString answer = platform::Dialogs::current().inputBox(
                gridPrompt(), GetProgramName() + QStringLiteral(" initialization"));
            if (DXGridModule::IsGridSquare(answer)) {
                qth = DXGridModule::GetGridCenterLocation(answer);
            } else {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("until you specify a QTH latitude and longitude, (0,0) will be assumed"),
                    platform::vbOKOnly, GetProgramName());
                // Sign 1 here, unlike the 0 of the starting state, gives the assumed position a
                // definite hemisphere on both axes.
                qth = Location{Angle{0, 0, 0, 1}, Angle{0, 0, 0, 1}};
            }
        } else {
            // Out-of-range degrees are zeroed on their own; the minutes, seconds and sign stay. A
            // stored 95 degrees 30 minutes becomes 0 degrees 30 minutes.
            if (qth.Latitude.Degrees > 90) {
                qth.Latitude.Degrees = 0;
                store(lat.deg, 0);
            }
            if (qth.Longitude.Degrees > 180) {
                qth.Longitude.Degrees = 0;
                store(lon.deg, 0);
            }
        }
        // The texts' change handling stores the position under the program's keys.
        showDefaultQTH();
        // Read back from the texts, so this must follow showDefaultQTH, which fills them.
        ddeServer().MyLatitude.setText(corvelSetup().DefaultQTHLatitude.text());
        ddeServer().MyLongitude.setText(corvelSetup().DefaultQTHLongitude.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeDefaultQTH"));
    }
}

// Returns a copy, so a caller cannot alter the shared position through it.
LatLonModule::Location GetDefaultQTH() { return defaultQTHState.DefaultQTH; }

void SetDefaultQTH() {
    try {
        const QString answer = platform::Dialogs::current().inputBox(gridPrompt(), GetProgramName());
        // The test comes before anything is changed, so a wrong answer leaves the position, the
        // texts and the siblings as they were.
        if (!DXGridModule::IsGridSquare(answer)) {
            platform::Dialogs::current().msgBox(answer + QStringLiteral(" is not a valid grid square"),
                                                platform::vbOKOnly, GetProgramName());
            return;
        }
        // Decided once, so the typed square and both texts are served or withheld together.
        const bool serve = !defaultMyQTHIDSet();
        if (serve)
            ddeServer().MyGrid.setText(answer);
        defaultQTHState.DefaultQTH = DXGridModule::GetGridCenterLocation(answer);
        showDefaultQTH();
        if (serve) {
            ddeServer().MyLatitude.setText(corvelSetup().DefaultQTHLatitude.text());
            ddeServer().MyLongitude.setText(corvelSetup().DefaultQTHLongitude.text());
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetDefaultQTH"));
    }
}

void UpdateLatitude() {
    try {
        updateAngle(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLatitude"));
    }
}

void UpdateLongitude() {
    try {
        updateAngle(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLongitude"));
    }
}

// Unit 0 gives miles and any other value kilometres. A failure gives an empty text, which callers
// must be ready to receive.
QString GetDistanceUnit() {
    try {
        return Options::DistanceUnit() == 0 ? QStringLiteral("mi") : QStringLiteral("km");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDistanceUnit"));
        return QString();
    }
}

void ResetDefaultQTHState() { defaultQTHState = DefaultQTHState(); }

} // namespace CorvelModule

void CorvelSetup::DefaultQTHLatitude_Change() { CorvelModule::UpdateLatitude(); }
void CorvelSetup::DefaultQTHLongitude_Change() { CorvelModule::UpdateLongitude(); }
// Both double-clicks lead to the same question, since one grid square sets the latitude and the
// longitude together.
void CorvelSetup::DefaultQTHLatitude_DblClick() { CorvelModule::SetDefaultQTH(); }
void CorvelSetup::DefaultQTHLongitude_DblClick() { CorvelModule::SetDefaultQTH(); }
