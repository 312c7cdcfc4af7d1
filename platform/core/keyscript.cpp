// Key scripts: parsing, delivery on demand, and the .pos hand-over between
// the programs of one run.
//
// The script is kept as its text, nothing more: it is checked whole at load,
// in one pass, and each item is parsed again from the text when its turn
// comes, so a script costs about one byte of memory per byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/core.h"
#include "platform/files.h"
#include "platform/pointer.h"

namespace vpc::core {

namespace {

// Far more than any run needs; a larger file is not a key script.
constexpr size_t kScriptLimit_bytes = 16 * 1024 * 1024;
// Of a '<' without its '>', the message quotes this much.
constexpr size_t kQuotedBytes = 40;

enum class ItemKind { kKey, kWait, kShot };

struct Item {
  ItemKind kind = ItemKind::kKey;
  Key key;
  uint64_t wait_us = 0;
  std::string_view shot;
};

bool g_active = false;
std::string g_pos_path;
std::string g_text;   // the whole script
size_t g_cursor = 0;  // offset of the next item not yet delivered
bool g_key_in_buffer = false;
size_t g_buffered = 0;   // offset of the script key in the buffer
uint64_t g_base_us = 0;  // when the previous key was taken (or the start)

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

size_t SkipLineEnds(std::string_view text, size_t at) {
  while (at < text.size() && IsLineEnd(text[at])) ++at;
  return at;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number below `limit` (digits only).
bool ParseBelow(std::string_view text, int limit, int* value) {
  if (text.empty() || text.size() > 3) return false;
  int number = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = number * 10 + (c - '0');
  }
  *value = number;
  return number < limit;
}

// "X Y" of a <click>: the picture's pixel.
bool ParseClick(std::string_view argument, Key* key) {
  size_t blank = argument.find_first_of(" \t");
  if (blank == std::string_view::npos) return false;
  int x = 0, y = 0;
  if (!ParseBelow(argument.substr(0, blank), kPointerWidth, &x) ||
      !ParseBelow(TrimBlanks(argument.substr(blank)), kPointerHeight, &y)) {
    return false;
  }
  key->code = 0;
  key->scan = kScanClick;
  key->x = static_cast<int16_t>(x);
  key->y = static_cast<int16_t>(y);
  return true;
}

bool ParseToken(std::string_view token, Item* item, std::string* error) {
  std::string_view inner = token.substr(1, token.size() - 2);
  size_t blank = inner.find_first_of(" \t");
  std::string name = Lower(inner.substr(0, blank));
  std::string_view argument;
  if (blank != std::string_view::npos) argument = TrimBlanks(inner.substr(blank));
  std::string quoted = std::string(token);
  if (name == "wait") {
    bool whole = !argument.empty() && argument.size() <= 9;
    for (char c : argument) whole = whole && std::isdigit(static_cast<unsigned char>(c));
    if (!whole) {
      *error = "<wait> needs a whole number of milliseconds: " + quoted;
      return false;
    }
    item->kind = ItemKind::kWait;
    item->wait_us = std::stoull(std::string(argument)) * 1000;
    return true;
  }
  if (name == "shot") {
    if (argument.empty()) {
      *error = "<shot> needs a name: " + quoted;
      return false;
    }
    if (!ValidShotName(argument)) {
      *error = "shot names may hold only letters, digits, '-', '_' and '.': " + quoted;
      return false;
    }
    item->kind = ItemKind::kShot;
    item->shot = argument;
    return true;
  }
  item->kind = ItemKind::kKey;
  if (name == "click") {
    if (ParseClick(argument, &item->key)) return true;
    *error = "<click> needs X from 0 to 319 and Y from 0 to 199: " + quoted;
    return false;
  }
  if (blank == std::string_view::npos) {
    if (name == "lt") return KeyForChar('<', &item->key);
    if (KeyForName(name, &item->key)) return true;
  }
  *error = "unknown token " + quoted;
  return false;
}

// The item that starts at `at` (not a line end); *end is the offset after it.
bool ParseItem(std::string_view text, size_t at, Item* item, size_t* end, std::string* error) {
  char c = text[at];
  if (c == '<') {
    // A token never spans a line end, so its message stays one line; the
    // search stops there too, which keeps the parse linear.
    size_t close = at + 1;
    while (close < text.size() && text[close] != '>' && !IsLineEnd(text[close])) ++close;
    if (close == text.size() || text[close] != '>') {
      std::string_view rest = text.substr(at, close - at);
      *error = "a '<' without its '>': " + std::string(rest.substr(0, kQuotedBytes)) +
               (rest.size() > kQuotedBytes ? "..." : "");
      return false;
    }
    *end = close + 1;
    return ParseToken(text.substr(at, close + 1 - at), item, error);
  }
  item->kind = ItemKind::kKey;
  *end = at + 1;
  if (!KeyForChar(c, &item->key)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
    *error = std::string("no key types the byte ") + code + " at offset " + std::to_string(at);
    return false;
  }
  return true;
}

// Checks every item; *first is the offset of the first item at or after
// `start` (the script's length when there is none), *clicked whether a
// click comes before it (a program before this one took it).
bool Check(std::string_view text, size_t start, size_t* first, bool* clicked, std::string* error) {
  *first = text.size();
  *clicked = false;
  for (size_t at = SkipLineEnds(text, 0); at < text.size(); at = SkipLineEnds(text, at)) {
    if (at >= start && *first == text.size()) *first = at;
    Item item;
    size_t end = 0;
    if (!ParseItem(text, at, &item, &end, error)) return false;
    if (at < start && item.kind == ItemKind::kKey && IsClick(item.key)) *clicked = true;
    at = end;
  }
  return true;
}

// The script's bytes: a regular file of at most kScriptLimit_bytes.
bool ReadScript(const std::string& path, std::string* text, std::string* error) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot read the key script " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (ok && !S_ISREG(info.st_mode)) {
    *error = "the key script " + path + " is not a regular file";
    ok = false;
  } else if (ok && static_cast<uint64_t>(info.st_size) > kScriptLimit_bytes) {
    *error = "the key script " + path + " is larger than 16 MB";
    ok = false;
  } else if (ok) {
    text->resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (ok && got < text->size()) {
      ssize_t n = read(fd, text->data() + got, text->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text->resize(got);  // a file that shrank meanwhile is taken as it is now
    if (!ok) *error = "cannot read the key script " + path;
  } else {
    *error = "cannot read the key script " + path + ": " + std::strerror(errno);
  }
  close(fd);
  return ok;
}

// The offset in an existing .pos file (0 when there is none).
bool ReadPos(const std::string& pos_path, size_t* start, std::string* error) {
  *start = 0;
  std::string line;
  std::string refusal;
  if (!core::ReadFileAt(pos_path, 32, &line, &refusal)) {
    if (errno == ENOENT && refusal.empty()) return true;
    *error = "key script position " + pos_path +
             (refusal.empty() ? std::string(": ") + std::strerror(errno) : ": " + refusal);
    return false;
  }
  size_t end = line.find('\n');
  if (end != std::string::npos) line.resize(end);
  bool whole = !line.empty() && line.size() <= 12;
  for (char c : line) whole = whole && std::isdigit(static_cast<unsigned char>(c));
  if (!whole) {
    *error = "key script position " + pos_path + " does not hold a byte offset";
    return false;
  }
  *start = std::stoull(line);
  return true;
}

}  // namespace

void ScriptReset() {
  g_active = false;
  g_pos_path.clear();
  std::string().swap(g_text);
  g_cursor = 0;
  g_key_in_buffer = false;
  g_buffered = 0;
  g_base_us = 0;
}

bool ScriptLoad(const std::string& path, std::string* error) {
  ScriptReset();
  std::string text;
  if (!ReadScript(path, &text, error)) return false;
  std::string pos_path = path + ".pos";
  size_t start = 0;
  if (!ReadPos(pos_path, &start, error)) return false;
  size_t first = 0;
  bool clicked = false;
  std::string why;
  if (!Check(text, start, &first, &clicked, &why)) {
    *error = "key script " + path + ": " + why;
    return false;
  }
  // Every end hands the position over, so a script whose position cannot be
  // kept would be replayed from its start by the next program, for ever.
  if (!core::CanReplaceFileAt(pos_path, &why)) {
    *error = "key script position " + pos_path + " cannot be written: " + why;
    return false;
  }
  g_text = std::move(text);
  g_cursor = first;
  g_pos_path = pos_path;
  g_base_us = Micros();
  g_active = true;
  // The player of this script plays with the pointer already.
  if (clicked) SetPointerInUse();
  return true;
}

bool ScriptActive() {
  return g_active;
}

bool ScriptUsedUp() {
  return !g_active || (g_cursor == g_text.size() && !g_key_in_buffer);
}

void ScriptFeed(bool buffer_empty, bool* pushed) {
  *pushed = false;
  while (g_active && g_cursor < g_text.size() && !g_key_in_buffer) {
    Item item;
    size_t end = 0;
    std::string error;
    if (!ParseItem(g_text, g_cursor, &item, &end, &error)) return;  // checked at load
    end = SkipLineEnds(g_text, end);
    if (item.kind == ItemKind::kShot) {
      g_cursor = end;
      if (!WriteShot(item.shot, &error)) std::fprintf(stderr, "%s\n", error.c_str());
      continue;
    }
    if (item.kind == ItemKind::kWait) {
      if (Micros() < g_base_us + item.wait_us) return;
      g_base_us += item.wait_us;
      g_cursor = end;
      continue;
    }
    if (!buffer_empty) return;
    if (PushKey(item.key, true)) {
      g_key_in_buffer = true;
      g_buffered = g_cursor;
      g_cursor = end;
      *pushed = true;
    }
    return;
  }
}

void ScriptKeyTaken() {
  g_key_in_buffer = false;
  g_base_us = Micros();
}

bool ScriptTakeKeyIf(bool (*wanted)(const Key&), Key* key) {
  if (!g_active || g_key_in_buffer) return false;
  uint64_t due_us = g_base_us;
  size_t at = g_cursor;
  while (at < g_text.size()) {
    Item item;
    size_t end = 0;
    std::string error;
    if (!ParseItem(g_text, at, &item, &end, &error)) return false;  // checked at load
    end = SkipLineEnds(g_text, end);
    if (item.kind == ItemKind::kWait) {
      due_us += item.wait_us;
      if (Micros() < due_us) return false;
    } else if (item.kind == ItemKind::kKey) {
      if (!wanted(item.key)) return false;
      // Taken: what ScriptFeed and ScriptKeyTaken would have done on the way.
      while (g_cursor < at) {
        Item before;
        size_t before_end = 0;
        ParseItem(g_text, g_cursor, &before, &before_end, &error);
        if (before.kind == ItemKind::kShot && !WriteShot(before.shot, &error)) {
          std::fprintf(stderr, "%s\n", error.c_str());
        }
        g_cursor = SkipLineEnds(g_text, before_end);
      }
      g_cursor = end;
      g_base_us = Micros();
      *key = item.key;
      return true;
    }
    at = end;
  }
  return false;
}

uint64_t ScriptDueMicros() {
  if (!g_active || g_key_in_buffer || g_cursor >= g_text.size()) return 0;
  Item item;
  size_t end = 0;
  std::string error;
  if (!ParseItem(g_text, g_cursor, &item, &end, &error) || item.kind != ItemKind::kWait) return 0;
  return g_base_us + item.wait_us;
}

void ScriptWritePos() {
  if (!g_active) return;
  // Used up, the position is the script's length: the next program finds
  // nothing left instead of starting the script again.
  size_t first = g_key_in_buffer ? g_buffered : g_cursor;
  std::string error;
  if (!core::ReplaceFileAt(g_pos_path, std::to_string(first) + "\n", &error)) {
    std::fprintf(stderr, "cannot write the key script position %s: %s\n", g_pos_path.c_str(),
                 error.c_str());
  }
}

}  // namespace vpc::core
