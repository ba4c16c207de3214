#pragma once
// How a port name typed into the port box becomes a device path, and how a
// device path becomes the short name the port box shows. On Linux the short
// names ("USB0", "S0") fit the 4-character port field of the settings file and
// the old Windows names COM1..COM9 still open the first serial ports.
#include <functional>
#include <string>
#include <string_view>

namespace serial {

// Tells whether a device path exists (a symbolic link counts when its target
// exists). Injected so the resolution rules can be tested without devices.
using PathExists = std::function<bool(const std::string& path)>;

// The device path for a port name as the user typed it; empty for an empty
// name, which names no port.
// Linux: a name containing '/' is a path, used as typed; "COM1".."COM9" (any
// letter case, as Windows accepts) are /dev/ttyS0../dev/ttyS8; any other name
// is /dev/tty<NAME> when that exists, else /dev/<NAME>.
// Windows: the name passes unchanged.
std::string ResolvePortName(std::string_view name, const PathExists& exists);

// ResolvePortName with the real file system.
std::string ResolvePortName(std::string_view name);

// The name shown in the port box for a device path: /dev/ttyUSB0 -> "USB0",
// /dev/ttyS0 -> "S0", /dev/rfcomm0 -> "rfcomm0". A path whose short form
// would resolve to another device (one outside /dev, one in a subfolder of
// /dev, or one that would read as COM1..COM9) is shown whole.
std::string ShortPortName(std::string_view systemLocation);

}  // namespace serial
