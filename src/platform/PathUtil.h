// Path helpers for CP932 program paths. Files written on Windows carry paths such as
// "C:\data\bh1.tvq", so every helper takes both '\' and '/' as separators; a trail byte
// 0x5C of a double-byte character is never a separator. The program writes '/'.
#pragma once

#include "platform/CString.h"

#include <string>

bool IsPathSeparator(char c);

// Byte index of the last separator, -1 when there is none.
int FindLastPathSeparator(const char* path);

// "C:\data\bh1.tvq" -> "C:\data\" (with the separator; "" when there is none).
CString GetPathDirectory(const char* path);
// -> "bh1.tvq"
CString GetPathFileName(const char* path);
// -> "bh1"
CString GetPathFileTitle(const char* path);
// -> ".tvq" (with the dot; "" when the file name has none).
CString GetPathExtension(const char* path);
// Replaces the extension of the file name, or appends it: ("a\bh1.tvq", ".opt") -> "a\bh1.opt";
// the dot is added when the extension comes without it ("opt"), "" takes the extension off.
CString ReplacePathExtension(const char* path, const char* extension);
// A path from the root: "/d/a", "\d\a", or one from Windows with its drive ("C:\d\a").
bool IsAbsolutePath(const char* path);
// Joins with '/' unless directory is empty or already ends with a separator.
CString JoinPath(const char* directory, const char* name);
// The path from the root: a relative path is taken from the current folder, and ".",
// ".." and doubled separators are taken out by the names alone (links are not looked
// at). "" stays "".
CString GetFullPath(const char* path);

// CP932 program path -> UTF-8 path for the system, '\' turned into '/'.
std::string ToNativePath(const char* path);
// UTF-8 path from the system -> CP932 program path.
CString FromNativePath(const std::string& path);

// The user's home folder ($HOME, else the user's entry in the system), ending with '/'.
CString GetHomeFolder();
// The folder of the executable, ending with '/'.
CString GetProgramFolder();
// The user's folder for the settings file and templates: $XDG_CONFIG_HOME/varndel/
// (default ~/.config/varndel/), created on demand. Ends with '/'.
CString GetSettingsFolder();
