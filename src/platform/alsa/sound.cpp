// Sound through ALSA: plays a RIFF/WAVE image held in memory on the "default"
// device and returns when it has been heard. No device, a busy device or a
// broken image means no sound, at once and without a word on stderr.
#include "platform/sound.h"

#include <alsa/asoundlib.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace platform {
namespace {

// How much sound ALSA may hold ahead of the speaker.
constexpr unsigned kLatencyMicroseconds = 100000;
// Underruns survived in a row before the sound is given up.
constexpr int kMostRecoveries = 3;

// The samples of a wave image, as ALSA is to be told about them.
struct PcmClip {
  snd_pcm_format_t format;
  unsigned channels;
  unsigned rate;
  const unsigned char* frames;
  snd_pcm_uframes_t frameCount;
};

std::uint32_t Le16(const unsigned char* p) { return p[0] | p[1] << 8; }
std::uint32_t Le32(const unsigned char* p) { return Le16(p) | Le16(p + 2) << 16; }

std::optional<snd_pcm_format_t> SampleFormat(std::uint32_t bits) {
  switch (bits) {
    case 8:
      return SND_PCM_FORMAT_U8;
    case 16:
      return SND_PCM_FORMAT_S16_LE;
    case 24:
      return SND_PCM_FORMAT_S24_3LE;
    case 32:
      return SND_PCM_FORMAT_S32_LE;
  }
  return std::nullopt;
}

// Reads the "fmt " and "data" chunks of a PCM wave image. Anything that is
// not a whole, plain PCM image gives nothing.
std::optional<PcmClip> ParseWave(const unsigned char* bytes, std::size_t size) {
  if (bytes == nullptr || size < 12) return std::nullopt;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::size_t riffEnd = 8 + static_cast<std::size_t>(Le32(bytes + 4));
  if (riffEnd > size) return std::nullopt;

  std::optional<PcmClip> clip;
  std::uint32_t blockAlign = 0;
  std::size_t at = 12;
  while (at + 8 <= riffEnd) {
    const unsigned char* chunk = bytes + at;
    std::size_t length = Le32(chunk + 4);
    if (length > riffEnd - at - 8) return std::nullopt;
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || Le16(body) != 1) return std::nullopt;  // 1: plain PCM
      std::uint32_t channels = Le16(body + 2), rate = Le32(body + 4), bits = Le16(body + 14);
      blockAlign = Le16(body + 12);
      std::optional<snd_pcm_format_t> format = SampleFormat(bits);
      if (!format || channels == 0 || rate == 0 || blockAlign != channels * bits / 8) {
        return std::nullopt;
      }
      clip = PcmClip{*format, channels, rate, nullptr, 0};
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!clip) return std::nullopt;  // the format must come first
      clip->frames = body;
      clip->frameCount = length / blockAlign;
      return clip->frameCount > 0 ? clip : std::nullopt;
    }
    at += 8 + length + (length & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Writes every frame and waits until the device has played them.
void PlayClip(snd_pcm_t* pcm, const PcmClip& clip) {
  if (snd_pcm_nonblock(pcm, 0) < 0) return;
  if (snd_pcm_set_params(pcm, clip.format, SND_PCM_ACCESS_RW_INTERLEAVED, clip.channels, clip.rate,
                         1, kLatencyMicroseconds) < 0) {
    return;
  }
  const unsigned char* next = clip.frames;
  snd_pcm_uframes_t left = clip.frameCount;
  int recoveries = 0;
  while (left > 0) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
    if (written < 0) {
      if (++recoveries > kMostRecoveries || snd_pcm_recover(pcm, written, 1) < 0) return;
      continue;
    }
    recoveries = 0;
    next += snd_pcm_frames_to_bytes(pcm, written);
    left -= written;
  }
  snd_pcm_drain(pcm);
}

}  // namespace

void PlayWaveImage(const WaveImage& wave) {
  // ALSA reports every failure on stderr unless told otherwise; a missing
  // sound is no news for the user.
  static const int silenced = snd_lib_error_set_handler(IgnoreAlsaError);
  (void)silenced;

  std::optional<PcmClip> clip = ParseWave(wave.bytes, wave.size);
  if (!clip) return;
  snd_pcm_t* pcm = nullptr;
  // Opening without blocking makes a device that is in use answer at once.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
  PlayClip(pcm, *clip);
  snd_pcm_close(pcm);
}

}  // namespace platform
