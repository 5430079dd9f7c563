// Starting a program detached: found through PATH, in the folder given,
// with its arguments as they stand, in a session of its own, without the
// caller's descriptors, and leaving the caller no child to wait for; a
// program that cannot start is a plain false.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/system.h"
#include "qt_fixture.h"

namespace {

// Writes what the started program met into files beside its first argument.
constexpr char kProbe[] =
    "#!/bin/sh\n"
    "pwd > \"$1.folder\"\n"
    "printf '%s' \"$2\" > \"$1.argument\"\n"
    "cut -d' ' -f6 /proc/$$/stat > \"$1.session\"\n"
    "if [ -e /proc/$$/fd/$3 ]; then echo open; else echo closed; fi > \"$1.descriptor\"\n"
    "touch \"$1.done\"\n";

QString Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(none)";
  return QString::fromUtf8(file.readAll()).trimmed();
}

// No child of this process is left, running or a zombie.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

class StartDetachedTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin_.isValid() && work_.isValid());
    probe_ = bin_.filePath("folioset-probe").toStdString();
    QFile file(QString::fromStdString(probe_));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kProbe);
    file.close();
    ASSERT_EQ(chmod(probe_.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  QTemporaryDir bin_;
  QTemporaryDir work_;
  std::string probe_;
  std::string oldPath_;
};

TEST_F(StartDetachedTest, RunsFoundThroughPathInTheFolderWithArgumentsAsTheyStand) {
  setenv("PATH", (bin_.path().toStdString() + ":" + oldPath_).c_str(), 1);
  const int inherited = open("/dev/null", O_RDONLY);  // without close-on-exec
  ASSERT_GE(inherited, 3);
  const QString out = work_.filePath("probe");
  const std::string argument = "two words; $HOME 'quoted' \"and\" `not run`";
  // The folder has a blank in its name: it goes as it stands too.
  const QString folder = work_.filePath("a folder");
  ASSERT_TRUE(QDir().mkdir(folder));

  ASSERT_TRUE(platform::StartDetached(
      {"folioset-probe", out.toStdString(), argument, std::to_string(inherited)},
      folder.toStdString() + "/"));
  EXPECT_TRUE(NoChildLeft());
  close(inherited);

  ASSERT_TRUE(qt_test::Eventually([&] { return QFile::exists(out + ".done"); }, 10000));
  EXPECT_EQ(Read(out + ".folder"), folder);
  EXPECT_EQ(Read(out + ".argument").toStdString(), argument);
  EXPECT_NE(Read(out + ".session").toLongLong(), static_cast<long long>(getsid(0)));
  EXPECT_EQ(Read(out + ".descriptor"), "closed");
}

TEST_F(StartDetachedTest, WhatCannotStartIsFalseAndLeavesNoChild) {
  const std::string plainFile = work_.filePath("not-executable").toStdString();
  QFile file(QString::fromStdString(plainFile));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  const std::string folder = work_.path().toStdString() + "/";
  struct Case {
    std::string program;
    std::string folder;
  };
  const Case cases[] = {
      {"folioset-no-such-program", folder},  // not on PATH
      {"/no/such/program", folder},
      {plainFile, folder},           // no execute permission
      {probe_, "/no/such/folder/"},  // the folder is missing
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(platform::StartDetached({c.program}, c.folder)) << c.program << " in " << c.folder;
    EXPECT_TRUE(NoChildLeft()) << c.program;
  }
  EXPECT_FALSE(platform::StartDetached({}, folder));
}

}  // namespace
