// The Capture window's grid, QTH, zone, IOTA, SOTA and antenna items: what
// they normalise and what they derive.
#include "capture/Capture.h"
#include "capture/CaptureItemKeys.h"
#include "capture/lookup/CaptureLocationText.h"
#include "capture/logging/CaptureFieldOverflow.h"

#include "common/Capitalize.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "interop/siblings/AntennaRotation.h"
#include "logdb/Items.h"
#include "interop/siblings/SiblingNotices.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/LookupWindowItems.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/locations/QTHDefinitions.h"

namespace CaptureModule {

QString NormalizeGrid(const QString& text) {
    if (text.size() <= 4)
        return text.toUpper();
    return text.left(2).toUpper() + text.mid(2, 2) + text.mid(4, 2).toLower();
}

QString FlipBearing(const QString& bearing) {
    bool ok = false;
    const int b = bearing.trimmed().toInt(&ok);
    const int value = ok ? b : 0;
    return QString::number(value <= 180 ? value + 180 : value - 180);
}

} // namespace CaptureModule

namespace {

void focusFirstShown(std::initializer_list<platform::forms::Control*> controls) {
    CaptureItemKeys::FocusFirstShown(controls);
}

} // namespace

void Capture::buildLocationItems() {
    Grid.onChange = [this] { Grid_Change(); };
    const struct {
        TextBox* box;
        int item;
        Label* label;
        const char* procedure;
    } otherGrids[] = {{&Grid2, Item::APP_Varnoke_Grid2, &Grid2Label, "Grid2_Change"},
                      {&Grid3, Item::APP_Varnoke_Grid3, &Grid3Label, "Grid3_Change"},
                      {&Grid4, Item::APP_Varnoke_Grid4, &Grid4Label, "Grid4_Change"}};
    for (const auto& g : otherGrids)
        g.box->onChange = [g] {
            Common::ProcedureScope("Capture", g.procedure).guard([&] {
                const QString normal = CaptureModule::NormalizeGrid(g.box->text());
                if (normal != g.box->text()) {
                    const int caret = g.box->selStart();
                    g.box->setText(normal); // runs this handler again with the normal text
                    g.box->setSelStart(std::min(caret, int(normal.size())));
                    return;
                }
                // A normal grid fits: the label goes back to black.
                CorvelModule::CheckFieldOverflow(normal, g.item, *g.label, true);
            });
        };
    Grid.onDblClick = [this] {
        Common::ProcedureScope("Capture", "Grid_DblClick").guard([&] {
            DDEClientModule::UpdateGrid(Grid.text());
            if (GridShift == 2)
                DDEClientModule::RotateAntenna(true);
            else if (GridShift == 4)
                DDEClientModule::RotateAntenna(false);
        });
    };
    QTH.onLostFocus = [this] {
        Common::ProcedureScope("Capture", "QTH_LostFocus").guard([&] {
            QTH.setText(CorvelModule::CapitalizeFirstLetter(QTH.text()));
        });
    };
    SOTA.onDblClick = [this] { ResolveSOTA(true); };
    AntPath.onClick = [this] { AntPath_Click(); };
    AntPathString.onChange = [this] {
        Common::ProcedureScope("Capture", "AntPathString_Change").guard([&] {
            Common::SetCombo(AntPath, AntPathString.text());
        });
    };

    // The keys: Navigate first, then Enter moves on; zones take digits only,
    // IOTA is upper case.
    enum Kind { PassKeys, DropCtrlA, DigitsOnly, UpperCase };
    struct KeyItem {
        platform::forms::Control* item;
        Kind kind;
        std::function<void()> enter;
        const char* procedure;
    };
    const std::vector<KeyItem> items = {
        {&Grid, DropCtrlA,
         [this] {
             DDEClientModule::UpdateGrid(Grid.text());
             focusFirstShown({&IOTA, &DXCC});
         }, "Grid_KeyPress"},
        {&Grid2, DropCtrlA, [this] { focusFirstShown({&Grid4, &DXCC}); }, "Grid2_KeyPress"},
        {&Grid3, DropCtrlA, [this] { focusFirstShown({&SOTA, &Callsign}); }, "Grid3_KeyPress"},
        {&Grid4, DropCtrlA, [this] { focusFirstShown({&CaptureUDFBox[0], &CaptureUDFCombo[0], &DXCC}); },
         "Grid4_KeyPress"},
        {&QTH, DropCtrlA, [this] { QTH_Enter(); }, "QTH_KeyPress"},
        {&CQ, DigitsOnly, [this] { focusFirstShown({&ITU}); }, "CQ_KeyPress"},
        {&ITU, DigitsOnly, [this] { focusFirstShown({&Bearing, &Callsign}); }, "ITU_KeyPress"},
        {&IOTA, UpperCase, [this] { focusFirstShown({&TXPower, &DXCC}); }, "IOTA_KeyPress"},
        {&SOTA, DropCtrlA,
         [this] {
             focusFirstShown({&CaptureUDFBox[4], &CaptureUDFCombo[4], &Callsign});
             ResolveSOTA(false);
         }, "SOTA_KeyPress"},
        {&AntPath, PassKeys, [this] { focusFirstShown({&myQTHid, &Callsign}); }, "AntPath_KeyPress"},
    };
    for (const KeyItem& k : items)
        k.item->onKeyPress = [this, k](int& keyAscii) {
            Common::ProcedureScope("Capture", k.procedure).guard([&] {
                if (CaptureItemKeys::TakeCommandOrEnter(Navigate(keyAscii), keyAscii, k.enter))
                    return;
                switch (k.kind) {
                case PassKeys: break;
                case DropCtrlA:
                    if (keyAscii == 1)
                        keyAscii = 0;
                    break;
                case DigitsOnly:
                    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
                        keyAscii = 0;
                    break;
                case UpperCase:
                    keyAscii = keyAscii == 1 ? 0 : QChar(keyAscii).toUpper().unicode();
                    break;
                }
            });
        };
}

void Capture::Grid_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        const QString normal = CaptureModule::NormalizeGrid(Grid.text());
        if (normal != Grid.text()) {
            const int caret = Grid.selStart();
            Grid.setText(normal); // runs this handler again with the normal text
            Grid.setSelStart(std::min(caret, int(normal.size())));
            return;
        }
        Latitude.setText(QString());
        Longitude.setText(QString());
        CorvelModule::CheckFieldOverflow(Grid.text(), Item::GRIDSQUARE, GridLabel, true);
        const QString code = DXCCID.text();
        if (code != QLatin1String("1") && code != QLatin1String("291") && code != QLatin1String("6") &&
            code != QLatin1String("110"))
            return;
        const CorvelModule::ParsedQTH parsed = CorvelModule::ParseQTH(State.text(), EntityCode(), Grid.text());
        if (!parsed.Valid)
            return;
        if (!parsed.QTHSection.isEmpty())
            Common::SetCombo(ArrlSectionCombo, parsed.QTHSection);
        ApplyZones(parsed);
    });
}

void Capture::QTH_Enter() {
    Common::ProcedureScope("Capture", "QTH_KeyPress").guard([&] {
        if (!QTH.text().isEmpty()) {
            CorvelModule::ParsedQTH parsed = CorvelModule::ParseQTH(QTH.text(), EntityCode(), Grid.text());
            if (parsed.Valid) {
                QTH.setText(parsed.QTHText);
                if (!parsed.QTHSection.isEmpty())
                    Common::SetCombo(ArrlSectionCombo, parsed.QTHSection);
                if (!parsed.QTHGrid.isEmpty())
                    Grid.setText(parsed.QTHGrid);
                if (!parsed.QTHState.isEmpty()) {
                    Common::SetCombo(State, parsed.QTHState);
                    const QString state = parsed.QTHState.toUpper();
                    if (state == QLatin1String("HI")) {
                        Common::SetCombo(DXCC, QStringLiteral("KH6"));
                        Common::SetCombo(ContCombo, QStringLiteral("OC"));
                    } else if (state == QLatin1String("AK")) {
                        Common::SetCombo(DXCC, QStringLiteral("KL7"));
                        Common::SetCombo(ContCombo, QStringLiteral("NA"));
                    } else if (!State.text().isEmpty()) {
                        Common::SetCombo(DXCC, QStringLiteral("K"));
                        Common::SetCombo(ContCombo, QStringLiteral("NA"));
                    }
                } else if (!parsed.QTHProvince.isEmpty()) {
                    Common::SetCombo(State, parsed.QTHProvince);
                } else if (!parsed.QTHGrid.isEmpty() && !State.text().isEmpty()) {
                    parsed = CorvelModule::ParseQTH(State.text(), EntityCode(), Grid.text());
                }
                const QString state = State.text();
                if (parsed.Valid && !state.isEmpty() && (state == parsed.QTHProvince || state == parsed.QTHState))
                    ApplyZones(parsed);
            }
        }
        if (Primary.enabled())
            focusFirstShown({&Primary, &DXCC});
        else if (State.enabled())
            focusFirstShown({&State, &DXCC});
    });
}

void Capture::ResolveSOTA(bool rotate) {
    Common::ProcedureScope("Capture", rotate ? "SOTA_DblClick" : "SOTA_KeyPress").guard([&] {
        if (!SOTADatabaseModule::GetQuindleSupportsSOTA())
            return;
        if (!SOTADatabaseModule::GetSOTADatabaseOpen())
            NoteMissingReference(QStringLiteral("The SOTA summit database"), SOTADatabaseModule::GetDatabasePathname());
        DDEClientModule::UpdateQuindleSOTA(SOTA.text());
        SOTAModule::UpdateSourceWindow(SOTA.text(), lookupwindow::kCapture);
        if (!rotate)
            return;
        if (SOTAShift == 2)
            DDEClientModule::RotateAntenna(true);
        else if (SOTAShift == 4)
            DDEClientModule::RotateAntenna(false);
    });
}

void Capture::AntPath_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        const QString chosen = AntPath.text();
        const bool flip = (LastAntPath == QLatin1String("S") && chosen == QLatin1String("L")) ||
                          (LastAntPath == QLatin1String("L") && chosen == QLatin1String("S"));
        if (flip && !Bearing.text().trimmed().isEmpty())
            Bearing.setText(CaptureModule::FlipBearing(Bearing.text()));
        LastAntPath = chosen;
    });
}
