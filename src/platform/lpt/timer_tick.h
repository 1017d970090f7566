#pragma once
// The PC's timer tick (about 18.2 a second) for work that goes on beside the program: the
// background spooler. On a host with a virtual clock the host runs the ticks from its polls as
// its clock passes them; on any other a thread of its own runs them, asleep while `wanted`
// answers false, until wake() says there may be work again.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lpt {

class TimerTick {
public:
    // `wanted` is asked on the ticking thread and must not wait for anything the tick holds.
    TimerTick(std::function<void()> tick, std::function<bool()> wanted);
    // Stops the ticks: no tick runs any more once it returns.
    ~TimerTick();
    TimerTick(const TimerTick&) = delete;
    TimerTick& operator=(const TimerTick&) = delete;

    void wake();
    // True when the host runs the ticks from its clock.
    bool on_host_clock() const { return on_host_; }

private:
    void run();

    std::function<void()> tick_;
    std::function<bool()> wanted_;
    bool on_host_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool woken_ = false;
    std::thread thread_;
};

}  // namespace lpt
