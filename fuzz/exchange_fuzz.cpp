// The launcher's reading of out.dat ("%s %s %i", names kept in 20-byte
// fields) and of in.dat ("%i %i") on arbitrary files. Each name must end
// within its field and hold what "%19s" would take; the numbers must be what
// the C library's own scanning gives, clamped to int; fields the file does
// not supply keep their contents.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "launcher/exchange_files.h"

namespace {

constexpr char kOldFirst[] = "Oldfirst";
constexpr char kOldLast[] = "Oldlast";
constexpr int kOldNumber = -77;
constexpr char kWordRest[] = "%*[^ \t\n\v\f\r]";

[[noreturn]] void Fail() {
  std::abort();
}

void WriteFile(const char* name, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

int Clamp(long value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// "%i" reading with glibc, which keeps every digit: the launcher keeps the
// first 63 characters of a number, so inputs with longer numbers are not
// compared (the reliability tests cover them).
bool HasLongNumber(const uint8_t* data, std::size_t size) {
  int run = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    const bool number_char = std::strchr("0123456789abcdefABCDEFxX+-", c) != nullptr && c != 0;
    run = number_char ? run + 1 : 0;
    if (run >= 60) return true;
  }
  return false;
}

bool ScanLong(std::FILE* in, int* out) {
  long value = 0;
  if (std::fscanf(in, "%li", &value) != 1) return false;
  *out = Clamp(value);
  return true;
}

bool ScanName(std::FILE* in, char* field) {
  if (std::fscanf(in, "%19s", field) != 1) return false;
  if (std::fscanf(in, kWordRest) == EOF) return true;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/dev/shm/exchange_fuzz.XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const bool compare = !HasLongNumber(data, size);

  // out.dat. The fields sit on the heap alone, so a write past the last
  // byte of the second name is caught.
  WriteFile("out.dat", data, size);
  auto names = std::make_unique<launcher::NameFields>();
  std::strcpy(names->first, kOldFirst);
  std::strcpy(names->last, kOldLast);
  int game_index = kOldNumber;
  if (!launcher::ReadPlayerFile(names.get(), &game_index)) Fail();
  if (std::memchr(names->first, '\0', launcher::kNameFieldBytes) == nullptr) Fail();
  if (std::memchr(names->last, '\0', launcher::kNameFieldBytes) == nullptr) Fail();

  char first[launcher::kNameFieldBytes] = {};
  char last[launcher::kNameFieldBytes] = {};
  std::strcpy(first, kOldFirst);
  std::strcpy(last, kOldLast);
  int index = kOldNumber;
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (size == 0) in = nullptr;
  if (in != nullptr) {
    if (ScanName(in, first) && ScanName(in, last)) ScanLong(in, &index);
    std::fclose(in);
  }
  if (std::memcmp(first, names->first, sizeof first) != 0) Fail();
  if (std::memcmp(last, names->last, sizeof last) != 0) Fail();
  if (compare && index != game_index) Fail();

  // in.dat.
  WriteFile("in.dat", data, size);
  int score = kOldNumber;
  int possible = kOldNumber;
  if (!launcher::ReadScoreFile(&score, &possible)) Fail();
  int expected_score = kOldNumber;
  int expected_possible = kOldNumber;
  in = size == 0 ? nullptr : fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (in != nullptr) {
    if (ScanLong(in, &expected_score)) ScanLong(in, &expected_possible);
    std::fclose(in);
  }
  if (compare && (score != expected_score || possible != expected_possible)) Fail();
  // Every number draws as at least two characters, and never more than an
  // int needs.
  const std::string text = launcher::FormatScore(score);
  if (text.size() < 2 || text.size() > 11) Fail();
  return 0;
}
