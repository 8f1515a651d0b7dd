// eQSL card images: the image of the current QSO, and of every confirmed
// QSO of the Log Page Display. A card's page names the image; the image is
// kept only when it is a JPEG, PNG or GIF picture and comes from the
// service itself.
#include "online/eqsl/eQSLClient.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/ADIFFields.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/OnlineServices.h"
#include "online/SyncWindowNotices.h"
#include "online/eqsl/eQSLCardViewer.h"
#include "online/eqsl/eQSLState.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QUrl>

namespace eQSL {

using detail::eqslState;

namespace {

const QString kRetrieval = QStringLiteral("Varnoke eQSL retrieval");
const QString kBulk = QStringLiteral("Varnoke eQSL image download");

// The names passed in are fixed ones in the program's folder, so the card page, the error page and
// an image that is not retained have one place each, which the next download takes over.
QString imageFile(const char* name) { return platform::sys::joinPath(platform::sys::programFolder(), QLatin1String(name)); }

// Takes the title before the style, the reverse of msgBox, so that plain messages can leave the
// style out; the bulk run's yes/no question passes one.
int imagesBox(const QString& text, const QString& title, int style = platform::vbOKOnly) {
    return platform::Dialogs::current().msgBox(text, style, title);
}

// Pads with a zero to at least two digits: 7 gives "07", 12 stays "12". The date parts in retained
// names then have a fixed width.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The card page's request (eQSLImageRequest) for a QSO.
QString imageRequest(const QString& call, const QString& band, const QString& mode, double begin) {
    const platform::ole::DateParts p = platform::ole::toParts(begin);
    QString from = call;
    // The service is asked for the call without its leading "!": "!K1ABC" goes out as K1ABC. A
    // lone "!" stays, since removing it would leave no call at all.
    if (from.size() > 1 && from.startsWith(QLatin1Char('!')))
        from.remove(0, 1);
    // The address holds the account's password, so logs and error texts must carry
    // detail::masked(request) and not this string. The date parts go out unpadded and without
    // seconds: 5 March 2024 07:05:09 gives QSOMonth=3, QSODay=5, QSOHour=7 and QSOMinute=5.
    return eQSLBaseURL() + QStringLiteral("/qslcard/GeteQSL.cfm?Username=") + Common::Complete_HTTP_Escape(Options::eQSLName()) +
           QStringLiteral("&Password=") + Common::Complete_HTTP_Escape(Options::eQSLPassword()) +
           QStringLiteral("&CallsignFrom=") + from + QStringLiteral("&QSOBand=") + band + QStringLiteral("&QSOMode=") + mode +
           QStringLiteral("&QSOYear=") + QString::number(p.year) + QStringLiteral("&QSOMonth=") + QString::number(p.month) +
           QStringLiteral("&QSODay=") + QString::number(p.day) + QStringLiteral("&QSOHour=") + QString::number(p.hour) +
           QStringLiteral("&QSOMinute=") + QString::number(p.minute);
}

// Where a retained image of the QSO is kept, without its suffix.
QString retainedName(const QString& folder, const QString& call, const QString& band, const QString& mode, double begin) {
    const platform::ole::DateParts p = platform::ole::toParts(begin);
    // K1ABC on 20M in CW, begun 5 March 2024 07:05:09, gives K1ABC_20M_CW_2024_03_05_07_05_09 in
    // the folder. DisplayQSL finds an image kept earlier, and the bulk run skips one, by building
    // this name again. A change to the form or to joinPath's use here would make the images
    // already on disk count as not downloaded.
    return platform::sys::joinPath(folder, Common::Safefilename(DXQSLModule::RemoveLeadingExclamation(call)) + u'_' +
                                               band + u'_' + mode + u'_' + QString::number(p.year) + u'_' + twoDigits(p.month) +
                                               u'_' + twoDigits(p.day) + u'_' + twoDigits(p.hour) + u'_' + twoDigits(p.minute) + u'_' +
                                               twoDigits(p.second));
}

// What a card page says: an error or warning text, or the image's link.
struct CardPage {
    // Error and Warning come with text, Link with link; None stays when the page has none of the
    // three tags, and the callers then treat the page as an unknown reply.
    enum Kind { Error, Warning, Link, None } kind = None;
    QString text;     // the error's or warning's text (in capitals)
    bool ended = false; // a line end follows the error or warning tag
    QString link;     // the image link as the page writes it
    // False when the page stops before the link's closing quote; link is then empty, so callers
    // check this before they look at link.
    bool linkClosed = false;
};

CardPage readCardPage(const QString& page) {
    CardPage result;
    // The tags are searched in a capitals copy, so their case on the page does not matter. The
    // error text is cut from that copy and comes out in capitals, while the link is cut from the
    // page itself, because the path of an address can depend on case.
    const QString upper = page.toUpper();
    const qsizetype error = upper.indexOf(QLatin1String("ERROR:"));
    const qsizetype warning = upper.indexOf(QLatin1String("WARNING:"));
    const qsizetype image = upper.indexOf(QLatin1String("<IMG SRC=\""));
    // An error or warning outranks an image tag, so a page that complains and also shows a logo is
    // not taken for a card. With both tags present the error is the one reported, even when the
    // warning stands first.
    if (error >= 0 || warning >= 0) {
        const bool isError = error >= 0;
        const qsizetype at = isError ? error : warning;
        // The tag's length and the one character after it: "ERROR:" is 6 and "WARNING:" is 8. For
        // "Error: No match" followed by CR LF, at is 0 and end is 15, so the text is the 8
        // characters from 7 on, "NO MATCH".
        const int skip = isError ? 7 : 9;
        result.kind = isError ? CardPage::Error : CardPage::Warning;
        const qsizetype end = upper.indexOf(QLatin1String("\r\n"), at);
        // Without a line end the text has no known limit: ended stays false and text empty, and
        // the callers name the page or its address in their message instead.
        if (end >= 0) {
            result.ended = true;
            // A line end straight after the tag leaves no text, not the rest
            // of the page (nor a failure that would end a whole download run).
            if (end > at + skip)
                result.text = upper.mid(at + skip, end - at - skip);
        }
        return result;
    }
    if (image < 0)
        return result;
    result.kind = CardPage::Link;
    // The opening tag up to and including its quote is 10 characters, so the link begins at image
    // + 10. For <img src="/a.png"> at position 0 the closing quote is at 16, and 16 - 0 - 10 gives
    // the 6 characters of /a.png.
    const qsizetype close = page.indexOf(u'"', image + 11);
    if (close >= 0) {
        result.linkClosed = true;
        result.link = page.mid(image + 10, close - image - 10).trimmed();
    }
    return result;
}

// The image's address: the link resolved against the service's address,
// on the service itself; empty when the link leaves it.
QString imageAddress(const QString& link) {
    const QUrl base(eQSLBaseURL() + u'/');
    // A relative link takes the scheme, host and port of the base, while a complete address keeps
    // its own. That is why the comparison comes after resolving: "/a.png" passes, and a link to
    // another host, or one with another scheme or port, gives an empty string.
    const QUrl address = base.resolved(QUrl(link));
    if (address.scheme() != base.scheme() || address.host() != base.host() || address.port() != base.port())
        return QString();
    // The encoded form is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(address.toEncoded());
}

// Downloads the image and keeps it under name + the suffix of what it is
// (".jpg", ".png" or ".gif"); the kept file, "" when it is no such picture.
QString fetchImage(const QString& address, const QString& name, QString& failure,
                   const std::function<bool()>& aborted = {}) {
    // The data goes to a name of its own first, so an image kept earlier under the final name
    // survives a failed transfer or a reply that is no picture. A remainder of an earlier try is
    // removed, so it cannot be examined as this download.
    const QString download = name + QStringLiteral(".download");
    QFile::remove(download);
    // An empty return has two meanings that callers tell apart by failure: with a text in it the
    // transfer or the storing failed, and without one the reply arrived but was no picture. The
    // text "aborted" is what the bulk run looks for when Abort ended the transfer.
    failure = Common::GetFileFromURL(address, download, QString(), aborted);
    if (!failure.isEmpty())
        return QString();
    // Only a JPEG, PNG or GIF picture is kept, whatever its name says.
    const QString format = CardImageFormat(download);
    QString suffix;
    if (format == u"jpeg")
        suffix = QStringLiteral(".jpg");
    else if (format == u"png")
        suffix = QStringLiteral(".png");
    else if (format == u"gif")
        suffix = QStringLiteral(".gif");
    QImageReader reader(download);
    reader.setDecideFormatFromContent(true);
    // The format test looks at how the content identifies itself; reading decodes the picture as
    // well, so a file that begins like a PNG but cannot be decoded is dropped too.
    const QImage picture = suffix.isEmpty() ? QImage() : reader.read();
    if (picture.isNull() || suffix.isEmpty()) {
        QFile::remove(download);
        return QString();
    }
    const QString kept = name + suffix;
    // QFile::rename does not replace an existing file, so an older image of the same name has to
    // go first. This is the case when a download is forced or when includeDownloaded fetches a
    // card again.
    QFile::remove(kept);
    if (!QFile::rename(download, kept)) {
        QFile::remove(download);
        failure = QStringLiteral("the image could not be stored in ") + kept;
        return QString();
    }
    return kept;
}

// Shown in the program's own viewer, never by another program.
bool openImage(const QString& file) {
    // ShowCard examines the content again, so a retained file that has since been replaced by
    // something other than a picture gives false here instead of being shown.
    return eqslCardViewer().ShowCard(file, eQSLServiceName() + QStringLiteral(" card"));
}

// The reply page is the service's text: it is shown as a local page.
void showReplyPage(const QString& path) { platform::sys::openLocalPage(path); }

// The outcome is judged by whether the folder exists at the end, not by the exception: a failed
// creation is swallowed here and comes back as false, which the callers report together with the
// folder's name.
bool ensureFolder(const QString& folder) {
    if (!platform::sys::folderExists(folder)) {
        try {
            platform::sys::createFolder(folder, true);
        } catch (const std::exception&) {
        }
    }
    return platform::sys::folderExists(folder);
}

// Takes the name without suffix that retainedName builds and gives back the full file name, or ""
// when nothing is found. The .jpg is looked for first, so it is the one shown when both exist.
QString kept(const QString& name) {
    for (const char* suffix : {".jpg", ".png"})
        if (platform::sys::fileExists(name + QLatin1String(suffix)))
            return name + QLatin1String(suffix);
    return QString();
}

} // namespace

// Works from the field boxes of the current QSO, not from the stored row. It checks the
// confirmation, the account and the begin date, tries the retained image, and otherwise makes two
// requests: one for the card page, whose link readCardPage finds, and one for the image, which
// fetchImage checks and stores. Each refusal tells the operator in a box or shows the reply page,
// and returns false.
bool DisplayQSL(bool forceDownload) {
    const QString name = eQSLServiceName();
    // Kept outside the try, so that an exception after the viewer has opened still reports true.
    bool opened = false;
    const Common::ProcedureScope scope("eQSL");
    try {
        Common::DebugLog(QStringLiteral("eQSL.DisplayQSL: start, QSLSetup.RetaineQSLImagesCheck.Value = ") +
                         QString::number(Options::RetaineQSLImagesCheck() ? 1 : 0));
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        const QString rcvd = boxes[Item::APP_Varnoke_EQSL_QSL_RCVD].text().toUpper();
        // "Y" and "V" both count as confirmed, in either case; the bulk run uses the same test on
        // its rows. Without a confirmation no request is made.
        if (rcvd != u"Y" && rcvd != u"V") {
            imagesBox(QStringLiteral("Cannot obtain QSL image: this QSO has not been confirmed via ") + name, kRetrieval);
            return false;
        }
        if (Options::eQSLName().trimmed().isEmpty()) {
            imagesBox(QStringLiteral("Cannot obtain QSL image: no eQSL username is specified on the QSL Config window's eQSL tab"),
                kRetrieval);
            return false;
        }
        if (Options::eQSLPassword().trimmed().isEmpty()) {
            imagesBox(QStringLiteral("Cannot obtain QSL image: no eQSL password is specified on the QSL Config window's eQSL tab"),
                kRetrieval);
            return false;
        }
        const QString beginText = boxes[Item::QSO_Begin].text();
        double begin = 0;
        // The date is tried in the user's locale form first and by the general parser second. The
        // order matters for a text such as 03/04/2024, which the two may read as different days.
        if (!Common::LocaleTextToDate(beginText, begin) && !platform::ole::parse(beginText, begin)) {
            imagesBox(QStringLiteral("Invalid QSO Begin date: ") + beginText, kRetrieval);
            return false;
        }
        const QString call = boxes[Item::Call].text();
        const QString band = boxes[Item::Band].text();
        const QString mode = boxes[Item::Mode].text();
        const QString submode = boxes[Item::APP_Varnoke_SUBMODE].text();
        // A submode takes the mode's place in the request: mode MFSK with submode FT4 asks for
        // QSOMode=FT4. The retained name below is built from the mode itself, as the bulk run
        // builds it, so both find the same file.
        const QString request = imageRequest(call, band, submode.trimmed().isEmpty() ? mode : submode, begin);
        const QString masked = detail::masked(request);
        QString imageName;
        // With retaining off there is one image name for whatever QSO is shown, and no look for an
        // earlier image: it could belong to another QSO.
        if (!Options::RetaineQSLImagesCheck()) {
            imageName = imageFile("eQSLImage");
            Common::DebugLog(QStringLiteral("   ImageFilename = ") + imageName);
        } else {
            const QString folder = Options::eQSLimagePathname();
            if (!ensureFolder(folder)) {
                Common::DebugLog(QStringLiteral("   unable to create folder") + folder);
                imagesBox(QStringLiteral("Unable to create folder to retain eQSL images: ") + folder, kRetrieval);
                return false;
            }
            imageName = retainedName(folder, call, band, mode, begin);
            const QString existing = kept(imageName);
            // A retained image answers without any request to the service. With forceDownload the
            // code goes on, and fetchImage replaces the old file once the new one has proved to be
            // a picture.
            if (!existing.isEmpty() && !forceDownload) {
                Common::DebugLog(QStringLiteral("   displaying retained image in ") + existing);
                return openImage(existing);
            }
            if (existing.isEmpty())
                Common::DebugLog(QStringLiteral("   neither ") + imageName + QStringLiteral(".jpg nor ") + imageName +
                                 QStringLiteral(".png exists; downloading image"));
        }
        const QString pageFile = imageFile("eQSLImageLocation.htm");
        // The page of the previous request goes first. If it stayed, a request that wrote nothing
        // could be answered with the link of another QSO's card.
        QFile::remove(pageFile);
        Common::DebugLog(QStringLiteral("   downloading from ") + masked);
        Common::DebugLog(QStringLiteral("   downloading to ") + pageFile);
        const QString failure = Common::GetFileFromURL(request, pageFile, masked);
        if (!failure.isEmpty()) {
            Common::DebugLog(QStringLiteral("   unable to get file from URL:") + masked);
            // An error page from the service is written out and opened in the browser, with a box
            // that points to it; a failure without such a page is told by its text alone.
            if (Common::DownloadErrorOccurred()) {
                Common::ShowLastDownloadErrorPage(imageFile("eQSLError.htm"));
                MessageModule::DisplayMessageBox(
                    QStringLiteral("Unable to download QSL image; see the error message displayed in your web browser"), 0,
                    QStringLiteral("Varnoke Download QSL Image from ") + name, true);
            } else {
                imagesBox(QStringLiteral("Unable to download QSL image: ") + failure, kRetrieval);
            }
            return false;
        }
        QFile reply(pageFile);
        if (!reply.open(QIODevice::ReadOnly)) {
            Common::DebugLog(QStringLiteral("   attempt to read ") + masked + QStringLiteral(" produced no image location file"));
            imagesBox(QStringLiteral("Unable to download QSL image: eQSL did not return a QSL image location"), kRetrieval);
            return false;
        }
        // Latin-1 gives one character for each byte, so no byte of the page can make the
        // conversion fail; the tags looked for are plain ASCII.
        const CardPage card = readCardPage(QString::fromLatin1(reply.readAll()));
        reply.close();
        switch (card.kind) {
        case CardPage::Error:
        case CardPage::Warning:
            Common::DebugLog(card.kind == CardPage::Error ? QStringLiteral("   Error: tag in image location file")
                                                          : QStringLiteral("   Warning: tag in image location file"));
            // When the text could not be cut out for want of a line end, the box names the saved
            // page, where the operator can read the rest.
            imagesBox(QStringLiteral("from ") + name + QStringLiteral(": ") +
                    (!card.ended
                         ? (card.kind == CardPage::Error ? QStringLiteral("found Error: tag in downloaded image location page: ")
                                                         : QStringLiteral("found Warning: tag in downloaded image location page: ")) +
                               pageFile
                         : card.text),
                QStringLiteral("Varnoke eQSL Image download"));
            return false;
        // A reply of no known form is shown to the operator as it came, since there is no text to
        // quote. The same is done below for a link that is unclosed, too short or not acceptable.
        case CardPage::None:
            Common::DebugLog(QStringLiteral("   no Error: or <IMG SRC> tag in image location file"));
            showReplyPage(pageFile);
            return false;
        case CardPage::Link: break;
        }
        if (!card.linkClosed) {
            Common::DebugLog(QStringLiteral("   no Error: or <IMG SRC> tag in image location file"));
            showReplyPage(pageFile);
            return false;
        }
        Common::DebugLog(QStringLiteral("   URL in SourceTag = ") + card.link);
        // The test that follows needs four characters of suffix with something before them:
        // "a.jpg", with 5, is the shortest link that can pass.
        if (card.link.size() < 5) {
            Common::DebugLog(QStringLiteral("   <IMG SRC> tag specifies a URL that is too short: ") + card.link);
            showReplyPage(pageFile);
            return false;
        }
        const QString address = imageAddress(card.link);
        // Only the place of the dot is tested, not the letters after it: "cards/x.jpg" ends in
        // ".jpg" and passes. What the file really is gets decided by fetchImage from its content.
        // An empty address means the link led away from the service.
        if (!card.link.right(4).toLower().startsWith(u'.') || address.isEmpty()) {
            Common::DebugLog(QStringLiteral("   <IMG SRC> tag specifies a URL whose suffix is not recognized: ") + card.link);
            showReplyPage(pageFile);
            return false;
        }
        Common::DebugLog(QStringLiteral("   downloading image from ") + address);
        Common::DebugLog(QStringLiteral("   downloading image to ") + imageName);
        QString imageFailure;
        const QString image = fetchImage(address, imageName, imageFailure);
        // Has to come before the test for an empty image, because image is empty in both cases and
        // a transfer error would otherwise be told as a reply without a picture.
        if (!imageFailure.isEmpty()) {
            Common::DebugLog(QStringLiteral("   unable to get file from URL:") + address);
            imagesBox(QStringLiteral("Unable to download QSL image: ") + imageFailure, kRetrieval);
            return false;
        }
        if (image.isEmpty()) {
            Common::DebugLog(QStringLiteral("   attempt to read ") + address + QStringLiteral(" produced no image file"));
            imagesBox(QStringLiteral("Unable to download QSL image: eQSL did not return a QSL image"), kRetrieval);
            return false;
        }
        Common::DebugLog(QStringLiteral("   displaying image"));
        opened = openImage(image);
        Common::DebugLog(QStringLiteral("eQSL.DisplayQSL: complete"));
        return opened;
    } catch (const std::exception& e) {
        scope.report(e);
        return opened;
    }
}

namespace {

// Adds one entry to the run's error report, taken from the row the recordset stands on, so it must
// be called before the walk moves on. The file is created with its heading at the first error; a
// run without errors leaves s.errors empty, and displayImageErrors then opens nothing.
void recordImageError(const dao::Recordset& rs, const QString& error) {
    const Common::ProcedureScope scope("eQSL", "RecordImageDownloadError");
    try {
        detail::eQSLState& s = eqslState();
        if (!s.errors) {
            s.errors = std::make_unique<QFile>(s.errorsFile);
            // If the file cannot be created the pointer is emptied again, so the next error tries
            // anew instead of writing to a closed file.
            if (!s.errors->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                s.errors.reset();
                return;
            }
            auto line = [&s](const QString& text) { s.errors->write((text + QStringLiteral("\r\n")).toUtf8()); };
            line(eQSLServiceName() + QStringLiteral(" QSL Synchronization errors"));
            line(QString());
            line(QString());
            // The widths 16, 16, 16 and 32 are repeated in the entries below and must be changed
            // in both places. leftJustified pads but does not cut, so a longer value pushes the
            // rest of its line to the right.
            line(QStringLiteral("Call").leftJustified(16) + QStringLiteral("Band").leftJustified(16) +
                 QStringLiteral("Mode").leftJustified(16) + QStringLiteral("Date & Time").leftJustified(32) +
                 QStringLiteral("Error"));
            line(QString());
        }
        const dao::Value begin = rs.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
        // The begin in the general date form: the user's own date form, with
        // its time unless it is midnight.
        const double at = begin.isNull() ? 0 : begin.toDouble();
        // The whole part of the value is the day and the fraction the time: 45000.5 is written
        // with its time of noon, 45000.0 as a date alone. A null begin, which the bulk run reports
        // as "invalid date", leaves the column blank.
        const QString when = begin.isNull() ? QString()
                             : at == std::floor(at)
                                 ? PanelFormat::FormatDate(at, QStringLiteral("ddddd"))
                                 : PanelFormat::FormatDate(at, QStringLiteral("ddddd hh:nn:ss"));
        s.errors->write((CorvelModule::GetQSOField(rs, Item::Call).leftJustified(16) +
                         CorvelModule::GetQSOField(rs, Item::Band).leftJustified(16) +
                         CorvelModule::GetQSOField(rs, Item::Mode).leftJustified(16) + when.leftJustified(32) + error +
                         QStringLiteral("\r\n\r\n"))
                            .toUtf8());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Ends the report of a run. The file is closed before it is opened for the operator, so that
// buffered entries are on disk by then, and the pointer is emptied so that the next error starts a
// new report.
void displayImageErrors() {
    const Common::ProcedureScope scope("eQSL", "DisplayImageDownloadErrors");
    try {
        detail::eQSLState& s = eqslState();
        if (!s.errors)
            return;
        s.errors->close();
        s.errors.reset();
        Common::RunShellExecute(QStringLiteral("Open"), s.errorsFile, QString(), QString(), 1);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Turns a number of images into the least time they take, at one second each, with the decimal
// sign of the user's locale: 90 gives 1.5 minutes, 5400 gives 1.5 hours. Exactly 3600 has its own
// text to get the singular "1 hour".
QString durationText(qint32 n) {
    const QLocale locale = QLocale::system();
    if (n < 3600)
        return locale.toString(n / 60.0, 'f', 1) + QStringLiteral(" minutes");
    if (n == 3600)
        return QStringLiteral("1 hour");
    return locale.toString(n / 3600.0, 'f', 1) + QStringLiteral(" hours");
}

} // namespace

// Runs in stages: the current QSO is saved or its edit dropped, the filter and row are noted,
// account and folder are checked, one walk over a clone counts the images, a second downloads
// them, and at the end the display is put back. The order counts: the walks must see the saved
// QSO, and the restore needs what was noted before them. Events are handled during the run, so the
// operator can press Abort.
void DownLoadLogPageeQSLImages(bool includeDownloaded) {
    detail::eQSLState& s = eqslState();
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    // Declared outside the try so that the catch can close the walk's recordset when an exception
    // ends the run halfway.
    dao::Recordset rows;
    const Common::ProcedureScope scope("eQSL");
    try {
        Common::DebugLog(QStringLiteral("eQSL.DownLoadLogPageeQSLImages start"));
        dao::Recordset shown = logSession().display().displayRecordset();
        const bool anyQSO = shown.isOpen() && shown.recordCount() > 0;
        CurrentQSOLink& current = Link<CurrentQSOLink>::current();
        if (anyQSO) {
            CorvelModule::FillEmptyQSOEnd();
            // The current QSO may have to be saved below, so its items must be valid first;
            // otherwise the run ends here, before anything is written or downloaded.
            if (!current.ValidFields(false)) {
                shellNotices().showTab(0);
                imagesBox(QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                                   "performing this operation"),
                    QStringLiteral("Varnoke"));
                return;
            }
        }
        if (CorvelModule::RecordModified()) {
            // DAO accepts a field value only while the row is in edit, and calling edit again on a
            // row already being edited would discard the changes made so far. Hence the test
            // before the call.
            if (shown.editMode() == dao::EditMode::None)
                shown.edit();
            shown.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
            Common::DebugLog(QStringLiteral("eQSL.DownLoadLogPageeQSLImages: save modified QSO"));
            Link<CurrentQSOLink>::current().UpdateLogPositionRecordset(
                QStringLiteral("eQSL.DownLoadLogPageeQSLImages: save modified QSO"), nullptr);
        } else if (shown.isOpen() && shown.editMode() != dao::EditMode::None) {
            // An edit that is open without changes is dropped, so that no row stays in edit while
            // nothing is to be written.
            shown.cancelUpdate();
        }
        // Back on the row last written, in edit as the current QSO is kept;
        // the refresh at the end of the run drops the edit.
        if (anyQSO) {
            try {
                const dao::Bookmark written = shown.lastModified();
                // Without a valid bookmark, or when the move fails, the display stays on the row
                // it has; the swallowed exception only costs the position, not the run.
                if (written.isValid()) {
                    shown.setBookmark(written);
                    if (shown.editMode() == dao::EditMode::None)
                        shown.edit();
                }
            } catch (const std::exception&) {
            }
        }
        // The display to come back to.
        const QString filter = filters.GetLogFilter();
        QString filterCaption;
        if (!filter.isEmpty()) {
            const QString caption = filters.FilterCaption();
            // "Filter: " is 8 characters, so "Filter: 20m only" is kept as "20m only". The prefix
            // is put on again when the filter is applied at the end; without the cut it would
            // stand there twice.
            filterCaption = caption.size() > 8 ? caption.mid(8) : QString();
        }
        // Finds the row again by its content, since a DAO bookmark holds only for the recordset it
        // came from and its clones. Quotes in the call are doubled, so AB'C becomes AB''C and
        // cannot end the text early. The criterion stays empty when there is no QSO or no begin,
        // and the restore at the end then does without the search.
        QString criterion;
        if (anyQSO) {
            const dao::Value begin = shown.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
            if (!begin.isNull())
                criterion = QStringLiteral("(Call = '") +
                            CorvelModule::GetQSOField(shown, Item::Call).replace(u'\'', QStringLiteral("''")) +
                            QStringLiteral("') and (QSO_Begin = #") + platform::ole::isoDateTime(begin.toDouble()) +
                            QStringLiteral("#)");
        }
        if (Options::eQSLName().trimmed().isEmpty()) {
            imagesBox(QStringLiteral("Cannot download QSL images: no eQSL username is specified on the QSL Config window's eQSL tab"),
                kBulk);
            return;
        }
        if (Options::eQSLPassword().trimmed().isEmpty()) {
            imagesBox(QStringLiteral("Cannot download QSL images: no eQSL password is specified on the QSL Config window's eQSL tab"),
                kBulk);
            return;
        }
        // The run stores its images under retained names, and DisplayQSL looks for those only with
        // this option on.
        Options::SetRetaineQSLImagesCheck(true);
        const QString folder = Options::eQSLimagePathname();
        if (!ensureFolder(folder)) {
            Common::DebugLog(QStringLiteral("   unable to create folder") + folder);
            imagesBox(QStringLiteral("Unable to create folder to retain downloaded eQSL images: ") + folder, kBulk);
            return;
        }
        // Set before the first error can occur, as recordImageError creates the file at this path.
        // The report of the previous run is removed, so what lies there afterwards belongs to this
        // one.
        s.errorsFile = platform::sys::joinPath(folder, QStringLiteral("DownloadErrors.txt"));
        QFile::remove(s.errorsFile);
        if (s.errors)
            s.errors->close();
        s.errors.reset();

        // The window is loaded first, then given its texts and buttons, and brought up last, so it
        // appears ready for this run and not with the state of an earlier synchronisation.
        window.Load();
        Online::syncWindowNotices().setProgressVisible(false);
        Online::syncWindowNotices().setInfo1(QString());
        Online::syncWindowNotices().setInfo1Visible(true);
        Online::syncWindowNotices().setInfo2Visible(false);
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: Downloading eQSL images"));
        // An enabled Abort is what the run takes for "go on": the download loop and abortPressed
        // read AbortEnabled, and a button left disabled by an earlier run would end this one at
        // its first row.
        Online::syncWindowNotices().setAbortEnabled(true);
        Online::syncWindowNotices().setAbortVisible(true);
        Online::syncWindowNotices().setOKVisible(false);
        Online::syncWindowNotices().setCancelHandle([] {}); // the passes see Abort at their next row
        window.BringUp();
        Online::syncWindowNotices().setProgressRange(0, 1000);
        Online::syncWindowNotices().setProgressValue(0);

        // The folder is listed once: the names of the kept images without suffix.
        QSet<QString> keptNames;
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            const qsizetype dot = file.lastIndexOf(u'.');
            // The path is joined the same way as in retainedName, because the two strings are
            // compared as they are. Only the part after the last dot is dropped, so "x_09.jpg" and
            // "x_09.png" give the same entry.
            keptNames.insert(platform::sys::joinPath(folder, dot < 0 ? file : file.left(dot)));
        }
        // This and the next two helpers hold rows by reference: they read whatever row the walk
        // stands on, and can be used only after rows has been set to the clone below.
        auto rowText = [&rows](int item) { return CorvelModule::GetQSOField(rows, item); };
        auto confirmed = [&] {
            const QString r = rowText(Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
            return r == u"Y" || r == u"V";
        };
        // False for a QSO without a begin; begin is then left unchanged. No name and no request
        // can be built for such a row.
        auto beginOf = [&rows](double& begin) {
            const dao::Value v = rows.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
            if (v.isNull())
                return false;
            begin = v.toDouble();
            return true;
        };
        bool ended = false;
        if (anyQSO) {
            // The walks go over every row the display shows, with a current
            // row of their own; the bar follows the rows passed.
            rows = shown.clone();
            if (!(rows.bof() && rows.eof())) {
                // DAO knows the full number of records only after the last one has been visited,
                // and the bar divides by that number. An empty recordset is left alone, as there
                // is no row to move to.
                rows.moveLast();
                rows.moveFirst();
            }
            Online::syncWindowNotices().setProgressVisible(true);
            Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: determining number of eQSL images that will be downloaded"));
            const qint32 count = rows.recordCount();
            qint32 n = 0;
            platform::forms::TimeSlicedYield yield;
            int shownProgress = -1;
            for (qint32 r = 0; !rows.eof(); ++r) {
                // The bar moves in thousandths: set only when it moves.
                const int progress = static_cast<int>(1000.0 * r / count);
                if (progress != shownProgress)
                    Online::syncWindowNotices().setProgressValue(shownProgress = progress);
                double begin = 0;
                if (confirmed()) {
                    // Counts what the second walk will fetch. A confirmed QSO without a begin is
                    // included here but not in the count of new images, although the second walk
                    // reports it as a failure in both cases.
                    if (includeDownloaded)
                        ++n;
                    else if (beginOf(begin) &&
                             !keptNames.contains(retainedName(folder, rowText(Item::Call), rowText(Item::Band),
                                                              rowText(Item::Mode), begin)))
                        ++n;
                }
                rows.moveNext();
                yield.yield();
            }
            // With nothing to fetch, the download is skipped by way of ended and not by a return,
            // so the display is still restored and the window released below.
            if (n == 0) {
                Online::syncWindowNotices().setProgressVisible(false);
                Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: there are no new eQSL images to be downloaded"));
                ended = true;
            } else if (n > 60) {
                Online::syncWindowNotices().setProgressVisible(false);
                Online::syncWindowNotices().hide();
                if (imagesBox(QString::number(n) + QStringLiteral(" eQSL images will be downloaded; given eQSL pacing "
                                                            "requirements, this will take at least ") +
                            durationText(n) + QStringLiteral("; proceed?"),
                        kBulk, platform::vbYesNo) != platform::vbYes) {
                    Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: eQSL image download not initiated"));
                    ended = true;
                }
            }
            if (!ended) {
                const QString what = includeDownloaded ? QStringLiteral(" eQSL images") : QStringLiteral(" new eQSL images");
                Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: Downloading ") + QString::number(n) + what);
                Common::DebugLog(QStringLiteral("eQSL.DownLoadLogPageeQSLImages downloading ") + QString::number(n) + what);
                Online::syncWindowNotices().setProgressVisible(true);
                window.BringUp();
                // Events are handled before the first request, so that the window is drawn with
                // its new caption and does not stay blank while the service is waited for.
                platform::forms::doEvents();
                platform::forms::sleepMs(10);
                platform::forms::doEvents();
                Online::syncWindowNotices().setProgressValue(0);
                qint32 successes = 0, failures = 0, already = 0;
                // The counting walk ended behind the last row; without this move the loop would be
                // over at once.
                rows.moveFirst();
                while (!rows.eof()) {
                    // Failures can go beyond n, as confirmed rows without a begin are not in the
                    // count of new images. With n = 4 and 5 rows done the value would be 1250, so
                    // it is held at 1000, the end of the bar's range.
                    Online::syncWindowNotices().setProgressValue(static_cast<int>(std::min(1000.0, 1000.0 * (successes + failures) / n)));
                    // Looked at before the row is touched, so an aborted run starts no further
                    // request. This way out does its own clearing up: the cancel handle is
                    // dropped, the operation reported complete, the walk closed and a pending edit
                    // cancelled.
                    if (!window.AbortEnabled()) {
                        Online::syncWindowNotices().setCaption(QStringLiteral("eQSL image downloading aborted"));
                        Online::syncWindowNotices().clearCancelHandle();
                        Online::syncWindowNotices().operationComplete();
                        rows.close();
                        if (shown.isOpen() && shown.editMode() != dao::EditMode::None)
                            shown.cancelUpdate();
                        return;
                    }
                    double begin = 0;
                    if (confirmed()) {
                        // Counted and reported, but without the pause at the end of the branch,
                        // since the service was not asked.
                        if (!beginOf(begin)) {
                            ++failures;
                            recordImageError(rows, QStringLiteral("invalid date"));
                        } else {
                            const QString call = rowText(Item::Call);
                            const QString band = rowText(Item::Band);
                            const QString mode = rowText(Item::Mode);
                            const QString name = retainedName(folder, call, band, mode, begin);
                            // Such a row costs neither a request nor a pause, so a second run over
                            // a display that is mostly complete passes quickly.
                            if (!includeDownloaded && keptNames.contains(name)) {
                                ++already;
                            } else {
                                const QString request = imageRequest(call, band, mode, begin);
                                const QString masked = detail::masked(request);
                                const QString pageFile = imageFile("eQSLImageLocation.htm");
                                // As in DisplayQSL, the page of the row before must not be left to
                                // be read as the answer for this one.
                                QFile::remove(pageFile);
                                // Abort ends a wait on the service; the next
                                // row's look at it ends the pass.
                                const auto abortPressed = [&window] { return !window.AbortEnabled(); };
                                const QString failure = Common::GetFileFromURL(request, pageFile, masked, abortPressed);
                                // The continue passes by moveNext, so the loop comes back to the
                                // same row, and the test at its top ends the run because Abort is
                                // still disabled. The interrupted QSO counts neither as a success
                                // nor as a failure.
                                if (failure == u"aborted")
                                    continue;
                                // Treats a failed row in one place: the detail goes to the debug
                                // log, the count goes up and a line goes into the report. The
                                // chain below calls it without leaving the loop body, so one bad
                                // card does not end the run and the pause still follows.
                                auto fail = [&](const QString& debug, const QString& error) {
                                    Common::DebugLog(debug);
                                    ++failures;
                                    recordImageError(rows, error);
                                };
                                QFile page(pageFile);
                                // The tests form one chain in a fixed order: each later one relies
                                // on the earlier ones, as a page is opened only after a transfer
                                // without failure, and a link is measured only once it is known to
                                // be closed.
                                if (!failure.isEmpty()) {
                                    fail(QStringLiteral("   unable to get file from URL:") + masked,
                                         QStringLiteral("failed to download from URL: ") + masked +
                                             QStringLiteral(" , Message = ") + failure);
                                } else if (!page.open(QIODevice::ReadOnly)) {
                                    fail(QStringLiteral("   attempt to read ") + masked +
                                             QStringLiteral(" did not download an image location file"),
                                         QStringLiteral("did not download an image location page from: ") + masked);
                                } else {
                                    const QString text = QString::fromLatin1(page.readAll());
                                    page.close();
                                    const CardPage card = readCardPage(text);
                                    const QString noTag =
                                        QStringLiteral("found no Warning: or Error: or <IMG SRC> tag in image location page: ") +
                                        masked;
                                    // The same reading of the page as in DisplayQSL, with the
                                    // outcome sent to the report instead of a box. The debug log
                                    // gets the whole page, the report just the text after the tag,
                                    // or the masked address when that text had no line end.
                                    if (card.kind == CardPage::Error || card.kind == CardPage::Warning) {
                                        const bool isError = card.kind == CardPage::Error;
                                        fail((isError ? QStringLiteral("   Error tag in image location file: ")
                                                      : QStringLiteral("   Warning tag in image location file: ")) +
                                                 text,
                                             !card.ended
                                                 ? (isError ? QStringLiteral("found Error: tag in image location page: ")
                                                            : QStringLiteral("found Warning: tag in image location page: ")) +
                                                       masked
                                                 : QStringLiteral("from ") + eQSLServiceName() + QStringLiteral(": ") +
                                                       card.text);
                                    } else if (card.kind == CardPage::None) {
                                        fail(QStringLiteral("   found no Error: or <IMG SRC> tag in image location file: ") +
                                                 text,
                                             noTag);
                                    } else if (!card.linkClosed) {
                                        fail(QStringLiteral("   no Error: or <IMG SRC> tag in image location file"), noTag);
                                    } else if (card.link.size() < 5) {
                                        fail(QStringLiteral("   <IMG SRC> tag specifies a URL that is too short: ") + card.link,
                                             QStringLiteral("<IMG SRC> tag specifies a URL that is too short: ") + card.link);
                                    } else if (!card.link.right(4).toLower().startsWith(u'.') ||
                                               imageAddress(card.link).isEmpty()) {
                                        fail(QStringLiteral("   <IMG SRC> tag specifies a URL whose suffix is not "
                                                            "recognized: ") +
                                                 card.link,
                                             QStringLiteral("<IMG SRC> tag specifies a URL whose suffix is not recognized: ") +
                                                 card.link);
                                    } else {
                                        const QString address = imageAddress(card.link);
                                        QString imageFailure;
                                        // The image is stored straight under its retained name,
                                        // with the suffix fetchImage adds. Abort can end this
                                        // second transfer too, and is then handled like an abort
                                        // during the page request.
                                        const QString image = fetchImage(address, name, imageFailure, abortPressed);
                                        if (imageFailure == u"aborted")
                                            continue;
                                        if (!imageFailure.isEmpty()) {
                                            fail(QStringLiteral("   unable to get image file from URL:") + address,
                                                 QStringLiteral("unable to get image file from URL: ") + address +
                                                     QStringLiteral(" , message = ") + imageFailure);
                                        } else if (image.isEmpty()) {
                                            Common::DebugLog(QStringLiteral("   attempt to read ") + address +
                                                             QStringLiteral(" produced no image file"));
                                            imagesBox(QStringLiteral("Unable to download QSL image: eQSL did not return a QSL image"),
                                                kRetrieval);
                                            ++failures;
                                            recordImageError(rows, QStringLiteral("eQSL did not return a QSL image: ") +
                                                                       address);
                                        } else {
                                            ++successes;
                                            // Keeps the set true to the folder during the run: a
                                            // second row with the same call, band, mode and begin
                                            // is then found here and not downloaded again, unless
                                            // includeDownloaded asks for it.
                                            keptNames.insert(name);
                                        }
                                    }
                                }
                                // The pause the service asks for, one second unless set otherwise.
                                // It follows successes and failures alike, once per QSO and not
                                // per request, and makes the time estimate above a lower limit, as
                                // the transfers come on top.
                                platform::forms::sleepMs(s.imagePacingMs);
                            }
                        }
                    }
                    QString counts = QStringLiteral("Successes: ") + QString::number(successes) +
                                     QStringLiteral("    Failures: ") + QString::number(failures) +
                                     QStringLiteral("    Total Downloaded: ") + QString::number(successes + failures);
                    if (!includeDownloaded)
                        counts += QStringLiteral("    Already downloaded: ") + QString::number(already);
                    Online::syncWindowNotices().setInfo1(counts);
                    rows.moveNext();
                    // Lets a click on Abort be handled between two rows, including rows that are
                    // passed without a request; the test at the top of the loop then sees it.
                    platform::forms::doEvents();
                }
                Online::syncWindowNotices().setProgressVisible(false);
                Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: eQSL images downloaded"));
            }
            rows.close();
        }
        // The display as it was.
        if (shown.isOpen() && shown.editMode() != dao::EditMode::None)
            shown.cancelUpdate();
        // Reached after a finished download as well as when nothing was fetched or the question
        // was answered with no. The open edit is dropped before this, so that the refresh does not
        // meet a row still being edited.
        logSession().display().announceQSOsChanged();
        if (filter.isEmpty()) {
            filters.FilterClear(false);
            // The recordset is asked for again instead of using shown, since clearing the filter
            // may have given the display another one. Without a criterion or without rows, the
            // position is left to RestoreLogPosition.
            dao::Recordset again = logSession().display().displayRecordset();
            if (!criterion.isEmpty() && again.isOpen() && again.recordCount() > 0)
                again.findFirst(criterion);
            else
                filters.RestoreLogPosition();
            logSession().lifeCycle().setStatusText(QString());
        } else {
            dao::Recordset again = logSession().display().displayRecordset();
            // Here the row is looked for first and the noted filter applied afterwards, with
            // "Filter: " put back in front of the caption that was cut above.
            if (!criterion.isEmpty() && again.isOpen() && again.recordCount() > 0)
                again.findFirst(criterion);
            filters.FilterDisplay(filter, QStringLiteral("Filter: ") + filterCaption, false);
        }
        // The handle goes before the operation is reported complete, so that a later Abort does
        // not reach into a run that has ended.
        Online::syncWindowNotices().clearCancelHandle();
        Online::syncWindowNotices().operationComplete();
        // Comes last, when the window and the display are free again; it opens the report if at
        // least one error was written to it.
        displayImageErrors();
        Common::DebugLog(QStringLiteral("eQSL.DownLoadLogPageeQSLImages complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        // The window is released here too, or it would go on showing a running operation after the
        // exception. The walk's recordset is closed if the exception came while it was open.
        Online::syncWindowNotices().clearCancelHandle();
        Online::syncWindowNotices().operationComplete();
        if (rows.isOpen())
            rows.close();
    }
}

} // namespace eQSL
