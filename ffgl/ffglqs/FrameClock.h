#pragma once
// The time, deltaTime and frame uniforms. By default time follows the system
// clock from the instance's construction; with FX_CLOCK=host it is the host
// time last given through SET_TIME, for offline renderers and tests.

namespace ffglqs {

class FrameClock {
 public:
  FrameClock();

  // Advances to the next processed frame.
  void Tick(double hostTime);

  float Time() const { return time_; }
  float DeltaTime() const { return deltaTime_; }
  int Frame() const { return frame_; }
  bool FollowsHost() const { return followsHost_; }

 private:
  double Now(double hostTime) const;

  bool followsHost_;
  double start_;
  double previous_ = 0.0;
  float time_ = 0.0f;
  float deltaTime_ = 0.0f;
  int frame_ = 0;
};

}  // namespace ffglqs
