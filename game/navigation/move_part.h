#pragma once
// One share of the navigation behaviour `move` (viewpoint tables, stateful props).

namespace se {

class move;

class MovePart {
  public:
    explicit MovePart(move& owner) : mv(owner) {}
    MovePart(const MovePart&) = delete;
    MovePart& operator=(const MovePart&) = delete;
    virtual ~MovePart() = default;
    virtual void start() {}

  protected:
    move& mv;
};

}  // namespace se
