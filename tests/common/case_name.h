// Names for the cases of a parameterised test that read as what they try
// ("Typed_0_Up_4a"), stable from build to build.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace test_common {

// Letters and digits of `text` kept, each run of anything else one '_'.
inline std::string CaseName(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name.push_back(c);
    } else if (name.empty() || name.back() != '_') {
      name.push_back('_');
    }
  }
  return name.empty() ? "none" : name;
}

}  // namespace test_common
