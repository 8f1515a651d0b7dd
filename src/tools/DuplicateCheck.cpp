#include "tools/DuplicateCheck.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/Items.h"

#include <QStringList>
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
// K1AB, "VP2E/K1AB/P" K1AB.
QString baseCallsign(const QString& callsign) {
    const QStringList parts = callsign.split(QLatin1Char('/'));
    if (parts.size() == 2)
        return callsign.indexOf(QLatin1Char('/')) < 4 ? parts[1] : parts[0];
    if (parts.size() == 3)
        return parts[1];
    return callsign;
}

int bandIndex(const QString& band) {
    static const char* const bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};
    const QString b = band.toLower();
    for (int i = 0; i < 9; ++i)
        if (b == QLatin1String(bands[i]))
            return i;
    return 9;
}

int modeIndex(const QString& mode) {
    const QString m = mode.toLower();
    if (m == QLatin1String("cw"))
        return 1;
    if (m == QLatin1String("ssb"))
        return 2;
    if (m == QLatin1String("rtty"))
        return 3;
    return 4;
}

} // namespace

namespace CorvelModule {

int DupCheckSlot(const QString& callsign, const QString& band, const QString& mode) {
    const QString base = baseCallsign(callsign).toUpper();
    const int band_ = bandIndex(band);
    int h = 0;
    for (qsizetype i = base.size() - 1; i >= 0 && i >= base.size() - 4; --i) {
        const QChar c = base[i];
        int v = 0;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            v = c.unicode() - '0' + band_;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            v = c.unicode() - 'A' + 1;
        h = h * 26 + v;
    }
    return h * modeIndex(mode);
}

bool CheckDup(const QString& callsign, const QString& band, const QString& mode) {
    try {
        std::vector<bool>& marks = dupCheckState().marks;
        if (marks.empty())
            throw std::runtime_error("the duplicate check table is not allocated");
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
