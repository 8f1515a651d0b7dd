// The subdivision selector windows: layout, load and unload, the look-ups
// that match one list's entry to the others, and what each twin does with
// its owner window.
#include "reference/subdivisions/SubdivisionSelectors.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/jet/Vba.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/CaptureItemsLink.h"
#include "reference/SelectorNotices.h"
#include "reference/subdivisions/SubdivisionLists.h"

#include <QWidget>

using CorvelModule::PrimarySubdivisionRecord;
using CorvelModule::SecondarySubdivisionRecord;

// Positions are in twips, and those of the controls inside a frame are relative to that frame,
// because they are created as children of its widget. The oblast list and the Aux label start
// hidden; SetSubdivisionSelectorOblastsVisible and ShowAux turn them on later.
SubdivisionSelectorWindow::SubdivisionSelectorWindow(const QString& name, const QString& caption,
                                                     double clientHeight, bool capture)
    : Form(name), capture_(capture) {
    // A fixed-size window without minimise and maximise buttons; the first
    // placement is left to the window system.
    QWidget* w = window();
    w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // At 15 twips to the pixel, the width of 9975 gives 665 pixels. The width is shared, while the
    // height comes from the twin: 2610 or 2655.
    w->setFixedSize(platform::forms::twipsToPixelsX(9975), platform::forms::twipsToPixelsY(clientHeight));
    setCaption(caption);
    PrimaryFrame.move(120, 120, 9735, 1095);
    PrimaryCombo.move(120, 360, 1335, 315);
    PrimaryCombo.setToolTipText(QStringLiteral("click to select primary administrative subdivision code"));
    OblastCombo.move(2520, 360, 855, 315);
    OblastCombo.setToolTipText(QStringLiteral("click to select Oblast"));
    PrimaryNameCombo.move(4320, 360, 5295, 315);
    PrimaryNameCombo.setToolTipText(QStringLiteral("click to select primary administrative subdivision name"));
    Label1.move(120, 720, 1335, 255);
    OblastLabel.move(2520, 720, 855, 255);
    Label2.move(4320, 720, 1335, 255);
    SecondaryFrame.move(120, 1440, 9735, 1095);
    SecondaryCombo.move(120, 360, 3975, 315);
    SecondaryNameCombo.move(4320, 360, 5295, 315);
    Label3.move(120, 720, 1335, 255);
    Label4.move(4320, 720, 1215, 255);
    AuxLabel.move(5640, 720, 3615, 255);
    AuxLabel.setAlignment(1);
    AuxLabel.setForeColor(0xFF0000); // blue
    AuxLabel.setVisible(false);
    OblastCombo.setVisible(false);
    OblastLabel.setVisible(false);

    // The handlers are only stored here. Form_Load reaches SetOwnerLoaded, which is pure virtual
    // in this class, so the window must not be loaded before the twin's constructor has finished.
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    PrimaryCombo.onClick = [this] { PrimaryCombo_Click(); };
    PrimaryNameCombo.onClick = [this] { PrimaryNameCombo_Click(); };
    OblastCombo.onClick = [this] { OblastCombo_Click(); };
    SecondaryCombo.onClick = [this] { SecondaryCombo_Click(); };
    SecondaryNameCombo.onClick = [this] { SecondaryNameCombo_Click(); };
}

void SubdivisionSelectorWindow::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        // A flag left set by an interrupted selection would go on muting its list, so a load
        // starts with all seven down.
        ClearSuppressionFlags();
        SetOwnerLoaded(true);
        // From here on no entity and no primary code count as loaded, so the next Update for a
        // real entity finds a difference and fills the lists again.
        LoadedDXCCID = 0;
        LoadedPrimary.clear();
        AuxLabel.setVisible(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Form_Load"));
    }
}

void SubdivisionSelectorWindow::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
        SetOwnerLoaded(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Form_Unload"));
    }
}

bool SubdivisionSelectorWindow::SuppressionFlagsClear() const {
    return !(UpdatingPrimary || IgnorePrimaryLookup || IgnorePrimaryNameClick || IgnoreOblastClick ||
             UpdatingSecondary || IgnoreSecondaryLookup || IgnoreSecondaryNameClick);
}

void SubdivisionSelectorWindow::ClearSuppressionFlags() {
    UpdatingPrimary = IgnorePrimaryLookup = IgnorePrimaryNameClick = IgnoreOblastClick = false;
    UpdatingSecondary = IgnoreSecondaryLookup = IgnoreSecondaryNameClick = false;
}

QString SubdivisionSelectorWindow::SelectorCaption() const {
    return capture_ ? QStringLiteral("Capture Administrative Subdivision Selector")
                    : QStringLiteral("Main Administrative Subdivision Selector");
}

void SubdivisionSelectorWindow::ShowPlainCaptions() {
    setCaption(SelectorCaption());
    PrimaryFrame.setCaption(QStringLiteral("Primary Administrative Subdivision"));
    SecondaryFrame.setCaption(QStringLiteral("Secondary Administrative Subdivision"));
}

QString SubdivisionSelectorWindow::ReplaceApostrophes(const QString& text) {
    try {
        QString out = text;
        out.replace(QLatin1Char('\''), QLatin1Char('?'));
        return out;
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".ReplaceApostrophes"));
        return QString();
    }
}

// Text without an apostrophe takes the plain criteria. Otherwise the wildcards already in the text
// are bracketed first and the apostrophes replaced afterwards; the other order would bracket the
// new question marks and make them literal. Prince George's gives [Name] LIKE 'Prince George?s',
// which also matches a name with another character in that place.
QString SubdivisionSelectorWindow::TextCriteria(const QString& field, const QString& value) {
    if (!value.contains(QLatin1Char('\'')))
        return CorvelModule::SubdivisionCriteria(field, value);
    // The apostrophes become wildcards, so the pattern holds no quote; the
    // rest of the text is matched literally.
    return QLatin1Char('[') + field + QStringLiteral("] LIKE '") +
           ReplaceApostrophes(CorvelModule::EscapeLikeWildcards(value)) + QLatin1Char('\'');
}

// Numeric codes may be stored with a leading "#" that the lists leave out:
// a code that is a whole number and not found as it is, is looked up with it.
PrimarySubdivisionRecord SubdivisionSelectorWindow::PrimaryByCode(const QString& code) {
    // The code is tried as given before the prefixed form, so an exact row wins. For 12, a row
    // with the code 12 is returned if there is one; otherwise the second search asks for #12. An
    // empty Code in the record is the sign that nothing matched.
    PrimarySubdivisionRecord r = FindPrimaryRow(CorvelModule::SubdivisionCriteria(QStringLiteral("Code"), code));
    if (r.Code.isEmpty() && Common::IsLong(code))
        r = FindPrimaryRow(CorvelModule::SubdivisionCriteria(QStringLiteral("Code"), QLatin1Char('#') + code));
    return r;
}

PrimarySubdivisionRecord SubdivisionSelectorWindow::PrimaryByName(const QString& name) {
    return FindPrimaryRow(TextCriteria(QStringLiteral("Name"), name));
}

// A number is searched in its plain decimal form, so 07 and 7 ask for the same row. Text that is
// no number, or one outside the 32-bit range, goes into the criteria unchanged.
PrimarySubdivisionRecord SubdivisionSelectorWindow::PrimaryByOblast(const QString& oblast) {
    const auto number = dao::jet::vba::toNumber(oblast);
    // The lower limit is written as a subtraction because 2147483648 does not fit a 32-bit int, so
    // negating that literal would yield a wider type.
    const auto whole = number ? dao::jet::vba::roundToInteger(*number, -2147483647 - 1, 2147483647) : std::nullopt;
    return FindPrimaryRow(
        CorvelModule::SubdivisionCriteria(QStringLiteral("Oblast"), whole ? QString::number(*whole) : oblast));
}

// Unlike PrimaryByCode, this makes one search only: a whole number such as 25 is asked for as #25
// and not as 25. Other codes go through TextCriteria because they may contain a county name with
// an apostrophe.
SecondarySubdivisionRecord SubdivisionSelectorWindow::SecondaryByCode(const QString& code) {
    if (Common::IsLong(code))
        return FindSecondaryRow(CorvelModule::SubdivisionCriteria(QStringLiteral("Code"), QLatin1Char('#') + code));
    return FindSecondaryRow(TextCriteria(QStringLiteral("Code"), code));
}

SecondarySubdivisionRecord SubdivisionSelectorWindow::SecondaryByName(const QString& name) {
    return FindSecondaryRow(TextCriteria(QStringLiteral("Name"), name));
}

// The empty record of a failed look-up hides the label just as a row without Aux text does, so no
// text of an earlier pick stays visible. Order 0 puts the label in front of its siblings.
void SubdivisionSelectorWindow::ShowAux(const SecondarySubdivisionRecord& record) {
    if (!record.Aux.trimmed().isEmpty()) {
        AuxLabel.setCaption(record.Aux);
        AuxLabel.setVisible(true);
        AuxLabel.zOrder(0);
    } else {
        AuxLabel.setVisible(false);
    }
}

// ---------------------------------------------------------------- the main window's twin

MainSubdivisionSelector::MainSubdivisionSelector()
    : SubdivisionSelectorWindow(QStringLiteral("MainSubdivisionSelector"),
                                QStringLiteral("Main Administrative Subdivision Selector"), 2610, false) {}

qint16 MainSubdivisionSelector::OwnerDXCCID() {
    return CorvelModule::EntityNumberOf(Link<ItemBoxesLink>::current().Fieldbox()[Item::DXCCID].text());
}

bool MainSubdivisionSelector::OwnerOpenToChange() { return !Link<ItemBoxesLink>::current().GetEditVisible(); }

// The item has both a text box and a combo box in the main window, and both get the code so that
// they agree. SetModified then marks the QSO as changed, with the pick named as the source.
void MainSubdivisionSelector::WritePrimaryToOwner(const QString& code) {
    ItemBoxesLink& main = Link<ItemBoxesLink>::current();
    main.Fieldbox()[Item::State].setText(code);
    Common::SetCombo(main.Fieldcombo()[Item::State], code);
    CorvelModule::SetModified(true, QStringLiteral("MainSubdivisionSelector.PrimaryCombo_Click"));
}

void MainSubdivisionSelector::WriteSecondaryToOwner(const QString& code) {
    ItemBoxesLink& main = Link<ItemBoxesLink>::current();
    main.Fieldbox()[Item::CNTY].setText(code);
    Common::SetCombo(main.Fieldcombo()[Item::CNTY], code);
    CorvelModule::SetModified(true, QStringLiteral("MainSubdivisionSelector.SecondaryCombo_Click"));
}

void MainSubdivisionSelector::SetOwnerLoaded(bool loaded) {
    selectorNotices().mainSubdivisionSelectorLoaded(loaded);
}

// The twins use separate Find, Open and Initialize functions. The criteria are built from a field
// and a value without an entity, so calling the other twin's function would search the rows meant
// for the other window.
PrimarySubdivisionRecord MainSubdivisionSelector::FindPrimaryRow(const QString& criteria) {
    return CorvelModule::FindPrimary(criteria);
}

SecondarySubdivisionRecord MainSubdivisionSelector::FindSecondaryRow(const QString& criteria) {
    return CorvelModule::FindSecondary(criteria);
}

void MainSubdivisionSelector::FillPrimaryLists() { CorvelModule::InitializeMainSubdivisionPrimarySelector(); }

// FillSecondaryLists takes no arguments, so the entity and primary code enter here, and this has
// to run before those lists are filled.
bool MainSubdivisionSelector::OpenSecondaryTable(qint16 dxccId, const QString& thePrimary) {
    return CorvelModule::OpenSubdivisionSecondary(dxccId, thePrimary);
}

void MainSubdivisionSelector::FillSecondaryLists() { CorvelModule::InitializeMainSubdivisionSecondarySelector(); }

// ---------------------------------------------------------------- the Capture window's twin

CaptureSubdivisionSelector::CaptureSubdivisionSelector()
    : SubdivisionSelectorWindow(QStringLiteral("CaptureSubdivisionSelector"),
                                QStringLiteral("Capture Administrative Subdivisions"), 2655, true) {}

qint16 CaptureSubdivisionSelector::OwnerDXCCID() {
    return CorvelModule::EntityNumberOf(Link<CaptureItemsLink>::current().DXCCID().text());
}

bool CaptureSubdivisionSelector::OwnerOpenToChange() { return true; }

void CaptureSubdivisionSelector::WritePrimaryToOwner(const QString& code) {
    Common::SetCombo(Link<CaptureItemsLink>::current().State(), code);
}

// The entity is read again at the moment of writing, so the window's DXCCID must still be the one
// the county was picked for. For a United States entity, a code such as MA,Middlesex is written as
// Middlesex.
void CaptureSubdivisionSelector::WriteSecondaryToOwner(const QString& code) {
    Common::SetCombo(Link<CaptureItemsLink>::current().County(),
                     CorvelModule::RemoveStateFromUSCounty(code, OwnerDXCCID()));
}

void CaptureSubdivisionSelector::SetOwnerLoaded(bool loaded) {
    selectorNotices().captureSubdivisionSelectorLoaded(loaded);
}

PrimarySubdivisionRecord CaptureSubdivisionSelector::FindPrimaryRow(const QString& criteria) {
    return CorvelModule::FindCapturePrimary(criteria);
}

SecondarySubdivisionRecord CaptureSubdivisionSelector::FindSecondaryRow(const QString& criteria) {
    return CorvelModule::FindCaptureSecondary(criteria);
}

void CaptureSubdivisionSelector::FillPrimaryLists() { CorvelModule::InitializeCaptureSubdivisionPrimarySelector(); }

bool CaptureSubdivisionSelector::OpenSecondaryTable(qint16 dxccId, const QString& thePrimary) {
    return CorvelModule::OpenCaptureSubdivisionSecondary(dxccId, thePrimary);
}

void CaptureSubdivisionSelector::FillSecondaryLists() {
    CorvelModule::InitializeCaptureSubdivisionSecondarySelector();
}

// ---------------------------------------------------------------- instances and helpers

MainSubdivisionSelector& mainSubdivisionSelector() {
    return platform::forms::defaultInstance<MainSubdivisionSelector>();
}

CaptureSubdivisionSelector& captureSubdivisionSelector() {
    return platform::forms::defaultInstance<CaptureSubdivisionSelector>();
}

namespace CorvelModule {

void SetSubdivisionSelectorOblastsVisible(bool visible) {
    // The casts give both pointers the base type; with two different pointer types the initializer
    // list could not be deduced.
    for (SubdivisionSelectorWindow* w :
         {static_cast<SubdivisionSelectorWindow*>(&mainSubdivisionSelector()),
          static_cast<SubdivisionSelectorWindow*>(&captureSubdivisionSelector())}) {
        w->ensureLoaded();
        w->OblastCombo.setVisible(visible);
        w->OblastLabel.setVisible(visible);
    }
}

qint16 EntityNumberOf(const QString& text) {
    const auto number = dao::jet::vba::toNumber(text.trimmed());
    if (!number)
        return 0;
    // The range is checked before the cast, which would otherwise wrap: 40000 becomes 0 here and
    // not -25536. A value of 2.5 becomes 2.
    const auto whole = dao::jet::vba::roundToInteger(*number, -32768, 32767);
    return whole ? static_cast<qint16>(*whole) : qint16(0);
}

// Going through the text character by character keeps the added brackets from being escaped
// themselves, as repeated replacing could do. The text A#1[b gives A[#]1[[]b.
QString EscapeLikeWildcards(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

} // namespace CorvelModule
