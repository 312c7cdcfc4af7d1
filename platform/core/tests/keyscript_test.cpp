// Key scripts: refusal of bad tokens, delivery on demand, waits, shots, the
// .pos hand-over and the end when the script is used up.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/core/tests/platform_test_util.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/testing.h"

namespace {

class KeyScriptTest : public vpc_test::Core {
 protected:
  // Puts the script, its .pos file and the shots in one folder. A keys.txt.pos written before this
  // call decides where the script starts. The assertion leaves only Load on failure, not the
  // calling test.
  void Load(const std::string& script) {
    folder_.Write("keys.txt", script);
    std::string error;
    ASSERT_TRUE(vpc::core::ScriptLoad(folder_.File("keys.txt"), &error)) << error;
    vpc::core::SetShotFolder(folder_.path());
  }
  test_common::ScratchFolder folder_;
};

TEST(KeyScriptRefusal, BadTokensEndTheProgramWithStatusTwoNamingTheToken) {
  // The message must contain the bad token as it was typed. Clicks take exactly two whole numbers,
  // a column from 0 to 319 and a row from 0 to 199, so 320 and 200 are the first values refused.
  const struct {
    const char* script;
    const char* named;
  } cases[] = {
      {"ab<Foo>", "<Foo>"},
      {"<wait>", "<wait>"},
      {"<wait 1x>", "<wait 1x>"},
      {"<wait -5>", "<wait -5>"},
      {"<shot>", "<shot>"},
      {"<shot a/b>", "<shot a/b>"},
      {"<shot a b>", "<shot a b>"},
      {"x<Enter", "<Enter"},
      {"<F11>", "<F11>"},
      {"<lt x>", "<lt x>"},
      {"<click>", "<click>"},
      {"<click 5>", "<click 5>"},
      {"<click 320 0>", "<click 320 0>"},
      {"<click 0 200>", "<click 0 200>"},
      {"<click -1 5>", "<click -1 5>"},
      {"<click 1 2 3>", "<click 1 2 3>"},
      {"<click x 2>", "<click x 2>"},
  };
  for (const auto& c : cases) {
    test_common::ScratchFolder folder;
    folder.Write("keys.txt", c.script);
    // An exit shot is asked for so that its absence can be checked: a refused script must end the
    // program before there is anything to picture.
    vpc_test::ProbeRun run = vpc_test::RunProbe(
        folder, "keys", {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOT_AT_EXIT=s"});
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    // One newline in the whole error output means a message of exactly one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "") << c.script;
    EXPECT_FALSE(folder.Exists("s.png")) << c.script;
  }
}

TEST_F(KeyScriptTest, KeysArriveOneAtATimeWhenTheProgramLooks) {
  // The line end in the script is not a key: after 'B' comes the 13 of <Enter>. <lt> stands for
  // the character '<', which would otherwise open a token.
  Load("aB\n<Enter><lt><SPACE>");
  vpc::Key key;
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  EXPECT_EQ(key.code, 'a');
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  EXPECT_EQ(key.code, 'a');  // the next one comes only when the buffer is empty
  const uint8_t expected[] = {'a', 'B', 13, '<', ' '};
  for (uint8_t code : expected) {
    ASSERT_TRUE(vpc::TryReadKey(&key));
    EXPECT_EQ(key.code, code);
  }
  EXPECT_TRUE(vpc::core::ScriptUsedUp());
}

TEST_F(KeyScriptTest, ClicksArriveInTheirTurnWithTheirPlaceAndPutThePointerInUse) {
  // The two clicks are opposite corners of the allowed range. The second also shows that token
  // names match in any case and that more than one space may separate the numbers.
  Load("a<click 0 0><CLICK 319  199>b");
  vpc::Key key;
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, 'a');
  // Having clicks in the script is not enough; the pointer counts as in use only once a click has
  // been taken.
  EXPECT_FALSE(vpc::PointerInUse());
  const int places[][2] = {{0, 0}, {319, 199}};
  for (const auto& place : places) {
    ASSERT_TRUE(vpc::TryReadKey(&key));
    EXPECT_TRUE(vpc::IsClick(key));
    EXPECT_EQ(key.x, place[0]);
    EXPECT_EQ(key.y, place[1]);
    EXPECT_TRUE(vpc::PointerInUse());
  }
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, 'b');
  EXPECT_FALSE(vpc::IsClick(key));
}

TEST_F(KeyScriptTest, APointerUsedByTheProgramBeforeIsInUseFromTheStart) {
  // A position is an offset into the script's text. In "a<click 5 6>b" the click fills offsets 1
  // to 11, so position 12 is the b after it and position 1 is the click itself, still to come.
  const struct {
    const char* script;
    const char* pos;
    bool in_use;
  } cases[] = {
      {"a<click 5 6>b", "12\n", true},  // the click was taken before
      {"a<click 5 6>b", "1\n", false},  // it is still to come
      {"ab<Enter>", "2\n", false},
  };
  for (const auto& c : cases) {
    // The cases share one test, so the state left by the case before has to be cleared. The .pos
    // file must then be written before Load, which reads it.
    vpc::internal::ResetForTest();
    folder_.Write("keys.txt.pos", c.pos);
    Load(c.script);
    EXPECT_EQ(vpc::PointerInUse(), c.in_use) << c.script << " from " << c.pos;
  }
}

TEST_F(KeyScriptTest, WaitCountsFromTheTakingOfThePreviousKey) {
  Load("a<wait 500>b");
  // Moves the clock before 'a' is taken. The wait starts at that taking, at 100 ms, so 'b' is due
  // at 100 + 500 = 600 ms and not at 500. ReadKey itself moves the virtual clock there.
  vpc::DelayMicros(100000);
  vpc::Key key = vpc::ReadKey();
  EXPECT_EQ(key.code, 'a');
  EXPECT_EQ(vpc::Millis(), 100u);
  key = vpc::ReadKey();
  EXPECT_EQ(key.code, 'b');
  EXPECT_EQ(vpc::Micros(), 600000u);
}

TEST_F(KeyScriptTest, DueKeyWaitsWhileTheProgramHaltsWithoutLooking) {
  // A scene that only waits for ticks keeps the virtual clock moving even
  // when the next key is already due.
  Load("a<wait 100>b");
  EXPECT_EQ(vpc::ReadKey().code, 'a');
  for (int pass = 0; pass < 40; ++pass) vpc::Halt();  // about 2.2 s of ticks
  EXPECT_GT(vpc::Millis(), 2000u);
  EXPECT_EQ(vpc::ReadKey().code, 'b');
}

TEST_F(KeyScriptTest, ShotIsWrittenAtTheFirstLookAfterTheKeysBeforeIt) {
  Load("a<shot one>b");
  vpc::Key key;
  // This look finds 'a' and goes no further. Taking 'a' does not reach the shot either; only the
  // next look, with the buffer empty, writes it on the way to 'b'.
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  EXPECT_FALSE(folder_.Exists("one.png"));
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_FALSE(folder_.Exists("one.png"));
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, 'b');
  EXPECT_TRUE(folder_.Exists("one.png"));
  EXPECT_TRUE(folder_.Exists("one.txt"));
}

TEST_F(KeyScriptTest, TypeAheadFromTheKeyboardIsDroppedAndScriptKeysStay) {
  Load("ab");
  vpc::Key key;
  ASSERT_TRUE(vpc::KeyWaiting(&key));  // a is in the buffer
  // These keys queue behind the script's 'a' as if typed by hand. DropTypeAhead must tell the two
  // kinds apart, because dropping a script key would put the rest of the script out of step.
  for (char c : {'q', 'r', 's'}) {
    ASSERT_TRUE(vpc::core::KeyForChar(c, &key));
    ASSERT_TRUE(vpc::internal::PushRealKey(key));
  }
  vpc::DropTypeAhead();
  EXPECT_EQ(vpc::ReadKey().code, 'a');
  EXPECT_EQ(vpc::ReadKey().code, 'b');
  EXPECT_TRUE(vpc::core::ScriptUsedUp());
}

int g_downs = 0;
void OnDown() {
  ++g_downs;
}

TEST_F(KeyScriptTest, NotifiedKeysAreTakenByTheirHandler) {
  g_downs = 0;
  vpc::SetKeyNotification(vpc::kScanDown, OnDown);
  Load("<Down><Down><shot after>x");
  vpc::Key key;
  // The look may or may not already show 'x'; what it must not show is a key with code 0, since
  // both Downs belong to their handler. The same look gets past them and writes the shot.
  EXPECT_FALSE(vpc::KeyWaiting(&key) && key.code == 0);
  EXPECT_EQ(g_downs, 2);
  EXPECT_TRUE(folder_.Exists("after.png"));
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, 'x');
}

TEST_F(KeyScriptTest, PositionPointsAtTheFirstItemNotTakenAndKeyInBufferCountsAsNotTaken) {
  Load("ab<wait 10>cd");
  vpc::Key key;
  ASSERT_TRUE(vpc::TryReadKey(&key));
  // The key in the buffer has left the script but not reached the program. Counting it as taken
  // would lose it for the next program, so the position stays at 1, the offset of b.
  ASSERT_TRUE(vpc::KeyWaiting(&key));  // b is in the buffer, not taken
  vpc::core::ScriptWritePos();
  EXPECT_EQ(folder_.Read("keys.txt.pos"), "1\n");
  ASSERT_TRUE(vpc::TryReadKey(&key));
  vpc::core::ScriptWritePos();
  EXPECT_EQ(folder_.Read("keys.txt.pos"), "2\n");  // the wait
  while (!vpc::TryReadKey(&key)) vpc::Halt();
  // The loop above ended by taking 'c', so this gives 'd', the last item. The script is 13
  // characters long: a, b, nine for the wait, c and d.
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, 'd');
  vpc::core::ScriptWritePos();
  EXPECT_EQ(folder_.Read("keys.txt.pos"), "13\n");  // used up: the script's length
}

TEST(KeyScriptHandOver, OneScriptDrivesOneProgramAfterAnother) {
  test_common::ScratchFolder folder;
  // The offsets checked below come from this text: a is 0, <Esc> 1 to 5, the line end 6, b 7, <Up>
  // 8 to 11, the second <Esc> 12 to 16 and c 17, which makes 18 characters in all.
  folder.Write("keys.txt", "a<Esc>\nb<Up><Esc>c");
  std::vector<std::string> env = {"WORDSKILLS_KEYS=keys.txt"};
  vpc_test::ProbeRun first = vpc_test::RunProbe(folder, "keys", env);
  EXPECT_EQ(first.status, 0);
  // Each line starts with the key's code and scan code. The run ends with status 0 after Esc,
  // which leaves the rest of the script to the next program.
  EXPECT_EQ(first.out, "97 30 0\n27 1 0\n");
  EXPECT_EQ(folder.Read("keys.txt.pos"), "7\n");  // the b after the line end

  vpc_test::ProbeRun second = vpc_test::RunProbe(folder, "keys", env);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "98 48 0\n0 72 0\n27 1 0\n");
  EXPECT_EQ(folder.Read("keys.txt.pos"), "17\n");

  vpc_test::ProbeRun third = vpc_test::RunProbe(folder, "keys", env);
  // With c taken and no Esc to end it, the program asks for another key and gets the status of a
  // used-up script.
  EXPECT_EQ(third.status, 3);
  EXPECT_EQ(third.out, "99 46 0\n");
  EXPECT_EQ(third.err, "key script ended\n");
  EXPECT_EQ(folder.Read("keys.txt.pos"), "18\n");  // used up: nothing is replayed

  vpc_test::ProbeRun fourth = vpc_test::RunProbe(folder, "keys", env);
  EXPECT_EQ(fourth.status, 3);
  EXPECT_EQ(fourth.out, "");
}

TEST(KeyScriptHandOver, BadPositionFileIsRefused) {
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "ab");
  // A position has to be a number. Starting from 0 instead would replay keys that an earlier
  // program has already taken.
  folder.Write("keys.txt.pos", "x1\n");
  vpc_test::ProbeRun run = vpc_test::RunProbe(folder, "keys", {"WORDSKILLS_KEYS=keys.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("keys.txt.pos"), std::string::npos);
}

TEST(KeyScriptEnd, UsedUpScriptEndsAWaitingProgramWithStatusThreeAndItsShot) {
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "xy");
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "poll", {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOT_AT_EXIT=last"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "key script ended\n");
  EXPECT_EQ(run.out, "120 45 0\n121 21 54\n");
  EXPECT_TRUE(folder.Exists("last.png"));
  EXPECT_TRUE(folder.Exists("last.txt"));
}

TEST(KeyScriptRefusal, ScriptsThatCouldNotBeHandedOverAreRefusedWithStatusTwo) {
  // Each would end in an endless replay, a wait for ever, or all memory.
  const struct {
    const char* what;
    const char* prepare;  // shell, in the folder
    const char* keys;
    // Put before the probe's command line. Root may write to a folder of mode 555, so that case
    // has to run under an unprivileged user to be refused.
    const char* as_user;
    const char* named;
  } cases[] = {
      {"a folder", "mkdir keys", "keys", "", "not a regular file"},
      {"a device", "", "/dev/zero", "", "not a regular file"},
      {"a FIFO", "mkfifo keys", "keys", "", "not a regular file"},
      {"above 16 MB", "truncate -s 17M keys", "keys", "", "larger than 16 MB"},
      {"its .pos a FIFO", "printf a >keys && mkfifo keys.pos", "keys", "", "keys.pos"},
      {"its .pos a folder", "printf a >keys && mkdir keys.pos", "keys", "", "keys.pos"},
      {"a folder that may not be written", "printf a >keys && chmod 555 .", "keys",
       "setpriv --reuid=65534 --regid=65534 --clear-groups", "keys.pos"},
  };
  for (const auto& c : cases) {
    test_common::ScratchFolder folder;
    const std::string prepare = "cd '" + folder.path() + "' && " + c.prepare;
    // An empty preparation is skipped because a command line that ends in "&&" is a shell syntax
    // error.
    if (*c.prepare) {
      ASSERT_EQ(std::system(prepare.c_str()), 0) << c.what;
    }
    vpc_test::ProbeRun run =
        vpc_test::RunProbe(folder, "keys", {std::string("WORDSKILLS_KEYS=") + c.keys}, c.as_user);
    // Undoes the chmod 555 of the last case, so that the folder's entries can be removed again.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(KeyScriptEnd, MissingScriptIsRefused) {
  test_common::ScratchFolder folder;
  vpc_test::ProbeRun run = vpc_test::RunProbe(folder, "keys", {"WORDSKILLS_KEYS=none.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("none.txt"), std::string::npos);
}

// A script on one line: keys, named keys, waits and the character '<'.
std::string OneLineScript(size_t bytes) {
  // The piece is 31 bytes long and is added only whole, so no token is cut and the script stays
  // valid. For 100000 bytes that makes 3225 pieces, or 99975 bytes.
  const std::string piece = "abc<Enter><Space>x<wait 5><lt>Q";
  std::string script;
  while (script.size() + piece.size() <= bytes) script += piece;
  return script;
}

// This thread's processor time.
double ThreadMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Seconds times 1000 plus nanoseconds divided by a million, both as milliseconds.
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Bytes in use on the heap, large blocks (mapped on their own) included.
size_t HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST(KeyScriptSize, OneLineScriptsParseInLinearTimeAndSmallMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr double kLimit_ms = 500;  // the sanitizers' own bookkeeping
#else
  constexpr double kLimit_ms = 50;
#endif
  for (size_t bytes : {100u * 1000, 200u * 1000, 1000u * 1000}) {
    vpc::internal::ResetForTest();
    test_common::ScratchFolder folder;
    folder.Write("keys.txt", OneLineScript(bytes));
    // The processor time of the quickest of a few loads: what the load
    // itself took, however busy the machine is with other work.
    double ms = 1e9;
    double per_byte = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
      // Drops the script of the attempt before, ahead of the first heap reading. Were it released
      // during the load, the unsigned difference below would come out too small or wrap round.
      vpc::core::ScriptReset();
      const size_t heap_before = HeapBytes();
      const double start_ms = ThreadMillis();
      std::string error;
      ASSERT_TRUE(vpc::core::ScriptLoad(folder.File("keys.txt"), &error)) << error;
      ms = std::min(ms, ThreadMillis() - start_ms);
      // Unlike the time, this keeps the value of the last attempt. It divides by the size asked
      // for, which is at most 30 bytes more than the file's.
      per_byte = static_cast<double>(HeapBytes() - heap_before) / static_cast<double>(bytes);
    }
    std::printf("%zu bytes on one line: %.1f ms, %.2f bytes of memory per script byte\n", bytes, ms,
                per_byte);
    // Only the largest script has a time limit, as growth shows there: a quadratic parse would
    // need about a hundred times as long for ten times the bytes. The smaller sizes are printed
    // for comparison.
    if (bytes == 1000u * 1000) {
      EXPECT_LT(ms, kLimit_ms);
    }
    EXPECT_LT(per_byte, 2.0) << bytes;
    vpc::internal::ResetForTest();
  }
}

}  // namespace

// The .pos file is named after the script's path exactly as it was given:
// not lower-cased as a DOS name would be, and beside a script in a folder.
TEST(KeyScriptHandOver, PositionFileIsNamedAfterTheScriptsOwnPath) {
  for (const std::string script : {"Keys.TXT", "Scripts/Run ONE.keys"}) {
    SCOPED_TRACE(script);
    test_common::ScratchFolder folder;
    // Only the second name needs a folder made for it. Its space and capitals must survive in the
    // .pos name too.
    if (script.find('/') != std::string::npos) {
      ASSERT_EQ(mkdir(folder.File("Scripts").c_str(), 0700), 0);
    }
    folder.Write(script, "a<Esc>b");
    vpc_test::ProbeRun run = vpc_test::RunProbe(folder, "keys", {"WORDSKILLS_KEYS=" + script});
    EXPECT_EQ(run.status, 0) << run.err;
    // In "a<Esc>b" the b is at offset 6, after a and the five characters of <Esc>.
    EXPECT_EQ(folder.Read(script + ".pos"), "6\n");
    std::string lower = script + ".pos";
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the step through unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_FALSE(folder.Exists(lower));
    // The next program goes on from there.
    run = vpc_test::RunProbe(folder, "keys", {"WORDSKILLS_KEYS=" + script});
    // Only the output is compared here: b is the script's last key and no Esc follows it.
    EXPECT_EQ(run.out, "98 48 0\n");
  }
}
