/*
 * Draws a widget into an image, writes the picture to disk and only then scans its pixels, so a
 * picture refused for being one colour is still there to look at.
 */
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

::testing::AssertionResult grabNotBlank(QWidget* window, const QString& name) {
    if (!window)
        return ::testing::AssertionFailure() << "no window";
    const QImage image = window->grab().toImage();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return ::testing::AssertionFailure() << "the grab is empty";
    QString base = name.isEmpty() ? window->objectName() : name;
    if (base.isEmpty())
        base = QStringLiteral("window");
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // The result is not looked at here: a folder that could not be made shows up as a failed save
    // below.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + base + QStringLiteral(".png");
    if (!image.save(path))
        return ::testing::AssertionFailure() << "cannot save " << path.toStdString();
    // The top left pixel is the reference, and the first pixel that differs ends the scan. A
    // picture of one pixel has nothing to differ and fails.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return ::testing::AssertionSuccess() << path.toStdString();
    return ::testing::AssertionFailure() << "one flat colour: " << path.toStdString();
}

} // namespace testsupport
