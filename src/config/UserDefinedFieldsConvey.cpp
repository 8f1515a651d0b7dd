// The user-defined items' settings as the digital-mode sibling takes them.
#include "config/UserDefinedFields.h"

#include "common/ErrorLog.h"
#include "interop/DDECommon.h"
#include "interop/SiblingCommands.h"
#include "logdb/LogFile.h"

#include <QFile>

namespace UserDefinedFieldsModule {

// Each of the eight items gives its fields in a fixed order: caption, initialize, align, style and
// default, and for the List style also a path field. The stored names have no dash but the sent
// ones do, so the setting "UDFStyle3" goes out as "UDFStyle-3". Only the style is trimmed before
// it is sent; the other texts go as stored.
QString AllUDFSettingsRecord() {
    QString record;
    for (int i = 0; i < 8; ++i) {
        const QString n = QLatin1Char('-') + QString::number(i);
        auto setting = [i](const char* name) {
            return CorvelModule::GetLogSetting(QString::fromLatin1(name) + QString::number(i));
        };
        const QString style = setting("UDFStyle").trimmed();
        record += DDECommon::EncodeField(QStringLiteral("UDFCaption") + n, setting("UDFCaption"));
        record += DDECommon::EncodeField(QStringLiteral("UDFInitialize") + n, setting("UDFInitialize"));
        record += DDECommon::EncodeField(QStringLiteral("UDFAlign") + n, setting("UDFAlign"));
        record += DDECommon::EncodeField(QStringLiteral("UDFStyle") + n, style);
        record += DDECommon::EncodeField(QStringLiteral("UDFDefault") + n, setting("UDFDefault"));
        // Under the name UDFPathname the sibling gets the file's entries, not its path: each is
        // encoded with its position from 0 as its name, and the whole is encoded again as one
        // field. With a blank path or a file that does not open, the field is still sent, with
        // empty content.
        if (style.compare(QLatin1String("List"), Qt::CaseInsensitive) == 0) {
            QString entries;
            QFile file(setting("UDFPathname").trimmed());
            if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
                const QStringList list = UserItemListEntries(file.readAll());
                for (int e = 0; e < list.size(); ++e)
                    entries += DDECommon::EncodeField(QString::number(e), list.at(e));
            }
            record += DDECommon::EncodeField(QStringLiteral("UDFPathname") + n, entries);
        }
    }
    return record;
}

// A std::exception from reading the settings or from the conveying ends here as a reported error
// and does not reach the caller.
void ConveyAllUDFSettings() {
    try {
        DDEClientModule::ConveyUDFSettings(AllUDFSettingsRecord());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.ConveyAllUDFSettings"));
    }
}

} // namespace UserDefinedFieldsModule
