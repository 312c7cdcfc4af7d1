// The player file OUT.DAT that the launcher leaves: the first name every
// game greets with, and the last name (read, not used).
#pragma once

#include <string>
#include <string_view>

namespace gamekit {

extern std::string FirstName;
extern std::string LastName;

// OUT.DAT: first and second comma field. False (with nothing changed) when
// the file cannot be opened or read or holds fewer than two fields.
bool ReadPlayerFile(std::string* first_name, std::string* last_name);
// One comma field from `text` starting at *pos; *pos moves past the comma.
// Leading blanks skipped, text between double quotes taken literally. False
// when there is no field left.
bool ReadCommaField(std::string_view text, size_t* pos, std::string* field);

}  // namespace gamekit
