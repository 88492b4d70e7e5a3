// Registers the Qt views of the data subsystem's dialogs; called once at start-up.
#pragma once

class CQtUiServices;

void RegisterDataDialogViews(CQtUiServices& services);
