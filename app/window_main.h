// The window as the program opens it: on the current folder, on the folder given as the only
// argument, or on the folder of the file given, with that file selected.
#pragma once

namespace tessel::app {

int runWindow(int argc, char** argv);

}  // namespace tessel::app
