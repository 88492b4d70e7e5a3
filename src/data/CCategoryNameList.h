// Growable array of category entries: an owned name, an attribute and a number. Names
// within the count are never null (empty ones share one ""); slots past the count always
// hold (null, 0, -1), so a new element appended by Add(name) gets attribute 0, number -1.
#pragma once

#include "common/CValueArray.h"

// One element of the list; a free slot is (null, 0, -1).
struct CategoryNameEntry {
    const char* name = nullptr;
    int attribute = 0;
    int number = -1;
};

class CCategoryNameList : public CValueArray<CategoryNameEntry> {
public:
    CCategoryNameList() = default;
    CCategoryNameList(const CCategoryNameList& other);
    CCategoryNameList& operator=(const CCategoryNameList& other);
    ~CCategoryNameList() override;

    int Add(const char* name);
    int Add(const char* name, int attribute);
    int Add(const char* name, int attribute, int number);
    // The short form keeps the attribute and number of the element that was at index.
    int InsertAt(int index, const char* name);
    int InsertAt(int index, const char* name, int attribute);
    int InsertAt(int index, const char* name, int attribute, int number);
    // Frees the old name and stores a copy; when the copy cannot be made the old name stays.
    int Rename(int index, const char* name);
    int Rename(int index, const char* name, int attribute);
    int Rename(int index, const char* name, int attribute, int number);
    int SetAt(int index, const char* name) { return Rename(index, name); }

    // The name; null out of range.
    const char* GetAt(int index) const { return IsValid(index) ? m_data[index].name : nullptr; }
    int GetAttribute(int index) const { return IsValid(index) ? m_data[index].attribute : 0; }
    int SetAttribute(int index, int attribute);
    int GetNumber(int index) const { return IsValid(index) ? m_data[index].number : -1; }
    int SetNumber(int index, int number);

protected:
    void ReleaseElement(CategoryNameEntry& entry) override;

private:
    using Entry = CategoryNameEntry;

    int InsertSlot(int index, const char* name);
};
