// The Run's results as a JSON document for tessaro-script's `dump` line: the
// fund record's persistent fields by their names in the code and, for each
// set 0..3, what its last evaluation stored. The keys are listed in README.md.
#pragma once

#include <string>

// The document as text, and written to a file (false when it cannot be written).
std::string dump_json();
bool write_dump(const std::string& path);
