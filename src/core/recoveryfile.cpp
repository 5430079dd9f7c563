// The recovery copy's name, header and reading.
#include "core/recoveryfile.h"

#include <cstdint>
#include <cstdio>

#include "core/pathname.h"
#include "store/itemlines.h"

namespace {

constexpr std::string_view kIndexField = "index ";
constexpr std::string_view kTimeField = "time ";
constexpr std::string_view kDamagedInfix = ".damaged-";
constexpr std::string_view kKeptInfix = ".kept-";
constexpr std::string_view kInstanceMark = "-";
constexpr std::string_view kLockPrefix = "instance-";
constexpr std::string_view kLockExtension = ".lock";
constexpr std::size_t kHashLength = 16;  // "0123456789abcdef"

// The backslash is doubled as well as the line feed escaped, so that a path holding a real
// backslash and an "n" is not read back as a line feed.
std::string EscapedPath(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

bool UnescapePath(std::string_view text, std::string* path) {
  path->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *path += text[i];
      continue;
    }
    // Steps to the character after the backslash. A backslash at the very end has no partner, so
    // the text is refused.
    if (++i == text.size()) return false;
    if (text[i] == '\\') {
      *path += '\\';
    } else if (text[i] == 'n') {
      *path += '\n';
    } else {
      return false;
    }
  }
  // Only absolute paths are accepted. The test for empty comes first because front() needs a
  // character.
  return !path->empty() && path->front() == '/';
}

// Takes the line up to the next line feed off the front of bytes.
bool TakeLine(std::string_view* bytes, std::string_view* line) {
  std::size_t end = bytes->find('\n');
  // A last line without its line feed does not count as a line, so a header cut short is refused;
  // bytes and line are then left as they were.
  if (end == std::string_view::npos) return false;
  *line = bytes->substr(0, end);
  bytes->remove_prefix(end + 1);
  return true;
}

// FNV-1a, 64 bits: stable from one run and one build to the next.
std::uint64_t PathHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  // Taken as unsigned char, so that bytes above 127 enter the hash as 128 to 255 whether or not
  // plain char is signed.
  for (unsigned char c : text) {
    // The exclusive or comes before the multiplication, which wraps at 64 bits. Any change here
    // gives every index another name, and copies already on disk would no longer be matched to
    // theirs.
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// A copy's name without its extension, the infix and the time.
std::string AsideName(std::string_view copyName, std::string_view infix, const RecoveryTime& time) {
  std::string_view stem = copyName;
  // Only the extension goes; an instance number stays. "0123456789abcdef-2.recovery" becomes
  // "0123456789abcdef-2.damaged-20261224-162005", which IsAsideName accepts.
  if (stem.ends_with(kRecoveryExtension)) stem.remove_suffix(kRecoveryExtension.size());
  return std::string(stem) + std::string(infix) + FormatTimeStamp(time);
}

bool IsHash(std::string_view text) {
  // Lower-case digits only, as RecoveryFileName writes them with %016llx.
  return text.size() == kHashLength &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The instance of "-<n>" at the front of rest, taken off it; the first
// when rest starts otherwise, 0 when the number is not one of an instance.
int TakeInstance(std::string_view* rest) {
  if (!rest->starts_with(kInstanceMark)) return kFirstInstance;
  std::size_t digits = 1;
  int instance = 0;
  // digits also counts the "-", so the loop takes at most two figures, enough for kLastInstance.
  // "-12.recovery" gives 12 and leaves ".recovery"; "-123.recovery" gives 12 and leaves
  // "3.recovery", which the callers then refuse.
  while (digits < rest->size() && digits <= 2 && (*rest)[digits] >= '0' && (*rest)[digits] <= '9') {
    instance = instance * 10 + ((*rest)[digits] - '0');
    ++digits;
  }
  // The form RecoveryFileName writes: no leading zero, never "-1".
  if (digits == 1 || (*rest)[1] == '0' || instance <= kFirstInstance) return 0;
  rest->remove_prefix(digits);
  return instance;
}

// The hash and the instance that start a copy's name, taken off it; 0
// when it does not start so.
int TakeHashAndInstance(std::string_view* name) {
  if (name->size() < kHashLength || !IsHash(name->substr(0, kHashLength))) return 0;
  name->remove_prefix(kHashLength);
  return TakeInstance(name);
}

bool IsAsideName(std::string_view name, std::string_view infix) {
  // The order matters: the first call takes the hash and instance off name, and the two tests
  // after it look at what is left. name is this function's own copy of the view, so the caller's
  // stays whole.
  return TakeHashAndInstance(&name) != 0 && name.starts_with(infix) &&
         IsTimeStamp(name.substr(infix.size()));
}

}  // namespace

std::string RecoveryFileName(std::string_view indexPath, int instance) {
  // Sixteen hex digits and the closing null.
  char hex[17];
  // Padded with zeros to 16 digits, since IsHash accepts no shorter hash. The path is made plain
  // first, so "/a/./b" and "/a/b" get the same name.
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(PathHash(PlainPath(indexPath))));
  std::string name = hex;
  if (instance != kFirstInstance) name += std::string(kInstanceMark) + std::to_string(instance);
  return name + std::string(kRecoveryExtension);
}

std::string InstanceLockName(int instance) {
  return std::string(kLockPrefix) + std::to_string(instance) + std::string(kLockExtension);
}

int InstanceOfCopyName(std::string_view name) {
  // Must run before the comparison below, because it shortens name to what follows the hash and
  // instance. That rest has to be the extension and nothing more.
  const int instance = TakeHashAndInstance(&name);
  return name == kRecoveryExtension ? instance : 0;
}

bool IsCopyOfIndex(std::string_view name, std::string_view indexPath) {
  // Only the hashes are compared, so the instance that RecoveryFileName takes by default does not
  // matter. The first test makes sure that name has a hash to compare.
  return InstanceOfCopyName(name) != 0 &&
         name.substr(0, kHashLength) == RecoveryFileName(indexPath).substr(0, kHashLength);
}

std::string DamagedCopyName(std::string_view copyName, const RecoveryTime& found) {
  return AsideName(copyName, kDamagedInfix, found);
}

std::string KeptCopyName(std::string_view copyName, const RecoveryTime& moved) {
  return AsideName(copyName, kKeptInfix, moved);
}

CopyKind KindOfCopyName(std::string_view name) {
  // The order of these tests is free: after the hash and instance a name goes on with the
  // extension, the one infix or the other, so it can pass only one of them.
  if (InstanceOfCopyName(name) != 0) return CopyKind::Live;
  if (IsAsideName(name, kKeptInfix)) return CopyKind::Kept;
  if (IsAsideName(name, kDamagedInfix)) return CopyKind::Damaged;
  return CopyKind::None;
}

std::string RecoveryHeader(std::string_view indexPath, const RecoveryTime& time) {
  return std::string(kRecoveryMagic) + "\n" + std::string(kIndexField) + EscapedPath(indexPath) +
         "\n" + std::string(kTimeField) + FormatRecoveryTime(time) + "\n";
}

int RecoveryCopy::ItemCount() const { return ItemLineCount(items); }

bool ParseRecoveryHeader(std::string_view* bytes, RecoveryCopy* copy) {
  std::string_view magic, index, time;
  // Each TakeLine moves bytes on, so the three lines must come in this order. After a failure
  // bytes may stand part-way through the header.
  if (!TakeLine(bytes, &magic) || magic != kRecoveryMagic) return false;
  if (!TakeLine(bytes, &index) || !index.starts_with(kIndexField)) return false;
  if (!TakeLine(bytes, &time) || !time.starts_with(kTimeField)) return false;
  // The path is stored before the time is read, so a false result can leave copy partly filled.
  return UnescapePath(index.substr(kIndexField.size()), &copy->indexPath) &&
         ParseRecoveryTime(time.substr(kTimeField.size()), &copy->time);
}

bool ParseRecoveryCopy(std::string_view bytes, RecoveryCopy* copy) {
  // Takes the header off this function's own view of the bytes, so that only the items remain for
  // the check below.
  if (!ParseRecoveryHeader(&bytes, copy)) return false;
  if (!WholeItemLines(bytes)) return false;
  // No items are copied: the caller must keep the parsed bytes alive as long as it uses items.
  // When the items are damaged this line is not reached, but the index path and time are already
  // set.
  copy->items = bytes;
  return true;
}
