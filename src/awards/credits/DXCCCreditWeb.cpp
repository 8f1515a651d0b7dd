// A DXCC credit's detail page on the LoTW award account, read with the
// operator's login by the program and shown from a local copy.
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditUI.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "platform/sys/Paths.h"
#include "reference/ReferenceFiles.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QFile>


// The name is fixed, so every credit's page is written to the same file and replaces the one shown
// before.
QString DXCCCreditUI::WebCreditFilename() {
    return platform::sys::joinPath(CorvelModule::DatabasesFolder(), QStringLiteral("DXCC Credit Detail.htm"));
}

// Control passes through a chain of early exits: no login given, a service address that may not
// carry credentials, a failed fetch, a page that did not open. Each gives false, and an exception
// is reported and gives false too.
bool DXCCCreditUI::DisplayWebCredit(const QString& creditNumber, const QString& kind) {
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (!LotWLoginGiven())
            return false;
        const QString user = Options::LotWName().trimmed();
        const QString password = Options::LotWPassword().trimmed();
        const QString base = Common::ServiceBaseURL(QStringLiteral("LoTWBaseURL"), QStringLiteral("https://lotw.arrl.org"));
        // Asked before the address is built, so that a refused service is never sent the login.
        if (!Common::ServiceMayCarryCredentials(base, DXCCCreditTexts::kTitle))
            return false;
        const bool card = kind == u"C";
        // Each value is escaped on its own: an "&" inside a password would otherwise end that
        // parameter early and start another.
        const QString url = base + (card ? QStringLiteral("/lotwuser/carddetail") : QStringLiteral("/lotwuser/qsodetail")) +
                            QStringLiteral("?login=") + Common::HTTP_Escape(user) + QStringLiteral("&password=") +
                            Common::HTTP_Escape(password) + (card ? QStringLiteral("&card=") : QStringLiteral("&qso=")) +
                            Common::HTTP_Escape(creditNumber);
        const QString local = WebCreditFilename();
        // Removed first, so that a failed fetch cannot leave the previous credit's page to be
        // taken for this one.
        QFile::remove(local);
        // An empty result means success; any other text is the reason shown to the operator.
        const QString failure = Common::GetFileFromURL(url, local, Common::MaskURLCredentials(url));
        if (!failure.isEmpty()) {
            dialogs.msgBox(QStringLiteral("Unable to obtain the credit's details from LotW: ") + failure,
                           platform::vbOKOnly, DXCCCreditTexts::kTitle);
            return false;
        }
        return platform::sys::openLocalPage(local);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DisplayWebCredit"));
        return false;
    }
}
