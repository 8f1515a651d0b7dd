#pragma once

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QStringListModel;

namespace platform::forms {

class ComboBox;

// One list of entries held once and shown by several selectors (a list
// file's thousands of entries in three windows). Setting them leaves no
// entry selected in any of the selectors and raises nothing.
class SharedEntries {
public:
    SharedEntries();
    ~SharedEntries();
    SharedEntries(const SharedEntries&) = delete;
    SharedEntries& operator=(const SharedEntries&) = delete;

    // From now on the selector shows these entries, with nothing selected;
    // its own list edits change them for every selector that shows them. A
    // sorted selector is refused (error 5).
    void showIn(ComboBox& selector);
    void setEntries(const QStringList& entries);
    QStringList entries() const;

private:
    std::unique_ptr<QStringListModel> model_;
    std::vector<QPointer<QComboBox>> shownBy_;
};

} // namespace platform::forms
