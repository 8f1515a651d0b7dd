#pragma once

#include "common/ErrorLog.h"
#include "config/options/OptionTable.h"
#include "common/Settings.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/TextBox.h"
#include "common/TextHelpers.h"

#include <QString>

#include <functional>

// Options of the configuration windows kept in the registry (application
// "Varnoke"): restored from their value and stored at every change.
namespace ConfigPersistence {

inline void persistCheck(platform::forms::CheckBox& box, const QString& section, const QString& key, bool byDefault) {
    box.setValue(Common::GetBooleanSetting(QStringLiteral("Varnoke"), section, key,
                                           Common::TrueFalseText(byDefault))
                     ? 1
                     : 0);
    box.onClick = [&box, section, key] {
        Common::SaveSetting(QStringLiteral("Varnoke"), section, key,
                            Common::TrueFalseText(box.value() == 1));
    };
}

inline void persistText(platform::forms::TextBox& box, const QString& section, const QString& key,
                        const QString& byDefault) {
    box.setText(Common::GetStringSetting(QStringLiteral("Varnoke"), section, key, byDefault));
    box.onChange = [&box, section, key] { Common::SaveSetting(QStringLiteral("Varnoke"), section, key, box.text()); };
}

// A group of option buttons: the stored index selected (the default when
// the value is no index of the group), the selected index stored.
inline void persistChoice(platform::forms::ControlArray<platform::forms::OptionButton>& buttons,
                          const QString& section, const QString& key, int byDefault) {
    const int stored =
        Common::GetIntegerSetting(QStringLiteral("Varnoke"), section, key, QString::number(byDefault));
    const int chosen = buttons.exists(stored) ? stored : byDefault;
    if (buttons.exists(chosen))
        buttons[chosen].setValue(true);
    buttons.bind(&platform::forms::OptionButton::onClick, [section, key](int index) {
        Common::SaveSetting(QStringLiteral("Varnoke"), section, key, QString::number(index));
    });
}

// The boxes of the bands or the modes an award is pursued on, each kept in
// section "Award" under the key prefix and the box's name, as in
// "WASBandAward" + "1.25M".
struct AwardChoiceBoxes {
    platform::forms::ControlArray<platform::forms::CheckBox>& boxes;
    QString keyPrefix;
    std::function<QString(int element)> name;

    QString key(int element) const { return keyPrefix + name(element); }

    // The tips of the elements first to last: lead + name + tail.
    void tip(int first, int last, const QString& lead, const QString& tail) const {
        for (int element = first; element <= last; ++element)
            boxes[element].setToolTipText(lead + name(element) + tail);
    }
};

} // namespace ConfigPersistence
