// The user's language as the Windows platform numbers it, taken from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG; the first one set decides).
#pragma once

#include "platform/types.h"

#ifndef LANG_JAPANESE
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define PRIMARYLANGID(lgid) (WORD(lgid) & 0x3FF)
#endif

// 0x0411 (Japanese) for a "ja" locale, otherwise 0x0409 (English).
WORD GetUserDefaultLangID();
