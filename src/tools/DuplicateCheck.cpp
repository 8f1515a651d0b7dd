#include "tools/DuplicateCheck.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/Items.h"

#include <QStringView>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kDupCheckSlots = 2097152;

// The pre-check table, allocated by its first clearing.
struct DupCheckState {
    std::vector<bool> marks;
};

DupCheckState& dupCheckState() {
    static DupCheckState state;
    return state;
}

// The part of a callsign that names the station: "W1AW/4" W1AW, "PJ4/K1AB"
// K1AB, "VP2E/K1AB/P" (two slashes or more: between the first two) K1AB. (A view: the pre-check runs for every QSO of a
// log, so it makes no copies.)
QStringView baseCallsign(QStringView callsign) {
    const qsizetype first = callsign.indexOf(QLatin1Char('/'));
    if (first < 0)
        return callsign;
    const qsizetype second = callsign.indexOf(QLatin1Char('/'), first + 1);
    if (second >= 0)
        return callsign.mid(first + 1, second - first - 1);
    return first < 4 ? callsign.mid(first + 1) : callsign.left(first);
}

int bandIndex(QStringView band) {
    static const char* const bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};
    for (int i = 0; i < 9; ++i)
        if (band.compare(QLatin1String(bands[i]), Qt::CaseInsensitive) == 0)
            return i;
    return 9;
}

int modeIndex(QStringView mode) {
    if (mode.compare(QLatin1String("cw"), Qt::CaseInsensitive) == 0)
        return 1;
    if (mode.compare(QLatin1String("ssb"), Qt::CaseInsensitive) == 0)
        return 2;
    if (mode.compare(QLatin1String("rtty"), Qt::CaseInsensitive) == 0)
        return 3;
    return 4;
}

} // namespace

namespace CorvelModule {

int DupCheckSlot(const QString& callsign, const QString& band, const QString& mode) {
    const QStringView base = baseCallsign(callsign);
    const int band_ = bandIndex(band);
    int h = 0;
    for (qsizetype i = base.size() - 1; i >= 0 && i >= base.size() - 4; --i) {
        const char16_t c = base[i].unicode();
        int v = 0;
        if (c >= u'0' && c <= u'9')
            v = c - u'0' + band_;
        else if (c >= u'A' && c <= u'Z')
            v = c - u'A' + 1;
        else if (c >= u'a' && c <= u'z')
            v = c - u'a' + 1;
        h = h * 26 + v;
    }
    return h * modeIndex(mode);
}

bool CheckDup(const QString& callsign, const QString& band, const QString& mode) {
    try {
        std::vector<bool>& marks = dupCheckState().marks;
        if (marks.empty()) {
            // Not cleared since start-up: nothing can have been recorded, so
            // a station is new; a callsign without a base is no station.
            if (baseCallsign(callsign).isEmpty())
                throw std::runtime_error("the duplicate check table is not allocated");
            return false;
        }
        const int slot = DupCheckSlot(callsign, band, mode);
        if (slot < 0 || slot >= kDupCheckSlots)
            throw std::out_of_range("duplicate check slot " + std::to_string(slot) + " out of range");
        if (marks[static_cast<size_t>(slot)])
            return true;
        marks[static_cast<size_t>(slot)] = true;
        return false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckDup"));
        return true;
    }
}

void ClearDupCheckTable() {
    std::vector<bool>& marks = dupCheckState().marks;
    marks.assign(kDupCheckSlots, false);
}

void ReleaseDupCheckTable() { std::vector<bool>().swap(dupCheckState().marks); }

bool DuplicateMergeField(int item) {
    switch (item) {
    case Item::Band:
    case Item::Call:
    case Item::DXCCPrefix:
    case Item::DXCCID:
    case Item::Mode:
    case Item::QSO_Begin:
    case Item::QSO_End:
    case Item::BROKEN:
    case Item::APP_Varnoke_SELECT:
    case Item::PrimaryInvalid:
    case Item::SecondaryInvalid:
        return false;
    default:
        return item >= 0 && item < Item::Count;
    }
}

} // namespace CorvelModule

void InstallDuplicateCheckLinks() {
    static DuplicateChecks checks;
    Link<DuplicateCheckLink>::install(&checks);
}
