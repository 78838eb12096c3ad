#pragma once
// A combat header that reaches up into the game controller.
#include "game/GameManager.hpp"
