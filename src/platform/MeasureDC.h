// The reference screen text is measured on: 96 dots per inch whatever the display, so
// that layouts come out the same on every machine. The core asks for one whenever it
// needs a text size outside of drawing (text boxes, the font dialog's pixel height).
//
// Without a factory installed the measuring DC is a CRecordDC at 96 dpi with its fixed,
// documented metrics (tests rely on that). The program installs a factory at start-up
// that returns a CQtDC over a 96-dpi image (InstallQtMeasureDC, platform/qt/QtMeasureDC.h),
// so that sizes follow the real fonts.
#pragma once

#include <functional>
#include <memory>

class CDC;

// The measuring screen's resolution in dots per inch.
constexpr int kMeasureDpi = 96;

using MeasureDCFactory = std::function<std::unique_ptr<CDC>()>;

// Never null.
std::unique_ptr<CDC> CreateMeasureDC();
// An empty factory goes back to the recording DC. Returns the previous factory.
MeasureDCFactory SetMeasureDCFactory(MeasureDCFactory factory);
