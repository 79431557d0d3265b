// Every component type the game knows is registered from here, one list per subsystem.
