// The Calls and Puts tables of a set, drawn at the top of a result panel.
#pragma once

#include <cstdint>

// The panel a table is drawn in: the comparison set on the left, the edited
// trial on the right.
enum class Panel : uint8_t { left, right };
