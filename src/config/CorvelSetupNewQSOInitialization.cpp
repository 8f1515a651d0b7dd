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
        // Short path, long path, grey line, other.
        for (const char* path : {"", "S", "L", "G", "O"})
            DefaultAntPath.addItem(QString::fromLatin1(path));

        // The satellite, lookup, report, e-mail, index and callbook autofill
        // options are rows of the window's option table (SetupOptionRows.cpp).
        EmailAddress.setToolTipText(QStringLiteral("email address"));
        persistCombo(DefaultSatName, QStringLiteral("DefaultSatName"));
        persistCombo(DefaultSatMode, QStringLiteral("DefaultSatMode"));
        persistCombo(DefaultMeteorShower, QStringLiteral("DefaultMeteorShower"));
        persistCombo(DefaultAntPath, QStringLiteral("DefaultAntPath"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.buildNewQSOInitialization"));
    }
}
