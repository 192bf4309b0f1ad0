// SDL's driver settings read as SDL 2.26 reads them, and the line for one
// that names no driver SDL has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DriverNames.h"

namespace vesk::test {
namespace {

TEST(DriverNames, MatchAsSdlMatchesThem) {
  struct NameCase {
    const char* list;
    const char* driver;
    bool named;
  };
  const NameCase cases[] = {
      {"offscreen", "offscreen", true}, {"OFFSCREEN", "offscreen", true},
      {"x11,Dummy", "dummy", true},     {"x11,offscreen", "x11", true},
      {"wayland,x11", "dummy", false},  {"dum", "dummy", false},
      {"dummy2", "dummy", false},       {"", "dummy", false},
      {"x11, dummy", "dummy", false},  // SDL takes the names as they stand, spaces and all
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(ListNamesDriver(c.list, c.driver), c.named) << c.list << " / " << c.driver;
}

// SDL 2.26's own, as Debian builds it.
const std::vector<std::string> kVideoDrivers = {"x11",       "wayland", "KMSDRM",
                                                "offscreen", "dummy",   "evdev"};
const std::vector<std::string> kAudioDrivers = {"pulseaudio", "alsa", "sndio", "pipewire",
                                                "dsp",        "disk", "dummy"};
const std::string kVideoList = ": x11, wayland, KMSDRM, offscreen, dummy, evdev";
const std::string kAudioList = ": pulseaudio, alsa, sndio, pipewire, dsp, disk, dummy";

struct SettingCase {
  const char* setting;
  std::string said;  // empty: SDL finds a driver it names, or tries its own
};

TEST(DriverNames, AVideoSettingThatNamesNoDriverSdlHasIsSaidWithTheDriversItHas) {
  const SettingCase cases[] = {
      {"", ""},  // as not set
      {"x11", ""},
      {"KMSDRM", ""},
      {"kmsdrm", ""},
      {"bogus,X11", ""},
      {"x11,,wayland", ""},
      {"dummy", ""},
      {"evdev", ""},
      {"bogus", "SDL_VIDEODRIVER=\"bogus\" names no video driver SDL has here" + kVideoList},
      {"bogus,Wrong",
       "SDL_VIDEODRIVER=\"bogus,Wrong\" names no video driver SDL has here" + kVideoList},
      {"bogus, x11",
       "SDL_VIDEODRIVER=\"bogus, x11\" names no video driver SDL has here" + kVideoList},
      // The dummy drivers compare the whole setting, exactly, themselves.
      {"DUMMY", "SDL_VIDEODRIVER=\"DUMMY\" names no video driver SDL has here" + kVideoList +
                    "; SDL starts dummy only where the setting is exactly \"dummy\""},
      {"bogus,dummy", "SDL_VIDEODRIVER=\"bogus,dummy\" names no video driver SDL has here" +
                          kVideoList +
                          "; SDL starts dummy only where the setting is exactly \"dummy\""},
      {"x11,dummy", ""},
      // A value from outside is quoted: no escape sequence or forged line
      // reaches the terminal.
      {"\x1b[31mX\nlevelshot: wrote",
       "SDL_VIDEODRIVER=\"\\x1b[31mX\\x0alevelshot: wrote\" names "
       "no video driver SDL has here" +
           kVideoList},
  };
  for (const SettingCase& c : cases)
    EXPECT_EQ(UnknownVideoDriver(c.setting, kVideoDrivers), c.said) << c.setting;
}

TEST(DriverNames, AnAudioSettingThatNamesNoDriverSdlHasIsSaidWithTheDriversItHas) {
  const SettingCase cases[] = {
      {"", ""},  // as not set
      {"alsa", ""},
      {"DISK", ""},
      {"bogus,dummy", ""},
      {",disk", ""},
      {"DUMMY", ""},  // the audio dummy takes any case, in a list too
      {"pulse", ""},  // SDL 1.2's name for pulseaudio
      {"Pulse,bogus", ""},
      {"bogus", "SDL_AUDIODRIVER=\"bogus\" names no audio driver SDL has here" + kAudioList},
      {"none-at-all,x",
       "SDL_AUDIODRIVER=\"none-at-all,x\" names no audio driver SDL has here" + kAudioList},
      {"dsound", "SDL_AUDIODRIVER=\"dsound\" names no audio driver SDL has here" + kAudioList},
      {"pulseaudi",
       "SDL_AUDIODRIVER=\"pulseaudi\" names no audio driver SDL has here" + kAudioList},
  };
  for (const SettingCase& c : cases)
    EXPECT_EQ(UnknownAudioDriver(c.setting, kAudioDrivers), c.said) << c.setting;
  // SDL 1.2's name for DirectSound, where SDL has it.
  EXPECT_EQ(UnknownAudioDriver("DSound", std::vector<std::string>{"directsound"}), "");
  EXPECT_EQ(UnknownAudioDriver("bogus", {}),
            "SDL_AUDIODRIVER=\"bogus\" names no audio driver SDL has here: none");
}

}  // namespace
}  // namespace vesk::test
