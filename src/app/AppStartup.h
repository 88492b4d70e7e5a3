#pragma once

// Starts the program: the Qt application, the UI services and the main window.
int RunVarndel(int argc, char** argv);
