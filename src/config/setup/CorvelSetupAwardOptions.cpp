// The award tracking options of section "Award": the start-up load of the
// award boxes (in the order of the award option table, with the steps that
// fall between its groups), the list of digital-mode families, and the save
// of the boxes the unload writes back.
#include "config/setup/CorvelSetup.h"

#include "awards/AwardModules.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "config/options/AwardOptionRows.h"
#include "config/options/OptionControls.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "reports/submission/DXCCSubmission.h"

#include <optional>

namespace {

const QString kLoadTrace = QStringLiteral("CorvelSetup.InitializeAwardTracking");

// The WAZ band boxes the five-band option stands for (80, 40, 20, 15, 10 m)
// and the ones it leaves out (30, 17, 12 m).
constexpr int kFiveBands[] = {4, 5, 7, 9, 11};
constexpr int kWARCBands[] = {6, 8, 10};

// The keys of those boxes: the load reads none of them (the five follow
// "5-band WAZ", the three are never ticked).
bool isFiveBandOrWARCKey(const QString& key) {
    for (int band : kFiveBands)
        if (key.compare(QStringLiteral("WAZBandAward") + AwardOptionRows::DXCCBandName(band), Qt::CaseInsensitive) == 0)
            return true;
    for (int band : kWARCBands)
        if (key.compare(QStringLiteral("WAZBandAward") + AwardOptionRows::DXCCBandName(band), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void CorvelSetup::bindAwardOptionRows() {
    // A box without a handler of its own writes its key as it changes, the
    // start-up load's changes included; the subdivision validity is written
    // only by the unload.
    OptionControls::WindowControls controls(this, nullptr);
    for (const OptionTable::Row& row : AwardOptionRows::Rows())
        if (row.group != AwardOptionRows::ReadElsewhere && row.key != u"EnableSubdivisionInvalidity")
            controls.saveOnChange(row, QStringLiteral("CorvelSetup.AwardOption_Change"), true);
}

void CorvelSetup::loadAwardRows(int group) {
    OptionControls::WindowControls controls(this, nullptr);
    OptionTable::Load(AwardOptionRows::Rows(), controls, awardOptionLoad_,
                      [group](const OptionTable::Row& row) {
                          return row.group == group && !isFiveBandOrWARCKey(row.key);
                      },
                      kLoadTrace);
}

void CorvelSetup::markWrittenAtUnload(const QString& key) {
    const int row = AwardOptionRows::RowOf(key);
    if (row < 0)
        return;
    awardOptionLoad_.resize(AwardOptionRows::Rows().size());
    awardOptionLoad_.read[static_cast<size_t>(row)] = 1;
    awardOptionLoad_.loaded[static_cast<size_t>(row)] = 1;
}

void CorvelSetup::loadAwardRows(const QString& keyPrefix) {
    OptionControls::WindowControls controls(this, nullptr);
    OptionTable::Load(AwardOptionRows::Rows(), controls, awardOptionLoad_,
                      [&keyPrefix](const OptionTable::Row& row) {
                          return row.group != AwardOptionRows::ReadElsewhere &&
                                 row.key.startsWith(keyPrefix, Qt::CaseInsensitive);
                      },
                      kLoadTrace);
}

void CorvelSetup::InitializeUserDigiModes() {
    try {
        UserMode1Combo.clear();
        // In the families' own order, though the selector sorts what it is given.
        for (const QString& family : AwardOptionRows::UserDigitalModeFamilies())
            UserMode1Combo.addItem(family, UserMode1Combo.listCount());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.InitializeUserDigiModes"));
    }
}

void CorvelSetup::InitializeAwardTracking() {
    try {
        using namespace AwardOptionRows;
        loadAwardRows(DXCCChoices);
        for (int band = 3; band <= 13; ++band)
            AwardCheck[band].setToolTipText(QStringLiteral("check if you are pursuing ") + DXCCBandName(band) +
                                            QStringLiteral(" awards"));
        const QString modes[] = {QStringLiteral("Phone"), QStringLiteral("CW"), QStringLiteral("DIGI"),
                                 UserMode1Combo.text()};
        for (int mode = 14; mode <= 17; ++mode)
            AwardCheck[mode].setToolTipText(QStringLiteral("check if you are pursuing ") + modes[mode - 14] +
                                            QStringLiteral(" awards"));
        InitializeUserDigiModes();

        loadAwardRows(CountingOptions);
        const int fiveBand = WAZ5BandCheck.value() == 1 ? 1 : 0;
        WAZProgressTableDefinitions::Update5BandWAZDates(fiveBand);

        loadAwardRows(AwardChoices);
        // What the load sets beside the table's rows is not written back either.
        std::optional<OptionTable::LoadingScope> loading(std::in_place);
        // WAZ: 160 and 6 m as stored; the five-band boxes follow "5-band
        // WAZ", the WARC bands and 2 m are never pursued on their own.
        for (int band : {3, 12}) {
            WAZBandCheck[band].setVisible(true);
            WAZBandCheck[band].setToolTipText(QStringLiteral("check if you are pursuing WAZ on the ") +
                                              DXCCBandName(band) + QStringLiteral(" band in any mode"));
        }
        for (int band : kFiveBands) {
            WAZBandCheck[band].setVisible(false);
            WAZBandCheck[band].setValue(fiveBand);
            WAZBandCheck[band].setToolTipText(QString());
        }
        for (int band : kWARCBands) {
            WAZBandCheck[band].setVisible(false);
            WAZBandCheck[band].setValue(0);
            WAZBandCheck[band].setToolTipText(QString());
        }
        WAZBandCheck[13].setValue(0);
        for (int mode = 15; mode <= 22; ++mode)
            WAZModeCheck[mode].setToolTipText(
                mode == 21   ? QStringLiteral("check to include Satellite statistics in the WAZ Progress report")
                : mode == 22 ? QStringLiteral("check to include EME statistics in the WAZ Progress report")
                             : QStringLiteral("check if you are pursuing WAZ in the ") + WAZKeyModeName(mode) +
                                   QStringLiteral(" mode on any band"));
        for (int band = 4; band <= 11; ++band)
            for (int mode = 15; mode <= 20; ++mode)
                WAZBandModeCheck[WAZBandModeIndex(band, mode)].setToolTipText(
                    QStringLiteral("check if you are pursuing WAZ on the ") + DXCCBandName(band) +
                    QStringLiteral(" band in ") + WAZKeyModeName(mode));
        for (int band = 5; band <= 16; ++band)
            MarathonBandCheck[band].setToolTipText(QStringLiteral("check if you are pursuing Marathon on the ") +
                                                   MarathonBandName(band) + QStringLiteral(" band"));
        for (int mode = 18; mode <= 20; ++mode)
            MarathonModeCheck[mode].setToolTipText(QStringLiteral("check if you are pursuing Marathon in the ") +
                                                   MarathonModeName(mode) + QStringLiteral(" mode"));
        // EME is never read back.
        WASBandCheck[17].setValue(0);
        loading.reset();
        // The hidden WAZ band boxes were not read, but the unload writes
        // what they hold.
        for (int band : kFiveBands)
            markWrittenAtUnload(QStringLiteral("WAZBandAward") + DXCCBandName(band));
        for (int band : kWARCBands)
            markWrittenAtUnload(QStringLiteral("WAZBandAward") + DXCCBandName(band));

        // The DXCC sources, then the submission window's other awards; each
        // box's change runs its handler as a click does, so a loaded pair of
        // cards and LoTW keeps LoTW alone and stores that.
        loadAwardRows(DXCCSources);
        dxccSubmission().LoadSources();
        UpdateSubmissionPriority();

        // The Club Log "Slow net" option is kept in this section too.
        qslSetup().clubLogPage().LoadClubLogSettings();
        loadAwardRows(SubmissionOptions);
        DXCCCreditModule::ApplyCreditOnlyQSOCreation();
    } catch (const std::exception& e) {
        Common::ReportError(e, kLoadTrace);
    }
}

void CorvelSetup::SaveAwardTracking() {
    try {
        OptionControls::WindowControls controls(this, nullptr);
        OptionTable::Sweep(AwardOptionRows::Rows(), controls, awardOptionLoad_, OptionTable::AtUnload,
                           QStringLiteral("CorvelSetup.SaveAwardTracking"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveAwardTracking"));
    }
}
