// Registers the Qt views of the stereonet and rose dialogs; called once at start-up.
#pragma once

class CQtUiServices;

void RegisterNetsDialogViews(CQtUiServices& services);
