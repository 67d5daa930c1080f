#pragma once
// Every scene object that the viewpoints and props of `move` switch, written once. The list makes
// the fields of `move` (one `ObjField` per name, bound to the object of that name), the
// enumeration through which the viewpoint table names them, and the names the lint and the
// dumps print. Grouped by the area whose viewpoints name an object first.

#include <array>
#include <cstdint>
#include <initializer_list>

namespace se {

// clang-format off
#define SE_VIEW_OBJECTS(X) \
    /* Right wing */ \
    X(RDown) X(RRight) X(RBackB) X(Right) X(Left) X(RBack) X(RAnimalB) X(RSouziB) X(RLeft) \
    X(RLeftB) X(RightKokuLight) X(RightDC) X(FiveLight) X(RSouzi) X(KeyHLight) X(RAnimal) \
    X(RLeftBack) X(RKokuB) X(Huku) X(HukuY) X(RKoku) \
    /* Front wall and staircase */ \
    X(WoodCas) X(FWCasB) X(WoodCasB) X(FWCas) X(Soda) X(Cola) X(Milk) X(WoodB) X(SumoB) X(TwoR) \
    X(OneTwoD) X(OneTwoB) X(ZenLight) X(OneTwoY) X(DTanceBox) X(HandJyan) X(TreeBox) X(Leaf) \
    X(ToiletLight) X(TwoLight) X(ToiletO) X(LeafL) X(UTan) X(HandAni) X(UTanBox) X(RightTwo) \
    X(LeftTwo) X(DownTwo) X(StepTwoBox) \
    /* Back wall */ \
    X(UBack) X(UStoneSBox) X(UBackBoxB) X(UStone) \
    /* Left wing and staff room */ \
    X(LDown) X(LDoorLight) X(LDownBox) X(CaseL) X(SyokuBox) X(SyokuD) X(CaseBox) X(SikenD) \
    X(SikenBox) X(CaseD) X(Case) X(LKokuBox) X(LKokuD) \
    /* Upper hall and safe */ \
    X(ToiletFD) X(OngakuFD) X(OngakuFBox) X(PianoG) X(TRight) X(TLeft) X(TDown) X(ToiletInBox) \
    X(BijyutuFBox) X(RedG) X(OngakuL) X(BijyutuL) X(OngakuO) X(BijyutuO) X(SoulP) \
    /* Toilet */ \
    X(ToiletTBox) X(ToiletTD) X(ToiletDD) X(TRL) X(TCL) X(TLL) X(ToiletHandBox) X(HandD) \
    X(HandQuiz) X(SenmenL) X(SenmenBox) X(HandQuizF) X(TR) X(TC) X(TL) X(TRB) X(TCB) X(TLB) \
    X(ToiletSD) X(PuraLight) X(KakeLight) X(KakeNLight) X(JyagutiD) \
    /* Music room */ \
    X(OngakuPD) X(OngakuInBox) X(OngakuInD) X(EnLight) X(OriLight) X(PianoBox) X(PianoD) \
    X(PianoLight) X(EnB) \
    /* Art room */ \
    X(BijyutuRD) X(BijyutuLight) X(BijyutuInBox) X(KaigaLight) X(Noumen) X(NakaY) X(KoyuY) \
    X(BijyutuInD) X(WZou) X(KaigaBox) X(Nou)
// clang-format on

enum class ViewObj : std::uint16_t {
#define SE_VIEW_OBJECT_ENUM(N) N,
    SE_VIEW_OBJECTS(SE_VIEW_OBJECT_ENUM)
#undef SE_VIEW_OBJECT_ENUM
};

inline constexpr std::size_t kViewObjCount = 0
#define SE_VIEW_OBJECT_COUNT(N) +1
    SE_VIEW_OBJECTS(SE_VIEW_OBJECT_COUNT)
#undef SE_VIEW_OBJECT_COUNT
    ;

inline constexpr std::array<const char*, kViewObjCount> kViewObjNames = {
#define SE_VIEW_OBJECT_NAME(N) #N,
    SE_VIEW_OBJECTS(SE_VIEW_OBJECT_NAME)
#undef SE_VIEW_OBJECT_NAME
};

inline constexpr const char* viewObjName(ViewObj o) {
    return kViewObjNames[static_cast<std::size_t>(o)];
}

// A set of view objects, as a row of the viewpoint table writes it: `{RDown, RRight, RBackB}`.
class ObjSet {
  public:
    constexpr ObjSet() = default;
    constexpr ObjSet(std::initializer_list<ViewObj> objects) {
        for (ViewObj o : objects) bits_[word(o)] |= bit(o);
    }
    constexpr bool contains(ViewObj o) const { return (bits_[word(o)] & bit(o)) != 0; }
    constexpr bool empty() const {
        for (auto w : bits_)
            if (w) return false;
        return true;
    }
    constexpr bool overlaps(const ObjSet& other) const {
        for (std::size_t i = 0; i < kWords; ++i)
            if (bits_[i] & other.bits_[i]) return true;
        return false;
    }
    // Calls fn for every member, in the order of the list above.
    template <class Fn>
    constexpr void forEach(Fn&& fn) const {
        for (std::size_t i = 0; i < kViewObjCount; ++i)
            if (contains(static_cast<ViewObj>(i))) fn(static_cast<ViewObj>(i));
    }

  private:
    static constexpr std::size_t kWords = (kViewObjCount + 63) / 64;
    static constexpr std::size_t word(ViewObj o) { return static_cast<std::size_t>(o) / 64; }
    static constexpr std::uint64_t bit(ViewObj o) {
        return std::uint64_t{1} << (static_cast<std::size_t>(o) % 64);
    }
    std::array<std::uint64_t, kWords> bits_{};
};

}  // namespace se
