// The font families the layer offers. Every device draws the same few faces (the Qt
// backend maps the Japanese system faces to the IPA fonts), so the list does not depend
// on the device: a recording DC and a Qt DC report the same families.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#include <functional>

class CDC;

// One LOGFONT per family, as an enumeration reports it: face name, character set, pitch
// and family, and a 16-pixel normal-weight cell.
//
// Calls proc for each family (family null) or for the family of that exact face name
// only, until proc returns FALSE. Returns the last value proc returned, TRUE when it was
// not called. dc may be null.
BOOL EnumFontFamilies(CDC* dc, const char* family, const std::function<BOOL(const LOGFONT&)>& proc);
