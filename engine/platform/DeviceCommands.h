#pragma once
// Console commands of the clock, the reminders, the share sheet, the social network and the device:
//   clock | clock set ISO | clock advance SPAN          (SPAN: 3h59m, -48h, 90s, 2d)
//   notifications | notifications deliver
//   social | social login accept|cancel|fail | social init ok|fail
//   expect notifications COUNT [FIRST_HOURS LAST_HOURS]
//   expect shared "TITLE" "TEXT" | expect clipboard "TEXT"   (a line break written \\n) | expect fullscreen on|off|never | expect activity "CALL"

namespace engine {
class Console;
}

namespace engine::platform {

void addDeviceCommands(Console& console);

}  // namespace engine::platform
