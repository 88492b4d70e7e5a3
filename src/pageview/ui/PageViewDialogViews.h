// Registers the Qt views of the page view's dialogs (location sheet, page jump, page
// sort) with the UI services.
#pragma once

class CQtUiServices;

void RegisterPageViewDialogViews(CQtUiServices& services);
