/*
 * Builds every generated asset file in the order the catalogue lists them. Each picture in
 * kBitmaps is painted by the function matched to its name, checked against its grid size and key
 * pixel, and encoded as a BMP. Each sound is rendered at its catalogue sample rate and encoded as
 * a WAV. The music comes last, so the result holds the 16 pictures, then the 14 sounds, then the
 * tune.
 */
#include <cmath>
#include <stdexcept>

#include "assets/AssetCatalogue.h"
#include "assets/generator/Assets.h"

namespace vesk::gen {

namespace {

// Matching is by exact file name, so a catalogue entry without a branch here makes generation
// throw instead of writing a blank picture.
Image makePicture(std::string_view name) {
  if (name == "Qx.bmp") return makeTileSet();
  if (name == "BackGr1.bmp") return makeBackground(1);
  if (name == "BackGr2.bmp") return makeBackground(2);
  if (name == "BackGr3.bmp") return makeBackground(3);
  if (name == "MainChar.bmp") return makeMainChar();
  if (name == "Enemies.bmp") return makeEnemies();
  if (name == "Bees.bmp") return makeBees();
  if (name == "Hoppers.bmp") return makeHoppers();
  if (name == "Items.bmp") return makeItems();
  if (name == "Clouds.bmp") return makeClouds();
  if (name == "Ending.bmp") return makeEnding();
  if (name == "TreeFront.bmp") return makeTreeFront();
  if (name == "LogsPart.bmp") return makeLogsPart();
  if (name == "Status.bmp") return makeStatus();
  if (name == "Water.bmp") return makeWater();
  if (name == "Flash.bmp") return makeFlash();
  throw std::runtime_error("no painter for picture " + std::string(name));
}

}  // namespace

std::vector<NamedFile> makeAllFiles() {
  std::vector<NamedFile> files;
  for (const auto& g : assets::kBitmaps) {
    const Image image = makePicture(g.name);
    // For example, Items.bmp asks for 20 x 16 units, 14 across and 2 down, which is 280 x 32.
    if (image.width() != g.width() || image.height() != g.height())
      throw std::runtime_error("picture " + std::string(g.name) + " is " +
                               std::to_string(image.width()) + "x" +
                               std::to_string(image.height()) + ", its grid asks for " +
                               std::to_string(g.width()) + "x" + std::to_string(g.height()));
    // For the backgrounds the key pixel (160, 104) is the top-left corner of tile 11, which
    // makeBackground leaves in the key colour.
    if (image.at(g.keyX, g.keyY) != kKey)
      throw std::runtime_error("picture " + std::string(g.name) +
                               " lacks the key colour at its key pixel");
    files.push_back({std::string(g.name), encodeBmp(image)});
  }
  for (const auto& s : assets::kSounds) {
    // For example, FLIES.WAV gives 4000 x 2^(-24/12) = 1000, and HIT.WAV gives 44100 x 2^(-6) =
    // 689.0625. Untuned sounds get a pitch of 0.
    const double pitch = s.semitones ? s.sampleRate * std::pow(2.0, *s.semitones / 12.0) : 0.0;
    files.push_back(
        {std::string(s.name), encodeWav(makeSound(std::string(s.name), s.sampleRate, pitch),
                                        static_cast<uint32_t>(s.sampleRate))});
  }
  files.push_back({std::string(assets::kMusicFile), makeTune()});
  return files;
}

}  // namespace vesk::gen
