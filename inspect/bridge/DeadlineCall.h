#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// A blocking call to the office, run on a thread of its own so that the
// caller can give up on it. The work owns whatever it touches: a call given
// up on runs out by itself once the office is ended.
template <class Result> class DeadlineCall {
public:
  explicit DeadlineCall(std::function<Result()> work) {
    auto promise = std::make_shared<std::promise<Result>>();
    future_ = promise->get_future();
    std::thread([promise, work = std::move(work)] {
      try {
        promise->set_value(work());
      } catch (...) {
        promise->set_exception(std::current_exception());
      }
    }).detach();
  }

  // Waits until the call returns (its result; its exception is rethrown) or
  // the time is up (nothing). Meanwhile `pump` lets the user interface run.
  std::optional<Result> wait(std::chrono::milliseconds limit,
                             const std::function<void()>& pump = {}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (future_.wait_for(kSlice) != std::future_status::ready) {
      if (pump)
        pump();
      if (std::chrono::steady_clock::now() >= deadline)
        return std::nullopt;
    }
    return future_.get();
  }

  // After giving up and ending the office: lets the call run out, so that it
  // is not cut off by the end of the program.
  void drain(std::chrono::milliseconds limit) {
    if (future_.valid())
      future_.wait_for(limit);
  }

private:
  static constexpr std::chrono::milliseconds kSlice{5};
  std::future<Result> future_;
};
