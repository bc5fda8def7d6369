#pragma once
// The older mission pages live in game/menu/missions/; this name stays for the code that reaches Upgradepage here.

#include "game/menu/missions/Upgradepage.h"
