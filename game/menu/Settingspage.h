#pragma once
// The older mission pages live in game/menu/missions/; this name stays for the code that reaches Settingspage here.

#include "game/menu/missions/Settingspage.h"
