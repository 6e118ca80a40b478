#pragma once

/// The whole life of the program: puts everything together, runs the event loop and takes everything down again.
/// Answers the exit code.
int startup(int& argc, char** argv);
