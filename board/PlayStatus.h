#pragma once

// The statuses of level play. Their numbers are fixed: other code compares and stores them.

// The level's status.
enum class GameStatus {
    None = 0,
    Loading = 1,  // the board slides into view; it moves only now and in gameStarted
    Filling = 2,  // the entry move has ended; the panel plays its entry effect
    gameStarted = 3,
    gameEnded = 4,
    gamePaused = 5,
    gameLoadingPaused = 6,  // paused while the board was still sliding in
    gameQuit = 7,
};

// The shot cycle.
enum class ShootStatus {
    None = 0,
    Check = 1,  // the shooter queue is looked at and refilled
    Idle = 2,
    Aiming = 3,
    Flying = 4,
    FlyEnd = 5,        // the shot has reached its cell
    ShootCompute = 6,  // the board resolves the shot
    ComputeEnd = 7,    // the pops are over and the cut-off bubbles collected
    EliminateIng = 8,
    RefreshBoardPosition = 9,  // the board settles after a shot
    BoardDowning = 10,         // declared, never set
};

// The launcher.
enum class TurretStatus {
    None = 0,
    Idle = 1,
    Filling = 2,    // the waiting bubble moves onto the launcher
    CreateEnd = 3,  // a new waiting bubble grows to its size
    Changeing = 4,  // the two launcher bubbles swap
};

// What the last shot was.
enum class ShootType {
    Ordinary = 0,
    Boom = 1,     // 1001
    Light = 2,    // 1002
    Fire = 3,     // 1004
    Rainbow = 4,  // 1003
    Frozen = 5,   // 1008
    Clock = 6,    // 1009
    Universal = 7,
};
