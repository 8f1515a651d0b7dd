#include "platform/forms/SharedEntries.h"

#include "platform/core/Error.h"
#include "platform/forms/Lists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringListModel>

namespace platform::forms {

namespace {

// Nothing selected, and no typed text left in a typing selector.
void selectNothing(QComboBox* box) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    if (box->lineEdit())
        box->lineEdit()->clear();
}

} // namespace

SharedEntries::SharedEntries() : model_(std::make_unique<QStringListModel>()) {}

SharedEntries::~SharedEntries() {
    // The selectors that outlive the entries go back to a list of their own.
    for (const QPointer<QComboBox>& box : shownBy_)
        if (box && box->model() == model_.get()) {
            const QSignalBlocker block(box.data());
            box->setModel(new QStandardItemModel(box.data()));
        }
}

void SharedEntries::showIn(ComboBox& selector) {
    QComboBox* box = selector.comboBox();
    if (box->model() == model_.get())
        return;
    if (selector.sorted())
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    {
        const QSignalBlocker block(box);
        box->setModel(model_.get());
    }
    selectNothing(box);
    std::erase_if(shownBy_, [](const QPointer<QComboBox>& shown) { return shown.isNull(); });
    shownBy_.emplace_back(box);
}

void SharedEntries::setEntries(const QStringList& entries) {
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (const QPointer<QComboBox>& box : shownBy_)
        if (box)
            quiet.push_back(std::make_unique<QSignalBlocker>(box.data()));
    model_->setStringList(entries);
    // A list set anew selects its first entry; these select none.
    for (const QPointer<QComboBox>& box : shownBy_)
        if (box && box->model() == model_.get())
            selectNothing(box.data());
}

QStringList SharedEntries::entries() const { return model_->stringList(); }

} // namespace platform::forms
