// The process context: everything the library keeps from one game to the next in a process.
// Per process: the engine's singletons (director, scheduler and actions, texture, frame and
// animation caches, file search paths, stored settings, audio, notifications, the UI kit's
// caches), the framework's (virtual screen, scene manager and its factory, window stack, stage
// observer), the shell's launch state, the persistent store and the player state of G. Per
// game: the level globals, the game's random source (seeded when a game starts) and the board
// itself with the environment its scene or driver hands it. reset() puts all of it back to how a fresh process starts, so
// games run one after another in one process (tests, tools, the bot) see nothing of the one
// before. The log sink and the log's stderr switch are the process's output and stay as set.
// Depends on every layer below it.
#pragma once

class ProcessContext {
public:
    // Drops the running scene, its windows and every singleton's state (the store is closed,
    // nothing is saved), empties the caches, restores the player state and the level globals
    // to their start values and leaves the random source unseeded.
    static void reset();
};
