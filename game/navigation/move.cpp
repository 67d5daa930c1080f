#include "game/navigation/move.h"

#include "game/navigation/props.h"
#include "game/navigation/viewpoints.h"

namespace se {

move::move() {
    for (const WallRow& row : kWalls)
        for (const char* name : row.shown)
            wallObjects_.push_back({&tableFields.object(name), row.wallNo});
    op("PushButtonRight", [this] { PushButtonRight(); });
    op("PushButtonLeft", [this] { PushButtonLeft(); });
    viewpoints_ = std::make_unique<Viewpoints>(*this);
    props_ = std::make_unique<Props>(*this);
}

move::~move() = default;

void move::start() {
    so = 0;
    co = 0;
    mi = 0;
    kai = 0;
    // The first pose and visibility come from the game manager and the authored scene, not from
    // DisplayWall.
    wallNo = Wall_FRONT;
    viewpoints_->start();
    props_->start();
}

void move::PushButtonRight() {
    wallNo = wallNo + 1;
    if (wallNo > 4) wallNo = 1;
    DisplayWall();
    se.play();
}

void move::PushButtonLeft() {
    wallNo = wallNo - 1;
    if (wallNo < 1) wallNo = 4;
    DisplayWall();
    se.play();
}

void move::DisplayWall() {
    for (const WallRow& row : kWalls) {
        if (row.wallNo != wallNo) continue;
        cam.setPose(row.pose);
        for (const WallObject& w : wallObjects_) w.object->setShown(w.wallNo == row.wallNo);
        return;
    }
    // Any other wall number changes nothing.
}

}  // namespace se
