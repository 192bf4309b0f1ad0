// Everything the generator makes, one function per file.
#pragma once

#include <string>
#include <vector>

#include "assets/generator/Encoders.h"
#include "assets/generator/Image.h"

namespace vesk::gen {

inline constexpr double kTau = 6.283185307179586;  // a whole turn, in radians

// Pictures.
Image makeTileSet();              // Qx.bmp
Image makeBackground(int which);  // BackGr1.bmp to BackGr3.bmp
Image makeMainChar();
Image makeEnemies();
Image makeBees();
Image makeHoppers();
Image makeItems();
Image makeClouds();
Image makeEnding();
Image makeTreeFront();
Image makeLogsPart();
Image makeStatus();
Image makeWater();
Image makeFlash();

// Sounds: the samples of one file at the catalogue's sample rate.
std::vector<int16_t> makeSound(const std::string& name, int sampleRate, double tonePitch);

// The title music as a Standard MIDI File.
Bytes makeTune();

struct NamedFile {
  std::string name;
  Bytes bytes;
};

// All 31 files, pictures first, then sounds, then the music.
std::vector<NamedFile> makeAllFiles();

}  // namespace vesk::gen
