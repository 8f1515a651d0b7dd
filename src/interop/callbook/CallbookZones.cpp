// The zones of a US state or a Canadian province, from the grid square where
// a state or province spans two.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropLinks.h"
#include "reference/locations/Geography.h"
#include "reference/locations/ZoneDeductionLink.h"

#include <QLocale>

#include <initializer_list>
#include <optional>

namespace {

// The whole degrees (without sign) of the square's reference point.
struct SquareDegrees {
    int longitude = 0;
    int latitude = 0;
};

// An empty result means that the text is no grid square, which keeps that case apart from a square
// at 0 degrees. The degrees carry no sign, so for these western longitudes a larger number lies
// further west.
std::optional<SquareDegrees> squareDegrees(const QString& grid) {
    if (!DXGridModule::IsGridSquare(grid))
        return std::nullopt;
    LatLonModule::Location where;
    DXGridModule::GetGridLocation(grid, where);
    return SquareDegrees{where.Longitude.Degrees, where.Latitude.Degrees};
}

bool oneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

QString number(int n) { return QString::number(n); }

} // namespace

namespace CallbookAccess {

// Overwrites CQ, ITU and Extra20 from the state code, whatever they held before. Extra20 takes the
// hours behind UTC as a positive number, 5 for the east coast and 10 for HI. Codes are compared
// exactly, in upper case, and a code found in no branch leaves the record as it was.
void DeduceAmericanZones(CallbookRecord& record) {
    try {
        const std::optional<SquareDegrees> square = squareDegrees(record.Grid);
        const QString& st = record.State;
        if (st.isEmpty())
            return;
        // A zone chosen by the longitude: set only with a square.
        auto byLongitude = [&](int boundary, int west, int east) {
            // The boundary degree itself counts as east. For WI with boundary 90, a square at 91
            // gives ITU 7 and one at 90 gives 8; without a square the record keeps its ITU.
            if (square)
                record.ITU = number(square->longitude > boundary ? west : east);
        };
        // ITU is left out here because in some states it depends on the square, while these two
        // follow from the state alone.
        auto set = [&](int cq, int utc) {
            record.CQ = number(cq);
            record.Extra20 = number(utc);
        };
        if (st == QLatin1String("AK")) {
            set(1, 9);
            // A square at 150 degrees gives ITU 1, one at 135 gives 2.
            byLongitude(141, 1, 2);
        } else if (oneOf(st, {"AL", "KY"})) {
            set(4, 6);
            record.ITU = number(8);
        } else if (oneOf(st, {"AR", "IL", "LA", "MO", "MS", "WI"})) {
            set(4, 6);
            byLongitude(90, 7, 8);
        } else if (oneOf(st, {"AZ", "UT"})) {
            set(3, 7);
            byLongitude(110, 6, 7);
        } else if (st == QLatin1String("MT")) {
            set(4, 7);
            // The same split at 110 degrees as for AZ and UT, but with CQ 4 in place of 3.
            byLongitude(110, 6, 7);
        } else if (oneOf(st, {"CA", "NV", "OR", "WA"})) {
            set(3, 8);
            record.ITU = number(6);
        } else if (oneOf(st, {"CO", "NM", "WY"})) {
            set(4, 7);
            record.ITU = number(7);
        } else if (st == QLatin1String("ID")) {
            set(3, 7);
            record.ITU = number(6);
        } else if (oneOf(st, {"CT", "DE", "FL", "GA", "MA", "MD", "ME", "NC", "NH", "NJ", "NY", "OH", "PA", "RI", "SC",
                              "VA", "VT", "WV"})) {
            set(5, 5);
            record.ITU = number(8);
        } else if (st == QLatin1String("HI")) {
            set(31, 10);
            record.ITU = number(61);
        } else if (oneOf(st, {"IA", "KS", "MN", "ND", "NE", "OK", "SD", "TX"})) {
            set(4, 6);
            record.ITU = number(7);
        } else if (oneOf(st, {"IN", "MI"})) {
            set(4, 5);
            // IN and MI share CQ 4 and ITU 8 with AL, KY and TN, but are 5 hours behind UTC and
            // not 6, hence their own branch.
            record.ITU = number(8);
        } else if (st == QLatin1String("TN")) {
            set(4, 6);
            record.ITU = number(8);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.DeduceAmericanZones"));
    }
}

// Works as DeduceAmericanZones does, but reads Province. Most provinces have one fixed set of
// zones; the others need the square for part of the answer, and each of those branches decides
// what happens without one.
void DeduceCanadianZones(CallbookRecord& record) {
    try {
        const std::optional<SquareDegrees> square = squareDegrees(record.Grid);
        const QString& pr = record.Province;
        if (pr.isEmpty())
            return;
        auto set = [&](int cq, int itu, int utc) {
            record.CQ = number(cq);
            record.ITU = number(itu);
            record.Extra20 = number(utc);
        };
        // The north: CQ by 102 degrees west, ITU by 90 and 110 (kept without a square).
        auto north = [&](int cqWithoutSquare) {
            // Without a square only CQ can be given, from the caller's default: 1 for NT, 2 for
            // NU. Extra20 is not touched on either path.
            if (!square) {
                record.CQ = number(cqWithoutSquare);
                return;
            }
            const int l = square->longitude;
            record.CQ = number(l >= 102 ? 1 : 2);
            // A square at 115 degrees gets CQ 1 and ITU 2, one at 95 gets CQ 2 and ITU 3, and one
            // at 85 gets CQ 2 and ITU 4. Both 90 and 110 belong to ITU 3.
            record.ITU = number(l < 90 ? 4 : l <= 110 ? 3 : 2);
        };
        if (pr == QLatin1String("AB")) {
            set(4, 2, 7);
        } else if (pr == QLatin1String("BC")) {
            set(3, 2, 8);
        } else if (pr == QLatin1String("LB")) {
            set(2, 9, 4);
        } else if (pr == QLatin1String("MB")) {
            set(4, 3, 6);
        } else if (oneOf(pr, {"NB", "NS", "PE"})) {
            set(5, 9, 4);
        } else if (pr == QLatin1String("NF")) {
            record.CQ = number(5);
            record.ITU = number(9);
            // The offset is three and a half hours, which number() cannot write as it takes whole
            // numbers. The text is built with the locale's own separator, giving 3.5 or 3,5.
            QString separator = LocaleInfo::GetLocaleDecimalSeparator();
            if (separator.isEmpty())
                separator = QLocale().decimalPoint();
            record.Extra20 = QStringLiteral("3") + separator + QStringLiteral("5");
        } else if (pr == QLatin1String("NT")) {
            north(1);
        } else if (pr == QLatin1String("NU")) {
            north(2);
        } else if (pr == QLatin1String("ON")) {
            record.CQ = number(4);
            record.Extra20 = number(5);
            // Here 90 degrees itself falls on the eastern side and gives ITU 4; 91 gives 3.
            if (square)
                record.ITU = number(square->longitude > 90 ? 3 : 4);
        } else if (pr == QLatin1String("QC")) {
            // The test for a square comes first, so an empty optional is never read. Latitude 52
            // gives CQ 2; latitude 50, or no square at all, gives 5.
            record.CQ = number(square && square->latitude > 50 ? 2 : 5);
            record.Extra20 = number(5);
            // A square at 73 degrees gives ITU 4, one at 70 or less gives 9.
            if (square)
                record.ITU = number(square->longitude > 70 ? 4 : 9);
        } else if (pr == QLatin1String("SK")) {
            set(4, 3, 6);
        } else if (pr == QLatin1String("YT")) {
            record.ITU = number(2);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.DeduceCanadianZones"));
    }
}

} // namespace CallbookAccess

namespace {

// Lets code that knows only ZoneDeductionLink reach the two functions above.
class ZoneDeduction final : public ZoneDeductionLink {
public:
    void DeduceAmericanZones(CallbookAccess::CallbookRecord& record) override {
        // The namespace must be spelled out: the bare name would find this member first and call
        // itself without end.
        CallbookAccess::DeduceAmericanZones(record);
    }
    void DeduceCanadianZones(CallbookAccess::CallbookRecord& record) override {
        CallbookAccess::DeduceCanadianZones(record);
    }
};

} // namespace

void InstallZoneDeductionLink() {
    // The link is handed a pointer, so the object has to outlive this call. As a function static
    // it lasts until the program ends, and a repeated call installs the same object.
    static ZoneDeduction deduction;
    Link<ZoneDeductionLink>::install(&deduction);
}
