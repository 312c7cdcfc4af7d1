// Key scripts: parsing, delivery on demand, and the .pos hand-over between
// the programs of one run.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace vpc::core {

namespace {

enum class ItemKind { kKey, kWait, kShot };

struct Item {
  ItemKind kind = ItemKind::kKey;
  size_t offset = 0;  // byte offset of the item in the script
  Key key;
  uint64_t wait_us = 0;
  std::string shot;
};

bool g_active = false;
std::string g_pos_path;
std::vector<Item> g_items;
size_t g_size = 0;    // bytes in the script
size_t g_cursor = 0;  // next item not yet delivered
bool g_key_in_buffer = false;
size_t g_buffered_item = 0;
uint64_t g_base_us = 0;  // when the previous key was taken (or the start)

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower;
}

bool ParseToken(std::string_view token, size_t offset, Item* item, std::string* error) {
  std::string_view inner = token.substr(1, token.size() - 2);
  size_t blank = inner.find_first_of(" \t");
  std::string name = Lower(inner.substr(0, blank));
  std::string_view argument;
  if (blank != std::string_view::npos) {
    argument = inner.substr(blank);
    while (!argument.empty() && (argument.front() == ' ' || argument.front() == '\t')) {
      argument.remove_prefix(1);
    }
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t')) {
      argument.remove_suffix(1);
    }
  }
  item->offset = offset;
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
    item->shot = std::string(argument);
    return true;
  }
  item->kind = ItemKind::kKey;
  if (blank == std::string_view::npos) {
    if (name == "lt") return KeyForChar('<', &item->key);
    if (KeyForName(name, &item->key)) return true;
  }
  *error = "unknown token " + quoted;
  return false;
}

bool Parse(std::string_view text, std::vector<Item>* items, std::string* error) {
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    Item item;
    if (c == '<') {
      size_t close = text.find('>', i);
      size_t end = text.find_first_of("\r\n", i);
      // A token never spans a line end, so its message stays one line.
      if (close == std::string_view::npos || close > end) {
        *error = "a '<' without its '>': " + std::string(text.substr(i, end - i));
        return false;
      }
      if (!ParseToken(text.substr(i, close + 1 - i), i, &item, error)) return false;
      items->push_back(item);
      i = close + 1;
      continue;
    }
    item.offset = i;
    if (!KeyForChar(c, &item.key)) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
      *error = std::string("no key types the byte ") + code + " at offset " + std::to_string(i);
      return false;
    }
    items->push_back(item);
    ++i;
  }
  return true;
}

}  // namespace

void ScriptReset() {
  g_active = false;
  g_pos_path.clear();
  g_items.clear();
  g_size = 0;
  g_cursor = 0;
  g_key_in_buffer = false;
  g_buffered_item = 0;
  g_base_us = 0;
}

bool ScriptLoad(const std::string& path, std::string* error) {
  ScriptReset();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the key script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  std::vector<Item> items;
  std::string why;
  if (!Parse(script, &items, &why)) {
    *error = "key script " + path + ": " + why;
    return false;
  }
  size_t start = 0;
  std::string pos_path = path + ".pos";
  std::ifstream pos_in(pos_path);
  if (pos_in) {
    std::string line;
    std::getline(pos_in, line);
    bool whole = !line.empty() && line.size() <= 12;
    for (char c : line) whole = whole && std::isdigit(static_cast<unsigned char>(c));
    if (!whole) {
      *error = "key script position " + pos_path + " does not hold a byte offset";
      return false;
    }
    start = std::stoull(line);
  }
  g_items = std::move(items);
  g_size = script.size();
  g_cursor = 0;
  while (g_cursor < g_items.size() && g_items[g_cursor].offset < start) ++g_cursor;
  g_pos_path = pos_path;
  g_base_us = NowMicros();
  g_active = true;
  return true;
}

bool ScriptActive() {
  return g_active;
}

bool ScriptUsedUp() {
  return !g_active || (g_cursor == g_items.size() && !g_key_in_buffer);
}

void ScriptFeed(bool buffer_empty, bool* pushed) {
  *pushed = false;
  while (g_active && g_cursor < g_items.size() && !g_key_in_buffer) {
    const Item& item = g_items[g_cursor];
    if (item.kind == ItemKind::kShot) {
      ++g_cursor;
      std::string error;
      if (!WriteShot(item.shot, &error)) std::fprintf(stderr, "%s\n", error.c_str());
      continue;
    }
    if (item.kind == ItemKind::kWait) {
      if (NowMicros() < g_base_us + item.wait_us) return;
      g_base_us += item.wait_us;
      ++g_cursor;
      continue;
    }
    if (!buffer_empty) return;
    if (PushKey(item.key, true)) {
      g_key_in_buffer = true;
      g_buffered_item = g_cursor;
      ++g_cursor;
      *pushed = true;
    }
    return;
  }
}

void ScriptKeyTaken() {
  g_key_in_buffer = false;
  g_base_us = NowMicros();
}

uint64_t ScriptDueMicros() {
  if (!g_active || g_key_in_buffer || g_cursor >= g_items.size()) return 0;
  const Item& item = g_items[g_cursor];
  if (item.kind != ItemKind::kWait) return 0;
  return g_base_us + item.wait_us;
}

void ScriptWritePos() {
  if (!g_active) return;
  size_t first = g_key_in_buffer ? g_buffered_item : g_cursor;
  if (first >= g_items.size()) {
    std::remove(g_pos_path.c_str());
    return;
  }
  std::FILE* out = std::fopen(g_pos_path.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "cannot write the key script position %s\n", g_pos_path.c_str());
    return;
  }
  std::fprintf(out, "%zu\n", g_items[first].offset);
  std::fclose(out);
}

}  // namespace vpc::core
