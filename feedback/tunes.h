#pragma once
// What the speaker plays: the pitch table and the program's tunes, as data.
#include <array>
#include <string_view>

namespace velmor {

// C, C#, D, D#, E, F, F#, G, G#, A, A#, B of octave 6 in Hz; octave n divides by 2^(6 - n).
inline constexpr std::array<int, 12> kOctave6Frequencies{4186, 4435, 4699, 4978, 5274, 5588,
                                                         5920, 6272, 6645, 7040, 7459, 7902};

// A rising and falling chromatic run, legato, about 1.2 seconds.
inline constexpr std::string_view kOpeningTune =
    "T200L64MLO4C#DD#EFF#GG#AA#B>CC#DD#EFP8.<C#DD#EFF#GG#AA#B>CC#DD#EFFED#DC#C<BA#AG#GGF#FED#DC#";

// The milestone tunes 1 to 19 (entry 0 unused), each a few strings played one after the other.
// Most set no tempo or articulation and rely on what the tune before them left.
inline constexpr int kMilestoneTuneCount = 19;
using TuneStrings = std::array<std::string_view, 3>;  // unused entries stay empty
inline constexpr std::array<TuneStrings, kMilestoneTuneCount + 1> kMilestoneTunes{{
    {},
    {"mbl8t255o2efeg..efeg..efeg.o3c.o2b.a.egmf"},
    {"mbl8t255mso2ea.o3co2b.ae.p8ea.o3co2b.ao3emfmn"},
    {"o2t120l16mbmsel4f.l16el4bl16t100ef.eb.de.db.ao2l4b.l8", "t240gabagemn"},
    {"o3t255l6cp16l8cp16l16dl8co2b-ab-o3l4cl8ap8l4agl2fdc"},
    {"l8t255o3bo4cdo3bo4co3abgaf#t120gbt200dp8t255o4cdecdo3bo4co3abg",
     "t120f#at200dp8t255ef#gdef#gef#g#aef#g#ag#abo4co3bo4cdeco3af#gd", "gbt120g"},
    {"t200o2l8cffaffcl10ff.p64al4fl8gggl4gl8feccl4cl8cl4dl8el3f"},
    {"t240o3l8d#fgl8b-p8l8gl2b-"},
    {"t240o3l8gfl4el8eedel3fl4el8el4dl8ddcdl3el4cl8dl4e", "l8eedel4fl8gl4al8al4gl8fl4el8dl4c"},
    {"t255o2l2cl8dd#p8cp8l2f#"},
    {"o2g8f8g8f8e4c4p4e8f8g8f8g8f8e8f8g8a8a+8a8a+8", "a8g4p4"},
    {"o2d4p16d2p16f+8d+8d8f+4p16f+2p16a8g8f+8g4p16g2p16a+8a8g8f+4d+4", "d2"},
    {"o2c2e4g4o3c8c8c8c8c8c8c8c8d8d8d8d8d8d8d8d8e2d2c4o2g4o3c4"},
    {"o2b8a8g+8a8o3c4p4d8c8o2b8o3c8e4p4f8e8d+8e8b8a8", "g+8a8b8a8g+8a8o4c2"},
    {"o3c2d4.c8o2a4a8p8a3p8a4.g8a4.a+8a2"},
    {"o3c4p16c4d4e4c4e4d4o2g4o3c4p16c4d4e4c2o2b2o3c4p16c4d4e4f4e4d4c4o2b4g4", "a4b4o3c2p16c4"},
    {"o3c5p20c8p20c8c+8p12c6p4c6p16f3"},
    {"o3e8f8g3e4p16>c4<a6g4e4p4e8f8g3e4p16>c4<a6g3"},
    {"o3e2p20f4p20f2e4p20e4p20d8p20f4p20f2p20e4p20e4p20d8p20f4p20f2p20e4p20e2"},
    {"o3g4f8e4f4g4>c4<g3p10g4f8e4d4c2p4>c2"},
}};

}  // namespace velmor
