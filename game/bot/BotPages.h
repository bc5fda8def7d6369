#pragma once
// The pages around play, as the bot meets them: the ones it answers before the fight (the career and challenge
// briefing, the team battle's rules pop-up, the free world's objective page with its count and difficulty) and the
// ones that say the level is over (complete, failed, the team battle's victory or defeat).

#include <string>

namespace engine {
class World;
}

namespace game {
class UIcontrol;
}

namespace game::bot {

struct Settings;
struct Result;

/// Presses what a page before play asks for. True while such a page is up (the bot's hands stay off the rest).
bool answerPages(engine::World& world, const UIcontrol& hud, const Settings& settings);

/// True, with the result filled in, once the level is over.
bool ended(const UIcontrol& hud, Result& result);

/// The stars on the complete page.
int starsOf(const UIcontrol& hud);

}  // namespace game::bot
