#pragma once
// Whether the machine could have somewhere to play sound. Trying SDL's default driver on a
// machine that has nowhere costs a tenth of a second before SDL lets the failed driver go;
// known beforehand, the dummy driver is named at once. One implementation per platform,
// chosen by the build; when in doubt the answer is yes and SDL finds out.

namespace engine {

bool soundOutputMayExist();

}  // namespace engine
