// A team battle in the harbour yard ("Theme_1") stepped headless at 60 frames a second: team level 19, six on each
// side (six agents against five allied agents and the player), the fallen back at a respawn point 3 s after they
// fall. The goal is at least 100 times real time on one core (`taskset -c 0 build/bench/team/bench_team`), printed
// as a ratio to that goal with the split of a game second's cost between AI, navigation, physics and the rest, all
// measured in the same run (see bench::printSplit). Each stretch is 40 s of the match, long enough for several
// kills and their respawns (the kills counter shows how many).

#include <benchmark/benchmark.h>

#include "common/HeadlessFight.h"
#include "engine/prefs/Prefs.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Menupage.h"

namespace {

constexpr int kGameSeconds = 40;  // of the match per timed stretch
constexpr int kTeamLevel = 19;    // the first record with six a side

const bench::FightSetup& teamBattle() {
    static const bench::FightSetup setup{"Theme_1",
                                         [] {
                                             game::Menupage::IsSolomode = false;
                                             engine::Prefs::current()->setInt(game::Teammodehandler::Storeteammodelevel,
                                                                              kTeamLevel);
                                         },
                                         nullptr,
                                         [] {
                                             if (game::UIcontrol* hud = game::UIcontrol::Obj.get()) {
                                                 hud->Closeteamtargetpopup();  // the rules pop-up's PLAY
                                             }
                                         },
                                         [] {
                                             return static_cast<double>(game::Teammodehandler::AIteammemberskilled +
                                                                        game::Teammodehandler::Playerteammemberskilled);
                                         }};
    return setup;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::registerFight("BM_TeamBattle", teamBattle(), kGameSeconds, 3);
    bench::CpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printSplit(reporter, "BM_TeamBattle", "Team battle, 6 against 6 with respawns", kGameSeconds, 100.0);
    benchmark::Shutdown();
    return 0;
}
