#pragma once

// The library's native start: the desktop launcher and the Java host call it with their
// command line. It logs its start line under "main", fills the scene registry, applies the launch
// options to the engine, creates the application object and runs it; it returns the process exit
// code (2 for a bad command line).
extern "C" int halvoreen_start(int argc, char** argv);
