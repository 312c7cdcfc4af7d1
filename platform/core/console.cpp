// Console text: the BIOS teletype at the cursor, copied to standard output,
// and the DOS key and line reads.
#include "platform/console.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/core/core.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace vpc {

namespace {

constexpr char kBell = '\a';
constexpr char kBackspace = '\b';
constexpr uint8_t kEnterCode = 13;
constexpr uint8_t kBackspaceCode = 8;
constexpr uint8_t kTabCode = 9;

int g_pending_scan = -1;  // second half of an extended key for ReadCharNoEcho

bool g_stdout_lost = false;

// The copy is for whoever reads standard output; once that is closed (the
// reader of `| head` is gone) the copy stops and the program goes on.
void CopyToStdout(std::string_view text) {
  if (g_stdout_lost) return;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return;
  }
  const bool interrupted = errno == EINTR;
  g_stdout_lost = true;
  __fpurge(stdout);  // nothing left for the exit to wait on
  clearerr(stdout);
  if (interrupted) core::ExitIfSignalled();
}

void LineFeed() {
  int row = CursorRow() + 1;
  if (row >= kTextRows) {
    core::ScrollUp();
    row = kTextRows - 1;
  }
  SetCursor(0, row, CursorColumn());
}

// One byte through the teletype, without the stdout copy.
void Teletype(char c) {
  switch (c) {
    case '\r':
      SetCursor(0, CursorRow(), 0);
      return;
    case '\n':
      LineFeed();
      return;
    case kBackspace:
      if (CursorColumn() > 0) SetCursor(0, CursorRow(), CursorColumn() - 1);
      return;
    case kBell:
      Beep();
      return;
    default:
      break;
  }
  core::PutCell(CursorRow(), CursorColumn(), static_cast<uint8_t>(c));
  int column = CursorColumn() + 1;
  if (column >= core::Columns()) {
    SetCursor(0, CursorRow(), 0);
    LineFeed();
  } else {
    SetCursor(0, CursorRow(), column);
  }
}

// Screen and stdout copy of text that the program or the line editor writes.
void Write(std::string_view text) {
  for (char c : text) {
    if (c == '\n') Teletype('\r');
    Teletype(c);
  }
  CopyToStdout(text);
}

}  // namespace

void ConsoleWrite(std::string_view text) {
  Write(text);
}

void ConsolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    Write(std::string_view(text.data(), static_cast<size_t>(length)));
  }
  va_end(args);
}

int ReadCharNoEcho() {
  if (g_pending_scan >= 0) {
    int scan = g_pending_scan;
    g_pending_scan = -1;
    return scan;
  }
  Key key = ReadKey();
  if (key.code == 0) g_pending_scan = key.scan;
  return key.code;
}

namespace {

// The line editor of both line reads; `blank` 0 is ReadLine's.
std::string EditLine(int max_chars, char blank) {
  std::string line;
  g_pending_scan = -1;
  for (;;) {
    Key key = ReadKey();
    if (key.code == kEnterCode) {
      if (blank != 0 && line.find_first_not_of(" \t") == std::string::npos) continue;
      Teletype('\r');
      CopyToStdout("\n");
      return line;
    }
    if (key.code == kBackspaceCode) {
      if (!line.empty()) {
        line.pop_back();
        const char erased[] = {kBackspace, blank != 0 ? blank : ' ', kBackspace};
        Write(std::string_view(erased, sizeof erased));
      }
      continue;
    }
    const bool tab = key.code == kTabCode;
    if ((key.code < ' ' && !tab) || key.code == 0x7F || key.code >= 0x80) continue;
    if (static_cast<int>(line.size()) >= max_chars) {
      Beep();
      continue;
    }
    line.push_back(static_cast<char>(key.code));
    Write(tab ? std::string_view(" ") : std::string_view(&line.back(), 1));
  }
}

}  // namespace

std::string ReadLine(int max_chars) {
  return EditLine(max_chars, 0);
}

std::string ReadFieldLine(int cells, char blank) {
  return EditLine(cells, blank);
}

namespace core {
void ConsoleReset() {
  g_pending_scan = -1;
  g_stdout_lost = false;
}
}  // namespace core

}  // namespace vpc
