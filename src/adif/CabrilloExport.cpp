// The Cabrillo writers as the export driver runs them: each writes what it
// builds into the open export file and answers whether it got there.
#include "adif/AdifLinks.h"
#include "adif/Cabrillo.h"
#include "adif/ExportTabLink.h"
#include "adif/ExportWriters.h"
#include "common/Options.h"
#include "platform/core/Error.h"

#include <QTextStream>
#include <functional>

namespace {

// Runs a writer on a text buffer and hands the buffer to the export file;
// false when the writer refused or the file could not take it (then nothing
// of it is written).
bool writeThrough(const std::function<bool(QTextStream&)>& writer) {
    QString text;
    QTextStream out(&text);
    if (!writer(out))
        return false;
    out.flush();
    try {
        ADIF::WriteExportText(text);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

class CabrilloExport final : public CabrilloExportLink {
public:
    bool Available() override { return true; }
    QString ContestName() override { return Options::ContestNameCombo(); }
    void SetContest(const QString& contest) override { Cabrillo::SetContest(contest); }
    QString GetCurrentContest() override { return Cabrillo::GetCurrentContest(); }
    int GetCurrentCabrilloTemplate() override { return Cabrillo::GetCurrentCabrilloTemplate().toInt(); }
    bool WriteExportHeader() override {
        return writeThrough([](QTextStream& out) { return Cabrillo::WriteExportHeader(out); });
    }
    void TakeCabrilloCallsign() override { Cabrillo::CaptureCabrilloCallsign(); }
    void VerifyContestSettings() override { Cabrillo::VerifyContestSettings(); }
    bool ExportQSO(const dao::Recordset& row) override {
        const QSORecord qso = QSORecord::fromRow(row);
        return writeThrough([&qso](QTextStream& out) { return Cabrillo::ExportQSO(qso, out); });
    }
    bool WriteExportTrailer() override {
        return writeThrough([](QTextStream& out) { return Cabrillo::WriteExportTrailer(out); });
    }
};

} // namespace

void InstallCabrilloExportLinks() {
    static CabrilloExport cabrillo;
    Link<CabrilloExportLink>::install(&cabrillo);
}
