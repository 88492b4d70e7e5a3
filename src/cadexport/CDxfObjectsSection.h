// The OBJECTS section: the root dictionary with ACAD_GROUP and ACAD_MLINESTYLE, the
// standard multiline style, the extension dictionaries of the two space block records,
// and one GROUP per drawn item. Every entity added while a group is current becomes
// its member; at page end each member names its group in its reactors.
#pragma once

#include "cadexport/CDxfSection.h"

#include <vector>

class CDxfGroup;
class CDxfGroupDictionary;
class CDxfLayoutRefDictionary;
class CDxfMlineStyle;
class CDxfMlineStyleDictionary;
class CDxfRootDictionary;
class CDxfXRecord;

class CDxfObjectsSection : public CDxfSection {
public:
    static constexpr int kMaxSavedGroups = 8;

    CDxfObjectsSection() = default;
    ~CDxfObjectsSection() override;

    BOOL WriteBody(CDxfStream& file) override;
    // Creates the dictionaries, the multiline style and the two extension dictionaries
    // with their XRECORDs; FALSE as soon as one cannot be made.
    BOOL Init() override;

    // The space BLOCK_RECORDs own the extension dictionaries; their XRECORDs point back.
    void SetModelSpaceRecord(int handle);
    void SetPaperSpaceRecord(int handle);
    int GetModelSpaceDictionary() const;
    int GetPaperSpaceDictionary() const;

    // Ends the current group, then opens a new one; FALSE (no group current) when it
    // cannot be made.
    BOOL BeginGroup();
    // Closes the current group; an empty one is dropped again.
    void EndGroup();
    // Saves the current group (possibly none) and leaves none current; FALSE when
    // eight are saved already.
    BOOL PushGroup();
    // The last saved group becomes current again; the group current before is not
    // ended. Nothing on an empty stack.
    void PopGroup();
    // Makes the entity a member of the current group; TRUE when there is none.
    BOOL AddToGroup(int entityHandle);
    // Each member entity names its group as reactor (through the ENTITIES section).
    void LinkGroupMembers();

    int GetGroupCount() const { return int(m_groups.size()); }
    CDxfGroup* GetGroup(int index) const;
    CDxfGroup* GetCurrentGroup() const { return m_current; }
    int GetSavedGroupCount() const { return m_depth; }

private:
    void DeleteGroup(CDxfGroup* group);

    CDxfRootDictionary* m_root = nullptr;
    CDxfGroupDictionary* m_groupDictionary = nullptr;
    CDxfMlineStyleDictionary* m_mlineStyleDictionary = nullptr;
    CDxfMlineStyle* m_mlineStyle = nullptr;
    CDxfLayoutRefDictionary* m_modelSpaceDictionary = nullptr;
    CDxfXRecord* m_modelSpaceXRecord = nullptr;
    CDxfLayoutRefDictionary* m_paperSpaceDictionary = nullptr;
    CDxfXRecord* m_paperSpaceXRecord = nullptr;

    std::vector<CDxfGroup*> m_groups;
    CDxfGroup* m_current = nullptr;
    CDxfGroup* m_saved[kMaxSavedGroups] = {};
    int m_depth = 0;
};
