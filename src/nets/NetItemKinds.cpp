#include "nets/NetItemKinds.h"

#include "document/CItemFactory.h"
#include "nets/CCntDiagram.h"
#include "nets/CGcDiagram.h"
#include "nets/CPaiDiagram.h"
#include "nets/CRoseDiagram.h"

#include <new>

namespace {

// Every circular diagram is placed the same way: dragged out as a circle, or centred at the click.
BOOL PlaceNet(CTavixDocItem* item, POINT point, SIZE dragSize)
{
    auto* net = static_cast<CRoundGraph*>(item);
    if (dragSize.cx >= 1 && dragSize.cy >= 1)
        net->SetCircle(point, dragSize.cx / 2);
    else
        net->SetCenter(point);
    return net->OnPlaced(0);
}

template <class T>
CTavixDocItem* Make()
{
    return new (std::nothrow) T;
}

} // namespace

void RegisterNetItems()
{
    CItemFactory::Register(CTavixDocItem::kTypePaiDiagram, Make<CPaiDiagram>, PlaceNet);
    CItemFactory::Register(CTavixDocItem::kTypeGcDiagram, Make<CGcDiagram>, PlaceNet);
    CItemFactory::Register(CTavixDocItem::kTypeCntDiagram, Make<CCntDiagram>, PlaceNet);
    CItemFactory::Register(CTavixDocItem::kTypeRoseDiagram, Make<CRoseDiagram>, PlaceNet);
}
