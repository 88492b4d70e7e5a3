// A block that draws one plot symbol 10 units across around the origin, in one colour,
// filled or hollow; every marker of that kind, colour and fill is an INSERT of it.
// Its name is the kind's name part, "_S" (filled) or "_H" (hollow) and the colour
// index in three digits: "SYM_CIRCLE_S001", "SYM_HISHI_H256".
#pragma once

#include "cadexport/CDxfBlock.h"
#include "cadexport/DxfTypes.h"

#include <vector>

class CDxfEntity;

class CDxfSymbolBlock : public CDxfBlock {
public:
    enum { kCircle = 0, kDiamond = 1, kRectangle = 2, kTriangle = 3, kInvertedTriangle = 4, kCross = 5,
           kPlus = 6, kDot = 7, kWaterLevel = 8, kKindCount = 9 };

    explicit CDxfSymbolBlock(int kind) : m_kind(kind) {}
    ~CDxfSymbolBlock() override;

    // Also for the entities.
    void SetOwner(int handle) override;
    void SetPaperSpace(int flag) override;
    BOOL WriteGeometry(CDxfStream& file) override;
    // Creates the entities (once: TRUE at once when they exist), gives them the colour
    // and names the block. FALSE when an entity cannot be made.
    virtual BOOL Build(int color, BOOL filled);

    BOOL Matches(int kind, int color, BOOL filled) const;
    int GetKind() const { return m_kind; }
    int GetColor() const { return m_color; }
    BOOL IsFilled() const { return m_filled; }
    int GetEntityCount() const { return int(m_entities.size()); }
    CDxfEntity* GetEntity(int index) const;

    // The INSERT scale of a symbol size in millimetres.
    static double SizeToScale(double sizeMm) { return sizeMm / 10; }
    // "SYM_CIRCLE" ... "SYM_WATERLEVEL"; "" outside 0-8.
    static const char* GetNamePart(int kind);

protected:
    // Creates the kind's entities in the order they are written.
    virtual BOOL CreateEntities(BOOL filled) = 0;

    BOOL AddLine(double x1, double y1, double x2, double y2);
    BOOL AddCircle(double radius, BOOL filled);
    BOOL AddBox(const CDxfBox& box, BOOL diamond, BOOL filled);
    BOOL AddTriangle(const CDxfPoint& p1, const CDxfPoint& p2, const CDxfPoint& p3, BOOL filled);

private:
    BOOL Adopt(CDxfEntity* entity);
    void SetName(int color, BOOL filled);

    int m_kind;
    int m_color = 256;
    BOOL m_filled = FALSE;
    std::vector<CDxfEntity*> m_entities;
};
