/*
 * Commands are matched exactly as written: no case folding or extra spaces.
 */
#include "platform/MediaControl.h"

namespace vesk {

MediaCommand ParseMediaCommand(std::string_view text) {
  using Kind = MediaCommand::Kind;
  constexpr std::string_view openHead = "open ";
  constexpr std::string_view openTail = " type sequencer alias MUSIC";
  if (text == "close all") return {Kind::CloseAll, {}, false};
  if (text == "play MUSIC from 0") return {Kind::Play, {}, false};
  if (text == "play MUSIC from 0 notify") return {Kind::Play, {}, true};
  // The size check leaves at least one character of file name; the file view points into text and
  // lives only as long as it does.
  if (text.size() > openHead.size() + openTail.size() && text.starts_with(openHead) &&
      text.ends_with(openTail))
    return {Kind::Open,
            text.substr(openHead.size(), text.size() - openHead.size() - openTail.size()), false};
  return {};
}

}  // namespace vesk
