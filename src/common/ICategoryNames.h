// The named codes that an editable list shows as " n: name" rows and renames in place
// (a category column's categories). Code 1 is the first row.
#pragma once

class ICategoryNames {
public:
    virtual ~ICategoryNames() = default;
    // Null for a code without a name.
    virtual const char* GetCategoryName(int code) const = 0;
    // The code, or -1 when it has no name to change.
    virtual int RenameCategory(int code, const char* name) = 0;
};
