// The contest settings' restore at the configuration window's load and their
// store at its unload.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"

#include <functional>

namespace {

const QString kContestApp = QStringLiteral("Varnoke");
const QString kContestSection = QStringLiteral("Configuration");

QString storedContestValue(const QString& key, const QString& defaultValue) {
    return Common::GetStringSetting(kContestApp, kContestSection, key, defaultValue);
}

// A stored check box state: "0" or "1"; anything else is told to the error
// log and gives the default.
int storedContestCheck(const QString& key) {
    const QString text = storedContestValue(key, QStringLiteral("0")).trimmed();
    if (text == QLatin1String("0") || text == QLatin1String("1"))
        return text.toInt();
    Common::WriteErrorLog(QStringLiteral("CorvelSetup.RestoreContestOptions: ignored the stored value \"") + text +
                          QStringLiteral("\" of ") + key);
    return 0;
}

} // namespace

void CorvelSetup::RestoreContestOptions() {
    ContestValuesLoaded.clear();
    // Each value on its own: a failure leaves its control as it is, is
    // reported, and the restore goes on with the next value.
    const auto restore = [this](const QString& key, const std::function<void()>& apply) {
        try {
            apply();
            ContestValuesLoaded << key;
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreContestOptions, ") + key);
        }
    };
    const auto restoreCheck = [&](const QString& key, platform::forms::CheckBox& box) {
        restore(key, [&] { box.setValue(storedContestCheck(key)); });
    };
    const auto restoreText = [&](const QString& key, platform::forms::TextBox& box, const QString& defaultValue) {
        restore(key, [&] { box.setText(storedContestValue(key, defaultValue)); });
    };
    const auto restoreCombo = [&](const QString& key, platform::forms::ComboBox& selector) {
        restore(key, [&] { Common::SetCombo(selector, storedContestValue(key, QString())); });
    };

    InitializeContestCombos();
    restoreCheck(QStringLiteral("IgnoreContestInfoIfNoContest"), ContestOptionCheck[3]);
    restoreCheck(QStringLiteral("Run"), RunCheck);
    restoreCheck(QStringLiteral("CaptureMode"), ContestOptionCheck[0]);
    // The operator's last choice, before the contest ID rules it for the
    // contests that need it one way or the other.
    restoreCheck(QStringLiteral("ContestAutoIncrement"), ContestOptionCheck[1]);
    restore(QStringLiteral("ContestName"),
            [this] { ContestNameCombo.setText(storedContestValue(QStringLiteral("ContestName"), QString())); });
    restoreText(QStringLiteral("ContestTXSerial"), ContestTXSerialNumber, QStringLiteral("1"));
    restoreCheck(QStringLiteral("GrabFocusOnSpot"), ContestOptionCheck[2]);
    restoreCheck(QStringLiteral("UseContestID"), ContestOptionCheck[4]);
    restoreCombo(QStringLiteral("MyARRLSection"), myARRLSection);
    restoreText(QStringLiteral("TxExchange"), TxExchange, QString());
    restoreText(QStringLiteral("CabrilloContestName"), CabrilloContestName, QString());
    restoreCombo(QStringLiteral("MyOperatorCategory"), myOperatorCategory);
    restoreCombo(QStringLiteral("MyPowerCategory"), MyPowerCategory);
    restoreCombo(QStringLiteral("MyBandCategory"), MyBandCategory);
    restoreCombo(QStringLiteral("MyModeCategory"), MyModeCategory);
    restoreCombo(QStringLiteral("MyStationCategory"), myStationCategory);
    restoreCombo(QStringLiteral("MyTimeCategory"), myTimeCategory);
    restoreCombo(QStringLiteral("MyTransmitterCategory"), myTransmitterCategory);
    restoreCombo(QStringLiteral("MyOverlayCategory"), myOverlayCategory);
    restoreCombo(QStringLiteral("MyCategoryAssisted"), myCategoryAssisted);
    restoreText(QStringLiteral("MyState"), MyState, QString());
    restoreText(QStringLiteral("MyIOTA"), myIOTA, QString());
    restoreText(QStringLiteral("MyGrid"), MyGrid, QString());
    restoreText(QStringLiteral("MyCQZone"), myCQZone, QString());
    restoreText(QStringLiteral("MyRDA"), MyRDA, QString());
    restoreText(QStringLiteral("MyFirstName"), myFirstName, QString());
    restoreText(QStringLiteral("MyCategory"), myCategory, QString());
    restoreText(QStringLiteral("MyOfftimeBegin"), myOfftimeBegin, QString());
    restoreText(QStringLiteral("MyOfftimeEnd"), myOfftimeEnd, QString());
    restoreText(QStringLiteral("MyOperators"), myOperators, QString());
    restoreText(QStringLiteral("MySoapbox"), mySoapBox, QString());
    restoreText(QStringLiteral("MyClub"), myClub, QString());
    restoreText(QStringLiteral("MyFullName"), myFullName, QString());
    restoreText(QStringLiteral("MyAddress"), myAddress, QString());
}

void CorvelSetup::SaveContestOptions() {
    const auto checkText = [](const platform::forms::CheckBox& box) {
        return QString::number(box.value() == 1 ? 1 : 0);
    };
    const std::pair<const char*, std::function<QString()>> values[] = {
        {"IgnoreContestInfoIfNoContest", [&] { return checkText(ContestOptionCheck[3]); }},
        {"Run", [&] { return checkText(RunCheck); }},
        {"CaptureMode", [&] { return checkText(ContestOptionCheck[0]); }},
        {"ContestAutoIncrement", [&] { return checkText(ContestOptionCheck[1]); }},
        {"ContestName", [this] { return ContestNameCombo.text(); }},
        {"ContestTXSerial", [this] { return ContestTXSerialNumber.text(); }},
        {"GrabFocusOnSpot", [&] { return checkText(ContestOptionCheck[2]); }},
        {"UseContestID", [&] { return checkText(ContestOptionCheck[4]); }},
        {"MyARRLSection", [this] { return myARRLSection.text(); }},
        {"TxExchange", [this] { return TxExchange.text(); }},
        {"CabrilloContestName", [this] { return CabrilloContestName.text(); }},
        {"MyOperatorCategory", [this] { return myOperatorCategory.text(); }},
        {"MyPowerCategory", [this] { return MyPowerCategory.text(); }},
        {"MyBandCategory", [this] { return MyBandCategory.text(); }},
        {"MyModeCategory", [this] { return MyModeCategory.text(); }},
        {"MyStationCategory", [this] { return myStationCategory.text(); }},
        {"MyTimeCategory", [this] { return myTimeCategory.text(); }},
        {"MyTransmitterCategory", [this] { return myTransmitterCategory.text(); }},
        {"MyOverlayCategory", [this] { return myOverlayCategory.text(); }},
        {"MyCategoryAssisted", [this] { return myCategoryAssisted.text(); }},
        {"MyState", [this] { return MyState.text(); }},
        {"MyIOTA", [this] { return myIOTA.text(); }},
        {"MyGrid", [this] { return MyGrid.text(); }},
        {"MyCQZone", [this] { return myCQZone.text(); }},
        {"MyRDA", [this] { return MyRDA.text(); }},
        {"MyFirstName", [this] { return myFirstName.text(); }},
        {"MyCategory", [this] { return myCategory.text(); }},
        {"MyOfftimeBegin", [this] { return myOfftimeBegin.text(); }},
        {"MyOfftimeEnd", [this] { return myOfftimeEnd.text(); }},
        {"MyOperators", [this] { return myOperators.text(); }},
        {"MySoapbox", [this] { return mySoapBox.text(); }},
        {"MyClub", [this] { return myClub.text(); }},
        {"MyFullName", [this] { return myFullName.text(); }},
        {"MyAddress", [this] { return myAddress.text(); }},
    };
    std::vector<std::pair<QString, QString>> loaded;
    for (const auto& [key, value] : values) {
        const QString name = QString::fromLatin1(key);
        if (ContestValuesLoaded.contains(name))
            loaded.emplace_back(name, value());
    }
    try {
        Common::SaveSettings(kContestApp, kContestSection, loaded);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveContestOptions"));
    }
}
