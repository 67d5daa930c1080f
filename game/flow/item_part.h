#pragma once
// One subsystem's share of the game manager. The game manager is one behaviour to the scene; in
// the code each subsystem owns its fields, operations and steps in a part of its own and
// registers them into the one behaviour.

namespace se {

class Item;

class ItemPart {
  public:
    explicit ItemPart(Item& item) : item(item) {}
    ItemPart(const ItemPart&) = delete;
    ItemPart& operator=(const ItemPart&) = delete;
    virtual ~ItemPart() = default;
    // Runs after the game manager's own start-up steps.
    virtual void start() {}
    virtual void onDestroy() {}

  protected:
    Item& item;
};

}  // namespace se
