#pragma once

#include "common/Link.h"

#include <QString>

// The award reports the award tracking window's buttons start, which the
// reports write. The neutral bodies answer that no such report is installed,
// and the tab then writes its own list of the rows it shows.
class AwardReportsLink {
public:
    virtual ~AwardReportsLink() = default;
    // The WAZ tab's "Report": the zones the filtered grid shows, headed by
    // the filter's band, mode and statuses. False when not installed.
    virtual bool GenerateWAZProgressTableReport() { return false; }
    // The IOTA report of a kind (0 progress, 1 submission report, 2
    // submission assembly) to a pathname ("" for the default one).
    virtual void GenerateIotaReport(int kind, const QString& pathname) {
        (void)kind;
        (void)pathname;
    }
    // The CQ DX Marathon report of a year, or its submission with the XML
    // entry, to a pathname ("" for the default one, handed back). False
    // when not installed.
    virtual bool GenerateMarathonReport(int year, bool submission, bool awardWindow, int verifyShift,
                                        QString& pathname) {
        (void)year;
        (void)submission;
        (void)awardWindow;
        (void)verifyShift;
        (void)pathname;
        return false;
    }
    // The VUCC award report of a kind (0 progress, 1 submission record
    // sheet, 2 submission assembly), or the TRGA report (kind 0), to a
    // pathname ("" for the default one).
    virtual void GenerateVUCCReport(int kind, bool trga, const QString& pathname) {
        (void)kind;
        (void)trga;
        (void)pathname;
    }
    // The VUCC tab's "Report": the grid squares the filtered grid shows.
    // False when not installed.
    virtual bool GenerateVUCCProgressTableReport() { return false; }
    // The DXCC tab's "Report": the entities the filtered grid shows, in
    // entity-name order (byName) or prefix order. False when not installed.
    virtual bool GenerateDXCCProgressTableReport(bool byName) {
        (void)byName;
        return false;
    }
    // The DXCC Credits window's commands, run under the main window's report
    // frame with their reports. False when not installed.
    // Download: the credits of the LoTW award account.
    virtual bool DownloadDXCCCredit() { return false; }
    // Analyze (0), AutoLink (1) or Create QSOs (2).
    virtual bool UpdateDXCCCredit(int kind) {
        (void)kind;
        return false;
    }
    // Report: the credits the window shows.
    virtual bool GenerateDXCCCreditReport() { return false; }
    // Repair (0), unlink every credit (1) or delete every credit (2).
    virtual bool RepairDXCCCredits(int which) {
        (void)which;
        return false;
    }
};
