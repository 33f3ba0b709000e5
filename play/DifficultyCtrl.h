#pragma once

#include "platform/scene/Component.h"

// A difficulty hook that nothing uses; its callbacks do nothing.
class DifficultyCtrl : public platform::Copyable<DifficultyCtrl> {};
