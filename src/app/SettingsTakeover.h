// Earlier versions kept the settings file and the "Template" folder beside the program
// whenever its folder could be written. On the first start that finds no settings file
// in the user's settings folder but one beside the program, that file is copied over,
// with the template files beside the program that are not in the settings folder yet,
// and its template list then names the copies. Nothing beside the program is changed.
#pragma once

// programFolder and settingsFolder end with a separator; fileName is the settings
// file's name in both ("varndel.opt"). TRUE when a settings file was taken over.
bool TakeOverSettingsBesideProgram(const char* programFolder, const char* settingsFolder, const char* fileName);
