// The configuration window's regional award options: the DOK and the region
// pick lists and the "?" buttons that open their selectors.
#include "config/setup/CorvelSetup.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "config/setup/SetupOptionRows.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "reference/subdivisions/RegionalAwards.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

const QString kRegionalAwardApp = QStringLiteral("Varnoke");
const QString kRegionalAwardSection = QStringLiteral("Award");

// One regional award option: its box, its setting, the loading of its lists
// and the "?" buttons of the main and the Capture window that follow it.
struct RegionalAwardOption {
    platform::forms::CheckBox& box;
    const char* key;
    bool (*initialize)(QStringList* missing);
    ConfigNotices::RegionalAward award;
    platform::forms::CommandButton& captureButton;
    void (CorvelSetup::*click)();
    // The Capture window's button follows the layout of that window's
    // entity (only when it holds one) instead of the option alone.
    bool captureByEntity = false;
};

RegionalAwardOption dokOption(CorvelSetup& setup) {
    return {setup.DOKCheck, "DOK", &RegionalAwardModule::InitializeDOK, ConfigNotices::RegionalAward::DOK,
            capture().OpenDOKCmd, &CorvelSetup::DOKCheck_Click};
}

RegionalAwardOption cqwaeOption(CorvelSetup& setup) {
    return {setup.CQWAECheck, "CQWAERegion", &RegionalAwardModule::InitializeCQWAE,
            ConfigNotices::RegionalAward::CQWAE, capture().OpenCQWAECmd, &CorvelSetup::CQWAECheck_Click, true};
}

void enableRegionalAwardButtons(const RegionalAwardOption& option, bool enabled) {
    emit configNotices().regionalAwardCommandEnabled(option.award, enabled);
    option.captureButton.setEnabled(enabled);
}

// The Capture window laid out again for its entity, which enables its
// button by the option; a window without an entity is left alone.
void layOutCaptureEntity() {
    bool number = false;
    const int entity = capture().DXCCID.text().trimmed().toInt(&number);
    if (number && entity >= 1)
        capture().InitializeCaptureAward(static_cast<qint16>(entity));
}

// Names the list files that are missing and where they go, once a run for
// the same files.
void tellMissingLists(const QStringList& missing) {
    static QSet<QString> told;
    QStringList names;
    for (const QString& path : missing)
        names << QFileInfo(path).fileName();
    const QString text = QStringLiteral("these award lists were not found: ") + names.join(QStringLiteral(", ")) +
                         QStringLiteral("; to use them, put them in the folder ") +
                         QFileInfo(missing.front()).absolutePath();
    if (told.contains(text))
        return;
    told.insert(text);
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly);
}

// Ticked: the group's lists are loaded under the command lock (given back as
// it was found) and the missing ones are named; when the group cannot be
// used, the option is stored as off and unticked. The buttons follow the
// outcome, the Capture window's region button by that window's entity.
void applyRegionalAwardOption(const RegionalAwardOption& option) {
    bool on = option.box.value() == 1;
    bool failed = false;
    if (on) {
        QStringList missing;
        bool usable = false;
        {
            CommandInProgressScope lock(true);
            usable = option.initialize(&missing);
        }
        if (!missing.isEmpty())
            tellMissingLists(missing);
        if (!usable) {
            on = false;
            failed = true;
            option.box.setValue(0); // its own click stores 0 and disables the buttons as well
        }
    }
    Common::SaveSetting(kRegionalAwardApp, kRegionalAwardSection, QString::fromLatin1(option.key),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
    // Lists that would not load disable both buttons whatever the entity.
    if (!option.captureByEntity || failed) {
        enableRegionalAwardButtons(option, on);
        return;
    }
    emit configNotices().regionalAwardCommandEnabled(option.award, on);
    layOutCaptureEntity();
}

} // namespace

void CorvelSetup::buildRegionalAwardOptions() {
    DOKCheck.onClick = [this] { DOKCheck_Click(); };
    CQWAECheck.onClick = [this] { CQWAECheck_Click(); };
}

void CorvelSetup::DOKCheck_Click() {
    try {
        applyRegionalAwardOption(dokOption(*this));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DOKCheck_Click"));
    }
}

void CorvelSetup::CQWAECheck_Click() {
    try {
        applyRegionalAwardOption(cqwaeOption(*this));
        // The region item's button and tool tips follow the option at once.
        emit configNotices().entityItemOptionChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CQWAECheck_Click"));
    }
}

void CorvelSetup::DisableRegionalAwardButtons() {
    try {
        for (const RegionalAwardOption& o : {dokOption(*this), cqwaeOption(*this)})
            enableRegionalAwardButtons(o, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DisableRegionalAwardButtons"));
    }
}
