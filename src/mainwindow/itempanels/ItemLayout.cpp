// The entity-dependent layout of the current QSO's items: subdivision
// labels and selectors, the one item of ARRL section, DOK and region that
// the entity uses, the "?" buttons and the tool tips, done once per entity.
#include "mainwindow/itempanels/ItemLayout.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "qsl/QSLTab.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

const char* const kPrimaryTip = "primary administrative subdivision";
const char* const kSecondaryTip = "secondary administrative subdivision";
const char* const kWABTip = "Worked All Britain code";
const char* const kWAETip = "CQ and DARC WAE region";
const char* const kWAESelectTip = "click to select a CQ or DARC WAE region by name";

// Which of ARRL section (A), DOK (B) and region (C-G) an entity uses.
char entityGroup(int code) {
    // The letter decides twice in UpdateFieldVisibility: which of the three items is shown, and
    // how its button and tool tip are set. Code 291 gives 'A' and shows the section, 230 gives 'B'
    // and shows the DOK, 106 gives 'C' and shows the region. An unlisted code, 0 among them, gives
    // 0 and shows none.
    switch (code) {
    case 1: case 6: case 110: case 291:
    case 9: case 20: case 103: case 123: case 134: case 138: case 166: case 174: case 197: case 297:
    case 105: case 202: case 285: return 'A';
    case 81: case 230: return 'B';
    case 106: case 114: case 122: case 223: case 265: case 294: return 'C';
    case 206: case 248: case 259: case 296: case 390: return 'D';
    case 245: return 'E';
    case 279: return 'F';
    case 336: return 'G';
    default: return 0;
    }
}

// Only the first letter of the whole text is raised: "INDEPENDENT CITY" becomes "Independent
// city".
QString capitalised(const QString& kind) { return kind.left(1).toUpper() + kind.mid(1).toLower(); }

// The tool tip of an item's selector, given to its box and label as well.
void setItemTip(QSOItemPanels& items, int item, const QString& tip) {
    if (items.Fieldcombo.exists(item))
        items.Fieldcombo[item].setToolTipText(tip);
    items.Fieldbox[item].setToolTipText(tip);
    items.fieldlabel[item].setToolTipText(tip);
}

// Does nothing for an item that has no selector, so callers need not test for one.
void setSelectorEnabled(QSOItemPanels& items, int item, bool enabled) {
    if (items.Fieldcombo.exists(item))
        items.Fieldcombo[item].setEnabled(enabled);
}

// A caption wider than its label is cut to the share of its characters that
// fits (rounded half to even).
void fitCaption(QSOItemPanels& items, int item) {
    // Only an item with an enabled selector is fitted, so this has to run after the selectors are
    // set for the entity.
    if (!items.Fieldcombo.exists(item) || !items.Fieldcombo[item].enabled())
        return;
    platform::forms::Label& label = items.fieldlabel[item];
    const QString caption = label.caption();
    // The font measures in pixels while the label's width is in twips, hence the factor.
    const double captionWidth =
        platform::forms::pixelsToTwipsX(1) * QFontMetricsF(label.widget()->font()).horizontalAdvance(caption);
    if (caption.isEmpty() || captionWidth <= label.width())
        return;
    // The cut assumes characters of equal width: 10 characters measuring 1200 in a label of 900
    // give 7.5, so 8 are kept; in a label of 300 they give 2.5, so 2 are kept. With wide letters
    // at the front the result can still be slightly too wide.
    const double n = std::nearbyint(label.width() / captionWidth * caption.size());
    label.setCaption(caption.left(static_cast<int>(n)));
}

// An item of ARRL section, DOK and region shown or hidden (for the section
// its selector too).
void showItem(QSOItemPanels& items, int item, bool shown) {
    items.fieldlabel[item].setVisible(shown);
    items.Fieldbox[item].setVisible(shown);
    if (item == Item::ARRL_SECT && items.Fieldcombo.exists(item))
        items.Fieldcombo[item].setVisible(shown);
    // Only showing is passed on here; UpdateFieldVisibility has already called SetFieldVisibility
    // with false for all three items before it picks one.
    if (shown)
        items.SetFieldVisibility(item, true);
}

} // namespace

namespace CorvelModule {

// Works by first putting every entity-dependent control into a base state and then adding what the
// entity has, so nothing of the previous entity's layout needs to be known. EnableItemBoxes calls
// it with the code read from the DXCC item.
void UpdateFieldVisibility(qint16 dxccId) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        QSOItemPanels& items = qsoItemPanels();
        // Returns before the entity is remembered, so a request skipped here is not lost: the next
        // one for the same code still does the layout.
        if (logSession().display().displayRepositionIgnored() || !GetFieldsEnabled() || logPageDisplay().RowChangeLookupTimer.enabled())
            return;
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateFieldVisibility, DXCCID = ") + QString::number(dxccId));
        // Done ahead of the same-entity test, because two QSOs with one entity can differ in their
        // credit number.
        qslTab().DisplayCreditCmd.setEnabled(!items.Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].text().isEmpty());
        // To force a new layout for an unchanged entity, the remembered code must first be set to
        // another value with SetLastFieldVisibilityDXCC.
        if (dxccId == GetLastFieldVisibilityDXCC()) {
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateFieldVisibility: unneeded"));
            return;
        }
        // Leaves the remembered code alone, so it still matches the layout that stays on screen.
        if (dxccId < 0 || dxccId > 1000) {
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateFieldVisibility: invalid DXCCID"));
            return;
        }
        // Stored before the controls are touched, so a request for the same entity arriving during
        // the layout would end at the test above.
        SetLastFieldVisibilityDXCC(dxccId);

        // The base state every entity starts from.
        const std::pair<int, const char *> subdivisions[] = {{Item::State, "pri sub"}, {Item::CNTY, "sec sub"}};
        // The steps further down only add to this state. Without it, an entity that has no
        // subdivisions would keep the kind names, tool tips and enabled selectors of the one
        // before.
        for (const auto& [item, caption] : subdivisions) {
            qsoItemPanels().fieldlabel[item].setCaption(QString::fromLatin1(caption));
            qsoItemPanels().fieldlabel[item].setEnabled(true);
            (item == Item::State ? qsoItemPanels().OpenStateCmd : qsoItemPanels().OpenCountyCmd).setEnabled(false);
            qsoItemPanels().Fieldbox[item].setVisible(true);
            setSelectorEnabled(items, item, false);
            setItemTip(items, item, QString::fromLatin1(item == Item::State ? kPrimaryTip : kSecondaryTip));
        }
        if (qsoItemPanels().Fieldcombo.exists(Item::PROVINCE))
            qsoItemPanels().Fieldcombo[Item::PROVINCE].setVisible(false);
        qsoItemPanels().fieldlabel[Item::PROVINCE].setVisible(false);
        qsoItemPanels().OpenDOKCmd.setVisible(false);
        qsoItemPanels().OpenCQWAECmd.setVisible(false);
        for (int item : {Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION})
            qsoItemPanels().SetFieldVisibility(item, false);

        // The entity's subdivisions (a catalogue row without a kind name
        // keeps the base caption and tool tip).
        if (dxccId > 0) {
            const QString entity = GetDXCCEntity(QString::number(dxccId));
            if (HasPrimarySubdivisions(dxccId)) {
                const QString kind = PrimarySubdivisionKind(dxccId);
                if (!kind.isEmpty())
                    qsoItemPanels().fieldlabel[Item::State].setCaption(kind);
                qsoItemPanels().OpenStateCmd.setEnabled(true);
                setSelectorEnabled(items, Item::State, true);
                // For an entity named Japan with the kind "prefecture" the tip reads "primary
                // administrative subdivision (Japan: Prefecture)".
                if (!kind.isEmpty())
                    setItemTip(items, Item::State,
                               QString::fromLatin1(kPrimaryTip) + QStringLiteral(" (") + entity + QStringLiteral(": ") +
                                   capitalised(kind) + QLatin1Char(')'));
            }
            if (HasSecondarySubdivisions(dxccId)) {
                const QString kind = SecondarySubdivisionKind(dxccId);
                if (!kind.isEmpty())
                    qsoItemPanels().fieldlabel[Item::CNTY].setCaption(kind);
                qsoItemPanels().OpenCountyCmd.setEnabled(true);
                // The secondary selector also needs a primary subdivision: while State is empty it
                // stays disabled, though its button is enabled.
                setSelectorEnabled(items, Item::CNTY, !qsoItemPanels().Fieldbox[Item::State].text().isEmpty());
                if (!kind.isEmpty())
                    setItemTip(items, Item::CNTY,
                               QString::fromLatin1(kSecondaryTip) + QStringLiteral(" (") + entity +
                                   QStringLiteral(": ") + capitalised(kind) + QLatin1Char(')'));
            }
        }

        // ARRL section, DOK or region.
        const char group = entityGroup(dxccId);
        // -1 equals no item number, so the loop below then hides all three.
        const int shown = group == 'A'   ? Item::ARRL_SECT
                          : group == 'B' ? Item::APP_Varnoke_DOK
                          : group        ? Item::APP_Varnoke_REGION
                                         : -1;
        for (int item : {Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION})
            showItem(items, item, item == shown);
        CorvelSetup& setup = corvelSetup();
        // Only the value 1 enables the region button, and only for groups D, F and G; C and E show
        // it disabled.
        const bool regionSelect = setup.CQWAECheck.value() == 1;
        platform::forms::CommandButton& regionButton = qsoItemPanels().OpenCQWAECmd;
        platform::forms::TextBox &region = qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION];
        // Group A needs no case, as the section has a selector of its own and none of these
        // buttons.
        switch (group) {
        case 'B':
            qsoItemPanels().OpenDOKCmd.setVisible(true);
            qsoItemPanels().OpenDOKCmd.setEnabled(setup.DOKCheck.value() == 1);
            break;
        case 'C':
            region.setToolTipText(QString::fromLatin1(kWABTip));
            regionButton.setVisible(true);
            regionButton.setEnabled(false);
            break;
        case 'D':
            region.setToolTipText(QString::fromLatin1(kWAETip));
            regionButton.setToolTipText(QString::fromLatin1(kWAESelectTip));
            regionButton.setVisible(true);
            regionButton.setEnabled(regionSelect);
            break;
        case 'E':
            region.setToolTipText(QStringLiteral("Worked all Ireland code"));
            regionButton.setVisible(true);
            regionButton.setEnabled(false);
            break;
        case 'F':
            // The tip here depends on the region's text as well as on the entity; the text is
            // raised first, so "gm/s" matches too.
            region.setToolTipText(region.text().toUpper() == QLatin1String("GM/S")
                                      ? QStringLiteral("CQ and DARC WAE region (GM/S)")
                                      : QString::fromLatin1(kWABTip));
            regionButton.setToolTipText(QString::fromLatin1(kWAESelectTip));
            regionButton.setVisible(true);
            regionButton.setEnabled(regionSelect);
            break;
        case 'G':
            region.setToolTipText(QStringLiteral("Holyland region"));
            regionButton.setToolTipText(QStringLiteral("click to select a Holyland region by name"));
            regionButton.setVisible(true);
            regionButton.setEnabled(regionSelect);
            break;
        default: break;
        }

        // Last, because fitting measures the final captions and looks at the selectors enabled
        // above.
        fitCaption(items, Item::State);
        fitCaption(items, Item::CNTY);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", DXCCID = ") + QString::number(dxccId));
    }
}

} // namespace CorvelModule
