// The texts a drawing gave a device, each with how many times: what DrawText and TextOut
// were given, whole, however the device lays them out. Compared between two devices they
// tell whether the drawing gave one what it gave the other.
#pragma once

#include <map>
#include <string>

using DrawnTexts = std::map<std::string, int>;

// "" when the two hold the same texts, each as many times; else how many each holds and
// the first text drawn a different number of times, named by `what`.
std::string CompareTexts(const char* what, const DrawnTexts& expected, const DrawnTexts& drawn);
