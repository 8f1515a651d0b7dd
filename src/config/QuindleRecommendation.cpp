/*
 * Lays out a fixed-size window of three labels stacked from top to bottom: two fixed texts of
 * advice and, below them, a text read from the settings. That setting is read while the form is
 * constructed, so a value changed later does not reach a window that already exists.
 */
#include "config/QuindleRecommendation.h"

#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"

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
      DownloadPage(client(), Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("General"),
                                                      QStringLiteral("SuiteDownloadPage"), QString())) {
    setCaption(QStringLiteral("Welcome to Varnoke!"));
    // The two long texts need wrapping to fit the width of 6000; the download page is given a
    // single low row instead.
    Recommendation.setWordWrap(true);
    Alternative.setWordWrap(true);
    // Left, top, width and height. Each label has to start below the end of the one above: 240 +
    // 1200 = 1440 is followed by 1560, and 1560 + 600 = 2160 by 2220.
    Recommendation.move(240, 240, 6000, 1200);
    Alternative.move(240, 1560, 6000, 600);
    DownloadPage.move(240, 2220, 6000, 300);
    setWidth(6600);
    setHeight(3300);
}

QuindleRecommendation& quindleRecommendation() { return platform::forms::defaultInstance<QuindleRecommendation>(); }
