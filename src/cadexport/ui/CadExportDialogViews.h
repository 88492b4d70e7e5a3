// Registers the Qt views of the CAD export's dialogs (the export dialog and the
// file-exists prompt) with the UI services.
#pragma once

class CQtUiServices;

void RegisterCadExportDialogViews(CQtUiServices& services);
