#pragma once

// The library's native start: the desktop launcher and the Java host call it with their
// command line. It logs its start line under "main", applies the launch options to the engine,
// takes the data folder's one-copy lock, creates the application object and runs it; it returns
// the process exit code (2 for a bad command line, 3 when another copy uses the data folder).
extern "C" int halvoreen_start(int argc, char** argv);
