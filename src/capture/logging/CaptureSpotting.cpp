// Spotting to the spot-collecting sibling: the spot's notes (split, the
// reference tags, the grid squares at 50 MHz and above) and the five items
// it reads, then the counter whose change tells it a spot is ready.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "interop/dde/DDEServer.h"
#include "interop/siblings/XcvrHandshake.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"

#include <cmath>
#include "platform/forms/EventLoop.h"

namespace CaptureModule {

// Builds a spot and passes it to the sibling through the DDE server's text items. SpotCmd_Click
// hands the Capture boxes to SpotCapture, which gets the spot frequency and first notes from the
// main link, adds reference tags, and then either lets the operator edit the notes or adds grid
// squares. The sibling reacts to the counter in SpotCmd, so that must change last, after the other
// items are set.
QString SpotReferenceTags(const QString& iota, const QString& sota, const QString& pota, const QString& wwff) {
    const std::pair<const char*, QString> refs[] = {{" IOTA ", iota}, {" SOTA ", sota}, {" POTA ", pota}, {" WWFF ", wwff}};
    int present = 0;
    QString label;
    for (const auto& [name, value] : refs)
        if (!value.isEmpty()) {
            ++present;
            label = QString::fromLatin1(name);
        }
    // The award's name is put in front only when exactly one reference is present. EU-005 alone
    // gives "IOTA EU-005"; with SOTA G/LD-001 beside it the result is "EU-005 G/LD-001".
    if (present != 1)
        label.clear();
    QStringList parts;
    for (const auto& [name, value] : refs)
        if (!value.isEmpty())
            parts << label + value;
    return parts.join(QLatin1Char(' ')).trimmed().toUpper();
}

// Appends the two grid squares to the notes in the chosen layout. Either square may be missing,
// and with neither the notes come back unchanged.
QString SpotNotesWithGrids(const QString& notes, const QString& spotterGrid, const QString& dxGrid, int layout,
                           const QString& indicator) {
    const QString s6 = DXGridModule::FormatGrid(spotterGrid).left(6);
    const QString d6 = DXGridModule::FormatGrid(dxGrid).left(6);
    // With FN42 for the spotter, JN58 for the DX and indicator "es", layout 1 gives "FN42<ES>JN58"
    // and other layouts "JN58>FN42". The DX square alone is "JN58", the spotter's alone ">FN42".
    QString grids;
    if (!s6.isEmpty() && !d6.isEmpty())
        grids = layout == 1 ? s6 + QLatin1Char('<') + indicator.trimmed().toUpper() + QLatin1Char('>') + d6
                            : d6 + QLatin1Char('>') + s6;
    else if (!d6.isEmpty())
        grids = d6;
    else if (!s6.isEmpty())
        grids = QLatin1Char('>') + s6;
    if (grids.isEmpty())
        return notes;
    // Notes "UP 5" and grids "JN58>FN42" become "UP 5, JN58>FN42"; empty notes get no leading
    // comma.
    return notes.isEmpty() ? grids : notes + QStringLiteral(", ") + grids;
}

} // namespace CaptureModule

void Capture::SpotCapture(const QString& callsign, const QString& frequency, const QString& rxFrequency,
                          const QString& mode, const QString& spotGrid, int shift, int source) {
    // A spot needs both a callsign and a frequency; without either, the server's items and the
    // counter stay as they were.
    if (callsign.isEmpty() || frequency.isEmpty())
        return;
    Common::DebugLog(QStringLiteral("Capture.SpotCapture, Frequency = ") + frequency + QStringLiteral(", RX_Frequency = ") +
                     rxFrequency + QStringLiteral(", SpotGrid = ") + spotGrid + QStringLiteral(", Shift = ") +
                     QString::number(shift));
    QString spotFrequency;
    QString notes;
    Link<CaptureMainLink>::current().GetSpotDetails(frequency, rxFrequency, spotFrequency, notes);
    if (Options::SpotIOTAPOTASOTAWWFFCheck()) {
        const int pota = CorvelModule::GetPOTAField();
        const int wwff = CorvelModule::GetUserItemBinding(CorvelModule::WWFFBinding);
        QString iota;
        QString sota;
        QString potaRef;
        QString wwffRef;
        // A binding counts only if it points at one of the eight user-defined items. Otherwise the
        // reference is empty, which also keeps the index into CaptureUDFBox within 0 to 7.
        const auto userItem = [](int item, const std::function<QString(int)>& text) {
            return item >= Item::FirstUserDefined && item <= Item::FirstUserDefined + 7 ? text(item) : QString();
        };
        // Source 0 reads the Capture boxes and source 1 the main window's. Other sources leave the
        // references empty, so no tags are added.
        if (source == 0) {
            const auto box = [this](int item) { return CaptureUDFBox[item - Item::FirstUserDefined].text(); };
            iota = IOTA.text();
            sota = SOTA.text();
            potaRef = userItem(pota, box);
            wwffRef = userItem(wwff, box);
        } else if (source == 1) {
            auto& main = Link<ItemBoxesLink>::current().Fieldbox();
            const auto item = [&main](int i) { return main[i].text(); };
            iota = item(Item::IOTA);
            sota = item(Item::SOTA_REF);
            potaRef = userItem(pota, item);
            wwffRef = userItem(wwff, item);
        }
        const QString tags = CaptureModule::SpotReferenceTags(iota, sota, potaRef, wwffRef);
        if (!tags.isEmpty())
            notes = notes.isEmpty() ? tags : notes + QLatin1Char(' ') + tags;
    }
    DDEServer& server = ddeServer();
    // Bit 2 asks the operator for the notes, with the prepared text as the default. The answer is
    // sent as typed, without grid squares.
    if (shift & 2) {
        const QString answer = platform::Dialogs::current().inputBox(QStringLiteral("spot notes: "),
                                                                     QStringLiteral("Varnoke"), notes);
        server.SpotNotes.setText(answer);
        // An empty answer may be a cancel or a wish for no notes, hence the question. On No the
        // counter is not moved, so the sibling gets no signal.
        if (answer.isEmpty() &&
            platform::Dialogs::current().msgBox(QStringLiteral("proceed with the spot?"), platform::vbYesNo,
                                                QStringLiteral("Varnoke")) == platform::vbNo) {
            Common::DebugLog(QStringLiteral("   spot aborted"));
            return;
        }
    } else {
        // The number is needed only to choose the notes: 49.4 rounds to 49 and keeps them plain,
        // 49.5 rounds to 50 and gets the grid squares.
        double mhz = 0;
        if (!PanelFormat::ReadNumber(frequency, mhz))
            throw std::runtime_error(("the spot frequency is no number: " + frequency).toStdString());
        // Rounded half to even, as the frequency's whole MHz.
        if (std::nearbyint(mhz) < 50)
            server.SpotNotes.setText(notes);
        else
            server.SpotNotes.setText(CaptureModule::SpotNotesWithGrids(notes, server.MyGrid.text(), spotGrid,
                                                                       Options::SpotGridsFormat(),
                                                                       Options::SpotPropagationIndicator()));
    }
    Common::DebugLog(QStringLiteral("   default notes = ") + notes);
    const bool local = (shift & 4) != 0;
    server.SpotKind.setText(local ? QStringLiteral("1") : QStringLiteral("0"));
    server.SpotCall.setText(callsign);
    const QString upper = mode.toUpper();
    // A spot without bit 4 leaves the mode empty for SSB and CW, in upper or lower case. Other
    // modes, and those of a local spot, go out as given.
    server.SpotMode.setText(local || (upper != QLatin1String("SSB") && upper != QLatin1String("CW")) ? mode : QString());
    server.SpotFreq.setText(spotFrequency);
    // The five items reach the linked sibling before the counter moves.
    platform::forms::doEvents();
    try {
        bool ok = false;
        // A text that is not a number counts as 0, so the first spot after an empty counter sets
        // 1.
        const int counter = server.SpotCmd.text().toShort(&ok);
        // The counter wraps within 0 to 999: 41 becomes 42 and 999 becomes 0. Its value differs
        // from the last one each time, which is the signal.
        server.SpotCmd.setText(QString::number(((ok ? counter : 0) + 1) % 1000));
    } catch (const std::exception&) {
    }
    Common::DebugLog(QStringLiteral("   Capture.SpotCapture complete"));
}

void Capture::SpotCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        DDEClientModule::SyncIcom();
        // SpotShift supplies the key bits and the final 0 selects the Capture boxes as the source
        // of the references.
        SpotCapture(Callsign.text(), Frequency.text(), RX_Frequency.text(), Mode.text(), Grid.text(), SpotShift, 0);
        FocusCallsign();
    });
}
