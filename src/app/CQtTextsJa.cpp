/*
 * Supplies Japanese texts by looking up Qt's context and source text in a fixed table. A match
 * returns the Japanese text as a QString. No match returns an empty QString, so Qt asks the other
 * installed translators.
 */
#include "app/CQtTextsJa.h"

#include <cstring>

namespace {

struct Text {
    const char* context;
    const char* source;
    const char16_t* japanese;
};

// Keys must equal Qt's source texts byte for byte, since the lookup uses strcmp; disambiguation
// and plural count are ignored.
const Text kTexts[] = {
    {"QAbstractFileIconProvider", "Folder", u"フォルダー"},
    {"QAbstractFileIconProvider", "Drive", u"ドライブ"},
    {"QAbstractFileIconProvider", "File", u"ファイル"},
    {"QAbstractFileIconProvider", "%1 File", u"%1 ファイル"},
    {"QPrintSettingsOutput", "Pages", u"ページ指定"},
    {"QPrintSettingsOutput", "Double Sided Printing", u"両面印刷"},
    {"QPrintSettingsOutput", "Off", u"オフ"},
    {"QPrintSettingsOutput", "Long side binding", u"長辺綴じ"},
    {"QPrintSettingsOutput", "Short side binding", u"短辺綴じ"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     u"印刷するページまたは範囲をカンマで区切って指定します。範囲は 2 つの数をハイフンでつなぎます。"
     u"例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
};

} // namespace

QString CQtTextsJa::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A null context or source returns no text instead of passing null to strcmp.
    if (!context || !sourceText)
        return QString();
    for (const Text& text : kTexts) {
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf16(text.japanese);
    }
    return QString();
}
