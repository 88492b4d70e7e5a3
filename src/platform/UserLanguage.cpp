/*
 * Picks the language number from the first locale variable that is set and not empty, matching
 * only the start of its value.
 */
#include "platform/UserLanguage.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

WORD GetUserDefaultLangID()
{
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty value counts as unset, so an empty LC_ALL falls through to the next name.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // "ja", "ja_JP.UTF-8", "ja_JP@..." and the long form "Japanese_Japan.932".
    if (locale && ((std::strncmp(locale, "ja", 2) == 0 && (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' || locale[2] == '@'))
                   || std::strncmp(locale, "Japanese", 8) == 0))
        return 0x0411;
    // Any other locale gives English, and so does having none set. "jav" also lands here, because
    // its third byte fails the test.
    return 0x0409;
}
