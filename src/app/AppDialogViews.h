// Registers the Qt views of the program's dialogs: the shell's own and those of every
// subsystem. Called once at start-up, and by the tests that go through every view.
#pragma once

class CQtUiServices;

void RegisterAppDialogViews(CQtUiServices& services);
// The shell's views and every subsystem's.
void RegisterAllDialogViews(CQtUiServices& services);
