#pragma once

#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace udderfall::testing {

// Makes a named pipe at the path; true on success.
inline bool makeNamedPipe(const QString &path) {
  return ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
}

// Runs a call on this thread and tells whether it returned without waiting on the named pipe. A
// call still waiting after five seconds is woken by a writer opening the pipe, so that the test
// ends and fails rather than hangs.
inline bool returnsWithoutWaiting(const QString &pipe, const std::function<void()> &call) {
  std::mutex guard;
  std::condition_variable returned;
  bool done = false;
  bool woken = false;
  std::thread watchdog([&] {
    std::unique_lock lock(guard);
    if (!returned.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) {
      woken = true;
      ::close(::open(pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK));
    }
  });
  call();
  {
    const std::lock_guard lock(guard);
    done = true;
  }
  returned.notify_one();
  watchdog.join();
  return !woken;
}

} // namespace udderfall::testing
