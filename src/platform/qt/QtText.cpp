/*
 * Converts between the program's CP932 strings and QString through UTF-8; a null pointer converts
 * as an empty string.
 */
#include "platform/qt/QtText.h"

#include "platform/cp932.h"

QString ToQString(const char* cp932)
{
    return ToQString(std::string(cp932 ? cp932 : ""));
}

QString ToQString(const std::string& cp932)
{
    return QString::fromStdString(Cp932ToUtf8(cp932));
}

std::string FromQString(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}
