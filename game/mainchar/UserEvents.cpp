// The user events the main character queues for itself come back here
// after their delays: the level ends, "GAME OVER" shows, the blinking ends,
// or the character stops where it is.
#include "game/Accessors.h"
#include "game/ObjectKit.h"
#include "game/mainchar/MainCharRules.h"

namespace vesk::game::mainchar {

MainChar newuserevent(int32_t event, int32_t p1, int32_t, MainChar st) {
  switch (event) {
    case EndLevelEvent:
      st.gamestate = setQuit(setgstexitcode(exitCodeFromWord(p1), std::move(st.gamestate)));
      break;
    case GameOverEvent: st.gamestate = setgstgameover(std::move(st.gamestate)); break;
    case BlinkOffEvent: st.objrec.displayoptions.blink = false; break;
    case StopEvent:
      st.objrec.acceleration = RealXY{};
      st.objrec.speed = RealXY{};
      break;
    default: break;
  }
  return st;
}

}  // namespace vesk::game::mainchar
