// Registers the Qt views of the analysis document's dialogs and property pages.
#pragma once

class CQtUiServices;

void RegisterDocumentDialogViews(CQtUiServices& services);
