#pragma once
// The process-wide managers (the director, the caches, the game's directors and
// managers) are created on first use and live until the process ends. A test starts
// from a clean process state with one call, resetAll(), whatever floor the
// singletons sit on: each manager that can be started afresh registers its reset
// when it is first created, and resetAll() runs them newest first (a manager made
// later may lean on one made earlier, never the other way round).
namespace engine::singletons {

using Reset = void (*)();

// Registers `reset` once; later calls with the same function do nothing.
void registerReset(Reset reset);

// Runs every registered reset, newest first. Main thread only.
void resetAll();

}  // namespace engine::singletons
