// The ALSA sound player against devices the tests define themselves: each
// test writes an ALSA configuration of its own and points ALSA_CONFIG_PATH at
// it before it plays. A "file" device keeps what was played as WAV files; the
// pacing device of pace_pcm.cpp plays in real time; the others cannot be had.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "resources/resources.h"
#include "wave_file.h"

namespace {

namespace fs = std::filesystem;
using soundtest::ReadWave;
using soundtest::ReadWaveFile;

// Plays wave images through platform::PlayWaveImage and checks the samples that arrive, the images
// refused, the time taken and the silence on stderr. The fixture owns a temporary folder for
// configurations and recordings; a test has to call UseAlsaConfig or UseFileDevice before it
// plays, because that choice decides which device the player finds. Recordings are read back with
// ReadWaveFile, while the other devices are judged by elapsed time and captured stderr.
// FormatChunk, DataChunk and WaveBytes build images by hand, sound ones as well as broken ones.
class PlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "folioset-sound-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs a writable buffer, and folder_ can be
    // set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }

  void TearDown() override { fs::remove_all(folder_); }

  // Makes text the whole of ALSA's configuration. Each call writes a new
  // file, so that ALSA reads it afresh even within one process.
  void UseAlsaConfig(const std::string& text) {
    fs::path path = folder_ / ("asound" + std::to_string(++configs_) + ".conf");
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file before ALSA is pointed at it.
    std::ofstream(path) << text;
    setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
  }

  // A default device that writes every sound it is opened for into a file of
  // its own: played.wav, then played.wav.0001, played.wav.0002, ...
  void UseFileDevice() {
    // The null slave swallows the sound, so no sound card is needed. With truncate off, ALSA picks
    // a new numbered name instead of overwriting the last recording.
    UseAlsaConfig("pcm.default {\n  type file\n  slave.pcm { type null }\n  file \"" +
                  (folder_ / "played.wav").string() +
                  "\"\n  format \"wav\"\n  truncate false\n}\n");
  }

  // Holds for n from 0 to 9, as the zeros are fixed: Played(2) is played.wav.0002.
  fs::path Played(int n) const {
    return folder_ / (n == 0 ? std::string("played.wav") : "played.wav.000" + std::to_string(n));
  }

  fs::path folder_;
  int configs_ = 0;
};

// Throws for an unknown name, so the test fails with that name instead of following a null
// pointer.
const platform::WaveImage& Resource(const char* name) {
  const platform::WaveImage* wave = resources::Wave(name);
  if (wave == nullptr) throw std::runtime_error(std::string("no sound ") + name);
  return *wave;
}

// Whatever is written on stderr between construction and Text().
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()) {
    // Text still buffered belongs to the old stderr and must leave before the descriptor is
    // switched.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    // Switches the descriptor itself, so that messages a C library such as ALSA writes are caught
    // along with those from C++ streams.
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() { Restore(); }

  // Puts stderr back before reading, which also flushes the last text into the file. Failure
  // messages printed after this call therefore reach the real stderr.
  std::string Text() {
    Restore();
    std::rewind(file_);
    std::string text;
    for (int ch; (ch = std::fgetc(file_)) != EOF;) text += static_cast<char>(ch);
    return text;
  }

 private:
  void Restore() {
    // A negative value marks stderr as already put back, so the destructor does nothing after
    // Text().
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_ = -1;
};

double SecondsToPlay(const platform::WaveImage& wave) {
  auto start = std::chrono::steady_clock::now();
  platform::PlayWaveImage(wave);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A wave image put together by hand; chunks go in the order given.
struct Chunk {
  std::string tag;
  // Holds the content only; WaveBytes adds the size and the pad byte.
  std::vector<unsigned char> body;
};

// Writes the lowest byte first: 22050 is 0x5622, so with four bytes it becomes 22 56 00 00. At
// most four bytes may be asked for, the width of value.
void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<unsigned char>(value >> (8 * b)));
}

// Only the byte rate is worked out, for example 11025 x 4 = 44100. The other values are written as
// given, even if they contradict each other, which the tests of broken images need.
Chunk FormatChunk(int tag, int channels, int rate, int bits, int blockAlign) {
  Chunk fmt{"fmt ", {}};
  PutLe(fmt.body, tag, 2);
  PutLe(fmt.body, channels, 2);
  PutLe(fmt.body, rate, 4);
  PutLe(fmt.body, rate * blockAlign, 4);
  PutLe(fmt.body, blockAlign, 2);
  PutLe(fmt.body, bits, 2);
  return fmt;
}

// 128 is the middle of unsigned 8-bit samples, that is, silence.
Chunk DataChunk(std::size_t bytes) { return {"data", std::vector<unsigned char>(bytes, 128)}; }

std::vector<unsigned char> WaveBytes(const std::vector<Chunk>& chunks) {
  std::vector<unsigned char> body;
  for (const Chunk& c : chunks) {
    body.insert(body.end(), c.tag.begin(), c.tag.end());
    PutLe(body, c.body.size(), 4);
    body.insert(body.end(), c.body.begin(), c.body.end());
    // The pad byte keeps chunks on even offsets but is not counted in the size: a body of 5 bytes
    // says 5 and takes up 6.
    if (c.body.size() & 1) body.push_back(0);
  }
  std::vector<unsigned char> out{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out the 8 bytes of tag and size before it. With a 16-byte format and 100
  // bytes of data the chunks take 24 + 108 = 132 bytes, the size says 136, and the image has 144.
  PutLe(out, 4 + body.size(), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST_F(PlayerTest, EachSoundReachesTheDeviceWholeAndInOrder) {
  UseFileDevice();
  const char* const order[] = {"WAVE_1", "WAVE_2", "WAVE_3"};
  for (const char* name : order) platform::PlayWaveImage(Resource(name));

  struct Expected {
    int channels, bits;
    std::size_t frames;
  };
  // At 22050 frames a second these are 0.52, 0.48 and 0.06 seconds.
  const Expected expected[] = {{1, 8, 11466}, {2, 16, 10584}, {1, 8, 1323}};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(order[n]);
    auto played = ReadWaveFile(Played(n));
    ASSERT_TRUE(played.has_value()) << Played(n);
    EXPECT_EQ(played->format, 1);
    EXPECT_EQ(played->channels, expected[n].channels);
    EXPECT_EQ(played->rate, 22050);
    EXPECT_EQ(played->bits, expected[n].bits);
    EXPECT_EQ(played->Frames(), expected[n].frames);
    const platform::WaveImage& wave = Resource(order[n]);
    EXPECT_EQ(played->data, ReadWave(wave.bytes, wave.size)->data) << "not the sound's samples";
  }
  // Three sounds must open the device three times and no more, so there is no fourth recording.
  EXPECT_FALSE(fs::exists(Played(3)));
}

TEST_F(PlayerTest, ChunksBeforeTheSamplesAreSkippedWithTheirPadding) {
  UseFileDevice();
  Chunk list{"LIST", {'I', 'N', 'F', 'O', 'x'}};  // odd length: one pad byte follows
  // The extra chunk stands both before and after the format. Two channels of 16 bits make 4 bytes
  // a frame, so the data holds 300 frames.
  auto bytes = WaveBytes({list, FormatChunk(1, 2, 11025, 16, 4), list, DataChunk(4 * 300)});
  platform::PlayWaveImage({"test", bytes.data(), bytes.size()});

  auto played = ReadWaveFile(Played(0));
  ASSERT_TRUE(played.has_value());
  EXPECT_EQ(played->channels, 2);
  EXPECT_EQ(played->rate, 11025);
  EXPECT_EQ(played->bits, 16);
  EXPECT_EQ(played->Frames(), 300u);
}

TEST_F(PlayerTest, BrokenImagesAreRefusedWithoutOpeningTheDevice) {
  const Chunk mono8 = FormatChunk(1, 1, 22050, 8, 1);
  std::vector<unsigned char> whole = WaveBytes({mono8, DataChunk(100)});
  std::vector<unsigned char> dataTooLong = whole;
  dataTooLong.resize(whole.size() - 10);
  // The image shrinks from 144 to 134 bytes and its size from 136 to 126, which agree again, while
  // the data chunk still claims 100 bytes with only 90 left. The size fits in this one byte, so
  // nothing has to be carried into the next.
  dataTooLong[4] -= 10;  // the RIFF size still fits; the data chunk does not
  std::vector<unsigned char> riffTooLong = whole;
  riffTooLong[4] += 2;
  std::vector<unsigned char> notWave = whole;
  notWave[8] = 'A';

  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  // In the frame size case two channels of 16 bits need 4 bytes a frame, but the format claims 2.
  // The short format chunk ends after the channel count, before the rate.
  const Case cases[] = {
      {"empty", {}},
      {"only the RIFF header", {whole.begin(), whole.begin() + 12}},
      {"not a WAVE form", notWave},
      {"RIFF size beyond the image", riffTooLong},
      {"data chunk beyond the image", dataTooLong},
      {"samples before the format", WaveBytes({DataChunk(100), mono8})},
      {"no samples", WaveBytes({mono8})},
      {"no format", WaveBytes({DataChunk(100)})},
      {"empty data", WaveBytes({mono8, DataChunk(0)})},
      {"floating-point samples", WaveBytes({FormatChunk(3, 1, 22050, 32, 4), DataChunk(400)})},
      {"12-bit samples", WaveBytes({FormatChunk(1, 1, 22050, 12, 2), DataChunk(100)})},
      {"no channels", WaveBytes({FormatChunk(1, 0, 22050, 8, 0), DataChunk(100)})},
      {"frame size that does not fit",
       WaveBytes({FormatChunk(1, 2, 22050, 16, 2), DataChunk(100)})},
      {"short format chunk", WaveBytes({{"fmt ", {1, 0, 1, 0}}, DataChunk(100)})},
  };
  UseFileDevice();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StderrCapture stderrText;
    platform::PlayWaveImage({"broken", c.bytes.data(), c.bytes.size()});
    EXPECT_EQ(stderrText.Text(), "");
    // The file device creates its recording when it is set up, so a missing file shows that the
    // image was refused before that.
    EXPECT_FALSE(fs::exists(Played(0))) << "the device was set up for it";
    // Clears up after a failed case, so that it does not make the following ones fail too.
    fs::remove(Played(0));
  }
}

TEST_F(PlayerTest, ADeviceThatCannotBeHadIsSkippedAtOnceAndSilently) {
  struct Case {
    const char* what;
    std::string config;
  };
  // The busy device answers at once only to a non-blocking open, so that case also checks how the
  // player opens it. The last device names a file in a folder that does not exist.
  const Case cases[] = {
      {"no default device", ""},
      {"a sound card that is not there", "pcm.default { type hw card 7 }\n"},
      {"a device type that is not installed", "pcm.default { type folioset_missing }\n"},
      {"a device in use elsewhere", "pcm_type.folioset_pace { lib \"" FOLIOSET_PACE_PCM "\" }\n"
                                    "pcm.default { type folioset_pace busy true }\n"},
      {"a device that fails once opened",
       "pcm.default { type file slave.pcm { type null } file \"" +
           (folder_ / "missing" / "x.wav").string() + "\" format \"wav\" }\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseAlsaConfig(c.config);
    StderrCapture stderrText;
    double seconds = SecondsToPlay(Resource("WAVE_1"));
    EXPECT_EQ(stderrText.Text(), "");
    // WAVE_1 lasts 0.52 s; a busy device that were waited for would take 3 s.
    EXPECT_LT(seconds, 0.3);
  }
}

TEST_F(PlayerTest, PlayingReturnsOnlyWhenTheSoundHasBeenHeard) {
  UseAlsaConfig("pcm_type.folioset_pace { lib \"" FOLIOSET_PACE_PCM
                "\" }\n"
                "pcm.default { type folioset_pace }\n");
  struct Case {
    const char* name;
    double seconds;
  };
  // The short sound may fit into the device's buffer whole, so handing over the frames is not
  // enough: the player has to wait until they have been played.
  for (const Case& c : {Case{"WAVE_1", 0.52}, Case{"WAVE_3", 0.06}}) {
    SCOPED_TRACE(c.name);
    // The pacing device plays by the clock, so returning early shows up as too short a time; 0.01
    // s is allowed for rounding.
    EXPECT_GE(SecondsToPlay(Resource(c.name)), c.seconds - 0.01);
  }
}

}  // namespace
