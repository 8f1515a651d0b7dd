#include "reports/submission/SubmissionCommandFrame.h"

namespace CorvelModule {

SubmissionCommandFrame::SubmissionCommandFrame(const SubmissionCommand& command) : command_(command) {}
SubmissionCommandFrame::~SubmissionCommandFrame() = default;
bool SubmissionCommandFrame::proceed() const { return proceed_; }
bool SubmissionCommandFrame::displayEmpty() const { return displayEmpty_; }
void SubmissionCommandFrame::forgetFilter() { filterForgotten_ = true; }
void SubmissionCommandFrame::endEarly() { early_ = true; }
void SubmissionCommandFrame::rowsChanged() { changed_ = true; }
void SubmissionCommandFrame::setState(int state) { state_ = state; }
void SubmissionCommandFrame::fail(const std::exception&) { proceed_ = false; }
const QString& SubmissionCommandFrame::rememberedFilter() const { return filter_; }
qint64 SubmissionCommandFrame::currentRowid() const { return rowid_; }

} // namespace CorvelModule
