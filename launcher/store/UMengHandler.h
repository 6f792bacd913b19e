#pragma once
// Starts the statistics session: made once by the launcher after its stage
// is set up, it tells the statistics SDK that the application resumed.

class UMengHandler {
 public:
  UMengHandler();
};
