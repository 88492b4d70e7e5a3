/*
 * Builds and writes the OBJECTS section and keeps the groups that collect drawn entities. Init
 * creates the fixed dictionaries and records in a set order, so their handles follow from the page
 * counter, and links owners and entries between them. The group calls move the current group, and
 * AddToGroup files entity handles into it. LinkGroupMembers runs before writing so each member
 * entity lists its group as reactor. The section owns and deletes every object it creates.
 */
#include "cadexport/CDxfObjectsSection.h"

#include "cadexport/CDxfDocument.h"
#include "cadexport/CDxfEntitiesSection.h"
#include "cadexport/CDxfGroup.h"
#include "cadexport/CDxfGroupDictionary.h"
#include "cadexport/CDxfLayoutRefDictionary.h"
#include "cadexport/CDxfMlineStyle.h"
#include "cadexport/CDxfMlineStyleDictionary.h"
#include "cadexport/CDxfRootDictionary.h"
#include "cadexport/CDxfXRecord.h"
#include "cadexport/DxfGroups.h"

#include <algorithm>
#include <new>

namespace {

// Allocates without throwing; the pointer stays null on failure so callers can test it.
template <class T>
BOOL CreateObject(T*& object)
{
    object = new (std::nothrow) T;
    return object ? TRUE : FALSE;
}

}   // namespace

CDxfObjectsSection::~CDxfObjectsSection()
{
    for (CDxfGroup* group : m_groups)
        delete group;
    delete m_root;
    delete m_groupDictionary;
    delete m_mlineStyleDictionary;
    delete m_mlineStyle;
    delete m_modelSpaceDictionary;
    delete m_modelSpaceXRecord;
    delete m_paperSpaceDictionary;
    delete m_paperSpaceXRecord;
}

BOOL CDxfObjectsSection::Init()
{
    // The order fixes the handles.
    if (!CreateObject(m_root) || !CreateObject(m_groupDictionary) || !CreateObject(m_mlineStyleDictionary)
        || !CreateObject(m_mlineStyle))
        return FALSE;
    // Owners and entries are set only after both sides exist, since a handle is known only once
    // its record is constructed.
    m_groupDictionary->SetOwner(m_root->GetHandle());
    m_mlineStyleDictionary->SetOwner(m_root->GetHandle());
    m_root->SetGroupDictionary(m_groupDictionary->GetHandle());
    m_root->SetMlineStyleDictionary(m_mlineStyleDictionary->GetHandle());
    m_mlineStyle->SetOwner(m_mlineStyleDictionary->GetHandle());
    m_mlineStyleDictionary->SetStandardStyle(m_mlineStyle->GetHandle());

    // On an early FALSE, objects already made stay in their members and are freed by the
    // destructor.
    if (!CreateObject(m_modelSpaceDictionary) || !CreateObject(m_modelSpaceXRecord))
        return FALSE;
    m_modelSpaceXRecord->SetOwner(m_modelSpaceDictionary->GetHandle());
    m_modelSpaceDictionary->SetXRecord(m_modelSpaceXRecord->GetHandle());
    if (!CreateObject(m_paperSpaceDictionary) || !CreateObject(m_paperSpaceXRecord))
        return FALSE;
    m_paperSpaceXRecord->SetOwner(m_paperSpaceDictionary->GetHandle());
    m_paperSpaceDictionary->SetXRecord(m_paperSpaceXRecord->GetHandle());
    return TRUE;
}

// Either member may still be null if Init failed or was not run; each null member is then skipped.
void CDxfObjectsSection::SetModelSpaceRecord(int handle)
{
    if (m_modelSpaceDictionary)
        m_modelSpaceDictionary->SetOwner(handle);
    if (m_modelSpaceXRecord)
        m_modelSpaceXRecord->SetValue(handle);
}

void CDxfObjectsSection::SetPaperSpaceRecord(int handle)
{
    if (m_paperSpaceDictionary)
        m_paperSpaceDictionary->SetOwner(handle);
    if (m_paperSpaceXRecord)
        m_paperSpaceXRecord->SetValue(handle);
}

int CDxfObjectsSection::GetModelSpaceDictionary() const
{
    return m_modelSpaceDictionary ? m_modelSpaceDictionary->GetHandle() : 0;
}

int CDxfObjectsSection::GetPaperSpaceDictionary() const
{
    return m_paperSpaceDictionary ? m_paperSpaceDictionary->GetHandle() : 0;
}

CDxfGroup* CDxfObjectsSection::GetGroup(int index) const
{
    return index >= 0 && index < GetGroupCount() ? m_groups[size_t(index)] : nullptr;
}

BOOL CDxfObjectsSection::BeginGroup()
{
    if (m_current)
        EndGroup();
    if (!m_groupDictionary)
        return FALSE;
    CDxfGroup* group = new (std::nothrow) CDxfGroup;
    if (!group)
        return FALSE;
    // The vector takes the group before the dictionary does, so a failed push leaves the
    // dictionary untouched.
    try {
        m_groups.push_back(group);
    } catch (const std::bad_alloc&) {
        delete group;
        return FALSE;
    }
    group->SetOwner(m_groupDictionary->GetHandle());
    // On a failed Add the group is taken back out of the vector before deleting, so no dangling
    // pointer remains.
    if (!m_groupDictionary->Add(group->GetHandle())) {
        m_groups.pop_back();
        delete group;
        return FALSE;
    }
    m_current = group;
    return TRUE;
}

void CDxfObjectsSection::EndGroup()
{
    if (!m_current)
        return;
    CDxfGroup* group = m_current;
    m_current = nullptr;
    if (group->GetMembers().GetCount() == 0)
        DeleteGroup(group);
}

// Removes the group from the dictionary, the list and every saved slot before freeing it, so a
// later PopGroup cannot restore a deleted group.
void CDxfObjectsSection::DeleteGroup(CDxfGroup* group)
{
    if (m_groupDictionary)
        m_groupDictionary->Remove(group->GetHandle());
    m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), group), m_groups.end());
    for (CDxfGroup*& saved : m_saved)
        if (saved == group)
            saved = nullptr;
    delete group;
}

BOOL CDxfObjectsSection::PushGroup()
{
    if (m_depth >= kMaxSavedGroups)
        return FALSE;
    m_saved[m_depth++] = m_current;
    m_current = nullptr;
    return TRUE;
}

void CDxfObjectsSection::PopGroup()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    m_current = m_saved[m_depth];
    m_saved[m_depth] = nullptr;
}

BOOL CDxfObjectsSection::AddToGroup(int entityHandle)
{
    // With no group current the entity simply belongs to none, which is not a failure.
    return m_current ? m_current->AddMember(entityHandle) : TRUE;
}

void CDxfObjectsSection::LinkGroupMembers()
{
    // Without a page model or ENTITIES section there is nothing to link, so it returns quietly.
    CDxfEntitiesSection* entities = GetDocument() ? GetDocument()->GetEntities() : nullptr;
    if (!entities)
        return;
    for (const CDxfGroup* group : m_groups) {
        const CDxfHandleList& members = group->GetMembers();
        for (int i = 0; i < members.GetCount(); ++i)
            entities->SetEntityReactor(members.GetAt(i), group->GetHandle());
    }
}

BOOL CDxfObjectsSection::WriteBody(CDxfStream& file)
{
    if (!DxfWriteText(file, 2, "OBJECTS"))
        return FALSE;
    // Fixed write order: root, the two extension dictionaries, the group and multiline-style
    // dictionaries, then the two XRECORDs; a null one, left by a failed Init, fails the write.
    CDxfRecord* const head[] = {m_root, m_modelSpaceDictionary, m_paperSpaceDictionary,
                                m_groupDictionary, m_mlineStyleDictionary, m_modelSpaceXRecord,
                                m_paperSpaceXRecord};
    for (CDxfRecord* record : head)
        if (!record || !record->Write(file))
            return FALSE;
    // Groups follow in creation order; the multiline style comes last.
    for (CDxfGroup* group : m_groups)
        if (!group->Write(file))
            return FALSE;
    return m_mlineStyle && m_mlineStyle->Write(file);
}
