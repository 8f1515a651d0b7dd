#pragma once

#include <QString>
#include <gtest/gtest.h>

class QWidget;

namespace testsupport {

// Grabs a window as it is drawn offscreen, saves it as
// <test folder>/screenshots/<name>.png (name defaults to the widget's object
// name) and succeeds when the picture is not one flat colour.
::testing::AssertionResult grabNotBlank(QWidget* window, const QString& name = {});

} // namespace testsupport
