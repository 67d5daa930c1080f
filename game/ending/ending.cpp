#include "game/ending/ending.h"

namespace se {
namespace {

// From the second line on, a step that shows a new line hides the one two before it, so the two
// newest lines stand together on screen.
// clang-format off
const std::vector<CutStep> kEnding = {
    // The first run, from the soul's use: 1 s to the first line, 34 s to the conversation.
    //  step        delay  pose  shows                       hides                 other  next        sound
    {"EIti",     1.0,  {},   {"End", "EOne"},             {},                   {},    "ENi",     "se24"},
    {"ENi",      2.5,  {},   {"End", "EOne", "ETwo"},     {},                   {},    "ESan",    "se24"},
    {"ESan",     2.5,  {},   {"End", "EThree"},           {"EOne"},             {},    "EYon",    "se24"},
    {"EYon",     2.5,  {},   {"End", "EFour"},            {"ETwo"},             {},    "EGo",     "se25"},
    {"EGo",      2.5,  {},   {"End", "EFive"},            {"EThree"},           {},    "ERoku",   "se26"},
    {"ERoku",    2.5,  {},   {"End", "ESix"},             {"EFour"},            {},    "ENana",   "se24"},
    {"ENana",    2.5,  {},   {"End", "ESeven"},           {"EFive"},            {},    "EHati",   "se24"},
    {"EHati",    2.5,  {},   {"End", "EEight"},           {"ESix"},             {},    "EKyu",    "se17"},
    {"EKyu",     2.5,  {},   {"End", "ENine"},            {"ESeven"},           {},    "EJyu",    "se24"},
    {"EJyu",     2.5,  {},   {"End", "ETen"},             {"EEight"},           {},    "BCKa",    "se17"},
    {"BCKa",     2,    {},   {"BlackEKai"},               {},                   {},    "KaiBC"},
    {"KaiBC",    6,    {},   {"EEleven"},                 {"ENine"},            {},    "EJyuIti", "se24"},
    // The conversation button appears and the chain waits for its three taps.
    {"EJyuIti",  2.5,  {},   {"BCBack"},                  {},                   {},    ""},
    // The second run, from the third tap: 51.5 s to the last screen.
    {"ETwe",     2.5,  {},   {"EThirty"},                 {"EEleven"},          {},    "EJyus",   "se24"},
    {"EJyus",    2.5,  {},   {"BlackETwo"},               {"ETwelve"},          {},    "BlaTwo"},
    {"BlaTwo",   6.5,  {},   {"EFouty"},                  {},                   {},    "BackBC",  "se24"},
    {"BackBC",   2.5,  {},   {"EFifty"},                  {"BlackETwo", "EThirty"}, {}, "EJRoku", "se22"},
    {"EJRoku",   2.5,  {},   {"CloseT"},                  {},                   {},    "Akan"},
    {"Akan",     1.5,  {},   {"ESixty", "KyoukiS"},       {},                   {},    "EJNana"},
    {"EJNana",   3.5,  {},   {"ESeventy"},                {},                   {},    "BlaThree"},
    {"BlaThree", 4,    {},   {"BlackEThree"},             {},                   {},    "ETA"},
    {"ETA",      2,    {},   {"EText"},                   {"KyoukiS"},          {},    "ECa"},
    // The ending camera takes over from the main one.
    {"ECa",      13,   {},   {"canvE", "ECamera"},        {"CanU", "End", "MCamera"}, {}, "Suc", "se27"},
    {"Suc",      6,    {},   {"Omedeto", "EndS"},         {"SoundS"},           {},    "Arigato"},
    // The last screen stays until the player leaves it by one of its buttons.
    {"Arigato",  5,    {},   {"Revie", "PAri", "SumoE", "FrogE", "DogE", "EBack"}, {"Omedeto"}, {}, ""},
};

// A tap on the conversation button, by the step of the conversation e; from 3 on it does nothing.
const std::vector<TapRow> kConversation = {
    //  e  shows                     hides                    e after  starts
    {0, {"CatFront", "BCTwo"},    {"BearFront", "BCOne"},  1, ""},
    {1, {"BearFront", "BCThree"}, {"CatFront", "BCTwo"},   2, ""},
    {2, {"ETwelve"},              {"BCBack", "ETen"},      3, "ETwe"},
};
// clang-format on

}  // namespace

Ending::Ending(Item& item)
    : ItemPart(item),
      binding_(item),
      chain_(item, binding_, kEnding),
      conversation_(binding_, kConversation, item.e, chain_, "se21") {
    item.operation("PushButtonBCKaiwa", [this] { PushButtonBCKaiwa(); });
}

}  // namespace se
