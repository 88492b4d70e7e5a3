// The base of the entity records: a head with the type name, handle, group reactor,
// owner, layer, linetype and colour, then the type's body. Entities of the ENTITIES
// section belong to *MODEL_SPACE (its BLOCK_RECORD has handle 2 on every page); the
// entities of a symbol block name the block's record.
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfEntity : public CDxfRecord {
public:
    enum { kNone = 0, kLine = 1, kCircle = 2, kLwPolyline = 3, kHatch = 4, kInsert = 5, kMText = 6, kArc = 7 };
    static constexpr int kModelSpaceOwner = 2;
    static constexpr int kColorByLayer = 256;

    // A type outside 1-7 is stored as 0: such an entity writes nothing.
    explicit CDxfEntity(int type);

    // Nothing for type 0; else the head, then the body.
    BOOL Write(CDxfStream& file) override;
    virtual BOOL WriteBody(CDxfStream& file) = 0;

    int GetType() const { return m_type; }
    // The GROUP the entity belongs to (0 = none).
    void SetReactor(int handle) { m_reactor = handle; }
    int GetReactor() const { return m_reactor; }
    // 0-256; anything else is ignored.
    void SetColor(int color);
    int GetColor() const { return m_color; }
    // A linetype name; null is ignored, "" is the layer's linetype.
    void SetLinetype(const char* linetype);
    const CString& GetLinetype() const { return m_linetype; }

    static const char* GetTypeName(int type);

private:
    int m_type;
    int m_reactor = 0;
    int m_color = kColorByLayer;
    CString m_linetype;
};
