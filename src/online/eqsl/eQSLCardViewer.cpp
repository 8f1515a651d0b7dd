/*
 * Decides from a file's content whether it is a JPEG, PNG or GIF picture, and shows such a picture
 * in a window sized to it. ShowCard asks CardImageFormat first and decodes the whole picture
 * before it touches the window, so a refused file leaves the card shown before in place.
 */
#include "online/eqsl/eQSLCardViewer.h"

#include "platform/forms/DefaultInstance.h"

#include <QImage>
#include <QImageReader>

namespace eQSL {

QString CardImageFormat(const QString& file) {
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format == "png" || format == "gif")
        return QString::fromLatin1(format);
    if (format != "jpeg" && format != "jpg")
        return QString();
    // Both spellings come back as one, so callers need to compare with "jpeg" alone.
    return QStringLiteral("jpeg");
}

} // namespace eQSL

eQSLCardViewer::eQSLCardViewer() : Form(QStringLiteral("eQSLCardViewer")) {
    setCaption(QStringLiteral("eQSL"));
    Card.move(0, 0, 7200, 4800);
    setClientSize(7200, 4800);
}

bool eQSLCardViewer::ShowCard(const QString& file, const QString& title) {
    if (eQSL::CardImageFormat(file).isEmpty())
        return false;
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    Card.setPicture(picture);
    // 15 twips to a pixel; the window fits the card.
    Card.move(0, 0, picture.width() * 15.0, picture.height() * 15.0);
    setCaption(title);
    show();
    setClientSize(picture.width() * 15.0, picture.height() * 15.0);
    shownFile_ = file;
    return true;
}

eQSLCardViewer& eqslCardViewer() { return platform::forms::defaultInstance<eQSLCardViewer>(); }
