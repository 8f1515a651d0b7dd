#pragma once

#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"

#include <QString>

// The program's own window for an eQSL card image: a downloaded file is
// shown only when its content is a JPEG, PNG or GIF picture, and never handed
// to another program.
class eQSLCardViewer : public platform::forms::Form {
public:
    eQSLCardViewer();

    platform::forms::PictureBox Card{client()};

    // Shows the card in the file under the title; false (nothing shown) when
    // the file holds no JPEG, PNG or GIF picture.
    bool ShowCard(const QString& file, const QString& title);
    QString ShownFile() const { return shownFile_; }

private:
    QString shownFile_;
};

eQSLCardViewer& eqslCardViewer();

namespace eQSL {
// The picture format of the file's content: "jpeg", "png", "gif", or "" for
// anything else (the file's name is not looked at).
QString CardImageFormat(const QString& file);
} // namespace eQSL
