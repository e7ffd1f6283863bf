#pragma once
// The table of rooms: every window beside the main window, registered once
// with the program. A new window is one entry here and its own library.

namespace vq {

class Program;

void addRooms(Program& program);

} // namespace vq
