#include "platform/lpt/timer_tick.h"

#include "platform/host/host.h"

namespace lpt {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPeriod = std::chrono::microseconds(platform::kTimerTickUs);

}  // namespace

TimerTick::TimerTick(std::function<void()> tick, std::function<bool()> wanted)
    : tick_(std::move(tick)), wanted_(std::move(wanted))
{
    on_host_ = platform::host().run_timer_ticks(tick_);
    if (!on_host_) thread_ = std::thread([this] { run(); });
}

TimerTick::~TimerTick()
{
    if (on_host_) {
        platform::host().run_timer_ticks({});
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TimerTick::wake()
{
    {
        const std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

void TimerTick::run()
{
    std::unique_lock lock(mutex_);
    Clock::time_point next = Clock::now() + kPeriod;
    while (!stopping_) {
        if (!wanted_()) {
            // Nothing to do: asleep until there may be, then a whole tick from then.
            changed_.wait(lock, [this] { return stopping_ || woken_; });
            woken_ = false;
            next = Clock::now() + kPeriod;
            continue;
        }
        if (changed_.wait_until(lock, next, [this] { return stopping_; })) break;
        lock.unlock();
        tick_();
        lock.lock();
        // Ticks that a busy machine made late are dropped, not run in a burst.
        next += kPeriod;
        if (const auto now = Clock::now(); next < now) next = now + kPeriod;
    }
}

}  // namespace lpt
