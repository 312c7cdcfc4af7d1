// The build-time tool refuses drawings that the sprite section cannot carry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Row and column count from 0 into the text of the drawing. The complaint is a fragment that is
// searched for in the tool's error output, not the whole message.
struct BadDrawingCase {
  const char* name;
  int pose;  // 1-9
  int row;
  int column;
  char mark;
  const char* complaint;
};

class PoseToolTest : public ::testing::TestWithParam<BadDrawingCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/affixgame-poses-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array. Each test gets
    // its own directory, so a spoiled copy never touches the real drawings.
    dir_ = mkdtemp(pattern);
    for (int p = 1; p <= 9; ++p) {
      const std::string name = "pose" + std::to_string(p) + ".txt";
      fs::copy_file(fs::path(AFFIXGAME_POSES_DIR) / name, dir_ / name);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Reads the whole copy, changes one character and writes it all back. Row and column are not
  // checked, so they must lie inside the drawing.
  void Mark(int pose, int row, int column, char mark) {
    const fs::path path = dir_ / ("pose" + std::to_string(pose) + ".txt");
    std::vector<std::string> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    rows[row][column] = mark;
    std::ofstream out(path);
    for (const std::string& line : rows) out << line << "\n";
  }

  // Passes the nine drawings in pose order, then the output path. Only stderr is captured; the
  // result is the exit status, or -1 if the shell did not exit normally.
  int Run(std::string* errors) {
    std::string command = "'" MAKE_SPRITE_SECTION "'";
    for (int p = 1; p <= 9; ++p)
      command += " '" + (dir_ / ("pose" + std::to_string(p) + ".txt")).string() + "'";
    command += " '" + (dir_ / "out.inc").string() + "' 2>'" + (dir_ / "errors.txt").string() + "'";
    const int raw = std::system(command.c_str());
    std::ifstream in(dir_ / "errors.txt");
    std::ostringstream text;
    text << in.rdbuf();
    *errors = text.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  fs::path dir_;
};

TEST_F(PoseToolTest, TheDrawingsMakeTheSection) {
  std::string errors;
  ASSERT_EQ(Run(&errors), 0) << errors;
  std::ifstream in(dir_ / "out.inc");
  std::ostringstream text;
  text << in.rdbuf();
  // After the height 51 come the first stored words of pose 1: -32766 is 0x8002 as a signed word,
  // and 2570 and 168 belong to row 5.
  EXPECT_NE(text.str().find("51, -32766, 0, 0, 0, 0, 0, 2570, 168, 0, 0, 0,"), std::string::npos);
}

TEST_P(PoseToolTest, RefusesTheDrawing) {
  const BadDrawingCase& c = GetParam();
  Mark(c.pose, c.row, c.column, c.mark);
  std::string errors;
  EXPECT_EQ(Run(&errors), 1);
  EXPECT_NE(errors.find(c.complaint), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(dir_ / "out.inc"));
}

// Each case spoils one otherwise good set. In the last, a red pixel at row 5, column 16 of pose 1
// changes the word 2570, so the telling opening numbers no longer match.
INSTANTIATE_TEST_SUITE_P(
    Drawings, PoseToolTest,
    ::testing::Values(BadDrawingCase{"green", 7, 20, 27, 'G', "is not one of . R Y"},
                      BadDrawingCase{"below_the_stored_words", 2, 48, 40, 'R', "outside the words"},
                      BadDrawingCase{"above_the_stored_words", 5, 3, 10, 'Y', "outside the words"},
                      BadDrawingCase{"bottom_row", 9, 49, 5, 'R', "blank row"},
                      BadDrawingCase{"not_mirrored", 4, 30, 25, 'Y', "mirrored"},
                      BadDrawingCase{"telling_row", 1, 5, 16, 'R', "must begin 51, -32766"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
