// The Capture window keeps on top while "Capture always on top" is checked,
// and lays nothing out while the program shuts down.
#include "capture/Capture.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ShutdownLink.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>

namespace {

// Gives a fixed answer to whether the program is ending, so the shutdown case needs no real
// shutdown.
class ShutdownState final : public ShutdownLink {
public:
    explicit ShutdownState(bool terminating) : terminating_(terminating) {}
    bool Terminating() override { return terminating_; }

private:
    bool terminating_;
};

} // namespace

TEST(CaptureWindowTest, StaysOnTopWhileTheOptionIsCheckedAndTheProgramRuns) {
    // The last row shows that shutting down outweighs the checked option.
    const struct {
        bool onTopOption;
        bool terminating;
        bool topmost;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    Options::installStore(nullptr);
    for (const auto& c : cases) {
        Options::SetCaptureOnTopCheck(c.onTopOption);
        // The state is declared before the link that refers to it, so it is destroyed after it.
        ShutdownState shutdown(c.terminating);
        ScopedLink<ShutdownLink> link(shutdown);
        Capture& window = capture();
        window.Form_Resize();
        EXPECT_EQ(window.topmost(), c.topmost) << "option " << c.onTopOption << ", terminating " << c.terminating;
        // Each case needs a new window, or it could inherit the topmost state of the one before.
        platform::forms::destroyDefaultInstances();
    }
    Options::resetNeutralStore();
}
