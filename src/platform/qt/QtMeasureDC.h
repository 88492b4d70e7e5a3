// The program's measuring DC (see platform/MeasureDC.h): a CQtDC over a small image of
// 96 dots per inch, so text is measured with the real fonts on the reference screen.
#pragma once

// Installs the factory; call once after the QApplication exists.
void InstallQtMeasureDC();
