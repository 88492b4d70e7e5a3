// The record of the file a data set or template was read from: path, auxiliary text,
// size and last-write time at reading, file kind and the id of the table read from it.
#pragma once

#include "data/CShortString.h"
#include "platform/FileAccess.h"
#include "platform/types.h"

class CArchive;

class CDataFileInfo {
public:
    // Compare() flags.
    enum : int {
        kSamePath = 1,
        kSameFileName = 2,
        kSameTime = 4,
        kSameSize = 8,
        kKindDiffers = 16,
        kIdDiffers = 32,
    };

    CDataFileInfo() = default;
    CDataFileInfo(const CDataFileInfo&) = default;
    CDataFileInfo& operator=(const CDataFileInfo&) = default;
    virtual ~CDataFileInfo() = default;

    void Clear();
    // Stores the path, size and last-write time of an existing file; FALSE and no change
    // when it cannot be opened. Kind and id are not touched.
    BOOL SetFromFile(const char* path);
    // Stores the path as the auxiliary text when the file can be opened.
    BOOL SetAuxFile(const char* path);
    // A null text is ignored.
    void SetPath(const char* text);
    void SetAuxName(const char* text);
    void SetKind(int kind) { m_kind = kind; }
    void SetId(DWORD id) { m_id = id; }
    void SetSize(DWORD size) { m_size = size; }
    void SetLastWriteTime(const FILETIME& time) { m_lastWrite = time; }

    const char* GetPath() const { return m_path.GetText(); }
    const char* GetAuxName() const { return m_aux.GetText(); }
    int GetKind() const { return m_kind; }
    DWORD GetId() const { return m_id; }
    DWORD GetSize() const { return m_size; }
    const FILETIME& GetLastWriteTime() const { return m_lastWrite; }
    BOOL HasPath() const { return m_path.GetLength() > 0; }

    // The two read-option characters of the borehole-system text import ("10": recorded
    // depth, short names); 1 and 1 unless the auxiliary text has exactly two characters.
    void GetReadOptions(int* recordedDepth, int* showNames) const;

    BOOL IsSameFile(const CDataFileInfo& other) const;
    int Compare(const CDataFileInfo& other) const;

    virtual void Serialize(CArchive& ar);

private:
    CShortString m_path;
    CShortString m_aux;
    FILETIME m_lastWrite;
    DWORD m_size = 0;
    int m_kind = 0;
    DWORD m_id = 0;
};
