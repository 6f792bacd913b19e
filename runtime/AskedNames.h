#pragma once
// A record of the names the program asks of its content while it runs:
// message keys, formula names, skin classes and bundles. It is off unless the
// environment names a file in QX_ASKED_NAMES_FILE (the end-to-end and window
// tests do, and compare what their runs asked for with content/ afterwards).
// Each name is appended once per process as one line "<kind>\t<name>",
// written at once, so a run that is killed keeps what it asked; several
// processes (the launcher and the game, two players) may share the file.
// A name the lookup treats as optional (a probe for a clip that may be
// there) is not noted: what is noted must exist.
#include <string_view>

namespace runtime::asked {

enum class Kind { MessageKey, Formula, SkinClass, Bundle };

// Notes a name asked for; nothing when recording is off. Any thread.
void note(Kind kind, std::string_view name);

}  // namespace runtime::asked
