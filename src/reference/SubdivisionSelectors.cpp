/*
 * Builds two selector windows from one shared layout: the base constructor places every control,
 * and the two derived classes pass in only a name, a caption and a client height. The accessors
 * ask the platform for the default instance of each type, and the oblast switch goes through them
 * so that both windows stay in step.
 */
#include "reference/SubdivisionSelectors.h"

#include "platform/forms/DefaultInstance.h"

#include <QWidget>

SubdivisionSelectorWindow::SubdivisionSelectorWindow(const QString& name, const QString& caption,
                                                     double clientHeight)
    : Form(name) {
    // A fixed-size window without minimise and maximise buttons.
    window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::CustomizeWindowHint);
    setCaption(caption);
    PrimaryFrame.move(120, 120, 9735, 1095);
    PrimaryCombo.move(120, 360, 1335);
    PrimaryCombo.setToolTipText(QStringLiteral("click to select primary administrative subdivision code"));
    OblastCombo.move(2520, 360, 855);
    OblastCombo.setToolTipText(QStringLiteral("click to select Oblast"));
    PrimaryNameCombo.move(4320, 360, 5295);
    PrimaryNameCombo.setToolTipText(QStringLiteral("click to select primary administrative subdivision name"));
    Label1.move(120, 720, 1335, 255);
    OblastLabel.move(2520, 720, 855, 255);
    Label2.move(4320, 720, 1335, 255);
    SecondaryFrame.move(120, 1440, 9735, 1095);
    // Positions count from the enclosing frame, so the rows at 360 and 720 repeat those of the
    // primary frame.
    SecondaryCombo.move(120, 360, 3975);
    SecondaryNameCombo.move(4320, 360, 5295);
    Label3.move(120, 720, 1335, 255);
    Label4.move(4320, 720, 1215, 255);
    AuxLabel.move(5640, 720, 3615, 255);
    AuxLabel.setAlignment(1);
    // The colour has red in its low byte and blue in its high one.
    AuxLabel.setForeColor(0xFF0000); // blue
    AuxLabel.setVisible(false);
    // The oblast list and its label start hidden and are switched together by
    // SetSubdivisionSelectorOblastsVisible.
    OblastCombo.setVisible(false);
    OblastLabel.setVisible(false);
    // Client area in twips; the frame adds the rest.
    setWidth(9975 + (width() - scaleWidth()));
    // The secondary frame ends at 1440 + 1095 = 2535, so a client height of 2610 leaves 75 twips
    // below it and 2655 leaves 120.
    setHeight(clientHeight + (height() - scaleHeight()));
}

MainSubdivisionSelector::MainSubdivisionSelector()
    : SubdivisionSelectorWindow(QStringLiteral("MainSubdivisionSelector"),
                                QStringLiteral("Main Administrative Subdivision Selector"), 2610) {}

CaptureSubdivisionSelector::CaptureSubdivisionSelector()
    : SubdivisionSelectorWindow(QStringLiteral("CaptureSubdivisionSelector"),
                                QStringLiteral("Capture Administrative Subdivisions"), 2655) {}

MainSubdivisionSelector& mainSubdivisionSelector() {
    return platform::forms::defaultInstance<MainSubdivisionSelector>();
}

CaptureSubdivisionSelector& captureSubdivisionSelector() {
    return platform::forms::defaultInstance<CaptureSubdivisionSelector>();
}

namespace CorvelModule {

void SetSubdivisionSelectorOblastsVisible(bool visible) {
    // The accessors return two different types; the casts give the list one element type.
    for (SubdivisionSelectorWindow* w :
         {static_cast<SubdivisionSelectorWindow*>(&mainSubdivisionSelector()),
          static_cast<SubdivisionSelectorWindow*>(&captureSubdivisionSelector())}) {
        w->ensureLoaded();
        w->OblastCombo.setVisible(visible);
        w->OblastLabel.setVisible(visible);
    }
}

} // namespace CorvelModule
