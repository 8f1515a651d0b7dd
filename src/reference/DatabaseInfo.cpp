/*
 * Shows the pathname and version of nine reference databases in one window. The constructor lays
 * out a frame with two captions and two value labels per database, and the form's handlers restore
 * and save its position. DisplayDatabaseInfo writes most of the values, taking some from the
 * database modules and reading others from a Settings table; ShowDatabaseInfo only brings the
 * window up. Both work on the single instance that databaseInfo returns, so captions written while
 * the window is hidden are there when it is shown.
 */
#include "reference/DatabaseInfo.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/RefDbHelpers.h"
#include "reference/YASMEDatabase.h"

#include <QWidget>

#include <algorithm>

namespace {

// Caption and top (twips) of each frame, by frame index.
struct FrameInfo {
    const char* caption;
    double top;
};
// The position in this array is the frame index, not the order on screen. The tops run from 120 to
// 7800 in steps of 960, so frame 3 (eQSL) stands second, between DXCC and IOTA.
constexpr FrameInfo kFrames[9] = {
    {"DXCC Database", 120},  {"IOTA Database", 2040}, {"LotW Database", 3000},
    {"eQSL AG Database", 1080}, {"USAP Database", 6840}, {"RDA Database", 4920},
    {"YASME Database", 7800},   {"POTA Database", 3960}, {"SOTA Database", 5880}};

constexpr int kFormControlMenu = 0; // the operator's close box or system menu

const QString kNotPresent = QStringLiteral("database not present");

} // namespace

DatabaseInfo::DatabaseInfo() : Form(QStringLiteral("DatabaseInfo")) {
    // Fixed single border, without minimise and maximise buttons.
    window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("Varnoke Database Info"));
    // The rows follow the frame indexes of kFrames, with the pathname label first and the version
    // label second.
    Label* values[9][2] = {{&DXCCDatabasePathname, &DXCCDatabaseVersion},   {&IOTADatabasePathname, &IOTADatabaseVersion},
                           {&LotWDatabasePathname, &LotWDatabaseVersion},   {&eQSLDatabasePathname, &eQSLDatabaseVersion},
                           {&USAPDatabasePathname, &USAPDatabaseVersion},   {&RDADatabasePathname, &RDADatabaseVersion},
                           {&YASMEDatabasePathname, &YASMEDatabaseVersion}, {&POTADatabasePathname, &POTADatabaseVersion},
                           {&SOTADatabasePathname, &SOTADatabaseVersion}};
    for (int i = 0; i < 9; ++i) {
        DBFrame[i].move(120, kFrames[i].top, 7215, 795);
        // Each frame owns two captions in one control array: 2 * i for the pathname and 2 * i + 1
        // for the version, so frame 4 has 8 and 9.
        Label& pathCaption = DBLabel.add(2 * i, DBFrame[i].widget(), QStringLiteral("Pathname:"));
        Label& versionCaption = DBLabel.add(2 * i + 1, DBFrame[i].widget(), QStringLiteral("Version:"));
        pathCaption.move(120, 240, 1000, 255);
        versionCaption.move(120, 480, 1000, 255);
        values[i][0]->move(1200, 240, 5895, 255);
        values[i][1]->move(1200, 480, 5895, 255);
    }
    // The handlers are set before ensureLoaded at the end of the constructor, so that Form_Load is
    // in place when the window loads and can restore its position.
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    // A client area of 7425 x 8790 twips, as wide and high as the window's
    // font needs.
    const double spread = platform::forms::fitDesignToFont(client());
    // As designed, the lowest frame ends at 7800 + 795 = 8595, and with the margin of 120 that
    // makes 8715, so 8790 stands. The loop matters when fitting to the font has pushed the frames
    // further down; the height then grows to keep the last one visible.
    double bottom = 8790;
    for (int i = 0; i < 9; ++i)
        bottom = std::max(bottom, DBFrame[i].top() + DBFrame[i].height() + 120);
    setClientSize(7425 * spread, bottom);
    ensureLoaded(); // loaded as it is made, as its users expect
}

DatabaseInfo::~DatabaseInfo() = default;

// Makes the frame on the first request for its index and returns the same one afterwards, so it
// does not matter which label asks first. The index must be 0 to 8, since kFrames is read without
// a range check.
QWidget* DatabaseInfo::frameFor(int index) {
    if (!DBFrame.exists(index))
        DBFrame.add(index, client(), QString::fromLatin1(kFrames[index].caption));
    return DBFrame[index].widget();
}

void DatabaseInfo::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DatabaseInfo.Form_Load"));
    }
}

void DatabaseInfo::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // The operator's close only hides the window; shutdown unloads it.
        if (unloadMode == kFormControlMenu) {
            // Setting cancel stops the unload, so the instance keeps its captions and its place
            // while hidden.
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DatabaseInfo.Form_QueryUnload"));
    }
}

void DatabaseInfo::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        // Runs only when an unload goes through, so closing the window by its close box does not
        // save the position.
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DatabaseInfo.Form_Unload"));
    }
}

DatabaseInfo& databaseInfo() { return platform::forms::defaultInstance<DatabaseInfo>(); }

namespace CorvelModule {

namespace {

// The callers' arguments are evaluated before open is tested, so the getters for path and version
// run even for a database that is not open.
void showPair(platform::forms::Label& pathname, platform::forms::Label& version, bool open, const QString& path,
              const QString& text) {
    pathname.setCaption(open ? path : kNotPresent);
    version.setCaption(open ? text : QString());
}

} // namespace

void DisplayDatabaseInfo() {
    DatabaseInfo& w = databaseInfo();
    try {
        w.ensureLoaded();

        // The entity database: its Settings row "Version", "?" when it cannot be read.
        const QString dxccPath = GetOpenDXCCDatabasePathname();
        w.DXCCDatabasePathname.setCaption(dxccPath);
        // The question mark is set before the attempt, so it remains if opening fails, the table
        // cannot be read or the row is missing. The inner try block swallows the error so that the
        // other databases are still shown.
        w.DXCCDatabaseVersion.setCaption(QStringLiteral("?"));
        try {
            dao::Database db = refdb::openReference(dxccPath);
            dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
            settings.findFirst(QStringLiteral("Name = 'Version'"));
            if (!settings.noMatch())
                w.DXCCDatabaseVersion.setCaption(refdb::text(settings, "Value"));
            settings.close();
        } catch (const std::exception&) {
        }

        showPair(w.USAPDatabasePathname, w.USAPDatabaseVersion, CallGridDatabaseModule::Opened(),
                 CallGridDatabaseModule::GetPathname(),
                 CallGridDatabaseModule::GetLastUpdate());
        showPair(w.RDADatabasePathname, w.RDADatabaseVersion, RDADatabaseModule::GetRDADatabaseOpen(),
                 RDADatabaseModule::GetDatabasePathname(), RDADatabaseModule::GetDatabaseVersion());

        // IOTA.mdb beside the entity database: the version of its last Settings row.
        const QString iota = GetIOTADatabasePathname();
        // The pathname is shown even when the file is missing, so the operator can see where it is
        // expected; showPair replaces it with the "not present" text instead.
        w.IOTADatabasePathname.setCaption(iota);
        if (!platform::sys::fileExists(iota)) {
            w.IOTADatabaseVersion.setCaption(kNotPresent);
        } else {
            w.IOTADatabaseVersion.setCaption(QStringLiteral("?"));
            try {
                dao::Database db = refdb::openReference(iota);
                dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Table, true);
                // The last row counts here, whereas the entity database is searched by name. Any
                // failure leaves the question mark set above.
                settings.moveLast();
                w.IOTADatabaseVersion.setCaption(refdb::text(settings, "Version"));
                settings.close();
                db.close();
            } catch (const std::exception&) {
            }
        }

        // The YASME database: shown only when its first Settings row is "LastUpdate".
        const QString yasme = GetYASMEDatabasePathname();
        if (!platform::sys::fileExists(yasme)) {
            w.YASMEDatabasePathname.setCaption(yasme);
            w.YASMEDatabaseVersion.setCaption(QStringLiteral("database does not exist"));
        } else {
            dao::Database db = refdb::openReference(yasme);
            dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Table, true);
            settings.moveFirst();
            // With any other first row, both labels keep the captions they had before.
            if (refdb::text(settings, "Name") == QLatin1String("LastUpdate")) {
                w.YASMEDatabasePathname.setCaption(yasme);
                w.YASMEDatabaseVersion.setCaption(refdb::text(settings, "Value"));
            }
            settings.close();
            db.close();
        }

        showPair(w.POTADatabasePathname, w.POTADatabaseVersion, POTADatabaseModule::GetPOTADatabaseOpen(),
                 POTADatabaseModule::GetDatabasePathname(), POTADatabaseModule::GetDatabaseVersion());
        showPair(w.SOTADatabasePathname, w.SOTADatabaseVersion, SOTADatabaseModule::GetSOTADatabaseOpen(),
                 SOTADatabaseModule::GetDatabasePathname(), SOTADatabaseModule::GetDatabaseVersion());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DisplayDatabaseInfo"));
    }
}

// Does not refresh the captions; those come from DisplayDatabaseInfo, which has to be called
// separately.
void ShowDatabaseInfo() {
    try {
        DatabaseInfo& w = databaseInfo();
        w.show(0);
        w.setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.GeneralCmd_Click"));
    }
}

} // namespace CorvelModule
