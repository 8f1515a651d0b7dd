#pragma once

// The spot collector's side of the award updates as a fake that keeps, in
// order, the notices of one award and each switch of the notices on or off.
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/SiblingProgressLink.h"

#include <vector>

namespace testsupport {

class AwardNoticeRecorder : public SiblingProgressLink {
public:
    explicit AwardNoticeRecorder(AwardDisplays::Award award) : award_(award) {}

    void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& notice) override {
        if (award == award_)
            sent.push_back(notice);
    }
    void IgnorePLUpdate(bool flag) override { ignored.push_back(flag); }

    std::vector<ProgressNotice> sent;
    std::vector<bool> ignored;

private:
    AwardDisplays::Award award_;
};

} // namespace testsupport
