#pragma once

// The signal report a digit key expands to is one of the new-QSO defaults'
// services (CorvelModule::ExpandSignalReport).
#include "mainwindow/shared/QSODefaults.h"
