// Makes page items by their type code. The line and text items are known here; every
// diagram folder registers its own kinds at start-up (RegisterNetItems, ...), so the
// document never names a diagram class.
#pragma once

#include "platform/types.h"

class CTavixDocItem;

class CItemFactory {
public:
    // A new item of the kind, or null when memory runs out.
    using CreateFn = CTavixDocItem* (*)();
    // Sets a new item where the user clicked (drag size (0, 0) for a plain click) and
    // runs its first set-up; FALSE when the item is not to be placed.
    using PlaceFn = BOOL (*)(CTavixDocItem* item, POINT point, SIZE dragSize);

    // Registers (or replaces) a kind. A kind without a place function is made only by
    // loading and by its own tool (lines come from the polyline tool).
    static void Register(int typeCode, CreateFn create, PlaceFn place);
    static BOOL IsRegistered(int typeCode);
    // Null for a code nobody registered, or when memory runs out.
    static CTavixDocItem* Create(int typeCode);
    // FALSE for a kind without a place function.
    static BOOL Place(int typeCode, CTavixDocItem* item, POINT point, SIZE dragSize);
};
