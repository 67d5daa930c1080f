#pragma once
// Listeners bound in the scene to an ad event (an interstitial opening or closing): the content
// gives them as one text value, operations named "Object/Behaviour.Operation" and separated by
// commas, e.g. "values": {"OnOpeningAd": "BannerB/VelonBannerB.Hide"}.
//
// Loading the scene checks every name: one that is malformed or names no operation of the scene
// is a content error with the behaviour's file and line. Each is still looked up again when the
// event comes, not held from start-up: a survivor of a scene load may sit beside a newcomer that
// is about to remove itself, and a handle taken earlier could outlive its behaviour. A name that
// no longer resolves then is warned about and skipped.

#include <string>

#include "platform/behaviour.h"
#include "platform/op_list.h"

namespace se {

class AdEventList {
  public:
    AdEventList(Behaviour* owner, std::string name);
    AdEventList(const AdEventList&) = delete;
    AdEventList& operator=(const AdEventList&) = delete;

    void invoke() const;

  private:
    OpRef resolve(const OpListEntry& e) const;
    void warn(const OpListEntry& e) const;

    Behaviour* owner_;
    std::string name_;
    Value<std::string> listeners_;
};

}  // namespace se
