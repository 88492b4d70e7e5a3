// Small value helpers shared by the data tests.
#pragma once

#include "data/COrientation.h"

#include <gtest/gtest.h>

#include <string>

// An orientation from dip direction and dip; the values must be valid.
inline COrientation DipDir(int dipDirection, int dip)
{
    COrientation o;
    EXPECT_TRUE(o.SetDipDirDip(dipDirection, dip));
    return o;
}

// One entry of a category list: its name, auxiliary attribute and number.
struct CategoryEntry {
    std::string name;
    int attribute;
    int number;
    bool operator==(const CategoryEntry&) const = default;
};
