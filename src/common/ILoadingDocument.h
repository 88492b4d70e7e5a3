// What the data-set list needs from an analysis document while that document loads: the
// substitution list of the moved files met so far and the path of the file being opened.
// The analysis document implements it; data links pass it to CDataSetList::LoadEntry.
#pragma once

class CPathSubstList;

class ILoadingDocument {
public:
    virtual ~ILoadingDocument() = default;

    // The list while the document loads, else null.
    virtual CPathSubstList* GetPathSubstList() = 0;
    // The path of the file being opened while the document loads, else "".
    virtual const char* GetOpeningPathName() = 0;
};
