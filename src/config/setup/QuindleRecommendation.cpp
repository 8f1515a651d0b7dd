/*
 * Makes a welcome window of two texts, a download address and an OK button, and shows it when it
 * is owed. The constructor reads the address, fixes the size from the wrapped texts and loads the
 * form at once. ShowOwedWelcome is the path to the screen here: it looks for an existing window,
 * tests its Owed flag, clears it and shows the window over its owner.
 */
#include "config/setup/QuindleRecommendation.h"

#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The suite's download page: the setting General\SuiteDownloadPage, else the
// page on the suite's web site.
QString downloadPage() {
    // Read when the window is constructed, so a setting changed later does not alter a window
    // already made.
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("General"),
                                    QStringLiteral("SuiteDownloadPage"),
                                    Common::SuiteWebAddress(QStringLiteral("/downloads")));
}

} // namespace

QuindleRecommendation::QuindleRecommendation()
    : Form(QStringLiteral("QuindleRecommendation")),
      Recommendation(client(),
                     QStringLiteral("Varnoke relies on DXCC, eQSL, IOTA, LoTW, and USAP databases that are updated at "
                                    "varying frequencies. Ostrim's Quindle application will notify you when database "
                                    "updates are available, and download them with a mouse click. If you haven't "
                                    "directed the Ostrim Brantoy to install Quindle, consider doing so.")),
      Alternative(client(), QStringLiteral("If you do not install Quindle, up-to-date databases can be downloaded "
                                           "into Varnoke's Databases folder from the Auxiliary Files column of the "
                                           "table in ")),
      DownloadPage(client(), downloadPage()), OKCmd(client(), QStringLiteral("OK")) {
    setCaption(QStringLiteral("Welcome to Varnoke!"));
    Recommendation.setWordWrap(true);
    Alternative.setWordWrap(true);
    // Lets the operator select the address and copy it.
    DownloadPage.label()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The three texts one under the other, 6000 twips wide, the window as
    // high as they need; it keeps that size.
    auto* layout = new QVBoxLayout(client());
    const int margin = platform::forms::twipsToPixelsX(240);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(Recommendation.widget());
    layout->addSpacing(platform::forms::twipsToPixelsY(120));
    layout->addWidget(Alternative.widget());
    layout->addWidget(DownloadPage.widget());
    layout->addSpacing(platform::forms::twipsToPixelsY(240));
    layout->addWidget(OKCmd.widget(), 0, Qt::AlignRight);
    OKCmd.setToolTipText(QStringLiteral("click to close this window"));
    // Hides without unloading, so the same window, with its Owed flag, remains for later calls.
    OKCmd.onClick = [this] { hide(); };
    // At 15 twips to a pixel, 6000 twips are 400 pixels and each margin 16, so the window is 432
    // wide.
    const int width = platform::forms::twipsToPixelsX(6000) + 2 * margin;
    // Wrapped texts need more height the narrower they are, so the height is asked for this width,
    // after all widgets and spacings have been added.
    window()->resize(width, layout->heightForWidth(width));
    setFixedDialogBorder();
    ensureLoaded(); // loaded as it is made, as its users expect
}

QuindleRecommendation& quindleRecommendation() { return platform::forms::defaultInstance<QuindleRecommendation>(); }

void ShowOwedWelcome(platform::forms::Form& owner) {
    // Looked up by name first, because quindleRecommendation() would make the window merely to
    // find that nothing is owed.
    if (!platform::forms::Forms::find(QStringLiteral("QuindleRecommendation")))
        return;
    QuindleRecommendation& welcome = quindleRecommendation();
    if (!welcome.Owed)
        return;
    // Cleared before showing, so a further call returns early and the welcome appears once for
    // each time it is owed.
    welcome.Owed = false;
    welcome.show(0, &owner);
}
