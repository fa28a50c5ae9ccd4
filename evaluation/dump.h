// The Run's results as a JSON document for tessaro-script's `dump` line: the
// fund record's persistent fields by their names in the code and, for each
// set 0..3, what its last evaluation stored. The keys are listed in README.md.
#pragma once

#include <cstddef>
#include <string>

// The document as text, and written to a file (false when it cannot be written).
std::string dump_json();
bool write_dump(const std::string& path);

// The number of fields of a plain struct (an aggregate without bases): the
// most initializers a braced initialization of it takes. The dump's field
// tables are held to it, so that a field added to a set's result is written
// or the build stops.
namespace dump_detail {
struct any_value {
    template <typename T>
    constexpr operator T() const;
};
template <typename S, typename... A>
constexpr size_t field_count_from() {
    if constexpr (requires { S{A{}..., any_value{}}; })
        return field_count_from<S, A..., any_value>();
    else
        return sizeof...(A);
}
}  // namespace dump_detail
template <typename S>
constexpr size_t field_count() {
    return dump_detail::field_count_from<S>();
}
