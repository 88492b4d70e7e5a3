// Registers the Qt views of the depth graphs' pages (and of the depth-axis page they all
// contain); called once at start-up.
#pragma once

class CQtUiServices;

void RegisterDepthGraphDialogViews(CQtUiServices& services);
