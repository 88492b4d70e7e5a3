// The one pair of conversions between the program's CP932 text and QString.
#pragma once

#include <QString>
#include <string>

QString ToQString(const char* cp932);
QString ToQString(const std::string& cp932);
std::string FromQString(const QString& text);
