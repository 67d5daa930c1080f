#pragma once
// The item table: picking up, selecting and inspecting the 25 items.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Inventory final : public ItemPart {
  public:
    explicit Inventory(Item& item);

  private:
    ObjField HouHI{&item, "HouHI"};
    ObjField HouI{&item, "HouI"};
    ObjField HasaI{&item, "HasaI"};
    ObjField SoutiI{&item, "SoutiI"};
    ObjField CasBox{&item, "CasBox"};
    ObjField CasOpBox{&item, "CasOpBox"};
    ObjField Number{&item, "Number"};
    ObjField NumberF{&item, "NumberF"};
};

}  // namespace se
