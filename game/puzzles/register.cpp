/*
 * Hands each concrete puzzle behaviour to the type table it is given, one call per class.
 */
#include "game/puzzles/register.h"

#include "game/puzzles/case_q.h"
#include "game/puzzles/doremi_q.h"
#include "game/puzzles/en_q.h"
#include "game/puzzles/janken_trigger.h"
#include "game/puzzles/kan_q.h"
#include "game/puzzles/kan_qf.h"
#include "game/puzzles/kenban_q.h"
#include "game/puzzles/kenban_qf.h"
#include "game/puzzles/kinko_q.h"
#include "game/puzzles/name_q.h"
#include "game/puzzles/nankin_q.h"
#include "game/puzzles/nankin_qf.h"
#include "game/puzzles/nigaoe_q.h"
#include "game/puzzles/ring_q.h"
#include "game/puzzles/sikenkan_b.h"
#include "game/puzzles/souti_q.h"

namespace se {

// An inert twin such as `KanQF` needs a line beside its working lock because it is a class of its
// own. The shared base `LampLock` has none: its constructor is protected, so it cannot be created
// on its own.
void registerPuzzlesBehaviours(BehaviourTypes& types) {
    types.add<CaseQ>();
    types.add<DoremiQ>();
    types.add<EnQ>();
    types.add<JankenTrigger>();
    types.add<KanQ>();
    types.add<KanQF>();
    types.add<KenbanQ>();
    types.add<KenbanQF>();
    types.add<KinkoQ>();
    types.add<NameQ>();
    types.add<NankinQ>();
    types.add<NankinQF>();
    types.add<NigaoeQ>();
    types.add<RingQ>();
    types.add<SikenkanB>();
    types.add<SoutiQ>();
}

}  // namespace se
