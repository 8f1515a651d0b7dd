/*
 * Shows a title and a version centred on an otherwise empty window, laid out again by Form_Resize
 * whenever the form reports a resize.
 */
#include "app/StartWindow.h"

#include <QCoreApplication>
#include <QWidget>

namespace app {

StartWindow::StartWindow()
    : Form(QStringLiteral("CorvelMain")), TitleLabel(client(), QStringLiteral("Varnoke")), VersionLabel(client()) {
    setCaption(QStringLiteral("Varnoke"));
    TitleLabel.setFontSize(28);
    TitleLabel.setFontBold(true);
    TitleLabel.setAlignment(2);
    VersionLabel.setAlignment(2);
    if (!QCoreApplication::applicationVersion().isEmpty())
        VersionLabel.setCaption(QStringLiteral("version ") + QCoreApplication::applicationVersion());
    onResize = [this] { Form_Resize(); };
    onLoad = [this] {
        // 12,000 x 9,000 twips: 800 x 600 pixels at 96 dpi.
        setWidth(12000);
        setHeight(9000);
    };
}

void StartWindow::Form_Resize() {
    const double w = scaleWidth();
    const double h = scaleHeight();
    // The pair straddles the middle: with h = 9000 the title spans 3600 to 4500 and the version
    // 4620 to 5020.
    TitleLabel.move(0, h / 2 - 900, w, 900);
    VersionLabel.move(0, h / 2 + 120, w, 400);
}

} // namespace app
