// The configuration's two fonts: the Log Page Display's and the log panels',
// each chosen with its "Fonts" button, taken at once and stored.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/ConfigNotices.h"
#include "config/setup/LogLayoutLink.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"
#include "common/FlagScope.h"

#include <QLocale>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kFontsApp = QStringLiteral("Varnoke");
const QString kFontsSection = QStringLiteral("Configuration");

// Writes the font's four keys, name first, then its debug line with the
// values read back from where the font now is.
void saveFont(const QString& prefix, const QString& trace, const platform::FontChoice& font,
              const std::function<platform::FontChoice()>& readBack) {
    try {
        // With the prefix "LogFont" the keys are "LogFontName", "LogFontSize", "LogFontBold" and "
        // LogFontItalic"; code reading the last one must include the leading blank.
        Common::SaveSettings(kFontsApp, kFontsSection,
                             {{prefix + QStringLiteral("Name"), font.name},
                              {prefix + QStringLiteral("Size"), CorvelModule::FontSizeText(font.size)},
                              {prefix + QStringLiteral("Bold"), Common::TrueFalseText(font.bold)},
                              // The stored key begins with a blank.
                              {QLatin1Char(' ') + prefix + QStringLiteral("Italic"), Common::TrueFalseText(font.italic)}});
        // Read after the write, so the debug line shows the font in use and not merely the values
        // passed in. If the write throws, this line is skipped and the error is reported under the
        // same trace.
        const platform::FontChoice now = readBack();
        Common::DebugLog(trace + QStringLiteral(", Font Name = ") + now.name + QStringLiteral(", Size = ") +
                         CorvelModule::FontSizeText(now.size) + QStringLiteral(", Bold = ") +
                         Common::TrueFalseText(now.bold) + QStringLiteral(", Italic = ") +
                         Common::TrueFalseText(now.italic));
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// The font dialog preset with the font; nullopt when the operator cancelled.
std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& current) {
    // Only the four fields these fonts use are copied; the others keep the defaults of a new
    // FontChoice.
    platform::FontChoice initial;
    initial.name = current.name;
    initial.size = current.size;
    initial.bold = current.bold;
    initial.italic = current.italic;
    std::optional<platform::FontChoice> chosen = platform::Dialogs::current().pickFont(initial);
    if (chosen) {
        // Only name, size, bold and italic belong to these fonts.
        chosen->underline = false;
        chosen->strikethrough = false;
        chosen->color = 0;
    }
    return chosen;
}

} // namespace

void CorvelSetup::buildLogFonts() {
    LogGridFontCmd.setToolTipText(QStringLiteral(
        "specify the font and font metrics used to display the log page display,  and to display comments from "
        "previous QSOs"));
    LogPanelFontCmd.setToolTipText(QStringLiteral(
        "specify the font and font metrics used to display information in the Main window's Log QSO tab panels and "
        "in the Capture window; if a bold font is selected,  the Award Progress and Progress Details grids will also "
        "be rendered in bold font."));
    LogGridFontCmd.onClick = [this] { LogGridFontCmd_Click(); };
    LogPanelFontCmd.onClick = [this] { LogPanelFontCmd_Click(); };
}

// Asks for the grid font, announces it, shows it in the sample box and then stores it. Cancelling
// or an exception returns before anything is stored.
void CorvelSetup::LogGridFontCmd_Click() {
    Common::DebugLog(QStringLiteral("CorvelSetup.LogGridFontCmd_Click, FontSelectorActive = ") +
                     Common::TrueFalseText(FontSelectorActive));
    // Both font buttons share this flag, so while one font dialog is open a click on either button
    // does nothing.
    if (FontSelectorActive)
        return;
    std::optional<platform::FontChoice> chosen;
    {
        // The inner block ends the scope before the font is saved, and the early returns release
        // the flag as well.
        FlagScope scope(FontSelectorActive);
        try {
            chosen = chooseFont(Link<LogLayoutLink>::current().CurrentLogFonts().grid);
            if (!chosen)
                return;
            const float size = static_cast<float>(chosen->size);
            // The signal must have taken effect before SaveLogFonts runs: that function gets no
            // font from here but reads the current one through LogLayoutLink. A receiver connected
            // as queued would act too late, and the former font would be stored again.
            emit configNotices().logGridFontChanged(chosen->name, size, chosen->bold, chosen->italic);
            FontPictureBox.setFontName(chosen->name);
            FontPictureBox.setFontSize(size);
            FontPictureBox.setFontBold(chosen->bold);
            FontPictureBox.setFontItalic(chosen->italic);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.LogGridFontCmd_Click"));
            return;
        }
    }
    CorvelModule::SaveLogFonts();
}

// Follows the same course as the grid font, but applies the choice through SetLogPanelFontMetrics
// instead of a signal.
void CorvelSetup::LogPanelFontCmd_Click() {
    if (FontSelectorActive)
        return;
    {
        FlagScope scope(FontSelectorActive);
        try {
            const std::optional<platform::FontChoice> chosen = chooseFont(Link<LogLayoutLink>::current().CurrentLogFonts().panel);
            if (!chosen)
                return;
            // Must come before SaveLogPanelFonts, which reads the panel font back through
            // LogLayoutLink instead of taking the choice made here.
            SetLogPanelFontMetrics(chosen->name, static_cast<float>(chosen->size), chosen->bold, chosen->italic);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.LogPanelFontCmd_Click"));
            return;
        }
    }
    CorvelModule::SaveLogPanelFonts();
}

namespace CorvelModule {

QString FontSizeText(double size) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(size, 'f', 4);
    const QString point = locale.decimalPoint();
    // Zeros are cut only when there is a decimal point, as otherwise a whole number such as 10
    // would lose its own zero. The loop stops at the point, so "10.0000" shrinks to "10." and the
    // next step leaves "10".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

// Stores the grid font now in use, not one handed in, so a new choice has to be applied before the
// call. The lambda may hold the link by reference because saveFont uses it only during the call.
void SaveLogFonts() {
    LogLayoutLink& link = Link<LogLayoutLink>::current();
    saveFont(QStringLiteral("LogFont"), QStringLiteral("CorvelModule.SaveLogFonts"), link.CurrentLogFonts().grid,
             [&link] { return link.CurrentLogFonts().grid; });
}

// The panel font's counterpart of SaveLogFonts, under the prefix "LogPanelFont", so the two fonts
// never share a key.
void SaveLogPanelFonts() {
    LogLayoutLink& link = Link<LogLayoutLink>::current();
    saveFont(QStringLiteral("LogPanelFont"), QStringLiteral("CorvelModule.SaveLogPanelFonts"), link.CurrentLogFonts().panel,
             [&link] { return link.CurrentLogFonts().panel; });
}

} // namespace CorvelModule
