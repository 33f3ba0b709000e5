#pragma once

// Why a bubble pops, when a special bubble's own removal takes it rather than the colour match.
enum class EliminateType {
    None = 0,
    AirFish = 1,
    Flash = 2,
    Normal = 3,
    Plane = 4,
    Mirror = 5,
    Spider = 6,
};
