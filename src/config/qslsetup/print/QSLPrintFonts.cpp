// The QSL configuration window's font and colour pickers of the card blocks
// and the envelope addresses, the return address drawn in its font, and the
// tool tips the envelope and address label units rewrite. The fonts live in
// the controls until the window unloads, which saves them.
#include "config/qslsetup/print/QSLPrintPages.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "platform/ui/Dialogs.h"
#include "common/FlagScope.h"
#include "common/ProcedureScope.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// Six significant digits: 8 gives "8", and 10.5 gives "10.5", or "10,5" where the comma is the
// decimal mark.
QString sizeText(double size) {
    // General format: no trailing zeros, the user's decimal mark.
    return QLocale().toString(size, 'g', 6);
}

} // namespace

// Turns the boxes' contents into the font dialog's starting choice. The name is passed on
// unchecked, while the size must parse to a finite number above 0 and below a million, or the
// caller's default stands. With the usual rounding mode "10.5" becomes 10 and "11.5" becomes 12.
platform::FontChoice QSLSetupFonts::InitialFontChoice(const QString& name, const QString& sizeText, bool bold,
                                                      bool italic, double defaultSize) {
    platform::FontChoice choice;
    choice.name = name;
    choice.size = defaultSize;
    double size = 0;
    // A size that is no number leaves the default; a half goes to the even neighbour.
    if (Common::MeasurementToNumber(sizeText.trimmed(), size) && std::isfinite(size) && size > 0 && size < 1e6)
        choice.size = std::nearbyint(size);
    choice.bold = bold;
    choice.italic = italic;
    return choice;
}

// Matches on the end of the name, so "EnvelopeWideTopOffset" and a bare "TopOffset" get the same
// text, and the QSL label page can use this function too. Only units 1 means millimeters; any
// other value means inches. For example, "EnvelopeNarrowRowHeight" with 1 gives "Vertical height
// of each label row, in millimeters". An unknown name gives an empty tip.
QString QSLSetupFonts::AddressLabelUnitTip(const QString& boxName, int units) {
    const QString unit = units == 1 ? QStringLiteral("millimeters") : QStringLiteral("inches");
    QString what;
    if (boxName.endsWith(u"TopOffset"))
        what = QStringLiteral("Vertical offset of the topmost label");
    else if (boxName.endsWith(u"RowHeight"))
        what = QStringLiteral("Vertical height of each label row");
    else if (boxName.endsWith(u"ColumnOffset0"))
        what = QStringLiteral("Horizontal offset of the first column of labels");
    else if (boxName.endsWith(u"ColumnOffset1"))
        what = QStringLiteral("Horizontal offset of the second column of labels");
    else if (boxName.endsWith(u"ColumnOffset2"))
        what = QStringLiteral("Horizontal offset of the third column of labels");
    else if (boxName.endsWith(u"LabelWidth"))
        what = QStringLiteral("Width of each label");
    else if (boxName.endsWith(u"LabelHeight"))
        what = QStringLiteral("Height of each label");
    else
        return {};
    return what + QStringLiteral(", in ") + unit;
}

// The margins must match by their whole name, the offsets only by their beginning, so a name with
// an index after it is still recognised. An unknown name gives an empty string, without the unit.
QString QSLSetupFonts::EnvelopeUnitTip(const QString& boxName, int units) {
    const QString unit = units == 1 ? QStringLiteral("millimeters") : QStringLiteral("inches");
    QString what;
    if (boxName == u"EnvelopeTopMargin")
        what = QStringLiteral("envelope top margin");
    else if (boxName == u"EnvelopeLeftMargin")
        what = QStringLiteral("envelope left margin");
    else if (boxName.startsWith(u"EnvelopeTopOffset"))
        what = QStringLiteral("distance from top of envelope to address");
    else if (boxName.startsWith(u"EnvelopeLeftOffset"))
        what = QStringLiteral("distance from left side of envelope to address");
    else
        return {};
    return what + QStringLiteral(", in ") + unit;
}

// Rewrites the tips when an address label unit is chosen.
void QSLPrintPages::AddressLabelUnitsTips(int units) {
    // The column boxes are named by column only, since the index at the end picks the text. The
    // wide sheet has two columns and the narrow one three, so "ColumnOffset2" occurs once.
    const std::pair<TextBox*, QString> boxes[] = {
        {&EnvelopeWideTopOffset, QStringLiteral("EnvelopeWideTopOffset")},
        {&EnvelopeNarrowTopOffset, QStringLiteral("EnvelopeNarrowTopOffset")},
        {&EnvelopeWideRowHeight, QStringLiteral("EnvelopeWideRowHeight")},
        {&EnvelopeNarrowRowHeight, QStringLiteral("EnvelopeNarrowRowHeight")},
        {&EnvelopeWideColumnOffset[0], QStringLiteral("ColumnOffset0")},
        {&EnvelopeNarrowColumnOffset[0], QStringLiteral("ColumnOffset0")},
        {&EnvelopeWideColumnOffset[1], QStringLiteral("ColumnOffset1")},
        {&EnvelopeNarrowColumnOffset[1], QStringLiteral("ColumnOffset1")},
        {&EnvelopeNarrowColumnOffset[2], QStringLiteral("ColumnOffset2")},
        {&EnvelopeWideLabelWidth, QStringLiteral("EnvelopeWideLabelWidth")},
        {&EnvelopeNarrowLabelWidth, QStringLiteral("EnvelopeNarrowLabelWidth")},
        {&EnvelopeSingleLabelWidth, QStringLiteral("EnvelopeSingleLabelWidth")},
        {&EnvelopeSingleLabelHeight, QStringLiteral("EnvelopeSingleLabelHeight")},
    };
    for (const auto& [box, name] : boxes)
        box->setToolTipText(QSLSetupFonts::AddressLabelUnitTip(name, units));
}

void QSLPrintPages::EnvelopeUnitsTips(int units) {
    EnvelopeTopMargin.setToolTipText(QSLSetupFonts::EnvelopeUnitTip(QStringLiteral("EnvelopeTopMargin"), units));
    EnvelopeLeftMargin.setToolTipText(QSLSetupFonts::EnvelopeUnitTip(QStringLiteral("EnvelopeLeftMargin"), units));
    // Index 0 is the DX envelope and 1 the self-addressed one. The name passed carries no index,
    // so both get the same tips.
    for (int i = 0; i < 2; ++i) {
        EnvelopeTopOffset[i].setToolTipText(QSLSetupFonts::EnvelopeUnitTip(QStringLiteral("EnvelopeTopOffset"), units));
        EnvelopeLeftOffset[i].setToolTipText(
            QSLSetupFonts::EnvelopeUnitTip(QStringLiteral("EnvelopeLeftOffset"), units));
    }
}

// Needs the filled control arrays. The name, size and colour boxes of a font share one index, so
// the handlers pass that index and either the name or the size box opens the font dialog.
void QSLPrintPages::wireFontOptions() {
    for (int i : CardFontName.indexes()) {
        CardFontName[i].onDblClick = [this, i] { CardFontName_DblClick(i); };
        CardFontSize[i].onDblClick = [this, i] { CardFontName_DblClick(i); };
    }
    for (int i : QSLLabelFontName.indexes()) {
        QSLLabelFontName[i].onDblClick = [this, i] { QSLLabelFontName_DblClick(i); };
        QSLLabelFontSize[i].onDblClick = [this, i] { QSLLabelFontName_DblClick(i); };
        QSLLabelFontForeColor[i].onDblClick = [this, i] { QSLLabelFontForeColor_DblClick(i); };
        // The first label font has no background colour box, so the index has to be tested before
        // the array is used.
        if (QSLLabelFontBackColor.exists(i))
            QSLLabelFontBackColor[i].onDblClick = [this, i] { QSLLabelFontBackColor_DblClick(i); };
    }
    for (int i : EnvelopeFontName.indexes()) {
        EnvelopeFontName[i].onDblClick = [this, i] { EnvelopeFontName_DblClick(i); };
        EnvelopeFontSize[i].onDblClick = [this, i] { EnvelopeFontName_DblClick(i); };
        // Typing a size redraws the preview on each key release. A size set by the font dialog
        // comes without a key, so that handler calls the preview itself.
        EnvelopeFontSize[i].onKeyUp = [this, i](int&, int) { updateEnvelopePreview(i); };
        EnvelopeFontForeColor[i].onDblClick = [this, i] { EnvelopeFontForeColor_DblClick(i); };
    }
    // A loop of its own, because the card has nine colours but only six fonts.
    for (int i : CardFontColor.indexes())
        CardFontColor[i].onDblClick = [this, i] { CardFontColor_DblClick(i); };
    // The tips start in inches and are replaced when a unit button is clicked, which also happens
    // while the stored units load.
    AddressLabelUnitsTips(0);
    EnvelopeUnitsTips(0);
    QSLLabelUnitsTips(0);
}

namespace {

// The font dialog of one block: its name box (with its bold and italic
// boxes) and its size box. True when the operator chose a font.
bool pickBlockFont(platform::forms::TextBox& name, platform::forms::TextBox& size, platform::forms::CheckBox& bold,
                   platform::forms::CheckBox& italic, double defaultSize) {
    const platform::FontChoice initial = QSLSetupFonts::InitialFontChoice(
        name.text(), size.text(), bold.value() == 1, italic.value() == 1, defaultSize);
    // An empty result means that no font was chosen; returning at once leaves the four controls as
    // they were.
    const std::optional<platform::FontChoice> chosen = platform::Dialogs::current().pickFont(initial);
    if (!chosen)
        return false;
    name.setText(chosen->name);
    // Shows the name in its own font directly, without relying on the box's change handler, which
    // does the same once it is wired.
    name.setFontName(chosen->name);
    // Written in the user's number format, which InitialFontChoice reads back the next time the
    // dialog opens.
    size.setText(sizeText(chosen->size));
    // The boxes' clicks give the name box its bold and italic.
    bold.setValue(chosen->bold ? 1 : 0);
    italic.setValue(chosen->italic ? 1 : 0);
    return true;
}

} // namespace

void QSLPrintPages::CardFontName_DblClick(int index) {
    // One flag serves the font and colour dialogs of cards, labels and envelopes. A double-click
    // that arrives while one of them is open is dropped, so a second dialog cannot start on top of
    // it.
    if (FontDialogInProgress || !CardFontName.exists(index))
        return;
    // Taken after the test above, which would otherwise see its own flag, and declared outside the
    // guarded block so that it spans the whole dialog.
    FlagScope scope(FontDialogInProgress);
    Common::ProcedureScope("QSLSetup").guard([&] {
        // A size of 8 is offered when the size box holds no usable number. The result is not
        // needed, as no preview depends on the card fonts.
        pickBlockFont(CardFontName[index], CardFontSize[index], CardFontBold[index], CardFontItalic[index], 8);
    });
}

void QSLPrintPages::QSLLabelFontName_DblClick(int index) {
    // Shares the dialog flag with the card and envelope handlers, and ignores an index without a
    // name box.
    if (FontDialogInProgress || !QSLLabelFontName.exists(index))
        return;
    FlagScope scope(FontDialogInProgress);
    Common::ProcedureScope("QSLSetup").guard([&] {
        pickBlockFont(QSLLabelFontName[index], QSLLabelFontSize[index], QSLLabelFontBold[index],
                      QSLLabelFontItalic[index], 8);
    });
}

// A label font's text or background colour; a failure is reported under
// the double-clicked box's handler.
void QSLPrintPages::QSLLabelFontColor_DblClick(ColorBox& box, const char* handler) {
    // The index was already checked by the two callers below, which pass the box itself, so only
    // the dialog flag is tested here.
    if (FontDialogInProgress)
        return;
    FlagScope scope(FontDialogInProgress);
    // The handler's name is given explicitly because two handlers share this body.
    Common::ProcedureScope("QSLSetup", handler).guard([&] {
        // The dialog opens at black, not at the box's colour.
        if (const std::optional<long> chosen = platform::Dialogs::current().pickColor(0))
            box.setText(QString::number(*chosen));
    });
}

void QSLPrintPages::QSLLabelFontForeColor_DblClick(int index) {
    if (QSLLabelFontForeColor.exists(index))
        QSLLabelFontColor_DblClick(QSLLabelFontForeColor[index], "QSLLabelFontForeColor_DblClick");
}

// Index 0 has no background box, so the test must come before the array access.
void QSLPrintPages::QSLLabelFontBackColor_DblClick(int index) {
    if (QSLLabelFontBackColor.exists(index))
        QSLLabelFontColor_DblClick(QSLLabelFontBackColor[index], "QSLLabelFontBackColor_DblClick");
}

void QSLPrintPages::EnvelopeFontName_DblClick(int index) {
    if (FontDialogInProgress || !EnvelopeFontName.exists(index))
        return;
    FlagScope scope(FontDialogInProgress);
    Common::ProcedureScope("QSLSetup").guard([&] {
        // The return address (index 1) starts at 10 points when its size is unusable, the other
        // two envelope fonts at 14. The preview is redrawn only after a choice, and index 2 has
        // none to redraw.
        if (pickBlockFont(EnvelopeFontName[index], EnvelopeFontSize[index], EnvelopeFontBold[index],
                          EnvelopeFontItalic[index], index == 1 ? 10 : 14))
            updateEnvelopePreview(index);
    });
}

void QSLPrintPages::CardFontColor_DblClick(int index) {
    if (FontDialogInProgress || !CardFontColor.exists(index))
        return;
    FlagScope scope(FontDialogInProgress);
    Common::ProcedureScope("QSLSetup").guard([&] {
        // Opens at the colour the box now shows. The choice goes back into the box as a decimal
        // number and is stored when the window unloads.
        if (const std::optional<long> chosen = platform::Dialogs::current().pickColor(CardFontColor[index].color()))
            CardFontColor[index].setText(QString::number(*chosen));
    });
}

void QSLPrintPages::EnvelopeFontForeColor_DblClick(int index) {
    if (FontDialogInProgress || !EnvelopeFontForeColor.exists(index))
        return;
    FlagScope scope(FontDialogInProgress);
    Common::ProcedureScope("QSLSetup").guard([&] {
        const std::optional<long> chosen =
            platform::Dialogs::current().pickColor(EnvelopeFontForeColor[index].color());
        if (!chosen)
            return;
        EnvelopeFontForeColor[index].setText(QString::number(*chosen));
        // Has to follow the new text, because the preview reads the colour back from the box.
        updateEnvelopePreview(index);
    });
}

namespace {

// Puts envelope font i (face, size, bold, italic, colour) on the preview's
// controls first..first+4, in this order; the first failure is reported with
// the control's number and the step, and leaves that step and every later
// one as they were.
template <typename Preview>
void applyEnvelopeFont(QSLPrintPages& w, Preview& preview, int first, int font, const QString& trace) {
    // Declared outside the try so that the handler can still tell which control and which step
    // failed.
    int line = first;
    int state = 0;
    try {
        for (line = first; line < first + 5; ++line) {
            // Bound to the common base type, so the same code serves the return address text boxes
            // and the DX address labels.
            platform::forms::Control& box = preview[line];
            // The state is raised before each step: 1 face, 2 size, 3 bold, 4 italic, 5 colour.
            // State 0 therefore stands for a failure in fetching the next control.
            state = 1;
            box.setFontName(w.EnvelopeFontName[font].text());
            state = 2;
            // The size must lie above 0 and below 1000; written as a negated range, the test
            // refuses a NaN as well. A size of 0 on the DX address stops at its first label, which
            // already has the new face, and the report ends in "I = 57, State = 2".
            double size = 0;
            if (!Common::MeasurementToNumber(w.EnvelopeFontSize[font].text().trimmed(), size) ||
                !(size > 0 && size < 1000))
                throw std::runtime_error("Type mismatch");
            // Used as typed, fractions included, unlike the font dialog's starting size, which is
            // rounded.
            box.setFontSize(size);
            state = 3;
            box.setFontBold(w.EnvelopeFontBold[font].value() == 1);
            state = 4;
            box.setFontItalic(w.EnvelopeFontItalic[font].value() == 1);
            state = 5;
            box.setForeColor(w.EnvelopeFontForeColor[font].color());
            state = 0;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace + QStringLiteral(", I = ") + QString::number(line) + QStringLiteral(", State = ") +
                                   QString::number(state));
    }
}

} // namespace

// The preview is the five return address boxes themselves, drawn in envelope font 1. The address
// label's return address is not touched.
void QSLPrintPages::UpdateReturnAddressFont() {
    applyEnvelopeFont(*this, ReturnAddress, 0, 1, QStringLiteral("QSLSetup.UpdateReturnAddressFont"));
}

// Draws labels 57 to 61, the five sample lines that buildPrintSettings creates, in envelope font
// 0. The first index here must match the one used there.
void QSLPrintPages::UpdateDXAddressFont() {
    applyEnvelopeFont(*this, QSLConfigLabel, 57, 0, QStringLiteral("QSLSetup.UpdateDXAddressFont"));
}

// The preview routine of envelope font i: 0 the DX address, 1 the return
// address, 2 none.
void QSLPrintPages::updateEnvelopePreview(int font) {
    if (font == 0)
        UpdateDXAddressFont();
    else if (font == 1)
        UpdateReturnAddressFont();
}
