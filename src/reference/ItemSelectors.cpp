/*
 * Fills the selectors of the main window and the Capture window and sets the flags that tell which
 * items have one. InitializeCombos runs the sections in a fixed order inside one try block, so the
 * first failure skips all that follow. Entries are appended, and only the State and CNTY selectors
 * are cleared first, so the other sections shown here count on starting with empty selectors.
 */
#include "reference/ItemSelectors.h"

#include "common/ErrorLog.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/BandTable.h"
#include "reference/CaptureItemsLink.h"
#include "reference/ItemAccess.h"
#include "reference/Satellites.h"

namespace CorvelModule {

namespace {

// The codes that only the main window's ARRL section selector offers.
const QStringList kMainOnlySections = {QStringLiteral("EFL"), QStringLiteral("GTA"), QStringLiteral("MAR"),
                                       QStringLiteral("NTS"), QStringLiteral("NT"),  QStringLiteral("ON"),
                                       QStringLiteral("WFL")};

} // namespace

// The order written here is the order the operator sees, as the codes are appended one by one
// without sorting.
QStringList ARRLSectionCodes() {
    static const char* const codes[] = {
        "AB",  "AK",  "AL",  "AR",  "AZ",  "BC",  "CO",  "CT",  "DE",  "EB",  "EFL", "EMA", "ENY", "EPA", "EWA", "GA",
        "GH",  "GTA", "IA",  "ID",  "IL",  "IN",  "KS",  "KY",  "LA",  "LAX", "MAR", "MB",  "MDC", "ME",  "MI",  "MN",
        "MO",  "MS",  "MT",  "NB",  "NC",  "ND",  "NE",  "NFL", "NH",  "NL",  "NLI", "NM",  "NNJ", "NNY", "NS",  "NTS",
        "NT",  "NTX", "NV",  "OH",  "OK",  "ON",  "ONE", "ONN", "ONS", "OR",  "ORG", "PAC", "PE",  "PR",  "QC",  "RI",
        "SC",  "SB",  "SCV", "SD",  "SDG", "SF",  "SFL", "SK",  "SJV", "SNJ", "STX", "SV",  "TER", "TN",  "UT",  "VA",
        "VI",  "VT",  "WA",  "WCF", "WFL", "WI",  "WMA", "WNY", "WPA", "WTX", "WWA", "WV",  "WY",  "YUK"};
    QStringList list;
    for (const char* code : codes)
        list << QString::fromLatin1(code);
    return list;
}

// Derived from the main window's list, so a code added there appears here too, in the same order,
// unless it is also named in kMainOnlySections: 94 codes less those seven leave 87.
QStringList CaptureARRLSectionCodes() {
    QStringList list;
    for (const QString& code : ARRLSectionCodes())
        if (!kMainOnlySections.contains(code))
            list << code;
    return list;
}

// Both selectors get the same rows in the band table's order. The empty entry takes position 0, so
// the first band stands at position 1.
void InitializeBandCombos() {
    auto& selectors = Link<ItemBoxesLink>::current().Fieldcombo();
    platform::forms::ComboBox& band = selectors[Item::Band];
    platform::forms::ComboBox& bandRx = selectors[Item::BAND_RX];
    band.addItem(QString());
    bandRx.addItem(QString());
    for (const BandTableEntry& row : BandTable().rows) {
        bandRx.addItem(row.BandName);
        band.addItem(row.BandName);
    }
}

void InitializeSubdivisionCombos() {
    for (const int item : {Item::State, Item::CNTY}) {
        platform::forms::ComboBox& box = Link<ItemBoxesLink>::current().Fieldcombo()[item];
        box.clear();
        // Left empty and disabled; nothing in this procedure fills or enables them again.
        box.setEnabled(false);
        box.zOrder(1);
    }
}

void InitializeARRLSectionCombos() {
    platform::forms::ComboBox& sections = Link<ItemBoxesLink>::current().Fieldcombo()[Item::ARRL_SECT];
    sections.zOrder(1);
    // No entity matches, so the first layout of the entity-dependent items runs in full.
    SetLastFieldVisibilityDXCC(-1);
    sections.addItem(QString());
    for (const QString& code : ARRLSectionCodes())
        sections.addItem(code);

    CaptureItemsLink& capture = Link<CaptureItemsLink>::current();
    // The Capture window's State selector receives just its empty entry here, while its section
    // selector takes the shorter list.
    capture.State().addItem(QString());
    capture.ArrlSectionCombo().addItem(QString());
    for (const QString& code : CaptureARRLSectionCodes())
        capture.ArrlSectionCombo().addItem(code);
}

void InitializeCombos(const std::function<void()>& awardFilterSelectors) {
    try {
        // The flags are already cleared when awardFilterSelectors runs. If that call throws,
        // SetFieldComboFlags is not reached and they all stay false.
        ClearFieldComboFlags();
        // Calling an empty std::function would throw, so this test is what makes the default
        // argument usable.
        if (awardFilterSelectors)
            awardFilterSelectors();
        SetFieldComboFlags();
        InitializeBandCombos();
        InitializeSatModes();
        InitializeSubdivisionCombos();
        InitializeARRLSectionCombos();
        InitializeCodeCombos();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeCombos"));
    }
}

} // namespace CorvelModule
