// An ALSA playback device for the tests, loaded as an external plugin: it
// keeps nothing, but it takes frames only as fast as a real device would
// play them, so a player that waits for its sound to end waits for real.
//
//   pcm.default { type folioset_pace }             plays in real time
//   pcm.default { type folioset_pace busy true }   a device someone else holds
//
// A busy device answers a non-blocking open with EBUSY at once; a blocking
// open waits for the device first, as a hardware device does, and then
// fails all the same.
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// The clock wakes waiting writers this often.
constexpr long kTickNanoseconds = 5'000'000;
// How long a blocking open of a busy device waits.
constexpr unsigned kBusyOpenSeconds = 3;

struct PacePcm {
  snd_pcm_ioplug_t io{};
  int timer = -1;
  snd_pcm_uframes_t transferred = 0;  // frames handed over since prepare
  bool running = false;
  timespec startedAt{};
};

PacePcm* Of(snd_pcm_ioplug_t* io) { return static_cast<PacePcm*>(io->private_data); }

double SecondsSince(const timespec& then) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - then.tv_sec) + (now.tv_nsec - then.tv_nsec) / 1e9;
}

// Frames heard so far: what the clock allows since the start, never more than
// was handed over.
snd_pcm_uframes_t Played(PacePcm* pace) {
  if (!pace->running) return 0;
  auto byClock = static_cast<snd_pcm_uframes_t>(SecondsSince(pace->startedAt) * pace->io.rate);
  return std::min(byClock, pace->transferred);
}

int Start(snd_pcm_ioplug_t* io) {
  PacePcm* pace = Of(io);
  pace->running = true;
  clock_gettime(CLOCK_MONOTONIC, &pace->startedAt);
  return 0;
}

int Stop(snd_pcm_ioplug_t* io) {
  Of(io)->running = false;
  return 0;
}

snd_pcm_sframes_t Pointer(snd_pcm_ioplug_t* io) {
  return static_cast<snd_pcm_sframes_t>(Played(Of(io)) % io->buffer_size);
}

snd_pcm_sframes_t Transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t*, snd_pcm_uframes_t,
                           snd_pcm_uframes_t size) {
  Of(io)->transferred += size;
  return static_cast<snd_pcm_sframes_t>(size);
}

int Prepare(snd_pcm_ioplug_t* io) {
  PacePcm* pace = Of(io);
  pace->transferred = 0;
  pace->running = false;
  return 0;
}

// A tick of the clock: room may have been made for more frames.
int PollRevents(snd_pcm_ioplug_t* io, struct pollfd*, unsigned int, unsigned short* revents) {
  std::uint64_t ticks;
  while (read(Of(io)->timer, &ticks, sizeof ticks) > 0) {
  }
  *revents = POLLOUT;
  return 0;
}

int Close(snd_pcm_ioplug_t* io) {
  PacePcm* pace = Of(io);
  if (pace->timer >= 0) close(pace->timer);
  delete pace;
  return 0;
}

const snd_pcm_ioplug_callback_t kCallbacks = {
    .start = Start,
    .stop = Stop,
    .pointer = Pointer,
    .transfer = Transfer,
    .close = Close,
    .prepare = Prepare,
    .poll_revents = PollRevents,
};

int StartTicking(PacePcm* pace) {
  pace->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (pace->timer < 0) return -errno;
  itimerspec every{{0, kTickNanoseconds}, {0, kTickNanoseconds}};
  return timerfd_settime(pace->timer, 0, &every, nullptr) < 0 ? -errno : 0;
}

int Constrain(snd_pcm_ioplug_t* io) {
  static const unsigned kAccess[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
  static const unsigned kFormats[] = {SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE};
  int err;
  if ((err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, 1, kAccess)) < 0 ||
      (err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, 2, kFormats)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, 8000, 48000)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 65536)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 256, 1 << 20)) <
          0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0) {
    return err;
  }
  return 0;
}

// Reads "busy"; the generic fields of every device definition are skipped.
int ReadOptions(snd_config_t* conf, bool* busy) {
  snd_config_iterator_t i, next;
  snd_config_for_each(i, next, conf) {
    snd_config_t* entry = snd_config_iterator_entry(i);
    const char* id;
    if (snd_config_get_id(entry, &id) < 0) continue;
    if (!strcmp(id, "comment") || !strcmp(id, "type") || !strcmp(id, "hint")) continue;
    if (strcmp(id, "busy") != 0) return -EINVAL;
    int value = snd_config_get_bool(entry);
    if (value < 0) return -EINVAL;
    *busy = value != 0;
  }
  return 0;
}

}  // namespace

extern "C" {

SND_PCM_PLUGIN_DEFINE_FUNC(folioset_pace) {
  (void)root;
  bool busy = false;
  int err = ReadOptions(conf, &busy);
  if (err < 0) return err;
  if (busy) {
    if ((mode & SND_PCM_NONBLOCK) == 0) sleep(kBusyOpenSeconds);
    return -EBUSY;
  }
  if (stream != SND_PCM_STREAM_PLAYBACK) return -EINVAL;

  auto* pace = new PacePcm;
  if ((err = StartTicking(pace)) < 0) {
    if (pace->timer >= 0) close(pace->timer);
    delete pace;
    return err;
  }
  pace->io.version = SND_PCM_IOPLUG_VERSION;
  pace->io.name = "Folioset test pacing device";
  pace->io.callback = &kCallbacks;
  pace->io.private_data = pace;
  pace->io.poll_fd = pace->timer;
  pace->io.poll_events = POLLIN;
  if ((err = snd_pcm_ioplug_create(&pace->io, name, stream, mode)) < 0) {
    close(pace->timer);
    delete pace;
    return err;
  }
  if ((err = Constrain(&pace->io)) < 0) {
    snd_pcm_ioplug_delete(&pace->io);  // closes, which frees pace
    return err;
  }
  *pcmp = pace->io.pcm;
  return 0;
}

SND_PCM_PLUGIN_SYMBOL(folioset_pace)

}  // extern "C"
