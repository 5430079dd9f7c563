// The file layer. Every failure becomes a FileError that carries the
// system's own error number and text (errno and strerror), so that a report
// shows what really went wrong. Paths are the system's own: UTF-8, "/" as
// separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileStamp;  // platform/fileidentity.h

struct FileError : std::runtime_error {
  FileError(int number, std::string text);
  int number;        // errno
  std::string text;  // strerror(number), or the file layer's own words for a refusal
};

// True when path names an existing ordinary file (not a folder).
bool FileExists(std::string_view path);

// Every reading opens without waiting, so that a pipe or a device never
// blocks the program, and takes only an ordinary file: a folder is refused
// as EISDIR, anything else as EINVAL with the text "Not a regular file".

// The whole content of the file.
std::string ReadWholeFile(std::string_view path);

// Where a reading is given a stamp, it is the stamp of the file it opened,
// taken before its first byte is read: a change made while it reads moves
// the file's times past it.

// Reads the whole file into buffer when it fits there, and sets *size to
// its length; false, with nothing read, when the file is larger.
bool ReadFileInto(std::string_view path, std::span<char> buffer, std::size_t* size,
                  FileStamp* stamp = nullptr);

// The file's first limit bytes, or all of it when it is shorter; nothing
// past them is read, however long the file.
std::string ReadFileStart(std::string_view path, std::size_t limit, FileStamp* stamp = nullptr);

// The name that stands for the standard input in ReadStreamStart.
inline constexpr std::string_view kStandardStream = "-";

// As ReadFileStart, for a file, a pipe or a FIFO, or the standard input
// when path is kStandardStream (whatever it is connected to). It waits for
// a pipe's writer, as a user who names one means it to, and reads at most
// limit bytes, however much the writer has left. A named path that is
// neither an ordinary file nor a FIFO is refused as the other readings
// refuse it.
std::string ReadStreamStart(std::string_view path, std::size_t limit);

// An ordinary file read from its start a block at a time, so that a long
// file never has to lie in memory whole. Opened and refused as the other
// readings are.
class FileStream {
 public:
  explicit FileStream(std::string_view path);
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // The file's size when it was opened.
  std::uint64_t Size() const { return size_; }
  // Fills buffer as far as the file goes and answers the length read,
  // shorter than the buffer only at the end of the file.
  std::size_t Read(std::span<char> buffer);
  // Back to the file's start, to read the same file again.
  void Rewind();

 private:
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Opens the file for writing without truncating it, creating it when it is
// missing; false when that cannot be done.
bool CanCreateFile(std::string_view path);

// The short form of a path: on a file system without short names, the path
// itself when a file exists there, and empty otherwise.
std::string ShortPath(std::string_view path);

void DeleteFile(std::string_view path);

// The names of the ordinary files in the folder, in no order; a missing
// folder holds none.
std::vector<std::string> FileNamesIn(std::string_view folder);

}  // namespace platform
