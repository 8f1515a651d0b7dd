#include "config/UserDefinedFields.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"

namespace UserDefinedFieldsModule {

namespace {

constexpr int kUserDefinedItemCount = 8;
constexpr int kFirstUserDefinedItem = 86;

QStringList& styleTable() {
    static QStringList styles;
    return styles;
}

} // namespace

void Initialize() {
    styleTable() = {QStringLiteral("Integer"),          QStringLiteral("Positive Integer"),
                    QStringLiteral("Number"),           QStringLiteral("Positive Number"),
                    QStringLiteral("Alphanumeric"),     QStringLiteral("Lower Alphanumeric"),
                    QStringLiteral("Upper Alphanumeric"), QStringLiteral("Alphabetic"),
                    QStringLiteral("Lower Alphabetic"), QStringLiteral("Upper Alphabetic"),
                    QStringLiteral("List"),             QStringLiteral("Comma-delimited List")};
}

const QStringList& UDFStyle() {
    if (styleTable().isEmpty())
        Initialize();
    return styleTable();
}

void LoadSettings() {
    try {
        const char* referenceItems[CorvelModule::kUserItemBindingCount] = {"NPOTA", "MY_SOTA_REF", "POTA", "WWFF"};
        for (int i = 0; i < kUserDefinedItemCount; ++i) {
            const QString adif = CorvelModule::GetLogSetting(QStringLiteral("UDFADIF") + QString::number(i)).trimmed();
            for (int b = 0; b < CorvelModule::kUserItemBindingCount; ++b)
                if (adif.compare(QString::fromLatin1(referenceItems[b]), Qt::CaseInsensitive) == 0)
                    CorvelModule::SetUserItemBinding(b, static_cast<qint16>(kFirstUserDefinedItem + i));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.LoadSettings"));
    }
}

} // namespace UserDefinedFieldsModule
