// Registers the Qt views of the page view's dialogs (location sheet, page jump, page
// sort, document and data list print settings, printer setup) with the UI services.
#pragma once

class CQtUiServices;

void RegisterPageViewDialogViews(CQtUiServices& services);
