#pragma once
// `move`: the camera's fixed viewpoints. The hall's four walls and the turn buttons live here;
// the close-up viewpoints and the props that keep state are parts of their own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/field_pool.h"
#include "game/navigation/walls.h"
#include "platform/behaviour.h"

namespace se {

class Viewpoints;
class Props;

class move final : public Behaviour {
  public:
    static constexpr const char* kType = "move";
    move();
    ~move() override;
    const char* typeName() const override { return kType; }
    void start() override;

    void PushButtonRight();
    void PushButtonLeft();

    // Registration for the parts: the same handler table as the behaviour's own.
    void operation(std::string name, std::function<void()> fn) {
        op(std::move(name), std::move(fn));
    }

    Value<int> wallNo{this, "wallNo"};
    Value<int> so{this, "so"};
    Value<int> co{this, "co"};
    Value<int> mi{this, "mi"};
    Value<int> kai{this, "kai"};
    ObjField cam{this, "cam"};
    SoundField se{this, "se"};
    ObjField DTance{this, "DTance"};
    ObjField UTAni{this, "UTAni"};

    // The objects the viewpoints and props switch, by the names their tables give them, the turn
    // buttons `Right` and `Left` among them; shared with the fields declared above.
    FieldPool tableFields{*this};

    Viewpoints& viewpoints() { return *viewpoints_; }
    Props& props() { return *props_; }

  private:
    void DisplayWall();
    // Every wall object with the wall it belongs to, fields shared through the table pool.
    struct WallObject {
        const SceneObject* object;
        int wallNo;
    };
    std::vector<WallObject> wallObjects_;
    std::unique_ptr<Viewpoints> viewpoints_;
    std::unique_ptr<Props> props_;
};

}  // namespace se
