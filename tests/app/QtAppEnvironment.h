#pragma once

// The shell tests share the one QApplication environment of the test programs.
#include "support/QtTestApp.h"
