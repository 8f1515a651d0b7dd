// A DXCC credit's detail page on the LoTW award account, read with the
// operator's login by the program and shown from a local copy.
#include "awards/credits/DXCCCreditUI.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "logdb/LogFile.h"
#include "platform/sys/Paths.h"
#include "reference/ReferenceFiles.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace {
const QString kTitle = QStringLiteral("Varnoke DXCC Credits");
} // namespace

QString DXCCCreditUI::WebCreditFilename() {
    return platform::sys::joinPath(CorvelModule::DatabasesFolder(), QStringLiteral("DXCC Credit Detail.htm"));
}

bool DXCCCreditUI::DisplayWebCredit(const QString& creditNumber, const QString& kind) {
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString user = Options::LotWName().trimmed();
        const QString password = Options::LotWPassword().trimmed();
        if (user.isEmpty()) {
            dialogs.msgBox(QStringLiteral("specify your LotW Username in the QSL Configuration window's LotW tab"),
                           platform::vbOKOnly, kTitle);
            return false;
        }
        if (password.isEmpty()) {
            dialogs.msgBox(QStringLiteral("specify your LotW Password in the QSL Configuration window's LotW tab"),
                           platform::vbOKOnly, kTitle);
            return false;
        }
        const QString base = Common::ServiceBaseURL(QStringLiteral("LoTWBaseURL"), QStringLiteral("https://lotw.arrl.org"));
        if (!Common::ServiceMayCarryCredentials(base, kTitle))
            return false;
        const bool card = kind == u"C";
        const QString url = base + (card ? QStringLiteral("/lotwuser/carddetail?card=") : QStringLiteral("/lotwuser/qsodetail?qso=")) +
                            Common::HTTP_Escape(creditNumber) + QStringLiteral("&login=") + Common::HTTP_Escape(user) +
                            QStringLiteral("&password=") + Common::HTTP_Escape(password);
        const QString local = WebCreditFilename();
        QFile::remove(local);
        const QString failure = Common::GetFileFromURL(url, local, Common::MaskURLCredentials(url));
        if (!failure.isEmpty()) {
            dialogs.msgBox(QStringLiteral("Unable to obtain the credit's details from LotW: ") + failure,
                           platform::vbOKOnly, kTitle);
            return false;
        }
        return platform::sys::openLocalPage(local);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DisplayWebCredit"));
        return false;
    }
}
