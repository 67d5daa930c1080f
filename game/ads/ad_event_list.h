#pragma once
// Listeners bound in the scene to an ad event (an interstitial opening or closing): the content
// gives them as one text value, operations named "Object/Behaviour.Operation" and separated by
// commas, e.g. "values": {"OnOpeningAd": "BannerB/VelonBannerB.Hide"}.
//
// Each is looked up when the event comes, not once at start-up: a survivor of a scene load may
// sit beside a newcomer that is about to remove itself, and a handle taken earlier could outlive
// its behaviour. Start-up checks the names and warns about each that does not resolve.

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace se {

class AdEventList {
  public:
    AdEventList(Behaviour* owner, std::string name);
    AdEventList(const AdEventList&) = delete;
    AdEventList& operator=(const AdEventList&) = delete;

    void check() const;
    void invoke() const;

  private:
    struct Entry {
        std::string text, object, behaviour, operation;
    };
    std::vector<Entry> entries() const;
    OpRef resolve(const Entry& e) const;
    void warn(const Entry& e) const;

    Behaviour* owner_;
    std::string name_;
    Value<std::string> listeners_;
};

}  // namespace se
