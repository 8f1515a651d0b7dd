// The options that the initialisation of a new QSO reads, with their
// registry values.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/PersistedControls.h"

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Configuration");

void persistCheck(platform::forms::CheckBox& box, const QString& key, bool byDefault) {
    ConfigPersistence::persistCheck(box, kSection, key, byDefault);
}

void persistText(platform::forms::TextBox& box, const QString& key, const QString& byDefault) {
    ConfigPersistence::persistText(box, kSection, key, byDefault);
}

// A selector whose selected entry is the option: the saved text is selected,
// added to the list first when the list lacks it.
void persistCombo(platform::forms::ComboBox& box, const QString& key) {
    const QString saved = Common::GetStringSetting(kApp, kSection, key, QString());
    int found = -1;
    for (int i = 0; i < box.listCount() && found < 0; ++i)
        if (box.list(i).compare(saved, Qt::CaseInsensitive) == 0)
            found = i;
    if (found < 0 && !saved.isEmpty()) {
        box.addItem(saved);
        for (int i = 0; i < box.listCount() && found < 0; ++i)
            if (box.list(i) == saved)
                found = i;
    }
    if (found >= 0)
        box.setListIndex(found);
    box.onClick = [&box, key] { Common::SaveSetting(kApp, kSection, key, box.text()); };
}

} // namespace

void CorvelSetup::buildNewQSOInitialization() {
    try {
        SatelliteCheck.move(120, 5400, 4200, 255);
        LookupPrevQSOCheck.move(120, 5700, 4200, 255);
        UseUSCallAreasCheck.move(120, 6000, 4200, 255);
        DisplayCallsignProgressCheck.move(120, 6300, 4200, 255);
        DisplayPrevCommentsCheck.move(120, 6600, 4200, 255);
        CallbookAutoFill.move(120, 3000, 5200, 255);

        NewQSODefaultsFrame.move(9480, 3120, 3000, 3600);
        const struct {
            Label* label;
            platform::forms::Control* box;
        } rows[] = {{&QSLMsgLabel, &QSLMsg},           {&DefaultSatNameLabel, &DefaultSatName},
                    {&DefaultSatModeLabel, &DefaultSatMode}, {&DefaultMeteorShowerLabel, &DefaultMeteorShower},
                    {&DefaultSFILabel, &DefaultSFI},   {&DefaultAIndexLabel, &DefaultAIndex},
                    {&DefaultKIndexLabel, &DefaultKIndex}, {&DefaultAntPathLabel, &DefaultAntPath},
                    {&DefaultRSTSentRcvdLabel, &DefaultRSTSentRcvd}};
        int row = 0;
        for (const auto& r : rows) {
            r.label->move(120, 300 + row * 330, 1200, 255);
            r.box->move(1380, 270 + row * 330, 1500, 315);
            ++row;
        }

        // Short path, long path, grey line, other.
        for (const char* path : {"", "S", "L", "G", "O"})
            DefaultAntPath.addItem(QString::fromLatin1(path));

        UDFDefaultsFrame.move(120, 5640, 4200, 2900);
        for (int i = 0; i < 8; ++i) {
            UDFHarvest.add(i, UDFDefaultsFrame.widget(), QStringLiteral("Harvest ") + QString::number(i + 1))
                .move(120, 270 + i * 330, 1500, 255);
            UDFDefault.add(i, UDFDefaultsFrame.widget()).move(1680, 240 + i * 330, 2400, 285);
        }

        persistCheck(SatelliteCheck, QStringLiteral("SatelliteCheck"), false);
        persistCheck(LookupPrevQSOCheck, QStringLiteral("LookupPrevQSO"), true);
        persistCheck(UseUSCallAreasCheck, QStringLiteral("UseUSCallAreas"), true);
        persistCheck(DisplayCallsignProgressCheck, QStringLiteral("DisplayCallsignProgress"), false);
        persistCheck(DisplayPrevCommentsCheck, QStringLiteral("DisplayPrevComments"), false);
        persistCheck(CallbookAutoFill, QStringLiteral("CallbookAutoFill"), false);
        persistCheck(FiveNineRSTCheck, QStringLiteral("FiveNineRST"), false);
        persistText(DefaultRSTSentRcvd, QStringLiteral("DefaultRSTSentRcvd"), QStringLiteral("59/599"));
        persistText(DefaultSFI, QStringLiteral("DefaultSFI"), QString());
        persistText(DefaultAIndex, QStringLiteral("DefaultAIndex"), QString());
        persistText(DefaultKIndex, QStringLiteral("DefaultKIndex"), QString());
        persistCombo(DefaultSatName, QStringLiteral("DefaultSatName"));
        persistCombo(DefaultSatMode, QStringLiteral("DefaultSatMode"));
        persistCombo(DefaultMeteorShower, QStringLiteral("DefaultMeteorShower"));
        persistCombo(DefaultAntPath, QStringLiteral("DefaultAntPath"));
        persistCombo(QSLMsg, QStringLiteral("QSLMsg"));
        for (int i = 0; i < 8; ++i) {
            persistCheck(UDFHarvest[i], QStringLiteral("UDFHarvest") + QString::number(i), false);
            persistText(UDFDefault[i], QStringLiteral("UDFDefault") + QString::number(i), QString());
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.buildNewQSOInitialization"));
    }
}
