#pragma once
// The sound guard: on a device it silences all sound while the application
// is in the background. Off a device, as here, it does nothing.
class AndroidSoundUtil {
 public:
  AndroidSoundUtil() = default;
};
