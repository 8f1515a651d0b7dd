#include "config/qslsetup/QSLSetupOptionRows.h"

#include "online/tqsl/TQSL.h"
#include "platform/sys/Paths.h"

namespace QSLSetupOptionRows {

namespace {

using OptionTable::Form;
using OptionTable::Row;
using OptionTable::Saved;
using Key = Options::Key;

Row configuration(const QString& key, Form form, const char* fallback, Key option, Saved saved, int group, int index = 0) {
    return OptionTable::MakeRow(QStringLiteral("Configuration"), key, form, QString::fromLatin1(fallback), option, index,
                                group, saved);
}

std::vector<Row> buildRows() {
    std::vector<Row> rows;
    const Saved unload = Saved::AtUnload;
    auto check = [&](const char* key, const char* fallback, Key option, Saved saved = Saved::AtUnload,
                     int group = QueueOptions, int index = 0) {
        rows.push_back(configuration(QString::fromLatin1(key), Form::Check, fallback, option, saved, group, index));
    };
    // An option group stored as it is clicked, its members 0..high.
    auto choice = [&](const char* key, const char* fallback, Key option, int high, int group) {
        Row row = configuration(QString::fromLatin1(key), Form::Choice, fallback, option, Saved::OnChange, group);
        row.high = high;
        rows.push_back(row);
    };
    // The Capture window's presets and the queue's filling.
    check("SetCaptureQSLRequest", "0", Key::SetCaptureQSLRequestCheck);
    check("SetCaptureBuro", "0", Key::SetCaptureBuroCheck);
    check("DefaultRequestQSLSent", "0", Key::DefaultRequestQSLSentCheckbox);
    check("AlwaysSayPlease", "0", Key::SayPleaseIfNotConfirmedCheck);
    check("MultiQSOQSL", "1", Key::MultiQSOQSLCheck);
    check("LimitQSLViaToCallsigns", "0", Key::LimitQSLViaToCallsignsCheck);
    check("PromptEqslLoTWChange", "1", Key::PrompteQSLLoTWChange);
    check("UploadCallsignExclamationQSOs", "1", Key::UploadCallsignExclamationQSOs);
    check("AddNeededAllQSOs", "1", Key::AddNeededAllQSOs);
    check("AddNeededAllQSOsMgr", "0", Key::AddNeededAllQSOsMgr);
    // Add Needed's awards, each stored as it is clicked: DXCC and WAZ by default.
    for (int award = 0; award <= 10; ++award)
        rows.push_back(configuration(QStringLiteral("AddNeededAward") + QString::number(award), Form::Check,
                                     award <= 1 ? "1" : "0", Key::AddNeededAwardCheck, Saved::OnChange, QueueOptions,
                                     award));
    check("AddRequestedNoDupBandModes", "0", Key::AddRequestedNoDupBandModes);
    // One Sent Via per family: of several stored as set, the last one loaded stays set.
    check("AddNeededSetQSLViaBuro", "0", Key::AddNeededSetQSLSentViaBuroCheck);
    check("AddNeededSetQSLViaDirect", "0", Key::AddNeededSetQSLSentViaDirectCheck);
    check("AddNeededSetQSLViaElectronic", "0", Key::AddNeededSetQSLSentViaElectronicCheck);
    check("AddNeededSetQSLViaReplyCard", "0", Key::AddNeededSetQSLSentViaReplyCardCheck);
    check("AddRequestedSetQSLViaBuro", "0", Key::AddRequestedSetQSLSentViaBuroCheck);
    check("AddRequestedSetQSLViaDirect", "0", Key::AddRequestedSetQSLSentViaDirectCheck);
    check("AddRequestedSetQSLViaElectronic", "0", Key::AddRequestedSetQSLSentViaElectronicCheck);
    // 0 local month abbreviations, 1 English ones, 2 ISO 8601.
    choice("QSLDateFormat", "1", Key::QSLDateFormatButton, 2, QueueOptions);
    // The card's station callsign (the QSL message candidates load between).
    check("QSLPrintOpCallsign", "1", Key::QSLPrintOpCallsignCheck);
    check("QSLDropCallsign", "0", Key::DropCallCheck);

    // The per-user eQSL and LoTW options; the open log's own are filled when it opens.
    auto online = [&](const char* key, const char* fallback, Key option) {
        check(key, fallback, option, unload, OnlineOptions);
    };
    auto onlineText = [&](const char* key, const char* fallback, Key option) {
        rows.push_back(configuration(QString::fromLatin1(key), Form::Text, fallback, option, unload, OnlineOptions));
    };
    // A folder or program found on this computer as the row loads.
    auto onlinePath = [&](const char* key, QString (*fallbackOf)(), Key option, Saved saved) {
        Row row = configuration(QString::fromLatin1(key), Form::Text, "", option, saved, OnlineOptions);
        row.fallbackOf = fallbackOf;
        rows.push_back(row);
    };
    online("eQSLRequestAll", "1", Key::eQSLRequestAllCheck);
    online("UseMyQTHeQSLNickname", "0", Key::UseMyQTHeQSLNicknameCheck);
    online("RetaineQSLImages", "0", Key::RetaineQSLImagesCheck);
    onlinePath("eQSLImagePathname", &DefaultEQSLImageFolder, Key::eQSLimagePathname, unload);
    online("UploadEQSLUserOnly", "0", Key::UploadEQSLUserOnlyCheck);
    online("ManualeQSLDownload", "0", Key::ManualeQSLDownloadCheck);
    online("AutoeQSL", "0", Key::AutoeQSLCheck);
    onlineText("eQSLMatchMins", "15", Key::eQSLMatchMins);
    onlineText("LotWMaxUploadAge", "", Key::MaxLotWUploadAge);
    online("LotWRequestAll", "1", Key::LotWRequestAllCheck);
    online("DontSayPlease", "0", Key::ConsiderLotWConfirmationsCheck);
    online("ManualQuery", "0", Key::ManualQueryCheck);
    online("IgnoreLotWSubsquareMismatch", "0", Key::IgnoreLotWSubsquareMismatchCheck);
    // The option selected hands its mode to the LoTW importer; the unload
    // writes the importer's mode.
    choice("LotWQSLMismatchMode", "2", Key::LotWDetailMismatch, 3, OnlineOptions);
    // Written as it is clicked and again at unload.
    online("AutoLoTW", "0", Key::AutoLotWcheck);
    // Stored by the pathname's own change handling.
    onlinePath("TQSLFolder", &DefaultTQSLPathname, Key::TQSLFolder, Saved::OnChange);

    check("OverridePrinterMargins", "0", Key::OverridePrinterMarginsCheck, unload, PrinterMargins);
    // Sync All's services, each stored as it is clicked.
    for (int service = 0; service <= 4; ++service)
        rows.push_back(configuration(QStringLiteral("SyncAllService") + QString::number(service), Form::Check, "0",
                                     Key::SyncAllService, Saved::OnChange, SyncAllOptions, service));
    // A stored state or index that its control cannot take leaves the
    // control as the window was made: clear, or no option selected.
    for (Row& row : rows)
        row.keepsControlOnRefusal = row.form == Form::Check || row.form == Form::Choice;
    return rows;
}

} // namespace

QString DefaultEQSLImageFolder() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("eQSL Images"));
}

namespace {
QString& heldTQSLPathname() {
    static QString pathname;
    return pathname;
}
} // namespace

// Linux has no TQSL.exe: TQSL's program file here is "tqsl", and its folder
// is the one the search path finds it in.
void SettleDefaultTQSLPathname() {
    QString folder = DXQSLModule::GetTrustedQSLPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    heldTQSLPathname() = folder + QStringLiteral("tqsl");
}

QString DefaultTQSLPathname() { return heldTQSLPathname(); }

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = buildRows();
    return rows;
}

} // namespace QSLSetupOptionRows
