#pragma once
// Registers the engagement layer's classes: the date keeper, the timed-reward pages, the reminders and the
// full-screen fix.

namespace game {

void registerEngagementTypes();

}  // namespace game
